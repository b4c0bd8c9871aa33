// The section and completion pages in the real frame: what each page shows, where Next leads,
// the claim check at the end with its list of problems, each problem leading to its screen, the
// question about a spouse missing from the marital status table, and the navigator beside them.
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

#include "family_builder.h"
#include "screen_look.h"
#include "navigator_bar.h"
#include "qtest_suites.h"
#include "screen_table.h"
#include "test_screens.h"
#include "text_label.h"
#include "tqftb_38.h"
#include "validation.h"

using fixture::Day;
using fixture::Family;

namespace {

// Bounds of the income year, 1 July 2002 to 30 June 2003; ManyProblems uses them for the one
// marital status row it writes.
const int kYearStart = Day(1, 7, 2002);
const int kYearEnd = Day(30, 6, 2003);

// The completion group's pages among plain screens for every other number of the section.
TScreenTable CompletionTable()
{
    // Built once, on the first call, and kept in a static so the vector outlives every run that
    // uses it. It covers 7803 to 7859, 57 numbers: a number with a completion page gets that
    // page's class, and any other gets a plain TTestScreen. A number outside the range, such as
    // 6601, has no entry, so going to it ends the run with that number as FailedScreenIndex.
    static const std::vector<TScreenClass> table = [] {
        std::vector<TScreenClass> all;
        for (int number = 7803; number <= 7859; ++number) {
            const TScreenClass* page = FindScreenClass(CompletionScreens(), number);
            all.push_back(page ? *page : TScreenClass{number, "TTestScreen", &NewScreen<TTestScreen>});
        }
        return all;
    }();
    return table;
}

// A run of the frame over that table, on a store that a test fills before starting.
class CompletionRun {
public:
    // Unlike the other fixtures, this one makes no field store. A test writes its Family first and
    // then builds the run, so the pages check what the test wrote. DeveloperMode is set after
    // ResetRunState, and `developer` decides whether 7858 gets Panel1.
    explicit CompletionRun(bool developer = false)
    {
        ResetRunState();
        DeveloperMode = developer;
        // Any box that no Expect call has queued fails the current test. Every test that leads to
        // a box must queue its answer before the click.
        prompts.onUnexpected = [](const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); };
        // Help requests are swallowed here. The previous viewer is kept and put back by the
        // destructor.
        previousHelp_ = SetHelpViewer([](int) {});
        main.resize(800, 575);
        frame = new TFrameWnd(&main, CompletionTable());
        frame->setGeometry(0, 36, 800, 539);
        // Records every closeMainWindow value. Leaving the claim from 7858 or 7859 must record
        // exactly one kClosedOutsideModule.
        QObject::connect(frame, &TFrameWnd::closeMainWindow, frame, [this](int m) { closes.push_back(m); });
        main.show();
        (void)QTest::qWaitForWindowExposed(&main);
    }
    // Deletes the frame before any member goes. It puts DeveloperMode back to false so that a
    // developer run does not carry over into the next test.
    ~CompletionRun()
    {
        delete frame;
        DeveloperMode = false;
        SetHelpViewer(std::move(previousHelp_));
    }
    CompletionRun(const CompletionRun&) = delete;
    CompletionRun& operator=(const CompletionRun&) = delete;

