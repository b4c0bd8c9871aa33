// The keyboard alone on the focused control: keys, typing, Tab to a named control, and a table
// cell's drop-down list. Buttons' accelerators click after a short animation, so the screen that
// follows is waited for.
#pragma once

#include <QApplication>
#include <QTest>

#include "interview_harness.h"
#include "xgrid.h"

namespace keyboard_steps {

inline void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, mods);
}

inline void Type(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClicks(target, text);
}

// Tabs until the named control (or a part of it, such as a table's cell editor) has the focus.
inline void TabTo(const char* name)
{
    const auto reached = [name] {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (w->objectName() == QLatin1String(name))
                return true;
        }
        return false;
    };
    for (int i = 0; i < 60 && !reached(); ++i)
        Key(Qt::Key_Tab);
    QVERIFY2(reached(), name);
}

// The offscreen platform leaves no window active once a popup or a screen whose drop-down list
// was open has gone; a desktop gives the activation back to the main window.
inline void Reactivate()
{
    QWidget* window = ftbmodule::MainForm;
    QVERIFY(window);
    window->activateWindow();
    // A hidden popup can stay the active window there; the desktop would have moved on.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The first entry of the current cell's drop-down list; the pick moves on to the next column.
inline void PickFirst(InterviewHarness& run)
{
    auto* grid = run.Find<TXGrid>("XGrid1");
    QVERIFY(grid);
    const int col = grid->Col();
    Key(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(grid->ListVisible());
    Key(Qt::Key_Home);
    Key(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(!grid->ListVisible());
    QCOMPARE(grid->Col(), (col + 1) % grid->ColCount());
}

// The entry of the current cell's drop-down list that begins with `start`, typed into the list.
inline void PickTyped(const QString& start)
{
    Key(Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QTest::keyClicks(popup, start);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    Reactivate();
}

// Alt and the button's underlined letter: Next, Yes, No, Prev or Close.
inline void Press(char letter) { Key(Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier); }

}  // namespace keyboard_steps
