// The residency table (7810), the FAO direct-payment periods (7811) and the spouse question (7817),
// driven through the real frame; how every screen of the group registers and shows itself; and the
// screenshots of the group.
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>

#include "qtest_suites.h"
#include "screen_factory.h"
#include "screen_fixture.h"
#include "spouse_sheets.h"
#include "tax_edit.h"
#include "validation.h"

// Registers std::string as a metatype so it can be held in a QVariant.
Q_DECLARE_METATYPE(std::string)

namespace {

// Store field numbers: the residency table, the never-resident flag, the direct-payments table,
// the had-spouse answer, and one FTB answer whose value shows whether FTB data was deleted.
constexpr int kResidencyTable = 1266;
constexpr int kNeverResident = 1267;
constexpr int kDirectPayments = 1252;
constexpr int kHadSpouse = 1269;
constexpr int kSomeFTBAnswer = 1246;

// The prompt texts below are compared exactly, including their \r\n breaks, so any change in a
// screen's wording has to be made here as well.
const QString kNotResident = QStringLiteral(
    "The data you have entered indicates you were not an Australian resident at any stage throughout the income "
    "year. Are you sure you wish to continue?\r\n\r\nIf this information is correct and you were not an Australian "
    "resident for social security purposes you will not be eligible for family tax benefit.\r\n\r\nIf this is "
    "correct and you wish to continue select \"Yes\". All FTB data will be deleted and you will be taken to the next "
    "section of Vorn. If this is incorrect (you were an Australian resident for social security purposes at some "
    "stage) select \"No\" and enter your residency information in the table.");
const QString kEmptyResidency = QStringLiteral(
    "You have not entered any data in the residency grid. Are you sure you wish to continue?\r\n\r\nLeaving this "
    "grid blank indicates you were not an Australian resident for social security purposes at any time during the "
    "income year 1 July 2002 to 30 June 2003. This being the case you will not be eligible for family tax "
    "benefit.\r\n\r\nIf this is correct and you wish to continue select \"Yes\". All FTB data will be deleted and you "
    "will be taken to the next section of Vorn. If this is incorrect (you were an Australian resident for social "
    "security purposes) select \"No\" and enter your residency information in the table.");
const QString kDeleteAll = QString::fromStdString(kDeleteAllText);
const QString kWholeYearPaid = QStringLiteral(
    "The dates entered indicate that you have claimed or intended to claim a direct payment through FAO for the "
    "entire year\r\nAre you sure that this is correct? \r\n\r\nIf you answer Yes, you will be taken back to the "
    "question regarding claiming through FAO earlier in the interview.");
// The comparison is exact, including the two bare \r characters between the sentences.
const QString kSpousesEntered = QStringLiteral(
    "You have already entered spouse information.\r\rYou should delete these spouses individually from the next "
    "screen.");

// Values for the first column of the residency grid; each grid row holds three cells: status, from
// date and to date.
const QString kResident = QStringLiteral("Australian resident");
const QString kNotAResident = QStringLiteral("Not Australian resident");

}  // namespace

// The slots are declared here and defined below, grouped by screen.
class TestResidencyFaoScreens : public QObject {
    Q_OBJECT

private slots:
    void registersAndShowsEachScreen_data();
    void registersAndShowsEachScreen();
    void yellowBoxFollowsTheCell_data();
    void yellowBoxFollowsTheCell();

    void residencyTable_data();
    void residencyTable();
    void residencyRefusalKeepsTheScreenAndNextGoesOn();

    void directPayments_data();
    void directPayments();
    void directPaymentsAreNotCheckedGoingBack();

    void spouseQuestion_data();
    void spouseQuestion();
    void rolloverNoticeShowsForRolledOverSpouses_data();
    void rolloverNoticeShowsForRolledOverSpouses();

    void screenshots();
};

// --- Registration and what each screen shows -------------------------------------------------------

