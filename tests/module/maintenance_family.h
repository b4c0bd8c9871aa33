// Families for the maintenance claims: the claimant's low income, spouses and dependants written
// straight into the data file, as the earlier sections of the interview leave them.
#pragma once

#include <string>
#include <vector>

#include "../calc/family_builder.h"
#include "data_file.h"
#include "field_store.h"
#include "maintenance.h"
#include "run_state.h"
#include "run_state_module.h"

namespace maintenance_family {

inline const std::string kIdentity = "123 456 782";

struct Members {
    std::vector<std::string> spouses;
    std::vector<std::string> children;  // each under 16 and in full care, so maintenance counts
    std::vector<std::string> teenagers;  // 16 or over on 1 July 2002: maintenance does not count
};

// Builds the store, lets `more` add to it, and saves it as the host would hand it over.
template <class More>
void Write(const std::string& file, const Members& members, More more)
{
    using namespace fixture;
    Family family;
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    family.Income(20000);
    for (const std::string& name : members.spouses)
        family.Spouse(name).SpouseIncome(kZeroEntered);
    for (const std::string& name : members.children)
        family.Child(name, Day(1, 1, 2000));
    for (const std::string& name : members.teenagers)
        family.Child(name, Day(1, 1, 1985));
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
