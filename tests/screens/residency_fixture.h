// Drives the real frame over the residency, FAO, overseas and spouse screens: every other number
// (the opening screens, 7812, 7816, 7818, 7822, the exits) lies outside this table, so asking for
// it ends the run with that number as the frame's FailedScreenIndex.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "child_form.h"
#include "field_store.h"
#include "frame.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "screen_table.h"
#include "scripted_prompts.h"
#include "text_label.h"
#include "xgrid.h"

class ResidencyFixture {
public:
    ResidencyFixture()
    {
        DeveloperMode = false;
        CreateFieldStore();
        ResetRunState();
        ScreenHistory.clear();
        DataChanged = false;
        CurrentWorksheetGroup = 0;
        CurrentWorksheetNumber = 0;
        NextHook = nullptr;
        LeaveHook = nullptr;
        ListHook = nullptr;
        MayLeave = true;
        ScreenShowing = false;

        main.setObjectName(QStringLiteral("MainForm"));
        main.resize(800, 575);
        frame = new TFrameWnd(&main, ResidencyAndFaoScreens());
        frame->setGeometry(0, 36, 800, 539);
        QObject::connect(frame, &TFrameWnd::closeMainWindow, frame, [this](int m) { closes.push_back(m); });
        main.show();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    ~ResidencyFixture()
    {
        delete frame;
        NextHook = nullptr;
        LeaveHook = nullptr;
        ListHook = nullptr;
        MayLeave = true;
        ScreenShowing = false;
    }
    ResidencyFixture(const ResidencyFixture&) = delete;
    ResidencyFixture& operator=(const ResidencyFixture&) = delete;

    void Start(int number)
    {
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        frame->ShowScreen();
        Settle();
    }
    // Delivers posted events (show-screen messages, deferred work).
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
    void Next() { Click(frame->BtnNext); }
    void Yes() { Click(frame->BtnYes); }
    void No() { Click(frame->BtnNo); }
    void Prev() { Click(frame->BtnPrev); }

    // Queues the answers to the coming boxes: 'Y' for Yes, 'N' for No, 'O' for OK.
    void Answer(const QString& answers)
    {
        for (QChar c : answers)
            prompts.Expect(c == 'Y' ? PromptAnswer::Yes : c == 'N' ? PromptAnswer::No : PromptAnswer::Ok);
    }

    // The screen on show (0 when the run has left the module).
    int Shown() const
    {
        return frame->CurrentScreen() ? frame->CurrentSection() * 100 + frame->CurrentItem() : 0;
    }
    TChildForm* Screen() const { return frame->CurrentScreen(); }
    template <class T>
    T* Find(const char* name) const
    {
        return Screen() ? Screen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    std::vector<std::string> PromptTexts() const
    {
        std::vector<std::string> texts;
        for (const RecordedPrompt& p : prompts.Shown())
            texts.push_back(p.text);
        return texts;
    }

    ScriptedPrompts prompts;
    QWidget main;
    TFrameWnd* frame = nullptr;
    std::vector<int> closes;
};

// Cells of a table, row by row, as the store holds them.
inline void SetTable(int tag, const QStringList& cells)
{
    FieldList list;
    for (const QString& cell : cells)
        list.push_back(cell.toStdString());
    SetFieldLst(tag, list);
}

inline QStringList TableCells(int tag)
{
    QStringList cells;
    if (const std::optional<FieldList> list = GetFieldLst(tag))
        for (const std::string& cell : *list)
            cells << QString::fromStdString(cell);
    return cells;
}

// Fills a grid on screen as the user would have typed it (data rows from row 1).
inline void FillGrid(TXGrid* grid, const QStringList& cells)
{
    const int columns = grid->ColCount();
    for (int i = 0; i < cells.size(); ++i) {
        const int row = 1 + i / columns;
        while (row >= grid->RowCount())
            grid->InsertRow(grid->RowCount());
        grid->SetCells(i % columns, row, cells[i]);
    }
}

// What a label says, after a paint: its runs joined, a line break after each line.
inline QString LabelText(TTextLbl* label)
{
    (void)label->grab();
    QString text;
    int top = -1;
    for (const PlacedRun& run : label->Runs()) {
        if (top >= 0 && run.rect.top() != top)
            text += QLatin1Char('\n');
        top = run.rect.top();
        text += run.text;
    }
    return text;
}

// What the screen's visible labels say.
inline QString ShownText(QWidget* screen)
{
    QString text;
    for (TTextLbl* label : screen->findChildren<TTextLbl*>()) {
        if (!label->isHidden())
            text += LabelText(label) + QLatin1Char('\n');
    }
    return text;
}

// Saves the frame as shown to FTB_SCREENSHOT_DIR (when that is set) under `name`.png.
inline bool SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("FTB_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    return window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
