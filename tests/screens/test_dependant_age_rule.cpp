// Where a dependant's age leads: the age rule after the details (which screen follows 7827), the
// income screen's under-16 rule (7830) and the multiple-birth question's age-5 rule (7833). The
// rows sit on the days where the age at the start of the year and at its end differ, so that
// reading one age for the other fails.
#include <QtTest>

#include "date_text.h"
#include "dependant_fixture.h"
#include "dependant_rules.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"

using namespace dependant_fixture;

namespace {

int Birth(const QString& text) { return *ParseDateText(text.toStdString()); }

void TypeInto(ScreenRun& f, const char* name, const QString& text)
{
    TTaxEdit* edit = f.Find<TTaxEdit>(name);
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, text);
}

}  // namespace

class DependantAgeRuleTest : public QObject {
    Q_OBJECT

private slots:
    void ageRule_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("studyAllYear");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("tooOld");
        // 4 when the year begins, 5 when it ends: income details are asked by the age at the end.
        QTest::newRow("5 by the end") << "15/01/1998" << false << int(dependants::kItemIncome) << false;
        QTest::newRow("5 on the last day") << "30/06/1998" << false << int(dependants::kItemIncome) << false;
        QTest::newRow("still 4 at the end") << "01/07/1998" << false << int(dependants::kItemInitial) << false;
        QTest::newRow("5 by the end, studying all year") << "15/01/1998" << true << int(dependants::kItemInitial) << false;
        QTest::newRow("16 by the end, studying all year") << "15/01/1987" << true << int(dependants::kItemIncome) << false;
        // 24 when the year begins, 25 when it ends: too old only by the age at the start.
        QTest::newRow("25 only by the end") << "15/01/1978" << false << int(dependants::kItemIncome) << false;
        QTest::newRow("25 on the first day") << "01/07/1977" << false << int(dependants::kItemNotQualifying) << true;
        QTest::newRow("26 by the end") << "02/07/1977" << false << int(dependants::kItemIncome) << false;
    }
    void ageRule()
    {
        QFETCH(QString, birth);
        QFETCH(bool, studyAllYear);
        QFETCH(int, item);
        QFETCH(bool, tooOld);
        const dependants::AgeRoute route = dependants::AgeRule(Birth(birth), studyAllYear);
        QCOMPARE(route.item, item);
        QCOMPARE(route.tooOld, tooOld);
    }

    // An income over the limit: a dependant under 16 when the year begins goes on to the initial
    // circumstances, one of 16 is told that it does not qualify.
    void incomeOverTheLimitByAge_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("reason");
        QTest::newRow("16 on the first day") << "01/07/1986" << 7831 << int(dependants::kReasonIncome);
        QTest::newRow("16 the day after") << "02/07/1986" << 7832 << -1;
    }
    void incomeOverTheLimitByAge()
    {
        QFETCH(QString, birth);
        QFETCH(int, shown);
        QFETCH(int, reason);
        ScreenRun f(DependantScreens());
        Child child;
        child.birth = birth.toStdString();
        StoreChild(child);
        SetFieldVal(1292, -1);
        f.Start(7830);
        QCOMPARE(f.Shown(), 7830);
        TypeInto(f, "TaxEdit4", "8348");
        for (const char* name : {"TaxEdit6", "TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit5"})
            TypeInto(f, name, "0");
        f.Next();
        QCOMPARE(f.Shown(), shown);
        QCOMPARE(f.PromptTexts(), QStringList{});
        QCOMPARE(int(GetFieldVal(1292)), reason);
    }

    // After the changes of circumstance: the multiple-birth question only for a child of 5 or
    // less when the year begins.
    void multipleBirthQuestionByAge_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("shown");
        QTest::newRow("6 on the first day") << "01/07/1996" << 7836;
        QTest::newRow("6 the day after") << "02/07/1996" << 7835;
    }
    void multipleBirthQuestionByAge()
    {
        QFETCH(QString, birth);
        QFETCH(int, shown);
        ScreenRun f(DependantScreens());
        Child child;
        child.birth = birth.toStdString();
        StoreChild(child);
        f.Start(7833);
        QCOMPARE(f.Shown(), 7833);
        f.Next();
        QCOMPARE(f.Shown(), shown);
        QCOMPARE(f.PromptTexts(), QStringList{});
    }
};

FTB_TEST_SUITE(DependantAgeRuleTest)
#include "test_dependant_age_rule.moc"
