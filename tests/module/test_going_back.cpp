// The paths that are not straight: Prev into a person loop, Next pressed too early and corrected,
// boxes ticked in the user's own order, a spouse renamed or emptied, a picker with two people of
// one name. Each is typed through the widgets, through the exports, with the scripted prompts.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "claim_steps.h"
#include "deletion_integrity.h"
#include "family_builder.h"
#include "interview_harness.h"
#include "keyboard_steps.h"
#include "qtest_suites.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

using claim_steps::Cells;
using keyboard_steps::Key;
using keyboard_steps::PickFirst;
using keyboard_steps::Press;
using keyboard_steps::Reactivate;
using keyboard_steps::Type;

const std::string kIdentity = "123 456 782";
const std::string kRequiredAmount =
    "At least one instance of required field \"Maintenance\rReceived\" is blank. Please fill in this field before "
    "moving on.";

// A data file as an earlier run left it: the family that `fill` writes, and the screens visited.
void MakeFile(const std::string& file, const std::function<void(fixture::Family&)>& fill,
              std::vector<std::int32_t> history = {})
{
    {
        fixture::Family family;
        IdentityText = kIdentity;
        SetFieldStr(1, kIdentity);
        family.Income(20000);
        fill(family);
        EmptyWorksheetFields();
        CurrentWorksheetGroup = 0;
        CurrentWorksheetNumber = 0;
        ScreenHistory = std::move(history);
        SaveDataFile(file);
    }
    FreeFieldStore();
    ResetRunState();
}

