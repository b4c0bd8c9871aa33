// Progress through the maintenance questions: the spousal and dependant checks, the next maintenance
// screen with the index it points at, and the payer-table test.
#include "engine_extras_support.h"
#include "maintenance_progress.h"
#include "qtest_suites.h"
#include "run_state.h"
#include "xgrid.h"

using namespace extras;
using fixture::Day;

namespace {

constexpr int kUnset = -99;  // a column value meaning "leave the field empty"

// An empty answer writes nothing, so that spouse worksheet has no field 1106 and counts as
// unanswered.
void SpouseAnswer(int number, const std::string& answer)
{
    fixture::Sheet sheet = Family::SpouseSheet(number);
    if (!answer.empty())
        sheet.Str(1106, answer);
}

// Marks dependant worksheet `number` (1-based) as answered by setting field 1106 to "1".
void DependantAnswered(int number) { Family::Dependant(number).Str(1106, "1"); }

}  // namespace

class MaintenanceProgressTest : public QObject {
    Q_OBJECT

private slots:
    void spousalCheck_data()
    {
        QTest::addColumn<QStringList>("payers");
        QTest::addColumn<QString>("claimant");  // field 1257
        QTest::addColumn<QStringList>("spouses");  // field 1106 of each spouse worksheet
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("item");
        // item is 44 while a spousal question remains and 48 once the check is complete. index is
        // the 0-based spouse still to ask, or -1 when the claimant's own answer (field 1257 not
        // "1") stops the check. Blank payer names count as no payer: " " and "" give a complete
        // check.
        QTest::newRow("no payer named") << QStringList{} << "" << QStringList{"", ""} << true << -1 << 48;
        QTest::newRow("only blank payers") << QStringList{" ", ""} << "" << QStringList{""} << true << -1 << 48;
        QTest::newRow("claimant not answered") << QStringList{"Alex"} << "" << QStringList{"1"} << false << -1 << 44;
        QTest::newRow("claimant answered otherwise") << QStringList{"Alex"} << "0" << QStringList{} << false << -1 << 44;
        QTest::newRow("no spouses") << QStringList{"Alex"} << "1" << QStringList{} << true << -1 << 48;
        QTest::newRow("second spouse not asked yet") << QStringList{"Alex"} << "1" << QStringList{"1", "", "1"} << false << 1 << 44;
        QTest::newRow("first spouse with another answer") << QStringList{"Alex"} << "1" << QStringList{"2", "1"} << false << 0 << 44;
        QTest::newRow("everyone answered") << QStringList{"Alex"} << "1" << QStringList{"1", "1"} << true << -1 << 48;
    }
    void spousalCheck()
    {
        QFETCH(QStringList, payers);
        QFETCH(QString, claimant);
        QFETCH(QStringList, spouses);
        QFETCH(bool, complete);
        QFETCH(int, index);
        QFETCH(int, item);
        Store s;
        // No payer table is written at all for the first row, which differs from a table of blank
        // lines.
        if (!payers.isEmpty()) {
            FieldList lines;
            for (const QString& p : payers)
                lines.push_back(p.toStdString());
            s.family.Table(1264, lines);
        }
        if (!claimant.isEmpty())
            s.family.Str(1257, claimant.toStdString());
        for (int i = 0; i < spouses.size(); ++i) {
            // Each spouse is added first, then its answer goes on worksheet i+1. For {"1","","1"}
            // the second spouse (index 1) is the first unanswered; for {"2","1"} the first one is,
            // since only "1" counts.
            s.family.Spouse("Spouse " + std::to_string(i));
            SpouseAnswer(i + 1, spouses[i].toStdString());
        }
        // A marker value: a complete check must leave the index at 7, while an incomplete one must
        // move it to the spouse found.
        SetSpouseIndex(7);

        const MaintenanceCheck check = SpousalMaintenanceCheck();
        QCOMPARE(check.complete, complete);
        QCOMPARE(check.index, index);

        // Returns the next item and also stores it in ScreenItem.
        QCOMPARE(NextSpousalMaintenanceItem(), item);
        QCOMPARE(ScreenItem, item);
        if (complete) {
            // A complete check writes "0" to field 1282.
            QCOMPARE(GetFieldText(1282), std::string("0"));
            QCOMPARE(SpouseIndex(), 7);
        } else {
            QCOMPARE(SpouseIndex(), index);
        }
    }

