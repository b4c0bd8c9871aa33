// The payers and the spousal maintenance (7837 to 7849) end to end: through the exports, the main
// window, the frame, the screens, the prompt seam and the data file; and what ftbtool reads from
// the file afterwards.
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

#include "claim_steps.h"
#include "deletion_integrity.h"
#include "interview_harness.h"
#include "keyboard_steps.h"
#include "maintenance_family.h"
#include "qtest_suites.h"
#include "validation.h"
#include "xgrid.h"
#include "xgrid_parts.h"

namespace {

using claim_steps::Cells;
using claim_steps::FillTable;
using claim_steps::Ftbtool;
using claim_steps::RunSteps;
using claim_steps::Step;
using keyboard_steps::Key;
using keyboard_steps::PickFirst;
using keyboard_steps::Reactivate;
using keyboard_steps::Type;

using maintenance_family::Members;

// The spouse names written into the family; the deletion prompts and the side-panel list are
// compared against these exact strings.
const std::string kAnn = "Ann Lee";
const std::string kBob = "Bob Stone";

// Picks `entry` from the drop-down list of a cell, as the mouse would.
void Pick(InterviewHarness& run, int col, int row, const QString& entry, const QStringList& offered)
{
    // Each QVERIFY or QCOMPARE here returns from Pick on failure, so a missing grid or an
    // unexpected list stops the helper before it touches the cell.
    auto* grid = run.Find<TXGrid>("XGrid1");
    QVERIFY(grid);
    grid->setFocus();
    QVERIFY(grid->SelectCell(col, row));
    grid->DropDown();
    QVERIFY(grid->ListVisible());
    // The drop-down must offer exactly `offered`, in that order. A list that is sorted differently
    // or has an extra entry fails here, before any pick is made.
    QStringList entries;
    for (int i = 0; i < grid->PopupList()->count(); ++i)
        entries << grid->PopupList()->item(i)->text();
    QCOMPARE(entries, offered);
    // Sets both the current row and the selection, as a click on the item does. CloseUp(true) then
    // accepts the pick, and the cell must afterwards hold the chosen text.
    grid->PopupList()->setCurrentRow(int(entries.indexOf(entry)));
    grid->PopupList()->item(int(entries.indexOf(entry)))->setSelected(true);
    grid->CloseUp(true);
    QCOMPARE(grid->Cells(col, row), entry);
}

// Reads tag 1106 from the spouse worksheet at `index` (0 for the first spouse). A value that is
// not a string comes back as empty, so an unset answer compares equal to std::string().
std::string SpouseAnswer(int index)
{
    const WorksheetVariant v = WorksheetValue(kSpouseWorksheetGroup, index, 1106);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

}  // namespace

// Each test writes its own family into a .TAX file in the temporary directory, drives the
// interview through an InterviewHarness, and where needed opens a second harness on the same file
// to read back what was saved.
class TestMaintenanceEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Gives each test its own file name, so data-driven rows never share a file. For example, the
    // PayerTooLong row of the refusals builds "REFUSE2.TAX".
    std::string File(const QString& name) const { return dir_.filePath(name).toStdString(); }

    // Cancel must raise exactly one kFtbClosedByUser notification, and End must return 1. Tests
    // call this before reading the file back.
    static void Close(InterviewHarness& run)
    {
        run.Click("BtnCancel");
        QCOMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
        QCOMPARE(run.End(), 1);
    }

private slots:
    // QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the
    // slot of the same name without that suffix.
    void payersAndSpousalMaintenanceReachTheFile();
    void noPayersConfirmed_data();
    void noPayersConfirmed();
    void keptSpouseMaintenanceLeadsBackToTheClaimant();
    void refusalsAreExplained_data();
    void refusalsAreExplained();
    void keyboardAloneCompletesTheSpousalClaim();
    void dependantMaintenanceReachesTheFile();
    void dependantRefusals_data();
    void dependantRefusals();
    void noDependantMaintenanceKeepsARefusedTable();
    void keyboardAloneCompletesTheDependantClaim();
};

