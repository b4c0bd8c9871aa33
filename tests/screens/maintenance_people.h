// People for the maintenance screen suites and end-to-end claims: the claimant's low income, spouses and dependants as
// worksheets, written into the store that a ScreenRun has just made.
#pragma once

#include <string>
#include <vector>

#include "family_builder.h"

namespace maintenance_people {

struct People {
    std::vector<std::string> spouses;
    std::vector<std::string> children;   // under 16 and in full care: their maintenance counts
    std::vector<std::string> teenagers;  // 16 or over on 1 July 2002: theirs does not
};

// Replaces the store's content with the family (a fresh store, as ScreenRun leaves it).
inline void Write(const People& people)
{
    using namespace fixture;
    Family family;
    family.Income(20000);
    for (const std::string& name : people.spouses)
        family.Spouse(name).SpouseIncome(kZeroEntered);
    for (const std::string& name : people.children)
        family.Child(name, Day(1, 1, 2000));
    for (const std::string& name : people.teenagers)
        family.Child(name, Day(1, 1, 1985));
}

}  // namespace maintenance_people
