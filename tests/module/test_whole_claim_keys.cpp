// The two whole claims with the keyboard alone, from the first screen to the host's next item:
// Tab between the fields, Space on the boxes, the arrows within a Yes/No pair, typing and Alt+Down
// in the tables, and the buttons' accelerators.
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

#include "deletion_integrity.h"
#include "keyboard_steps.h"
#include "qtest_suites.h"
#include "validation.h"
#include "whole_claims.h"

using namespace keyboard_steps;
using claim_steps::Cells;
using claim_steps::Ftbtool;
using whole_claims::kIdentity;

namespace {

// One screen's input and where it should lead: the test runs keys against the harness, then polls
// until the shown screen equals next, so each step's next must be the screen the following step
// expects to start on.
struct KeyStep {
    std::function<void(InterviewHarness&)> keys;
    int next;  // 0: the claim is left for the host
};

// A button's accelerator, nothing else.
KeyStep Accel(char letter, int next)
{
    // The letter is captured by value because the lambda runs long after Accel has returned.
    return {[letter](InterviewHarness&) { Press(letter); }, next};
}

// A Yes/No pair reached by Tab at its Yes; No is one arrow away.
void Answer(const char* yes, bool answer)
{
    TabTo(yes);
    // Space acts on whichever button of the pair has focus, so for a No answer the Right arrow
    // first moves focus off the Yes that TabTo reached.
    if (!answer)
        Key(Qt::Key_Right);
    Key(Qt::Key_Space);
}

// Fields are visited in the order given, each reached by TabTo and then typed into; a one-entry
// list, as in Spouse's loop, fills a single field.
void Fields(const std::vector<std::pair<const char*, QString>>& fields)
{
    for (const auto& [name, text] : fields) {
        TabTo(name);
        Type(text);
    }
}

// Shared by both claims: nine accelerator-only screens from 7803 to 7813, the answers on 7813,
// then two more Accels ending on 7818, where Spouse takes over.
std::vector<KeyStep> Opening()
{
    return {Accel('N', 7804), Accel('N', 7805), Accel('N', 7806), Accel('Y', 7807), Accel('N', 7808),
            Accel('Y', 7809), Accel('Y', 7811), Accel('N', 7812), Accel('N', 7813),
            {[](InterviewHarness&) {
                 // All three amounts are zero and both overseas pairs are No, which matches what
                 // the reopened-claim test expects to find on 7813.
                 Fields({{"TEPB", "0"}, {"TEFI", "0"}, {"TEME", "0"}});
                 Answer("RadioButtonOSYes", false);
                 Answer("RadioButtonOSThisYearYes", false);
                 Press('N');
             },
             7816},
            Accel('N', 7817), Accel('Y', 7818)};
}

// [=] copies the QStrings into the step, since the step is run later, after Spouse has returned.
KeyStep Spouse(const QString& given, const QString& family, const QString& birth, const char* sex, const QString& tfn,
               const QString& income)
{
    return {[=](InterviewHarness&) {
                // Family name is filled before the given name, then the sex box is toggled with
                // Space, and the five remaining amount fields are set to zero one by one.
                Fields({{"TaxEditFamily", family}, {"TaxEditGiven1", given}, {"TaxEdit3", birth}});
                TabTo(sex);
                Key(Qt::Key_Space);
                Fields({{"TaxeditTFN", tfn}, {"TaxEdit7", income}});
                for (const char* other : {"TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
                    Fields({{other, "0"}});
                Press('N');
            },
            7819};
}

// Both children get the surname Lee; next differs because Mia (studying all year) goes straight to
// 7832 while Tom goes to 7830 first.
KeyStep Child(const char* given, const char* birth, bool studyAllYear, int next)
{
    return {[=](InterviewHarness&) {
                Fields({{"TaxEdit1", "Lee"}, {"TaxEdit2", QLatin1String(given)}, {"TaxEditDOB", QLatin1String(birth)}});
                // Each box is reached by Tab and ticked with Space; studyAllYear picks which
                // education box is ticked.
                for (const char* box : {"chbSexMale", studyAllYear ? "chbEducYes" : "chbEducNo", "chbOSNo", "chbOSThisYearNo"}) {
                    TabTo(box);
                    Key(Qt::Key_Space);
                }
                Press('N');
            },
            next};
}

// Full care, resident, no income support, no scheme, present; studying at the start when asked.
KeyStep Circumstances(bool asked)
{
    return {[asked](InterviewHarness&) {
                // RadioButton5 is answered only when asked is true, which CoupleClaim passes for
                // Tom's second circumstances screen.
                if (asked)
                    Answer("RadioButton5", true);
                Answer("RadioButton3", false);
                Answer("RadioButton7", true);
                Answer("RadioButton11", false);
                Answer("RadioButton1", false);
                TabTo("RBFullCareYes");
                Key(Qt::Key_Space);
                Press('N');
            },
            7833};
}

// A change of circumstance: its date typed, the event picked by its first letters, the care typed.
KeyStep Change(const char* date, const char* event, const char* care)
{
    // The date is typed without slashes, e.g. "15112002"; the Tab after the care value leaves the
    // cell before Next is pressed.
    return {[=](InterviewHarness&) {
                TabTo("XGrid1");
                Type(QLatin1String(date));
                Key(Qt::Key_Tab);
                PickTyped(QLatin1String(event));
                Type(QLatin1String(care));
                Key(Qt::Key_Tab);
                Press('N');
            },
            7836};
}

// From the payers list to the completion page: one payer, no spousal maintenance, and Mia's
// maintenance action and payments.
std::vector<KeyStep> Maintenance(const char* payer, const char* entitled, const char* action, const char* from,
                                 const char* amount)
{
    // Steps from 7839 to the end: payer, then Accels through 7851, Mia's action on 7853, payments
    // on 7856, and a final N whose next of 0 ends the run.
    return {
        {[payer](InterviewHarness&) {
             TabTo("XGrid1");
             Type(QLatin1String(payer));
             Press('N');
         },
         7842},
        Accel('N', 7843),
        Accel('N', 7849),
        Accel('N', 7851),
        Accel('Y', 7852),
        Accel('Y', 7853),
        {[=](InterviewHarness& r) {
             TabTo("XGrid1");
             PickFirst(r);
             Type(QLatin1String(entitled));
             Key(Qt::Key_Tab);
             Type(QLatin1String(action));
             Key(Qt::Key_Tab);
             Press('N');
         },
         7854},
        Accel('N', 7856),
        {[=](InterviewHarness& r) {
             TabTo("XGrid1");
             PickFirst(r);
             PickFirst(r);
             Type(QLatin1String(from));
             Key(Qt::Key_Tab);
             // The payments always run to 30/06/2003; only their start and amount differ between
             // the two claims.
             Type(QStringLiteral("30/06/2003"));
             Key(Qt::Key_Tab);
             Type(QLatin1String(amount));
             Key(Qt::Key_Tab);
             Press('N');
         },
         7857},
        Accel('Y', 7858),
        Accel('N', 0),
    };
}

// Opening, then the spouse, Mia, Yes on 7836 to add Tom, Tom's extra 7830 screen and care change,
// and finally the maintenance steps, appended in that order.
std::vector<KeyStep> CoupleClaim()
{
    std::vector<KeyStep> steps = Opening();
    const std::vector<KeyStep> rest{
        Spouse("Ann", "Lee", "12/03/1970", "chbSexFemale", "876543210", "31500"),
        Accel('N', 7820),
        {[](InterviewHarness&) {
             Answer("RadioButtonInAtStartYes", true);
             Answer("RadioButtonYesSep", false);
             Answer("RadioButtonYesBld", false);
             Press('N');
         },
         7822},
        Accel('N', 7823), Accel('N', 7825), Accel('N', 7826), Accel('N', 7827),
        Child("Mia", "10/05/1990", true, 7832), Circumstances(false), Accel('N', 7836), Accel('Y', 7827),
        Child("Tom", "01/02/1985", false, 7830),
        {[](InterviewHarness&) {
             // Tom's 7830 screen: 3000 in TaxEdit4, read back later as field 725, and zero in the
             // other five.
             Fields({{"TaxEdit4", "3000"}, {"TaxEdit6", "0"}, {"TaxEdit1", "0"}, {"TaxEdit2", "0"}, {"TaxEdit3", "0"},
                     {"TaxEdit5", "0"}});
             Press('N');
         },
         7832},
        Circumstances(true), Change("15112002", "Ceased full", "100"), Accel('N', 7837), Accel('N', 7839)};
    steps.insert(steps.end(), rest.begin(), rest.end());
    const std::vector<KeyStep> maintenance = Maintenance("Ray Payer", "01/01/2000", "01/03/2000", "01/07/2002", "2600");
    steps.insert(steps.end(), maintenance.begin(), maintenance.end());
    return steps;
}

// Differs from the couple: Bob, Yes to separation, which leads to 7821 and its marital status
// table, Mia as the only child, and her care falling to 50 from 01/03/2003.
std::vector<KeyStep> SingleClaim()
{
    std::vector<KeyStep> steps = Opening();
    const std::vector<KeyStep> rest{
        Spouse("Bob", "Stone", "02/04/1968", "chbSexMale", "565051603", "42000"),
        Accel('N', 7820),
        {[](InterviewHarness&) {
             Answer("RadioButtonInAtStartYes", true);
             Answer("RadioButtonYesSep", true);
             Answer("RadioButtonYesBld", false);
             Press('N');
         },
         7821},
        // Bob until the separation, then single: the name picked, the dates typed.
        {[](InterviewHarness&) {
             TabTo("XGrid1");
             PickTyped(QStringLiteral("Bob"));
             Type(QStringLiteral("01072002"));
             Key(Qt::Key_Tab);
             Type(QStringLiteral("30092002"));
             Key(Qt::Key_Tab);
             // The second Tab leaves the row's fourth cell empty, as rows of the 1250 table have
             // four cells, and moves to the next row.
             Key(Qt::Key_Tab);
             PickTyped(QStringLiteral("Single"));
             Type(QStringLiteral("01102002"));
             Key(Qt::Key_Tab);
             Type(QStringLiteral("30062003"));
             Key(Qt::Key_Tab);
             Press('N');
         },
         7822},
        Accel('N', 7823), Accel('N', 7825), Accel('N', 7826), Accel('N', 7827),
        Child("Mia", "10/05/1990", true, 7832), Circumstances(false), Change("01032003", "Change", "50"),
        Accel('N', 7837), Accel('N', 7839)};
    steps.insert(steps.end(), rest.begin(), rest.end());
    const std::vector<KeyStep> maintenance = Maintenance("Bob Stone", "01/10/2002", "15/10/2002", "01/10/2002", "3000");
    steps.insert(steps.end(), maintenance.begin(), maintenance.end());
    return steps;
}

}  // namespace

// dir_ is shared by both data rows; each row uses its own file name within it.
class TestWholeClaimKeys : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void wholeClaimWithTheKeyboardAlone_data();
    void wholeClaimWithTheKeyboardAlone();
};

// One row per whole claim; the couple flag picks the steps, file name and read-back checks.
void TestWholeClaimKeys::wholeClaimWithTheKeyboardAlone_data()
{
    QTest::addColumn<bool>("couple");
    QTest::newRow("couple with two children") << true;
    QTest::newRow("single parent, separated") << false;
}

void TestWholeClaimKeys::wholeClaimWithTheKeyboardAlone()
{
    QFETCH(bool, couple);
    const std::string file = dir_.filePath(couple ? QStringLiteral("COUPLE.TAX") : QStringLiteral("SINGLE.TAX")).toStdString();
    {
        InterviewHarness run(file, kIdentity);
        // A fresh data file is made before Start, and the first step assumes the run opens on
        // 7803.
        run.MakeDataFile();
        run.Start();
        QCOMPARE(run.Shown(), 7803);
        const std::vector<KeyStep> steps = couple ? CoupleClaim() : SingleClaim();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Reactivate();
            steps[i].keys(run);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("step %1 on %2").arg(i).arg(run.Shown())));
            // QTRY_VERIFY2 keeps processing events and retrying, so a screen change that arrives
            // after queued events still passes.
            QTRY_VERIFY2(run.Shown() == steps[i].next,
                         qPrintable(QStringLiteral("step %1: on %2, not %3").arg(i).arg(run.Shown()).arg(steps[i].next)));
        }
        // A finished claim sends exactly one notification, records 6601 as the failed screen index
        // and shows no prompt at any point.
        QCOMPARE(run.notify.received, QList<int>{kFtbClosedOutsideModule});
        QCOMPARE(GetFailedScreenIndex(), 6601);
        QCOMPARE(run.End(), 1);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    }
    // The harness has gone out of scope, so ftbtool sees the file as the run left it; any output
    // from validate fails the test.
    const QByteArray warnings = Ftbtool(file, QStringLiteral("validate"), kIdentity);
    QVERIFY2(warnings.isEmpty(), warnings.constData());

    // What the keys entered is what the mouse enters.
    InterviewHarness reader(file, kIdentity);
    reader.ReadBack();
    // The couple's check is Tom's change table in worksheet 2; the single claim's is the marital
    // status list 1250 and Mia's shared care in worksheet 1.
    if (couple) {
        LoadWorksheetQuiet(kDependantWorksheetGroup, 2);
        QCOMPARE(Cells(732), whole_claims::kTomChange);
    } else {
        QCOMPARE(Cells(1250), whole_claims::kMaritalStatus);
        LoadWorksheetQuiet(kDependantWorksheetGroup, 1);
        QCOMPARE(Cells(732), whole_claims::kSharedCare);
    }
    EmptyWorksheetFields();
    const QStringList maintenance = couple ? whole_claims::kMiaMaintenance : whole_claims::kBobMaintenance;
    std::vector<std::string> cells;
    for (const QString& cell : maintenance)
        cells.push_back(cell.toStdString());
    // Both claims then compare the maintenance list, field 744, of dependant worksheet 0, with the
    // same cells the mouse-driven test expects.
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 744), cells);
    FreeFieldStore();
}

FTB_TEST_SUITE(TestWholeClaimKeys)
#include "test_whole_claim_keys.moc"
