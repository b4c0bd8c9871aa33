/*
 * Asks one person, the claimant or the spouse chosen by the spouse index, whether spousal
 * maintenance was received. SetUpPerson personalises the heading, opens that person's worksheet
 * and sets the marker. When the spousal check is complete, it also shows a picker with "You" first
 * and then every spouse. A pick stores the current person, switches the index, rebuilds and
 * reloads the screen. Yes goes to the capitalised question; No marks the person answered and moves
 * on only if their data was cleared.
 */
#include "tqftb_48.h"

#include "maintenance_common.h"
#include "maintenance_progress.h"
#include "personalise.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "spousal_person.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

TQFTB_48::TQFTB_48()
{
    setObjectName(QStringLiteral("TQFTB_48"));
    common::SetUpForm(this, 583, kIconQuestion);
    SetStoredWhenLeft(true);

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 56), {""});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 80, 614, 60),
        {R"(<T1>Did the above individual receive <C12;T5;J583>spousal maintenance<.;T1> at any time throughout this income year)",
         R"((1 July <V99998> to 30 June <V99999>)?<.>)"});
    // Fills the <V99998> and <V99999> placeholders with the first and second year of the income
    // year, in that order.
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    SetUpPerson();
}

TQFTB_48::~TQFTB_48() { maintenance::HidePersonPicker(); }

void TQFTB_48::SetUpPerson()
{
    TextLblHeading->SetText(QStringList{QStringLiteral("<S12;T1>Receipt of spousal maintenance for"),
                                        QStringLiteral("SName<.>")});
    spousal::Personalise(TextLblHeading);
    spousal::OpenPersonWorksheet();
    // The worksheet marker is closed for the claimant and open for a spouse.
    SetWorksheetMarker(spousal::ForClaimant() ? kWorksheetMarkerClosed : kWorksheetMarkerOpen);

    // Re-evaluated on each SetUpPerson, so the picker appears as soon as the check becomes
    // complete.
    picking_ = SpousalMaintenanceCheck().complete;
    if (!picking_)
        return;
    // The claimant's entry uses kNewWorksheetIndex as its picker index, the same value
    // SelectCurrentPerson passes for the claimant.
    std::vector<maintenance::Person> people{{kNewWorksheetIndex, "You"}};
    for (const maintenance::Person& spouse : maintenance::Spouses())
        people.push_back(spouse);
    maintenance::ShowPersonPicker(people);
    SelectCurrentPerson();
}

void TQFTB_48::SelectCurrentPerson()
{
    if (picking_)
        maintenance::SelectInPersonPicker(spousal::ForClaimant() ? kNewWorksheetIndex : SpouseIndex());
}

void TQFTB_48::FormShow()
{
    common::ShowYesNo();
    SelectCurrentPerson();
}

bool TQFTB_48::CanLeave()
{
    // Leaving is never refused; the picker is simply hidden with the screen.
    maintenance::HidePersonPicker();
    return true;
}

void TQFTB_48::ListPicked()
{
    TScreenHost* host = Host();
    // Picks are ignored when no picker was offered or there is no host to reload the screen.
    if (!picking_ || !host)
        return;
    const std::optional<int> picked = maintenance::PickedPerson();
    // An empty pick cannot be turned into a person here, so the user is told a new worksheet is
    // not available.
    if (!picked) {
        ShowInfo(maintenance::kNoNewWorksheetHere);
    } else {
        // The current person is stored before the index changes, so their answers are not written
        // under the picked person.
        spousal::StorePerson();
        SetSpouseIndex(*picked);
        SetUpPerson();
        // SetUpPerson opens the new worksheet; LoadScreen then refreshes the fields from it.
        host->LoadScreen();
    }
    SelectCurrentPerson();
}

TAnswer TQFTB_48::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kSpousalCapitalisedQuestion;
    } else {
        // Marked answered before the clear prompt, whatever the choice made there.
        spousal::MarkAnswered();
        // The claimant and a spouse are cleared through different calls; the spouse call needs the
        // current name for its prompt.
        const bool cleared = spousal::ForClaimant() ? spousal::ConfirmClearClaimant()
                                                    : spousal::ConfirmClearSpouse(CurrentSpouseName());
        spousal::StorePerson();
        // If the data was cleared, the flow moves to the next person; if it was kept, the
        // capitalised question follows so the kept data can still be edited.
        if (cleared)
            NextSpousalMaintenanceItem();
        else
            ScreenItem = items::kSpousalCapitalisedQuestion;
    }
    return TAnswer::Go;
}
