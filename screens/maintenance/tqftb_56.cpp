/*
 * Closes the dependant maintenance part with a Yes/No. Yes moves to validation. No resets the
 * dependant index to kNewWorksheetIndex and returns to the dependant person screen, so the
 * existing entries can be edited again.
 */
#include "tqftb_56.h"

#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"
#include "validation.h"

TQFTB_56::TQFTB_56()
{
    setObjectName(QStringLiteral("TQFTB_56"));
    common::SetUpForm(this, 576, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 110),
                                {R"(<T1>All dependant maintenance information has now been collected<.>)",
                                 R"()",
                                 R"(<T1>Do you wish to continue?<.>)",
                                 R"()",
                                 R"(Click <T1>Yes<.> to continue or <T1>No<.> to go back and edit existing dependant maintenance information.)"});
}

void TQFTB_56::FormShow()
{
    common::ShowYesNo();
}

TAnswer TQFTB_56::Answer(QObject* Sender)
{
    // While backtracking, the button press is ignored and the form stays.
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kValidate;
    } else {
        // The index is reset before the item is set, so the person screen starts from the
        // beginning of the dependants rather than from the last one.
        SetDependantIndex(kNewWorksheetIndex);
        ScreenItem = items::kDependantPerson;
    }
    return TAnswer::Go;
}