void TestResidencyFaoScreens::registersAndShowsEachScreen_data()
{
    // Columns: screen number, class name in the production registration, help topic, icon, whether
    // the screen asks Yes/No, and phrases that must show.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("help");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QStringList>("phrases");

    QTest::newRow("7810") << 7810 << "TQFTB_37" << 552 << kIconForm << false
                          << QStringList{"You have indicated that you were not an Australian resident for social security",
                                         "during the income year 1 July 2002 to", "30 June 2003. Enter one row"};
    QTest::newRow("7811") << 7811 << "TQFTB_21" << 524 << kIconForm << false
                          << QStringList{"Periods during the income year for which you or another person claimed",
                                         "income year 1 July 2002 to 30 June 2003 for which"};
    QTest::newRow("7813") << 7813 << "TQFTB_05" << 525 << kIconForm << false
                          << QStringList{"Your personal details", "Income details not included on your tax return",
                                         "time since 1 July 1999?", "(1 July 2002 to 30 June 2003)?",
                                         "Any periods that you are overseas may affect your FTB entitlement."};
    QTest::newRow("7814") << 7814 << "TQFTB_28" << 529 << kIconForm << false
                          << QStringList{"Periods overseas", "26 weeks or more since 1 July 1999; at least",
                                         "income year 1 July 2002 to 30 June 2003."};
    // The departure date in the question comes from the open-ended last period of table 1249 set
    // in the test.
    QTest::newRow("7815") << 7815 << "TQFTB_41" << 529 << kIconQuestion << true
                          << QStringList{"Was the departure by you on 05/03/2003 a permanent departure?"};
    QTest::newRow("7817") << 7817 << "TQFTB_05a" << 506 << kIconQuestion << true
                          << QStringList{"Did you have a spouse at any time during the period from 1 July 2002 to 30 "
                                         "June 2003?"};
}

void TestResidencyFaoScreens::registersAndShowsEachScreen()
{
    QFETCH(int, number);
    QFETCH(QString, className);
    QFETCH(int, help);
    QFETCH(int, icon);
    QFETCH(bool, yesNo);
    QFETCH(QStringList, phrases);

    // The class name is looked up in the production table, not in the fixture's screen list, so
    // the real registration is what gets checked.
    const TScreenClass* entry = FindScreenClass(ProductionScreenTable(), number);
    QVERIFY(entry);
    QCOMPARE(QString::fromLatin1(entry->className), className);

    ScreenRun f(ResidencyAndFaoScreens());
    // Table 1249 is filled for every row, although only 7814 and 7815 show it; its last period,
    // 05/03/2003 with no return date, is the one 7815 asks about.
    SetTable(1249, {"01/01/2000", "31/12/2000", "05/03/2003", ""});
    f.Start(number);
    CheckScreenLook(*f.frame, {number, className, help, icon, yesNo, phrases});
}

void TestResidencyFaoScreens::yellowBoxFollowsTheCell_data()
{
    // shownFirst is the yellow-box section before any cell is picked, col and row give the cell to
    // select, and section is the one expected after the selection.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("section");

    // On 7810 and 7811 the section equals the column; on 7814 it depends on the row as well:
    // column 0 gives 1 on row 1 and 2 on row 2, and column 1 on row 1 gives 3.
    QTest::newRow("7810 start date") << 7810 << 0 << 1 << 1 << 1;
    QTest::newRow("7810 end date") << 7810 << 0 << 2 << 2 << 2;
    QTest::newRow("7810 status") << 7810 << 0 << 0 << 2 << 0;
    QTest::newRow("7811 end date") << 7811 << 0 << 1 << 1 << 1;
    QTest::newRow("7811 start date") << 7811 << 0 << 0 << 2 << 0;
    QTest::newRow("7814 first departure") << 7814 << 1 << 0 << 1 << 1;
    QTest::newRow("7814 later departure") << 7814 << 1 << 0 << 2 << 2;
    QTest::newRow("7814 return") << 7814 << 1 << 1 << 1 << 3;
}

