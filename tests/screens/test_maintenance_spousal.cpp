// The spousal-maintenance screens (7843 to 7848) driven through the real frame: the people the
// question names, the person picker, the clearing confirmations, the payer pick list and the
// income-year rule of the non-capitalised table.
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "deletion_integrity.h"
#include "maintenance_people.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tqftb_20.h"
#include "validation.h"
#include "xgrid_parts.h"

namespace {

const QString kAnn = QStringLiteral("Ann Lee");
// The angle brackets show how each place renders a name: the text, the list and the prompt caption
// keep them, while the heading shows them as ‹ and ›.
const QString kBob = QStringLiteral("Bob <Stone>");

// Reads a spouse worksheet field as text; a value that does not hold a string gives an empty
// string.
std::string SpouseText(int index, int tag)
{
    const WorksheetVariant v = WorksheetValue(kSpouseWorksheetGroup, index, tag);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

}  // namespace

class TestMaintenanceSpousal : public QObject {
    Q_OBJECT
private slots:
    void questionNamesYouAndEverySpouse();
    void pickerSwitchesThePerson();
    void capitalisedNoAsksBeforeClearing_data();
    void capitalisedNoAsksBeforeClearing();
    void allCollectedNoStartsAgainWithTheClaimant();
    void incomeYearRule_data();
    void incomeYearRule();
    void payerColumnOffersThePayers();
};

void TestMaintenanceSpousal::questionNamesYouAndEverySpouse()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{kAnn.toStdString(), kBob.toStdString()}, {}, {}});
    f.Start(7843);
    auto* text = f.Find<QTextEdit>("RichEdit1");
    QVERIFY(text && text->isReadOnly());
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1, 3), (QStringList{QStringLiteral("  •   you"), QStringLiteral("  •   ") + kAnn,
                                           QStringLiteral("  •   ") + kBob}));
    // The names red and bold; the question bold.
    QTextCursor cursor = text->document()->find(kBob);
    QVERIFY(!cursor.isNull());
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // The question is bold as well, but unlike the names it is not red.
    cursor = text->document()->find(QStringLiteral("Did any of the above individuals"));
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(cursor.charFormat().foreground().color() != QColor(Qt::red));
    if (!qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7843")));
}

// Once everyone has answered, 7844 offers the people in the side panel; a pick keeps what the
// current person's screen shows and opens the picked one.
void TestMaintenanceSpousal::pickerSwitchesThePerson()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{kAnn.toStdString(), kBob.toStdString()}, {}, {}});
    SetTable(kTagPayersList, {"Adam"});
    SetFieldStr(1257, "1");
    SetFieldStr(1279, "-1");
    fixture::Family::SpouseSheet(1).Str(1106, "1");
    fixture::Family::SpouseSheet(2).Str(1106, "1").Table(729, {"Adam", "01/07/2002", "30/06/2003", "100"});
    f.Start(7844);
    QListWidget* list = f.frame->ListBoxFFS;
    QVERIFY(f.frame->PanelFreeFormSelect->isVisible());
    // Four entries, "You", the two spouses and one more past them, as on 7852; the picker opens on
    // "You" and its heading names you.
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("You"));
    QVERIFY(LabelText(f.Find<TTextLbl>("TextLblHeading")).contains(QStringLiteral("You")));

    // List row 2 maps to spouse index 1, Bob, one less than the row because row 0 is "You".
    f.frame->ListBoxFFSClick(2);
    QCOMPARE(GetIndexField(kTagSpouseIndex), 1);
    QCOMPARE(list->currentItem()->text(), kBob);
    QVERIFY(LabelText(f.Find<TTextLbl>("TextLblHeading")).contains(QStringLiteral("Bob ‹Stone›")));
    // No for Bob asks before his table goes, by name.
    f.Answer(QStringLiteral("Y"));
    f.No();
    QCOMPARE(f.PromptCaptions(), QStringList{QStringLiteral("Deleting maintenance information for Bob <Stone>")});
    // Confirming empties only Bob's table 729: his worksheet stays with field 1106 still "1" and
    // the highest worksheet number still 2, while the run moves on to 7848 with the picker hidden.
    QCOMPARE(f.Shown(), 7848);
    QVERIFY(WorksheetList(kSpouseWorksheetGroup, 1, 729).empty());
    QCOMPARE(SpouseText(1, 1106), std::string("1"));
    QCOMPARE(HighestWorksheetNumber(kSpouseWorksheetGroup), 2);
    QVERIFY(!f.frame->PanelFreeFormSelect->isVisible());
}

