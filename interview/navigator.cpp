/*
 * Fills the side bar with the sections the stored answers reach, keeps its selection on the
 * current screen's section, and opens the screen behind an entry the user releases on. Each
 * entry's number is section*100+item, so one number gives both the section and the screen within
 * it. BuildNavigator walks the sections as a chain in which each stage gates the next.
 * SyncNavigator and NavigateFromEntry only decode the numbers it stored.
 */
#include "navigator.h"

#include <string>

#include "claim_facts.h"
#include "engine_types.h"
#include "field_store.h"
#include "frame.h"
#include "maintenance.h"
#include "maintenance_progress.h"
#include "navigator_bar.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "validation.h"
#include "win1252.h"
#include "tags.h"

namespace {

// Fields whose answers open the sections.
using tags::claimant::kAllSpousesEntered;
using tags::claimant::kBlindRateNo;
using tags::claimant::kBlindRateYes;
using tags::claimant::kHadSpouse;
using tags::claimant::kNoPayers;
using tags::claimant::kPensions;
using tags::claimant::kResidentWholeYear;
using tags::interview::kDependantDetailsVisited;

// Compares the whole text exactly, so "1" and " 1" differ.
bool Reads(int tag, const char* text) { return GetFieldText(tag) == text; }

}  // namespace

void AddNavigatorEntry(TNavigatorBar& bar, const QString& text, int item)
{
    // For example, item 9 becomes kModuleSection*100+9. kNoScreen stays -1, so it never decodes to
    // a section.
    bar.AddEntry(text, item == kNoScreen ? kNoScreen : kModuleSection * 100 + item);
}

bool AddNavigatorEntryIfAnswered(TNavigatorBar& bar, int tag, const QString& text, int item)
{
    if (GetFieldText(tag).empty())
        return false;
    AddNavigatorEntry(bar, text, item);
    return true;
}

void BuildNavigator(TNavigatorBar& bar)
{
    // One engine run for the whole list: a spouse's missing income is reported once, not once per
    // question asked of the engine.
    EngineOperation engine;

    bar.SetTitle(QString::fromLatin1(kNavigatorTitle));
    bar.Clear();
    AddNavigatorEntry(bar, QStringLiteral("Start of FTB"), 4);

    // Both the residency and the FAO periods open with the residency answer.
    bool chain = AddNavigatorEntryIfAnswered(bar, kResidentWholeYear, QStringLiteral("Your residency"), 9) &&
                 AddNavigatorEntryIfAnswered(bar, kResidentWholeYear, QStringLiteral("FAO periods"), 11) &&
                 AddNavigatorEntryIfAnswered(bar, kPensions, QStringLiteral("Your details"), 13) &&
                 AddNavigatorEntryIfAnswered(bar, kHadSpouse, QStringLiteral("Spouse / former spouse(s)"), 18);

    // Because && skips the rest, chain is false as soon as one answer is missing, and every later
    // block stays closed.
    if (chain) {
        // A single spouse has the plain marital status screen, several the table with percentages.
        const int spouses = HighestWorksheetNumber(groups::kSpouses);
        if (spouses > 0)
            AddNavigatorEntry(bar, QStringLiteral("Marital status / agreed %"), spouses > 1 ? 21 : 20);
        // Special circumstances open once either blind-rate box is checked.
        chain = FieldChecked(kBlindRateYes) || FieldChecked(kBlindRateNo);
        if (chain)
            AddNavigatorEntry(bar, QStringLiteral("Special circumstances"), 23);
    }
    if (chain) {
        // Dependant details need all spouses entered, or no spouse at all, and the details screen
        // already visited.
        chain = (Reads(kAllSpousesEntered, "1") || Reads(kHadSpouse, "0")) && FieldChecked(kDependantDetailsVisited);
        if (chain)
            AddNavigatorEntry(bar, QStringLiteral("Dependant details"), 27);
    }
    if (chain) {
        if (GetFieldLst(kTagPayersList).has_value() || FieldChecked(kNoPayers))
            AddNavigatorEntry(bar, QStringLiteral("List of maintenance payers"), 39);
        // The payer list entry does not gate the chain; only the spousal check does.
        chain = SpousalMaintenanceCheck().complete;
        if (chain)
            AddNavigatorEntry(bar, QStringLiteral("Spousal maintenance"), 43);
    }
    if (chain) {
        // The dependant maintenance entry appears only when every relevant dependant has answered,
        // but validation is listed whenever the chain gets this far.
        if (DependantMaintenanceCheck().complete) {
            // Without dependants that maintenance matters for, the screen that says so.
            FieldList relevant;
            MaintenanceRelevantDependants(relevant);
            AddNavigatorEntry(bar, QStringLiteral("Dependant maintenance"), relevant.empty() ? 50 : 51);
        }
        AddNavigatorEntry(bar, QStringLiteral("Validate and complete"), 58);
    } else {
        AddNavigatorEntry(bar, QStringLiteral("FTB claim is not complete"), kNoScreen);
    }
    bar.update();
}

void SyncNavigator(TNavigatorBar& bar, int screen)
{
    const int previous = bar.Selected();
    int chosen = -1;
    for (int i = 0; i < bar.Count(); ++i) {
        const int number = bar.EntryScreen(i);
        if (number == kNoScreen || number > screen)
            continue;
        // Picks the greatest entry number not above `screen`; on a tie the previously selected row
        // wins. For example, with items 4, 9 and 11 and the screen at item 10, the entry for 9 is
        // chosen.
        const int best = chosen == -1 ? 0 : bar.EntryScreen(chosen);
        if (chosen == -1 || number > best || (number == best && i == previous))
            chosen = i;
    }
    bar.ClearSelection();
    // A screen from another section (a different number/100) leaves nothing selected.
    if (chosen != -1 && bar.EntryScreen(chosen) / 100 == screen / 100)
        bar.SetSelected(chosen);
}

void NavigateFromEntry(TFrameWnd& frame, int index)
{
    TNavigatorBar& bar = *frame.fcOutlookBar1;
    if (index < 0 || index >= bar.Count())
        return;
    bar.SetSelected(index);
    const int number = bar.EntryScreen(index);
    if (number == kNoScreen) {
        CurrentPrompts().Message(PromptIcon::None, PromptButtons::Ok, PromptAnswer::Ok, "Vorn",
                                 ToWin1252Lossy(bar.EntryText(index)));
        bar.update();
        return;
    }
    // Splits the entry's number back into item and section; the current screen is told before the
    // new one shows.
    ScreenItem = number % 100;
    ScreenSection = number / 100;
    if (TChildForm* screen = frame.CurrentScreen())
        screen->ListPicked();
    frame.ShowScreen();
}
