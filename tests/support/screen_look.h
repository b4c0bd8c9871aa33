// What a question screen shows, read back from its labels, and the check of how a screen looks
// once the frame shows it, shared by the suites of the screen groups.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TFrameWnd;
class TTextLbl;

// The text a label's last drawing pass put on each of its lines (runs with the same top).
QStringList DrawnLines(const TTextLbl* label);
// What a label says, after a paint: its lines joined by line breaks.
QString LabelText(TTextLbl* label);
// What the screen's visible labels say.
QString ShownText(QWidget* screen);

// How a screen of the production table looks in the frame.
struct ScreenLook {
    int number = 0;
    QString className;
    int help = 0;
    int icon = 0;
    bool yesNo = false;   // answered with Yes and No rather than Next
    QStringList phrases;  // each said somewhere on the screen
};

// Checks the screen `frame` shows against `look`: its number, class, help context and icon, the
// frame's title and buttons, the phrases; every placeholder answered and every tag taken as
// mark-up; nothing drawn outside its label or below the screen; tables whole without scroll bars;
// an accessible name on every control the user can reach. A difference fails the running test.
void CheckScreenLook(const TFrameWnd& frame, const ScreenLook& look);
