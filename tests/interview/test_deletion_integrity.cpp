// Deleting spouses and dependants: the warnings and their exact texts, which rows go with a spouse
// (loose comparison in the claimant's tables, exact in the dependants'), refusals that keep
// everything, renaming, and the table primitives. One case runs through the frame's Delete button.
#include <QListWidget>
#include <QPushButton>

#include "deletion_integrity.h"
#include "engine_extras_support.h"
#include "qtest_suites.h"
#include "screen_builder.h"
#include "test_screens.h"

using namespace extras;
using fixture::Day;
using fixture::Text;

namespace {

// Short names for the two worksheet groups these tests delete from: spouses and dependants.
constexpr int kSpouses = kSpouseWorksheetGroup;
constexpr int kDependants = kDependantWorksheetGroup;
// Bob is spouse worksheet 1 in BuildFamily, and NamesBob compares table cells against this exact
// text.
const std::string kBob = "Bob Stone (123456782)";
const std::string kAnn = "Ann Lee (TFN Exempt)";

// A spouse warning is kIntro, then the lines for each table that names the spouse, then kTail.
const std::string kIntro = "The following information has been recorded with regard to this spouse:\r\r";
const std::string kTail = "\r\rAre you sure you wish to continue with this deletion?";
const std::string kMaritalLine = "Marital status will be affected you will need to update the marital status screen";
// Only the marital line has no leading "\n\r"; every other line starts with it, so a warning
// without the marital line begins with the separator.
const std::string kBlindLine =
    "\n\rPeriods have been recorded in which this spouse was blind and receipt of a blind rate pension or blind "
    "rate of service pension or income support supplement.";
const std::string kActionLine = "\n\rMaintenance action on behalf of a dependant taken taken";
const std::string kCapitalLine = "\n\rCapitalised maintenance received";
const std::string kNonCapitalLine = "\n\rMaintenance received";

// Start and end dates as the tables store them, reused in every row built below.
const std::string kS = Text(Day(1, 7, 2002));
const std::string kE = Text(Day(30, 6, 2003));

// Which tables name the spouse, and how.
enum Names : int {
    // Each flag is its own bit, so BuildFamily tests them with & and the data rows combine them
    // with |.
    kNone = 0,
    kMarital = 1,        // the marital table names kBob in other letter case, padded
    kBlind = 2,
    kAction = 4,         // dependant 2's maintenance tables name kBob exactly
    kCapital = 8,
    kNonCapital = 16,
    kMaintenanceCase = 32,  // dependant 1's non-capitalised table names "BOB STONE (123456782)"
};

// Two spouses, two dependants; rows for Ann everywhere so that what stays is visible.
void BuildFamily(Family& f, int names)
{
    // Adding Bob before Ann makes Bob spouse worksheet 1, the one that
    // ConfirmWorksheetDeletion(kSpouses, 1) targets.
    f.Spouse(kBob);
    f.Spouse(kAnn);
    // Marital rows hold four entries (name, start, end, amount), which is why NamesBob is given
    // stride 4 for 1250.
    f.Marital(kAnn, Day(1, 7, 2002), Day(31, 12, 2002), "50");
    if (names & kMarital) {
        // Leading and trailing spaces plus lower case still match Bob under the loose comparison
        // used in the claimant's tables.
        f.Marital("  bob stone (123456782) ", Day(1, 1, 2003), Day(31, 3, 2003), "40");
        f.Marital("BOB STONE (123456782)", Day(1, 4, 2003), Day(30, 6, 2003));
    }
    // Blind rows are three entries wide: name, start, end.
    f.Row(1291, {kAnn, kS, kE});
    if (names & kBlind)
        f.Row(1291, {kBob, kS, kE});

    {  // one worksheet open at a time: each is saved when its sheet goes
        auto first = f.Child("Cleo", Day(1, 1, 2000));
        first.Row(744, {kAnn, "1000", kS, kE, "x"});
        // Dependant 1's table is compared exactly, so this upper-case Bob row must not be matched.
        if (names & kMaintenanceCase)
            first.Row(744, {"BOB STONE (123456782)", "200", kS, kE, "y"});
    }
    // Dan is dependant 2; his sheet stays open until BuildFamily returns and is saved then.
    auto second = f.Child("Dan", Day(1, 1, 2001));
    second.Row(745, {kAnn, kS, "", ""});
    if (names & kAction)
        second.Row(745, {kBob, kS, kS, ""});
    if (names & kCapital)
        second.Row(743, {kBob, "500", kS, kE, "", ""});
    if (names & kNonCapital)
        second.Row(744, {kBob, "300", kS, kE, "z"});
}

// Holds the two claimant tables and the six dependant tables so that a before and an after state
// can be compared whole with the defaulted ==.
struct Snapshot {
    FieldList marital, blind;
    std::vector<FieldList> dependantTables;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take()
{
    // Dependant 1's 743, 744 and 745 come first, then dependant 2's, so dependantTables[1] is
    // dependant 1's table 744.
    Snapshot s{ListOf(1250), ListOf(1291), {}};
    for (int number : {1, 2})
        for (int tag : {743, 744, 745})
            s.dependantTables.push_back(SheetList(kDependants, number, tag));
    return s;
}

// Looks only at entry 0 of each row of width stride, trims it and folds it to lower case, then
// compares it with Bob's folded name.
bool NamesBob(const FieldList& list, int stride)
{
    for (std::size_t i = 0; i < list.size(); i += static_cast<std::size_t>(stride))
        if (LowerWin1252(Trim(list[i])) == LowerWin1252(kBob))
            return true;
    return false;
}

}  // namespace

class DeletionIntegrityTest : public QObject {
    Q_OBJECT

private slots:
    void spouseWarningsAndRowsRemoved_data()
    {
        QTest::addColumn<int>("names");
        // The lines appear in a fixed order (marital, blind, action, capitalised,
        // non-capitalised), as the "all five" row shows.
        QTest::addColumn<QString>("lines");  // empty: no warning
        const auto q = [](const std::string& s) { return QString::fromLatin1(s.c_str()); };
        QTest::newRow("named nowhere") << int(kNone) << QString();
        QTest::newRow("marital, other case") << int(kMarital) << q(kMaritalLine);
        QTest::newRow("blind only: starts with the separator") << int(kBlind) << q(kBlindLine);
        QTest::newRow("maintenance action") << int(kAction) << q(kActionLine);
        QTest::newRow("capitalised and non-capitalised") << int(kCapital | kNonCapital) << q(kCapitalLine + kNonCapitalLine);
        QTest::newRow("all five in order")
            << int(kMarital | kBlind | kAction | kCapital | kNonCapital)
            << q(kMaritalLine + kBlindLine + kActionLine + kCapitalLine + kNonCapitalLine);
        // The only row naming Bob here is the upper-case one in dependant 1's table, and that
        // table is compared exactly, so no warning appears.
        QTest::newRow("maintenance row in other case is no match") << int(kMaintenanceCase) << QString();
    }
    void spouseWarningsAndRowsRemoved()
    {
        QFETCH(int, names);
        QFETCH(QString, lines);
        Store s;
        BuildFamily(s.family, names);
        const Snapshot before = Take();
        DataChanged = false;
        // An answer is queued only when a warning is expected, since the deletion passes silently
        // otherwise.
        if (!lines.isEmpty())
            s.prompts.Expect(PromptAnswer::Yes);

        // True both when no warning is needed and when the warning is answered Yes.
        QVERIFY(ConfirmWorksheetDeletion(kSpouses, 1));

        if (lines.isEmpty()) {
            QCOMPARE(s.prompts.Shown().size(), std::size_t(0));
        } else {
            QCOMPARE(s.prompts.Shown().size(), std::size_t(1));
            const RecordedPrompt& box = s.prompts.Shown()[0];
            QCOMPARE(box.text, kIntro + lines.toStdString() + kTail);
            QCOMPARE(box.caption, std::string("Warning"));
            QCOMPARE(box.icon, PromptIcon::Warning);
            QCOMPARE(box.buttons, PromptButtons::YesNo);
        }
        const Snapshot after = Take();
        // Ann's rows stay; no row that names Bob as the tables compare is left.
        QCOMPARE(after.marital, (FieldList{kAnn, Text(Day(1, 7, 2002)), Text(Day(31, 12, 2002)), "50"}));
        QCOMPARE(after.blind, (FieldList{kAnn, kS, kE}));
        QCOMPARE(SheetList(kDependants, 2, 745), (FieldList{kAnn, kS, "", ""}));
        QVERIFY(!NamesBob(SheetList(kDependants, 2, 743), 6));
        QVERIFY(!NamesBob(SheetList(kDependants, 2, 744), 5));
        // The differently cased maintenance row is neither counted nor removed.
        QCOMPARE(SheetList(kDependants, 1, 744), before.dependantTables[1]);
        // The changed flag is set exactly when some row was removed; "named nowhere" and the
        // case-mismatch row leave it false.
        QCOMPARE(DataChanged, after != before);
        // The worksheet itself is the frame's to remove.
        QCOMPARE(HighestWorksheetNumber(kSpouses), 2);
    }

