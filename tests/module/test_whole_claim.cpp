// A couple's whole claim from the first screen to the host's next item, through the exports, the
// main window, the frame, every section's screens, the prompt seam and the data file; then what
// ftbtool makes of the file, and the same file reopened in a second run.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

#include "deletion_integrity.h"
#include "qtest_suites.h"
#include "validation.h"
#include "whole_claims.h"

using claim_steps::Cells;
using claim_steps::Ftbtool;
using claim_steps::RunSteps;
using claim_steps::Step;
using namespace whole_claims;

class TestWholeClaim : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    std::string File(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

private slots:
    void coupleWithTwoChildrenAndMaintenance();
    void reopenedClaimKeepsEveryAnswer();
    void singleParentSeparatedDuringTheYear();
};

namespace {

// What the user sees on a screen of the reopened claim, then the same answer given again.
struct Visit {
    int screen;
    std::function<void(InterviewHarness&)> check;
    std::function<void(InterviewHarness&)> answer;
    // A screen reached without a Next (a pick from the list) has no place of its own in the history.
    bool retraced = true;
};

QString Text(InterviewHarness& r, const char* name)
{
    auto* edit = r.Find<TTaxEdit>(name);
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

bool Checked(InterviewHarness& r, const char* name)
{
    auto* button = r.Find<QAbstractButton>(name);
    return button && button->isChecked();
}

QStringList Row(InterviewHarness& r, int row)
{
    QStringList cells;
    if (auto* grid = r.Find<TXGrid>("XGrid1"))
        for (int col = 0; col < grid->ColCount(); ++col)
            cells << grid->Cells(col, row);
    return cells;
}

void Nothing(InterviewHarness&) {}

// The couple's claim as the second run finds it, screen by screen, with 7813's maintenance paid
// changed to 500.
std::vector<Visit> CoupleRevisited()
{
    return {
        {7803, Nothing, Next}, {7804, Nothing, Next}, {7805, Nothing, No}, {7806, Nothing, Yes},
        {7807, Nothing, No},   {7808, Nothing, Yes},  {7809, Nothing, Yes}, {7811, Nothing, Next},
        {7812, Nothing, Next},
        {7813,
         [](InterviewHarness& r) {
             QCOMPARE(Text(r, "TEPB"), QStringLiteral("0"));
             QCOMPARE(Text(r, "TEFI"), QStringLiteral("0"));
             QCOMPARE(Text(r, "TEME"), QStringLiteral("0"));
             QVERIFY(Checked(r, "RadioButtonOSNo") && Checked(r, "RadioButtonOSThisYearNo"));
         },
         [](InterviewHarness& r) {
             Type(r, "TEME", QStringLiteral("500"));
             r.Next();
         }},
        {7816, Nothing, Next},
        {7817, Nothing, Yes},
        {7818,
         [](InterviewHarness& r) {
             QCOMPARE(Text(r, "TaxEditGiven1"), QStringLiteral("Ann"));
             QCOMPARE(Text(r, "TaxEditFamily"), QStringLiteral("Lee"));
             QCOMPARE(Text(r, "TaxEdit3"), QStringLiteral("12/03/1970"));
             QCOMPARE(Text(r, "TaxeditTFN"), QStringLiteral("876 543 210"));
             QCOMPARE(Text(r, "TaxEdit7"), QStringLiteral("31500"));
             QVERIFY(Checked(r, "chbSexFemale"));
         },
         Next},
        {7819, Nothing, No},
        {7820,
         [](InterviewHarness& r) {
             QVERIFY(Checked(r, "RadioButtonInAtStartYes") && Checked(r, "RadioButtonNoSep") &&
                     Checked(r, "RadioButtonNoBld"));
         },
         Next},
        {7822, Nothing, Next},
        {7823, Nothing, No},
        {7825, Nothing, Next},
        {7826, Nothing, Next},
        {7827,
         [](InterviewHarness& r) {
             QCOMPARE(Text(r, "TaxEdit2"), QStringLiteral("Mia"));
             QCOMPARE(Text(r, "TaxEditDOB"), QStringLiteral("10/05/1990"));
             QVERIFY(Checked(r, "chbEducYes") && Checked(r, "chbOSNo"));
         },
         Next},
        {7832, [](InterviewHarness& r) { QVERIFY(Checked(r, "RBFullCareYes") && Checked(r, "RadioButton4")); }, Next},
        {7833, [](InterviewHarness& r) { QCOMPARE(Row(r, 1).value(0), QString()); }, Next},
        {7836, Nothing, Yes},
        // Another child is a new one; Tom is picked from the list.
        {7827, [](InterviewHarness& r) { QCOMPARE(Text(r, "TaxEdit2"), QString()); },
         [](InterviewHarness& r) {
             QCOMPARE(r.Frame()->lstPickList->item(1)->text(), kTom);
             QCOMPARE(r.Frame()->lstPickList->item(1)->text(), kTom);
             r.Frame()->PickListClick(1);
             InterviewHarness::Settle();
         }},
        {7827,
         [](InterviewHarness& r) {
             QCOMPARE(Text(r, "TaxEdit2"), QStringLiteral("Tom"));
             QCOMPARE(Text(r, "TaxEditDOB"), QStringLiteral("01/02/1985"));
             QVERIFY(Checked(r, "chbEducNo"));
         },
         Next, false},
        {7830, [](InterviewHarness& r) { QCOMPARE(Text(r, "TaxEdit4"), QStringLiteral("3000")); }, Next},
        {7832, [](InterviewHarness& r) { QVERIFY(Checked(r, "RadioButton5") && Checked(r, "RBFullCareYes")); }, Next},
        {7833, [](InterviewHarness& r) { QCOMPARE(Row(r, 1), kTomChange); }, Next},
        {7836, Nothing, No},
        {7837, Nothing, Next},
        {7839, [](InterviewHarness& r) { QCOMPARE(Row(r, 1).value(0), QStringLiteral("Ray Payer")); }, Next},
        {7842, Nothing, Next},
        {7843, Nothing, No},
        {7849, Nothing, Next},
        {7851, Nothing, Yes},
        {7852, Nothing, Yes},
        {7853, [](InterviewHarness& r) { QCOMPARE(Row(r, 1), kMiaAction); }, Next},
        {7854, Nothing, No},
        {7856, [](InterviewHarness& r) { QCOMPARE(Row(r, 1), kMiaMaintenance); }, Next},
        {7857, Nothing, Yes},
        {7858, Nothing, Nothing},
    };
}

// The family profiles that ftbtool builds from the file: one line a profile, then one a dependant's
// period.
QStringList Periods(const std::string& file)
{
    QStringList lines;
    const QJsonArray profiles = QJsonDocument::fromJson(Ftbtool(file, QStringLiteral("profile"), kIdentity)).array();
    const auto text = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); };
    for (const QJsonValue& p : profiles) {
        const QJsonObject profile = p.toObject();
        lines << QStringLiteral("%1 %2-%3 %4")
                     .arg(text(profile, "name"), text(profile, "start"), text(profile, "end"))
                     .arg(profile.value(QStringLiteral("percentage")).toInt());
        for (const QJsonValue& d : profile.value(QStringLiteral("dependants")).toArray()) {
            const QJsonObject o = d.toObject();
            lines << QStringLiteral("  %1 %2-%3 %4 %5")
                         .arg(text(o, "name"), text(o, "start"), text(o, "end"), text(o, "code"))
                         .arg(o.value(QStringLiteral("care")).toInt());
        }
    }
    return lines;
}

