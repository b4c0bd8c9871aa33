// Moving through the interview: Next, Yes/No, Prev and the history, the leave check, leaving the
// module for a screen it does not have, and Close.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "qtest_suites.h"
#include "screen_builder.h"
#include "text_label.h"
#include "test_screens.h"

namespace {

// A screen with one amount field bound to `tag`.
ScreenScript AmountScreen(int tag)
{
    ScreenScript script;
    // tag is captured by value, so the build step stays valid after AmountScreen returns. The
    // field is named TEAmount, which is how tests reach it through Find<TTaxEdit>.
    script.build = [tag](TChildForm* s) {
        TaxEditSettings money;
        money.NumericType = TNumericType::ntCurrency;
        build::TaxEdit(s, "TEAmount", QRect(300, 100, 100, 21), tag, money);
    };
    return script;
}

// A leave check that refuses with a message while `refuse` is set, and steps aside on Prev.
ScreenScript RefusingScreen(int tag, const bool& refuse, int& checks)
{
    // Starts from AmountScreen, so the refusing screen has the same TEAmount field bound to tag.
    ScreenScript script = AmountScreen(tag);
    // The earlier build step is copied into the capture before script.build is overwritten.
    // Calling script.build inside the new lambda would call that same lambda again.
    script.build = [tag, build = script.build](TChildForm* s) {
        build(s);
        // The caption is set after the base build; refusedLeaveKeepsTheScreen checks that it
        // reaches TitleLabel and survives refused leaves.
        s->SetCaption(QStringLiteral("Special caption"));
    };
    // refuse and checks are captured by reference and belong to the calling test, so they must
    // outlive the registered script. Flipping refuse between clicks changes the outcome of the
    // next check.
    script.canLeave = [&refuse, &checks] {
        ++checks;
        // Backtracking() is true while Prev is leaving, so this check lets Prev through even with
        // refuse set. checks is raised before that test, so it counts every call, including calls
        // made on Prev.
        if (FrameWnd->Backtracking() || !refuse)
            return true;
        // The error is shown as a prompt, so the tests queue an Ok answer on f.prompts before each
        // click that is refused.
        ShowError("Please enter the amount.");
        return false;
    };
    return script;
}

// Returns ScreenHistory by value so QCOMPARE can set it against a vector literal.
std::vector<std::int32_t> History() { return ScreenHistory; }

}  // namespace

