// The spouse and special-circumstances stretch (7817 to 7826) end to end: through the exports,
// the main window, the frame, the screens, the prompt seam and the data file.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

#include "claim_steps.h"
#include "deletion_integrity.h"
#include "interview_harness.h"
#include "keyboard_steps.h"
#include "qtest_suites.h"
#include "spouse_sheets.h"
#include "tax_edit.h"
#include "validation.h"
#include "xgrid.h"

namespace {

using claim_steps::Cells;
using claim_steps::Click;
using claim_steps::FillTable;
using claim_steps::RunSteps;
using claim_steps::Step;
using claim_steps::Type;
using keyboard_steps::Key;
using keyboard_steps::TabTo;
using keyboard_steps::Type;

// Field numbers that the checks read back from the saved data file. Each test reaches them only
// through the interview's screens, never by setting them during a run.
constexpr int kMaritalTable = 1250;
constexpr int kHadSpouse = 1269;
constexpr int kAllSpousesEntered = 1271;
constexpr int kBlindRateYes = 1290;

// The claimant's identity, which is also the claimant's tax file number (the harness's default).
const std::string kIdentity = "123 456 782";
// A stored spouse name joins the given, other and family names with single blanks and puts the tax
// file number, grouped in threes, in brackets. So "876543210" typed on the screen reads back as
// "876 543 210".
const std::string kAnn = "Ann Maree Lee (876 543 210)";
const std::string kBob = "Bob  Stone (565 051 603)";  // no other names: both blanks stay
// These details match kBob's stored name, so a spouse seeded into a data file agrees with what the
// screen would have built from the same parts.
const SpouseDetails kBobDetails{.given = "Bob", .family = "Stone", .tfn = "565 051 603"};

// The details of a spouse with a tax file number, as typed.
void TypeSpouse(InterviewHarness& run, const QString& given, const QString& other, const QString& family,
                const QString& tfn, const QString& birth = QStringLiteral("12/03/1970"))
{
    // Fills every field the spouse screen needs, so a refusal row that changes one value trips
    // only that check. Other names are typed only when given, which leaves the field empty and
    // puts two blanks in the stored name, as in "Bob  Stone (565 051 603)".
    Type(run, "TaxEditGiven1", given);
    if (!other.isEmpty())
        Type(run, "TaxEditGiven2", other);
    Type(run, "TaxEditFamily", family);
    Type(run, "TaxEdit3", birth);
    // Every spouse typed here is ticked female. The income is 31500 in the first income field and
    // 0 in the other five.
    run.Find<QCheckBox>("chbSexFemale")->click();
    Type(run, "TaxeditTFN", tfn);
    Type(run, "TaxEdit7", QStringLiteral("31500"));
    for (const char* name : {"TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
        Type(run, name, QStringLiteral("0"));
}

// The spouse names as the worksheet group holds them, in stored order. Tests compare the whole
// vector, so an extra or missing spouse fails them as well as a changed name.
std::vector<std::string> SpouseNames()
{
    return WorksheetColumn(kSpouseWorksheetGroup, 710);
}

}  // namespace

class TestSpousesEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Each data file lives in the suite's temporary directory and is removed with it. Every test
    // uses its own file name.
    std::string File(const QString& name) const { return dir_.filePath(name).toStdString(); }

    // A data file as the host hands it over, with what an earlier run left in it.
    static void MakeFile(const std::string& file, const std::function<void()>& fill)
    {
        // Builds the data file without the interview. The claimant's identity is set both as
        // IdentityText and as field 1, then the caller's seeding runs and the file is saved.
        // Freeing the store and resetting the run state last lets the harness open the file
        // afterwards as a fresh run would.
        CreateFieldStore();
        IdentityText = kIdentity;
        SetFieldStr(1, kIdentity);
        fill();
        SaveDataFile(file);
        FreeFieldStore();
        ResetRunState();
    }

    // Leaves the interview the way the user does. Cancel must send exactly one closed-by-user
    // notice and End must return 1, so a second notice or a different code fails here.
    static void Close(InterviewHarness& run)
    {
        run.Click("BtnCancel");
        QCOMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
        QCOMPARE(run.End(), 1);
    }

private slots:
    void twoSpousesReachTheDependants();
    void oneSpouseAllYearNeedsNoTable();
    void blindRatePeriodsNameTheRecipients();
    void renamingAndDeletingASpouse();
    void leavingAnUnchangedSpouseKeepsItsName_data();
    void leavingAnUnchangedSpouseKeepsItsName();
    void refusalsAreExplained_data();
    void refusalsAreExplained();
    void keyboardAloneWalksTheSpouseSection();
};

// The number after each step is the screen that step should lead to. Yes on 7817 opens 7818, and
// Next on the spouse leads to 7819. Yes there returns to 7818 for another spouse, while No moves
// on to the marital table at 7821.
void TestSpousesEndToEnd::twoSpousesReachTheDependants()
{
    const std::string file = File(QStringLiteral("TWO.TAX"));
    {
        InterviewHarness run(file);
        run.MakeDataFile();
        run.Start(7817);
        const std::vector<Step> claim{
            {[](InterviewHarness& r) { r.Yes(); }, 7818},
            {[](InterviewHarness& r) {
                 TypeSpouse(r, "Ann", "Maree", "Lee", "876543210");
                 r.Next();
             },
             7819},
            {[](InterviewHarness& r) { r.Yes(); }, 7818},
            {[](InterviewHarness& r) {
                 // The second pass must open on blank fields. Otherwise Bob would keep Ann's
                 // family name.
                 QVERIFY(r.Find<TTaxEdit>("TaxEditFamily")->text().isEmpty());
                 TypeSpouse(r, "Bob", "", "Stone", "565051603");
                 r.Next();
             },
             7819},
            {[](InterviewHarness& r) { r.No(); }, 7821},
            {[](InterviewHarness& r) {
                 // Twelve cells make three rows of four: the spouse's stored name or "Single",
                 // from, to, and an empty last cell. The rows run back to back from 01/07/2002 to
                 // 30/06/2003.
                 FillTable(r, {QString::fromStdString(kAnn), "01/07/2002", "30/09/2002", "", "Single", "01/10/2002",
                               "31/12/2002", "", QString::fromStdString(kBob), "01/01/2003", "30/06/2003", ""});
                 r.Next();
             },
             7822},
            {[](InterviewHarness& r) { r.Next(); }, 7823},
            {[](InterviewHarness& r) { r.No(); }, 7825},
            {[](InterviewHarness& r) { r.Next(); }, 7826},
        };
        RunSteps(run, claim);
        Close(run);
        // No prompt was shown anywhere on this path, so every screen took its input as typed.
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    }
    // A second harness reads the saved file, so the checks see what reached disk rather than the
    // live store. FreeFieldStore at the end releases what ReadBack loaded.
    InterviewHarness reader(file);
    reader.ReadBack();
    // Both names are built from the typed parts. Ann's other name sits between single blanks, and
    // Bob's missing one leaves a double blank.
    QCOMPARE(SpouseNames(), (std::vector<std::string>{kAnn, kBob}));
    QCOMPARE(Cells(kMaritalTable),
             (QStringList{QString::fromStdString(kAnn), "01/07/2002", "30/09/2002", "", "Single", "01/10/2002",
                          "31/12/2002", "", QString::fromStdString(kBob), "01/01/2003", "30/06/2003", ""}));
    // Both answers are stored as "1": Yes to having a spouse, and No to adding another after Bob.
    QCOMPARE(GetFieldStr(kHadSpouse), std::string("1"));
    QCOMPARE(GetFieldStr(kAllSpousesEntered), std::string("1"));
    // The worksheet at index 1 is Bob's. His tax file number is stored grouped, even though it was
    // typed as nine digits.
    QCOMPARE(std::get<std::string>(WorksheetValue(kSpouseWorksheetGroup, 1, 723)), std::string("565 051 603"));
    FreeFieldStore();
}

// One spouse present all year. After No on 7819 the route goes to 7820 instead of the marital
// table at 7821, and the three answers there lead straight on to 7822.
void TestSpousesEndToEnd::oneSpouseAllYearNeedsNoTable()
{
    const std::string file = File(QStringLiteral("ONE.TAX"));
    {
        InterviewHarness run(file);
        // A table from an earlier answer that the new answers make irrelevant.
        MakeFile(file, [] { SetFieldLst(kMaritalTable, FieldList{"Single", "01/07/2002", "30/06/2003", ""}); });
        // The harness opens the file that MakeFile seeded, with its stale Single row covering the
        // whole year.
        run.Start(7817);
        const std::vector<Step> claim{
            {[](InterviewHarness& r) { r.Yes(); }, 7818},
            {[](InterviewHarness& r) {
                 TypeSpouse(r, "Ann", "Maree", "Lee", "876543210");
                 r.Next();
             },
             7819},
            {[](InterviewHarness& r) { r.No(); }, 7820},
            {[](InterviewHarness& r) {
                 Click(r, "RadioButtonInAtStartYes");
                 Click(r, "RadioButtonNoSep");
                 Click(r, "RadioButtonNoBld");
                 r.Next();
             },
             7822},
        };
        RunSteps(run, claim);
        Close(run);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    }
    InterviewHarness reader(file);
    reader.ReadBack();
    // Nothing on this route reaches the table, yet the saved file no longer holds the seeded row.
    QVERIFY(Cells(kMaritalTable).isEmpty());
    QCOMPARE(SpouseNames(), std::vector<std::string>{kAnn});
    QVERIFY(FieldChecked(1275) && FieldChecked(1255) && FieldChecked(1256));
    FreeFieldStore();
}

// The blind-rate table takes three cells per row: recipient, from and to. The recipient is "You"
// or a stored spouse name, so Bob is seeded to have his name accepted.
void TestSpousesEndToEnd::blindRatePeriodsNameTheRecipients()
{
    const std::string file = File(QStringLiteral("BLIND.TAX"));
    const QStringList periods{"You", "01/07/2002", "31/10/2002", QString::fromStdString(kBob), "01/02/2003",
                              "30/06/2003"};
    {
        InterviewHarness run(file);
        MakeFile(file, [] { AddSpouse(1, kBob, kBobDetails); });
        // Starts at 7823, past the spouse screens, since Bob is already on file.
        run.Start(7823);
        const std::vector<Step> claim{
            {[](InterviewHarness& r) { r.Yes(); }, 7824},
            {[&](InterviewHarness& r) {
                 FillTable(r, periods);
                 r.Next();
             },
             7825},
        };
        RunSteps(run, claim);
        Close(run);
    }
    InterviewHarness reader(file);
    reader.ReadBack();
    // The rows read back cell for cell, including the gap between 31/10/2002 and 01/02/2003.
    QCOMPARE(Cells(kBlindRateTable), periods);
    QVERIFY(FieldChecked(kBlindRateYes));
    FreeFieldStore();
}

// A renamed spouse's rows follow the new name; a deleted spouse's rows go with the spouse, after
// the warning.
void TestSpousesEndToEnd::renamingAndDeletingASpouse()
{
    const std::string file = File(QStringLiteral("RENAME.TAX"));
    // Ann's stored name after her given name becomes "Anne". The blanks and the grouped number are
    // kept.
    const std::string ann = "Anne  Lee (876 543 210)";
    {
        InterviewHarness run(file);
        MakeFile(file, [] {
            AddSpouse(1, "Ann  Lee (876 543 210)",
                      SpouseDetails{.given = "Ann", .family = "Lee", .tfn = "876 543 210"});
            AddSpouse(2, kBob, kBobDetails);
            SetFieldLst(kMaritalTable, FieldList{"Ann  Lee (876 543 210)", "01/07/2002", "31/12/2002", "", kBob,
                                                 "01/01/2003", "30/06/2003", ""});
        });
        // On a file with two spouses, 7818 opens on the first, Ann. Her given name is changed on
        // screen before anything is saved.
        run.Start(7818);
        Type(run, "TaxEditGiven1", QStringLiteral("Anne"));
        // Picking Bob leaves Ann, renamed.
        run.Frame()->PickListClick(1);
        // Settle lets the queued events from the pick run before the fields are read.
        InterviewHarness::Settle();
        QCOMPARE(run.Find<TTaxEdit>("TaxEditGiven1")->text(), QStringLiteral("Bob"));
        // Two Yes answers are queued because removing Bob shows two prompts. Only the second, the
        // warning, has its text checked here.
        run.prompts.Expect(PromptAnswer::Yes).Expect(PromptAnswer::Yes);
        run.Frame()->btnRemove->click();
        InterviewHarness::Settle();
        QCOMPARE(run.prompts.Shown().size(), std::size_t{2});
        QCOMPARE(run.prompts.Shown()[1].caption, std::string("Warning"));
        // The warning names the marital table because Bob's name is in one of its rows. The parts
        // are separated by "\r\r".
        QCOMPARE(run.prompts.Shown()[1].text,
                 std::string("The following information has been recorded with regard to this spouse:\r\r"
                             "Marital status will be affected you will need to update the marital status screen\r\r"
                             "Are you sure you wish to continue with this deletion?"));
        // After the deletion the list shows Ann's new name first and holds two entries.
        QCOMPARE(run.Frame()->lstPickList->item(0)->text(), QString::fromStdString(ann));
        QCOMPARE(run.Frame()->lstPickList->count(), 2);
        Close(run);
    }
    InterviewHarness reader(file);
    reader.ReadBack();
    // Bob's row has gone with him, and Ann's row now carries "Anne".
    QCOMPARE(SpouseNames(), std::vector<std::string>{ann});
    QCOMPARE(Cells(kMaritalTable), (QStringList{QString::fromStdString(ann), "01/07/2002", "31/12/2002", ""}));
    FreeFieldStore();
}

// A spouse stored by an earlier run, left unchanged: the name and the rows naming the spouse keep
// every byte, whatever blanks the stored name has between its parts.
void TestSpousesEndToEnd::leavingAnUnchangedSpouseKeepsItsName_data()
{
    // Each row gives the parts the spouse was stored with, and the stored name built from them.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("tfn");
    QTest::addColumn<QString>("stored");

    // The double blank stands for the empty other name.
    QTest::newRow("no other names") << "Ann" << "" << "Lee" << "876 543 210" << "Ann  Lee (876 543 210)";
    QTest::newRow("other names") << "Ann" << "Maree" << "Lee" << "876 543 210" << "Ann Maree Lee (876 543 210)";
    // With no given or other name, the stored name starts with two blanks.
    QTest::newRow("no given name") << "" << "" << "Lee" << "876 543 210" << "  Lee (876 543 210)";
}

void TestSpousesEndToEnd::leavingAnUnchangedSpouseKeepsItsName()
{
    QFETCH(QString, given);
    QFETCH(QString, other);
    QFETCH(QString, family);
    QFETCH(QString, tfn);
    QFETCH(QString, stored);
    const std::string name = stored.toStdString();
    // The stored name heads the first marital row, and a Single row follows. Both rows must read
    // back unchanged.
    const QStringList table{stored, "01/07/2002", "31/12/2002", "", "Single", "01/01/2003", "30/06/2003", ""};

    const std::string file = File(QStringLiteral("KEEP.TAX"));
    {
        InterviewHarness run(file);
        MakeFile(file, [&] {
            // Positional order is given, family, tfn, other, matching the designated initializers
            // used elsewhere.
            AddSpouse(1, name, SpouseDetails{given.toStdString(), family.toStdString(), tfn.toStdString(), other.toStdString()});
            FieldList cells;
            for (const QString& cell : table)
                cells.push_back(cell.toStdString());
            SetFieldLst(kMaritalTable, cells);
        });
        // 7818 opens on the stored spouse. Its fields must show the stored parts, so that Next
        // with no edits has nothing to change.
        run.Start(7818);
        QCOMPARE(run.Find<TTaxEdit>("TaxEditFamily")->text(), family);
        QCOMPARE(run.Find<TTaxEdit>("TaxEditGiven2")->text(), other);
        run.Next();
        // Next is accepted without a prompt, and the name and table must keep every byte,
        // including leading or doubled blanks.
        QCOMPARE(run.Shown(), 7819);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
        Close(run);
    }
    InterviewHarness reader(file);
    reader.ReadBack();
    QCOMPARE(SpouseNames(), std::vector<std::string>{name});
    QCOMPARE(Cells(kMaritalTable), table);
    FreeFieldStore();
}

// --- Refusals: the box, its exact text, and where the user stands afterwards ------------------------

enum class Case {
    SpouseTFNSameAsClaimant,
    SpouseTFNMissing,
    SpouseBornOnFirstDay,
    SpouseBornTheDayBefore,
    SpouseDiedAfterTheYear,
    SpouseDiedOnLastDay,
    RadioPairUnanswered,
    PercentageOnSingleRow,
    BlindPeriodsReversed,
    BlindNoPeriodsDeleted,
    BlindNoPeriodsKept,
};

void TestSpousesEndToEnd::refusalsAreExplained_data()
{
    // which holds the Case as an int. answers lists the prompt replies to queue, one character
    // each. caption and text describe the single expected prompt, with an empty caption meaning
    // none. after is the screen the user stands on afterwards.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");

    const auto row = [](const char* name, Case c, int start, const char* answers, const char* caption,
                        const QString& text, int after) {
        QTest::newRow(name) << int(c) << start << answers << caption << text << after;
    };
    row("same TFN as the claimant", Case::SpouseTFNSameAsClaimant, 7818, "O", "Error",
        "Your spouse's tax file number can not be the same as your tax file number.", 7818);
    row("TFN missing", Case::SpouseTFNMissing, 7818, "O", "Error",
        "You must specify your spouse's tax file number or check TFN exemption.", 7818);
    row("born 01/07/2002", Case::SpouseBornOnFirstDay, 7818, "O", "Error",
        "Check spouse's date of birth. Date of birth must be before the start of the income year.", 7818);
    // 30/06/2002 is the last day before the income year, so no prompt is shown and Next reaches
    // 7819.
    row("born 30/06/2002", Case::SpouseBornTheDayBefore, 7818, "", "", "", 7819);
    row("died 01/07/2003", Case::SpouseDiedAfterTheYear, 7818, "O", "Error",
        "Check spouse's date of death. If your spouse did not die within this income year leave this field blank.",
        7818);
    // The year's last day is still within it, so the death date is accepted.
    row("died 30/06/2003", Case::SpouseDiedOnLastDay, 7818, "", "", "", 7819);
    row("a radio pair unanswered", Case::RadioPairUnanswered, 7820, "O", "Error",
        "Please make a selection from each radio button pair before moving on.", 7820);
    row("50 on a Single row", Case::PercentageOnSingleRow, 7821, "O", "Error",
        "Leave this field blank. This field is not relevant for single parent families.", 7821);
    row("blind-rate period reversed", Case::BlindPeriodsReversed, 7824, "O", "Error",
        QString::fromLatin1(kDateOrderMessage), 7824);
    const QString clearPeriods = QStringLiteral(
        "You have already entered periods in which you or your spouse were in receipt of the blind rate of social "
        "security pension or the blind rate of service pension or income support supplement. As you have selected "
        "\"No\", this information will now be deleted.\r\rAre you sure you wish to continue?");
    // Y confirms the deletion and moves on to 7825. N keeps the periods and stays on 7823.
    row("no blind rate: periods deleted", Case::BlindNoPeriodsDeleted, 7823, "Y", "Periods already entered",
        clearPeriods, 7825);
    row("no blind rate: periods kept", Case::BlindNoPeriodsKept, 7823, "N", "Periods already entered", clearPeriods,
        7823);
}

void TestSpousesEndToEnd::refusalsAreExplained()
{
    QFETCH(int, which);
    QFETCH(int, start);
    QFETCH(QString, answers);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, after);
    const Case c = Case(which);