// The file as JSON, field by field.
QJsonObject Dump(const std::string& file)
{
    return QJsonDocument::fromJson(Ftbtool(file, QStringLiteral("dump"), kIdentity)).object();
}

}  // namespace

void TestWholeClaim::coupleWithTwoChildrenAndMaintenance()
{
    const std::string file = File("COUPLE.TAX");
    EnterCoupleClaim(file);
    if (QTest::currentTestFailed())
        return;

    const QByteArray warnings = Ftbtool(file, QStringLiteral("validate"), kIdentity);
    QVERIFY2(warnings.isEmpty(), warnings.constData());

    // One profile for the year with Ann; Tom a student until he leaves study, then a dependant
    // without a code; Mia a student all year.
    QCOMPARE(Periods(file), (QStringList{kSpouse + " 01/07/2002-30/06/2003 100",
                                         "  " + kMia + " 01/07/2002-30/06/2003 S 100",
                                         "  " + kTom + " 01/07/2002-15/11/2002 S 100",
                                         "  " + kTom + " 16/11/2002-30/06/2003  100"}));

    // What the screens stored, as a fresh process reads the file.
    InterviewHarness reader(file, kIdentity);
    reader.ReadBack();
    QCOMPARE(Cells(kTagPayersList), QStringList{QStringLiteral("Ray Payer")});
    QCOMPARE(WorksheetColumn(kSpouseWorksheetGroup, 710), std::vector<std::string>{kSpouse.toStdString()});
    LoadWorksheetQuiet(kDependantWorksheetGroup, 2);
    QCOMPARE(Cells(732), kTomChange);
    QCOMPARE(double(GetFieldVal(725)), 3000.0);
    EmptyWorksheetFields();
    std::vector<std::string> maintenance;
    for (const QString& cell : kMiaMaintenance)
        maintenance.push_back(cell.toStdString());
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 744), maintenance);
    FreeFieldStore();
}