// Each slot builds its own FrameFixture and starts at a screen number. Entries set in Scripts()
// before Start change how that numbered screen builds, shows, answers a click or checks a leave.
class FrameNavigationTest : public QObject {
    Q_OBJECT

private slots:
    // With no answer handler, Next moves to the following item: 7803 is section 78 item 4 minus
    // one, so ScreenItem becomes 4 and 7804 shows.
    void nextWithoutAnAnswerGoesToTheNextItem()
    {
        FrameFixture f;
        f.Start(7803);
        QCOMPARE(f.ShownNumber(), 7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(ScreenItem, 4);
        QCOMPARE(f.frame->Label1->text(), QStringLiteral("7804"));
        QCOMPARE(History(), (std::vector<std::int32_t>{7803, 7804}));
        // Two screen objects were made and the first was freed, so only the shown screen is alive.
        QCOMPARE(TTestScreen::created, 2);
        QCOMPARE(TTestScreen::freed, 1);  // the left screen is gone
        QVERIFY(ScreenShowing);
    }

    // The handler gets the clicked button and may set ScreenItem itself. Returning Go with item 10
    // makes section 78 item 10, so 7810 shows instead of 7804.
    void nextRunsTheScreensAnswerHandler()
    {
        FrameFixture f;
        QObject* sender = nullptr;
        Scripts()[7803].answer = [&](QObject* s) {
            sender = s;
            ScreenItem = 10;
            return TAnswer::Go;
        };
        f.Start(7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(sender, static_cast<QObject*>(f.frame->BtnNext));
        QCOMPARE(f.ShownNumber(), 7810);
        // The next screen starts without the previous screen's handler.
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // The following screen has no handler, so Next adds one again: 7810 becomes 7811.
        QCOMPARE(f.ShownNumber(), 7811);
    }

    void leavingStoresTheScreen()
    {
        FrameFixture f;
        // Replaces the whole script for 7803 with an amount screen bound to tag 1101.
        Scripts()[7803] = AmountScreen(1101);
        // The store is filled before Start so the built field shows 50.
        SetFieldVal(1101, 50);
        f.Start(7803);
        auto* edit = f.Find<TTaxEdit>("TEAmount");
        QCOMPARE(edit->text(), QStringLiteral("50"));
        edit->setText(QStringLiteral("75"));
        // Leaving through Next writes the edited text 75 back to field 1101.
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(static_cast<double>(GetFieldVal(1101)), 75.0);
        // Coming back shows the stored value on a new screen object.
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QCOMPARE(f.Find<TTaxEdit>("TEAmount")->text(), QStringLiteral("75"));
        // Three objects: 7803, then 7804, then 7803 rebuilt on Prev.
        QCOMPARE(TTestScreen::created, 3);
    }

    void refusedLeaveKeepsTheScreen()
    {
        FrameFixture f;
        bool refuse = true;
        int checks = 0;
        // Only 7804 refuses; 7803 keeps its default leave check, so the first Next passes.
        Scripts()[7804] = RefusingScreen(1101, refuse, checks);
        f.Start(7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // The pointer is kept to prove that a refused leave keeps this same object rather than
        // rebuilding it.
        TChildForm* screen = f.frame->CurrentScreen();
        f.Find<TTaxEdit>("TEAmount")->setText(QStringLiteral("12"));
        const QString title = f.frame->TitleLabel->text();
        QCOMPARE(title, QStringLiteral("Special caption"));

        // Two Ok answers, one for the error box of each refused click.
        f.prompts.Expect(PromptAnswer::Ok).Expect(PromptAnswer::Ok);
        for (int i = 0; i < 2; ++i) {  // Next again runs the check again
            QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
            QCOMPARE(f.frame->CurrentScreen(), screen);
            QCOMPARE(f.Find<TTaxEdit>("TEAmount")->text(), QStringLiteral("12"));
            QCOMPARE(f.frame->Label1->text(), QStringLiteral("7804"));
            QCOMPARE(f.frame->TitleLabel->text(), title);
            QCOMPARE(History(), (std::vector<std::int32_t>{7803, 7804}));
            // The requested number is ScreenSection * 100 + ScreenItem, so 78 * 100 + 4 = 7804.
            // After a refusal it is still 7804, not the 7805 that Next asked for.
            QCOMPARE(ScreenSection * 100 + ScreenItem, 7804);
            QVERIFY(MayLeave);
        }
        QCOMPARE(checks, 2);
        // Index 1 is the message of the second refusal.
        QCOMPARE(f.prompts.Shown().size(), std::size_t(2));
        QCOMPARE(f.prompts.Shown()[1].text, std::string("Please enter the amount."));
        // Field 1101 stays empty although TEAmount holds 12, because a refused leave stores
        // nothing.
        QVERIFY(FieldEmpty(1101));  // nothing stored while refused

        // With refuse cleared, the third check passes, 12 is stored and 7805 shows.
        refuse = false;
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7805);
        QCOMPARE(checks, 3);
        QCOMPARE(static_cast<double>(GetFieldVal(1101)), 12.0);
        // The check belongs to its screen: the next one leaves without it.
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7806);
        QCOMPARE(checks, 3);
    }

    void prevFollowsTheHistory()
    {
        FrameFixture f;
        bool refuse = true;  // Prev is never blocked: a check that follows the protocol lets it pass
        int checks = 0;
        // The refusing check sits on 7805, the third screen, so the two Next clicks before it pass
        // untouched.
        Scripts()[7805] = RefusingScreen(1101, refuse, checks);
        f.Start(7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7805);

        // Prev from 7805 runs the check once with Backtracking() true, so it passes. 7805 is
        // dropped from the history and no prompt appears.
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(History(), (std::vector<std::int32_t>{7803, 7804}));
        QCOMPARE(checks, 1);
        // Backtracking() is false again once Prev has finished.
        QVERIFY(!f.frame->Backtracking());
        QVERIFY(f.prompts.Shown().empty());

        // Going forward again adds the screen once more.
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(History(), (std::vector<std::int32_t>{7803, 7804, 7805}));

        // Two Prev clicks pop 7805 and then 7804, leaving only the starting number.
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7803);
        QCOMPARE(History(), (std::vector<std::int32_t>{7803}));
    }

    // With a single history entry, Prev builds nothing and keeps the history as it is.
    void prevAtTheFirstScreenDoesNothing()
    {
        FrameFixture f;
        f.Start(7803);
        TChildForm* screen = f.frame->CurrentScreen();
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QCOMPARE(f.frame->CurrentScreen(), screen);
        QCOMPARE(TTestScreen::created, 1);
        QCOMPARE(History(), (std::vector<std::int32_t>{7803}));
    }

