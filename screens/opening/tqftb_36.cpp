/*
 * Asks whether the claimant was resident, or held an approved visa, for the whole income year. The
 * answer is kept as 1 or 0 in a hidden numeric edit bound to kResidentWholeYear, and ButtonAnswer
 * reads it back for the buttons. Yes, once the user agrees to clear any residency table already
 * entered, skips ahead to the FAO periods. No, or refusing the deletion, goes to the residency
 * table.
 */
#include "tqftb_36.h"

#include "data_clearing.h"
#include "run_state.h"
#include "screen_common.h"
#include "tax_edit.h"
#include "text_label.h"
#include "tags.h"
#include "screen_items.h"

namespace {
using tags::claimant::kResidencyTable;
using tags::claimant::kResidentWholeYear;
}  // namespace

// These are defined here because they are static members declared in the class.
const char* const TQFTB_36::kResidencyDeletionCaption = "Data deletion pending";
const char* const TQFTB_36::kResidencyDeletionText =
    "You have already entered information in the residency table, selecting \"Yes\" will cause this "
    "information to be deleted. \r\rIf you wish to continue with this deletion select \"Yes\". Select \"No\" "
    "to review the information you have already entered in the residency table.";

TQFTB_36::TQFTB_36()
{
    setObjectName(QStringLiteral("QFTB_36"));
    common::SetUpForm(this, 552, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 44), {
        R"(<T1>Were you an <C12;T5;J512>Australian resident for social security purposes<.;T1> or the holder of an approved visa)",
        R"(for the purposes of FTB for the whole income year 1 July <V99998> to 30 June <V99999>?<.>)",
    });
    TextLbl1->SetLineSpacing(12);
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    TextLbl2 = build::TextLabel(this, "TextLbl2", QRect(8, 72, 614, 66), {
        R"(Answer <T1>Yes<.> if you were a resident, or held an approved visa, on every day of the income year.)",
        R"(<L6>)",
        R"(<L12>Answer <T1>No<.> if that was so for only part of the year, or not at all. Vorn will then ask you for)",
        R"(your periods of residency during the year.)",
    });
    TextLbl2->SetLineSpacing(12);

    TextLblYellowBox = common::FittedYellowBox(this, "TextLblYellowBox", QRect(8, 150, 614, 48), {
        R"(<X8;y6>If you hold a visa and are not sure whether it allows you to receive FTB, contact the)",
        R"(<X8><C12;T4;J512>Family Assistance Office<.> (FAO) on <T1>13 6150<.>.)",
    });

    // The hidden edit is set up as numeric, unlike the default settings the other screens use.
    TaxEditSettings answer;
    answer.NumericType = TNumericType::ntNumeric;
    TaxEditResQuetionAnswered =
        build::TaxEdit(this, "TaxEditResQuetionAnswered", QRect(560, 440, 41, 21), kResidentWholeYear, answer);
    // Hidden because it only carries the answer that Answer writes.
    TaxEditResQuetionAnswered->hide();
}

void TQFTB_36::FormShow()
{
    common::ShowYesNo();
}

std::optional<bool> TQFTB_36::ButtonAnswer() const { return common::StoredYesNo(kResidentWholeYear); }

// Resident all year: the residency table has nothing to say, so Yes clears it (after asking) and
// goes past it; a user who keeps the table goes to it to review it.
TAnswer TQFTB_36::Answer(QObject* Sender)
{
    // Going back leaves the stored 1 or 0 as it was.
    if (common::Backtracking())
        return TAnswer::Stay;
    // The && short-circuits, so ConfirmClearFields runs only for Yes and a No never clears the
    // table.
    const bool residentAllYear = common::AnsweredYes(Sender) &&
                                 ConfirmClearFields({kResidencyTable}, kResidencyDeletionCaption, "", false,
                                                    kResidencyDeletionText);
    // A Yes whose deletion the user refused lands in the else branch like a No.
    if (residentAllYear) {
        ScreenItem = items::kFaoPeriods;
        TaxEditResQuetionAnswered->SetValueText(QStringLiteral("1"));
    } else {
        ScreenItem = items::kResidencyTable;
        // Refusing the deletion also records 0, so the stored answer agrees with the table that is
        // kept.
        TaxEditResQuetionAnswered->SetValueText(QStringLiteral("0"));
    }
    return TAnswer::Go;
}