    // The case number in the file name gives every row its own data file.
    const std::string file = File(QStringLiteral("REFUSE%1.TAX").arg(which));
    InterviewHarness run(file);
    // Used only by the two blind-rate cases, so that answering No meets periods already entered.
    const FieldList periods{"You", "01/07/2002", "31/10/2002"};
    MakeFile(file, [&] {
        AddSpouse(1, kBob, kBobDetails);
        if (c == Case::BlindNoPeriodsDeleted || c == Case::BlindNoPeriodsKept)
            SetFieldLst(kBlindRateTable, periods);
        if (c == Case::PercentageOnSingleRow)
            SetFieldLst(kMaritalTable, FieldList{"Single", "01/07/2002", "30/06/2003", ""});
        // Starting on the spouse screen opens a new spouse.
        SetFieldStr(1279, "-2");
    });
    run.Start(start);
    QCOMPARE(run.Shown(), start);
    // Answers are queued before acting, so each prompt finds its reply waiting. Pending() being 0
    // later proves every queued reply was used. Anything other than Y or N queues Ok.
    for (QChar a : answers)
        run.prompts.Expect(a == 'Y' ? PromptAnswer::Yes : a == 'N' ? PromptAnswer::No : PromptAnswer::Ok);

    switch (c) {
    case Case::SpouseTFNSameAsClaimant: TypeSpouse(run, "Ann", "", "Lee", "123456782"); break;
    // Only the family name is typed, so the tax file number is empty and no exemption is ticked.
    case Case::SpouseTFNMissing: Type(run, "TaxEditFamily", QStringLiteral("Lee")); break;
    case Case::SpouseBornOnFirstDay: TypeSpouse(run, "Ann", "", "Lee", "876543210", "01/07/2002"); break;
    case Case::SpouseBornTheDayBefore: TypeSpouse(run, "Ann", "", "Lee", "876543210", "30/06/2002"); break;
    case Case::SpouseDiedAfterTheYear:
    case Case::SpouseDiedOnLastDay:
        TypeSpouse(run, "Ann", "", "Lee", "876543210");
        // TaxEdit6 takes the date of death. Every other field comes from TypeSpouse, which is
        // valid.
        Type(run, "TaxEdit6", c == Case::SpouseDiedOnLastDay ? QStringLiteral("30/06/2003") : QStringLiteral("01/07/2003"));
        break;
    case Case::RadioPairUnanswered:
        // Two of the three radio pairs are answered, and the separation pair is left empty.
        Click(run, "RadioButtonInAtStartYes");
        Click(run, "RadioButtonNoBld");
        break;
    case Case::PercentageOnSingleRow: {
        auto* grid = run.Find<TXGrid>("XGrid1");
        QVERIFY(grid->SelectCell(3, 1));
        // The 50 goes into the grid's in-place editor, and Tab leaving the cell brings the
        // refusal. That is why no Next follows for this case. The cell must be empty afterwards.
        QTest::keyClicks(reinterpret_cast<QWidget*>(grid->InplaceEditor()), QStringLiteral("50"));
        QTest::keyClick(reinterpret_cast<QWidget*>(grid->InplaceEditor()), Qt::Key_Tab);
        QVERIFY(grid->Cells(3, 1).isEmpty());
        break;
    }
    case Case::BlindPeriodsReversed: FillTable(run, {"You", "01/03/2003", "01/02/2003"}); break;
    case Case::BlindNoPeriodsDeleted:
    case Case::BlindNoPeriodsKept: break;
    }
    // The blind-rate cases answer No on 7823, where the deletion prompt appears.
    if (c == Case::BlindNoPeriodsDeleted || c == Case::BlindNoPeriodsKept)
        run.No();
    else if (c != Case::PercentageOnSingleRow)
        run.Next();