    void answeringNoKeepsEverything()
    {
        Store s;
        BuildFamily(s.family, kMarital | kBlind | kAction | kCapital | kNonCapital | kMaintenanceCase);
        const Snapshot before = Take();
        // The spouse group's record is kept so the test can show that refusing leaves even the
        // worksheet untouched.
        const FieldValue spouses = FieldRecord(770);
        DataChanged = false;
        s.prompts.Expect(PromptAnswer::No);
        QVERIFY(!ConfirmWorksheetDeletion(kSpouses, 1));
        QCOMPARE(s.prompts.Shown().size(), std::size_t(1));
        QVERIFY(Take() == before);
        QVERIFY(FieldRecord(770) == spouses);
        QVERIFY(!DataChanged);
    }

    void spouseWithoutANameIsDeletedAtOnce_data()
    {
        QTest::addColumn<bool>("blankName");
        QTest::newRow("no name record") << false;
        QTest::newRow("a blank name") << true;
    }
    void spouseWithoutANameIsDeletedAtOnce()
    {
        QFETCH(bool, blankName);
        Store s;
        // Rows of blank name cells must not be taken for the unnamed spouse's.
        s.family.Row(1250, {"", kS, kE, ""}).Row(1291, {" ", kS, kE});
        // Builds a short text value whose leading byte is the count of characters that follow.
        const auto smallText = [](std::initializer_list<std::uint8_t> bytes) {
            FieldValue v;
            v.type = dtSmallStr;
            std::copy(bytes.begin(), bytes.end(), v.bytes.begin());
            return v;
        };
        // Spouse 1 has a value in 712 but none in the name field 710, or in the second row only
        // spaces, so there is no name to search for.
        std::vector<WorksheetRow> rows{{1, 712, smallText({5, 'S', 't', 'o', 'n', 'e'})}};
        if (blankName)
            rows.push_back({1, 710, smallText({2, ' ', ' '})});
        FieldValue group;
        group.type = dtWorksheet;
        group.rows = rows;
        PutFieldRecord(770, group);
        const FieldList marital = ListOf(1250);
        const FieldList blind = ListOf(1291);

        // The deletion is allowed without a prompt, and the blank-name rows in 1250 and 1291 are
        // not removed.
        QVERIFY(ConfirmWorksheetDeletion(kSpouses, 1));
        QCOMPARE(s.prompts.Shown().size(), std::size_t(0));
        QCOMPARE(ListOf(1250), marital);
        QCOMPARE(ListOf(1291), blind);
    }

