// The interview's section navigator: the side bar lists the sections that the answers already
// reach, each leading to its first screen, and ends with "Validate and complete" or, when a
// section is still unanswered, "FTB claim is not complete". Section screens rebuild it from the
// field store each time they are created; the frame keeps its selection on the current section.
#pragma once

#include <QString>

class TFrameWnd;
class TNavigatorBar;

// The bar's title while it lists sections; any other title means it lists worksheets.
inline constexpr const char* kNavigatorTitle = "FTB Navigator";
// The screen number of an entry that leads nowhere.
inline constexpr int kNoScreen = -1;

// Appends an entry for `item` of the module's section (screen 7800 + item); item -1 leads nowhere.
void AddNavigatorEntry(TNavigatorBar& bar, const QString& text, int item);
// Appends the entry only when field `tag` holds an answer; returns whether it did.
bool AddNavigatorEntryIfAnswered(TNavigatorBar& bar, int tag, const QString& text, int item);

// Clears the bar, sets its title and lists the sections. The sections form a chain: once one
// that must be answered is not, no later section is listed and the list ends with
// "FTB claim is not complete".
void BuildNavigator(TNavigatorBar& bar);

// Selects the entry of the section that holds `screen`: the greatest screen number not above it
// (the entry already selected wins a tie), and only when that entry lies in the same section of
// numbers; otherwise nothing stays selected.
void SyncNavigator(TNavigatorBar& bar, int screen);

// The user released the mouse over entry `index` of the section list: the entry is selected; one
// that leads nowhere shows its text, any other is handed to the screen on show (ListPicked) and shown.
void NavigateFromEntry(TFrameWnd& frame, int index);
