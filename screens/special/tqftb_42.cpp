/*
 * Asks the Yes/No blind-rate question and records the answer in two hidden check boxes bound to
 * the yes and no tags. ButtonAnswer reads those stored fields back to show the earlier choice.
 * Answer sends Yes to the period table and No to the waiver, but No first asks to delete any
 * periods already entered, and refusing keeps the user on the question.
 */
#include "tqftb_42.h"

#include <QCheckBox>

#include "data_clearing.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"
#include "tags.h"

namespace {

using tags::claimant::kBlindRateNo;
using tags::claimant::kBlindRateYes;

// Caption and text of the confirmation shown when No would delete periods already in the
// blind-rate table.
const char* const kClearPeriodsCaption = "Periods already entered";
const char* const kClearPeriodsText =
    "You have already entered periods in which you or your spouse were in receipt of the blind rate of social "
    "security pension or the blind rate of service pension or income support supplement. As you have selected "
    "\"No\", this information will now be deleted.\r\rAre you sure you wish to continue?";

}  // namespace

TQFTB_42::TQFTB_42()
{
    setObjectName(QStringLiteral("TQFTB_42"));
    common::SetUpForm(this, 544, kIconQuestion);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 110),
        {R"(<T1>Did you or your spouse receive: <.>)",
         R"()",
         R"(<X20>•   the blind rate of social security pension, or)",
         R"(<X20>•   the blind rate of service pension or income support supplement from the Department of)",
         R"(<X36>Veterans' Affairs)",
         R"()",
         R"(<X0>at any time during the income year 1 July <V99998> to 30 June <V99999>?)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    TextLblYellowBox = common::YellowBox(this, "TextLblYellowBox", QRect(8, 372, 614, 30),
                                         {R"(<X10><s1>If you are unsure ring FAO on <T1>13 6150<.>)"});
    TextLblYellowBox->SetCurrentSection(1);

    CheckBoxBlindY = build::CheckBox(this, "CheckBoxBlindY", QRect(8, 440, 20, 17), QString(), kBlindRateYes);
    CheckBoxBlindN = build::CheckBox(this, "CheckBoxBlindN", QRect(30, 440, 20, 17), QString(), kBlindRateNo);
    // Never shown: the boxes only carry the answer into the stored fields.
    CheckBoxBlindY->hide();
    CheckBoxBlindN->hide();
}

void TQFTB_42::FormShow()
{
    common::ShowYesNo();
}

std::optional<bool> TQFTB_42::ButtonAnswer() const
{
    // Yes is tested first, so it wins if both fields are set; neither set gives no answer.
    if (FieldChecked(kBlindRateYes))
        return true;
    if (FieldChecked(kBlindRateNo))
        return false;
    return std::nullopt;
}


TAnswer TQFTB_42::Answer(QObject* Sender)
{
    // Backtracking stays put without touching the recorded answer.
    if (common::Backtracking())
        return TAnswer::Stay;
    const bool blind = common::AnsweredYes(Sender);
    if (blind) {
        ScreenItem = items::kBlindRateTable;
    } else if (ConfirmClearFields({kBlindRateTable}, kClearPeriodsCaption, "", false, kClearPeriodsText)) {
        ScreenItem = items::kWaiver;
    } else {
        // The user kept the periods: the question stays, unanswered as before.
        return TAnswer::Stay;
    }
    // Written only once the destination is settled, so a refused deletion leaves the stored answer
    // as it was.
    CheckBoxBlindY->setChecked(blind);
    CheckBoxBlindN->setChecked(!blind);
    return TAnswer::Go;
}
