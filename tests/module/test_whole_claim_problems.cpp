// The couple's whole claim spoilt in every way the claim check knows: the completion page's
// problem list and the navigator lead to each screen they name, through the exports.
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "deletion_integrity.h"
#include "navigator_bar.h"
#include "qtest_suites.h"
#include "validation.h"
#include "whole_claims.h"

using namespace whole_claims;

namespace {

// Changes one worksheet of the stored claim.
void InWorksheet(int group, int number, const std::function<void()>& change)
{
    LoadWorksheetQuiet(group, number);
    change();
    SaveWorksheetQuiet(group, number);
    EmptyWorksheetFields();
}

enum class Spoilt { MaritalTableAndChildren, NoMaritalTable };

// The defects of each claim; between them every kind of problem the check reports.
void Spoil(Spoilt how)
{
    if (how == Spoilt::MaritalTableAndChildren) {
        // Separated after all, with a table that forgets Ann and counts January twice.
        SetFieldUnchecked(1255);
        SetFieldLst(1250, FieldList{"Someone", "01/07/2002", "31/01/2003", "", "Single", "01/01/2003", "30/06/2003", ""});
        InWorksheet(kDependantWorksheetGroup, 2, [] {
            ClearField(723);   // Tom's target foreign income
            ClearField(1104);  // Tom's prescribed education scheme
        });
        InWorksheet(kDependantWorksheetGroup, 1, [] { ClearField(1106); });  // Mia's maintenance answer
        SetFieldLst(kTagPayersList, std::nullopt);
    } else {
        SetFieldUnchecked(1255);
        InWorksheet(kDependantWorksheetGroup, 2, [] { ClearField(713); });  // Tom's date of birth
        ClearField(1257);  // the spousal maintenance answer
    }
}

struct Problem {
    QString text;
    int screen;
    int dependant;  // the dependant opened, -1 when none is
    bool asks;      // a question box comes first; Yes stays with the marital status table
};

}  // namespace

Q_DECLARE_METATYPE(QList<Problem>)

class TestWholeClaimProblems : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    std::string File(const QString& name) const { return dir_.filePath(name).toStdString(); }

    // The couple's claim with `how` done to it afterwards.
    std::string SpoiltClaim(Spoilt how)
    {
        const std::string file = File(QStringLiteral("SPOILT%1.TAX").arg(int(how)));
        EnterCoupleClaim(file);
        if (QTest::currentTestFailed())
            return {};
        CreateFieldStore();
        IdentityText = kIdentity;
        if (OpenDataFile(file) != kOpenReadToEnd)
            return {};
        Spoil(how);
        SaveDataFile(file);
        FreeFieldStore();
        ResetRunState();
        return file;
    }

    // A run on the completion page, which passes on to its problem list.
    static void OpenProblems(InterviewHarness& run)
    {
        run.Start(7858);
        QCOMPARE(run.Shown(), 7859);
        QVERIFY(run.Find<QWidget>("ListBoxWarnings")->isVisible());
    }

private slots:
    void problemListLeadsToEachScreen_data();
    void problemListLeadsToEachScreen();
    void navigatorLeadsToEachSection_data();
    void navigatorLeadsToEachSection();
};

void TestWholeClaimProblems::problemListLeadsToEachScreen_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QList<Problem>>("problems");
    QTest::newRow("marital status table and children")
        << int(Spoilt::MaritalTableAndChildren)
        << QList<Problem>{{kSpouse + " Not in marital status table", 7821, -1, true},
                          {"Missing or overlapping dates in marital status table", 7821, -1, false},
                          {"Dependant ATI details missing", 7830, 1, false},
                          {"Dependant circumstance data incomplete", 7832, 1, false},
                          {"Maintenance payers information required", 7839, -1, false},
                          {"Dependant maintenance information required", 7851, -1, false}};
    QTest::newRow("no marital status table")
        << int(Spoilt::NoMaritalTable)
        << QList<Problem>{{"Family circumstance period table needs to be completed", 7821, -1, false},
                          {"Dependant age missing", 7827, -1, false},
                          {"Spousal maintenance information required", 7843, -1, false}};
}

