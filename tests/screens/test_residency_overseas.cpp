// Personal details (7813), the periods overseas (7814) and the permanent-departure question (7815),
// driven through the real frame.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tax_edit.h"
#include "tqftb_41.h"

namespace {

// Store number of the overseas periods table. SetTable and TableCells pass it as a flat list of
// cells, a departure date then a return date for each row, so four strings make two rows.
constexpr int kOverseasTable = 1249;
// Store number of the permanent-departure answer. permanentDeparture reads it back through
// FieldChecked after the Yes or No button.
constexpr int kPermanentDeparture = 1289;

// The prompt texts that follow are compared whole against what the screens raise, \r breaks
// included. Any change of wording on a screen has to be made here as well.
const QString kAmountsMissing =
    QStringLiteral("Please enter a value (which may be zero) in all income and expenditure fields.");
const QString kOverseasUnanswered = QStringLiteral("Please answer both Yes / No questions regarding overseas travel");
const QString kClearOverseas = QStringLiteral(
    "As you have not answered \"Yes\" to both the questions relating to overseas travel, any time you spent overseas "
    "will not affect your FTB claim. The information you have allreay entered in the overseas travel table (on the "
    "next screen) will be deleted. \r\rIf you wish to continue with this deletion select \"Yes\". Select \"No\" and "
    "set the answer to both overseas questions to \"Yes\" before proceeding if you wish to save the information you "
    "have already entered in the overseas periods table.");
const QString kFirstTooShort = QStringLiteral(
    "The first period overseas you enter should be of a duration greater or equal to 26 weeks and at least 26 weeks "
    "of this period should occur after 1 July 1999. Note that the date of your deprture and the date of your return "
    "are not included in the period you spent overseas.\r\rYou should enter a period of at least 26 weeks in the "
    "first row (use the <Ctrl><Insert> key) and if you have already entered this period in a different place in the "
    "table delete the entry form its old position. If you have not been overseas for a period of greater than 26 "
    "weeks since 1 July 1999, clear all the records in this table, go back to the previous screen and answer \"No\" "
    "to the question relating to periods overseas for more than 26 weeks.");
const QString kNoDeparture = QStringLiteral("You must enter a departure date for every arrival date.");
const QString kReturnFirst =
    QStringLiteral("The arrival date for a period overseas can not occur prior to the departure date.");
const QString kNothingThisYear = QStringLiteral(
    "You must enter at least one period that occurs during this income year.\r\rNote that the date of your deprture "
    "and the date of your return are not included in the period you spent overseas. If you have not been overseas "
    "this income year you should delete the entries in this table, go back to the previous screen and answer \"No\" "
    "to the question relating to periods overseas this income year.");
const QString kIneligible = QStringLiteral(
    "You have entered a permanent departure date before the start of the income year, consequently you are not "
    "eligible to claim FTB for this income year.\r\rIf this permanent departure date is correct click \"Yes\" and "
    "Vorn will take you to the next topic. Otherwise select \"No\" and correct your departure date.");
// The delete-all text comes from a shared header rather than being spelt out here, so it follows
// whatever that header holds.
const QString kDeleteAll = QString::fromStdString(kDeleteAllText);

// Builds the overlap prompt. It names first the period in the row the user is sent back to, then
// the period it clashes with, as the "inside an earlier period" row shows.
QString Overlap(const char* start, const char* end, const char* otherStart, const char* otherEnd)
{
    return QStringLiteral("Dates for periods oversaes are can not overlap.\rThe period %1 to %2 overlaps with\rthe "
                          "period %3 to %4.")
        .arg(QLatin1String(start), QLatin1String(end), QLatin1String(otherStart), QLatin1String(otherEnd));
}

// A long absence that satisfies the 26-week rule and lies before the income year.
const QStringList kLongAbsence{"01/01/2000", "31/12/2000"};

}  // namespace

// Each test opens one screen in a ScreenRun over ResidencyAndFaoScreens, queues answers for the
// boxes it expects, and presses a frame button. It then checks which screen is shown, the prompt
// texts, the focus and what reached the store.
class TestResidencyOverseas : public QObject {
    Q_OBJECT

private slots:
    void personalDetails_data();
    void personalDetails();

