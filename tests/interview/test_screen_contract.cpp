// The screen's side of the frame's buttons: its Answer to Next, Yes and No, its CanLeave on every
// way out, and the interview state that a scope puts back.
#include <QApplication>
#include <QPushButton>

#include "qtest_suites.h"
#include "screen_builder.h"
#include "test_screens.h"

namespace {

// 7805 asks a question: Yes and No in place of Next.
void AskOn7805(std::function<TAnswer(QObject*)> answer)
{
    Scripts()[7805].show = [](TChildForm*) {
        FrameWnd->BtnYes->show();
        FrameWnd->BtnNo->show();
        FrameWnd->BtnNext->hide();
    };
    Scripts()[7805].answer = std::move(answer);
}

}  // namespace

class ScreenContractTest : public QObject {
    Q_OBJECT

private slots:
    // Next: no answer goes on by one, Go goes where the screen says, Stay keeps the screen and
    // the requested number however the screen left it.
    void nextFollowsTheAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shown");
        QTest::newRow("none") << int(TAnswer::None) << 7804;
        QTest::newRow("go") << int(TAnswer::Go) << 7810;
        QTest::newRow("stay") << int(TAnswer::Stay) << 7803;
    }
    void nextFollowsTheAnswer()
    {
        QFETCH(int, answer);
        QFETCH(int, shown);
        FrameFixture f;
        QObject* sender = nullptr;
        bool mayLeaveOnEntry = false;
        Scripts()[7803].answer = [&](QObject* s) {
            sender = s;
            mayLeaveOnEntry = MayLeave;
            MayLeave = false;  // a field check that failed: it must not reach the next attempt
            if (TAnswer(answer) != TAnswer::None)
                ScreenItem = 10;
            return TAnswer(answer);
        };
        f.Start(7803);
        MayLeave = false;
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        FrameFixture::Settle();
        QCOMPARE(sender, static_cast<QObject*>(f.frame->BtnNext));
        QVERIFY(mayLeaveOnEntry);
        QVERIFY(MayLeave);
        QCOMPARE(f.ShownNumber(), shown);
        QCOMPARE(ScreenSection * 100 + ScreenItem, shown);
        QCOMPARE(TTestScreen::created, shown == 7803 ? 1 : 2);
    }

    // Yes and No: the successor comes with a posted message; no answer does nothing.
    void yesAndNoFollowTheAnswer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shown");
        QTest::newRow("yes, go") << true << int(TAnswer::Go) << 7806;
        QTest::newRow("no, go") << false << int(TAnswer::Go) << 7807;
        QTest::newRow("no, stay") << false << int(TAnswer::Stay) << 7805;
        QTest::newRow("no, none") << false << int(TAnswer::None) << 7805;
    }
    void yesAndNoFollowTheAnswer()
    {
        QFETCH(bool, yes);
        QFETCH(int, answer);
        QFETCH(int, shown);
        FrameFixture f;
        QObject* sender = nullptr;
        AskOn7805([&](QObject* s) {
            sender = s;
            ScreenItem = s == FrameWnd->BtnYes ? 6 : 7;
            return TAnswer(answer);
        });
        f.Start(7805);
        QPushButton* button = yes ? f.frame->BtnYes : f.frame->BtnNo;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(sender, static_cast<QObject*>(button));
        QCOMPARE(f.ShownNumber(), 7805);  // not while the click is delivered
        FrameFixture::Settle();
        QCOMPARE(f.ShownNumber(), shown);
        if (TAnswer(answer) == TAnswer::Stay)
            QCOMPARE(ScreenSection * 100 + ScreenItem, 7805);
        QCOMPARE(TTestScreen::created, shown == 7805 ? 1 : 2);
    }

    // CanLeave guards every way out, is asked afresh at each attempt, and a refusal leaves the
    // screen, the history and the requested number as they were.
    void canLeaveGuardsEveryWayOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("next") << "next";
        QTest::newRow("prev") << "prev";
        QTest::newRow("close") << "close";
        QTest::newRow("jump") << "jump";
    }
    void canLeaveGuardsEveryWayOut()
    {
        QFETCH(QString, way);
        FrameFixture f;
        bool refuse = true;
        int asked = 0;
        Scripts()[7804].canLeave = [&] {
            ++asked;
            if (!MayLeave)
                return false;  // a refusal carried over from somewhere
            if (refuse)
                ShowError("Please enter the amount.");
            return !refuse;
        };
        f.Start(7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7804);
        const auto leave = [&] {
            if (way == "next")
                QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
            else if (way == "prev")
                QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
            else if (way == "close")
                QTest::mouseClick(f.frame->BtnCancel, Qt::LeftButton);
            else
                f.Start(7820);
            FrameFixture::Settle();
        };

        f.prompts.Expect(PromptAnswer::Ok);
        leave();
        QCOMPARE(asked, 1);
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(ScreenSection * 100 + ScreenItem, 7804);
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7803, 7804}));
        QVERIFY(f.closes.empty());
        QVERIFY(MayLeave);

        refuse = false;
        leave();
        QCOMPARE(asked, 2);
        QCOMPARE(f.prompts.Pending(), std::size_t{0});
        if (way == "close") {
            QCOMPARE(f.closes, std::vector<int>{kClosedByUser});
            QVERIFY(!ScreenShowing);
        } else {
            QCOMPARE(f.ShownNumber(), way == "next" ? 7805 : way == "prev" ? 7803 : 7820);
        }
    }

    // Only a screen that keeps its answers until it is left holds back the autosave.
    void leaveCheckPendingFollowsTheScreen()
    {
        FrameFixture f;
        Scripts()[7804].build = [](TChildForm* s) { s->SetStoredWhenLeft(true); };
        f.Start(7803);
        QVERIFY(!f.frame->LeaveCheckPending());
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7804);
        QVERIFY(f.frame->LeaveCheckPending());
        f.frame->CloseFrame();
        QVERIFY(!f.frame->LeaveCheckPending());
    }

    // The scope puts the interview state back when it is made and again when it goes.
    void theScopeResetsTheInterview()
    {
        const auto dirty = [] {
            MayLeave = false;
            ScreenShowing = true;
            ScreenSection = 78;
            ScreenItem = 12;
            ScreenHistory = {7803, 7812};
        };
        const auto clean = [] {
            return MayLeave && !ScreenShowing && ScreenSection == 0 && ScreenItem == 0 && ScreenHistory.empty();
        };
        dirty();
        {
            TInterviewScope scope;
            QVERIFY(clean());
            dirty();
        }
        QVERIFY(clean());
        // The names the screens use are the state's own members.
        QCOMPARE(&MayLeave, &Interview().mayLeave);
        QCOMPARE(&ScreenShowing, &Interview().screenShowing);
    }
};

FTB_TEST_SUITE(ScreenContractTest)
#include "test_screen_contract.moc"