    // Splits the number into section and item: 7858 gives section 78, item 58. A page may hand
    // over during the show, so Shown can differ from `number` afterwards, as 7858 does with
    // problems.
    void Start(int number)
    {
        ScreenSection = number / 100;
        ScreenItem = number % 100;
        frame->ShowScreen();
        Settle();
    }
    // Several passes of event processing, so that show-screen messages posted while earlier events
    // are handled are delivered as well.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Next()
    {
        QTest::mouseClick(frame->BtnNext, Qt::LeftButton);
        Settle();
    }
    void Prev()
    {
        QTest::mouseClick(frame->BtnPrev, Qt::LeftButton);
        Settle();
    }
    // Example: section 78, item 12 gives 7812. It gives 0 once no screen is current, as after
    // leaving the module.
    int Shown() const
    {
        return frame->CurrentScreen() ? frame->CurrentSection() * 100 + frame->CurrentItem() : 0;
    }
    // Null on the plain TTestScreen numbers, because only the completion pages are TQFTB_38.
    TQFTB_38* Page() const { return qobject_cast<TQFTB_38*>(frame->CurrentScreen()); }
    TNavigatorBar* Bar() const { return frame->fcOutlookBar1; }
    // Clicks the problem whose item is `item`; false when the list has none.
    bool PickProblem(int item)
    {
        // Takes the first warning with that item. It clicks row i of ListBoxWarnings, with i being
        // that warning's index in ClaimWarnings, so the list rows must follow the same order.
        const std::vector<Warning>& warnings = ClaimWarnings();
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            if (warnings[i].item != item)
                continue;
            QListWidget* list = Page()->ListBoxWarnings;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(static_cast<int>(i))).center());
            Settle();
            return true;
        }
        return false;
    }
    void Screenshot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("FTB_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        Settle();
        main.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // Members are destroyed in reverse order of declaration, so the interview scope goes last. The
    // destructor body has already deleted the frame before any member is destroyed.
    TInterviewScope interview;  // made first, gone last: the frame goes before it
    ScriptedPrompts prompts;
    QWidget main;
    TFrameWnd* frame = nullptr;
    std::vector<int> closes;

private:
    THelpViewer previousHelp_;
};

// The navigator's entry texts, top to bottom.
QStringList Entries(const TNavigatorBar& bar)
{
    QStringList entries;
    for (int i = 0; i < bar.Count(); ++i)
        entries << bar.EntryText(i);
    return entries;
}

// The problem list's rows as shown, in order, for comparison with kManyProblems.
QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Nothing for the claim check to find: no spouse, no dependant, no maintenance payers.
void NothingMissing(Family& f) { f.Income(20000).Num(1268, 1).Str(1269, "0").Check(1299).Check(1283).Check(1265); }

// A claim with a problem of every kind the list leads from: two spouses that the marital status
// table names in another letter case, a dependant without a date of birth, a 17-year-old without
// an income amount, a child without a circumstance answer, no maintenance payers answer, and a
// child without a maintenance answer.
void ManyProblems(Family& f)
{
    f.Income(20000).Num(1268, 1).Str(1269, "1").Str(1271, "1").Check(1299).Check(1283);
    f.Spouse("Jo").SpouseIncome(1000);
    f.Spouse("Sam").SpouseIncome(1000);
    // The table's only row names "jo" for the whole year; Sam does not appear in it at all. The
    // list reports both spouses.
    f.Marital("jo", kYearStart, kYearEnd);
    f.Child("NoAge", 0);
    // Clears field 713, which StoreChild in dependant_fixture writes as the birth date, on the
    // first dependant. This gives "Dependant age missing".
    Family::Dependant(1).Clear(713);
    // Born 1 July 1985, Teen is 17 on 1 July 2002. Clearing 723 removes the income amount that a
    // child of that age must give.
    f.Child("Teen", Day(1, 7, 1985)).Clear(723);
    // Field 727 is where StoreChild writes the care percentage. Clearing it leaves Kid's
    // circumstances incomplete.
    f.Child("Kid", Day(1, 1, 2000)).Clear(727);
    f.Child("Ann", Day(1, 1, 2000));
}

// The order the list must show: the spouses in the order they were added, then the dependant and
// maintenance problems.
const QStringList kManyProblems = {
    QStringLiteral("Jo Not in marital status table"),
    QStringLiteral("Sam Not in marital status table"),
    QStringLiteral("Dependant age missing"),
    QStringLiteral("Dependant ATI details missing"),
    QStringLiteral("Dependant circumstance data incomplete"),
    QStringLiteral("Maintenance payers information required"),
    QStringLiteral("Dependant maintenance information required"),
};

// Compared character for character, including each \r\n pair. The spouse's name is spliced into
// the text at four places.
const std::string kJoQuestion =
    "Jo does not appear in the marital status table. Do You wish to change the marital status table?\r\n\r\n"
    "The reason for this error message is that you have entered spouse details for Jobut have not included this "
    "spouse in the table of marital status at any time during the income year 1 July 2002 to 30 June 2003. \r\n\r\n"
    "If you wish to edit the marital status table select \"Yes\" and Vorn will now return you to the marital "
    "status table. If Jo was not your partner at any time throughout the income You should delete their details "
    "from Vorn. To delete this spouse's details select \"No\" and Vorn will return you to the \"Spouse Details\" "
    "screen from where you can delete the record for Jo";