void TestResidencyFaoScreens::yellowBoxFollowsTheCell()
{
    QFETCH(int, number);
    QFETCH(int, shownFirst);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, section);

    ScreenRun f(ResidencyAndFaoScreens());
    f.Start(number);
    auto* box = f.Find<TTextLbl>("TextLblYellowBox");
    auto* grid = f.Find<TXGrid>("XGrid1");
    QVERIFY(box && grid);
    // The first section is checked before any selection, so a box that only updates on a change is
    // still caught.
    QCOMPARE(box->CurrentSection(), shownFirst);
    QVERIFY(grid->SelectCell(col, row));
    QCOMPARE(box->CurrentSection(), section);
    // The selected section has to draw some text, not only switch its index.
    QVERIFY(!LabelText(box).trimmed().isEmpty());
}

// --- 7810: the residency table ---------------------------------------------------------------------

void TestResidencyFaoScreens::residencyTable_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("ftbData");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");   // 0: the run left the module
    QTest::addColumn<int>("failed");  // the frame's FailedScreenIndex
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("neverResident");

    // A whole year spent not resident, shared by the four never-resident rows.
    const QStringList wholeYearAway{kNotAResident, "01/07/2002", "30/06/2003"};
    // Row columns: grid cells, whether FTB data exists, answers to prompts, screen shown after
    // Next, failed index, prompt texts, prompt captions, and the expected never-resident flag.
    QTest::newRow("resident all year") << QStringList{kResident, "01/07/2002", "30/06/2003"} << true << "" << 7811
                                       << 0 << QStringList{} << QStringList{} << false;
    QTest::newRow("resident, then not") << QStringList{kResident, "01/07/2002", "31/12/2002", kNotAResident,
                                                       "01/01/2003", "30/06/2003"}
                                        << false << "" << 7811 << 0 << QStringList{} << QStringList{} << false;
    // A single resident day, the last day of the year, is enough to count as resident at some
    // stage, so the run goes on to 7811.
    QTest::newRow("resident on the last day only")
        << QStringList{kNotAResident, "01/07/2002", "29/06/2003", kResident, "30/06/2003", "30/06/2003"} << false << ""
        << 7811 << 0 << QStringList{} << QStringList{} << false;
    QTest::newRow("resident from before the year")
        << QStringList{kResident, "01/01/2002", "30/06/2003"} << false << "" << 7811 << 0 << QStringList{}
        << QStringList{} << false;
    // Confirming with "Y" leaves the module with failed index 8001 and sets the flag; with no FTB
    // data there is no second prompt.
    QTest::newRow("never resident, confirmed, nothing to delete")
        << wholeYearAway << false << "Y" << 0 << 8001 << QStringList{kNotResident} << QStringList{"Warning"} << true;
    QTest::newRow("never resident, declined")
        << wholeYearAway << false << "N" << 7810 << 0 << QStringList{kNotResident} << QStringList{"Warning"} << false;
    // With FTB data a second prompt asks about deletion, and "YY" confirms both prompts, so the
    // FTB answer is cleared.
    QTest::newRow("never resident, FTB data deleted")
        << wholeYearAway << true << "YY" << 0 << 8001 << QStringList{kNotResident, kDeleteAll}
        << QStringList{"Warning", "Warning You Are About to Delete Data"} << true;
    // "YN" accepts the warning but refuses the deletion, which keeps 7810 on screen and leaves the
    // flag unset.
    QTest::newRow("never resident, FTB data kept")
        << wholeYearAway << true << "YN" << 7810 << 0 << QStringList{kNotResident, kDeleteAll}
        << QStringList{"Warning", "Warning You Are About to Delete Data"} << false;
    QTest::newRow("empty table, confirmed")
        << QStringList{} << false << "Y" << 0 << 8001 << QStringList{kEmptyResidency} << QStringList{"Warning"} << true;
    QTest::newRow("empty table, FTB data deleted")
        << QStringList{} << true << "YY" << 0 << 8001 << QStringList{kEmptyResidency, kDeleteAll}
        << QStringList{"Warning", "Warning You Are About to Delete Data"} << true;
    QTest::newRow("empty table, declined")
        << QStringList{} << false << "N" << 7810 << 0 << QStringList{kEmptyResidency} << QStringList{"Warning"} << false;
    // The periods leave out 01/01/2003, which the message names; "O" answers the error prompt, and
    // the screen stays.
    QTest::newRow("a day missing")
        << QStringList{kResident, "01/07/2002", "31/12/2002", kResident, "02/01/2003", "30/06/2003"} << false << "O"
        << 7810 << 0
        << QStringList{"Information regarding the whole period from 01/07/2002 to 30/06/2003 has not been entered."
                       "\r\n\r\nAt least one date 01/01/2003 is missing. Please check this table covers the whole "
                       "period before moving on."}
        << QStringList{"Error"} << false;
    // Both periods take in 31/12/2002 because dates are inclusive, which makes them overlap.
    QTest::newRow("periods sharing a day")
        << QStringList{kResident, "01/07/2002", "31/12/2002", kNotAResident, "31/12/2002", "30/06/2003"} << false
        << "O" << 7810 << 0
        << QStringList{"You have at least one overlapping date in a table on this screen (31/12/2002) please edit the "
                       "table so there are no overlapping dates before moving on. Note date periods are inclusive of "
                       "the from and to dates."}
        << QStringList{"Error"} << false;
    // The message names the grid column "Residency Status" when its cell is left blank.
    QTest::newRow("status missing")
        << QStringList{"", "01/07/2002", "30/06/2003"} << false << "O" << 7810 << 0
        << QStringList{"At least one instance of required field \"Residency Status\" is blank. Please fill in this "
                       "field before moving on."}
        << QStringList{"Error"} << false;
}

