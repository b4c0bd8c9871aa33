// What the return file says about itself: whether it has been lodged, the labels rolled over
// from last year that the user has not reviewed yet, and the module's help file.
#pragma once

#include <string>

// Tags 1478, 1479 and 1490 filled and the lodged marker set.
bool IsLodged();
void ShowLodgedMessage();

// The rollover list; all false (and nothing taken) when it holds no list or an empty one.
bool RolloverHas(const std::string& label);
bool RolloverTake(const std::string& label);  // removes the first line equal to the label
bool RolloverHasPrefix(const std::string& prefix);

std::string HelpFileName();