const std::string kSamQuestion =
    "Sam does not appear in the marital status table. Do You wish to change the marital status table?\r\n\r\n"
    "The reason for this error message is that you have entered spouse details for Sambut have not included this "
    "spouse in the table of marital status at any time during the income year 1 July 2002 to 30 June 2003. \r\n\r\n"
    "If you wish to edit the marital status table select \"Yes\" and Vorn will now return you to the marital "
    "status table. If Sam was not your partner at any time throughout the income You should delete their details "
    "from Vorn. To delete this spouse's details select \"No\" and Vorn will return you to the \"Spouse Details\" "
    "screen from where you can delete the record for Sam";

}  // namespace

class CompletionScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Every section page, the completion page and the problem page are the one TQFTB_38 class in
    // the production table.
    void theProductionTableHasThePages()
    {
        for (int number : {7804, 7812, 7816, 7822, 7826, 7837, 7842, 7849, 7858, 7859}) {
            const TScreenClass* entry = FindScreenClass(ProductionScreenTable(), number);
            QVERIFY2(entry, qPrintable(QString::number(number)));
            QCOMPARE(entry->className, "TQFTB_38");
        }
    }

    // Each page: its text, help topic, yellow box and list, with the navigator beside it.
    void pages_data()
    {
        // introSection and yellowBox hold the section each label shows. A yellowBox of 0 means the
        // box is hidden, and -1 is the problem page's intro.
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("introSection");
        QTest::addColumn<int>("help");
        QTest::addColumn<int>("yellowBox");  // its section; 0: hidden
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("start") << 7804 << 1 << 530 << 1 << "Start of FTB tax claim";
        QTest::newRow("eligibility done") << 7812 << 2 << 553 << 0 << "Eligibility section completed";
        QTest::newRow("your details done") << 7816 << 3 << 553 << 0 << "Your details completed";
        QTest::newRow("spouses done") << 7822 << 4 << 553 << 0 << "Spouse details and marital status completed";
        QTest::newRow("special circumstances done") << 7826 << 5 << 553 << 0 << "Special circumstances completed";
        QTest::newRow("dependants done") << 7837 << 6 << 545 << 0 << "Dependant details completed";
        QTest::newRow("payers listed") << 7842 << 7 << 583 << 0 << "Maintenance payers completed";
        QTest::newRow("spousal maintenance done") << 7849 << 8 << 553 << 0 << "Spousal maintenance completed";
        QTest::newRow("claim complete") << 7858 << 0 << 553 << 2 << "Your FTB claim is now complete.";
        QTest::newRow("problems, none left") << 7859 << -1 << 546 << 0
                                             << "Vorn has found the following errors in your FTB claim";
    }
    void pages()
    {
        QFETCH(int, screen);
        QFETCH(int, introSection);
        QFETCH(int, help);
        QFETCH(int, yellowBox);
        QFETCH(QString, firstLine);
        Family family;
        NothingMissing(family);
        // The run is built after NothingMissing has written the store, so the check on 7858 finds
        // nothing and 7858 stays on show.
        CompletionRun run;
        run.Start(screen);
        QCOMPARE(run.Shown(), screen);
        TQFTB_38* page = run.Page();
        QVERIFY(page);
        QCOMPARE(page->Caption(), QStringLiteral("Family Tax Benefit"));
        QCOMPARE(page->IconKind(), kIconInformation);
        QCOMPARE(page->TextLblIntro->CurrentSection(), introSection);
        QCOMPARE(page->HelpContext(), help);
        QCOMPARE(page->TextLblYellowBox->isVisible(), yellowBox != 0);
        if (yellowBox != 0)
            QCOMPARE(page->TextLblYellowBox->CurrentSection(), yellowBox);
        // The list is visible only on 7859. It is empty here because nothing is missing.
        QCOMPARE(page->ListBoxWarnings->isVisible(), screen == 7859);
        QCOMPARE(page->ListBoxWarnings->count(), 0);
        // Panel1 exists only when DeveloperMode is on, and this run is built with it off.
        QVERIFY(!page->Panel1);  // developer mode only
        // DrawnLines reads the runs of the last drawing pass, so the label is repainted first.
        page->TextLblIntro->repaint();
        QCOMPARE(DrawnLines(page->TextLblIntro).value(0), firstLine);
        // The years of the texts.
        const QString all = DrawnLines(page->TextLblIntro).join(' ') + DrawnLines(page->TextLblYellowBox).join(' ');
        // A year left empty in a "1 July ... to" phrase would leave the two spaces this looks for.
        QVERIFY(!all.contains(QStringLiteral("1 July  to")));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // The navigator: every section of this claim, the current one selected.
        QVERIFY(run.Bar()->isVisible());
        QCOMPARE(run.Bar()->Title(), QStringLiteral("FTB Navigator"));
        QCOMPARE(Entries(*run.Bar()).constLast(), QStringLiteral("Validate and complete"));
        QVERIFY(run.Bar()->Selected() != -1);
        // The selected entry is the section containing this screen, so its first screen is at or
        // before it.
        QVERIFY(run.Bar()->EntryScreen(run.Bar()->Selected()) <= screen);
        QVERIFY(!ReachedThroughList());
        if (screen == 7804)
            run.Screenshot(QStringLiteral("section_start"));
    }

    // Next: the first screen of the next section, or out of the claim at the end.
    void nextGoesOn_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("maintenanceDependant");
        QTest::addColumn<int>("next");
        // 7837 skips 7838. 7849 goes to 7850 or 7851 depending on whether a dependant needs
        // maintenance. 6601 lies outside the table.
        QTest::newRow("4") << 7804 << false << 7805;
        QTest::newRow("12") << 7812 << false << 7813;
        QTest::newRow("16") << 7816 << false << 7817;
        QTest::newRow("22") << 7822 << false << 7823;
        QTest::newRow("26") << 7826 << false << 7827;
        QTest::newRow("37 skips the payers notice") << 7837 << false << 7839;
        QTest::newRow("42") << 7842 << false << 7843;
        QTest::newRow("49, no dependant needs maintenance") << 7849 << false << 7850;
        QTest::newRow("49, a dependant needs maintenance") << 7849 << true << 7851;
        QTest::newRow("58 leaves the claim") << 7858 << false << 6601;
    }
    void nextGoesOn()
    {
        QFETCH(int, screen);
        QFETCH(bool, maintenanceDependant);
        QFETCH(int, next);
        Family family;
        NothingMissing(family);
        // A child whose 1106 answer is "1" is the case that sends 7849 on to 7851.
        if (maintenanceDependant)
            family.Child("Ann", Day(1, 1, 2000)).Str(1106, "1");
        CompletionRun run;
        run.Start(screen);
        QCOMPARE(run.Shown(), screen);
        // Both marks are set before Next so the test can show that Next from a page clears them:
        // the reached-through-list flag goes false and the refused item goes to -1.
        SetFieldChecked(kTagReachedThroughList);
        SetPrevRefusedItem(12);
        run.Next();
        if (next == 6601) {
            // 6601 has no entry in CompletionTable, so the frame shows nothing and records the
            // number.
            QCOMPARE(run.Shown(), 0);
            QCOMPARE(run.frame->FailedScreenIndex(), 6601);
            QCOMPARE(run.closes, std::vector<int>{kClosedOutsideModule});
        } else {
            QCOMPARE(run.Shown(), next);
            QVERIFY(run.Bar()->isHidden());
        }
        QVERIFY(!ReachedThroughList());
        QCOMPARE(PrevRefusedItem(), -1);
    }

    // With problems, the end of the claim is the problem list: 58 hands over to 59 at once.
    void problemsAreListedAtTheEnd()
    {
        Family family;
        ManyProblems(family);
        CompletionRun run;
        run.Start(7858);
        // No click is needed: starting 7858 on a claim with problems lands on 7859.
        QCOMPARE(run.Shown(), 7859);
        TQFTB_38* page = run.Page();
        QCOMPARE(page->Item(), 59);
        QCOMPARE(ListTexts(page->ListBoxWarnings), kManyProblems);
        QVERIFY(page->ListBoxWarnings->isVisible());
        QVERIFY(page->ListBoxWarnings->font().bold());
        QCOMPARE(page->TextLblIntro->CurrentSection(), -1);
        QCOMPARE(page->HelpContext(), 546);
        QVERIFY(!page->TextLblYellowBox->isVisible());
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // The navigator is beside the list, the end of the claim selected.
        QVERIFY(run.Bar()->isVisible());
        QCOMPARE(run.Bar()->Title(), QStringLiteral("FTB Navigator"));
        // With the list on show, the last entry, "Validate and complete", is selected.
        QCOMPARE(run.Bar()->Selected(), run.Bar()->Count() - 1);
        QCOMPARE(run.Bar()->EntryText(run.Bar()->Selected()), QStringLiteral("Validate and complete"));
        run.Screenshot(QStringLiteral("completion_problems"));

        // Fixing the claim and coming back: checked afresh, and complete.
        Family fixed;
        // After the store is rewritten without problems, starting 7858 again runs the check
        // afresh. Intro section 0 is the completion text.
        NothingMissing(fixed);
        run.Start(7858);
        QCOMPARE(run.Shown(), 7858);
        QCOMPARE(run.Page()->TextLblIntro->CurrentSection(), 0);
        QVERIFY(ClaimWarnings().empty());
        run.Screenshot(QStringLiteral("completion_complete"));
    }

    void nextAtTheProblemListLeavesTheClaim()
    {
        Family family;
        ManyProblems(family);
        CompletionRun run;
        run.Start(7858);
        QCOMPARE(run.Shown(), 7859);
        // Next on the problem page leaves the claim just as 7858 does, to 6601, with one close
        // recorded.
        run.Next();
        QCOMPARE(run.frame->FailedScreenIndex(), 6601);
        QCOMPARE(run.closes, std::vector<int>{kClosedOutsideModule});
    }

    // A picked problem leads to the screen where it is put right, pointed at the dependant
    // concerned; Prev is refused there, so the user works forward to a section page.
    void aPickedProblemLeadsToItsScreen_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("dependant");  // field 1280 afterwards; it starts at 7
        // The screen is 7800 plus the item: 27 leads to 7827. A dependant of 7 means the index the
        // test set is left alone. 1 and 2 match Teen and Kid in the order ManyProblems adds them,
        // counting from 0.
        QTest::newRow("age missing") << 27 << 7;
        QTest::newRow("income missing") << 30 << 1;
        QTest::newRow("circumstances missing") << 32 << 2;
        QTest::newRow("payers missing") << 39 << 7;
        QTest::newRow("dependant maintenance missing") << 51 << 7;
    }
    void aPickedProblemLeadsToItsScreen()
    {
        QFETCH(int, item);
        QFETCH(int, dependant);
        Family family;
        ManyProblems(family);
        // Preset values let the test see which indexes a pick rewrites: the dependant index
        // sometimes changes, and field 1282 always goes to "0".
        SetDependantIndex(7);
        SetIndexField(1282, 5);
        CompletionRun run;
        run.Start(7858);
        QVERIFY(run.PickProblem(item));
        QCOMPARE(run.Shown(), 7800 + item);
        // These picks go straight to the screen; only the spouse problems ask first.
        QVERIFY(run.prompts.Shown().empty());
        QCOMPARE(DependantIndex(), dependant);
        QVERIFY(ReachedThroughList());
        QCOMPARE(PrevRefusedItem(), item);
        QCOMPARE(GetFieldText(1282), std::string("0"));
        QVERIFY(run.Bar()->isHidden());

        // The refusal box must be queued, or onUnexpected fails the test. After it, the screen is
        // unchanged.
        run.prompts.Expect(PromptAnswer::Ok);
        run.Prev();
        QCOMPARE(run.Shown(), 7800 + item);
        QCOMPARE(run.prompts.Shown().at(0).text,
                 std::string("For data integrity reasons the previous button has been disabled.\r\n\r\n"
                             "Please work forward through the screens until you reach navigation screen."));
    }

    // A spouse that the table does not name: Yes goes to the table, No to the spouse's details.
    void aSpouseMissingFromTheMaritalStatusTable_data()
    {
        QTest::addColumn<int>("problem");  // position in the list
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("spouse");  // field 1279 afterwards; it starts at 5
        // No leads to 7818 with the spouse index set to the problem's row: Jo 0, Sam 1. Yes leads
        // to 7821 and leaves the index at the 5 set below.
        QTest::newRow("Jo, No") << 0 << false << 7818 << 0;
        QTest::newRow("Sam, No") << 1 << false << 7818 << 1;
        QTest::newRow("Jo, Yes") << 0 << true << 7821 << 5;
    }
    void aSpouseMissingFromTheMaritalStatusTable()
    {
        QFETCH(int, problem);
        QFETCH(bool, answerYes);
        QFETCH(int, screen);
        QFETCH(int, spouse);
        Family family;
        ManyProblems(family);
        SetSpouseIndex(5);
        CompletionRun run;
        run.Start(7858);
        QListWidget* list = run.Page()->ListBoxWarnings;
        // The answer is queued before the click because the question box shows during it.
        run.prompts.Expect(answerYes ? PromptAnswer::Yes : PromptAnswer::No);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(problem)).center());
        CompletionRun::Settle();
        QCOMPARE(run.prompts.Shown().size(), std::size_t(1));
        const RecordedPrompt& box = run.prompts.Shown()[0];
        QCOMPARE(box.caption, std::string("Question"));
        QCOMPARE(box.buttons, PromptButtons::YesNo);
        QCOMPARE(box.icon, PromptIcon::Question);
        if (problem == 0)
            QCOMPARE(box.text, kJoQuestion);
        else
            QCOMPARE(box.text, kSamQuestion);
        QCOMPARE(run.Shown(), screen);
        QCOMPARE(SpouseIndex(), spouse);
        // The refused item is the item part of the screen reached: 7818 gives 18.
        QCOMPARE(PrevRefusedItem(), screen % 100);
        QVERIFY(ReachedThroughList());
    }

    // Picking twice before the screen changes (a double click) asks and moves once.
    void aDoubleClickPicksOnce()
    {
        Family family;
        ManyProblems(family);
        CompletionRun run;
        run.Start(7858);
        TQFTB_38* page = run.Page();
        run.prompts.Expect(PromptAnswer::No);
        // Both picks are made before any events are delivered. Only the first, row 1 (Sam), is
        // acted on: one question is asked, and the spouse index ends at 1.
        page->ListBoxWarningsClick(1);
        page->ListBoxWarningsClick(0);
        CompletionRun::Settle();
        QCOMPARE(run.prompts.Shown().size(), std::size_t(1));
        QCOMPARE(run.Shown(), 7818);
        QCOMPARE(SpouseIndex(), 1);
    }

    // The navigator of a section page: a pick marks the way the screen was reached; leaving
    // hides the bar; going back through a page marks it too.
    void theNavigatorBesideAPage()
    {
        Family family;
        // Only field 1268 is written. The navigator then lists four entries, and entry 2 is
        // selected on 7812.
        family.Num(1268, 1);
        CompletionRun run;
        run.Start(7812);
        QCOMPARE(Entries(*run.Bar()), (QStringList{QStringLiteral("Start of FTB"), QStringLiteral("Your residency"),
                                                   QStringLiteral("FAO periods"), QStringLiteral("FTB claim is not complete")}));
        QCOMPARE(run.Bar()->Selected(), 2);
        run.Screenshot(QStringLiteral("section_navigator"));

        QListWidget* tree = run.Bar()->Tree();
        // Row 1, "Your residency", leads to 7809. Arriving through the navigator sets the flag and
        // hides the bar.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->item(1)).center());
        CompletionRun::Settle();
        QCOMPARE(run.Shown(), 7809);
        QVERIFY(ReachedThroughList());
        QVERIFY(run.Bar()->isHidden());

        // Next through the plain screens to the page: unmarked again; Prev from it marks it.
        run.Next();
        run.Next();
        run.Next();
        QCOMPARE(run.Shown(), 7812);
        QVERIFY(!ReachedThroughList());
        run.Prev();
        QCOMPARE(run.Shown(), 7811);
        QVERIFY(ReachedThroughList());
    }

    // "How your claim is assessed": offered only at the end of a claim that passes the check, and
    // only where the module can show it.
    void claimAccountLink_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("claim complete") << 7858 << true << true << true;
        QTest::newRow("problem page with none left") << 7859 << true << true << true;
        QTest::newRow("problems found") << 7858 << false << true << false;
        QTest::newRow("a section page") << 7837 << true << true << false;
        QTest::newRow("nowhere to show it") << 7858 << true << false << false;
    }
    void claimAccountLink()
    {
        QFETCH(int, screen);
        QFETCH(bool, complete);
        QFETCH(bool, viewer);
        QFETCH(bool, offered);
        Family family;
        if (complete) {
            // A claim that passes the check, with one child, Ann, whose maintenance answer is
            // given.
            NothingMissing(family);
            family.Child("Ann", Day(1, 1, 2000)).Str(1106, "1");
        } else {
            ManyProblems(family);
        }
        std::vector<std::pair<QString, QString>> pages;
        // An empty TPageViewer means the module has nowhere to show the page, and then the link
        // stays hidden. The previous viewer is put back at the end.
        TPageViewer previous = SetClaimAccountViewer(
            viewer ? TPageViewer([&](const QString& title, const QString& html) { pages.emplace_back(title, html); })
                   : TPageViewer());
        CompletionRun run;
        run.Start(screen);
        TQFTB_38* page = run.Page();
        QVERIFY(page);
        QPushButton* link = page->findChild<QPushButton*>(QStringLiteral("LinkClaimAccount"));
        QVERIFY(link);
        QCOMPARE(link->isVisible(), offered);
        if (offered) {
            QCOMPARE(link->text(), QStringLiteral("How your claim is assessed"));
            QCOMPARE(link->accessibleName(), link->text());
            const QRect area = link->geometry();
            for (QWidget* other : {static_cast<QWidget*>(page->TextLblYellowBox), static_cast<QWidget*>(page->ListBoxWarnings)}) {
                if (other->isVisible())
                    QVERIFY2(!other->geometry().intersects(area), qPrintable(other->objectName()));
            }
            // Below y 420 the link cannot overlap Panel1 on a developer run.
            QVERIFY(area.bottom() < 420);  // clear of the developer panel
            // The page's first focus stays where it was: the problem list, or else Next.
            QCOMPARE(run.main.focusWidget(),
                     screen == 7859 ? static_cast<QWidget*>(page->ListBoxWarnings) : static_cast<QWidget*>(run.frame->BtnNext));
            if (screen == 7858)
                run.Screenshot(QStringLiteral("completion_claim_account_link"));
            QTest::mouseClick(link, Qt::LeftButton);
            QCOMPARE(pages.size(), std::size_t(1));
            QCOMPARE(pages[0].first, QStringLiteral("How your claim is assessed"));
            QVERIFY(pages[0].second.contains(QStringLiteral("<h1>How your claim is assessed</h1>")));
            // Ann, born 1 January 2000, is 2 on 1 July 2002 and 3 on 30 June 2003, hence "aged 2
            // to 3".
            QVERIFY(pages[0].second.contains(
                QStringLiteral("Ann is counted from 01/07/2002 to 30/06/2003: aged 2 to 3 (under 13), in your care 100% of the time")));
            QVERIFY(QGuiApplication::overrideCursor() == nullptr);
            // The link opens the page through the viewer and does not move the frame.
            QCOMPARE(run.Shown(), screen);  // the page stays
        }
        SetClaimAccountViewer(std::move(previous));
    }

    void theDeveloperPanel()
    {
        Family family;
        family.Check(1265);
        family.Spouse("Jo");
        family.Spouse("Sam");
        {
            CompletionRun run(true);
            run.Start(7812);
            // Even in developer mode a section page has no panel; only the completion page does.
            QVERIFY(!run.Page()->Panel1);
        }
        CompletionRun run(true);
        run.Start(7858);
        TQFTB_38* page = run.Page();
        QVERIFY(page->Panel1 && page->Panel1->isVisible());
        // Two boxes follow the two clicks, so two OKs are queued. The expected texts match the two
        // spouses, Jo and Sam, written above.
        run.prompts.Expect(PromptAnswer::Ok).Expect(PromptAnswer::Ok);
        QTest::mouseClick(page->Button3, Qt::LeftButton);
        QTest::mouseClick(page->SpeedButton3, Qt::LeftButton);
        QCOMPARE(run.prompts.Shown().at(0).text, std::string("2\r\n"));
        QCOMPARE(run.prompts.Shown().at(1).text, std::string("0=Jo\r\n1=Sam\r\n"));
    }
};

FTB_TEST_SUITE(CompletionScreenTest)
#include "test_completion_screen.moc"
