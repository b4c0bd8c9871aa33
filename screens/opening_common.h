// What the opening screens share: the yellow note box, the year values of their texts, the
// frame's Yes/No buttons and the way out of the module.
#pragma once

#include <QColor>
#include <QRect>

#include "screen_builder.h"

class QObject;
class QString;
class TTextLbl;

namespace opening {

// The note box: light yellow behind a sunken edge.
inline const QColor kYellowBoxColour(0xFF, 0xFF, 0xC0);
TTextLbl* YellowBox(QWidget* parent, const char* name, QRect geometry, build::Lines lines);

// The values 99997, 99998 and 99999 of the mark-up: the first year that counts for the 26-week
// overseas rule, and the two calendar years of the income year. A screen passes only the values
// its texts use; other values stay empty.
enum YearValue { Year1999 = 1, Year2002 = 2, Year2003 = 4 };
void AnswerYears(int years, int screenTagID, QString& tag);

// The frame shows Yes and No for a question screen (and so hides Next).
void ShowYesNo();
// The sender of an answer handler is the frame's Yes button.
bool AnsweredYes(const QObject* sender);
// The interview is being walked back through its history: handlers leave everything alone.
bool Backtracking();
// The user cannot or will not claim: the host's next section (screen 8001).
void LeaveForNextSection();
// Asks the frame for ScreenSection/ScreenItem.
void ShowRequestedScreen();

}  // namespace opening