std::string WorksheetText(int group, int index, int tag)
{
    const WorksheetVariant v = WorksheetValue(group, index, tag);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

QString Heading(InterviewHarness& run)
{
    auto* heading = run.Find<TTextLbl>("TextLblHeading");
    return heading ? heading->Text().join(QLatin1Char(' ')) : QString();
}

// Clears an edit as the user does: everything selected, then Delete.
void Erase(InterviewHarness& run, const char* name)
{
    auto* edit = run.Find<TTaxEdit>(name);
    QVERIFY2(edit, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
}

void Tick(InterviewHarness& run, const char* name)
{
    auto* box = run.Find<QCheckBox>(name);
    QVERIFY2(box, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A row of the non-capitalised table typed on the focused grid: recipient and payer picked, dates
// and amount typed. An empty amount leaves the cell as it was.
void TypeMaintenanceRow(InterviewHarness& run, const QString& amount)
{
    PickFirst(run);
    PickFirst(run);
    Type(QStringLiteral("01/07/2002"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("30/06/2003"));
    Key(Qt::Key_Tab);
    if (!amount.isEmpty())
        Type(amount);
}

void TwoChildren(fixture::Family& f, const std::string& first, const std::string& second)
{
    f.Child(first, fixture::Day(3, 9, 1998));
    f.Child(second, fixture::Day(1, 2, 2000));
    SetFieldLst(kTagPayersList, FieldList{"Adam Payer"});
    SetFieldStr(1257, "1");
}

}  // namespace

class TestGoingBack : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    std::string File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

    // Two children, payers listed, Lily's maintenance table next.
    std::string LilyAndSam(const char* name) const
    {
        const std::string file = File(name);
        MakeFile(file, [](fixture::Family& f) {
            TwoChildren(f, "Lily Nguyen", "Sam Nguyen");
            SetFieldStr(kTagDependantIndex, "0");
        });
        return file;
    }

    static void Close(InterviewHarness& run)
    {
        run.Click("BtnCancel");
        QCOMPARE(run.End(), 1);
    }

private slots:
    void refusedTableThenCorrectedMovesOn();
    void prevIntoALoopShowsItsOwnPerson();
    void refusedTableDoesNotSwallowPrev();
    void exemptionSurvivesTheSexPair_data();
    void exemptionSurvivesTheSexPair();
    void refusedSpouseRenamesNothing();
    void emptiedSpouseIsADeletion_data();
    void emptiedSpouseIsADeletion();
    void deleteChecksTheSpouseOnScreenFirst();
    void spouseBirthWarningComesBeforeDeletion();
    void halfTypedChangeOfCircumstanceLetsPrevThrough();
    void pickerTellsNamesakesApart();
};

// Next with the amount left empty is refused with its reason; the amount typed, Next moves on.
void TestGoingBack::refusedTableThenCorrectedMovesOn()
{
    const std::string file = LilyAndSam("REFUSED.TAX");
    InterviewHarness run(file, kIdentity);
    run.Start(7856);
    Reactivate();
    TypeMaintenanceRow(run, QString());
    run.prompts.Expect(PromptAnswer::Ok);
    Press('N');
    QTRY_COMPARE(run.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(run.prompts.Shown()[0].text, kRequiredAmount);
    QCOMPARE(run.Shown(), 7856);
    Reactivate();
    keyboard_steps::TabTo("XGrid1");
    auto* grid = run.Find<TXGrid>("XGrid1");
    QVERIFY(grid->SelectCell(4, 1));
    Type(QStringLiteral("1800"));
    Press('N');
    QTRY_COMPARE(run.Shown(), 7852);
    QVERIFY2(Heading(run).contains(QLatin1String("Sam Nguyen")), qPrintable(Heading(run)));
    QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
    Close(run);
}

// Prev from the second child's first question shows the first child's table with its rows; Next
// from there comes back to the second child, who is still to be asked.
void TestGoingBack::prevIntoALoopShowsItsOwnPerson()
{
    const std::string file = LilyAndSam("LOOP.TAX");
    InterviewHarness run(file, kIdentity);
    run.Start(7856);
    Reactivate();
    QVERIFY2(Heading(run).contains(QLatin1String("Lily Nguyen")), qPrintable(Heading(run)));
    TypeMaintenanceRow(run, QStringLiteral("1800"));
    Press('N');
    QTRY_COMPARE(run.Shown(), 7852);
    QVERIFY2(Heading(run).contains(QLatin1String("Sam Nguyen")), qPrintable(Heading(run)));

    Reactivate();
    Press('P');
    QTRY_COMPARE(run.Shown(), 7856);
    QVERIFY2(Heading(run).contains(QLatin1String("Lily Nguyen")), qPrintable(Heading(run)));
    auto* grid = run.Find<TXGrid>("XGrid1");
    QCOMPARE(grid->Cells(4, 1), QStringLiteral("1800"));
    QCOMPARE(grid->Cells(0, 1), QStringLiteral("You"));

    Press('N');
    QTRY_COMPARE(run.Shown(), 7852);
    QVERIFY2(Heading(run).contains(QLatin1String("Sam Nguyen")), qPrintable(Heading(run)));
    QCOMPARE(GetIndexField(kTagDependantIndex), 1);
    QCOMPARE(WorksheetText(kDependantWorksheetGroup, 1, 1106), std::string());
    QCOMPARE(WorksheetText(kDependantWorksheetGroup, 0, 1106), std::string("1"));
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    Close(run);
}

// After a refused Next on the spousal table, the first Prev goes back.
void TestGoingBack::refusedTableDoesNotSwallowPrev()
{
    const std::string file = File("SPOUSAL.TAX");
    MakeFile(
        file, [](fixture::Family&) { SetFieldLst(kTagPayersList, FieldList{"Adam Payer"}); }, {7846});
    InterviewHarness run(file, kIdentity);
    run.Start(7847);
    Reactivate();
    PickFirst(run);  // the payer, and nothing else
    run.prompts.Expect(PromptAnswer::Ok);
    QTest::mouseClick(run.Frame()->BtnNext, Qt::LeftButton);
    QTRY_COMPARE(run.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(run.Shown(), 7847);
    QTest::mouseClick(run.Frame()->BtnPrev, Qt::LeftButton);
    QTRY_COMPARE(run.Shown(), 7846);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
    Close(run);
}

// The sex pair excludes only itself: the exemption ticked before or after it stays ticked.
void TestGoingBack::exemptionSurvivesTheSexPair_data()
{
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<bool>("male");
    QTest::newRow("exemption, then male") << QStringList{"CheckBoxTFNExemption", "chbSexMale"} << true;
    QTest::newRow("exemption, female, male") << QStringList{"CheckBoxTFNExemption", "chbSexFemale", "chbSexMale"}
                                              << true;
    QTest::newRow("male, exemption, female") << QStringList{"chbSexMale", "CheckBoxTFNExemption", "chbSexFemale"}
                                              << false;
}

void TestGoingBack::exemptionSurvivesTheSexPair()
{
    QFETCH(QStringList, ticks);
    QFETCH(bool, male);
    const std::string file = File("EXEMPT.TAX");
    MakeFile(file, [](fixture::Family&) {});
    InterviewHarness run(file, kIdentity);
    run.Start(7818);
    claim_steps::Type(run, "TaxEditGiven1", QStringLiteral("Kim"));
    claim_steps::Type(run, "TaxEditFamily", QStringLiteral("Nguyen"));
    claim_steps::Type(run, "TaxEdit3", QStringLiteral("12/03/1970"));
    for (const char* income : {"TaxEdit7", "TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
        claim_steps::Type(run, income, QStringLiteral("0"));
    for (const QString& box : ticks)
        Tick(run, qPrintable(box));
    QVERIFY(run.Find<QCheckBox>("CheckBoxTFNExemption")->isChecked());
    QCOMPARE(run.Find<QCheckBox>("chbSexMale")->isChecked(), male);
    QCOMPARE(run.Find<QCheckBox>("chbSexFemale")->isChecked(), !male);
    run.Next();
    QCOMPARE(run.Shown(), 7819);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    QCOMPARE(WorksheetText(kSpouseWorksheetGroup, 0, 710), std::string("Kim  Nguyen (TFN Exempt)"));
    Close(run);
}

// A spouse whose stored name says "TFN Exempt" without the exemption ticked (as a rollover can
// leave it) is refused; the tables keep the stored name until the answers are kept.
void TestGoingBack::refusedSpouseRenamesNothing()
{
    const std::string file = File("ROLLED.TAX");
    const std::string stored = "Ann  Lee (TFN Exempt)";
    MakeFile(file, [&](fixture::Family& f) {
        f.Spouse(stored).Str(713, "Ann").Str(712, "Lee").Date(715, fixture::Day(12, 3, 1970)).Check(726).SpouseIncome(0.0011L);
        f.Marital(stored, fixture::Day(1, 7, 2002), fixture::Day(30, 6, 2003));
        SetFieldStr(kTagSpouseIndex, "0");
    });
    InterviewHarness run(file, kIdentity);
    run.Start(7818);
    run.prompts.Expect(PromptAnswer::Ok);
    run.Next();
    QCOMPARE(run.Shown(), 7818);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(run.prompts.Shown().back().text,
             std::string("You must specify your spouse's tax file number or check TFN exemption."));
    QCOMPARE(Cells(kMaritalStatusTable).value(0), QString::fromStdString(stored));
    Tick(run, "CheckBoxTFNExemption");
    run.Next();
    QCOMPARE(run.Shown(), 7819);
    QCOMPARE(Cells(kMaritalStatusTable).value(0), QString::fromStdString(stored));
    QCOMPARE(WorksheetText(kSpouseWorksheetGroup, 0, 710), stored);
    Close(run);
}

// Every field of a stored spouse emptied: the deletion is confirmed, with the deletion warning of
// the marital status table; Yes removes the spouse and the rows naming them, No brings them back.
void TestGoingBack::emptiedSpouseIsADeletion_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("refused") << false;
}

void TestGoingBack::emptiedSpouseIsADeletion()
{
    QFETCH(bool, confirm);
    const std::string file = File("EMPTIED.TAX");
    const std::string ann = "Ann  Lee (876 543 210)";
    MakeFile(file, [&](fixture::Family& f) {
        f.Spouse(ann).Str(713, "Ann").Str(712, "Lee").Str(723, "876 543 210").Date(715, fixture::Day(12, 3, 1970))
            .Check(726).SpouseIncome(31500);
        f.Marital(ann, fixture::Day(1, 7, 2002), fixture::Day(30, 6, 2003));
        SetFieldStr(kTagSpouseIndex, "0");
    });
    InterviewHarness run(file, kIdentity);
    run.Start(7818);
    for (const char* edit : {"TaxEditGiven1", "TaxEditFamily", "TaxEdit3", "TaxeditTFN", "TaxEdit7", "TaxEdit8",
                             "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
        Erase(run, edit);
    Tick(run, "chbSexFemale");
    if (confirm)
        run.prompts.Expect(PromptAnswer::Yes).Expect(PromptAnswer::Yes);
    else
        run.prompts.Expect(PromptAnswer::No);
    run.Next();
    QVERIFY(!run.prompts.Shown().empty());
    QCOMPARE(run.prompts.Shown().front().caption, std::string("Confirm"));
    if (confirm) {
        QCOMPARE(run.prompts.Shown().size(), std::size_t{2});
        QCOMPARE(run.prompts.Shown()[1].caption, std::string("Warning"));
        QCOMPARE(run.Shown(), 7819);
        QCOMPARE(HighestWorksheetNumber(kSpouseWorksheetGroup), 0);
        QCOMPARE(Cells(kMaritalStatusTable), QStringList());
    } else {
        QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
        QCOMPARE(run.Shown(), 7818);
        QCOMPARE(run.Find<TTaxEdit>("TaxEditFamily")->text(), QStringLiteral("Lee"));
        QCOMPARE(Cells(kMaritalStatusTable).value(0), QString::fromStdString(ann));
        run.Next();
        QCOMPARE(run.Shown(), 7819);
        QCOMPARE(WorksheetText(kSpouseWorksheetGroup, 0, 710), ann);
    }
    Close(run);
}

// Delete of another spouse, chosen with the arrow keys, first checks the spouse on the screen: its
// new name reaches the marital status table before the other goes.
void TestGoingBack::deleteChecksTheSpouseOnScreenFirst()
{
    const std::string file = File("DELETE.TAX");
    const std::string ann = "Ann  Lee (876 543 210)";
    const std::string bob = "Bob  Stone (565 051 603)";
    MakeFile(file, [&](fixture::Family& f) {
        f.Spouse(ann).Str(713, "Ann").Str(712, "Lee").Str(723, "876 543 210").Date(715, fixture::Day(12, 3, 1970))
            .Check(726).SpouseIncome(31500);
        f.Spouse(bob).Str(713, "Bob").Str(712, "Stone").Str(723, "565 051 603").Date(715, fixture::Day(1, 1, 1965))
            .Check(725).SpouseIncome(40000);
        f.Marital(ann, fixture::Day(1, 7, 2002), fixture::Day(31, 12, 2002));
        f.Marital(bob, fixture::Day(1, 1, 2003), fixture::Day(30, 6, 2003));
        SetFieldStr(kTagSpouseIndex, "0");
    });
    InterviewHarness run(file, kIdentity);
    run.Start(7818);
    claim_steps::Type(run, "TaxEditGiven1", QStringLiteral("Anne"));
    QListWidget* list = run.Frame()->lstPickList;
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    run.prompts.Expect(PromptAnswer::Yes).Expect(PromptAnswer::Yes);
    QTest::mouseClick(run.Frame()->btnRemove, Qt::LeftButton);
    InterviewHarness::Settle();
    QCOMPARE(run.prompts.Shown().size(), std::size_t{2});
    const QString anne = QStringLiteral("Anne  Lee (876 543 210)");
    QCOMPARE(Cells(kMaritalStatusTable), (QStringList{anne, "01/07/2002", "31/12/2002", ""}));
    QCOMPARE(WorksheetColumn(kSpouseWorksheetGroup, 710), std::vector<std::string>{anne.toStdString()});
    Close(run);
}

// A dependant born on a spouse's birthday: the warning comes first, names the spouse of that date,
// and a No keeps the overseas periods that the next question would delete.
void TestGoingBack::spouseBirthWarningComesBeforeDeletion()
{
    const std::string file = File("BIRTH.TAX");
    MakeFile(file, [](fixture::Family& f) {
        f.Spouse("Ann Lee (TFN Exempt)").Str(713, "Ann").Str(712, "Lee").Check(730);  // no birth date
        f.Spouse("Bea Lee (TFN Exempt)").Str(713, "Bea").Str(712, "Lee").Date(715, fixture::Day(3, 9, 1998)).Check(730);
        f.Child("Lily Nguyen", fixture::Day(3, 9, 1998))
            .Str(741, "Nguyen").Str(711, "Lily").Check(736).Check(737).Check(748).Check(749)
            .Away(fixture::Day(1, 8, 2002), fixture::Day(1, 3, 2003));
    });
    InterviewHarness run(file, kIdentity);
    run.Start(7827);
    Tick(run, "chbOSNo");
    Tick(run, "chbOSThisYearNo");
    run.prompts.Expect(PromptAnswer::No);
    run.Next();
    QCOMPARE(run.Shown(), 7827);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(run.prompts.Shown()[0].caption, std::string("Warning"));
    QVERIFY2(run.prompts.Shown()[0].text.find("Bea Lee (TFN Exempt)") != std::string::npos,
             run.prompts.Shown()[0].text.c_str());
    QCOMPARE(Cells(747), (QStringList{"01/08/2002", "01/03/2003"}));

    run.prompts.Expect(PromptAnswer::Yes).Expect(PromptAnswer::Yes);
    run.Next();
    QCOMPARE(run.prompts.Shown().size(), std::size_t{3});
    QCOMPARE(run.prompts.Shown()[2].caption, std::string("Data deletion pending"));
    QVERIFY(run.Shown() != 7827);
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 747), std::vector<std::string>{});
    Close(run);
}

// Prev from the change-of-circumstance table with a row half typed goes back, and the row is kept.
void TestGoingBack::halfTypedChangeOfCircumstanceLetsPrevThrough()
{
    const std::string file = File("EVENTS.TAX");
    MakeFile(
        file,
        [](fixture::Family& f) {
            f.Child("Lily Nguyen", fixture::Day(3, 9, 1998));
            SetFieldStr(kTagDependantIndex, "0");
        },
        {7832});
    InterviewHarness run(file, kIdentity);
    run.Start(7833);
    Reactivate();
    auto* grid = run.Find<TXGrid>("XGrid1");
    grid->setFocus();
    QVERIFY(grid->SelectCell(0, 1));
    Type(QStringLiteral("01/03/2003"));
    Key(Qt::Key_Tab);
    Press('P');
    QTRY_COMPARE(run.Shown(), 7832);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 732).front(), std::string("01/03/2003"));
    Close(run);
}

// Two children of one name: the second in the picker opens the second.
void TestGoingBack::pickerTellsNamesakesApart()
{
    const std::string file = File("NAMESAKES.TAX");
    MakeFile(file, [](fixture::Family& f) {
        TwoChildren(f, "Sam Lee", "Sam Lee");
        for (int number : {1, 2})
            fixture::Family::Dependant(number).Str(1106, "1");
        SetFieldStr(kTagDependantIndex, "0");
    });
    InterviewHarness run(file, kIdentity);
    run.Start(7852);
    QListWidget* picker = run.Frame()->ListBoxFFS;
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->currentRow(), 0);
    const QRect second = picker->visualItemRect(picker->item(1));
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, second.center());
    InterviewHarness::Settle();
    QCOMPARE(GetIndexField(kTagDependantIndex), 1);
    QCOMPARE(picker->currentRow(), 1);
    QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
    Close(run);
}

FTB_TEST_SUITE(TestGoingBack)
#include "test_going_back.moc"
