/*
 * Asks whether the claimant cared for another child, and stores the answer inverted as
 * kAllDependantsEntered: "0" after Yes and "1" after No. Yes leads to the details screen for a new
 * dependant, and No leads to maintenance.
 */
#include "tqftb_15.h"

#include "dependant_rules.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"

using namespace dependants;

TQFTB_15::TQFTB_15()
{
    setObjectName(QStringLiteral("TQFTB_15"));
    common::SetUpForm(this, 550, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 26),
                                {R"(<T1>Did you care for another child between 1 July <V99998> and 30 June <V99999>?<.>)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    TaxEditSettings flag;
    flag.NumericType = TNumericType::ntNumeric;
    TaxEditAllDependants = build::TaxEdit(this, "TaxEditAllDependants", QRect(0, 0, 20, 20), kAllDependantsEntered, flag);
    TaxEditAllDependants->setAccessibleName(QStringLiteral("All dependants entered"));
    TaxEditAllDependants->hide();
}

void TQFTB_15::FormShow()
{
    common::ShowYesNo();
}

// The question asks for another child; the file keeps whether every dependant has been entered.
std::optional<bool> TQFTB_15::ButtonAnswer() const
{
    const std::optional<bool> allEntered = common::StoredYesNo(kAllDependantsEntered);
    // A stored 1 (all entered) shows as No and a stored 0 as Yes. With nothing stored, neither
    // button starts chosen.
    return allEntered ? std::optional<bool>(!*allEntered) : std::nullopt;
}


TAnswer TQFTB_15::Answer(QObject* Sender)
{
    if (TScreenHost* host = Host())
        host->StoreScreen();
    if (common::AnsweredYes(Sender)) {
        ScreenItem = kItemDetails;
        TaxEditAllDependants->SetValueText(QStringLiteral("0"));
        // Points the details screen at kAnotherWorksheetIndex rather than at an existing
        // dependant.
        SetDependantIndex(kAnotherWorksheetIndex);
    } else {
        TaxEditAllDependants->SetValueText(QStringLiteral("1"));
        ScreenItem = kItemMaintenance;
    }
    return TAnswer::Go;
}
