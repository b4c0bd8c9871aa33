// The developer tools (Jump, stepping, the history, the tag inspector, Alt+F4), the navigator
// bar's clicks and MakeCheckBoxesExclusive.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "navigator_bar.h"
#include "qtest_suites.h"
#include "screen_builder.h"
#include "test_screens.h"

namespace {

// Records the events of one type that reach a window.
class EventCatcher : public QObject {
public:
    // The filter is installed on the target at construction. The target must outlive the catcher,
    // or the other way round.
    EventCatcher(QObject* target, int type) : type_(type) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Matching events are counted and consumed: returning true keeps them from the target.
        // Every other event passes on.
        if (event->type() == type_) {
            ++count;
            return true;
        }
        return false;
    }

private:
    // Kept as int, so a custom event number such as kExitMessage can be compared with
    // QEvent::type().
    int type_;
};

}  // namespace

// FrameFixture(true) selects developer mode, under which the tool buttons show; the tests that
// click them pass true.
class FrameToolsTest : public QObject {
    Q_OBJECT

private slots:
    void developerControlsShowOnlyInDeveloperMode_data()
    {
        QTest::addColumn<bool>("developer");
        QTest::newRow("developer") << true;
        QTest::newRow("user") << false;
    }
    void developerControlsShowOnlyInDeveloperMode()
    {
        QFETCH(bool, developer);
        FrameFixture f(developer);
        // All seven buttons exist in both modes; only their visibility differs.
        for (const char* name : {"btnTags", "btnShowPrev", "btnBack", "btnScan", "btnDump", "btnPrint", "JumpBtn"}) {
            auto* button = f.frame->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            QCOMPARE(button->isVisible(), developer);
        }
    }

    void jumpLeavesForANumberWithoutAScreen()
    {
        FrameFixture f(true);
        // Counts toolButtonsRequested: once for a jump that goes through, and never for one that
        // changes nothing.
        QSignalSpy tools(f.frame, &TFrameWnd::toolButtonsRequested);
        f.Start(7803);
        // The queued answer 7860 has no screen, so the frame closes as outside the module with
        // FailedScreenIndex 7860.
        f.prompts.ExpectInput(std::string("7860"));
        QTest::mouseClick(f.frame->JumpBtn, Qt::LeftButton);
        QCOMPARE(f.prompts.Shown().at(0).caption, std::string("Jump"));
        QCOMPARE(f.prompts.Shown().at(0).text, std::string("Enter screen number to jump to: "));
        QCOMPARE(tools.count(), 1);
        QCOMPARE(f.closes, std::vector<int>{kClosedOutsideModule});
        QCOMPARE(f.frame->FailedScreenIndex(), 7860);
    }

