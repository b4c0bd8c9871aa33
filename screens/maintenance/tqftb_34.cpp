/*
 * Asks the user to confirm that no payer was listed, keeps that answer in a hidden check box bound
 * to the no-payers tag, and routes on it. On Yes, routing depends on whether any relevant
 * dependants exist: if there are some, the dependant question comes next; if there are none, the
 * no-dependant item does. On No, the user returns to the payer list. ButtonAnswer reads back the
 * same stored tag.
 */
#include "tqftb_34.h"

#include <QCheckBox>

#include "maintenance_common.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "tags.h"
#include "text_label.h"

namespace {

using tags::claimant::kNoPayers;

}  // namespace

TQFTB_34::TQFTB_34()
{
    setObjectName(QStringLiteral("TQFTB_34"));
    common::SetUpForm(this, 573, kIconQuestion);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 120),
        {R"(<T1>You have not listed any <C12;T5;J573>payers<.;T1> which indicates that no individual in your family received any)",
         R"(maintenance income at any time throughout the income year. Is this correct?<.>)",
         R"()",
         R"(If this is correct click <T1>Yes<.>, otherwise click <T1>No<.> to be returned to the list of payers.)"});

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 360, 614, 48),
        {R"(<s0;y6;X8>Even when nobody received maintenance you may still be asked whether you or your spouse were)",
         R"(<X8>entitled to apply for maintenance for your dependants, as this can affect your FTB entitlement.)"});
    TextLblYellowBox->SetCurrentSection(0);

    // The check box is never shown; it is here only so the Yes/No answer is held under kNoPayers
    // along with the screen's other fields.
    CheckBoxNoPayers = build::CheckBox(this, "CheckBoxNoPayers", QRect(8, 440, 20, 17), QString(), kNoPayers);
    CheckBoxNoPayers->hide();
}

void TQFTB_34::FormShow()
{
    common::ShowYesNo();
}

// Returns the value stored under kNoPayers, which is the same tag the hidden check box writes in
// Answer.
std::optional<bool> TQFTB_34::ButtonAnswer() const { return common::StoredCheck(kNoPayers); }


TAnswer TQFTB_34::Answer(QObject* Sender)
{
    // While backtracking, the button press is not acted on and the form stays put.
    if (common::Backtracking())
        return TAnswer::Stay;
    const bool none = common::AnsweredYes(Sender);
    // Yes checks the box and No unchecks it, so a changed answer overwrites the earlier one.
    CheckBoxNoPayers->setChecked(none);
    // With no relevant dependants there is nobody to ask about, so Yes skips the dependant
    // question and goes to kNoDependantNeeded.
    if (none)
        ScreenItem = maintenance::RelevantDependants().empty() ? items::kNoDependantNeeded : items::kDependantQuestion;
    else
        ScreenItem = items::kPayers;
    return TAnswer::Go;
}