    void dependantWarnings_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("answer");  // 0 none expected, 1 Yes, 2 No
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("allowed");
        const QString action = "\n\rMaintenance action test information has been recorded for this dependant.";
        const QString capital = "\n\rThe receipt of capitalised maintenance has been recorded for this dependant.";
        const QString noncap = "\n\rThe receipt of non-capitalised maintenance has been recorded for this dependant.";
        QTest::newRow("nothing recorded") << QList<int>{} << 0 << QString() << true;
        QTest::newRow("non-capitalised, Yes") << QList<int>{744} << 1 << noncap << true;
        QTest::newRow("all three, Yes") << QList<int>{743, 744, 745} << 1 << action + capital + noncap << true;
        // The fill order 745, 743 is reversed from the line order, showing that the lines keep
        // their fixed order.
        QTest::newRow("action and capitalised, No") << QList<int>{745, 743} << 2 << action + capital << false;
    }
    void dependantWarnings()
    {
        QFETCH(QList<int>, filled);
        QFETCH(int, answer);
        QFETCH(QString, lines);
        QFETCH(bool, allowed);
        Store s;
        s.family.Spouse(kBob);
        s.family.Marital(kBob, Day(1, 7, 2002), Day(30, 6, 2003));
        s.family.Child("Cleo", Day(1, 1, 2000));
        {
            auto dan = s.family.Child("Dan", Day(1, 1, 2001));
            // Every filled table gets the same six-entry row naming Bob, so only which tables are
            // filled changes the warning.
            for (int tag : filled)
                dan.Row(tag, {kBob, kS, kE, "", "", ""});
        }
        const Snapshot before = Take();
        if (answer)
            s.prompts.Expect(answer == 1 ? PromptAnswer::Yes : PromptAnswer::No);

        // Dependant 2 is Dan, the worksheet whose tables were filled.
        QCOMPARE(ConfirmWorksheetDeletion(kDependants, 2), allowed);

        QCOMPARE(s.prompts.Shown().size(), std::size_t(answer ? 1 : 0));
        if (answer) {
            // The sentence is followed directly by the lines, each starting with "\n\r".
            QCOMPARE(s.prompts.Shown()[0].text,
                     "Maintenance information has already entered, are you sure you want to proceed with this deletion?" +
                         lines.toStdString());
            QCOMPARE(s.prompts.Shown()[0].icon, PromptIcon::Warning);
        }
        // A dependant's tables go with its worksheet; nothing else is touched.
        QVERIFY(Take() == before);
    }