void TestMaintenanceSpousal::capitalisedNoAsksBeforeClearing_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("cleared");
    const QString claimant = QStringLiteral(
        "Capitalised maintenance information has been entered for you . Are you sure you want to continue with this "
        "deletion?");
    const QString spouse = QStringLiteral(
        "Capitalised maintenance information has been entered for Ann Lee you. Are you sure you want to continue "
        "with this deletion?");
    // Each row gives the person (-1 for you, 0 for the first spouse), the answer, the exact
    // caption and text expected, the screen after No and whether the table is empty afterwards;
    // both texts are compared exactly as written.
    QTest::newRow("claimant, confirmed") << -1 << "Y" << "Deleting capitalised maintenance information for you"
                                         << claimant << 7847 << true;
    QTest::newRow("claimant, refused") << -1 << "N" << "Deleting capitalised maintenance information for you"
                                       << claimant << 7846 << false;
    QTest::newRow("spouse, confirmed") << 0 << "Y" << "Deleting capitalised maintenance information for Ann Lee"
                                       << spouse << 7847 << true;
    QTest::newRow("spouse, refused") << 0 << "N" << "Deleting capitalised maintenance information for Ann Lee"
                                     << spouse << 7846 << false;
}

void TestMaintenanceSpousal::capitalisedNoAsksBeforeClearing()
{
    QFETCH(int, person);
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, after);
    QFETCH(bool, cleared);
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{kAnn.toStdString()}, {}, {}});
    // item fills your table 1260; the spouse branch writes the same values into sheet 1's table
    // 728, which is read back at worksheet index 0.
    const QStringList item{"Adam", "01/07/2002", "30/06/2003", "5000", "100"};
    SetTable(kTagPayersList, {"Adam"});
    // The row's person value goes into field 1279 and also decides which table is filled here and
    // checked at the end.
    SetFieldStr(1279, std::to_string(person));
    if (person < 0)
        SetTable(1260, item);
    else
        fixture::Family::SpouseSheet(1).Table(728, {"Adam", "01/07/2002", "30/06/2003", "5000", "100"});
    f.Start(7845);
    f.Answer(answer);
    f.No();
    QCOMPARE(f.PromptCaptions(), QStringList{caption});
    QCOMPARE(f.PromptTexts(), QStringList{text});
    // Confirming moves on to 7847 with the table emptied; refusing goes to 7846 and the row stays.
    QCOMPARE(f.Shown(), after);
    const bool empty = person < 0 ? TableCells(1260).isEmpty() : WorksheetList(kSpouseWorksheetGroup, 0, 728).empty();
    QCOMPARE(empty, cleared);
}

void TestMaintenanceSpousal::allCollectedNoStartsAgainWithTheClaimant()
{
    ScreenRun f(ProductionScreenTable());
    SetFieldStr(1279, "0");
    f.Start(7848);
    f.No();
    // No on 7848 returns to 7844 with the spouse index at -1, the value standing for you in the
    // rows above, so the round starts again with you.
    QCOMPARE(f.Shown(), 7844);
    QCOMPARE(GetIndexField(kTagSpouseIndex), -1);
}

