/*
 * Closes the spousal maintenance part with a Yes/No. Yes ends the spousal part. No resets the
 * spouse index to kNewWorksheetIndex and returns to the spousal person screen, where that index is
 * the claimant's entry.
 */
#include "tqftb_57.h"

#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"
#include "validation.h"

TQFTB_57::TQFTB_57()
{
    setObjectName(QStringLiteral("TQFTB_57"));
    common::SetUpForm(this, 583, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 110),
                                {R"(<T1>All spousal maintenance information has now been collected.<.>)",
                                 R"()",
                                 R"(<T1>Do you wish to continue to the next section of FTB?<.>)",
                                 R"()",
                                 R"(Click <T1>Yes<.> to continue or <T1>No<.> to go back and edit existing spousal maintenance information.)"});
}

void TQFTB_57::FormShow()
{
    common::ShowYesNo();
}

TAnswer TQFTB_57::Answer(QObject* Sender)
{
    // While backtracking, the button press is ignored and the form stays.
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kSpousalDone;
    } else {
        // kNewWorksheetIndex is the value the spousal screens use for the claimant, so editing
        // restarts with "you".
        SetSpouseIndex(kNewWorksheetIndex);
        ScreenItem = items::kSpousalPerson;
    }
    return TAnswer::Go;
}