void TestResidencyFaoScreens::residencyTable()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, ftbData);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(int, failed);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, captions);
    QFETCH(bool, neverResident);

    ScreenRun f(ResidencyAndFaoScreens());
    // One FTB answer is given a value so the deletion prompt has data to delete; whether it is
    // still filled afterwards shows what happened.
    if (ftbData)
        SetFieldVal(kSomeFTBAnswer, 2500);
    f.Start(7810);
    QCOMPARE(f.Shown(), 7810);
    // Typed in this visit: the store holds no residency answers yet.
    FillGrid(f.Find<TXGrid>("XGrid1"), rows);

    // Answers are queued before Next and used in order by the prompts; Pending being zero
    // afterwards shows that every answer was taken.
    f.Answer(answers);
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(f.PromptCaptions(), captions);
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    // MayLeave has to be true again after every outcome, whether Next was refused or not.
    QVERIFY(MayLeave);
    // Leaving the module records a single close with kClosedOutsideModule.
    if (shown == 0)
        QCOMPARE(f.closes, std::vector<int>{kClosedOutsideModule});
    // The table is never lost: it stays on screen, or goes with the screen into the store.
    if (shown == 7810) {
        std::vector<std::string> expected;
        for (const QString& cell : rows)
            expected.push_back(cell.toStdString());
        QCOMPARE(f.Find<TXGrid>("XGrid1")->SaveToList(), expected);
    } else {
        // When the screen was left, its grid went into the store as the same list of cells.
        QCOMPARE(TableCells(kResidencyTable), rows);
    }
    QCOMPARE(FieldChecked(kNeverResident), neverResident);
    // Deletion is expected only where FTB data existed and the run failed to 8001, which means the
    // "YY" rows.
    const bool deleted = ftbData && failed == 8001;
    QCOMPARE(FieldFilled(kSomeFTBAnswer), ftbData && !deleted);
}

// A refused Next leaves the very screen in place, and the next Next is judged afresh.
void TestResidencyFaoScreens::residencyRefusalKeepsTheScreenAndNextGoesOn()
{
    ScreenRun f(ResidencyAndFaoScreens());
    f.Start(7810);
    // The QPointer becomes null if the form is deleted, so a screen destroyed and built again is
    // caught even if the new one gets the same address.
    QPointer<TChildForm> screen = f.Screen();
    // "N" declines the warning about an empty table.
    f.Answer("N");
    f.Next();
    QCOMPARE(f.Shown(), 7810);
    QVERIFY2(screen && f.Screen() == screen.data(), "the screen was re-created");
    QVERIFY(MayLeave);

    FillGrid(f.Find<TXGrid>("XGrid1"), {kResident, "01/07/2002", "30/06/2003"});
    f.Next();
    QCOMPARE(f.Shown(), 7811);
    // Only the warning from the first Next was shown; the second Next, with a full-year row,
    // raised none.
    QCOMPARE(f.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(TableCells(kResidencyTable), (QStringList{kResident, "01/07/2002", "30/06/2003"}));
    // 7810 appears once in the history, although Next was pressed twice, because the refused Next
    // went nowhere.
    QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7810, 7811}));
}

