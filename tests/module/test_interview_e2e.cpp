// The opening stretch of the interview end to end: through the exports, the main window, the
// frame, the screens, the prompt seam and the data file.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "interview_harness.h"
#include "qtest_suites.h"
#include "screen_table.h"
#include "tax_edit.h"
#include "xgrid.h"

class TestInterviewEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    std::string File(const char* name) const { return dir_.filePath(QLatin1String(name)).toStdString(); }

    // 7803 to 7813 with the answers of a resident claimant paid nothing through the FAO.
    static void WalkToPersonalDetails(InterviewHarness& run)
    {
        QCOMPARE(run.Shown(), 7803);
        run.Next();
        QCOMPARE(run.Shown(), 7804);
        run.Next();
        QCOMPARE(run.Shown(), 7805);
        run.No();  // not paid directly for the whole year
        QCOMPARE(run.Shown(), 7806);
        run.Yes();  // eligible
        QCOMPARE(run.Shown(), 7807);
        run.No();  // no income support for the whole year
        QCOMPARE(run.Shown(), 7808);
        run.Yes();  // wants to claim
        QCOMPARE(run.Shown(), 7809);
        run.Yes();  // resident all year
        QCOMPARE(run.Shown(), 7811);
        run.Next();  // no direct payments
        QCOMPARE(run.Shown(), 7812);
        run.Next();
        QCOMPARE(run.Shown(), 7813);
    }

    static void Type(InterviewHarness& run, const char* name, const QString& text)
    {
        auto* edit = run.Find<TTaxEdit>(name);
        QVERIFY2(edit, name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

private slots:
    void openingStretchIsSavedToTheDataFile()
    {
        const std::string file = File("E2E.TAX");
        {
            InterviewHarness run(file);
            run.MakeDataFile();
            run.Start();
            WalkToPersonalDetails(run);

            Type(run, "TEPB", QStringLiteral("1200"));
            Type(run, "TEFI", QStringLiteral("0"));
            Type(run, "TEME", QStringLiteral("350"));
            run.Find<QRadioButton>("RadioButtonOSYes")->click();
            run.Find<QRadioButton>("RadioButtonOSThisYearYes")->click();
            run.Next();
            QCOMPARE(run.Shown(), 7814);

            // Away for more than 26 weeks during the year.
            auto* grid = run.Find<TXGrid>("XGrid1");
            QVERIFY(grid);
            grid->SetCells(0, 1, QStringLiteral("01/08/2002"));
            grid->SetCells(1, 1, QStringLiteral("30/03/2003"));
            run.Next();
            QCOMPARE(run.Shown(), 7816);
            run.Next();
            QCOMPARE(run.Shown(), 7817);

            run.Click("BtnCancel");
            QCOMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
            QVERIFY(!ftbmodule::MainForm->isVisible());
            QCOMPARE(run.End(), 1);
            QCOMPARE(run.prompts.Shown().size(), std::size_t(0));
        }
        InterviewHarness reader(file);
        reader.ReadBack();
        QCOMPARE(double(GetFieldVal(1246)), 1200.0);
        QCOMPARE(double(GetFieldVal(1248)), 350.0);
        QVERIFY(FieldFilled(1247));  // an entered zero is an answer
        const std::optional<FieldList> periods = GetFieldLst(1249);
        QVERIFY(periods && periods->size() >= 2);
        QCOMPARE((*periods)[0], std::string("01/08/2002"));
        QCOMPARE((*periods)[1], std::string("30/03/2003"));
        QVERIFY(ScreenHistory.size() >= 12);
        QCOMPARE(ScreenHistory.front(), 7803);
        FreeFieldStore();
    }

    // Enter and Space press the focused button; the buttons' accelerators answer from anywhere
    // (an accelerator clicks after a short animation, hence the waits).
    void keyboardAloneWalksTheOpeningQuestions()
    {
        InterviewHarness run(File("KEYS.TAX"));
        run.MakeDataFile();
        run.Start();
        QWidget* window = ftbmodule::MainForm;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, k, mods);
        };
        run.Frame()->BtnNext->setFocus();
        key(Qt::Key_Return);
        QTRY_COMPARE(run.Shown(), 7804);
        run.Frame()->BtnNext->setFocus();
        key(Qt::Key_Space);
        QTRY_COMPARE(run.Shown(), 7805);
        key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7806);
        key(Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7807);
        key(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7806);
        key(Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(run.notify.received, QList<int>{kFtbClosedByUser});
        QCOMPARE(run.End(), 1);
    }

    // A run asked for a screen of the interview that the module lacks ends at once and tells the host
    // which one.
    void aScreenNotYetBuiltEndsTheRunHonestly()
    {
        int missing = 0;
        for (int number = 7803; number <= 7859 && !missing; ++number) {
            if (!FindScreenClass(ProductionScreenTable(), number))
                missing = number;
        }
        if (!missing)
            QSKIP("every screen of the interview is built");
        InterviewHarness run(File("AHEAD.TAX"));
        run.MakeDataFile();
        run.Start(missing);
        QCOMPARE(run.notify.received, QList<int>{kFtbClosedOutsideModule});
        QCOMPARE(GetFailedScreenIndex(), missing);
        QCOMPARE(run.End(), 1);
    }

    void declineToClaimLeavesForTheHost()
    {
        InterviewHarness run(File("DECLINE.TAX"));
        run.MakeDataFile();
        run.Start(7808);
        run.No();  // does not want to claim
        QCOMPARE(run.notify.received, QList<int>{kFtbClosedOutsideModule});
        QCOMPARE(GetFailedScreenIndex(), 8001);
        QCOMPARE(run.End(), 1);
    }
};

FTB_TEST_SUITE(TestInterviewEndToEnd)
#include "test_interview_e2e.moc"