    void otherGroupsAreAllowedAtOnce()
    {
        Store s;
        BuildFamily(s.family, kMarital);
        // Group numbers other than spouses and dependants pass without a prompt, and Bob's marital
        // rows stay.
        QVERIFY(ConfirmWorksheetDeletion(20, 1));
        QVERIFY(ConfirmWorksheetDeletion(26, 3));
        QCOMPARE(s.prompts.Shown().size(), std::size_t(0));
        QVERIFY(NamesBob(ListOf(1250), 4));
    }

    void renamingFollowsEveryExactReference()
    {
        Store s;
        BuildFamily(s.family, kMarital | kBlind | kAction | kCapital | kNonCapital | kMaintenanceCase);
        // An exact Bob marital row is added after the three from BuildFamily, so it sits at entry
        // 12 (fourth row × width 4).
        s.family.Marital(kBob, Day(1, 1, 2003), Day(30, 6, 2003));
        const std::string robert = "Robert Stone (123456782)";
        DataChanged = false;

        RenameSpouseReferences(kBob, robert);

        // Exact matches only: the differently cased rows keep their text; Ann's rows stay.
        const FieldList marital = ListOf(1250);
        QCOMPARE(marital[0], kAnn);
        QCOMPARE(marital[4], std::string("  bob stone (123456782) "));
        QCOMPARE(marital[8], std::string("BOB STONE (123456782)"));
        QCOMPARE(marital[12], robert);
        QCOMPARE(ListOf(1291), (FieldList{kAnn, kS, kE, robert, kS, kE}));
        QCOMPARE(SheetList(kDependants, 2, 745), (FieldList{kAnn, kS, "", "", robert, kS, kS, ""}));
        QCOMPARE(SheetList(kDependants, 2, 743).at(0), robert);
        QCOMPARE(SheetList(kDependants, 2, 744).at(0), robert);
        // Entry 5 is the first cell of the second five-wide row, the upper-case Bob row, which the
        // exact match leaves alone.
        QCOMPARE(SheetList(kDependants, 1, 744).at(5), std::string("BOB STONE (123456782)"));
        QVERIFY(DataChanged);
    }

