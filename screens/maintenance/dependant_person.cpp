/*
 * Helpers for the dependant-maintenance screens that act on the dependant picked by
 * DependantIndex. They open its worksheet, ask before clearing its three maintenance tables, mark
 * it answered and save, and choose the next screen. MarkAnsweredAndSave writes into whichever
 * worksheet is open, so the dependant's worksheet has to be opened first.
 */
#include "dependant_person.h"

#include "data_clearing.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "maintenance_common.h"
#include "maintenance_progress.h"
#include "run_state.h"
#include "screen_host.h"
#include "screen_items.h"
#include "validation.h"

namespace dependant {

void OpenWorksheet()
{
    TScreenHost* host = Host();
    if (!host)
        return;
    // A negative index opens the group with no position. Otherwise the worksheet position is the
    // index plus one, so index 0 opens position 1.
    if (DependantIndex() < 0)
        host->OpenWorksheetGroup(kDependantWorksheetGroup);
    else
        host->OpenWorksheetGroupAt(kDependantWorksheetGroup, DependantIndex() + 1);
}

bool ConfirmClear(const std::string& name)
{
    return ConfirmClearFields({kActionTest, kCapitalised, kNonCapitalised}, "Deleting maintenance information for xxx",
                              name, true,
                              "Maintenance information has been entered for xxx are you sure you want to continue "
                              "with this deletion?");
}

void MarkAnsweredAndSave()
{
    SetFieldStr(maintenance::kPersonAnswered, "1");
    if (TScreenHost* host = Host())
        host->SaveWorksheet();
}

void ChooseNextAfterDone()
{
    // When the check is not complete, NextDependantMaintenanceItem picks the next dependant;
    // ScreenItem is left for it to set.
    if (DependantMaintenanceCheck().complete)
        ScreenItem = items::kDependantAllCollected;
    else
        NextDependantMaintenanceItem();
}

}  // namespace dependant
