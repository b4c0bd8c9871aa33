// A run of the interview frame over a table of real screens (a group, or the production table):
// fresh store and protocol, scripted prompts, help recorded instead of shown, the frame in a
// stand-in main window of the module's size. A number outside the table ends the run with that
// number as the frame's FailedScreenIndex.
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
#include "help_link.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "screen_look.h"
#include "screen_table.h"
#include "screenshots.h"
#include "scripted_prompts.h"
#include "text_label.h"
#include "xgrid.h"

class ScreenRun {
public:
    explicit ScreenRun(TScreenTable table)
    {
        DeveloperMode = false;
        CreateFieldStore();
        ResetRunState();
        DataChanged = false;
        CurrentWorksheetGroup = 0;
        CurrentWorksheetNumber = 0;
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
    ~ScreenRun()
    {
        delete frame;
        SetHelpViewer(std::move(previousHelp_));
    }
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;

    void Start(int number)
    {
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        frame->ShowScreen();
        Settle();
    }
    // Delivers posted events (the show-screen messages that answer handlers post, deferred work).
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

    // The screen on show, or 0 once the interview has left the module.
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

    // The texts and captions of the boxes shown so far, in order.
    QStringList PromptTexts() const
    {
        QStringList texts;
        for (const RecordedPrompt& p : prompts.Shown())
            texts << QString::fromStdString(p.text);
        return texts;
    }
    QStringList PromptCaptions() const
    {
        QStringList captions;
        for (const RecordedPrompt& p : prompts.Shown())
            captions << QString::fromStdString(p.caption);
        return captions;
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

// The box that asks before every FTB answer is deleted.
inline const std::string kDeleteAllCaption = "Warning You Are About to Delete Data";
inline const std::string kDeleteAllText =
    "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
    "If you select \"Yes\" all FTB data will be lost.";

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