// --- 7811: direct payments through the FAO -----------------------------------------------------------

void TestResidencyFaoScreens::directPayments_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("texts");

    // Without a whole year paid, the run leaves with failed index 7812 and no prompt.
    QTest::newRow("no payments") << QStringList{} << "" << 0 << 7812 << QStringList{};
    QTest::newRow("part of the year") << QStringList{"01/07/2002", "31/12/2002"} << "" << 0 << 7812 << QStringList{};
    QTest::newRow("all but the last day")
        << QStringList{"01/07/2002", "29/06/2003"} << "" << 0 << 7812 << QStringList{};
    // Confirming a whole year paid through the FAO sends the run back to 7805, as the prompt text
    // says.
    QTest::newRow("whole year, confirmed") << QStringList{"01/07/2002", "30/06/2003"} << "Y" << 0 << 7805
                                           << QStringList{kWholeYearPaid};
    QTest::newRow("whole year, declined") << QStringList{"01/07/2002", "30/06/2003"} << "N" << 7811 << 0
                                          << QStringList{kWholeYearPaid};
    // Two adjoining periods that together cover the year raise the same prompt as a single period.
    QTest::newRow("whole year in two periods")
        << QStringList{"01/07/2002", "31/12/2002", "01/01/2003", "30/06/2003"} << "Y" << 0 << 7805
        << QStringList{kWholeYearPaid};
    // A period reaching past both ends of the year still counts as the whole year.
    QTest::newRow("beyond the year") << QStringList{"01/01/2002", "31/12/2003"} << "Y" << 0 << 7805
                                     << QStringList{kWholeYearPaid};
    QTest::newRow("end date missing")
        << QStringList{"01/07/2002", ""} << "O" << 7811 << 0
        << QStringList{"At least one instance of required field \"End Date\" is blank. Please fill in this field "
                       "before moving on."};
    QTest::newRow("sharing a day")
        << QStringList{"01/07/2002", "30/09/2002", "30/09/2002", "31/12/2002"} << "O" << 7811 << 0
        << QStringList{"You have at least one overlapping date in a table on this screen (30/09/2002) please edit the "
                       "table so there are no overlapping dates before moving on. Note date periods are inclusive of "
                       "the from and to dates."};
    QTest::newRow("end before start")
        << QStringList{"01/03/2003", "01/02/2003"} << "O" << 7811 << 0
        << QStringList{"You have at least one instance where dates on a table in this screen are in an incorrect "
                       "order (i.e. from or start date is later than to or end date) please edit the table to correct "
                       "this error before moving on."};
}

void TestResidencyFaoScreens::directPayments()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(int, failed);
    QFETCH(QStringList, texts);

    ScreenRun f(ResidencyAndFaoScreens());
    // With no rows the table is left unset rather than set to an empty list.
    if (!rows.isEmpty())
        SetTable(kDirectPayments, rows);
    f.Start(7811);
    f.Answer(answers);
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    QVERIFY(MayLeave);
    // The table is in the store after Next for every row, also when the screen stays.
    QCOMPARE(TableCells(kDirectPayments), rows);
    if (shown == 7811) {  // refused: the screen keeps its table, and the check holds again
        f.Answer(answers);
        f.Next();
        QCOMPARE(f.Shown(), 7811);
        // The refused check comes back on the second Next, so each prompt text appears twice; one
        // kWholeYearPaid becomes two.
        QCOMPARE(f.PromptTexts(), texts + texts);
        QCOMPARE(f.prompts.Pending(), std::size_t{0});
    }
}