    QCOMPARE(run.Shown(), after);
    QCOMPARE(run.prompts.Pending(), std::size_t{0});
    if (caption.isEmpty()) {
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    } else {
        QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].caption), caption);
        QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].text), text);
    }
    if (c == Case::BlindNoPeriodsKept || c == Case::BlindNoPeriodsDeleted) {
        // After Y the list is gone or empty. After N it still holds the seeded period.
        const std::optional<FieldList> kept = GetFieldLst(kBlindRateTable);
        QCOMPARE(kept && !kept->empty(), c == Case::BlindNoPeriodsKept);
    }
    // The host ends the run; a refused screen keeps the user until then.
    QCOMPARE(run.End(), 1);
}

// Keys only: the accelerators answer the questions, Tab and typing fill the fields and the table,
// Space ticks the boxes and the radio buttons.
void TestSpousesEndToEnd::keyboardAloneWalksTheSpouseSection()
{
    // Keys only, and checked against the live store. There is no read-back, so SpouseNames() and
    // Cells() see the running interview's data.
    InterviewHarness run(File(QStringLiteral("KEYS.TAX")));
    run.MakeDataFile();
    run.Start(7817);
    keyboard_steps::Reactivate();
    // Accelerator keys act asynchronously, so each screen change is waited for with QTRY_COMPARE.
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7818);
    // The spouse's family name is where typing starts.
    QTRY_VERIFY(QApplication::focusWidget() == run.Find<TTaxEdit>("TaxEditFamily"));
    Type(QStringLiteral("Lee"));
    Key(Qt::Key_Tab);
    // Tab from the family name reaches the given name.
    Type(QStringLiteral("Ann"));
    // TabTo tabs until the named field has focus, which skips the other names. That leaves the
    // double blank checked at the end.
    TabTo("TaxEdit3");
    Type(QStringLiteral("12/03/1970"));
    TabTo("chbSexFemale");
    Key(Qt::Key_Space);
    TabTo("TaxeditTFN");
    Type(QStringLiteral("876543210"));
    TabTo("TaxEditState");
    // The lowercase "nt" shows as "NT", which the next line checks.
    Type(QStringLiteral("nt"));
    QCOMPARE(run.Find<TTaxEdit>("TaxEditState")->text(), QStringLiteral("NT"));
    for (const char* income : {"TaxEdit7", "TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"}) {
        TabTo(income);
        Type(QStringLiteral("0"));
    }
    // Alt+N answers No on 7818's question, and again on 7819 to add no further spouse.
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7819);
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7820);
    // Tab reaches a pair at its Yes; the arrow keys move to No within the pair.
    TabTo("RadioButtonInAtStartYes");
    Key(Qt::Key_Space);
    // Right moves from Yes to No within the pair, and Space ticks it.
    for (const char* pair : {"RadioButtonYesSep", "RadioButtonYesBld"}) {
        TabTo(pair);
        Key(Qt::Key_Right);
        Key(Qt::Key_Space);
    }
    QVERIFY(run.Find<QRadioButton>("RadioButtonNoSep")->isChecked());
    QVERIFY(run.Find<QRadioButton>("RadioButtonNoBld")->isChecked());
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7822);
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7823);
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7824);
    // The table has the focus: pick "You" with the keyboard, then the dates.
    QTRY_VERIFY(QApplication::focusWidget() && run.Find<TXGrid>("XGrid1")->isAncestorOf(QApplication::focusWidget()));
    // Typing "You" in the first cell picks that recipient. Each Tab then moves to the next cell,
    // and the last Tab commits the end date.
    Type(QStringLiteral("You"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("01/07/2002"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("31/12/2002"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7825);
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7826);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    // The stored name has two blanks because the other names were skipped.
    QCOMPARE(SpouseNames(), std::vector<std::string>{"Ann  Lee (876 543 210)"});
    QCOMPARE(Cells(kBlindRateTable), (QStringList{"You", "01/07/2002", "31/12/2002"}));
    // Alt+C is Cancel, which must send the closed-by-user notice.
    Key(Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
    QCOMPARE(run.End(), 1);
}

FTB_TEST_SUITE(TestSpousesEndToEnd)
#include "test_e2e_spouses.moc"