// Each problem in its turn, picked from a fresh run's list, leads to its screen.
void TestWholeClaimProblems::problemListLeadsToEachScreen()
{
    QFETCH(int, how);
    QFETCH(QList<Problem>, problems);
    const std::string file = SpoiltClaim(Spoilt(how));
    QVERIFY(!file.empty());
    for (int i = 0; i < problems.size(); ++i) {
        const Problem& problem = problems[i];
        InterviewHarness run(file, kIdentity);
        OpenProblems(run);
        auto* list = run.Find<QListWidget>("ListBoxWarnings");
        QVERIFY(list);
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        if (i == 0) {
            QStringList expected;
            for (const Problem& p : problems)
                expected << p.text;
            QCOMPARE(shown, expected);
        }
        if (problem.asks)
            run.prompts.Expect(PromptAnswer::Yes);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
        InterviewHarness::Settle();
        QVERIFY2(run.Shown() == problem.screen,
                 qPrintable(QStringLiteral("%1: on %2, not %3").arg(problem.text).arg(run.Shown()).arg(problem.screen)));
        if (problem.dependant >= 0)
            QCOMPARE(CurrentWorksheetNumber, problem.dependant + 1);
        QCOMPARE(run.prompts.Shown().size(), std::size_t(problem.asks ? 1 : 0));
        if (problem.asks)
            QCOMPARE(run.prompts.Shown()[0].caption, std::string("Question"));
        QCOMPARE(run.End(), 1);
    }
}

void TestWholeClaimProblems::navigatorLeadsToEachSection_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("screens");
    const QStringList start{"Start of FTB", "Your residency", "FAO periods", "Your details", "Spouse / former spouse(s)",
                            "Marital status / agreed %", "Special circumstances", "Dependant details"};
    const QList<int> startScreens{7804, 7809, 7811, 7813, 7818, 7820, 7823, 7827};
    // The completion page, with problems left, passes on to its list at once.
    QTest::newRow("payers missing: the chain holds")
        << int(Spoilt::MaritalTableAndChildren)
        << (QStringList(start) << "Spousal maintenance" << "Validate and complete")
        << (QList<int>(startScreens) << 7843 << 7859);
    QTest::newRow("spousal maintenance missing: the chain breaks")
        << int(Spoilt::NoMaritalTable) << (QStringList(start) << "List of maintenance payers" << "FTB claim is not complete")
        << (QList<int>(startScreens) << 7839 << -1);
}

// Every entry of the navigator on the problem page, picked in a fresh run, leads to its screen;
// the entry that leads nowhere says so.
void TestWholeClaimProblems::navigatorLeadsToEachSection()
{
    QFETCH(int, how);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, screens);
    const std::string file = SpoiltClaim(Spoilt(how));
    QVERIFY(!file.empty());
    for (int i = 0; i < entries.size(); ++i) {
        InterviewHarness run(file, kIdentity);
        OpenProblems(run);
        TNavigatorBar* bar = run.Frame()->fcOutlookBar1;
        QVERIFY(bar && bar->isVisible());
        if (i == 0) {
            QStringList shown;
            for (int entry = 0; entry < bar->Count(); ++entry)
                shown << bar->EntryText(entry);
            QCOMPARE(shown, entries);
        }
        if (screens[i] < 0)
            run.prompts.Expect(PromptAnswer::Ok);
        QListWidget* tree = bar->Tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->item(i)).center());
        InterviewHarness::Settle();
        if (screens[i] < 0) {
            QCOMPARE(run.Shown(), 7859);
            QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
            QCOMPARE(run.prompts.Shown()[0].caption, std::string("Vorn"));
            QCOMPARE(QString::fromStdString(run.prompts.Shown()[0].text), entries[i]);
        } else {
            QVERIFY2(run.Shown() == screens[i],
                     qPrintable(QStringLiteral("%1: on %2, not %3").arg(entries[i]).arg(run.Shown()).arg(screens[i])));
            QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
        }
        QCOMPARE(run.End(), 1);
    }
}

FTB_TEST_SUITE(TestWholeClaimProblems)
#include "test_whole_claim_problems.moc"