    void overseasPeriods_data();
    void overseasPeriods();
    void overseasPeriodsGoingBack_data();
    void overseasPeriodsGoingBack();

    void permanentDeparture_data();
    void permanentDeparture();
    void permanentDepartureKeptDataStaysOnTheQuestion();
};

// --- 7813 ------------------------------------------------------------------------------------------

void TestResidencyOverseas::personalDetails_data()
{
    QTest::addColumn<QStringList>("amounts");      // TEPB, TEFI, TEME as typed
    QTest::addColumn<QString>("overseas");         // the two answers: 'Y', 'N' or '-' each
    QTest::addColumn<bool>("tableHeld");           // the periods table holds rows
    // One letter per box, in the order the boxes come: 'O' for the notices, Y or N for the
    // table-deletion question. Pending() must be zero afterwards, so no extra letters are allowed.
    QTest::addColumn<QString>("answers");
    // The screen on display after Next. It is 0 in the rows that leave 7813, where failed carries
    // 7816 from FailedScreenIndex instead.
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("focus");            // the edit that takes the focus on a refusal
    QTest::addColumn<bool>("tableKept");

    // Zero in TEFI is accepted, so only a field left empty or blank counts as missing.
    const QStringList amounts{"1500", "0", "320"};
    // With everything empty, the amounts check is the one reported. The unanswered overseas
    // questions raise no second box, and the focus goes to the first edit, TEPB.
    QTest::newRow("nothing entered") << QStringList{"", "", ""} << "--" << false << "O" << 7813 << 0
                                     << QStringList{kAmountsMissing} << "TEPB" << true;
    // A single space in TEME counts as missing, so the focus lands on that edit rather than on
    // TEPB.
    QTest::newRow("maintenance missing") << QStringList{"1500", "0", " "} << "YY" << false << "O" << 7813 << 0
                                         << QStringList{kAmountsMissing} << "TEME" << true;
    QTest::newRow("no overseas answers") << amounts << "--" << false << "O" << 7813 << 0
                                         << QStringList{kOverseasUnanswered} << "" << true;
    QTest::newRow("second overseas answer missing")
        << amounts << "Y-" << false << "O" << 7813 << 0 << QStringList{kOverseasUnanswered} << "" << true;
    QTest::newRow("first overseas answer missing")
        << amounts << "-N" << false << "O" << 7813 << 0 << QStringList{kOverseasUnanswered} << "" << true;
    QTest::newRow("both yes") << amounts << "YY" << true << "" << 7814 << 0 << QStringList{} << "" << true;
    // With any No answer and an empty table, nothing is asked and the screen is left at once.
    QTest::newRow("one no, no table") << amounts << "YN" << false << "" << 0 << 7816 << QStringList{} << "" << true;
    QTest::newRow("both no, no table") << amounts << "NN" << false << "" << 0 << 7816 << QStringList{} << "" << true;
    // With a No answer and rows in the table, the deletion question comes up. Y empties the table
    // and the screen is left.
    QTest::newRow("one no, table cleared")
        << amounts << "NY" << true << "Y" << 0 << 7816 << QStringList{kClearOverseas} << "" << false;
    // Answering N keeps both the rows and the screen, with no further box.
    QTest::newRow("one no, table kept")
        << amounts << "YN" << true << "N" << 7813 << 0 << QStringList{kClearOverseas} << "" << true;
    // Asked first, then checked: the deletion the user confirmed stands though the screen stays.
    QTest::newRow("amounts missing, table cleared")
        << QStringList{"", "0", "0"} << "NN" << true << "YO" << 7813 << 0
        << QStringList{kClearOverseas, kAmountsMissing} << "TEPB" << false;
}

