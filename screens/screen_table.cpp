/*
 * Merges all seven screen groups once, on first call, into one table sorted by screen number.
 */
#include "screen_table.h"

#include <algorithm>
#include <vector>

TScreenTable ProductionScreenTable()
{
    static const std::vector<TScreenClass> table = [] {
        std::vector<TScreenClass> all;
        for (TScreenTable group : {OpeningScreens(), ResidencyAndFaoScreens(), SpouseScreens(),
                                   SpecialCircumstanceScreens(), DependantScreens(),
                                   MaintenanceScreens(), CompletionScreens()})
            all.insert(all.end(), group.begin(), group.end());
        // Groups interleave numbers, so completion's 7804 must land between opening's 7803 and
        // 7805; concatenation alone would leave it near the end.
        std::sort(all.begin(), all.end(), [](const TScreenClass& a, const TScreenClass& b) { return a.number < b.number; });
        return all;
    }();
    return table;
}
