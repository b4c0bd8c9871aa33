// The opening screens in the real frame: where each answer leads, the questions asked before
// answers are deleted, the ways out of the module, and the keyboard.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "qtest_suites.h"
#include "screen_factory.h"
#include "screen_fixture.h"
#include "tax_edit.h"
#include "validation.h"

namespace {

// The texts as the user must read them.
const std::string kResidencyCaption = "Data deletion pending";
const std::string kResidencyText =
    "You have already entered information in the residency table, selecting \"Yes\" will cause this information "
    "to be deleted. \r\rIf you wish to continue with this deletion select \"Yes\". Select \"No\" to review the "
    "information you have already entered in the residency table.";

constexpr int kNextSection = 8001;

// A claim under way: an income amount, overseas periods and a spouse, with the residency and
// spouse answers that a full deletion keeps.
void FillClaim()
{
    SetFieldVal(1246, 1200);
    SetFieldLst(1249, FieldList{"01/01/2003", "05/08/2003"});
    SetFieldVal(1268, 1);
    SetFieldStr(1269, "1");
    EmptyWorksheetFields();
    SetFieldStr(710, "Pat Smith");
    SaveWorksheetQuiet(19, 1);
    EmptyWorksheetFields();
}

bool ClaimKept()
{
    return GetFieldVal(1246) == 1200 && FieldFilled(1249) && HighestWorksheetNumber(19) == 1;
}

bool ClaimDeleted()
{
    return FieldEmpty(1246) && FieldEmpty(1249) && HighestWorksheetNumber(19) == 0;
}

// The kept answers survive a full deletion.
bool KeptAnswersSurvive() { return GetFieldVal(1268) == 1 && GetFieldStr(1269) == "1"; }

void FillResidencyTable()
{
    SetFieldLst(1266, FieldList{"Australian resident", "01/07/2002", "31/12/2002", "Not Australian resident",
                                "01/01/2003", "30/06/2003"});
}

enum Answer { AnswerYes, AnswerNo };
// What the deletion warning is answered with; NoWarning: none may be asked.
enum Warning { NoWarning, WarningYes, WarningNo };

}  // namespace