void TestResidencyOverseas::personalDetails()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, overseas);
    QFETCH(bool, tableHeld);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(int, failed);
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);
    QFETCH(bool, tableKept);

    // The fixture opens the screens in the real frame. Everything below works through it and
    // through the global store helpers.
    ScreenRun f(ResidencyAndFaoScreens());
    // Two periods, both before the income year, used only to see whether the deletion question
    // keeps or clears the table.
    const QStringList table{"01/02/2000", "15/09/2000", "20/12/2002", "10/01/2003"};
    if (tableHeld)
        SetTable(kOverseasTable, table);
    f.Start(7813);
    // Amounts are typed as text into the edits, not stored, so the screen's own reading of the
    // edits is what is tested.
    const char* edits[] = {"TEPB", "TEFI", "TEME"};
    for (int i = 0; i < 3; ++i)
        f.Find<TTaxEdit>(edits[i])->setText(amounts[i]);
    const char* radios[2][2] = {{"RadioButtonOSYes", "RadioButtonOSNo"},
                                {"RadioButtonOSThisYearYes", "RadioButtonOSThisYearNo"}};
    // A '-' leaves both buttons of that question unchecked, which is how the unanswered cases
    // arise.
    for (int q = 0; q < 2; ++q) {
        if (overseas[q] != '-')
            f.Find<QRadioButton>(radios[q][overseas[q] == 'Y' ? 0 : 1])->setChecked(true);
    }

    // The answers are queued before Next, because the boxes come up during Next and take their
    // replies from this queue.
    f.Answer(answers);
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(f.PromptTexts(), texts);
    // Every queued answer must have been used. A row listing more letters than boxes fails here.
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    QVERIFY(MayLeave);
    // The focus is checked only in rows that name an edit. The overseas-question refusals leave it
    // unchecked.
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Find<TTaxEdit>(qPrintable(focus))));
    // The table must be empty both when none was set and when the deletion was confirmed;
    // otherwise it must be exactly as set.
    QCOMPARE(TableCells(kOverseasTable), tableHeld && tableKept ? table : QStringList{});
    // The values reach the store only when the screen is left. A refusal or a kept table on 7813
    // leaves them unwritten, so this check is skipped then.
    if (shown != 7813) {  // left: the answers went into the store
        QCOMPARE(static_cast<double>(GetFieldVal(1246)), 1500.0);
        QCOMPARE(static_cast<double>(GetFieldVal(1248)), 320.0);
        // Each question maps to a Yes field and a No field. An answer of 'Y' must check one of
        // them and leave the other unchecked.
        QCOMPARE(FieldChecked(1285), overseas[0] == 'Y');
        QCOMPARE(FieldChecked(1286), overseas[0] == 'N');
        QCOMPARE(FieldChecked(1287), overseas[1] == 'Y');
        QCOMPARE(FieldChecked(1288), overseas[1] == 'N');
    }
}

// --- 7814 ------------------------------------------------------------------------------------------

