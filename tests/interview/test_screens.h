// Small screens for driving the frame: every number of the module's section has a screen whose
// controls and answers a test describes per number; numbers without a description get an empty
// information screen. A fixture hosts the frame in a stand-in main window.
#pragma once

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "child_form.h"
#include "field_store.h"
#include "frame.h"
#include "help_link.h"
#include "run_state.h"
#include "screen_factory.h"
#include "screen_protocol.h"
#include "scripted_prompts.h"

struct ScreenScript {
    std::function<void(TChildForm*)> build;  // in the constructor
    std::function<void(TChildForm*)> show;   // FormShow
    std::function<TAnswer(QObject* sender)> answer;  // Answer; unset: the base's
    std::function<bool()> canLeave;                  // CanLeave; unset: the base's
    std::function<void()> listPicked;                // ListPicked
};

inline std::map<int, ScreenScript>& Scripts()
{
    static std::map<int, ScreenScript> scripts;
    return scripts;
}

class TTestScreen : public TChildForm {
public:
    TTestScreen() : number_(ScreenSection * 100 + ScreenItem)
    {
        setObjectName(QStringLiteral("TTestScreen%1").arg(number_));
        SetCaption(QStringLiteral("Family Tax Benefit"));
        SetHelpContext(500 + ScreenItem);
        SetIconKind(kIconInformation);
        SetEmptyWorksheetGoes(true);  // each stands for a person's details unless its script says otherwise
        ++created;
        if (auto it = Scripts().find(number_); it != Scripts().end() && it->second.build)
            it->second.build(this);
    }
    ~TTestScreen() override { ++freed; }

    void FormShow() override
    {
        ++shows;
        if (auto it = Scripts().find(number_); it != Scripts().end() && it->second.show)
            it->second.show(this);
    }

    TAnswer Answer(QObject* sender) override
    {
        if (auto it = Scripts().find(number_); it != Scripts().end() && it->second.answer)
            return it->second.answer(sender);
        return TChildForm::Answer(sender);
    }
    bool CanLeave() override
    {
        if (auto it = Scripts().find(number_); it != Scripts().end() && it->second.canLeave)
            return it->second.canLeave();
        return TChildForm::CanLeave();
    }
    void ListPicked() override
    {
        if (auto it = Scripts().find(number_); it != Scripts().end() && it->second.listPicked)
            it->second.listPicked();
    }

    int Number() const { return number_; }

    static inline int created = 0;
    static inline int freed = 0;
    static inline int shows = 0;

private:
    int number_;
};

// 7803 to 7859 and, to try a change of section, 7901; all shown by the test screen.
inline TScreenTable TestScreenTable()
{
    static const auto table = [] {
        std::array<TScreenClass, 58> t{};
        for (int i = 0; i < 57; ++i)
            t[static_cast<std::size_t>(i)] = {7803 + i, "TTestScreen", &NewScreen<TTestScreen>};
        t[57] = {7901, "TTestScreen", &NewScreen<TTestScreen>};
        return t;
    }();
    return table;
}

// A fresh run: empty store, history and protocol; a frame in a main window of the module's size.
class FrameFixture {
public:
    explicit FrameFixture(bool developer = false)
    {
        DeveloperMode = developer;
        CreateFieldStore();
        ResetRunState();
        DataChanged = false;
        TTestScreen::created = TTestScreen::freed = TTestScreen::shows = 0;
        previousHelp_ = SetHelpViewer([this](int context) { helpShown.push_back(context); });

        main.setObjectName(QStringLiteral("MainForm"));
        main.resize(800, 575);
        frame = new TFrameWnd(&main, TestScreenTable());
        frame->setGeometry(0, 36, 800, 539);
        QObject::connect(frame, &TFrameWnd::closeMainWindow, frame, [this](int m) { closes.push_back(m); });
        main.show();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    ~FrameFixture()
    {
        delete frame;
        DeveloperMode = false;
        Scripts().clear();
        SetHelpViewer(std::move(previousHelp_));
    }
    FrameFixture(const FrameFixture&) = delete;
    FrameFixture& operator=(const FrameFixture&) = delete;

    void Start(int number)
    {
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        frame->ShowScreen();
    }
    // Delivers posted events (show-screen messages, deferred work).
    static void Settle() { QCoreApplication::processEvents(); }

    TTestScreen* Screen() const { return static_cast<TTestScreen*>(frame->CurrentScreen()); }
    int ShownNumber() const { return Screen() ? Screen()->Number() : 0; }
    template <class T>
    T* Find(const char* name) const
    {
        return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    TInterviewScope interview;  // made first, gone last: the frame goes before it
    ScriptedPrompts prompts;
    QWidget main;
    TFrameWnd* frame = nullptr;
    std::vector<int> closes;
    std::vector<int> helpShown;

private:
    THelpViewer previousHelp_;
};