    void nextDependant_data()
    {
        QTest::addColumn<QList<int>>("answered");  // worksheet numbers with field 1106
        QTest::addColumn<int>("current");          // field 1280 before; kUnset leaves it empty
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("pointed");          // field 1280 after
        // Dependants 0 and 2 are the ones maintenance matters for; 1 never counts.
        QTest::newRow("none answered") << QList<int>{} << kUnset << false << 52 << 0;
        QTest::newRow("first answered") << QList<int>{1} << 0 << false << 52 << 2;
        QTest::newRow("only the irrelevant one answered") << QList<int>{2} << 2 << false << 52 << 0;
        QTest::newRow("all answered, from the start") << QList<int>{1, 3} << -1 << true << 52 << 0;
        QTest::newRow("all answered, after the first") << QList<int>{1, 3} << 0 << true << 52 << 2;
        QTest::newRow("all answered, after the irrelevant one") << QList<int>{1, 3} << 1 << true << 52 << 2;
        QTest::newRow("all answered, past the last") << QList<int>{1, 3} << 2 << true << 58 << 2;
    }
    void nextDependant()
    {
        QFETCH(QList<int>, answered);
        QFETCH(int, current);
        QFETCH(bool, complete);
        QFETCH(int, item);
        QFETCH(int, pointed);
        Store s;
        s.family.Income(20000);
        s.family.Child("Ann", Day(1, 1, 2000));
        // Field 727 set to 5 on this child keeps it from ever counting.
        s.family.Child("Never", Day(1, 1, 2000)).Num(727, 5);
        s.family.Child("Cleo", Day(1, 1, 2001));
        for (int number : answered)
            DependantAnswered(number);
        if (current != kUnset)
            SetDependantIndex(current);

        const MaintenanceCheck check = DependantMaintenanceCheck();
        QCOMPARE(check.complete, complete);
        QCOMPARE(NextDependantMaintenanceItem(), item);
        QCOMPARE(ScreenItem, item);
        QCOMPARE(DependantIndex(), pointed);
    }

    void noDependantMattersLeadsToValidation()
    {
        Store s;
        // With this income and one child, no dependant counts: the check is complete, the next
        // item is 58 and the pointer reads -1.
        s.family.Income(90000);
        s.family.Child("Ann", Day(1, 1, 2000));
        QVERIFY(DependantMaintenanceCheck().complete);
        QCOMPARE(NextDependantMaintenanceItem(), 58);
        QCOMPARE(DependantIndex(), -1);
    }

    // The engine's lists carry "index=name"; only a line with a worksheet index names someone.
    void indexedPeople_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("people");  // index, name
        // An index must be non-negative digits starting the line and running up to the first '='.
        // The name is everything after that '=', kept verbatim with further '=' signs and spaces.
        // Lines failing this, such as " 1=Ann", "1x=Ann" or "12" with no '=', give nobody.
        QTest::newRow("in order") << QStringList{"2=Ann  Lee (01/02/1995)", "0=Bo"}
                                  << QStringList{"2", "Ann  Lee (01/02/1995)", "0", "Bo"};
        QTest::newRow("an equals sign in the name") << QStringList{"1=A=B"} << QStringList{"1", "A=B"};
        QTest::newRow("an empty name") << QStringList{"3="} << QStringList{"3", ""};
        QTest::newRow("no index") << QStringList{"=Ann", "Ann", "x=Ann", " 1=Ann"} << QStringList{};
        QTest::newRow("a negative index") << QStringList{"-1=Ann"} << QStringList{};
        QTest::newRow("digits after the index") << QStringList{"1x=Ann", "12"} << QStringList{};
    }
    void indexedPeople()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, people);
        std::vector<std::string> input;
        for (const QString& line : lines)
            input.push_back(line.toStdString());
        QStringList output;
        for (const IndexedPerson& person : IndexedPeople(input))
            output << QString::number(person.index) << QString::fromStdString(person.name);
        QCOMPARE(output, people);
    }

    void firstColumnWithoutSecond_data()
    {
        QTest::addColumn<QStringList>("cells");  // two columns, row 0 the titles
        QTest::addColumn<bool>("result");
        // Cells are given two per row, with row 0 as titles and never judged. The result is true
        // only when a later row has a first cell but an empty second cell.
        QTest::newRow("titles only") << QStringList{"Payer", ""} << false;
        QTest::newRow("payer with amount") << QStringList{"Payer", "Amount", "Alex", "100"} << false;
        QTest::newRow("payer without amount") << QStringList{"Payer", "Amount", "Alex", "100", "Bo", ""} << true;
        QTest::newRow("amount without payer") << QStringList{"Payer", "Amount", "", "100"} << false;
        QTest::newRow("empty row") << QStringList{"Payer", "Amount", "", ""} << false;
    }
    void firstColumnWithoutSecond()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, result);
        std::vector<std::vector<std::string>> rows;
        // Pairs cells into two-column rows.
        for (int i = 0; i + 1 < cells.size(); i += 2)
            rows.push_back({cells[i].toStdString(), cells[i + 1].toStdString()});
        QCOMPARE(FirstColumnWithoutSecond(CellGrid(rows)), result);

        // The same rows are loaded into a TXGrid, which must give the same answer as the CellGrid
        // form. The grid gets at least two rows, and its row 0 is left unfilled because only title
        // cells would go there.
        TXGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(static_cast<int>(rows.size()) < 2 ? 2 : static_cast<int>(rows.size()));
        for (int r = 1; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < 2; ++c)
                grid.SetCells(c, r, QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
        QCOMPARE(FirstColumnWithoutSecond(&grid), result);
        // A null grid gives false.
        QVERIFY(!FirstColumnWithoutSecond(static_cast<const TXGrid*>(nullptr)));
    }
};

FTB_TEST_SUITE(MaintenanceProgressTest)
#include "test_maintenance_progress.moc"