void TestResidencyOverseas::overseasPeriods_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("texts");
    // Row numbers start at 1 for the first data row; row 0 is never a data row, as the clearing
    // loop in overseasPeriodsGoingBack also assumes.
    QTest::addColumn<int>("row");  // the row the user is put back in; 0 when the focus stays

    // The departure and return days themselves do not count, and for the first period only days
    // after 1 July 1999 count. So 1 May to 1 Dec 1999 gives 2 July to 30 November, 30+31+30+31+30
    // = 152 days, under 182.
    QTest::newRow("first absence of 152 days")
        << QStringList{"01/05/1999", "01/12/1999"} << 7814 << 0 << QStringList{kFirstTooShort} << 1;
    QTest::newRow("first absence of 215 days") << QStringList{"01/01/2003", "05/08/2003"} << 0 << 7816
                                               << QStringList{} << 0;
    // 26 weeks is 182 days. 1 July to 31 December 2002 spans 2 July to 30 December,
    // 30+31+30+31+30+30 = 182, so it passes; ending on 30 December gives 181 and fails.
    QTest::newRow("182 days overseas") << QStringList{"01/07/2002", "31/12/2002"} << 0 << 7816 << QStringList{} << 0;
    QTest::newRow("181 days overseas")
        << QStringList{"01/07/2002", "30/12/2002"} << 7814 << 0 << QStringList{kFirstTooShort} << 1;
    // Only the days after 1 July 1999 count: a return on 31/12/1999 leaves 182 of them, while
    // 30/12/1999 in the next row leaves 181.
    QTest::newRow("counted from 1 July 1999")
        << QStringList{"01/01/1999", "31/12/1999", "01/08/2002", "15/08/2002"} << 0 << 7816 << QStringList{} << 0;
    QTest::newRow("only weeks from 1 July 1999 count")
        << QStringList{"01/01/1999", "30/12/1999", "01/08/2002", "15/08/2002"} << 7814 << 0
        << QStringList{kFirstTooShort} << 1;
    // An open return date takes the user to the permanent-departure question on 7815 instead of
    // leaving the residency screens.
    QTest::newRow("still overseas") << QStringList{"01/01/2003", ""} << 7815 << 0 << QStringList{} << 0;
    // A later period that starts before an earlier one ends is refused, and the focus goes to the
    // earlier row, row 2.
    QTest::newRow("overlapping periods")
        << (kLongAbsence + QStringList{"01/01/2003", "01/03/2003", "15/02/2003", "20/03/2003"}) << 7814 << 0
        << QStringList{Overlap("01/01/2003", "01/03/2003", "15/02/2003", "20/03/2003")} << 2;
    QTest::newRow("periods sharing a day")
        << (kLongAbsence + QStringList{"01/01/2003", "01/03/2003", "01/03/2003", "20/03/2003"}) << 7814 << 0
        << QStringList{Overlap("01/01/2003", "01/03/2003", "01/03/2003", "20/03/2003")} << 2;
    // A period wholly inside an earlier one is reported from the inner row, row 3, which is named
    // first in the prompt.
    QTest::newRow("inside an earlier period")
        << (kLongAbsence + QStringList{"01/01/2003", "30/04/2003", "01/02/2003", "01/03/2003"}) << 7814 << 0
        << QStringList{Overlap("01/02/2003", "01/03/2003", "01/01/2003", "30/04/2003")} << 3;
    // A departure the day after the previous return is accepted, whereas the same day in the row
    // above counts as an overlap.
    QTest::newRow("periods one day apart")
        << (kLongAbsence + QStringList{"01/01/2003", "01/03/2003", "02/03/2003", "20/03/2003"}) << 0 << 7816
        << QStringList{} << 0;
    QTest::newRow("return without departure")
        << (kLongAbsence + QStringList{"", "01/03/2003"}) << 7814 << 0 << QStringList{kNoDeparture} << 2;
    QTest::newRow("return before departure")
        << (kLongAbsence + QStringList{"01/03/2003", "01/02/2003"}) << 7814 << 0 << QStringList{kReturnFirst} << 2;
    // kLongAbsence lies entirely before the income year, so the table is refused although it
    // passes the 26-week rule. The focus row is 0 here because no row is singled out.
    QTest::newRow("nothing in the income year") << kLongAbsence << 7814 << 0 << QStringList{kNothingThisYear} << 0;
    QTest::newRow("empty table") << QStringList{} << 7814 << 0 << QStringList{kNothingThisYear} << 0;
    // A return on 1 July 2002 means the last day overseas is 30 June, still outside the year,
    // whereas a return on 2 July counts 1 July.
    QTest::newRow("returned on the first day of the year")
        << (kLongAbsence + QStringList{"01/06/2002", "01/07/2002"}) << 7814 << 0 << QStringList{kNothingThisYear}
        << 0;
    QTest::newRow("returned on the second day of the year")
        << (kLongAbsence + QStringList{"01/06/2002", "02/07/2002"}) << 0 << 7816 << QStringList{} << 0;
    // A departure on 30 June 2003 puts the first day away after the year's end, so only a
    // departure on the 29th counts.
    QTest::newRow("left on the last day of the year")
        << (kLongAbsence + QStringList{"30/06/2003", ""}) << 7814 << 0 << QStringList{kNothingThisYear} << 0;
    QTest::newRow("left the day before")
        << (kLongAbsence + QStringList{"29/06/2003", ""}) << 7815 << 0 << QStringList{} << 0;
}

