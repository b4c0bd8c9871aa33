// Confirmations that protect answers from being lost: an answer that makes earlier data irrelevant
// asks before that data is cleared, and declining to claim asks before every FTB answer goes.
// Both work on the field store only.
#pragma once

#include <string>
#include <vector>

extern const char* const kDeleteAllFTBDataText;
extern const char* const kDeleteAllFTBDataCaption;

// When `useReplacement`, every "XXX" (any letter case) in caption and text becomes `replacement`.
// Fields that are all empty are nothing to lose: true without a question. Otherwise the warning
// box asks; Yes clears every listed field and gives true, No changes nothing and gives false.
bool ConfirmClearFields(const std::vector<int>& tags, const std::string& caption, const std::string& replacement,
                        bool useReplacement, const std::string& text);

// The fields that hold FTB answers, in the order they are cleared: 1242-1299 without the answers
// and bookkeeping that the interview keeps, then the spouse, dependant and derived worksheet groups.
std::vector<int> FTBDataFields();

// Clears every FTB answer after the user confirms, and the screen history with it, so that Prev
// cannot lead back into deleted answers. True when the data was cleared or there was none; false
// when the user kept it (nothing changed).
bool DeleteAllFTBData();