void TestMaintenanceEndToEnd::payersAndSpousalMaintenanceReachTheFile()
{
    const std::string file = File(QStringLiteral("SPOUSAL.TAX"));
    // The first member group holds the spouses and the second holds the dependants, as the
    // SpouseSheet and Dependant indices in the other tests show. Here there is one spouse, Ann,
    // and one dependant, Cy.
    maintenance_family::Write(file, Members{{kAnn}, {"Cy Lee"}, {}});
    const QStringList payers{"Adam Payer", "Zoe Payer"};
    const QStringList capital{"Zoe Payer", "01/07/2002", "30/06/2003", "3650", "100"};
    const QStringList periods{"Adam Payer", "01/07/2002", "31/12/2002", "1840"};
    {
        InterviewHarness run(file);
        run.Start(7837);
        // Only Cy is listed, at index 0.
        QCOMPARE(maintenance_family::Relevant(), FieldList{"0=Cy Lee"});
        // Each step pairs an action on the current screen with the screen number the flow must
        // show after it.
        const std::vector<Step> claim{
            {[](InterviewHarness& r) { r.Next(); }, 7839},
            {[](InterviewHarness& r) {
                 // Payers are typed in as Zoe, then Adam, but are read back, and offered in the
                 // drop-down, as Adam, then Zoe.
                 FillTable(r, {"Zoe Payer", "Adam Payer"});
                 r.Next();
             },
             7842},
            {[](InterviewHarness& r) { r.Next(); }, 7843},
            {[](InterviewHarness& r) { r.Yes(); }, 7844},
            {[](InterviewHarness& r) {
                 // On the first visit to 7844 the index is -1, which stands for the claimant. The
                 // 7844 to 7847 loop runs once for the claimant before it reaches any spouse.
                 QCOMPARE(GetIndexField(kTagSpouseIndex), -1);
                 r.Yes();
             },
             7845},
            {[](InterviewHarness& r) { r.Yes(); }, 7846},
            {[&](InterviewHarness& r) {
                 // Row 1 is the first data row. Only the payer column goes through the drop-down;
                 // the other capital cells are set directly.
                 Pick(r, 0, 1, capital[0], payers);
                 for (int col = 1; col < capital.size(); ++col)
                     r.Find<TXGrid>("XGrid1")->SetCells(col, 1, capital[col]);
                 r.Next();
             },
             7847},
            {[&](InterviewHarness& r) {
                 FillTable(r, periods);
                 r.Next();
             },
             7844},
            {[](InterviewHarness& r) {
                 // Back on 7844 after the claimant's tables, the index has moved to the first
                 // spouse, 0. Answering No leaves the loop for 7848.
                 QCOMPARE(GetIndexField(kTagSpouseIndex), 0);
                 r.No();
             },
             7848},
            {[](InterviewHarness& r) { r.Yes(); }, 7849},
        };
        RunSteps(run, claim);
        Close(run);
        // The whole flow passes without a single refusal or confirmation box.
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    }
    {
        // A fresh harness on the same file checks that the data survived the save, not just that
        // it sits in memory. FreeFieldStore releases what ReadBack loaded before the next test
        // starts.
        InterviewHarness reader(file);
        reader.ReadBack();
        QCOMPARE(Cells(kTagPayersList), payers);
        // Tag 1260 holds the capital row and 1261 holds the period row, cell for cell as they were
        // entered.
        QCOMPARE(Cells(1260), capital);
        QCOMPARE(Cells(1261), periods);
        QCOMPARE(GetFieldStr(1257), std::string("1"));
        QCOMPARE(SpouseAnswer(0), std::string("1"));
        FreeFieldStore();
    }
    // The claimant's two payers, renumbered in order of first appearance: Zoe's capital item over
    // the whole year (10 a day) and Adam's half year (1840 over 184 days).
    const QByteArray payersJson = Ftbtool(file, QStringLiteral("payers"), maintenance_family::kIdentity);
    QVERIFY2(payersJson.contains(R"("start": "01/07/2002")") && payersJson.contains(R"("end": "30/06/2003")") &&
                 payersJson.contains(R"("end": "31/12/2002")") && payersJson.contains(R"("amount": 3650)") &&
                 payersJson.contains(R"("amount": 1840)") && payersJson.contains(R"("payer": 2)"),
             payersJson.constData());
}