class OpeningScreensTest : public QObject {
    Q_OBJECT

private slots:
    // The production table creates these screens, by number, with their forms' properties.
    void factoryGivesEachScreen_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("help");
        QTest::addColumn<int>("icon");
        QTest::newRow("7803") << 7803 << "TQFTB_51" << 542 << kIconInformation;
        QTest::newRow("7805") << 7805 << "TQFTB_02" << 584 << kIconQuestion;
        QTest::newRow("7806") << 7806 << "TQFTB_01" << 511 << kIconQuestion;
        QTest::newRow("7807") << 7807 << "TQFTB_03" << 504 << kIconQuestion;
        QTest::newRow("7808") << 7808 << "TQFTB_27" << 542 << kIconQuestion;
        QTest::newRow("7809") << 7809 << "TQFTB_36" << 552 << kIconQuestion;
    }
    void factoryGivesEachScreen()
    {
        QFETCH(int, number);
        QFETCH(QString, className);
        QFETCH(int, help);
        QFETCH(int, icon);
        const TScreenClass* entry = FindScreenClass(ProductionScreenTable(), number);
        QVERIFY(entry);
        QCOMPARE(QString::fromLatin1(entry->className), className);
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        std::unique_ptr<TChildForm> screen(CreateScreen(ProductionScreenTable(), number));
        QVERIFY(screen);
        QCOMPARE(QString::fromLatin1(screen->metaObject()->className()), className);
        QCOMPARE(screen->HelpContext(), help);
        QCOMPARE(screen->IconKind(), icon);
        QCOMPARE(screen->Caption(), QStringLiteral("Family Tax Benefit"));
        QCOMPARE(screen->size(), QSize(kScreenDesignWidth, kScreenDesignHeight));
    }

    // 7803 goes on to the section introduction (not a screen of this table: the interview ends
    // there and the host learns the number).
    void overviewGoesToTheIntroduction()
    {
        ScreenRun run(OpeningScreens());
        run.Start(7803);
        QCOMPARE(run.Shown(), 7803);
        QVERIFY(!run.frame->BtnNext->isHidden());
        QVERIFY(run.frame->BtnYes->isHidden());
        run.Next();
        QCOMPARE(run.Shown(), 0);
        QCOMPARE(run.frame->FailedScreenIndex(), 7804);
        QCOMPARE(run.closes, std::vector<int>{kClosedOutsideModule});
    }

    // 7805 to 7808: each answer's successor, the deletion warning where the answer ends the claim,
    // and what is left of the claim afterwards.
    void eligibilityAnswers_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("claim");    // a claim is under way
        QTest::addColumn<int>("warning");
        QTest::addColumn<int>("next");      // the screen shown next, or 0
        QTest::addColumn<int>("left");      // the number the interview left the module for, or 0
        QTest::addColumn<bool>("deleted");  // the claim's answers are gone

        QTest::newRow("7805 No") << 7805 << int(AnswerNo) << true << int(NoWarning) << 7806 << 0 << false;
        QTest::newRow("7805 Yes, nothing entered") << 7805 << int(AnswerYes) << false << int(NoWarning) << 0
                                                   << kNextSection << false;
        QTest::newRow("7805 Yes, claim deleted") << 7805 << int(AnswerYes) << true << int(WarningYes) << 0
                                                 << kNextSection << true;
        QTest::newRow("7805 Yes, claim kept") << 7805 << int(AnswerYes) << true << int(WarningNo) << 7805 << 0
                                              << false;
        QTest::newRow("7806 Yes") << 7806 << int(AnswerYes) << true << int(NoWarning) << 7807 << 0 << false;
        QTest::newRow("7806 No, nothing entered") << 7806 << int(AnswerNo) << false << int(NoWarning) << 0
                                                  << kNextSection << false;
        QTest::newRow("7806 No, claim deleted") << 7806 << int(AnswerNo) << true << int(WarningYes) << 0
                                                << kNextSection << true;
        QTest::newRow("7806 No, claim kept") << 7806 << int(AnswerNo) << true << int(WarningNo) << 7806 << 0
                                             << false;
        QTest::newRow("7807 No") << 7807 << int(AnswerNo) << true << int(NoWarning) << 7808 << 0 << false;
        QTest::newRow("7807 Yes, nothing entered") << 7807 << int(AnswerYes) << false << int(NoWarning) << 0
                                                   << kNextSection << false;
        QTest::newRow("7807 Yes, claim deleted") << 7807 << int(AnswerYes) << true << int(WarningYes) << 0
                                                 << kNextSection << true;
        QTest::newRow("7807 Yes, claim kept") << 7807 << int(AnswerYes) << true << int(WarningNo) << 7807 << 0
                                              << false;
        QTest::newRow("7808 Yes") << 7808 << int(AnswerYes) << true << int(NoWarning) << 7809 << 0 << false;
        // Coming back later: the user leaves and keeps everything, without a question.
        QTest::newRow("7808 No keeps the claim") << 7808 << int(AnswerNo) << true << int(NoWarning) << 0
                                                 << kNextSection << false;
    }
    void eligibilityAnswers()
    {
        QFETCH(int, screen);
        QFETCH(int, answer);
        QFETCH(bool, claim);
        QFETCH(int, warning);
        QFETCH(int, next);
        QFETCH(int, left);
        QFETCH(bool, deleted);

        ScreenRun run(OpeningScreens());
        if (claim)
            FillClaim();
        run.Start(screen);
        QCOMPARE(run.Shown(), screen);
        QVERIFY(!run.frame->BtnYes->isHidden());
        QVERIFY(!run.frame->BtnNo->isHidden());
        QVERIFY(run.frame->BtnNext->isHidden());

        if (warning != NoWarning)
            run.prompts.Expect(warning == WarningYes ? PromptAnswer::Yes : PromptAnswer::No);
        answer == AnswerYes ? run.Yes() : run.No();

        if (warning == NoWarning) {
            QVERIFY(run.prompts.Shown().empty());
        } else {
            QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
            const RecordedPrompt& box = run.prompts.Shown().front();
            QCOMPARE(box.icon, PromptIcon::Warning);
            QCOMPARE(box.buttons, PromptButtons::YesNo);
            QCOMPARE(box.caption, kDeleteAllCaption);
            QCOMPARE(box.text, kDeleteAllText);
        }
        QCOMPARE(run.Shown(), next);
        QCOMPARE(run.frame->FailedScreenIndex(), left);
        QCOMPARE(run.closes, left ? std::vector<int>{kClosedOutsideModule} : std::vector<int>{});
        if (claim) {
            QVERIFY(deleted ? ClaimDeleted() : ClaimKept());
            QVERIFY(KeptAnswersSurvive());
        }
        if (deleted)  // Prev cannot lead back into deleted answers
            QVERIFY(ScreenHistory.empty());
        if (warning == WarningNo) {  // refused: the question stays, ready to be answered again
            QCOMPARE(ScreenHistory, std::vector<std::int32_t>{screen});
            QVERIFY(!run.frame->BtnYes->isHidden());
            QVERIFY(!run.frame->BtnNo->isHidden());
            QVERIFY(MayLeave);
        }
    }

    // A refused deletion leaves the question answerable: No then moves on as usual.
    void refusedDeletionThenOtherAnswer()
    {
        ScreenRun run(OpeningScreens());
        FillClaim();
        run.Start(7805);
        run.prompts.Expect(PromptAnswer::No);
        run.Yes();
        QCOMPARE(run.Shown(), 7805);
        run.No();
        QCOMPARE(run.Shown(), 7806);
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7805, 7806}));
        QVERIFY(ClaimKept());
    }

    // 7809: resident all year skips the residency table (clearing it after asking); otherwise the
    // table is next. The answer is kept in field 1268.
    void residencyQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("table");  // the residency table holds rows
        QTest::addColumn<int>("warning");
        QTest::addColumn<int>("left");    // 7810 the table, 7811 the FAO periods
        QTest::addColumn<int>("resident");
        QTest::addColumn<bool>("tableKept");

        QTest::newRow("Yes, empty table") << int(AnswerYes) << false << int(NoWarning) << 7811 << 1 << false;
        QTest::newRow("Yes, table cleared") << int(AnswerYes) << true << int(WarningYes) << 7811 << 1 << false;
        QTest::newRow("Yes, table kept for review") << int(AnswerYes) << true << int(WarningNo) << 7810 << 0
                                                    << true;
        QTest::newRow("No, empty table") << int(AnswerNo) << false << int(NoWarning) << 7810 << 0 << false;
        QTest::newRow("No, table kept") << int(AnswerNo) << true << int(NoWarning) << 7810 << 0 << true;
    }
    void residencyQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, table);
        QFETCH(int, warning);
        QFETCH(int, left);
        QFETCH(int, resident);
        QFETCH(bool, tableKept);

        ScreenRun run(OpeningScreens());  // 7810 and 7811 lie outside this table: the run stops there
        if (table)
            FillResidencyTable();
        SetFieldVal(1246, 1200);
        run.Start(7809);
        if (warning != NoWarning)
            run.prompts.Expect(warning == WarningYes ? PromptAnswer::Yes : PromptAnswer::No);
        answer == AnswerYes ? run.Yes() : run.No();

        if (warning == NoWarning) {
            QVERIFY(run.prompts.Shown().empty());
        } else {
            QCOMPARE(run.prompts.Shown().size(), std::size_t{1});
            const RecordedPrompt& box = run.prompts.Shown().front();
            QCOMPARE(box.icon, PromptIcon::Warning);
            QCOMPARE(box.caption, kResidencyCaption);
            QCOMPARE(box.text, kResidencyText);
        }
        QCOMPARE(run.frame->FailedScreenIndex(), left);
        QCOMPARE(GetFieldInt(1268), resident);
        QCOMPARE(FieldFilled(1266), tableKept);
        QCOMPARE(GetFieldVal(1246), 1200.0L);  // only the table is at stake here
    }

    // The answer comes back when the user returns to the question, and a later answer replaces it.
    void residencyAnswerIsReplaced()
    {
        ScreenRun run(ProductionScreenTable());
        SetFieldVal(1268, 1);
        run.Start(7809);
        QCOMPARE(run.Find<TTaxEdit>("TaxEditResQuetionAnswered")->text(), QStringLiteral("1"));
        QVERIFY(run.Find<TTaxEdit>("TaxEditResQuetionAnswered")->isHidden());
        run.No();
        QCOMPARE(GetFieldInt(1268), 0);
    }

    // The stretch from the overview's successor to the residency question with the keyboard alone:
    // the focus rests on Yes, Space presses it, the accelerators Alt+Y and Alt+N answer
    // (an accelerator clicks its button after a short animation, hence the waits).
    void keyboardOnly()
    {
        ScreenRun run(OpeningScreens());
        const auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), modifiers);
        };
        run.Start(7805);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(run.frame->BtnYes));
        key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7806);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(run.frame->BtnYes));
        key(Qt::Key_Space);
        QTRY_COMPARE(run.Shown(), 7807);
        key(Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7808);
        key(Qt::Key_Y, Qt::AltModifier);
        QTRY_COMPARE(run.Shown(), 7809);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(run.frame->BtnYes));
        key(Qt::Key_Space);
        QTRY_COMPARE(run.frame->FailedScreenIndex(), 7811);
        QCOMPARE(GetFieldInt(1268), 1);
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7805, 7806, 7807, 7808, 7809}));
    }

    // Prev walks back through the questions without answering them again.
    void prevReshowsTheQuestions()
    {
        ScreenRun run(OpeningScreens());
        run.Start(7805);
        run.No();
        run.Yes();
        QCOMPARE(run.Shown(), 7807);
        run.Click(run.frame->BtnPrev);
        QCOMPARE(run.Shown(), 7806);
        QVERIFY(!run.frame->BtnYes->isHidden());
        QVERIFY(run.frame->BtnNext->isHidden());
        run.Click(run.frame->BtnPrev);
        QCOMPARE(run.Shown(), 7805);
        QCOMPARE(ScreenHistory, std::vector<std::int32_t>{7805});
        QVERIFY(run.prompts.Shown().empty());
    }
};

FTB_TEST_SUITE(OpeningScreensTest)
#include "test_opening_screens.moc"
