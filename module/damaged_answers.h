// Opening the host's data file at the start of a run, and what the user decides when its family
// benefit answers fail their check value: the backup, when it opens whole, or the damaged answers
// for reading only. Nothing is decided silently.
#pragma once

#include <string>

// The message's caption, and the help topic of that title that explains it.
inline constexpr const char* kDamagedAnswersCaption = "Damaged family benefit answers";
inline constexpr int kDamagedAnswersHelpContext = 595;

// OpenDataFile for the run. For damaged answers, the result is kOpenReadToEnd when the user took
// the backup (its answers are in the store; the next save writes them over the damaged file) and
// kOpenDamagedAnswers when the damaged answers were opened read-only (FamilyAnswersReadOnly).
int OpenRunDataFile(const std::string& name);
