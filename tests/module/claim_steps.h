// Steps of a claim through the end-to-end harness: what the user does on the screen shown and the
// screen that must follow; typing, ticking and filling tables as the user would; and what ftbtool
// reads from the data file afterwards.
#pragma once

#include <QAbstractButton>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "field_store.h"
#include "interview_harness.h"
#include "tax_edit.h"
#include "xgrid.h"

namespace claim_steps {

struct Step {
    std::function<void(InterviewHarness&)> act;
    int next;
};

inline void RunSteps(InterviewHarness& run, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(run);
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("step %1 on %2").arg(i).arg(run.Shown())));
        QVERIFY2(run.Shown() == steps[i].next,
                 qPrintable(QStringLiteral("step %1: on %2, not %3").arg(i).arg(run.Shown()).arg(steps[i].next)));
    }
}

// Replaces the text of an edit, as typed.
inline void Type(InterviewHarness& run, const char* name, const QString& text)
{
    auto* edit = run.Find<TTaxEdit>(name);
    QVERIFY2(edit, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void Click(InterviewHarness& run, const char* name)
{
    auto* button = run.Find<QAbstractButton>(name);
    QVERIFY2(button, name);
    button->click();
}

// Fills the table's data rows from row 1, as typed.
inline void FillTable(InterviewHarness& run, const QStringList& cells)
{
    auto* grid = run.Find<TXGrid>("XGrid1");
    QVERIFY(grid);
    const int columns = grid->ColCount();
    for (int i = 0; i < cells.size(); ++i)
        grid->SetCells(i % columns, 1 + i / columns, cells[i]);
}

inline QStringList Cells(int tag)
{
    QStringList cells;
    if (const std::optional<FieldList> list = GetFieldLst(tag))
        for (const std::string& cell : *list)
            cells << QString::fromStdString(cell);
    return cells;
}

// Runs ftbtool on the file; its standard output, or what went wrong.
inline QByteArray Ftbtool(const std::string& file, const QString& command, const std::string& identity,
                          int expectedExit = 0)
{
    QProcess tool;
    tool.start(QStringLiteral(FTBTOOL_PATH), {command, QString::fromStdString(file), QStringLiteral("--identity"),
                                               QString::fromStdString(identity)});
    if (!tool.waitForFinished(60000))
        return "ftbtool did not finish";
    if (tool.exitCode() != expectedExit)
        return "exit " + QByteArray::number(tool.exitCode()) + ": " + tool.readAllStandardOutput() +
               tool.readAllStandardError();
    return tool.readAllStandardOutput();
}

}  // namespace claim_steps