// 7840 on both answers: Yes leaves the maintenance out when no dependant's maintenance counts, and
// goes on to the dependants' maintenance otherwise; No goes back to the list.
void TestMaintenanceEndToEnd::noPayersConfirmed_data()
{
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("after");
    // noPayers is the expected state of FieldChecked(1265) after the answer: set after Yes and
    // clear after No.
    QTest::addColumn<bool>("noPayers");
    QTest::newRow("Yes, nobody relevant") << false << true << 7850 << true;
    QTest::newRow("Yes, a relevant child") << true << true << 7851 << true;
    QTest::newRow("No") << true << false << 7839 << false;
}

void TestMaintenanceEndToEnd::noPayersConfirmed()
{
    QFETCH(bool, child);
    QFETCH(bool, confirm);
    QFETCH(int, after);
    QFETCH(bool, noPayers);
    const std::string file = File(QStringLiteral("NOPAYERS%1%2.TAX").arg(child).arg(confirm));
    // With `child`, Cy sits in the dependant group. Otherwise the only member, "Old", sits in the
    // third group, and the first row expects that member not to lead on to the dependants'
    // maintenance.
    maintenance_family::Write(file, Members{{}, child ? std::vector<std::string>{"Cy"} : std::vector<std::string>{},
                                            child ? std::vector<std::string>{} : std::vector<std::string>{"Old"}});
    InterviewHarness run(file);
    run.Start(7839);
    // Next on an empty payer table does not move on; it asks on 7840 whether there are no payers.
    run.Next();
    QCOMPARE(run.Shown(), 7840);
    confirm ? run.Yes() : run.No();
    QCOMPARE(run.Shown(), after);
    QCOMPARE(FieldChecked(1265), noPayers);
    run.End();
}

// 7843 No with maintenance entered for two spouses: keeping the second spouse's maintenance leads
// to 7844 for the claimant, first of all.
void TestMaintenanceEndToEnd::keptSpouseMaintenanceLeadsBackToTheClaimant()
{
    const std::string file = File(QStringLiteral("KEPT.TAX"));
    // Ann gets a period row under tag 729 and Bob gets a capital row under tag 728, both naming
    // Adam, the only listed payer.
    const FieldList annPeriod{"Adam", "01/07/2002", "30/06/2003", "1000"};
    const FieldList bobCapital{"Adam", "01/07/2002", "30/06/2003", "5000", "50"};
    maintenance_family::Write(file, Members{{kAnn, kBob}, {}, {}}, [&] {
        SetFieldLst(kTagPayersList, FieldList{"Adam"});
        fixture::Family::SpouseSheet(1).Table(729, annPeriod);
        fixture::Family::SpouseSheet(2).Table(728, bobCapital);
    });
    {
        InterviewHarness run(file);
        run.Start(7843);
        // The answers are queued in the order the boxes appear: Yes deletes Ann's maintenance, and
        // No keeps Bob's.
        run.prompts.Expect(PromptAnswer::Yes).Expect(PromptAnswer::No);
        // No on 7843 asks about each spouse who has maintenance entered, one box per spouse.
        // Keeping any of it leads back to 7844 instead of leaving the maintenance screens.
        run.No();
        QCOMPARE(run.Shown(), 7844);
        QCOMPARE(GetIndexField(kTagSpouseIndex), -1);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{2});
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string name = i == 0 ? kAnn : kBob;
            QCOMPARE(run.prompts.Shown()[i].caption, "Deleting maintenance information for " + name);
            QCOMPARE(run.prompts.Shown()[i].text, "Maintenance information has been entered for " + name +
                                                      " are you sure you want to continue with this deletion?");
        }
        Close(run);
    }
    InterviewHarness reader(file);
    reader.ReadBack();
    // SpouseSheet(1) is worksheet index 0. Ann's period table is gone, while Bob's capital row at
    // index 1 is unchanged.
    QVERIFY(WorksheetList(kSpouseWorksheetGroup, 0, 729).empty());
    QCOMPARE(WorksheetList(kSpouseWorksheetGroup, 1, 728), bobCapital);
    // Both spouses count as answered even though only Bob kept his table.
    QCOMPARE(SpouseAnswer(0), std::string("1"));
    QCOMPARE(SpouseAnswer(1), std::string("1"));
    QCOMPARE(GetFieldStr(1257), std::string("1"));
    FreeFieldStore();
}