    void renamingToTheSameOrFromNothingChangesNothing()
    {
        Store s;
        BuildFamily(s.family, kMarital | kAction);
        // A row with a blank name checks that renaming from "" or "  " does not rewrite blank
        // cells.
        s.family.Row(1250, {"", kS, kE, ""});
        const Snapshot before = Take();
        DataChanged = false;
        RenameSpouseReferences(kBob, kBob);
        RenameSpouseReferences("", "Somebody");
        RenameSpouseReferences("  ", "Somebody");
        QVERIFY(Take() == before);
        QVERIFY(!DataChanged);
    }

    void primitivesWalkRowsByStride()
    {
        Store s;
        // A header entry before the rows and a short last row.
        s.family.Table(1250, {"head", "Bob", "1", " BOB ", "2", "Ann", "3", "bob"});
        // "Bob", " BOB " and "bob" all match loosely, so three of the four rows count.
        QCOMPARE(CountMatchesInFieldList(1250, "bob", 1, 2), 3);
        QCOMPARE(CountMatchesInFieldList(1250, "bob", 0, 2), 0);  // rows from entry 0 begin with "head", "1", "2", "3"
        // A stride of zero or less counts nothing, as does field 999, which holds no list.
        QCOMPARE(CountMatchesInFieldList(1250, "bob", 1, 0), 0);
        QCOMPARE(CountMatchesInFieldList(1250, "bob", 1, -2), 0);
        QCOMPARE(CountMatchesInFieldList(999, "bob", 0, 2), 0);

        // The short last row goes too, leaving the header and Ann's row: {"head", "Ann", "3"}.
        QCOMPARE(DeleteMatchingRowsInFieldList(1250, "Bob", 1, 2), 3);
        QCOMPARE(ListOf(1250), (FieldList{"head", "Ann", "3"}));
        QCOMPARE(DeleteMatchingRowsInFieldList(1250, "Bob", 1, 2), 0);

        ReplaceInFieldList(1250, "Ann", "Anne", 1, 2);
        // "3" sits in the row's second cell, not in the matched column, so it is left as it is.
        ReplaceInFieldList(1250, "3", "x", 1, 2);  // not in column 0
        QCOMPARE(ListOf(1250), (FieldList{"head", "Anne", "3"}));

        s.family.Child("A", Day(1, 1, 2000)).Row(745, {"Bob", "1", "", ""}).Row(745, {"Bob", "2", "", ""});
        s.family.Child("B", Day(1, 1, 2000)).Row(745, {"bob", "1", "", ""});
        s.family.Child("C", Day(1, 1, 2000)).Row(745, {"Ann", "1", "", ""}).Row(745, {"Bob", "3", "", ""});
        // A and C have exact "Bob" rows, and B's "bob" does not match, so the worksheet primitives
        // compare exactly: 2 worksheets, and 3 rows deleted (two in A, one in C).
        QCOMPARE(CountWorksheetsWithMatches(kDependants, 745, "Bob", 0, 4), 2);
        QCOMPARE(DeleteMatchingRowsInWorksheets(kDependants, 745, "Bob", 0, 4), 3);
        QCOMPARE(SheetList(kDependants, 1, 745), FieldList{});
        QCOMPARE(SheetList(kDependants, 2, 745), (FieldList{"bob", "1", "", ""}));
        QCOMPARE(SheetList(kDependants, 3, 745), (FieldList{"Ann", "1", "", ""}));
        ReplaceInWorksheets(kDependants, 745, "Ann", "Anne", 0, 4);
        QCOMPARE(SheetList(kDependants, 3, 745), (FieldList{"Anne", "1", "", ""}));
    }

