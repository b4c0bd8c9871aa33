// A run of the interview frame over a screen table (the opening group or the production table):
// fresh store and protocol, scripted prompts, help recorded instead of shown, the frame in a
// stand-in main window of the module's size.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "child_form.h"
#include "field_store.h"
#include "frame.h"
#include "help_link.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "screen_table.h"
#include "scripted_prompts.h"
#include "text_label.h"

class OpeningRun {
public:
    explicit OpeningRun(TScreenTable table = OpeningScreens())
    {
        DeveloperMode = false;
        CreateFieldStore();
        ResetRunState();
        ScreenHistory.clear();
        DataChanged = false;
        NextHook = nullptr;
        LeaveHook = nullptr;
        ListHook = nullptr;
        MayLeave = true;
        ScreenShowing = false;
        previousHelp_ = SetHelpViewer([this](int context) { helpShown.push_back(context); });

        main.setObjectName(QStringLiteral("MainForm"));
        main.resize(800, 575);
        frame = new TFrameWnd(&main, table);
        frame->setGeometry(0, 36, 800, 539);
        QObject::connect(frame, &TFrameWnd::closeMainWindow, frame, [this](int m) { closes.push_back(m); });
        main.show();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    ~OpeningRun()
    {
        delete frame;
        SetHelpViewer(std::move(previousHelp_));
        NextHook = nullptr;
        LeaveHook = nullptr;
        ListHook = nullptr;
        ScreenShowing = false;
    }
    OpeningRun(const OpeningRun&) = delete;
    OpeningRun& operator=(const OpeningRun&) = delete;

    void Start(int number)
    {
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        frame->ShowScreen();
        Settle();
    }
    // Delivers the show-screen messages that answer handlers post.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    void Yes() { Click(frame->BtnYes); }
    void No() { Click(frame->BtnNo); }
    void Next() { Click(frame->BtnNext); }

    // The screen now shown, or 0 once the interview has left the module.
    int Shown() const
    {
        return frame->CurrentScreen() ? frame->CurrentSection() * 100 + frame->CurrentItem() : 0;
    }
    template <class T>
    T* Find(const char* name) const
    {
        return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // Saves the frame as the user sees it when FTB_SCREENSHOT_DIR names a folder.
    void Screenshot(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("FTB_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        frame->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    ScriptedPrompts prompts;
    QWidget main;
    TFrameWnd* frame = nullptr;
    std::vector<int> closes;
    std::vector<int> helpShown;

private:
    THelpViewer previousHelp_;
};

// The text a label's last drawing pass put on its n-th line of runs (runs with the same top).
inline QStringList DrawnLines(const TTextLbl* label)
{
    QStringList lines;
    int top = -1;
    for (const PlacedRun& run : label->Runs()) {
        if (lines.isEmpty() || run.rect.top() != top) {
            lines << QString();
            top = run.rect.top();
        }
        lines.back() += run.text;
    }
    return lines;
}