// The second run finds every answer on its screen; a change on 7813, Next to the end and Prev
// back to the start change that answer alone.
void TestWholeClaim::reopenedClaimKeepsEveryAnswer()
{
    const std::string file = File("REOPEN.TAX");
    EnterCoupleClaim(file);
    if (QTest::currentTestFailed())
        return;
    const QJsonObject before = Dump(file).value(QStringLiteral("fields")).toObject();
    QVERIFY(!before.isEmpty());
    {
        InterviewHarness run(file, kIdentity);
        run.Start();
        const std::vector<Visit> visits = CoupleRevisited();
        const auto index = [&](int screen) {
            return std::size_t(std::find_if(visits.begin(), visits.end(), [&](const Visit& v) { return v.screen == screen; }) -
                               visits.begin());
        };
        bool changed = false;
        const auto check = [&](std::size_t i) {
            if (visits[i].screen == 7813 && changed)
                QCOMPARE(Text(run, "TEME"), QStringLiteral("500"));
            else
                visits[i].check(run);
        };
        const auto forward = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                QVERIFY2(run.Shown() == visits[i].screen,
                         qPrintable(QStringLiteral("visit %1: on %2, not %3").arg(i).arg(run.Shown()).arg(visits[i].screen)));
                check(i);
                QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("on %1").arg(run.Shown())));
                if (visits[i].screen == 7813 && changed) {
                    run.Next();
                } else {
                    visits[i].answer(run);
                    changed = changed || visits[i].screen == 7813;
                }
            }
        };
        // On the way back every screen shows the person it was first shown for.
        const auto back = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i-- > to;) {
                if (!visits[i].retraced)
                    continue;
                run.Click("BtnPrev");
                QVERIFY2(run.Shown() == visits[i].screen,
                         qPrintable(QStringLiteral("back %1: on %2, not %3").arg(i).arg(run.Shown()).arg(visits[i].screen)));
                check(i);
                QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("back on %1").arg(run.Shown())));
            }
        };
        // Up to the dependants and back to the start, then through to the end and back to the
        // dependants, where Prev stops.
        const std::size_t dependants = index(7827);
        forward(0, dependants);
        QVERIFY(!QTest::currentTestFailed());
        back(dependants, 0);
        QVERIFY(!QTest::currentTestFailed());
        forward(0, visits.size());
        QVERIFY(!QTest::currentTestFailed());
        back(visits.size() - 1, dependants);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(run.Shown(), 7827);
        run.prompts.Expect(PromptAnswer::Ok);
        run.Click("BtnPrev");
        QCOMPARE(run.Shown(), 7827);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
        QCOMPARE(run.prompts.Shown()[0].text,
                 std::string("For data integrity reasons the previous button has been disabled.\r\n\r\n"
                             "Please work forward through the screens until you reach navigation screen."));
        run.Click("BtnCancel");
        QCOMPARE(run.End(), 1);
    }
    const QJsonObject after = Dump(file).value(QStringLiteral("fields")).toObject();
    QStringList changed;
    for (const QString& tag : before.keys() + after.keys())
        if (before.value(tag) != after.value(tag) && !changed.contains(tag))
            changed << tag;
    // Where the second run stopped, whether Prev is refused there, and the check value of the
    // answers (it carries the time of its save) are the run's own state.
    for (const QString& state : {QStringLiteral("1277"), QStringLiteral("1281"), QStringLiteral("1296")})
        changed.removeAll(state);
    QCOMPARE(changed, QStringList{QStringLiteral("1248")});
    QCOMPARE(after.value(QStringLiteral("1248")).toObject().value(QStringLiteral("value")).toDouble(), 500.0);
}

void TestWholeClaim::singleParentSeparatedDuringTheYear()
{
    const std::string file = File("SINGLE.TAX");
    {
        InterviewHarness run(file, kIdentity);
        run.MakeDataFile();
        run.Start();
        RunSteps(run, Opening());
        QVERIFY(!QTest::currentTestFailed());
        RunSteps(run, SingleFromPersonalDetails());
        QVERIFY(!QTest::currentTestFailed());
        run.Next();
        QCOMPARE(GetFailedScreenIndex(), 6601);
        QCOMPARE(run.End(), 1);
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    }
    const QByteArray warnings = Ftbtool(file, QStringLiteral("validate"), kIdentity);
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    // Bob until the separation, then no spouse; Mia's care halves from 01/03/2003.
    QCOMPARE(Periods(file), (QStringList{kBob + " 01/07/2002-30/09/2002 100",
                                         "  " + kMia + " 01/07/2002-30/09/2002 S 100",
                                         "No Spouse 01/10/2002-30/06/2003 100",
                                         "  " + kMia + " 01/10/2002-28/02/2003 S 100",
                                         "  " + kMia + " 01/03/2003-30/06/2003 S 50"}));

    InterviewHarness reader(file, kIdentity);
    reader.ReadBack();
    QCOMPARE(Cells(1250), kMaritalStatus);
    LoadWorksheetQuiet(kDependantWorksheetGroup, 1);
    QCOMPARE(Cells(732), kSharedCare);
    EmptyWorksheetFields();
    FreeFieldStore();
}

FTB_TEST_SUITE(TestWholeClaim)
#include "test_whole_claim.moc"