    void lowerCaseCoversWindows1252Capitals()
    {
        // \xD7 and \xDF lie among the capitals yet come back unchanged, so the folding is not a
        // plain range shift.
        QCOMPARE(LowerWin1252("AZ az \xC0\xD6\xD7\xD8\xDE\xDF \x8A\x8C\x8E\x9F"),
                 std::string("az az \xE0\xF6\xD7\xF8\xFE\xDF \x9A\x9C\x9E\xFF"));
    }

    // The frame's Delete button with this check installed: the spouse goes, and the rows naming it.
    void frameDeleteRunsTheCheck_data()
    {
        QTest::addColumn<int>("warningAnswer");  // 1 Yes, 2 No
        QTest::newRow("Yes") << 1;
        QTest::newRow("No") << 2;
    }
    void frameDeleteRunsTheCheck()
    {
        QFETCH(int, warningAnswer);
        FrameFixture f;
        // Screen 7818 shows an edit box for the spouse name field 710 and opens spouse worksheet
        // 1.
        Scripts()[7818].build = [](TChildForm* screen) {
            build::TaxEdit(screen, "TEName", QRect(10, 10, 150, 21), 710);
            FrameWnd->ActionPanel->show();
            FrameWnd->OpenWorksheetGroupAt(kSpouses, 1);
        };
        // Each save takes the next number, so Ann becomes worksheet 1 and Bob worksheet 2.
        for (const std::string& name : {kAnn, kBob}) {
            SetFieldStr(710, name);
            f.frame->SaveWorksheetDirect(kSpouses, HighestWorksheetNumber(kSpouses) + 1);
        }
        // Bob's marital row is lower case, so only the loose match ties it to worksheet 2.
        SetFieldLst(1250, FieldList{kAnn, kS, kE, "", "bob stone (123456782)", kS, kE, ""});
        // Installs the real check in the frame; without it the Delete button would not run it.
        f.frame->ConfirmWorksheetDeletion = ::ConfirmWorksheetDeletion;
        f.Start(7818);
        // Selects pick-list row 1, Bob's worksheet.
        f.frame->lstPickList->setCurrentRow(1);
        // The first Yes answers the frame's own prompt; the second answers the spouse warning that
        // the check raises afterwards.
        f.prompts.Expect(PromptAnswer::Yes).Expect(warningAnswer == 1 ? PromptAnswer::Yes : PromptAnswer::No);
        QTest::mouseClick(f.frame->btnRemove, Qt::LeftButton);

        QCOMPARE(f.prompts.Shown().size(), std::size_t(2));
        QCOMPARE(f.prompts.Shown()[1].text, kIntro + kMaritalLine + kTail);
        if (warningAnswer == 1) {
            // On Yes, Bob's worksheet and his marital row are gone, leaving Ann's four entries.
            QCOMPARE(HighestWorksheetNumber(kSpouses), 1);
            QCOMPARE(ListOf(1250), (FieldList{kAnn, kS, kE, ""}));
        } else {
            // On No, both worksheets and all eight marital entries remain.
            QCOMPARE(HighestWorksheetNumber(kSpouses), 2);
            QCOMPARE(ListOf(1250).size(), std::size_t(8));
        }
    }
};

FTB_TEST_SUITE(DeletionIntegrityTest)
#include "test_deletion_integrity.moc"