    // A screen that refuses even while the frame backtracks keeps its place in the history.
    void prevRefusedByTheScreenKeepsTheHistory()
    {
        FrameFixture f;
        // This check returns false whatever Backtracking() says, so it blocks Prev as well as
        // Next.
        Scripts()[7804].canLeave = [] { return false; };
        f.Start(7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(History(), (std::vector<std::int32_t>{7803, 7804}));
        QVERIFY(!f.frame->Backtracking());
    }

    // stored goes into the kPrevRefusedTag field. asNumber picks SetFieldVal over SetFieldStr. The
    // screen reached is 7805, item 5, so a mark of 5, as a number or as text, blocks Prev; 4 or no
    // mark does not.
    void prevRefusedOnTheMarkedScreen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asNumber");
        QTest::addColumn<bool>("refused");
        QTest::newRow("number of this item") << "5" << true << true;
        QTest::newRow("text of this item") << "5" << false << true;
        QTest::newRow("another item") << "4" << true << false;
        QTest::newRow("nothing marked") << "" << false << false;
    }
    void prevRefusedOnTheMarkedScreen()
    {
        QFETCH(QString, stored);
        QFETCH(bool, asNumber);
        QFETCH(bool, refused);
        FrameFixture f;
        f.Start(7804);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // The mark is written after Next, while 7805 shows. The empty row with asNumber false
        // stores nothing at all.
        if (asNumber)
            SetFieldVal(kPrevRefusedTag, stored.toInt());
        else if (!stored.isEmpty())
            SetFieldStr(kPrevRefusedTag, stored.toStdString());
        // Only a blocked Prev shows an information box, so the Ok answer is queued only then.
        if (refused)
            f.prompts.Expect(PromptAnswer::Ok);
        QTest::mouseClick(f.frame->BtnPrev, Qt::LeftButton);
        QCOMPARE(f.ShownNumber(), refused ? 7805 : 7804);
        if (refused) {
            QCOMPARE(f.prompts.Shown().at(0).icon, PromptIcon::Information);
            QCOMPARE(f.prompts.Shown().at(0).text,
                     std::string("For data integrity reasons the previous button has been disabled.\r\n\r\n"
                                 "Please work forward through the screens until you reach navigation screen."));
            // On refusal, both entries stay in the history.
            QCOMPARE(History(), (std::vector<std::int32_t>{7804, 7805}));
        }
    }

    void yesAndNoAnswerThroughTheScreen()
    {
        FrameFixture f;
        QObject* sender = nullptr;
        // The build adds only a label; the show step reveals Yes and No, which hides Next.
        Scripts()[7805].build = [](TChildForm* s) {
            build::Label(s, "Label2", QRect(10, 10, 200, 17), "Did you ...?");
        };
        Scripts()[7805].show = [](TChildForm*) {
            FrameWnd->BtnYes->show();
            FrameWnd->BtnNo->show();
        };
        // Yes maps to item 6 and No to item 7, so a click on No leads to 7807.
        Scripts()[7805].answer = [&](QObject* s) {
            sender = s;
            ScreenItem = s == FrameWnd->BtnYes ? 6 : 7;
            return TAnswer::Go;
        };
        f.Start(7805);
        QVERIFY(f.frame->BtnYes->isVisible());
        QVERIFY(f.frame->BtnNo->isVisible());
        QVERIFY(!f.frame->BtnNext->isVisible());
        // With Next hidden, the focus starts on Yes.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.frame->BtnYes));

        // Next is disabled first, to check that answering through Yes/No enables it again.
        f.frame->BtnNext->setEnabled(false);
        QTest::mouseClick(f.frame->BtnNo, Qt::LeftButton);
        QCOMPARE(sender, static_cast<QObject*>(f.frame->BtnNo));
        QVERIFY(f.frame->BtnNext->isEnabled());
        // The successor comes with the posted message, after the click has returned.
        QCOMPARE(f.ShownNumber(), 7805);
        // After the posted message is handled, 7807 shows.
        FrameFixture::Settle();
        QCOMPARE(f.ShownNumber(), 7807);
        // The successor shows the standard buttons again: Yes/No hidden, and Next, Prev, Close and
        // help visible.
        QVERIFY(!f.frame->BtnYes->isVisible());
        QVERIFY(!f.frame->BtnNo->isVisible());
        QVERIFY(f.frame->BtnNext->isVisible());
        QVERIFY(f.frame->BtnPrev->isVisible());
        QVERIFY(f.frame->BtnCancel->isVisible());
        QVERIFY(f.frame->BtnIntHelp->isVisible());
    }