// Prev never validates: a table that breaks the rules does not keep the user on the screen.
void TestResidencyFaoScreens::directPaymentsAreNotCheckedGoingBack()
{
    ScreenRun f(ResidencyAndFaoScreens());
    // A valid residency table lets the first Next pass 7810 without a prompt.
    SetTable(kResidencyTable, {kResident, "01/07/2002", "30/06/2003"});
    f.Start(7810);
    f.Next();
    QCOMPARE(f.Shown(), 7811);
    // The two middle dates share 30/09/2002, which Next would refuse as an overlap.
    FillGrid(f.Find<TXGrid>("XGrid1"), {"01/07/2002", "30/09/2002", "30/09/2002", "30/06/2003"});
    f.Prev();
    QCOMPARE(f.Shown(), 7810);
    QVERIFY(f.prompts.Shown().empty());
    // Prev still stores the grid exactly as typed, overlap included.
    QCOMPARE(TableCells(kDirectPayments), (QStringList{"01/07/2002", "30/09/2002", "30/09/2002", "30/06/2003"}));
}

// --- 7817: the spouse question -----------------------------------------------------------------------

void TestResidencyFaoScreens::spouseQuestion_data()
{
    // spouses is the number of spouse worksheets added first; failed and answer give the expected
    // failed index and the stored had-spouse value afterwards.
    QTest::addColumn<int>("spouses");
    QTest::addColumn<QString>("stored");  // the answer already held
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("texts");

    // The had-spouse field is stored as "1" for yes and "0" for no.
    QTest::newRow("yes") << 0 << "" << true << "" << 7818 << "1" << QStringList{};
    QTest::newRow("yes with spouses entered") << 2 << "1" << true << "" << 7818 << "1" << QStringList{};
    QTest::newRow("no, no spouses") << 0 << "" << false << "" << 7822 << "0" << QStringList{};
    QTest::newRow("no after yes, no spouses") << 0 << "1" << false << "" << 7822 << "0" << QStringList{};
    // Answering No while spouses exist is refused with an error, the answer stays "1", and the run
    // goes on to 7818.
    QTest::newRow("no with one spouse") << 1 << "1" << false << "O" << 7818 << "1" << QStringList{kSpousesEntered};
    QTest::newRow("no with two spouses") << 2 << "1" << false << "O" << 7818 << "1" << QStringList{kSpousesEntered};
}

void TestResidencyFaoScreens::spouseQuestion()
{
    QFETCH(int, spouses);
    QFETCH(QString, stored);
    QFETCH(bool, yes);
    QFETCH(QString, answers);
    QFETCH(int, failed);
    QFETCH(QString, answer);
    QFETCH(QStringList, texts);

    ScreenRun f(ResidencyAndFaoScreens());
    // Spouses are numbered from 1, so for these rows the highest worksheet number below equals the
    // number of spouses, e.g. 2 for two.
    for (int n = 1; n <= spouses; ++n)
        AddSpouse(n, "Spouse " + std::to_string(n));
    if (!stored.isEmpty())
        SetFieldStr(kHadSpouse, stored.toStdString());
    f.Start(7817);
    QCOMPARE(HighestWorksheetNumber(19), spouses);

    f.Answer(answers);
    // The answers queued above are used by the prompt that the Yes or No button may raise.
    yes ? f.Yes() : f.No();

    QCOMPARE(f.Shown(), 0);
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(f.PromptTexts(), texts);
    if (!texts.isEmpty())
        QCOMPARE(f.prompts.Shown().front().icon, PromptIcon::Error);
    QCOMPARE(QString::fromStdString(GetFieldStr(kHadSpouse)), answer);
    QCOMPARE(HighestWorksheetNumber(19), spouses);  // nothing is answered away
}