void TestResidencyOverseas::overseasPeriods()
{
    QFETCH(QStringList, rows);
    QFETCH(int, shown);
    QFETCH(int, failed);
    QFETCH(QStringList, texts);
    QFETCH(int, row);

    ScreenRun f(ResidencyAndFaoScreens());
    // SetTable is skipped for an empty list, so the "empty table" row starts from a table that was
    // never filled.
    if (!rows.isEmpty())
        SetTable(kOverseasTable, rows);
    f.Start(7814);
    // One 'O' for each expected prompt, since every box on this screen is a notice.
    f.Answer(QString(texts.size(), QLatin1Char('O')));
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(f.PromptTexts(), texts);
    QVERIFY(MayLeave);
    // Refusal or not, the checks never rewrite the rows, so the table reads back exactly as it was
    // set.
    QCOMPARE(TableCells(kOverseasTable), rows);
    // On a refusal the grid must hold the current cell at the offending row's first column and
    // have the focus itself or in its cell editor.
    if (row > 0) {
        auto* grid = f.Find<TXGrid>("XGrid1");
        QCOMPARE(grid->Row(), row);
        QCOMPARE(grid->Col(), 0);
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    }
}

// Going back, the table must still keep its rules, except that nothing in the income year is no
// reason to stay: the way out of that is to answer No on the previous screen.
void TestResidencyOverseas::overseasPeriodsGoingBack_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("texts");

    // Going back, a table with nothing in the income year, or no rows at all, is let through to
    // 7813 without a prompt.
    QTest::newRow("nothing in the income year") << kLongAbsence << 7813 << QStringList{};
    QTest::newRow("empty table") << QStringList{} << 7813 << QStringList{};
    QTest::newRow("first absence too short") << QStringList{"01/05/1999", "01/12/1999"} << 7814
                                             << QStringList{kFirstTooShort};
    QTest::newRow("overlapping periods")
        << (kLongAbsence + QStringList{"01/01/2003", "01/03/2003", "15/02/2003", "20/03/2003"}) << 7814
        << QStringList{Overlap("01/01/2003", "01/03/2003", "15/02/2003", "20/03/2003")};
}

void TestResidencyOverseas::overseasPeriodsGoingBack()
{
    QFETCH(QStringList, rows);
    QFETCH(int, shown);
    QFETCH(QStringList, texts);

    ScreenRun f(ResidencyAndFaoScreens());
    // Amounts and both Yes answers are stored first so that Next from 7813 opens 7814, as the
    // comparison below asserts.
    SetFieldVal(1246, 0.0011L);
    SetFieldVal(1247, 0.0011L);
    SetFieldVal(1248, 0.0011L);
    SetFieldChecked(1285);
    SetFieldChecked(1287);
    f.Start(7813);
    f.Next();
    QCOMPARE(f.Shown(), 7814);
    // The rows are typed into the shown grid rather than stored with SetTable, so Prev has to read
    // them from the screen.
    FillGrid(f.Find<TXGrid>("XGrid1"), rows);

    f.Answer(QString(texts.size(), QLatin1Char('O')));
    f.Prev();
    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    QVERIFY(MayLeave);
    // Whether Prev left or stayed, the frame must not remain in its backtracking state afterwards.
    QVERIFY(!f.frame->Backtracking());
    if (shown == 7814) {
        // Still there with the history intact, so a later Prev leaves once the table is mended.
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7813, 7814}));
        auto* grid = f.Find<TXGrid>("XGrid1");
        // Clearing every cell from row 1 on gives an empty table, which the "empty table" row
        // shows is allowed when going back. So this second Prev must reach 7813.
        for (int r = 1; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->SetCells(c, r, QString());
        f.Prev();
        QCOMPARE(f.Shown(), 7813);
    }
}

// --- 7815 ------------------------------------------------------------------------------------------

