/*
 * Helpers for the spousal-maintenance screens, which ask either about the claimant or about one
 * spouse, depending on SpouseIndex. For the claimant the helpers use claimant fields and the
 * screen store. For a spouse they use the spouse worksheet group, opened at the index plus one.
 * MarkAnswered writes into whatever fields are loaded, so OpenPersonWorksheet has to have run for
 * the same person first.
 */
#include "spousal_person.h"

#include "data_clearing.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "maintenance_common.h"
#include "personalise.h"
#include "screen_host.h"
#include "validation.h"

namespace spousal {

// A negative SpouseIndex means the claimant is being asked about.
bool ForClaimant() { return SpouseIndex() < 0; }

void OpenPersonWorksheet()
{
    TScreenHost* host = Host();
    if (!host)
        return;
    if (ForClaimant()) {
        // The claimant has no worksheet to open; any group that is open (anything but 0) is closed
        // instead.
        if (CurrentWorksheetGroup != 0)
            host->CloseWorksheetGroup();
    } else {
        // Spouse index 0 opens worksheet position 1.
        host->OpenWorksheetGroupAt(kSpouseWorksheetGroup, SpouseIndex() + 1);
    }
}

void Personalise(TTextLbl* label)
{
    if (ForClaimant())
        PersonaliseForClaimant(label);
    else
        PersonaliseForSpouse(label);
}

void MarkAnswered()
{
    SetFieldStr(ForClaimant() ? maintenance::kClaimantAnswered : maintenance::kPersonAnswered, "1");
}

void StorePerson()
{
    TScreenHost* host = Host();
    if (!host)
        return;
    // This branches on the open group, not on ForClaimant. When the spouse group is open the
    // worksheet is saved; otherwise the screen is stored.
    if (CurrentWorksheetGroup == kSpouseWorksheetGroup)
        host->SaveWorksheet();
    else
        host->StoreScreen();
}

bool ConfirmClearClaimant()
{
    // The claimant's texts have no "xxx" in them. This call passes an empty name with false, where
    // ConfirmClearSpouse passes the name with true.
    return ConfirmClearFields({kClaimantCapitalised, kClaimantNonCapitalised}, "Deleting your maintenance information",
                              "", false,
                              "Maintenance information has been entered for you. Are you sure you want to continue "
                              "with this deletion?");
}

bool ConfirmClearSpouse(const std::string& name)
{
    return ConfirmClearFields({kSpouseCapitalised, kSpouseNonCapitalised}, "Deleting maintenance information for xxx",
                              name, true,
                              "Maintenance information has been entered for xxx are you sure you want to continue "
                              "with this deletion?");
}

}  // namespace spousal
