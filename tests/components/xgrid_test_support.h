// Shared fixture of the editable table's suites: a form with the grid and a field after it.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "date_text.h"
#include "number_format.h"
#include "scripted_prompts.h"
#include "xgrid.h"
#include "xgrid_parts.h"

namespace xgridtest {

// Column definitions as the screens write them.
const char* const kStartDate = "Start\rdate|2|2|10||F|F||-1|0|";
const char* const kEndDate = "End\rdate|2|2|10||F|F||-1|0|";
const char* const kCare = "% Care|2|1|3|0|F|F|0|F|0|100||-1|0|F|";
const char* const kResidency =
    "Residency Status|2|0|30|0|F|T|0||||2|1|2|Not Australian resident|Australian resident|";
const char* const kAmount = "Amount|1|1|8|0|F|F|2|T|0|0||0|0|F|F|";  // 8 long, 2 decimals, minus, no range
const char* const kName = "Name|0|0|10|0|F|F|1||||||0|F|F|";          // upper case
const char* const kCapitals = "Code|0|0|10|0|F|F|0|A..Z|||||0|F|F|";   // as typed, capitals only
const char* const kLocked = "Locked|0|0|10|0|F|F|0||||||0|F|T|";
const char* const kReadOnly = "Fixed|0|0|10|0|T|F|";
const char* const kText = "Note|0|0|30|0|F|F|";
const char* const kAbn = "ABN|0|3|0|0|F|F|";
const char* const kTfn = "TFN|0|4|0|0|F|F|";

inline void FailOnUnexpected(ScriptedPrompts& prompts)
{
    prompts.onUnexpected = [](const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); };
}

inline QStringList Texts(const ScriptedPrompts& prompts)
{
    QStringList texts;
    for (const RecordedPrompt& p : prompts.Shown()) {
        texts << QString::fromStdString(p.text);
    }
    return texts;
}

// A shown, active window: a field before the grid, the grid ("XGrid1") and a field after it.
class GridForm {
public:
    explicit GridForm(const QStringList& display, int rowCount = 5)
    {
        before = new QLineEdit(&window);
        before->setObjectName("Before");
        before->setGeometry(10, 10, 100, 22);
        grid = new TXGrid(&window);
        grid->setObjectName("XGrid1");
        grid->setGeometry(10, 40, 560, 220);
        grid->SetColCount(int(display.size()));
        grid->SetDisplay(display);
        grid->SetRowCount(rowCount);
        for (int c = 0; c < grid->ColCount(); ++c) {
            grid->SetColWidths(c, 130);
        }
        after = new QLineEdit(&window);
        after->setObjectName("After");
        after->setGeometry(10, 270, 100, 22);
        window.resize(600, 300);
    }
    bool Show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    // The user tabs into the grid from the field before it.
    void EnterGrid()
    {
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    void Type(const QString& keys)
    {
        for (QChar c : keys) {
            if (c.unicode() < 0x100) {
                QTest::keyClick(Focus(), char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Focus(), key, mods); }
    // Keys typed into the open pick list reach the popup, as the platform routes them.
    static void PopupKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::activePopupWidget(), key, mods);
    }
    void Leave() { QTest::mouseClick(after, Qt::LeftButton); }
    QStringList Column(int col) const
    {
        QStringList cells;
        for (int r = 1; r < grid->RowCount(); ++r) {
            cells << grid->Cells(col, r);
        }
        return cells;
    }

    QWidget window;
    QLineEdit* before;
    TXGrid* grid;
    QLineEdit* after;
};

inline std::vector<std::string> Strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list) {
        out.push_back(s.toStdString());
    }
    return out;
}

inline QStringList Strings(const std::vector<std::string>& list)
{
    QStringList out;
    for (const std::string& s : list) {
        out << QString::fromStdString(s);
    }
    return out;
}

}  // namespace xgridtest