// --- Refusals: the box, its exact text, and where the user stands afterwards ------------------------

enum class Case { StartBeforeYear, EndAfterYear, PayerTooLong, NewWorksheetPicked, EditExistingPayer };

void TestMaintenanceEndToEnd::refusalsAreExplained_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // The %1 is filled with the column heading of the offending date. A bare \r separates the two
    // sentences of the box.
    const QString outside = QStringLiteral(
        "At least one date for \"%1\" is outside the income year.\rPlease ensure all dates entered are within the "
        "income year (01/07/2002 to 30/06/2003) before moving on.");
    // The enum is stored as an int so the column needs no metatype registration;
    // refusalsAreExplained casts it back.
    QTest::newRow("7847 starts 15/06/2002") << int(Case::StartBeforeYear) << 7847 << "Error"
                                            << outside.arg("Start Date of Period");
    QTest::newRow("7847 ends 31/07/2003") << int(Case::EndAfterYear) << 7847 << "Error"
                                          << outside.arg("End Date of Period");
    QTest::newRow("7846 payer of 31 characters") << int(Case::PayerTooLong) << 7846 << "Error"
                                                 << "Payer name cannot be longer than 30 characters";
    QTest::newRow("7844 create new worksheet") << int(Case::NewWorksheetPicked) << 7844 << "Information"
                                               << "Worksheets cannot be added from this screen. Edit existing "
                                                  "worksheets only.";
    QTest::newRow("7839 typing over a payer")
        << int(Case::EditExistingPayer) << 7839 << "Error"
        << "You cannot delete or edit records already in this table.\r\n\r\nIf you have added a payer incorrectly, "
           "and you do not enter their name in later screens Vorn will ignore the incorrect payer.";
}

void TestMaintenanceEndToEnd::refusalsAreExplained()
{
    QFETCH(int, which);
    QFETCH(int, start);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    const Case c = Case(which);

    const std::string file = File(QStringLiteral("REFUSE%1.TAX").arg(which));
    maintenance_family::Write(file, Members{{kAnn}, {}, {}}, [&] {
        SetFieldLst(kTagPayersList, FieldList{"Adam"});
        // Every case starts with Adam as the only payer and tag 1279 set to "-1".
        SetFieldStr(1279, "-1");
        if (c == Case::NewWorksheetPicked) {
            // Everyone has answered: the side panel offers the people.
            SetFieldStr(1257, "1");
            fixture::Family::SpouseSheet(1).Str(1106, "1");
        }
    });
    InterviewHarness run(file);
    run.Start(start);
    QCOMPARE(run.Shown(), start);
    auto* grid = run.Find<TXGrid>("XGrid1");
    switch (c) {
    case Case::StartBeforeYear:
    case Case::EndAfterYear:
        // One box is expected, answered Ok. The date outside the income year stops Next, and tag
        // 1257 stays unset.
        run.prompts.Expect(PromptAnswer::Ok);
        FillTable(run, {"Adam", c == Case::StartBeforeYear ? "15/06/2002" : "01/07/2002",
                        c == Case::StartBeforeYear ? "30/06/2003" : "31/07/2003", "500"});
        run.Next();
        QCOMPARE(GetFieldStr(1257), std::string());
        break;
    case Case::PayerTooLong:
        // The first input of 31 characters is refused with an error box answered Ok, and the
        // prompt then asks again. The second input of 30 characters is accepted and appended after
        // Adam.
        run.prompts.ExpectInput(std::string(31, 'P')).Expect(PromptAnswer::Ok).ExpectInput(std::string(30, 'P'));
        run.Find<QPushButton>("BtnAddPayer")->click();
        QCOMPARE(Cells(kTagPayersList), (QStringList{"Adam", QString(30, 'P')}));
        // Shown()[0] is the input prompt itself; the refusal that is compared at the end is
        // Shown()[1].
        QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].caption), QStringLiteral("Add Maintenance Payer"));
        QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].text), QStringLiteral("Enter the name of the new payer below:"));
        break;
    case Case::NewWorksheetPicked: {
        // The side panel lists three entries: "You" at index 0, Ann at index 1, and at index 2 the
        // entry that this row's name calls creating a new worksheet.
        QListWidget* list = run.Frame()->ListBoxFFS;
        QVERIFY(run.Frame()->PanelFreeFormSelect->isVisible());
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QString::fromStdString(kAnn));
        run.prompts.Expect(PromptAnswer::Ok);
        // Picking index 2 is refused with an Information box. The index stays on the claimant, -1,
        // and the selection goes back to "You".
        run.Frame()->ListBoxFFSClick(2);
        QCOMPARE(GetIndexField(kTagSpouseIndex), -1);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("You"));
        break;
    }
    case Case::EditExistingPayer:
        run.prompts.Expect(PromptAnswer::Ok);
        QVERIFY(grid);
        grid->setFocus();
        grid->SelectCell(0, 1);
        // Typing into the cell of a payer already in the table raises the error, and the cell
        // keeps "Adam".
        QTest::keyClick(reinterpret_cast<QWidget*>(grid->InplaceEditor()), Qt::Key_X);
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("Adam"));
        break;
    }
    // Whatever was refused, the user is still on the screen they started on.
    QCOMPARE(run.Shown(), start);
    // For the payer case the last box is the re-asked input prompt, so the error is taken from
    // index 1; every other case ends on its refusal box.
    const RecordedPrompt& box = c == Case::PayerTooLong ? run.prompts.Shown()[1] : run.prompts.Shown().back();
    QCOMPARE(QString::fromStdString(box.caption), caption);
    QCOMPARE(QString::fromStdString(box.text), text);
    QCOMPARE(run.End(), 1);
}