void TestResidencyOverseas::permanentDeparture_data()
{
    QTest::addColumn<QString>("departure");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("texts");
    // Yes stores true even in the rows that leave with the data deleted or go back to correct the
    // date.
    QTest::addColumn<bool>("permanent");  // 1289 as stored
    QTest::addColumn<bool>("deleted");

    // A departure before 1 July 2002 asks the ineligibility question. YY confirms it and then the
    // delete-all question, which empties the table and moves to 7901.
    QTest::newRow("before the year, confirmed") << "15/06/2002" << true << "YY" << 0 << 7901
                                                << QStringList{kIneligible, kDeleteAll} << true << true;
    // N sends the user back to 7814 to correct the date, with the Yes answer still stored and the
    // rows kept.
    QTest::newRow("before the year, date to correct")
        << "15/06/2002" << true << "N" << 7814 << 0 << QStringList{kIneligible} << true << false;
    // Answering No skips the date check entirely, so an early date raises nothing.
    QTest::newRow("before the year, not permanent")
        << "15/06/2002" << false << "" << 0 << 7816 << QStringList{} << false << false;
    QTest::newRow("in the year") << "15/08/2002" << true << "" << 0 << 7816 << QStringList{} << true << false;
    QTest::newRow("on the first day of the year")
        << "01/07/2002" << true << "" << 0 << 7816 << QStringList{} << true << false;
    // 30 June 2002 already counts as before the year, while 1 July in the row above does not.
    QTest::newRow("the day before the year")
        << "30/06/2002" << true << "YY" << 0 << 7901 << QStringList{kIneligible, kDeleteAll} << true << true;
}

void TestResidencyOverseas::permanentDeparture()
{
    QFETCH(QString, departure);
    QFETCH(bool, yes);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(int, failed);
    QFETCH(QStringList, texts);
    QFETCH(bool, permanent);
    QFETCH(bool, deleted);

    ScreenRun f(ResidencyAndFaoScreens());
    // The first open period names the date; a later one does not.
    const QStringList rows = kLongAbsence + QStringList{departure, "", "01/09/2002", ""};
    // Two open periods follow kLongAbsence. The question must name the first one's departure date,
    // not the later 01/09/2002.
    SetTable(kOverseasTable, rows);
    f.Start(7815);
    QVERIFY(ShownText(f.Screen()).contains(QStringLiteral("Was the departure by you on %1 a permanent departure?")
                                               .arg(departure)));

    f.Answer(answers);
    // The frame's own Yes and No buttons answer the screen's question. The queued answers serve
    // only the boxes that follow.
    yes ? f.Yes() : f.No();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    QVERIFY(MayLeave);
    QCOMPARE(FieldChecked(kPermanentDeparture), permanent);
    // The table is either emptied by the delete-all answer or left exactly as set; no partial
    // change is accepted.
    QCOMPARE(TableCells(kOverseasTable), deleted ? QStringList{} : rows);
    // After "date to correct", the history must end with 7814 after 7815 so that the frame is
    // really back on the periods screen.
    if (shown == 7814)
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7815, 7814}));
}

// Keeping the data on the ineligibility question keeps the user on the question, free to answer again.
void TestResidencyOverseas::permanentDepartureKeptDataStaysOnTheQuestion()
{
    ScreenRun f(ResidencyAndFaoScreens());
    SetTable(kOverseasTable, kLongAbsence + QStringList{"15/06/2002", ""});
    f.Start(7815);
    auto* screen = qobject_cast<TQFTB_41*>(f.Screen());
    QVERIFY(screen);
    // The departure date the screen reads from the table is a day count, which this comparison
    // checks for 15/06/2002.
    QCOMPARE(screen->DepartureDate(), std::optional<int>(37422));  // 15/06/2002

    // Y to the ineligibility question, then N to the delete-all question.
    f.Answer("YN");
    f.Yes();
    QCOMPARE(f.Shown(), 7815);
    // The screen object must be the same one, not reopened, and its Yes button must still be
    // showing, so the question can be answered again.
    QCOMPARE(f.Screen(), static_cast<TChildForm*>(screen));
    QVERIFY(MayLeave);
    QVERIFY(f.frame->BtnYes->isVisible());
    // Four cells remain, that is both periods, after the user declined the deletion.
    QCOMPARE(TableCells(kOverseasTable).size(), 4);

    // A second answer of No clears the permanent-departure field and leaves to 7816.
    f.No();
    QCOMPARE(f.Shown(), 0);
    QCOMPARE(f.frame->FailedScreenIndex(), 7816);
    QVERIFY(!FieldChecked(kPermanentDeparture));
    // Only the two boxes from the first answer were shown; the No raised none.
    QCOMPARE(f.prompts.Shown().size(), std::size_t{2});
}

FTB_TEST_SUITE(TestResidencyOverseas)
#include "test_residency_overseas.moc"
