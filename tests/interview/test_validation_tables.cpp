// The table checks of the question screens: required columns and the date-period rules, with the
// exact messages the user sees.
#include <QTest>

#include <functional>

#include "qtest_suites.h"
#include "scripted_prompts.h"
#include "validation.h"
#include "xgrid.h"

using Rows = std::vector<std::vector<std::string>>;
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// The required-field message wraps the column's header title, as the Required helper below builds
// it.
const std::string kRequiredPrefix = "At least one instance of required field \"";
const std::string kRequiredSuffix = "\" is blank. Please fill in this field before moving on.";
const std::string kOrder =
    "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from or "
    "start date is later than to or end date) please edit the table to correct this error before moving on.";

std::string Required(const std::string& title) { return kRequiredPrefix + title + kRequiredSuffix; }

// Missing is only used with the kIncomeYear bounds, so the period in the message is fixed text.
// Only the first uncovered day changes.
std::string Missing(const std::string& day)
{
    return "Information regarding the whole period from 01/07/2002 to 30/06/2003 has not been entered.\r\n\r\n"
           "At least one date " +
           day + " is missing. Please check this table covers the whole period before moving on.";
}

// The day named is where two periods first share a day. Periods include both ends, so a period
// starting on the day another ends overlaps it.
std::string Overlap(const std::string& day)
{
    return "You have at least one overlapping date in a table on this screen (" + day +
           ") please edit the table so there are no overlapping dates before moving on. Note date periods are "
           "inclusive of the from and to dates.";
}

// The marital-status table: status, from, to and the agreed percentage (exempt).
Rows Marital(const Rows& data)
{
    // The first row is the header. Its titles are the names that the Required messages quote, and
    // "Agreed %" sits at column 3, the index that an exempt value of "3" refers to.
    Rows rows{{"Marital Status", "From", "To", "Agreed %"}};
    rows.insert(rows.end(), data.begin(), data.end());
    return rows;
}

// Runs `check` with a prompt double that answers every box, and returns the texts shown.
std::vector<std::string> Shown(const std::function<void()>& check)
{
    ScriptedPrompts prompts;
    // The no-op handler lets boxes that were never scripted through, so checks that raise several
    // boxes in one call can be recorded in full.
    prompts.onUnexpected = [](const std::string&) {};
    check();
    std::vector<std::string> texts;
    for (const RecordedPrompt& p : prompts.Shown()) {
        if (p.icon != PromptIcon::Error || p.buttons != PromptButtons::Ok)
            texts.push_back("not an error box: " + p.text);
        else
            texts.push_back(p.text);
    }
    return texts;
}

}  // namespace

class ValidationTablesTest : public QObject {
    Q_OBJECT

private slots:
    // The expected lists show the order of CheckDateTable's messages: required columns first, one
    // per failing row in row order and naming only that row's first blank column, then date order,
    // then whole-period coverage, then overlap.
    void dateTable_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("exempt");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<std::vector<std::string>>("messages");