void TestMaintenanceEndToEnd::keyboardAloneCompletesTheSpousalClaim()
{
    const std::string file = File(QStringLiteral("KEYS.TAX"));
    maintenance_family::Write(file, Members{{kAnn}, {"Cy Lee"}, {}});
    InterviewHarness run(file);
    run.Start(7837);
    Reactivate();
    // True only while keyboard focus is inside the grid, including its in-place editor. Typing is
    // only meaningful once this holds.
    const auto inGrid = [&] {
        return QApplication::focusWidget() && run.Find<TXGrid>("XGrid1") &&
               run.Find<TXGrid>("XGrid1")->isAncestorOf(QApplication::focusWidget());
    };

    // Alt+N acts as Next and Alt+Y as Yes. QTRY_COMPARE waits for the event loop to process the
    // key before comparing.
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7839);
    QTRY_VERIFY(inGrid());
    Type(QStringLiteral("Zoe Payer"));
    // Down moves to a new row, so the second payer gets its own row.
    Key(Qt::Key_Down);
    Type(QStringLiteral("Adam Payer"));
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7842);
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7843);
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7844);
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7845);
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7846);
    QTRY_VERIFY(inGrid());
    // PickFirst takes the first drop-down entry. That is Adam Payer, since the list is sorted, so
    // here both tables name Adam, unlike the mouse test where the capital row names Zoe.
    PickFirst(run);
    Type(QStringLiteral("01/07/2002"));
    for (const char* cell : {"30/06/2003", "3650", "100"}) {
        // Tab moves to the next column of the same row.
        Key(Qt::Key_Tab);
        Type(QString::fromLatin1(cell));
    }
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7847);
    // Reactivate is called after screens that hold a grid, before waiting for focus to reach it.
    Reactivate();
    QTRY_VERIFY(inGrid());
    PickFirst(run);
    Type(QStringLiteral("01/07/2002"));
    for (const char* cell : {"31/12/2002", "1840"}) {
        Key(Qt::Key_Tab);
        Type(QString::fromLatin1(cell));
    }
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7844);
    Reactivate();
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7848);
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7849);
    // No prompt at all: every value entered by keyboard passed the screens' checks.
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    QCOMPARE(Cells(kTagPayersList), (QStringList{"Adam Payer", "Zoe Payer"}));
    // These are checked in memory, before any close or read-back.
    QCOMPARE(Cells(1260), (QStringList{"Adam Payer", "01/07/2002", "30/06/2003", "3650", "100"}));
    QCOMPARE(Cells(1261), (QStringList{"Adam Payer", "01/07/2002", "31/12/2002", "1840"}));
    // Alt+C closes, just as the Cancel button does in Close.
    Key(Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
    QCOMPARE(run.End(), 1);
}

