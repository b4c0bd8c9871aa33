/*
 * Asks the maintenance question for one dependant at a time, with that dependant's name in the
 * heading. When DependantMaintenanceCheck reports complete at construction, a person picker of the
 * relevant dependants is shown; picking one saves the current worksheet and opens the picked one.
 * The picker is hidden both when leaving and on destruction. Yes goes to the action test. No marks
 * the dependant answered, offers to clear its data, saves, and leaves the next step to the
 * dependant module.
 */
#include "tqftb_46.h"

#include "dependant_person.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "maintenance_common.h"
#include "maintenance_progress.h"
#include "personalise.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "screen_protocol.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

TQFTB_46::TQFTB_46()
{
    setObjectName(QStringLiteral("TQFTB_46"));
    common::SetUpForm(this, 575, kIconQuestion);
    SetStoredWhenLeft(true);

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 56), {""});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 80, 614, 140),
        {R"(<T1>Did you, your spouse, or this dependant <C12;T5;J575>receive maintenance income<.;T1> for this)",
         R"(dependant?  OR)",
         R"(Were you, your spouse, or this dependant entitled to receive maintenance income for this)",
         R"(dependant? OR)",
         R"(Were you, your spouse or this dependant exempt from taking maintenance action for this)",
         R"(dependant?<.>)"});
    TextLblYellowBox = common::YellowBox(this, "TextLblYellowBox", QRect(8, 372, 614, 30),
                                         {R"(<s2;y6;X8><C10>If the answer to any of the above questions is yes, click Yes.<.>)"});
    TextLblYellowBox->SetCurrentSection(2);

    // picking_ is fixed here for the life of the form: the picker is offered only once every
    // dependant has been through the check.
    picking_ = DependantMaintenanceCheck().complete;
    if (picking_)
        maintenance::ShowPersonPicker(maintenance::RelevantDependants());
    // If no dependant has been chosen yet, the first relevant dependant is used; if there are
    // none, the index stays negative.
    if (DependantIndex() < 0) {
        const std::vector<maintenance::Person> children = maintenance::RelevantDependants();
        if (!children.empty())
            SetDependantIndex(children.front().index);
    }
    // The worksheet is opened only after the index has been settled above.
    dependant::OpenWorksheet();
    SetHeading();
}

// Hides the picker so it does not stay up after the screen has gone.
TQFTB_46::~TQFTB_46() { maintenance::HidePersonPicker(); }

void TQFTB_46::SetHeading()
{
    // The heading is rebuilt from its template and then personalised, so it always follows the
    // current dependant index.
    TextLblHeading->SetText(QStringList{QStringLiteral("<S12;T1>Receipt or entitlement to maintenance for"),
                                        QStringLiteral("DName<.>")});
    PersonaliseForDependant(TextLblHeading);
}

void TQFTB_46::SelectCurrent()
{
    // Does nothing when no picker was shown.
    if (picking_)
        maintenance::SelectInPersonPicker(DependantIndex());
}

void TQFTB_46::FormShow()
{
    // Refreshed on every show in case the dependant changed while the form was away.
    SetHeading();
    common::ShowYesNo();
    SelectCurrent();
}

bool TQFTB_46::CanLeave()
{
    // Leaving is never refused here; the only effect is to hide the picker.
    maintenance::HidePersonPicker();
    return true;
}

void TQFTB_46::ListPicked()
{
    TScreenHost* host = Host();
    // Picks are ignored when no picker was offered or there is no host to open worksheets.
    if (!picking_ || !host)
        return;
    const int index = maintenance::PickedPerson().value_or(-1);
    // A missing pick becomes -1 and is treated as asking for a new worksheet, which this screen
    // does not allow, so the user is told instead.
    if (index < 0) {
        ShowInfo(maintenance::kNoNewWorksheetHere);
    } else {
        // The current worksheet is saved only while the screen is showing, and before the index
        // changes, so its answers land in the old dependant's slot.
        if (ScreenShowing)
            host->SaveWorksheet();
        SetDependantIndex(index);
        // Slots are one-based, so the dependant at index 0 opens slot 1.
        host->OpenWorksheetGroupAt(kDependantWorksheetGroup, index + 1);
        SetHeading();
    }
    // Reselects even after a refused pick, so the picker again marks the dependant actually shown.
    SelectCurrent();
}

TAnswer TQFTB_46::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kActionTest;
    } else {
        // Marked answered before the clear prompt, whatever the user decides there.
        SetFieldStr(maintenance::kPersonAnswered, "1");
        // Kept or cleared, the dependant has answered.
        dependant::ConfirmClear(CurrentDependantName());
        if (TScreenHost* host = Host())
            host->SaveWorksheet();
        // The save above comes first, so the next choice is made with this dependant's answer
        // stored.
        dependant::ChooseNextAfterDone();
    }
    return TAnswer::Go;
}
