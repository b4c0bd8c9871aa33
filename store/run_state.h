// Run-wide state that the data file reads and writes; set by the module's entry points.
#pragma once

#include <string>

extern std::string DataFileName;     // the host's data file; the final save writes here
extern std::string CurrentFileName;  // shown in the caption, used by Save and autosave
extern std::string IdentityText;     // the taxpayer identity text from the host (also tag 1)
extern std::string KeyText;          // digits of the identity text; keys the data file
extern bool FileLoaded;              // a data file has been read into the store in this process
extern int ScreenSection;            // the screen to show: section * 100 + item
extern int ScreenItem;
// The family benefit answers in the store failed their check value and are kept for reading only:
// SaveDataFile writes nothing while this is set.
extern bool FamilyAnswersReadOnly;

// Clears the run state above (a fresh process state; used between runs and by tests).
void ResetRunState();