namespace {

// Same as SpouseAnswer, for the dependant worksheets: tag 1106, with an empty string when the
// value is not a string.
std::string DependantAnswer(int index)
{
    const WorksheetVariant v = WorksheetValue(kDependantWorksheetGroup, index, 1106);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

// 7858 passes on to its problem list at once when the claim is not complete.
bool ReachedValidation(const InterviewHarness& run)
{
    // Requires both that 7858 appears in ScreenHistory and that the current screen is 7858 or
    // 7859, so passing straight on to the problem list still counts.
    return std::find(ScreenHistory.begin(), ScreenHistory.end(), 7858) != ScreenHistory.end() &&
           (run.Shown() == 7858 || run.Shown() == 7859);
}

}  // namespace

void TestMaintenanceEndToEnd::dependantMaintenanceReachesTheFile()
{
    const std::string file = File(QStringLiteral("DEPENDANTS.TAX"));
    // The payers are listed and the spousal maintenance answered (nobody received any).
    maintenance_family::Write(file, Members{{}, {"Cy Lee", "Di Lee"}, {}}, [] {
        SetFieldLst(kTagPayersList, FieldList{"Adam Payer", "Zoe Payer"});
        SetFieldStr(1257, "1");
    });
    const QStringList action{"You", "01/01/2000", "01/03/2000", ""};
    // The capital row's last cell, 50, halves its amount: ftbtool reports 1825 for the 3650
    // entered.
    const QStringList capital{"You", "Zoe Payer", "01/07/2002", "30/06/2003", "3650", "50"};
    const QStringList periods{"You", "Adam Payer", "01/07/2002", "31/12/2002", "1840"};
    {
        InterviewHarness run(file);
        run.Start(7851);
        const std::vector<Step> claim{
            {[](InterviewHarness& r) { r.Yes(); }, 7852},
            {[](InterviewHarness& r) {
                 // The first Yes on 7852 enters the first dependant, index 0.
                 QCOMPARE(GetIndexField(kTagDependantIndex), 0);
                 r.Yes();
             },
             7853},
            {[&](InterviewHarness& r) {
                 // Only "You" is offered as the person in the action table here.
                 Pick(r, 0, 1, "You", {"You"});
                 FillTable(r, action);
                 r.Next();
             },
             7854},
            {[](InterviewHarness& r) { r.Yes(); }, 7855},
            {[&](InterviewHarness& r) {
                 // The payer is picked in column 1, after the person in column 0, from both listed
                 // payers.
                 Pick(r, 1, 1, "Zoe Payer", {"Adam Payer", "Zoe Payer"});
                 FillTable(r, capital);
                 r.Next();
             },
             7856},
            {[&](InterviewHarness& r) {
                 FillTable(r, periods);
                 r.Next();
             },
             7852},
            {[](InterviewHarness& r) {
                 // After the first dependant's tables the flow returns to 7852 for the next
                 // dependant, index 1. No skips Di's maintenance and reaches 7857.
                 QCOMPARE(GetIndexField(kTagDependantIndex), 1);
                 r.No();
             },
             7857},
        };
        RunSteps(run, claim);
        // Yes on 7857 goes on to the validation screens.
        run.Yes();
        QVERIFY(ReachedValidation(run));
        Close(run);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    }
    {
        InterviewHarness reader(file);
        reader.ReadBack();
        const auto cells = [](int tag) {
            QStringList list;
            for (const std::string& cell : WorksheetList(kDependantWorksheetGroup, 0, tag))
                list << QString::fromStdString(cell);
            return list;
        };
        // The action row comes back as its four cells, the last one empty.
        QCOMPARE(cells(745), action.mid(0, 3) << QString());
        QCOMPARE(cells(743), capital);
        QCOMPARE(cells(744), periods);
        // Both dependants count as answered: Cy through the tables and Di through the No.
        QCOMPARE(DependantAnswer(0), std::string("1"));
        QCOMPARE(DependantAnswer(1), std::string("1"));
        FreeFieldStore();
    }
    const QByteArray payersJson = Ftbtool(file, QStringLiteral("payers"), maintenance_family::kIdentity);
    QVERIFY2(payersJson.contains(R"("end": "31/12/2002")") && payersJson.contains(R"("amount": 1840)") &&
                 payersJson.contains(R"("amount": 1825)"),
             payersJson.constData());
    // Runs ftbtool's validate on the saved file. An exit code of 0 or 1 is accepted, but no
    // warning on stdout may mention maintenance, compared case-insensitively.
    QProcess validate;
    validate.start(QStringLiteral(FTBTOOL_PATH), {QStringLiteral("validate"), QString::fromStdString(file),
                                                   QStringLiteral("--identity"),
                                                   QString::fromStdString(maintenance_family::kIdentity)});
    // The process gets up to 60000 ms to finish before the test fails.
    QVERIFY(validate.waitForFinished(60000));
    QVERIFY2(validate.exitCode() == 0 || validate.exitCode() == 1, validate.readAllStandardError().constData());
    const QByteArray warnings = validate.readAllStandardOutput();
    QVERIFY2(!warnings.toLower().contains("maintenance"), warnings.constData());
}

enum class DependantCase { EmptyTable, BaseRateRefused, BaseRateAccepted, ActionBeforeEntitlement };

void TestMaintenanceEndToEnd::dependantRefusals_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    const QString warning = QStringLiteral(
        "Are you sure you wish to continue?\r\n\r\nAs you have not entered a date on which maintenance action was "
        "taken or a maintenance exemption condition you will only be entitled to Part A base rate for this "
        "dependant.\r\n\r\nIf you select \"Yes\" you will not be required to provide further maintenance income "
        "information for this dependant.");
    // Each row's "answer" letter becomes the box answer: "Y" for Yes, "N" for No, anything else
    // for Ok.
    QTest::newRow("empty table") << int(DependantCase::EmptyTable) << QStringList{} << "O" << "Error"
                                 << "You must enter the date on which you or your spouse were first entitled to "
                                    "claim or apply for maintenance for this dependant.\r\rIf you or your spouse "
                                    "were not entitled to receive or apply for maintenance for this dependant you "
                                    "should click \"Prev\" and answer \"No\" to the question on the previous screen."
                                 << 7853;
    // The row gives an entitlement date but neither an action date nor an exemption condition,
    // which triggers the base-rate warning; No stays on 7853.
    QTest::newRow("base rate: No stays") << int(DependantCase::BaseRateRefused)
                                         << QStringList{"You", "01/01/2000", "", ""} << "N" << "Warning" << warning
                                         << 7853;
    QTest::newRow("base rate: Yes, next dependant") << int(DependantCase::BaseRateAccepted)
                                                   << QStringList{"You", "01/01/2000", "", ""} << "Y" << "Warning"
                                                   << warning << 7852;
    // An action date of 01/01/2000 before the entitlement date of 01/03/2000 is refused.
    QTest::newRow("action before entitlement")
        << int(DependantCase::ActionBeforeEntitlement) << QStringList{"You", "01/03/2000", "01/01/2000", ""} << "O"
        << "Error"
        << "The date when first maintenance action is taken must be on or after the date you were entitled to apply "
           "for maintenance."
        << 7853;
}

