// The dependant section end to end: two children entered in one pass through the exports, the
// main window, the frame, the prompt seam and the data file, then the family profile that the
// command-line tool builds from that file.
#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "interview_harness.h"
#include "keyboard_steps.h"
#include "qtest_suites.h"
#include "tax_edit.h"
#include "text_label.h"
#include "xgrid.h"

namespace {

using keyboard_steps::Key;
using keyboard_steps::TabTo;

// The worksheet group of the dependants: LoadWorksheetQuiet(kDependantGroup, n) loads the nth
// child entered.
constexpr int kDependantGroup = 22;

// What the details screen takes; studyAllYear chooses between chbEducYes and chbEducNo.
struct Child {
    const char* family;
    const char* given;
    const char* birth;
    bool studyAllYear;
};
// 12 when the year begins, studying all year: no income screen.
const Child kYounger{"Smith", "Anna", "10/05/1990", true};
// 17 and in full-time study: the income screen comes first.
const Child kOlder{"Smith", "Ben", "01/02/1985", true};

// The form that tag 710 holds and that the profile prints: the given name, two spaces, the family
// name, then the birth date in brackets, so kYounger gives "Anna  Smith (10/05/1990)".
QString DisplayName(const Child& c)
{
    return QStringLiteral("%1  %2 (%3)").arg(QLatin1String(c.given), QLatin1String(c.family), QLatin1String(c.birth));
}

}  // namespace

class TestDependantsEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // A path in the one temporary folder that the test object keeps for all of its tests.
    std::string File(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    // The focus is set first so the keys reach this edit, unlike keyboard_steps::Type, which types
    // into whatever control has the focus.
    static void Type(InterviewHarness& run, const char* name, const QString& text)
    {
        auto* edit = run.Find<TTaxEdit>(name);
        QVERIFY2(edit, name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Looks only on the current screen and does not settle events, unlike InterviewHarness::Click,
    // which looks on the frame and settles afterwards.
    static void Click(InterviewHarness& run, const char* name)
    {
        auto* button = run.Find<QAbstractButton>(name);
        QVERIFY2(button && button->isVisible(), name);
        button->click();
    }

    // The Next at the end leads to 7830 for a child whose income is asked (kOlder) and to 7832
    // otherwise (kYounger), so callers check which screen follows.
    static void EnterDetails(InterviewHarness& run, const Child& c)
    {
        QCOMPARE(run.Shown(), 7827);
        Type(run, "TaxEdit1", QLatin1String(c.family));
        Type(run, "TaxEdit2", QLatin1String(c.given));
        Type(run, "TaxEditDOB", QLatin1String(c.birth));
        Click(run, "chbSexFemale");
        Click(run, c.studyAllYear ? "chbEducYes" : "chbEducNo");
        Click(run, "chbOSNo");
        Click(run, "chbOSThisYearNo");
        run.Next();
    }

    // Full care, resident, no payments, present; the study question is hidden when the child
    // studied all year.
    static void EnterInitialCircumstances(InterviewHarness& run)
    {
        QCOMPARE(run.Shown(), 7832);
        QVERIFY(!run.Find<QWidget>("PanelFullTimeEd")->isVisible());
        QVERIFY(run.Find<QWidget>("LabelFullTimeEd")->isVisible());
        for (const char* radio : {"RadioButton4", "RadioButton7", "RadioButton10", "RadioButton2", "RBFullCareYes"})
            Click(run, radio);
        run.Next();
    }

    // Each TabTo starts from wherever the focus is, so these steps follow the screen's tab order;
    // a single Tab after the family name reaches the given name.
    static void KeyDetails(const Child& c)
    {
        TabTo("TaxEdit1");
        keyboard_steps::Type(QLatin1String(c.family));
        Key(Qt::Key_Tab);
        keyboard_steps::Type(QLatin1String(c.given));
        TabTo("TaxEditDOB");
        keyboard_steps::Type(QLatin1String(c.birth));
        TabTo("chbSexFemale");
        Key(Qt::Key_Space);
        TabTo(c.studyAllYear ? "chbEducYes" : "chbEducNo");
        Key(Qt::Key_Space);
        TabTo("chbOSNo");
        Key(Qt::Key_Space);
        TabTo("chbOSThisYearNo");
        Key(Qt::Key_Space);
        // Alt+N clicks Next only after the button's animation, so callers wait for the next screen
        // with QTRY_COMPARE.
        Key(Qt::Key_N, Qt::AltModifier);
    }
    // No income support, resident, no scheme, present, full care. An arrow moves within a pair
    // and Space chooses.
    static void KeyInitialCircumstances()
    {
        TabTo("RadioButton3");
        Key(Qt::Key_Right);
        Key(Qt::Key_Space);
        TabTo("RadioButton7");
        Key(Qt::Key_Space);
        TabTo("RadioButton11");
        Key(Qt::Key_Right);
        Key(Qt::Key_Space);
        TabTo("RBFullCareYes");
        Key(Qt::Key_Space);
        Key(Qt::Key_N, Qt::AltModifier);
    }

    // The cells of list field `tag`, or an empty list when the field holds none.
    static QStringList Cells(int tag)
    {
        QStringList cells;
        for (const std::string& cell : GetFieldLst(tag).value_or(FieldList{}))
            cells << QString::fromStdString(cell);
        return cells;
    }

private slots:
    void twoChildrenAreEnteredInOnePass()
    {
        const std::string file = File("TWO.TAX");
        {
            // In a scope of its own, so this harness, with its host widget and prompts, is gone
            // before a second harness reads the file.
            InterviewHarness run(file);
            run.MakeDataFile();
            // The run starts one screen before the details; the Next below reaches 7827.
            run.Start(7826);
            run.Next();

            EnterDetails(run, kYounger);
            EnterInitialCircumstances(run);
            QCOMPARE(run.Shown(), 7833);
            auto* grid = run.Find<TXGrid>("XGrid1");
            QVERIFY(grid && grid->isEnabled());
            // The three cells read back as list field 732, in this order.
            grid->SetCells(0, 1, QStringLiteral("01/03/2003"));
            grid->SetCells(1, 1, QStringLiteral("Change of shared care %"));
            grid->SetCells(2, 1, QStringLiteral("50"));
            run.Next();
            QCOMPARE(run.Shown(), 7836);
            // Yes to another child returns to the details screen 7827 for a second worksheet.
            run.Yes();

            EnterDetails(run, kOlder);
            // At 17 the income screen 7830 comes before the circumstances.
            QCOMPARE(run.Shown(), 7830);
            // 3000 reads back as tag 725; the zeros count as answers too, as the check on 724
            // shows.
            Type(run, "TaxEdit4", QStringLiteral("3000"));
            for (const char* edit : {"TaxEdit6", "TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit5"})
                Type(run, edit, QStringLiteral("0"));
            run.Next();
            EnterInitialCircumstances(run);
            QCOMPARE(run.Shown(), 7833);
            // No changes for the second child, so its list 732 reads back empty.
            run.Next();
            QCOMPARE(run.Shown(), 7836);
            run.No();
            QCOMPARE(run.Shown(), 7837);

            run.Click("BtnCancel");
            // The only recorded close notification is kFtbClosedByUser, and the run ends with 1
            // without showing a single prompt.
            QCOMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
            QCOMPARE(run.End(), 1);
            QCOMPARE(run.prompts.Shown().size(), std::size_t(0));
        }

        InterviewHarness reader(file);
        reader.ReadBack();
        // Each worksheet is loaded into the worksheet fields before its tags are read.
        LoadWorksheetQuiet(kDependantGroup, 1);
        QCOMPARE(QString::fromStdString(GetFieldText(710)), DisplayName(kYounger));
        QCOMPARE(GetFieldText(741), std::string("Smith"));
        QCOMPARE(GetFieldText(713), std::string("10/05/1990"));
        QVERIFY(FieldChecked(736));
        QVERIFY(FieldChecked(734));
        // 727 holds the care percentage; the other values are what the circumstance radios left.
        QCOMPARE(double(GetFieldVal(727)), 100.0);
        QCOMPARE(double(GetFieldVal(728)), 2.0);
        QCOMPARE(double(GetFieldVal(715)), 2.0);
        QCOMPARE(double(GetFieldVal(730)), 1.0);
        QCOMPARE(Cells(732), (QStringList{"01/03/2003", "Change of shared care %", "50"}));
        QVERIFY(!FieldFilled(725));  // no income asked
        LoadWorksheetQuiet(kDependantGroup, 2);
        QCOMPARE(QString::fromStdString(GetFieldText(710)), DisplayName(kOlder));
        QCOMPARE(double(GetFieldVal(725)), 3000.0);
        QVERIFY(FieldFilled(724));  // an entered zero is an answer
        QCOMPARE(double(GetFieldVal(727)), 100.0);
        QCOMPARE(Cells(732), QStringList{});
        LoadWorksheetQuiet(kDependantGroup, 3);
        // Only two worksheets were saved, so the third loads with an empty name.
        QVERIFY(GetFieldText(710).empty());  // no third child
        QCOMPARE(double(GetFieldVal(1273)), 1.0);
        FreeFieldStore();

        QProcess tool;
        // The command-line tool reads the saved file in a process of its own, with the same
        // identity, and must list both children by their display names.
        tool.start(QStringLiteral(FTBTOOL_PATH), {QStringLiteral("profile"), QString::fromStdString(file),
                                                   QStringLiteral("--identity"), QStringLiteral("123 456 782")});
        QVERIFY(tool.waitForFinished(60000));
        const QString profile = QString::fromUtf8(tool.readAllStandardOutput());
        // Standard error is shown when the tool fails, and standard output when a name is missing.
        QVERIFY2(tool.exitCode() == 0, qPrintable(QString::fromUtf8(tool.readAllStandardError())));
        QVERIFY2(profile.contains(DisplayName(kYounger)), qPrintable(profile));
        QVERIFY2(profile.contains(DisplayName(kOlder)), qPrintable(profile));
    }

    // The same two children with the keyboard alone: Tab between the fields, Space on the boxes,
    // the arrows within a Yes/No pair, Alt+Down and typing in the table's drop-down, and the
    // buttons' accelerators.
    void twoChildrenWithTheKeyboardAlone()
    {
        const std::string file = File("KEYS.TAX");
        InterviewHarness run(file);
        run.MakeDataFile();
        run.Start(7826);
        // The keys go to the focused control, so the main window has to be active first, offscreen
        // as well.
        QWidget* window = ftbmodule::MainForm;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Alt+N on 7826; QTRY_COMPARE waits out the accelerator's animation.
        Key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7827);

        KeyDetails(kYounger);
        QTRY_COMPARE(run.Shown(), 7832);
        KeyInitialCircumstances();
        QTRY_COMPARE(run.Shown(), 7833);
        // 01/03/2003, picked from the drop-down by its first letters, then 50 in the care column.
        TabTo("XGrid1");
        // The date is typed without its slashes and reads back as 01/03/2003.
        keyboard_steps::Type(QStringLiteral("01032003"));
        // Tab moves to the next column, whose entry is picked from its drop-down list by typing
        // its first letters.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Down, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClicks(popup, QStringLiteral("Change"));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The offscreen platform does not hand the activation back when a popup closes, as a
        // window manager does.
        keyboard_steps::Reactivate();
        keyboard_steps::Type(QStringLiteral("50"));
        // The Tab after 50 leaves the cell before Next is pressed.
        Key(Qt::Key_Tab);
        Key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7836);
        // Alt+Y answers Yes to another child.
        Key(Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7827);

        KeyDetails(kOlder);
        QTRY_COMPARE(run.Shown(), 7830);
        // Six amounts in tab order, starting from the field that has the focus when 7830 shows;
        // the first one, 3000, reads back as tag 725.
        for (const char* amount : {"3000", "0", "0", "0", "0", "0"}) {
            keyboard_steps::Type(QLatin1String(amount));
            Key(Qt::Key_Tab);
        }
        Key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7832);
        KeyInitialCircumstances();
        QTRY_COMPARE(run.Shown(), 7833);
        Key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7836);
        Key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7837);
        // Alt+C presses Cancel, which posts the close notification.
        Key(Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
        QCOMPARE(run.End(), 1);
        QCOMPARE(run.prompts.Shown().size(), std::size_t(0));

        // Read back as in the first test, with fewer checks.
        InterviewHarness reader(file);
        reader.ReadBack();
        LoadWorksheetQuiet(kDependantGroup, 1);
        QCOMPARE(QString::fromStdString(GetFieldText(710)), DisplayName(kYounger));
        QCOMPARE(Cells(732), (QStringList{"01/03/2003", "Change of shared care %", "50"}));
        QCOMPARE(double(GetFieldVal(727)), 100.0);
        LoadWorksheetQuiet(kDependantGroup, 2);
        QCOMPARE(QString::fromStdString(GetFieldText(710)), DisplayName(kOlder));
        QCOMPARE(double(GetFieldVal(725)), 3000.0);
        FreeFieldStore();
    }

    // A child who does not qualify reaches the notice with the reason: too old (from the details),
    // too much income (from the income screen), or no day as a dependant (from the changes). The
    // run starts on the details of a child entered before.
    void aChildWhoDoesNotQualifyIsToldWhy_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("studyAllYear");
        QTest::addColumn<int>("care");  // the initial care percentage
        QTest::addColumn<QList<int>>("path");  // the screens shown after 7827, the last one included
        QTest::addColumn<int>("section");  // of the notice

        QTest::newRow("25 when the year begins") << "15/03/1977" << false << 100 << QList<int>{7831} << 1;
        QTest::newRow("17 with an income of 8348") << "01/02/1985" << false << 100 << QList<int>{7830, 7831} << 2;
        // The same income as the row above, but at 12 there is no notice: the run reaches the
        // circumstances 7832, so the section of -1 is not used.
        QTest::newRow("12 with an income of 8348") << "10/05/1990" << false << 100 << QList<int>{7830, 7832} << -1;
        // Studying all year skips the income screen, and with no care the run goes through the
        // circumstances and the changes to the notice.
        QTest::newRow("never in care") << "10/05/1990" << true << 0 << QList<int>{7832, 7833, 7831} << 3;
    }
    void aChildWhoDoesNotQualifyIsToldWhy()
    {
        QFETCH(QString, birth);
        QFETCH(bool, studyAllYear);
        QFETCH(int, care);
        QFETCH(QList<int>, path);
        QFETCH(int, section);

        const std::string file = File("NOTICE.TAX");
        InterviewHarness run(file);
        // The file is built here rather than with MakeDataFile, with one child already in
        // worksheet 1 of the dependants.
        CreateFieldStore();
        IdentityText = "123 456 782";
        SetFieldStr(1, IdentityText);
        // The worksheet fields are emptied before this child's answers go in, and again after
        // SaveWorksheetQuiet, before the file is saved.
        EmptyWorksheetFields();
        // In DisplayName's form, with the row's birth date.
        SetFieldStr(710, "Ben  Smith (" + birth.toStdString() + ")");
        SetFieldStr(741, "Smith");
        SetFieldStr(711, "Ben");
        SetFieldStr(713, birth.toStdString());
        for (int tag : {735, studyAllYear ? 734 : 737, 1100, 1102})
            SetFieldChecked(tag);
        for (int tag : {728, 730, 731, 1104})
            SetFieldVal(tag, 1);
        SetFieldVal(715, 2);
        SetFieldVal(727, care == 0 ? 0.0011L : care);
        SaveWorksheetQuiet(kDependantGroup, 1);
        EmptyWorksheetFields();
        QCOMPARE(SaveDataFile(file), 0);
        FreeFieldStore();
        ResetRunState();

        // The run opens on that child's details: TaxEdit2 shows the saved given name, Ben.
        run.Start(7827);
        QCOMPARE(run.Shown(), 7827);
        QCOMPARE(run.Find<TTaxEdit>("TaxEdit2")->text(), QStringLiteral("Ben"));
        for (int screen : path) {
            // Each time the path passes the income screen, 8348 goes into TaxEdit4 and zeros into
            // the other amounts before Next.
            if (run.Shown() == 7830) {
                Type(run, "TaxEdit4", QStringLiteral("8348"));
                for (const char* edit : {"TaxEdit6", "TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit5"})
                    Type(run, edit, QStringLiteral("0"));
            }
            run.Next();
            QCOMPARE(run.Shown(), screen);
        }
        // Only a path that ends on the notice 7831 checks which section of the yellow box gives
        // the reason; Next from the notice goes on to 7836.
        if (path.back() == 7831) {
            auto* box = run.Find<TTextLbl>("TextLblYellowBox");
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->CurrentSection(), section);
            run.Next();
            QCOMPARE(run.Shown(), 7836);
        }
        // Each row then cancels, and no prompt may have been shown along the way.
        run.Click("BtnCancel");
        QCOMPARE(run.End(), 1);
        QCOMPARE(run.prompts.Shown().size(), std::size_t(0));
    }

    // No further child: the dependants' section page, then the list of maintenance payers.
    void theDependantsLeadOnToThePayersList()
    {
        InterviewHarness run(File("AHEAD.TAX"));
        run.MakeDataFile();
        // With no child entered, the run starts on the question about another child.
        run.Start(7836);
        run.No();
        QCOMPARE(run.Shown(), 7837);
        run.Next();
        QCOMPARE(run.Shown(), 7839);
        // No notification yet, because nobody has closed the run; End then ends it.
        QVERIFY(run.notify.received.isEmpty());
        QCOMPARE(run.End(), 1);
    }
};

FTB_TEST_SUITE(TestDependantsEndToEnd)
#include "test_e2e_dependants.moc"