void TestMaintenanceSpousal::incomeYearRule_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("column");  // empty: no problem
    // Rows are flat, four cells each: payer, start, end, total; the income year runs 01/07/2002 to
    // 30/06/2003, when both dates fall outside the end column is named, a later row is checked
    // too, and a missing start date gives no problem even with the end outside.
    QTest::newRow("whole year") << QStringList{"A", "01/07/2002", "30/06/2003", "1"} << QString();
    QTest::newRow("starts 15/06/2002") << QStringList{"A", "15/06/2002", "30/06/2003", "1"}
                                       << QStringLiteral("Start Date of Period");
    QTest::newRow("ends 31/07/2003") << QStringList{"A", "01/07/2002", "31/07/2003", "1"}
                                     << QStringLiteral("End Date of Period");
    QTest::newRow("both outside: the end named") << QStringList{"A", "01/06/2002", "31/07/2003", "1"}
                                                 << QStringLiteral("End Date of Period");
    QTest::newRow("second row") << QStringList{"A", "01/07/2002", "31/12/2002", "1", "A", "01/01/2003", "01/07/2003", "1"}
                                << QStringLiteral("End Date of Period");
    QTest::newRow("no start date: not checked") << QStringList{"A", "", "31/07/2003", "1"} << QString();
}

void TestMaintenanceSpousal::incomeYearRule()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, column);
    // The header titles carry \r breaks, yet the message names each column with the break as a
    // space, as the expected texts show.
    std::vector<std::vector<std::string>> cells{{"\rPayer", "Start Date\rof Period", "End Date\rof Period", "Total"}};
    // Each group of four flat cells becomes one data row under the header.
    for (int i = 0; i < rows.size(); i += 4)
        cells.push_back({rows[i].toStdString(), rows[i + 1].toStdString(), rows[i + 2].toStdString(),
                         rows[i + 3].toStdString()});
    // An empty string means the table passed the rule.
    const QString problem = QString::fromStdString(TQFTB_20::IncomeYearProblem(CellGrid(cells)));
    if (column.isEmpty())
        QCOMPARE(problem, QString());
    else
        QCOMPARE(problem, QStringLiteral("At least one date for \"%1\" is outside the income year.\rPlease ensure all "
                                         "dates entered are within the income year (01/07/2002 to 30/06/2003) before "
                                         "moving on.")
                              .arg(column));
}

void TestMaintenanceSpousal::payerColumnOffersThePayers()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{kAnn.toStdString()}, {}, {}});
    // The blank entry between the two payers is left out, so the pick list offers only the two
    // names, in order.
    SetTable(kTagPayersList, {"Adam Payer", "  ", "Zoe Payer"});
    SetFieldStr(1279, "0");
    f.Start(7846);
    auto* grid = f.Find<TXGrid>("XGrid1");
    // The payer note shows from the moment the screen opens, before any cell is selected.
    QCOMPARE(LabelText(f.Find<TTextLbl>("TextLblYellowBox")).left(30), QStringLiteral("Select the name of the payer f"));
    grid->setFocus();
    QVERIFY(grid->SelectCell(0, 1));
    grid->DropDown();
    QVERIFY(grid->ListVisible());
    QStringList entries;
    for (int i = 0; i < grid->PopupList()->count(); ++i)
        entries << grid->PopupList()->item(i)->text();
    QCOMPARE(entries, (QStringList{"Adam Payer", "Zoe Payer"}));
    if (!qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7846"), grid->PopupList()));
    grid->CloseUp(false);
    // The spouse's table is the spouse's worksheet field.
    FillGrid(grid, {"Zoe Payer", "01/07/2002", "30/06/2003", "5000", "40"});
    f.Next();
    // Next moves to 7847; the row lands at worksheet index 0, the one spouse, and your table 1260
    // is left empty.
    QCOMPARE(f.Shown(), 7847);
    QCOMPARE(WorksheetList(kSpouseWorksheetGroup, 0, 728),
             (std::vector<std::string>{"Zoe Payer", "01/07/2002", "30/06/2003", "5000", "40"}));
    QVERIFY(TableCells(1260).isEmpty());
}

FTB_TEST_SUITE(TestMaintenanceSpousal)
#include "test_maintenance_spousal.moc"
