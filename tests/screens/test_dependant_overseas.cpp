// A dependant's periods overseas (7828) and the permanent-departure question (7829), in the real
// frame.
#include <QCheckBox>
#include <QtTest>

#include "dependant_fixture.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "xgrid.h"

using namespace dependant_fixture;

namespace {

// Shown when the first row's period is shorter than 26 weeks; the user is put back in row 1.
const QString kFirstTooShort = QStringLiteral(
    "The first period overseas you enter should be of a duration greater or equal to 26 weeks and at least 26 weeks "
    "of this period should occur after 1 July 1999. Note that the date of this dependant's departure and return are "
    "not included in the period you spent overseas.\r\rYou should enter a period of at least 26 weeks in the first "
    "row (use the <Ctrl><Insert> key) and if you have already entered this period in a different place in the table "
    "delete the entry from its old position. If you have not been overseas for a period of greater than 26 weeks "
    "since 1 July 1999, clear all the records in this table, go back to the previous screen and answer \"No\" to the "
    "question relating to periods overseas for more than 26 weeks.");
// Shown when no stored period falls in the income year; the user is put back in row 1.
const QString kNothingThisYear = QStringLiteral(
    "You must enter at least one period that occurs during this income year. Note that the date of this dependant's "
    "departure and return are not included in the period you spent overseas.\r\rIf this dependant has not been "
    "overseas this income year you should delete the entries in this table, go back to the previous screen and "
    "answer \"No\" to the question relating to periods overseas this income year.");
// Captioned "Ineligible for FTB"; "Y" accepts and leads to 7836, "N" returns to the periods screen
// 7828.
const QString kIneligible = QStringLiteral(
    "You have entered a permanent departure date before the start of the income year, consequently this child will "
    "not be regarded as a dependant for FTB purposes this income year.\r\rIf this permanent departure date is correct "
    "click \"Yes\", otherwise select \"No\" and correct your departure date.");

// The first absence of 26 weeks, before the year.
const QStringList kLong{"01/01/2000", "02/07/2000"};
// A short trip during the year.
const QStringList kTrip{"01/08/2002", "10/08/2002"};

}  // namespace

class TestDependantOverseas : public QObject {
    Q_OBJECT

private slots:
    void periods_data();
    void periods();
    void permanentDeparture_data();
    void permanentDeparture();
};

void TestDependantOverseas::periods_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");  // the row the user is put back in

    const QString child = QStringLiteral("10/05/1990");  // 12: the income screen follows
    // The departure and return days are not counted, so this first row gives 181 days away, one
    // short of 26 weeks, and is refused; kLong gives 182 days and passes.
    QTest::newRow("181 days away") << (QStringList{"01/01/2000", "30/06/2000"} + kTrip) << child << 7828
                                   << QStringList{kFirstTooShort} << 1;
    QTest::newRow("182 days away") << (kLong + kTrip) << child << 7830 << QStringList{} << 0;
    QTest::newRow("a child of 3 goes to the initial circumstances")
        << (kLong + kTrip) << "01/01/1999" << 7832 << QStringList{} << 0;
    // Once the periods are accepted, a dependant over 24 goes to the notice 7831.
    QTest::newRow("25 when the year began") << (kLong + kTrip) << "01/01/1977" << 7831 << QStringList{} << 0;
    // An empty return marks a departure still open, which leads to the permanent-departure
    // question 7829.
    QTest::newRow("still away") << (kLong + QStringList{"01/08/2002", ""}) << child << 7829 << QStringList{} << 0;
    // A return on the same day as the next departure counts as an overlap, and the user is put
    // back in row 2, the first of the two periods.
    QTest::newRow("periods sharing a day")
        << (kLong + QStringList{"01/01/2002", "01/03/2002", "01/03/2002", "01/05/2002"} + kTrip) << child << 7828
        << QStringList{"Dates for periods overseas cannot overlap.\rThe period 01/01/2002 to 01/03/2002 overlaps "
                       "with\rthe period 01/03/2002 to 01/05/2002."}
        << 2;
    QTest::newRow("a return without a departure")
        << (kLong + QStringList{"", "01/03/2003"}) << child << 7828
        << QStringList{"You must enter a departure date for every arrival date."} << 2;
    QTest::newRow("a return before the departure")
        << (kLong + QStringList{"01/03/2003", "01/02/2003"}) << child << 7828
        << QStringList{"The arrival date for a period overseas can not occur prior to the departure date."} << 2;
    // kLong alone has no period in the income year.
    QTest::newRow("nothing during the year") << kLong << child << 7828 << QStringList{kNothingThisYear} << 1;
}