void TestMaintenanceEndToEnd::dependantRefusals()
{
    QFETCH(int, which);
    QFETCH(QStringList, row);
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, after);
    const std::string file = File(QStringLiteral("ACTION%1.TAX").arg(which));
    maintenance_family::Write(file, Members{{}, {"Cy Lee", "Di Lee"}, {}}, [] {
        SetFieldLst(kTagPayersList, FieldList{"Adam"});
        // Every row starts on 7853 for the first dependant, with Adam as the payer and tag 1280
        // set to "0".
        SetFieldStr(1280, "0");
    });
    InterviewHarness run(file);
    run.Start(7853);
    FillTable(run, row);
    run.prompts.Expect(answer == "Y" ? PromptAnswer::Yes : answer == "N" ? PromptAnswer::No : PromptAnswer::Ok);
    run.Next();
    QCOMPARE(run.Shown(), after);
    // Each row shows exactly one box.
    QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].caption), caption);
    QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].text), text);
    // A refusal leaves the dependant unanswered and the screen on the same dependant.
    const bool accepted = DependantCase(which) == DependantCase::BaseRateAccepted;
    // Only accepting the base-rate warning counts as an answer: the index moves to 1 and dependant
    // 0's answer becomes "1". Every other row leaves index 0 and an empty answer.
    QCOMPARE(GetIndexField(kTagDependantIndex), accepted ? 1 : 0);
    QCOMPARE(DependantAnswer(0), accepted ? std::string("1") : std::string());
    QCOMPARE(run.End(), 1);
}