        QTest::newRow("single then married covers the year")
            << Marital({{"Single", "01/07/2002", "31/12/2002", ""}, {"Married", "01/01/2003", "30/06/2003", "50"}})
            << "3" << true << std::vector<std::string>{};
        // The first period ends on 31/12/2002 and the next starts on 02/01/2003, so 01/01/2003 is
        // the first uncovered day.
        QTest::newRow("a gap of one day")
            << Marital({{"Single", "01/07/2002", "31/12/2002", ""}, {"Married", "02/01/2003", "30/06/2003", ""}})
            << "3" << false << std::vector<std::string>{Missing("01/01/2003")};
        // Both periods include 31/12/2002. Coverage is otherwise complete, so only the overlap is
        // reported.
        QTest::newRow("the next period starts on the day the last ended")
            << Marital({{"Single", "01/07/2002", "31/12/2002", ""}, {"Married", "31/12/2002", "30/06/2003", ""}})
            << "3" << false << std::vector<std::string>{Overlap("31/12/2002")};
        QTest::newRow("reversed dates: order, then coverage")
            << Marital({{"Single", "01/03/2003", "01/02/2003", ""}}) << "3" << false
            << std::vector<std::string>{kOrder, Missing("01/07/2002")};
        // The inner period lies wholly inside the outer one, and the overlap is named at its
        // start, 01/08/2002.
        QTest::newRow("a period inside another")
            << Marital({{"Single", "01/07/2002", "30/06/2003", ""}, {"Married", "01/08/2002", "31/08/2002", ""}})
            << "3" << false << std::vector<std::string>{Overlap("01/08/2002")};
        QTest::newRow("the year's last day missing")
            << Marital({{"Single", "01/07/2002", "29/06/2003", ""}}) << "3" << false
            << std::vector<std::string>{Missing("30/06/2003")};
        // Entirely empty rows raise no required message. With no dated row at all, the year's
        // first day is the first one missing.
        QTest::newRow("no dated row: the first day is missing")
            << Marital({{"", "", "", ""}, {"", "", "", ""}}) << "3" << false
            << std::vector<std::string>{Missing("01/07/2002")};
        // Rows need not be in date order, and an empty row between them is ignored.
        QTest::newRow("rows out of order still cover the year")
            << Marital({{"Married", "01/01/2003", "30/06/2003", ""},
                        {"", "", "", ""},
                        {"Single", "01/07/2002", "31/12/2002", ""}})
            << "3" << true << std::vector<std::string>{};
        // A row with only the exempt column filled still counts as started. Its first required
        // column, "Marital Status", is named.
        QTest::newRow("only the exempt column filled names the first required title")
            << Marital({{"Single", "01/07/2002", "30/06/2003", ""}, {"", "", "", "40"}}) << "3" << false
            << std::vector<std::string>{Required("Marital Status")};
        // Row one lacks From and row three has only the percentage, so each gets its own required
        // message. With row one undated, 01/07/2002 is uncovered.
        QTest::newRow("every failing row has its own message")
            << Marital({{"Single", "", "30/09/2002", ""}, {"Married", "01/10/2002", "30/06/2003", ""}, {"", "", "", "40"}})
            << "3" << false
            << std::vector<std::string>{Required("From"), Required("Marital Status"), Missing("01/07/2002")};
        // With an empty exempt list, all four columns are required, so the blank percentage fails.
        // The single full-year row passes every other check.
        QTest::newRow("without exemption the percentage is required")
            << Marital({{"Single", "01/07/2002", "30/06/2003", ""}}) << "" << false
            << std::vector<std::string>{Required("Agreed %")};
        // The exempt list is comma-separated and may hold spaces. With column 0 exempt, a blank
        // status passes.
        QTest::newRow("several exempt columns")
            << Marital({{"", "01/07/2002", "30/06/2003", ""}}) << "0, 3" << true << std::vector<std::string>{};
        // Row four is started but has no status, row two is reversed, row three ends on
        // 29/06/2003, and rows one and two share 31/12/2002. One message per check, in the fixed
        // order.
        QTest::newRow("all four fail")
            << Marital({{"Single", "01/07/2002", "31/12/2002", ""},
                        {"Married", "31/12/2002", "01/12/2002", ""},
                        {"Single", "01/01/2003", "29/06/2003", ""},
                        {"", "05/01/2003", "", ""}})
            << "3" << false
            << std::vector<std::string>{Required("Marital Status"), kOrder, Missing("30/06/2003"),
                                        Overlap("31/12/2002")};
        // An impossible date in a cell gives one message naming the cell's text, and no message
        // from the other checks.
        QTest::newRow("a cell that is no date is reported once")
            << Marital({{"Single", "01/07/2002", "31/02/2003", ""}}) << "3" << false
            << std::vector<std::string>{"'31/02/2003' is not a valid date"};
    }

    // result starts as the opposite of passes, so the comparison fails if the lambda never assigns
    // it. Columns 1 and 2 are the from and to columns. The last day of the range comes before the
    // first day in the argument list.
    void dateTable()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, exempt);
        QFETCH(bool, passes);
        QFETCH(std::vector<std::string>, messages);
        const CellGrid grid(rows);
        bool result = !passes;
        const auto shown = Shown([&] {
            result = CheckDateTable(grid, 1, 2, true, exempt.toStdString(), kIncomeYearLastDay, kIncomeYearFirstDay);
        });
        QCOMPARE(result, passes);
        QCOMPARE(shown, messages);
    }

    // Each check on its own, with and without its message.
    void singleChecks_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("message");
        // The enum values match the switch cases in singleChecks, 0 through 3.
        enum { Required = 0, Order, Whole, Apart };

        // Equal from and to dates make a one-day period, which is not reversed.
        QTest::newRow("order: equal ends pass") << int(Order) << Marital({{"", "01/07/2002", "01/07/2002", ""}}) << true << "";
        QTest::newRow("order: a row with one date is no period")
            << int(Order) << Marital({{"", "01/03/2003", "", ""}}) << true << "";
        QTest::newRow("order: reversed") << int(Order) << Marital({{"", "02/07/2002", "01/07/2002", ""}}) << false
                                         << QString::fromStdString(kOrder);
        QTest::newRow("apart: adjacent periods")
            << int(Apart) << Marital({{"", "01/07/2002", "30/09/2002", ""}, {"", "01/10/2002", "30/06/2003", ""}}) << true
            << "";
        // The periods share 30/09/2002, and since both ends are inclusive, that day is the overlap
        // named.
        QTest::newRow("apart: shared last day")
            << int(Apart) << Marital({{"", "01/07/2002", "30/09/2002", ""}, {"", "30/09/2002", "30/06/2003", ""}}) << false
            << QString::fromStdString(Overlap("30/09/2002"));
        // For identical periods, the day named is their common start.
        QTest::newRow("apart: two identical periods")
            << int(Apart) << Marital({{"", "01/07/2002", "30/09/2002", ""}, {"", "01/07/2002", "30/09/2002", ""}}) << false
            << QString::fromStdString(Overlap("01/07/2002"));
        // A period reaching beyond the range on both sides still covers it.
        QTest::newRow("whole: beyond the year both ways")
            << int(Whole) << Marital({{"", "01/01/2000", "31/12/2005", ""}}) << true << "";
        // A row with only a from date covers nothing, so 01/07/2002 is missing even though the
        // next row begins the day after.
        QTest::newRow("whole: an undated row does not cover")
            << int(Whole) << Marital({{"", "01/07/2002", "", ""}, {"", "02/07/2002", "30/06/2003", ""}}) << false
            << QString::fromStdString(Missing("01/07/2002"));
        QTest::newRow("required: an entirely empty row never fails")
            << int(Required) << Marital({{"", "", "", ""}, {"Single", "01/07/2002", "30/06/2003", "10"}}) << true << "";
        // A single space counts as filled, so the row is started and its first blank column, From,
        // is named. The :: is needed because the local enum's Required hides the helper.
        QTest::newRow("required: a blank is text")
            << int(Required) << Marital({{" ", "", "", ""}}) << false << QString::fromStdString(::Required("From"));
    }

    // Each row runs twice: once with the box shown, and once quietly. The quiet run must return
    // the same result and show nothing.
    void singleChecks()
    {
        QFETCH(int, check);
        QFETCH(Rows, rows);
        QFETCH(bool, passes);
        QFETCH(QString, message);
        const CellGrid grid(rows);
        // CheckRequiredColumns gets an empty exempt list here, so every column is required.
        const auto run = [&](bool show) {
            switch (check) {
            case 0: return CheckRequiredColumns(grid, "", show);
            case 1: return CheckDateOrder(grid, 1, 2, show);
            case 2: return CheckWholePeriod(grid, 1, 2, show, kIncomeYearLastDay, kIncomeYearFirstDay);
            default: return CheckNoOverlap(grid, 1, 2, show);
            }
        };
        bool shownResult = !passes;
        const auto shown = Shown([&] { shownResult = run(true); });
        QCOMPARE(shownResult, passes);
        QCOMPARE(shown, message.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{message.toStdString()});

        bool quietResult = !passes;
        QVERIFY(Shown([&] { quietResult = run(false); }).empty());
        QCOMPARE(quietResult, passes);
    }

    void wholePeriodOfOtherRanges()
    {
        // The table's only row covers 01/07/2002 to 31/07/2002. The calls below pass bounds as
        // offsets from one base value, last day first. The expected message shows that base as
        // 01/07/2002.
        const CellGrid grid(Marital({{"", "01/07/2002", "31/07/2002", ""}}));
        // A shorter period within the table passes; one reaching past it names the first day outside.
        QVERIFY(Shown([&] { QVERIFY(CheckWholePeriod(grid, 1, 2, true, 37438 + 30, 37438 + 10)); }).empty());
        // The range runs from the base to 40 days past it. The first uncovered day is 01/08/2002,
        // the day after the row ends.
        QCOMPARE(Shown([&] { QVERIFY(!CheckWholePeriod(grid, 1, 2, true, 37438 + 40, 37438)); }),
                 std::vector<std::string>{
                     "Information regarding the whole period from 01/07/2002 to 10/08/2002 has not been entered."
                     "\r\n\r\nAt least one date 01/08/2002 is missing. Please check this table covers the whole "
                     "period before moving on."});
        // A period that ends before it starts cannot be covered; nothing is said about it.
        QVERIFY(Shown([&] { QVERIFY(!CheckWholePeriod(grid, 1, 2, true, 37438, 37439)); }).empty());
    }

    // The same rules on a screen's table, read from its cells.
    void onARealGrid()
    {
        // The TXGrid is loaded without a header row; the titles in messages come from the first
        // field of each SetDisplay entry, as Required("Departure") shows.
        TXGrid grid;
        grid.SetColCount(3);
        grid.SetDisplay({"Country|2|0|30|0|F|F||", "Departure|2|2|10||F|F||", "Return|2|2|10||F|F||"});
        // Nine strings over three columns make three rows. The third has only a country, so
        // Departure is named, and rows one and two share 31/12/2002.
        grid.LoadFromList({"Fiji", "01/07/2002", "31/12/2002", "Fiji", "31/12/2002", "30/06/2003", "Fiji", "", ""});
        QCOMPARE(Shown([&] { QVERIFY(!CheckDateTable(&grid, 1, 2, true, "", kIncomeYearLastDay, kIncomeYearFirstDay)); }),
                 (std::vector<std::string>{Required("Departure"), Overlap("31/12/2002")}));

        // The test expects the earlier third row to be gone after this load. The two rows meet
        // between 31/12/2002 and 01/01/2003, so every check passes.
        grid.LoadFromList({"Fiji", "01/07/2002", "31/12/2002", "Fiji", "01/01/2003", "30/06/2003"});
        QVERIFY(Shown([&] { QVERIFY(CheckDateTable(&grid, 1, 2, true, "", kIncomeYearLastDay, kIncomeYearFirstDay)); })
                    .empty());
    }
};

FTB_TEST_SUITE(ValidationTablesTest)
#include "test_validation_tables.moc"