void TestDependantOverseas::periods()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, birth);
    QFETCH(int, shown);
    QFETCH(QStringList, texts);
    QFETCH(int, row);

    ScreenRun f(DependantScreens());
    Child c;
    c.birth = birth.toStdString();
    StoreChild(c);
    f.Start(7828);
    // The caption names the child by its stored name.
    QCOMPARE(f.Screen()->Caption(), QString::fromStdString("Periods overseas for " + c.name));
    auto* grid = f.Find<TXGrid>("XGrid1");
    // rows is read as departure and return pairs, one pair to a grid row.
    FillGrid(grid, rows);
    // One "O" is queued for each expected message, and none when the periods are accepted.
    f.Answer(QString(texts.size(), QLatin1Char('O')));
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    // A positive row means a refusal and gives where the cursor must be; 0 means acceptance,
    // checked by reading field 747 from worksheet 1 as every cell in order, blank ones included.
    if (row > 0) {
        QCOMPARE(grid->Row(), row);
    } else {
        FieldList stored;
        for (const QString& cell : rows)
            stored.push_back(cell.toStdString());
        LoadWorksheetQuiet(kGroup, 1);
        QCOMPARE(GetFieldLst(747).value_or(FieldList{}), stored);
    }
}

void TestDependantOverseas::permanentDeparture_data()
{
    QTest::addColumn<QString>("departure");  // of the open-ended period; empty: none
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("texts");

    // A departure before the year, confirmed as permanent, makes the child ineligible: "Y" goes on
    // to 7836 and "N" back to 7828.
    QTest::newRow("gone before the year, confirmed") << "30/06/2002" << true << "Y" << 7836 << QStringList{kIneligible};
    QTest::newRow("gone before the year, to correct") << "30/06/2002" << true << "N" << 7828 << QStringList{kIneligible};
    // A departure within the year, or "No" to permanence, asks nothing further and goes to income
    // 7830.
    QTest::newRow("gone during the year") << "01/08/2002" << true << "" << 7830 << QStringList{};
    QTest::newRow("not permanent") << "30/06/2002" << false << "" << 7830 << QStringList{};
    QTest::newRow("no open period") << "" << true << "" << 7830 << QStringList{};
}

void TestDependantOverseas::permanentDeparture()
{
    QFETCH(QString, departure);
    QFETCH(bool, yes);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(QStringList, texts);

    ScreenRun f(DependantScreens());
    Child c;
    // Without an open period the last trip has its return (Prev after the return was filled in).
    c.overseas = {"01/01/2000", "02/07/2000", departure.isEmpty() ? "01/08/2002" : departure.toStdString(),
                  departure.isEmpty() ? "10/08/2002" : ""};
    StoreChild(c);
    f.Start(7829);
    // The question quotes the open period's departure date; with no open period, the date in it is
    // empty.
    const QString label = LabelText(f.Find<TTextLbl>("TextLbl1"));
    QVERIFY2(label.contains(QStringLiteral("Was the departure by this dependant on %1 a permanent").arg(departure)),
             qPrintable(label));
    f.Answer(answers);
    // Yes or No answers 7829 itself; answers covers only the ineligibility prompt that may follow.
    yes ? f.Yes() : f.No();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    if (!texts.isEmpty())
        QCOMPARE(f.PromptCaptions(), QStringList{"Ineligible for FTB"});
    f.frame->CloseFrame();
    LoadWorksheetQuiet(kGroup, 1);
    // Field 1101 keeps the answer to the permanence question, whichever screen came next.
    QCOMPARE(FieldChecked(1101), yes);
}

FTB_TEST_SUITE(TestDependantOverseas)
#include "test_dependant_overseas.moc"