void TestResidencyFaoScreens::rolloverNoticeShowsForRolledOverSpouses_data()
{
    QTest::addColumn<QStringList>("rollover");
    QTest::addColumn<bool>("visible");

    // The notice shows only when some line of table 1390 starts with "FTB Spouse details - ";
    // dependant lines and the prefix appearing later in a line do not count.
    QTest::newRow("no rollover") << QStringList{} << false;
    QTest::newRow("a rolled-over spouse") << QStringList{"FTB Dependant details - Tom", "FTB Spouse details - Jane Citizen"}
                                          << true;
    QTest::newRow("only dependants") << QStringList{"FTB Dependant details - Tom"} << false;
    QTest::newRow("prefix inside a line") << QStringList{"Old FTB Spouse details - Jane"} << false;
}

void TestResidencyFaoScreens::rolloverNoticeShowsForRolledOverSpouses()
{
    QFETCH(QStringList, rollover);
    QFETCH(bool, visible);

    ScreenRun f(ResidencyAndFaoScreens());
    if (!rollover.isEmpty())
        SetTable(1390, rollover);
    f.Start(7817);
    auto* notice = f.Find<TTextLbl>("RolloverLbl");
    QVERIFY(notice);
    QCOMPARE(notice->isVisible(), visible);
    if (visible) {
        // Both sentences of the notice are looked for in the text the whole screen shows, not only
        // in the notice label.
        const QString shown = ShownText(f.Screen());
        QVERIFY(shown.contains(QStringLiteral(
            "Data on this screen has been rolled over from your 2002 tax return and needs to be reviewed.")));
        QVERIFY(shown.contains(QStringLiteral(
            "Please check that these details are complete and correct before proceeding.")));
    }
}

// --- Screenshots (FTB_SCREENSHOT_DIR) ----------------------------------------------------------------

void TestResidencyFaoScreens::screenshots()
{
    // Pictures are only wanted when a folder is given, so the test is skipped without one.
    if (qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QSKIP("FTB_SCREENSHOT_DIR is not set");

    // Each shot gives a screen number, a fill step that sets the store before the screen starts,
    // and an optional step run on the shown screen.
    struct Shot {
        int number;
        std::function<void()> fill;         // the store before the screen shows
        std::function<void(ScreenRun&)> onScreen;  // answers given on screen
    };
    const std::vector<Shot> shots{
        {7810,
         [] {
             // Three periods, resident, then not, then resident again, and cell (1, 2) is selected
             // so the picture shows the yellow box for that cell.
             SetTable(kResidencyTable, {kResident, "01/07/2002", "14/10/2002", kNotAResident, "15/10/2002",
                                        "31/01/2003", kResident, "01/02/2003", "30/06/2003"});
         },
         [](ScreenRun& f) { f.Find<TXGrid>("XGrid1")->SelectCell(1, 2); }},
        {7811, [] { SetTable(kDirectPayments, {"01/07/2002", "30/09/2002"}); }, nullptr},
        {7813,
         [] {
             SetFieldVal(1246, 1200);
             SetFieldVal(1247, 0.0011L);
             SetFieldVal(1248, 3500);
             SetFieldChecked(1285);
             SetFieldChecked(1287);
         },
         nullptr},
        {7814, [] { SetTable(1249, {"01/02/2000", "15/09/2000", "20/12/2002", "10/01/2003", "05/03/2003", ""}); },
         nullptr},
        {7815, [] { SetTable(1249, {"01/02/2000", "15/09/2000", "05/03/2003", ""}); }, nullptr},
        {7817, [] { SetTable(1390, {"FTB Spouse details - Jane Citizen"}); }, nullptr},
    };
    // Each shot starts its own run, and fill comes before Start so the screen loads the values it
    // sets.
    for (const Shot& shot : shots) {
        ScreenRun f(ResidencyAndFaoScreens());
        shot.fill();
        f.Start(shot.number);
        QCOMPARE(f.Shown(), shot.number);
        if (shot.onScreen)
            shot.onScreen(f);
        ScreenRun::Settle();
        // Pictures are saved from f.main under the screen number, and a save that fails fails the
        // test.
        QVERIFY(SaveScreenshot(f.main, QString::number(shot.number)));
    }
}

FTB_TEST_SUITE(TestResidencyFaoScreens)
#include "test_residency_fao_screens.moc"
