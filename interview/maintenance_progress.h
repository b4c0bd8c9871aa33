// How far the maintenance questions have got: the spousal and dependant checks that the navigator,
// the completion screen and the maintenance screens share, the choice of the next maintenance
// screen, and a test on maintenance tables. The checks read the field store only.
#pragma once

#include <string>
#include <vector>

class CellGrid;
class TXGrid;

struct MaintenanceCheck {
    bool complete = true;
    int index = -1;  // 0-based worksheet of the person not yet done; -1 = the claimant or none
};

// A person of the engine's "index=name" lists (spouses, maintenance-relevant dependants): the
// 0-based worksheet and the display name.
struct IndexedPerson {
    int index = -1;
    std::string name;
};
// The lines that start with a worksheet index and "=", in order; any other line names nobody a
// screen could open and is skipped.
std::vector<IndexedPerson> IndexedPeople(const std::vector<std::string>& lines);

// Complete when no maintenance payer is named (field 1264); otherwise the claimant's answer
// (field 1257) must read "1", and so must field 1106 of every spouse worksheet in order. The first
// spouse without it is named.
MaintenanceCheck SpousalMaintenanceCheck();
// Every dependant for whom maintenance is relevant, in order, has an answer in field 1106; the first
// without one is named.
MaintenanceCheck DependantMaintenanceCheck();

// Points field 1280 at the first dependant still to answer, or else at the next relevant dependant
// after the one in field 1280, and chooses the dependant's maintenance question for it
// (items::kDependantPerson); items::kValidate when there is none. Stored in ScreenItem and returned.
int NextDependantMaintenanceItem();
// items::kSpousalAllCollected when the spousal check passes (field 1282 := 0); otherwise
// items::kSpousalPerson with field 1279 pointing at the person not yet done (-1 for the claimant).
// Stored in ScreenItem and returned.
int NextSpousalMaintenanceItem();

// Some data row (row 1 on) has text in column 0 but none in column 1.
bool FirstColumnWithoutSecond(const CellGrid& grid);
bool FirstColumnWithoutSecond(const TXGrid* grid);
