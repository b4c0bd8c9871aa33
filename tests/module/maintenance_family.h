// Families for the maintenance claims, saved as the host hands the data file over: the people of
// the screen suites (the claimant's low income, spouses and dependants) and whatever else a test
// adds, as the earlier sections of the interview leave them.
#pragma once

#include <string>

#include "../screens/maintenance_people.h"
#include "data_file.h"
#include "field_store.h"
#include "maintenance.h"
#include "run_state.h"
#include "run_state_module.h"

namespace maintenance_family {

inline const std::string kIdentity = "123 456 782";

using Members = maintenance_people::People;

// Builds the store, lets `more` add to it, and saves it.
template <class More>
void Write(const std::string& file, const Members& members, More more)
{
    maintenance_people::Write(members);
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    more();
    SaveDataFile(file);
    FreeFieldStore();
    ResetRunState();
}

inline void Write(const std::string& file, const Members& members) { Write(file, members, [] {}); }

inline FieldList Relevant()
{
    FieldList list;
    MaintenanceRelevantDependants(list);
    return list;
}

}  // namespace maintenance_family
