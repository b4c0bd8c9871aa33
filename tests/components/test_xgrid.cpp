// The editable table, driven by real key, mouse and focus events on a shown window.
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

namespace {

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

void FailOnUnexpected(ScriptedPrompts& prompts)
{
    prompts.onUnexpected = [](const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); };
}

QStringList Texts(const ScriptedPrompts& prompts)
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

std::vector<std::string> Strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list) {
        out.push_back(s.toStdString());
    }
    return out;
}

QStringList Strings(const std::vector<std::string>& list)
{
    QStringList out;
    for (const std::string& s : list) {
        out << QString::fromStdString(s);
    }
    return out;
}

}  // namespace

class TestXGrid : public QObject {
    Q_OBJECT

private slots:
    // ---- column definitions ----

    void columnDefinitions_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("flags");  // R read-only, P drop-down button, N no total, L locked
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("dropDownRows");
        QTest::addColumn<int>("pickStyle");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("accepted");  // "*" for no restriction
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("bad");
        QTest::newRow("date example") << kStartDate << 2 << 10 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList()
                                      << "0123456789/" << "-.a" << false;
        QTest::newRow("care example") << kCare << 1 << 3 << "" << 0 << 0.0 << 100.0 << 0 << 0 << QStringList() << "09"
                                      << "-.a" << false;
        QTest::newRow("residency example")
            << kResidency << 0 << 30 << "P" << 0 << 0.0 << 0.0 << 2 << 1
            << QStringList{"Not Australian resident", "Australian resident"} << "*" << "" << false;
        QTest::newRow("default line") << QString::fromLatin1(kDefaultColumnDefinition.data(), kDefaultColumnDefinition.size())
                                      << 0 << 30 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList() << "*" << ""
                                      << false;
        QTest::newRow("title only") << "Name" << 0 << 0 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList() << "*" << ""
                                    << false;
        QTest::newRow("short date widened") << "D|0|2|5" << 2 << 10 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList()
                                            << "09/" << "-" << false;
        QTest::newRow("business number") << "A|0|3|20|0|F|F|2" << 3 << 11 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                         << QStringList() << "09" << " -" << false;
        QTest::newRow("tax file number") << "T|0|4|20|0|F|F|2" << 4 << 9 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                         << QStringList() << "09" << " " << false;
        QTest::newRow("number with minus and decimals") << "N|0|1|8|0|F|F|2|T|-5|5" << 1 << 8 << "" << 2 << -5.0 << 5.0
                                                        << 0 << 0 << QStringList() << "-.09" << "a," << false;
        QTest::newRow("text with a set") << "C|0|0|5|0|F|F|0|A..Z" << 0 << 5 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                         << QStringList() << "AZ" << "a1" << false;
        QTest::newRow("bad set keeps the fields before it")
            << "B|0|0|5|0|F|T|1|ab|1|2|3|1|1|x" << 0 << 5 << "P" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList() << "*"
            << "" << true;
        QTest::newRow("ellipsis") << "E|0|0|10|0|F|T|0||||0|2|0|F|F" << 0 << 10 << "P" << 0 << 0.0 << 0.0 << 0 << 2
                                  << QStringList() << "*" << "" << false;
        QTest::newRow("count beyond the entries") << "P|0|0|10|0|F|T|0||||3|1|5|a|b" << 0 << 10 << "P" << 0 << 0.0
                                                  << 0.0 << 3 << 1 << QStringList{"a", "b"} << "*" << "" << false;
        QTest::newRow("flags after the entries") << "P|0|0|10|0|T|T|0||||3|1|1|x|T|T" << 0 << 10 << "RPNL" << 0 << 0.0
                                                 << 0.0 << 3 << 1 << QStringList{"x"} << "*" << "" << false;
        QTest::newRow("unreadable numbers") << "U|x|y|z|w|F|F|q||a|b|c" << 0 << 0 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                            << QStringList() << "*" << "" << false;
    }

    void columnDefinitions()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(int, maxLength);
        QFETCH(QString, flags);
        QFETCH(int, decimals);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, dropDownRows);
        QFETCH(int, pickStyle);
        QFETCH(QStringList, picks);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        QFETCH(bool, bad);
        const ColumnDefinition d = ParseColumnDefinition(line.toStdString());
        const TXGridColumn& c = d.column;
        QCOMPARE(d.badCharSet, bad);
        QCOMPARE(QString::fromStdString(c.title), line.section('|', 0, 0));
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.maxLength, maxLength);
        QCOMPARE(c.readOnly, flags.contains('R'));
        QCOMPARE(c.pickButton, flags.contains('P'));
        QCOMPARE(c.noTotal, flags.contains('N'));
        QCOMPARE(c.locked, flags.contains('L'));
        QCOMPARE(c.Decimals(), decimals);
        QCOMPARE(double(c.minimum), minimum);
        QCOMPARE(double(c.maximum), maximum);
        QCOMPARE(c.dropDownRows, dropDownRows);
        QCOMPARE(int(c.pickStyle), pickStyle);
        QCOMPARE(Strings(c.pickList), picks);
        if (accepted == "*") {
            QVERIFY(c.chars.none());
        } else {
            for (QChar ch : accepted) {
                QVERIFY2(InSet(c.chars, char(ch.toLatin1())), qPrintable(QString("refuses ") + ch));
            }
        }
        for (QChar ch : refused) {
            QVERIFY2(!InSet(c.chars, char(ch.toLatin1())), qPrintable(QString("accepts ") + ch));
        }
    }

    void titlesAndBadCharacterSets()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        TXGrid grid;
        grid.SetColCount(4);
        grid.SetDisplay({kStartDate, "Bad|0|0|5|0|F|F|0|xy", kCare});
        QCOMPARE(Texts(prompts), QStringList{"Bad character set !"});
        QCOMPARE(grid.Cells(0, 0), QString("Start\rdate"));
        QCOMPARE(grid.Cells(1, 0), QString("Bad"));
        QCOMPARE(grid.Cells(2, 0), QString("% Care"));
        QCOMPARE(grid.Cells(3, 0), QString("Title"));  // a column without a line
        QCOMPARE(grid.Column(3).maxLength, 30);
        QCOMPARE(double(grid.Column(2).maximum), 100.0);
    }

    // The title row is as high as TitleLines lines of text plus 4, and a carriage return starts a
    // new line of the title.
    void titleRowOnTwoLines()
    {
        GridForm form({kStartDate, kEndDate});
        form.grid->SetTitleLines(2);
        QVERIFY(form.Show());
        const int lineHeight = QFontMetrics(form.grid->font()).height();
        QCOMPARE(form.grid->TitleRowHeight(), lineHeight * 2 + 4);
        QCOMPARE(form.grid->horizontalHeader()->height(), lineHeight * 2 + 4);
        QCOMPARE(form.grid->RowHeights(0), lineHeight * 2 + 4);
        const QImage image = form.grid->horizontalHeader()->grab().toImage();
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 4; x < 120; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QVERIFY2(bottom - top > lineHeight, qPrintable(QString("title ink %1..%2").arg(top).arg(bottom)));
    }

    // ---- typing ----

    void typing_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("beeps");
        QTest::newRow("care") << kCare << "150" << "150" << 0;
        QTest::newRow("care too long") << kCare << "1000" << "100" << 1;
        QTest::newRow("care without minus") << kCare << "-5" << "5" << 1;
        QTest::newRow("place kept for the separator") << kAmount << "123456" << "12345" << 1;
        QTest::newRow("amount with cents") << kAmount << "12345.67" << "12345.67" << 0;
        QTest::newRow("minus not counted in the length") << "N|0|1|3|0|F|F|0|T" << "-1234" << "-123" << 1;
        QTest::newRow("minus counted before the separator") << kAmount << "-12345.67" << "-1234.67" << 1;
        QTest::newRow("second separator") << kAmount << "1.2.3" << "1.23" << 1;
        QTest::newRow("second minus") << kAmount << "-1-" << "-1" << 1;
        QTest::newRow("date characters") << kStartDate << "01a/07" << "01/07" << 1;
        QTest::newRow("upper case") << kName << "abc" << "ABC" << 0;
        QTest::newRow("text too long") << kName << "abcdefghijk" << "ABCDEFGHIJ" << 1;
        QTest::newRow("capitals only") << kCapitals << "aB" << "B" << 1;
        QTest::newRow("locked column") << kLocked << "abc" << "" << 3;
        QTest::newRow("outside Windows-1252") << kName << QString("a\u0101") << "A" << 1;
        QTest::newRow("space passes") << kCare << "1 2" << "1 2" << 0;
        QTest::newRow("digits only in ABN") << kAbn << "5a1" << "51" << 1;
    }

    void typing()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        QFETCH(int, beeps);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({line, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->Row(), 1);
        form.Type(keys);
        QCOMPARE(form.grid->Cells(0, 1), cell);
        QCOMPARE(prompts.Beeps(), beeps);
        QCOMPARE(form.grid->Modified(), !cell.isEmpty());
    }

    void modifiedFlag()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText});
        QVERIFY(form.Show());
        form.grid->LoadFromList({"a", "b"});
        form.EnterGrid();
        form.grid->ClearModified();
        form.Key(Qt::Key_Backspace);
        QVERIFY(form.grid->Modified());
        QCOMPARE(form.grid->Cells(0, 1), QString());
        form.Type("xy");
        form.grid->ClearModified();
        form.grid->InplaceEditor()->end(false);
        form.Key(Qt::Key_Delete);  // nothing after the caret: the text stays
        QVERIFY(!form.grid->Modified());
        form.Key(Qt::Key_Home);
        form.Key(Qt::Key_Delete);
        QVERIFY(form.grid->Modified());
        form.grid->ClearModified();
        form.grid->InsertRow(2);
        QVERIFY(form.grid->Modified());
    }

    // ---- cell checks ----

    void cellCheck_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("moved");
        const QStringList none;
        QTest::newRow("date of six digits") << kStartDate << "010702" << none << "01/07/2002" << true;
        QTest::newRow("date of eight digits") << kStartDate << "01072002" << none << "01/07/2002" << true;
        QTest::newRow("date with separators") << kStartDate << "1/7/02" << none << "01/07/2002" << true;
        QTest::newRow("impossible date") << kStartDate << "310203" << QStringList{"Enter date in dd/mm/yyyy format"}
                                         << "31/02/03" << false;
        QTest::newRow("care above range") << kCare << "150" << QStringList{"Value must be between 0 and 100"} << "150"
                                          << false;
        QTest::newRow("care zero") << kCare << "0" << none << "0" << true;
        QTest::newRow("care blank") << kCare << "" << none << "" << true;
        QTest::newRow("care of spaces stays blank") << kCare << "  " << none << "  " << true;
        QTest::newRow("zero with decimals") << kAmount << "0" << none << "0.00" << true;
        QTest::newRow("fraction to even") << kAmount << "1.125" << none << "1.12" << true;
        QTest::newRow("negative amount") << kAmount << "-12.5" << none << "-12.50" << true;
        QTest::newRow("minus inside a number")
            << kAmount << "1-2"
            << QStringList{"1-2 is an invalid numeric entry. Please re-enter amount before continuing."} << "" << false;
        QTest::newRow("ABN") << kAbn << "51824753524" << none << "51 824 753 524" << true;
        QTest::newRow("bad ABN") << kAbn << "51824753525" << QStringList{"Invalid Australian Business Number (ABN)"}
                                 << "51824753525" << false;
        QTest::newRow("TFN") << kTfn << "123456782" << none << "123 456 782" << true;
        QTest::newRow("bad TFN") << kTfn << "123456781" << QStringList{"Invalid Tax File Number (TFN)"} << "123456781"
                                 << false;
        QTest::newRow("pick-list mismatch") << kResidency << "Australian"
                                            << QStringList{"Entry must match one of the picklist entries"}
                                            << "Australian" << false;
        QTest::newRow("pick-list entry") << kResidency << "Australian resident" << none << "Australian resident" << true;
        QTest::newRow("text as typed") << kText << " free text " << none << " free text " << true;
    }

    // Tab leaves the cell through its check: a pass normalises the cell and moves on, a failure
    // beeps, shows one error box and keeps the cell (emptying it only for an unreadable number).
    void cellCheck()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QStringList, messages);
        QFETCH(QString, cell);
        QFETCH(bool, moved);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        for (int i = 0; i < messages.size(); ++i) {
            prompts.Expect(PromptAnswer::Ok);
        }
        GridForm form({line, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Type(keys);
        form.Key(Qt::Key_Tab);
        QCOMPARE(Texts(prompts), messages);
        for (const RecordedPrompt& p : prompts.Shown()) {
            QCOMPARE(p.icon, PromptIcon::Error);
        }
        QCOMPARE(prompts.Beeps(), int(messages.size()));
        QCOMPARE(form.grid->Cells(0, 1), cell);
        QCOMPARE(form.grid->Col(), moved ? 1 : 0);
        QCOMPARE(form.grid->Row(), 1);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        QCOMPARE(form.grid->InplaceEditor()->text(), form.grid->Cells(form.grid->Col(), 1));
    }

    void checkedValuesAreKept()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kCare, kStartDate, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Type("0");
        form.Key(Qt::Key_Tab);
        QVERIFY(form.grid->LastNumber() == kZeroEntered);
        form.Type("010702");
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.grid->LastDate(), *DayNumber(2002, 7, 1));
    }

    void tooManyDigitsWarns()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        GridForm form({"Amt|0|1|6|0|F|F|2|F", kText});
        form.grid->SetCells(0, 1, "1234.5");
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Tab);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Warning);
        QCOMPARE(prompts.Shown()[0].text,
                 std::string("Value of \"1234.5\" with two decimal places\rexceeds allowed number of digits (6)"));
        QCOMPARE(prompts.Beeps(), 1);
        QCOMPARE(form.grid->Col(), 1);  // the check goes on
        QCOMPARE(form.grid->Cells(0, 1), QString("1234.50"));
    }

    void exitCellMayVetoOrRedirect()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText, kText});
        QVERIFY(form.Show());
        QList<QList<int>> exits;
        bool allow = false;
        form.grid->OnExitCell = [&](QObject* sender, int col, int row, int& acol, int& arow, bool& enter) {
            QCOMPARE(sender, form.grid);
            exits.append({col, row, acol, arow});
            enter = allow;
            if (allow) {
                acol = 2;
                arow = 3;
            }
        };
        form.EnterGrid();
        form.Type("x");
        form.Key(Qt::Key_Tab);
        QCOMPARE(exits, (QList<QList<int>>{{0, 1, 1, 1}}));
        QCOMPARE(form.grid->Col(), 0);  // vetoed
        allow = true;
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.grid->Col(), 2);  // redirected
        QCOMPARE(form.grid->Row(), 3);
    }

    // OnEnterCell sees the target; a column that is no tab stop passes the user on to the right.
    void enterCellSkipsReadOnlyColumns()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kReadOnly, kText});
        QVERIFY(form.Show());
        QList<QList<int>> enters;
        form.grid->OnEnterCell = [&](QObject*, int col, int row) { enters.append({col, row}); };
        form.EnterGrid();
        QVERIFY(form.grid->SelectCell(1, 2));
        QCOMPARE(enters.last(), (QList<int>{1, 2}));
        QCOMPARE(form.grid->Col(), 2);
        form.Key(Qt::Key_Tab);  // wraps to the next row's first column
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->Row(), 3);
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.grid->Col(), 2);  // the read-only column is skipped
    }

    void enterCellFiltersTheCell()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kAbn});
        form.grid->SetCells(1, 2, "51 824 753 524");
        form.grid->EnterCell(1, 2);
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 2);
        QCOMPARE(form.grid->Cells(1, 2), QString("51824753524"));
    }

    // ---- keys ----

    void tabAndDownAddRows_data()
    {
        QTest::addColumn<bool>("rowAutoInc");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("tab adds a row") << true << int(Qt::Key_Tab) << 4 << 0 << 3;
        QTest::newRow("tab wraps without RowAutoInc") << false << int(Qt::Key_Tab) << 3 << 0 << 1;
        QTest::newRow("down adds a row") << true << int(Qt::Key_Down) << 4 << 1 << 3;
        QTest::newRow("down stays without RowAutoInc") << false << int(Qt::Key_Down) << 3 << 1 << 2;
    }

    void tabAndDownAddRows()
    {
        QFETCH(bool, rowAutoInc);
        QFETCH(int, key);
        QFETCH(int, rowCount);
        QFETCH(int, col);
        QFETCH(int, row);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kStartDate, kEndDate, kReadOnly}, 3);
        form.grid->SetRowAutoInc(rowAutoInc);
        QVERIFY(form.Show());
        form.EnterGrid();
        QVERIFY(form.grid->SelectCell(1, 2));  // the last tab-stop column of the last row
        form.Key(Qt::Key(key));
        QCOMPARE(form.grid->RowCount(), rowCount);
        QCOMPARE(form.grid->Col(), col);
        QCOMPARE(form.grid->Row(), row);
    }

    void arrowsAndShiftTab()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText}, 4);
        form.grid->LoadFromList({"ab", "cd"});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Tab, Qt::ShiftModifier);  // wraps to the last cell
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 3);
        form.Key(Qt::Key_Up);
        form.Key(Qt::Key_Up);
        QCOMPARE(form.grid->Row(), 1);
        form.Key(Qt::Key_Up);  // no title row to go to
        QCOMPARE(form.grid->Row(), 1);
        form.Key(Qt::Key_Left);  // all selected: the caret counts as at both ends
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->InplaceEditor()->text(), QString("ab"));
        form.Key(Qt::Key_Right);
        QCOMPARE(form.grid->Col(), 1);
        form.grid->InplaceEditor()->setCursorPosition(1);
        form.Key(Qt::Key_Left);  // inside the text the caret moves
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->InplaceEditor()->cursorPosition(), 0);
        form.Key(Qt::Key_Left);
        QCOMPARE(form.grid->Col(), 0);
        form.Key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 3);
    }

    void deleteRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("modified");
        QTest::newRow("only row") << QStringList{"x"} << 1 << int(PromptAnswer::Ok) << QStringList{""} << true;
        QTest::newRow("only row, cancelled") << QStringList{"x"} << 1 << int(PromptAnswer::Cancel) << QStringList{"x"}
                                             << false;
        QTest::newRow("middle row") << QStringList{"a", "b", "c"} << 2 << int(PromptAnswer::Ok) << QStringList{"a", "c"}
                                    << true;
        QTest::newRow("last row") << QStringList{"a", "b", "c"} << 3 << int(PromptAnswer::Ok) << QStringList{"a", "b"}
                                  << true;
    }

    void deleteRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, current);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        QFETCH(bool, modified);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer(answer));
        GridForm form({kText}, int(rows.size()) + 1);
        form.grid->LoadFromList(Strings(rows));
        QVERIFY(form.Show());
        form.EnterGrid();
        form.grid->ClearModified();
        QVERIFY(form.grid->SelectCell(0, current));
        form.Key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Question);
        QCOMPARE(prompts.Shown()[0].buttons, PromptButtons::OkCancel);
        QCOMPARE(prompts.Shown()[0].text, std::string("Are you sure you want to delete this row?"));
        QCOMPARE(form.Column(0), after);
        QCOMPARE(form.grid->Modified(), modified);
        QCOMPARE(form.grid->InplaceEditor()->text(), form.grid->Cells(0, form.grid->Row()));
    }

    void deletionRefused()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        GridForm form({kText}, 3);
        form.grid->LoadFromList({"a", "b"});
        form.grid->SetDoNotDelete(true);
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Texts(prompts), QStringList{"Row deletion not allowed on this grid"});
        QCOMPARE(form.Column(0), (QStringList{"a", "b"}));
    }

    void ctrlInsertPushesTheRowDown()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText}, 3);
        form.grid->LoadFromList({"a", "b"});
        QVERIFY(form.Show());
        form.EnterGrid();
        QVERIFY(form.grid->SelectCell(0, 2));
        form.grid->ClearModified();
        form.Key(Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(form.Column(0), (QStringList{"a", "", "b"}));
        QCOMPARE(form.grid->Row(), 3);  // the current cell stays with its row
        QCOMPARE(form.grid->InplaceEditor()->text(), QString("b"));
        QVERIFY(form.grid->Modified());
    }

    void backspaceEmptiesAPickListCell()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kResidency, kStartDate});
        form.grid->LoadFromList({"Australian resident", "01/07/2002"});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.grid->InplaceEditor()->end(false);
        form.Key(Qt::Key_Backspace);
        QCOMPARE(form.grid->Cells(0, 1), QString());
        QVERIFY(form.grid->Modified());
        form.Key(Qt::Key_Tab);
        form.grid->InplaceEditor()->end(false);
        form.Key(Qt::Key_Backspace);  // an ordinary column deletes one character
        QCOMPARE(form.grid->Cells(1, 1), QString("01/07/200"));
    }

    void ellipsisColumn()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"More|0|0|10|0|F|T|0||||0|2|0|F|F", kText});
        QList<QList<int>> clicks;
        form.grid->OnElippsisclicked = [&](QObject*, int col, int row) { clicks.append({col, row}); };
        QVERIFY(form.Show());
        form.EnterGrid();
        QCOMPARE(form.grid->InplaceEditor()->ButtonKind(), TXGridInplaceEdit::Button::Ellipsis);
        form.Key(Qt::Key_Return, Qt::ControlModifier);
        QTest::mouseClick(form.grid->InplaceEditor()->ButtonWidget(), Qt::LeftButton);
        QCOMPARE(clicks, (QList<QList<int>>{{0, 1}, {0, 1}}));
        form.Key(Qt::Key_Down, Qt::AltModifier);  // no list in an ellipsis column
        QVERIFY(!form.grid->ListVisible());
    }

    // ---- the pick list ----

    void pickListOpensOnTheMatchingEntry_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("selected");
        QTest::newRow("empty cell: the last entry") << "" << 2;
        QTest::newRow("last of two matches") << "S" << 1;
        QTest::newRow("one match") << "W" << 2;
        QTest::newRow("no match") << "x" << -1;
    }

    void pickListOpensOnTheMatchingEntry()
    {
        QFETCH(QString, cell);
        QFETCH(int, selected);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"Status|0|0|20|0|F|T|0||||5|1|3|Single|Sam|Widowed|", kText});
        form.grid->SetCells(0, 1, cell);
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form.grid->ListVisible());
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(form.grid->PopupList()));
        QCOMPARE(form.grid->PopupList()->count(), 3);
        const QList<QListWidgetItem*> chosen = form.grid->PopupList()->selectedItems();
        QCOMPARE(chosen.isEmpty() ? -1 : form.grid->PopupList()->row(chosen.first()), selected);
        QVERIFY(form.grid->PopupList()->width() >= form.grid->InplaceEditor()->width());
        const QRect cellRect(form.grid->InplaceEditor()->mapToGlobal(QPoint(0, 0)), form.grid->InplaceEditor()->size());
        QCOMPARE(form.grid->PopupList()->geometry().top(), cellRect.bottom() + 1);
        GridForm::PopupKey(Qt::Key_Escape);
        QVERIFY(!form.grid->ListVisible());
        QCOMPARE(form.grid->Cells(0, 1), cell);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
    }

    void pickListAccepts()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kResidency, kStartDate, kEndDate});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form.grid->ListVisible());
        GridForm::PopupKey(Qt::Key_Up);
        GridForm::PopupKey(Qt::Key_Return);
        QVERIFY(!form.grid->ListVisible());
        QCOMPARE(form.grid->Cells(0, 1), QString("Not Australian resident"));
        QVERIFY(form.grid->Modified());
        QCOMPARE(form.grid->Col(), 1);  // on to the next column
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));

        form.Key(Qt::Key_Tab, Qt::ShiftModifier);
        form.Key(Qt::Key_Up, Qt::AltModifier);  // opens as well
        QVERIFY(form.grid->ListVisible());
        GridForm::PopupKey(Qt::Key_Down);
        GridForm::PopupKey(Qt::Key_Down, Qt::AltModifier);  // closes, accepting
        QCOMPARE(form.grid->Cells(0, 1), QString("Australian resident"));
    }

    void pickListAcceptedInTheLastColumnAddsARow()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kStartDate, kResidency}, 2);
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Tab);
        form.Key(Qt::Key_Down, Qt::AltModifier);
        GridForm::PopupKey(Qt::Key_Return);
        QCOMPARE(form.grid->Cells(1, 1), QString("Australian resident"));
        QCOMPARE(form.grid->RowCount(), 3);
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->Row(), 2);
    }

    void pickListMouse()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kResidency, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        QCOMPARE(form.grid->InplaceEditor()->ButtonKind(), TXGridInplaceEdit::Button::DropDown);
        QTest::mouseClick(form.grid->InplaceEditor()->ButtonWidget(), Qt::LeftButton);
        QVERIFY(form.grid->ListVisible());
        TPopupListbox* list = form.grid->PopupList();
        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QVERIFY(!form.grid->ListVisible());
        QCOMPARE(form.grid->Cells(0, 1), QString("Not Australian resident"));
    }

    void incrementalSearch()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"Fruit|0|0|20|0|F|T|0||||4|1|5|Apple|Banana|Blueberry|Cherry|Cranberry|", kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        TPopupListbox* list = form.grid->PopupList();
        qint64 now = 100000;
        list->Clock = [&now] { return now; };
        const auto type = [&](char c, qint64 after) {
            now += after;
            QTest::keyClick(QApplication::activePopupWidget(), c);
        };
        type('b', 10);
        QCOMPARE(list->currentItem()->text(), QString("Banana"));
        type('L', 2000);  // a pause of exactly 2000 ms goes on
        QCOMPARE(list->SearchText(), QString("bL"));
        QCOMPARE(list->currentItem()->text(), QString("Blueberry"));
        type('c', 2001);  // a longer pause starts anew
        QCOMPARE(list->SearchText(), QString("c"));
        QCOMPARE(list->currentItem()->text(), QString("Cherry"));
        type('r', 5);
        QCOMPARE(list->currentItem()->text(), QString("Cranberry"));
        GridForm::PopupKey(Qt::Key_Backspace);
        QCOMPARE(list->SearchText(), QString());
        type('a', 5);
        QCOMPARE(list->currentItem()->text(), QString("Apple"));
        for (int i = 0; i < 40; ++i) {
            type('x', 1);
        }
        QCOMPARE(list->SearchText().size(), 32);
    }

    // The screen rebuilds the list when it drops down and when the cell is checked.
    void pickListFromTheScreen()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"Marital status OR spouse name|0|0|30|0|F|T|0||||5|1|1|Single|", kStartDate});
        int calls = 0;
        form.grid->OnPicklistDropdown = [&](QObject*, int col, int row, std::vector<std::string>& list) {
            ++calls;
            QCOMPARE(col, 0);
            QCOMPARE(row, 1);
            list = {"Single", "Jane Smith", "Widowed"};
        };
        QVERIFY(form.Show());
        form.EnterGrid();
        QVERIFY(calls >= 1);  // on entering the cell
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(form.grid->PopupList()->count(), 3);
        QCOMPARE(form.grid->PopupList()->item(1)->text(), QString("Jane Smith"));
        GridForm::PopupKey(Qt::Key_Escape);
        form.Type("Jane Smith");
        form.Key(Qt::Key_Tab);
        QVERIFY(prompts.Shown().empty());
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Column(0).pickList.size(), std::size_t(3));
    }

    // ---- load, save, sort ----

    void saveDropsBlankRows()
    {
        GridForm form({kText, kStartDate});
        form.grid->LoadFromList({"a", "01/07/2002", " ", "", "c", ""});
        const std::vector<std::string> saved = form.grid->SaveToList();
        QCOMPARE(Strings(saved), (QStringList{"a", "01/07/2002", "c", ""}));

        GridForm again({kText, kStartDate});
        again.grid->LoadFromList({"x", "y", "x", "y", "x", "y", "x", "y"});
        again.grid->LoadFromList(saved);
        QCOMPARE(again.Column(0), (QStringList{"a", "c", "", ""}));
        QCOMPARE(again.Column(1), (QStringList{"01/07/2002", "", "", ""}));
        QCOMPARE(again.grid->RowCount(), 5);  // clearing does not shrink the grid
    }

    void loadAddsRows()
    {
        GridForm form({kText, kText}, 2);
        form.grid->LoadFromList({"1", "2", "3", "4", "5"});
        QCOMPARE(form.grid->RowCount(), 4);
        QCOMPARE(form.Column(0), (QStringList{"1", "3", "5"}));
        QCOMPARE(form.Column(1), (QStringList{"2", "4", ""}));
        QCOMPARE(form.grid->Cells(0, 0), QString("Note"));  // titles untouched
    }

    void sort_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("cells");  // name, number, date per row
        QTest::addColumn<QStringList>("order");  // the names after sorting
        QTest::newRow("text, case-insensitive and stable")
            << "0" << QStringList{"b", "1", "", "", "2", "", "A", "3", "", "a", "4", "", "B", "5", ""}
            << QStringList{"A", "a", "b", "B", ""};
        QTest::newRow("numbers by value, empty last")
            << "1" << QStringList{"ten", "10", "", "none", "", "", "nine", "9", "", "half", "9.5", ""}
            << QStringList{"nine", "half", "ten", "none"};
        QTest::newRow("dates by date")
            << "2"
            << QStringList{"new", "", "01/01/2003", "blank", "", "", "old", "", "15/07/2002", "mid", "", "31/12/2002"}
            << QStringList{"old", "mid", "new", "blank"};
        QTest::newRow("second key breaks ties")
            << "1,0" << QStringList{"d", "2", "", "c", "1", "", "b", "2", "", "a", "1", ""}
            << QStringList{"a", "c", "b", "d"};
        QTest::newRow("unknown keys ignored") << "x,9" << QStringList{"b", "", "", "a", "", ""}
                                              << QStringList{"b", "a"};
    }

    void sort()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, order);
        GridForm form({kText, kCare, kStartDate}, int(order.size()) + 1);
        form.grid->LoadFromList(Strings(cells));
        form.grid->SortByColumns(keys.toStdString());
        QCOMPARE(form.Column(0), order);
        // Rows move whole (the names are unique).
        for (int r = 1; r < form.grid->RowCount(); ++r) {
            int at = 0;
            while (cells[at] != form.grid->Cells(0, r)) {
                at += 3;
            }
            QCOMPARE(form.grid->Cells(1, r), cells[at + 1]);
            QCOMPARE(form.grid->Cells(2, r), cells[at + 2]);
        }
    }

    // ---- focus ----

    void receivingFocusStartsAtTheFirstTabStop()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kReadOnly, kText, kText});
        QVERIFY(form.Show());
        form.grid->EnterCell(2, 3);
        form.EnterGrid();
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 1);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        QVERIFY(form.grid->InplaceEditor()->isVisible());
    }

    void leavingTheGrid_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("gridKeepsFocus");
        QTest::newRow("good date") << kStartDate << "010702" << QStringList() << "01/07/2002" << false;
        QTest::newRow("bad date is emptied") << kStartDate << "99" << QStringList{"Enter date in dd/mm/yyyy format"}
                                             << "" << false;
        QTest::newRow("pick-list mismatch is emptied")
            << kResidency << "Nowhere" << QStringList{"Entry must match one of the picklist entries"} << "" << false;
        QTest::newRow("unreadable number takes the focus back")
            << kAmount << "1-2"
            << QStringList{"1-2 is an invalid numeric entry. Please re-enter amount before continuing."} << "" << true;
    }

    void leavingTheGrid()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QStringList, messages);
        QFETCH(QString, cell);
        QFETCH(bool, gridKeepsFocus);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        for (int i = 0; i < messages.size(); ++i) {
            prompts.Expect(PromptAnswer::Ok);
        }
        GridForm form({line, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Type(keys);
        form.Leave();
        QCOMPARE(Texts(prompts), messages);
        QCOMPARE(form.grid->Cells(0, 1), cell);
        if (gridKeepsFocus) {
            QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        } else {
            QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.after));
            QVERIFY(!form.grid->InplaceEditor()->isVisible());
        }
    }

    void clickSelectsACell()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText});
        QVERIFY(form.Show());
        const QRect target = form.grid->visualRect(form.grid->model()->index(2, 1));
        QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, Qt::NoModifier, target.center());
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 3);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
    }

    // ---- scaling and hints ----

    void scaling()
    {
        GridForm form({kText, kText});
        form.grid->SetTitleLines(2);
        form.grid->SetColWidths(0, 33);
        form.grid->SetColWidths(1, 35);
        const int letterHeight = QFontMetrics(form.grid->font()).height();
        const int points = form.grid->font().pointSize();
        form.grid->ChangeScale(3, 2);
        QCOMPARE(form.grid->ColWidths(0), 50);  // 49.5 to even
        QCOMPARE(form.grid->ColWidths(1), 52);  // 52.5 to even
        QCOMPARE(form.grid->DefaultRowHeight(), 30);
        QCOMPARE(form.grid->RowHeights(3), 30);
        QCOMPARE(form.grid->geometry(), QRect(10, 60, 840, 330));
        QCOMPARE(form.grid->TitleRowHeight(), (3 * letterHeight / 2 + 4) * 2);
        QCOMPARE(form.grid->font().pointSize(), RoundHalfEven(points * 3LL, 2LL));
    }

    // Scaling and resizing move the grid as one control, not its editor or title row.
    void partsAreNotFormControls()
    {
        GridForm form({kResidency, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form.grid->ListVisible());
        QCOMPARE(DesignedControls(&form.window),
                 (std::vector<QWidget*>{form.before, form.grid, form.after}));
        GridForm::PopupKey(Qt::Key_Escape);
    }

    void columnHints()
    {
        TXGrid::SetHintSource([](int id) { return "Hint " + std::to_string(id); });
        GridForm form({"First|0|0|10|7|F|F|", "Second|0|0|10|8|F|F|"});
        form.grid->SetShowColHints(true);
        QVERIFY(form.Show());
        QHeaderView* titles = form.grid->horizontalHeader();
        QTest::mouseMove(titles, QPoint(form.grid->columnViewportPosition(1) + 10, titles->height() / 2));
        QCOMPARE(form.grid->toolTip(), QString("Hint 8"));
        QTest::mouseMove(form.grid->viewport(), QPoint(10, 10));
        QCOMPARE(form.grid->toolTip(), QString());
        TXGrid::SetHintSource(nullptr);
    }
};

QTEST_MAIN(TestXGrid)
#include "test_xgrid.moc"