// 7851 No: every relevant dependant is answered; only a refusal for the last one sends the user
// back to a dependant, so keeping the first one's table ends at the validation.
void TestMaintenanceEndToEnd::noDependantMaintenanceKeepsARefusedTable()
{
    const std::string file = File(QStringLiteral("NODEP.TAX"));
    const FieldList kept{"You", "Adam", "01/07/2002", "30/06/2003", "100"};
    maintenance_family::Write(file, Members{{}, {"Cy Lee", "Di Lee"}, {}}, [&] {
        SetFieldLst(kTagPayersList, FieldList{"Adam"});
        // Both dependants start with the same period table under tag 744.
        fixture::Family::Dependant(1).Table(744, kept);
        fixture::Family::Dependant(2).Table(744, kept);
    });
    {
        InterviewHarness run(file);
        run.Start(7851);
        // The first box, for Cy, is answered No and keeps the table; the second, for Di, is
        // answered Yes and deletes it.
        run.prompts.Expect(PromptAnswer::No).Expect(PromptAnswer::Yes);
        run.No();
        QVERIFY(ReachedValidation(run));
        QCOMPARE(run.prompts.Shown().size(), std::size_t{2});
        // The captions and texts name each dependant in the order of the family.
        QCOMPARE(run.prompts.Shown()[0].caption, std::string("Deleting maintenance information for Cy Lee"));
        QCOMPARE(run.prompts.Shown()[1].text, std::string("Maintenance information has been entered for Di Lee are "
                                                          "you sure you want to continue with this deletion?"));
        Close(run);
    }
    InterviewHarness reader(file);
    reader.ReadBack();
    // Cy's kept table is unchanged and Di's is empty, yet both count as answered.
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 744), kept);
    QVERIFY(WorksheetList(kDependantWorksheetGroup, 1, 744).empty());
    QCOMPARE(DependantAnswer(0), std::string("1"));
    QCOMPARE(DependantAnswer(1), std::string("1"));
    FreeFieldStore();
}

void TestMaintenanceEndToEnd::keyboardAloneCompletesTheDependantClaim()
{
    const std::string file = File(QStringLiteral("DEPKEYS.TAX"));
    // A single dependant, so the flow goes from 7856 straight to 7857 without returning to 7852.
    maintenance_family::Write(file, Members{{}, {"Cy Lee"}, {}},
                              [] { SetFieldLst(kTagPayersList, FieldList{"Adam Payer", "Zoe Payer"}); });
    InterviewHarness run(file);
    run.Start(7851);
    Reactivate();
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7852);
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7853);
    // The first pick selects "You". The first Tab leaves the entitlement date and the second skips
    // the action date, so the next pick lands on the exemption column.
    PickFirst(run);
    Type(QStringLiteral("01/01/2000"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    PickFirst(run);  // an exemption condition
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7854);
    Reactivate();
    // Alt+N on 7854 skips the capital table on 7855 and goes to the period table on 7856.
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7856);
    // The first pick selects the person and the second selects the payer, Adam Payer, the first
    // entry in the sorted list.
    PickFirst(run);
    PickFirst(run);
    Type(QStringLiteral("01/07/2002"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("30/06/2003"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("3650"));
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(run.Shown(), 7857);
    Reactivate();
    Key(Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(ReachedValidation(run));
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    // The first entry of the exemption list is stored as its text, "Violence or fear of violence",
    // in the row's fourth cell.
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 745),
             (std::vector<std::string>{"You", "01/01/2000", "", "Violence or fear of violence"}));
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 744),
             (std::vector<std::string>{"You", "Adam Payer", "01/07/2002", "30/06/2003", "3650"}));
    // The flow is closed from the validation screen, with the same single notification as Cancel.
    Key(Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
    QCOMPARE(run.End(), 1);
}

FTB_TEST_SUITE(TestMaintenanceEndToEnd)
#include "test_e2e_maintenance.moc"