    // The handler calls BtnNextClick again while the first click is still running. Only one step,
    // 7805 to 7806, reaches the history.
    void aSecondNextInsideTheFirstIsIgnored()
    {
        FrameFixture f;
        Scripts()[7805].answer = [](QObject*) {
            ScreenItem = 6;
            FrameWnd->BtnNextClick();  // as a click delivered while a box is open
            return TAnswer::Go;
        };
        f.Start(7805);
        // Called directly rather than through a mouse click, so the nested call happens inside it.
        f.frame->BtnNextClick();
        QCOMPARE(f.ShownNumber(), 7806);
        QCOMPARE(History(), (std::vector<std::int32_t>{7805, 7806}));
    }

    void aShowAskedForDuringAShowWaitsForIt()
    {
        FrameFixture f;
        // The leave check's box lets a show-screen message through, as a modal box's event loop
        // does; showing then would free the screen whose check is running.
        TChildForm* built = nullptr;
        int checks = 0;
        bool stillOnShow = false;  // the checked screen is still the frame's after the show asked for
        // The build only records the screen object, so the check can compare it with the frame's
        // current screen.
        Scripts()[7805].build = [&](TChildForm* s) { built = s; };
        Scripts()[7805].canLeave = [&] {
            ++checks;
            // Asks for a show from inside the leave check, while the screen being checked is still
            // current.
            FrameWnd->ShowScreen();
            stillOnShow = FrameWnd->CurrentScreen() == built;
            return true;
        };
        f.Start(7805);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        QCOMPARE(checks, 1);
        // The nested ShowScreen did not replace the screen while its check was running.
        QVERIFY(stillOnShow);
        QCOMPARE(f.ShownNumber(), 7806);
        // Two objects so far, for 7805 and 7806; the deferred show builds a third.
        QCOMPARE(TTestScreen::created, 2);
        FrameFixture::Settle();  // the deferred show runs now and shows the current number again
        QCOMPARE(f.ShownNumber(), 7806);
        QCOMPARE(TTestScreen::created, 3);
        QCOMPARE(History(), (std::vector<std::int32_t>{7805, 7806}));
    }

    void aNewSectionMarksTheDataChanged()
    {
        FrameFixture f;
        f.Start(7803);
        // Cleared here so the test sees only what the navigation sets.
        DataChanged = false;
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // Moving within section 78, from 7803 to 7804, leaves DataChanged false.
        QVERIFY(!DataChanged);
        // Section and item are set by hand and shown with ShowScreen: 79 * 100 + 1 = 7901, a new
        // section, which sets DataChanged.
        ScreenSection = 79;
        ScreenItem = 1;
        f.frame->ShowScreen();
        QCOMPARE(f.ShownNumber(), 7901);
        QVERIFY(DataChanged);
    }