    void jumpShowsTheScreen_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("shown");
        QTest::newRow("a screen") << "7830" << 7830;
        QTest::newRow("leading blanks") << "  7812" << 7812;
        // Leading blanks are accepted, and the number is taken modulo 65536.
        QTest::newRow("reduced to 16 bits") << "73339" << 7803;  // 73339 - 65536
    }
    void jumpShowsTheScreen()
    {
        QFETCH(QString, answer);
        QFETCH(int, shown);
        FrameFixture f(true);
        f.Start(7805);
        // Yes/No are shown first, to check that a jump restores a visible, enabled Next.
        f.frame->BtnYes->show();
        f.frame->BtnNo->show();
        f.prompts.ExpectInput(answer.toStdString());
        f.frame->JumpBtnClick();
        QCOMPARE(f.ShownNumber(), shown);
        QVERIFY(!f.frame->BtnYes->isVisible());
        QVERIFY(f.frame->BtnNext->isVisible());
        QVERIFY(f.frame->BtnNext->isEnabled());
    }

    void jumpWithoutANumberChangesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("error");
        // Text that is not a whole integer gets an error box with the given message: letters, a
        // trailing blank, or a value beyond the 32-bit range. The empty and cancelled rows show
        // only the input box.
        QTest::newRow("letters") << "abc" << false << "'abc' is not a valid integer value";
        QTest::newRow("letter inside") << "78o5" << false << "'78o5' is not a valid integer value";
        QTest::newRow("trailing blank") << "7805 " << false << "'7805 ' is not a valid integer value";
        QTest::newRow("too large") << "99999999999" << false << "'99999999999' is not a valid integer value";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("cancelled") << "" << true << "";
    }
    void jumpWithoutANumberChangesNothing()
    {
        QFETCH(QString, answer);
        QFETCH(bool, cancel);
        QFETCH(QString, error);
        FrameFixture f(true);
        QSignalSpy tools(f.frame, &TFrameWnd::toolButtonsRequested);
        f.Start(7804);
        QTest::mouseClick(f.frame->BtnNext, Qt::LeftButton);
        TChildForm* screen = f.frame->CurrentScreen();
        // std::nullopt stands for a cancelled input box.
        f.prompts.ExpectInput(cancel ? std::nullopt : std::optional<std::string>(answer.toStdString()));
        // An Ok answer is queued only when an error box follows the input box.
        if (!error.isEmpty())
            f.prompts.Expect(PromptAnswer::Ok);
        f.frame->JumpBtnClick();
        QCOMPARE(f.frame->CurrentScreen(), screen);
        // The requested number stays 7805, the screen object and history are unchanged, and no
        // close happens.
        QCOMPARE(ScreenSection * 100 + ScreenItem, 7805);
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7804, 7805}));
        QCOMPARE(tools.count(), 0);
        QVERIFY(f.closes.empty());
        // One prompt, the input box, or two with the error box.
        QCOMPARE(f.prompts.Shown().size(), std::size_t(error.isEmpty() ? 1 : 2));
        if (!error.isEmpty()) {
            QCOMPARE(f.prompts.Shown().at(1).icon, PromptIcon::Error);
            QCOMPARE(f.prompts.Shown().at(1).text, error.toStdString());
        }
    }

    void jumpRefusedByTheScreenKeepsItsButtons()
    {
        FrameFixture f(true);
        Scripts()[7805].show = [](TChildForm*) {
            FrameWnd->BtnYes->show();
            FrameWnd->BtnNo->show();
        };
        // The leave check also guards Jump. Refused, the screen stays with Yes/No still shown and
        // Next hidden.
        Scripts()[7805].canLeave = [] { return false; };
        f.Start(7805);
        f.prompts.ExpectInput(std::string("7810"));
        f.frame->JumpBtnClick();
        QCOMPARE(f.ShownNumber(), 7805);
        QVERIFY(f.frame->BtnYes->isVisible());
        QVERIFY(f.frame->BtnNo->isVisible());
        QVERIFY(!f.frame->BtnNext->isVisible());
    }

    void stepping_data()
    {
        // forward picks btnScan (>>), otherwise btnBack (<<). asked is the number the step
        // requests.
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("asked");
        QTest::newRow(">> within the section") << true << 78 << 4 << 7805;
        // Past item 60, >> wraps to item 1 of the next section: 78/60 gives 7901. From section 81
        // it stays at 8160, while 80/60 still reaches 8101.
        QTest::newRow(">> wraps to the next section") << true << 78 << 60 << 7901;
        QTest::newRow(">> stays at 60 past section 81") << true << 81 << 60 << 8160;
        QTest::newRow(">> to section 81") << true << 80 << 60 << 8101;
        QTest::newRow("<< within the section") << false << 78 << 5 << 7804;
        // From item 1 or 0, << goes to item 60 of the previous section: section 79 gives 7860. In
        // section 0 it stays at number 1.
        QTest::newRow("<< from item 1") << false << 79 << 1 << 7860;
        QTest::newRow("<< from item 0") << false << 79 << 0 << 7860;
        QTest::newRow("<< in section 0") << false << 0 << 1 << 1;
    }
    void stepping()
    {
        QFETCH(bool, forward);
        QFETCH(int, section);
        QFETCH(int, item);
        QFETCH(int, asked);
        FrameFixture f(true);
        // No Start: the step begins from the section and item set here.
        ScreenSection = section;
        ScreenItem = item;
        QTest::mouseClick(forward ? f.frame->btnScan : f.frame->btnBack, Qt::LeftButton);
        // A number without a screen closes the frame, so the check falls back to
        // FailedScreenIndex.
        if (f.frame->CurrentScreen())
            QCOMPARE(f.ShownNumber(), asked);
        else
            QCOMPARE(f.frame->FailedScreenIndex(), asked);
    }

    void showPrevListsTheNewestScreensFirst_data()
    {
        QTest::addColumn<int>("visited");
        QTest::addColumn<QString>("listed");
        // Newest first, each number after a CRLF. With 13 visits, 11 numbers are listed, from 7815
        // down to 7805.
        QTest::newRow("three") << 3 << "\r\n7805\r\n7804\r\n7803";
        QTest::newRow("more than eleven")
            << 13 << "\r\n7815\r\n7814\r\n7813\r\n7812\r\n7811\r\n7810\r\n7809\r\n7808\r\n7807\r\n7806\r\n7805";
    }
    void showPrevListsTheNewestScreensFirst()
    {
        QFETCH(int, visited);
        QFETCH(QString, listed);
        FrameFixture f(true);
        f.Start(7803);
        // visited - 1 direct Next clicks from 7803, so 13 visits end on 7815.
        for (int i = 1; i < visited; ++i)
            f.frame->BtnNextClick();
        f.prompts.Expect(PromptAnswer::Ok);
        QTest::mouseClick(f.frame->btnShowPrev, Qt::LeftButton);
        QCOMPARE(f.prompts.Shown().at(0).text, "The last 10 screens are: \r\n\r\n" + listed.toStdString());
    }

    void tagsCreatesTheInspectorOnce()
    {
        FrameFixture f(true);
        int created = 0;
        QWidget* owner = nullptr;
        // The hook builds the inspector, so the test can count creations and see which owner it
        // got.
        f.frame->CreateTagInspector = [&](QWidget* o) {
            ++created;
            owner = o;
            // A top-level window with o as its parent, named frmGetTag.
            auto* w = new QWidget(o, Qt::Window);
            w->setObjectName(QStringLiteral("frmGetTag"));
            return w;
        };
        QTest::mouseClick(f.frame->btnTags, Qt::LeftButton);
        QVERIFY(f.frame->TagInspector());
        QVERIFY(f.frame->TagInspector()->isVisible());
        // Hidden and then clicked again: the same inspector shows again, created stays 1, and the
        // owner is the fixture's main window.
        f.frame->TagInspector()->hide();
        QTest::mouseClick(f.frame->btnTags, Qt::LeftButton);
        QCOMPARE(created, 1);
        QCOMPARE(owner, &f.main);
        QVERIFY(f.frame->TagInspector()->isVisible());
    }

    void altF4AsksTheMainWindowToExit()
    {
        FrameFixture f;
        Scripts()[7803].build = [](TChildForm* s) { build::TaxEdit(s, "TEName", QRect(10, 10, 100, 21), 1100); };
        f.Start(7803);
        // kExitMessage events reaching the main window are caught and counted.
        EventCatcher exits(&f.main, kExitMessage);
        QWidget* focus = QApplication::focusWidget();
        QCOMPARE(focus, static_cast<QWidget*>(f.Find<TTaxEdit>("TEName")));
        QTest::keyClick(focus, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(exits.count, 0);  // posted, not sent
        FrameFixture::Settle();
        QCOMPARE(exits.count, 1);
        // Alt+F4 only asks the main window to exit; the frame records no close of its own.
        QVERIFY(f.closes.empty());
    }

    void navigatorPickShowsTheSection()
    {
        FrameFixture f;
        std::vector<int> picks;  // the screen requested when each pick reached the screen
        // Records ScreenSection * 100 + ScreenItem at the moment of the pick, which shows the
        // number is already requested: 7809 for entry 1.
        Scripts()[7804].listPicked = [&] { picks.push_back(ScreenSection * 100 + ScreenItem); };
        Scripts()[7804].show = [&](TChildForm*) {
            TNavigatorBar* bar = FrameWnd->fcOutlookBar1;
            bar->SetTitle(QStringLiteral("FTB Navigator"));
            bar->Clear();
            bar->AddEntry(QStringLiteral("Start of FTB"), 7804);
            bar->AddEntry(QStringLiteral("Your residency"), 7809);
            // -1 marks an entry with no screen. Clicking it shows its text in a box and leaves the
            // entry selected.
            bar->AddEntry(QStringLiteral("FTB claim is not complete"), -1);
            bar->show();
        };
        f.Start(7804);
        TNavigatorBar* bar = f.frame->fcOutlookBar1;
        QVERIFY(bar->isVisible());

        // An entry that leads nowhere says so and stays.
        f.prompts.Expect(PromptAnswer::Ok);
        // Entry 2 is the -1 entry; the Ok answer queued above closes its box.
        QTreeClick(bar, 2);
        QCOMPARE(f.prompts.Shown().at(0).text, std::string("FTB claim is not complete"));
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(bar->Selected(), 2);
        QVERIFY(picks.empty());

        // Entry 1 requests 7809, the screen is told of the pick, 7809 shows and the bar is hidden.
        QTreeClick(bar, 1);
        QCOMPARE(picks, std::vector<int>{7809});
        QCOMPARE(f.ShownNumber(), 7809);
        QVERIFY(!bar->isVisible());  // hidden whenever a screen is left
    }

    void makeCheckBoxesExclusive()
    {
        FrameFixture f;
        f.Start(7803);
        TChildForm* s = f.frame->CurrentScreen();
        QWidget* group = build::Panel(s, "Panel1", QRect(0, 0, 200, 100));
        QCheckBox* male = build::CheckBox(group, "CheckBoxMale", QRect(0, 0, 80, 17), "Male");
        QCheckBox* female = build::CheckBox(group, "CheckBoxFemale", QRect(0, 20, 80, 17), "Female");
        // A box of the same parent outside the pair, as the exemption stands beside Male/Female.
        QCheckBox* other = build::CheckBox(group, "CheckBoxOther", QRect(0, 40, 80, 17), "Other");
        // Female, Other and then Male are checked before the call. Afterwards Male stays checked,
        // Female is cleared and Other, outside the pair, is untouched.
        female->setChecked(true);
        other->setChecked(true);
        male->setChecked(true);
        f.frame->MakeCheckBoxesExclusive(male, female);
        QVERIFY(male->isChecked());
        QVERIFY(!female->isChecked());
        QVERIFY(other->isChecked());
        // Unchecking one leaves both unchecked.
        male->setChecked(false);
        // With Male already cleared, the call leaves neither box checked.
        f.frame->MakeCheckBoxesExclusive(male, female);
        QVERIFY(!male->isChecked());
        QVERIFY(!female->isChecked());
    }

private:
    // A click on a navigator entry, as the user does it.
    static void QTreeClick(TNavigatorBar* bar, int index)
    {
        // The click goes to the list's viewport at the centre of the item's rectangle, as a real
        // mouse click would.
        QListWidget* tree = bar->Tree();
        const QRect r = tree->visualItemRect(tree->item(index));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    }
};

FTB_TEST_SUITE(FrameToolsTest)
#include "test_frame_tools.moc"
