// The dependant the dependant-maintenance screens ask about (field 1280), and the confirmation
// that clears a dependant's maintenance.
#pragma once

#include <string>

#include "tags.h"

namespace dependant {

inline constexpr int kActionTest = tags::dependant::kActionTable;
inline constexpr int kCapitalised = tags::dependant::kCapitalisedTable;
inline constexpr int kNonCapitalised = tags::dependant::kNonCapitalisedTable;

// Opens the worksheet of the dependant in field 1280 (a new one while it is -1).
void OpenWorksheet();
// Ask before the loaded dependant's tables 745, 743 and 744 go; true when they went or were empty.
bool ConfirmClear(const std::string& name);
// The dependant is done: field 1106 of its open worksheet, which is saved.
void MarkAnsweredAndSave();
// The next screen once a dependant is done: 7857 when every relevant dependant has answered,
// otherwise the next one to ask about.
void ChooseNextAfterDone();

}  // namespace dependant