    void aNumberWithoutAScreenLeavesTheModule_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("section");  // set by the screen's handler; 0: Next adds one
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("failed");
        // From 7859, Next adds one to reach 7860, which has no screen.
        QTest::newRow("past the last screen") << 7859 << 0 << 0 << 7860;
        // Here the handler sends the interview to section 80 item 1, so FailedScreenIndex is 8001.
        QTest::newRow("declined on the opening screens") << 7805 << 80 << 1 << 8001;
        QTest::newRow("after the completion screens") << 7859 << 66 << 1 << 6601;
    }
    void aNumberWithoutAScreenLeavesTheModule()
    {
        QFETCH(int, from);
        QFETCH(int, section);
        QFETCH(int, item);
        QFETCH(int, failed);
        FrameFixture f;
        // An amount screen, so the value typed before leaving can be checked in the store
        // afterwards.
        Scripts()[from] = AmountScreen(1101);
        // For section 0 no handler is set, so Next's own increment decides the number.
        if (section != 0) {
            Scripts()[from].answer = [=](QObject*) {
                ScreenSection = section;
                ScreenItem = item;
                return TAnswer::Go;
            };
        }
        f.Start(from);
        f.Find<TTaxEdit>("TEAmount")->setText(QStringLiteral("300"));
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        // Exactly one close, with kClosedOutsideModule.
        QCOMPARE(f.closes, std::vector<int>{kClosedOutsideModule});
        // FailedScreenIndex keeps the number that had no screen.
        QCOMPARE(f.frame->FailedScreenIndex(), failed);
        QVERIFY(!ScreenShowing);
        QVERIFY(!f.frame->CurrentScreen());
        QCOMPARE(static_cast<double>(GetFieldVal(1101)), 300.0);  // stored on the way out
        // The number without a screen never enters the history.
        QCOMPARE(History(), std::vector<std::int32_t>{from});
    }

    void closeLeavesTheInterview()
    {
        FrameFixture f;
        Scripts()[7804] = AmountScreen(1101);
        f.Start(7803);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        f.Find<TTaxEdit>("TEAmount")->setText(QStringLiteral("40"));
        // BtnCancel is Close. The typed 40 is stored on the way out, and FailedScreenIndex stays
        // 0.
        QTest::mouseClick(f.frame->BtnCancel, Qt::LeftButton);
        QCOMPARE(f.closes, std::vector<int>{kClosedByUser});
        QCOMPARE(static_cast<double>(GetFieldVal(1101)), 40.0);
        QVERIFY(!ScreenShowing);
        QVERIFY(!f.frame->CurrentScreen());
        QCOMPARE(f.frame->FailedScreenIndex(), 0);

        // A later run starts afresh: nothing of the old screen reaches the new store.
        CreateFieldStore();
        ScreenHistory.clear();
        f.Start(7804);
        QCOMPARE(History(), std::vector<std::int32_t>{7804});
        QVERIFY(FieldEmpty(1101));
    }

    void closeWaitsForTheLeaveCheck()
    {
        FrameFixture f;
        bool refuse = true;
        int checks = 0;
        Scripts()[7804] = RefusingScreen(1101, refuse, checks);
        f.Start(7804);
        // One Ok for the refusal message on the first Close.
        f.prompts.Expect(PromptAnswer::Ok);
        QTest::mouseClick(f.frame->BtnCancel, Qt::LeftButton);
        // A refused Close records no close and keeps 7804 on show.
        QVERIFY(f.closes.empty());
        QVERIFY(ScreenShowing);
        QCOMPARE(f.ShownNumber(), 7804);
        refuse = false;
        QTest::mouseClick(f.frame->BtnCancel, Qt::LeftButton);
        QCOMPARE(f.closes, std::vector<int>{kClosedByUser});
    }

    void iconFollowsTheScreenKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("icon");
        // Both 3 and the unset 0 fall back to IImage. kIconNone gives an empty name, which matches
        // none of the three labels.
        QTest::newRow("question") << kIconQuestion << "QImage";
        QTest::newRow("form") << kIconForm << "FImage";
        QTest::newRow("information") << 3 << "IImage";
        QTest::newRow("unset") << 0 << "IImage";
        QTest::newRow("none") << kIconNone << "";
    }
    void iconFollowsTheScreenKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, icon);
        FrameFixture f;
        // The icon kind is set while the screen is built.
        Scripts()[7803].build = [kind](TChildForm* s) { s->SetIconKind(kind); };
        f.Start(7803);
        // All three labels must exist; only the one named in icon may be visible.
        for (const char* name : {"IImage", "QImage", "FImage"}) {
            auto* label = f.frame->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(label);
            QCOMPARE(label->isVisible(), icon == QLatin1String(name));
        }
    }

    void moreOpensTheScreensHelp()
    {
        FrameFixture f;
        Scripts()[7805].build = [](TChildForm* s) {
            // 584 is the topic that BtnIntHelp, the More button, opens for this screen.
            s->SetHelpContext(584);
            // The markup holds a jump to topic 557. The tooltip is set so the test can check that
            // the frame clears hints on screen controls.
            TTextLbl* label = build::TextLabel(s, "TextLbl1", QRect(10, 10, 400, 40), {R"(<T1>Read <J557>more<.>)"});
            label->setToolTip(QStringLiteral("a designer's hint"));
        };
        f.Start(7805);
        QTest::mouseClick(f.frame->BtnIntHelp, Qt::LeftButton);
        QCOMPARE(f.helpShown, std::vector<int>{584});
        // A help link of a label opens its topic; screen controls show no hints.
        auto* label = f.Find<TTextLbl>("TextLbl1");
        // The frame has set OnJumpClick on the label; calling it with 557 shows that topic after
        // 584.
        QVERIFY(label->OnJumpClick);
        label->OnJumpClick(label, 557);
        QCOMPARE(f.helpShown, (std::vector<int>{584, 557}));
        QVERIFY(label->toolTip().isEmpty());
        // A control that calls the handler with a help context of its own opens that one.
        QObject other;
        // A HelpContext property on the sender takes the place of the screen's 584.
        other.setProperty("HelpContext", 600);
        f.frame->BtnIntHelpClick(&other);
        QCOMPARE(f.helpShown.back(), 600);
    }
};

FTB_TEST_SUITE(FrameNavigationTest)
#include "test_frame_navigation.moc"
