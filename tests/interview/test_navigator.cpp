// The section navigator: which sections a claim's answers reach, where each leads, the chain
// that stops at the first unanswered section, and the bar's clicks and selection in the frame.
#include <QTest>

#include <functional>

#include "family_builder.h"
#include "navigator.h"
#include "navigator_bar.h"
#include "qtest_suites.h"
#include "test_screens.h"
#include "validation.h"

using fixture::Day;
using fixture::Family;

namespace {

// The entries as "text=screen".
QStringList Entries(const TNavigatorBar& bar)
{
    // Each entry as "text=screen", so whole bars compare as string lists.
    QStringList entries;
    for (int i = 0; i < bar.Count(); ++i)
        entries << QStringLiteral("%1=%2").arg(bar.EntryText(i)).arg(bar.EntryScreen(i));
    return entries;
}

// Expected entries. The one with screen -1 leads nowhere and closes a chain that stopped at an
// unanswered section. The two marital entries share a text but lead to 7820 for one spouse and
// 7821 for two. Dependant maintenance leads to 7851 once a dependant's maintenance is answered,
// and to 7850 otherwise.
const QString kStart = QStringLiteral("Start of FTB=7804");
const QString kResidency = QStringLiteral("Your residency=7809");
const QString kFao = QStringLiteral("FAO periods=7811");
const QString kDetails = QStringLiteral("Your details=7813");
const QString kSpouse = QStringLiteral("Spouse / former spouse(s)=7818");
const QString kMarital1 = QStringLiteral("Marital status / agreed %=7820");
const QString kMarital2 = QStringLiteral("Marital status / agreed %=7821");
const QString kSpecial = QStringLiteral("Special circumstances=7823");
const QString kDependants = QStringLiteral("Dependant details=7827");
const QString kPayers = QStringLiteral("List of maintenance payers=7839");
const QString kSpousal = QStringLiteral("Spousal maintenance=7843");
const QString kDependantMaintenanceNone = QStringLiteral("Dependant maintenance=7850");
const QString kDependantMaintenance = QStringLiteral("Dependant maintenance=7851");
const QString kValidate = QStringLiteral("Validate and complete=7858");
const QString kIncomplete = QStringLiteral("FTB claim is not complete=-1");

// The opening answers of a claim, up to the spouse question answered `hadSpouse`.
void Opening(Family& f, const std::string& hadSpouse)
{
    // An empty hadSpouse leaves the spouse question unanswered, so the chain ends after "Your
    // details".
    f.Income(20000).Num(1268, 1).Str(1269, hadSpouse);
}

// Every section answered for a claimant without a spouse, with no maintenance payers.
void NoSpouseClaim(Family& f)
{
    Opening(f, "0");
    // In the claims below, dropping 1283 stops the chain after special circumstances, and
    // unchecking 1265 removes the payers entry.
    f.Check(1299).Check(1283).Check(1265);
}

// The same with a spouse, all spouses entered.
void SpouseClaim(Family& f, int spouses)
{
    Opening(f, "1");
    for (int i = 0; i < spouses; ++i)
        f.Spouse("Spouse " + std::to_string(i)).SpouseIncome(1000);
    // 1290 stands in for 1299 when there is a spouse; field 1271 set to "1" is cleared in the
    // "spouses not all entered" claim.
    f.Str(1271, "1").Check(1290).Check(1283).Check(1265);
}

// One data row of sectionsOfAClaim: its tag, the answers to write into a Family, and the bar
// expected from them.
struct Claim {
    const char* name;
    std::function<void(Family&)> fill;
    QStringList entries;
};

const std::vector<Claim>& Claims()
{
    // Built once, so the data function and the test function see the same vector and the row index
    // stays valid between them.
    static const std::vector<Claim> claims = {
        {"a new claim", [](Family&) {}, {kStart, kIncomplete}},
        {"residency answered without FAO data", [](Family& f) { f.Num(1268, 1); },
         {kStart, kResidency, kFao, kIncomplete}},
        {"residency answered No (an entered zero)", [](Family& f) { f.Num(1268, fixture::kZeroEntered); },
         {kStart, kResidency, kFao, kIncomplete}},
        {"own details without the residency answer", [](Family& f) { f.Num(1246, 100); }, {kStart, kIncomplete}},
        {"up to the spouse question", [](Family& f) { Opening(f, ""); }, {kStart, kResidency, kFao, kDetails, kIncomplete}},
        {"no spouse: no marital status entry, the chain goes on",
         [](Family& f) { Opening(f, "0"); f.Check(1299); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kIncomplete}},
        {"one spouse: the single marital status screen", [](Family& f) { Opening(f, "1"); f.Spouse("Jo").SpouseIncome(1000); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kMarital1, kIncomplete}},
        {"two spouses: the marital status table",
         [](Family& f) {
             // Two spouses switch the marital entry to 7821, the table screen, instead of 7820.
             Opening(f, "1");
             f.Spouse("Jo").SpouseIncome(1000);
             f.Spouse("Sam").SpouseIncome(1000);
         },
         {kStart, kResidency, kFao, kDetails, kSpouse, kMarital2, kIncomplete}},
        {"dependants not visited yet", [](Family& f) { Opening(f, "0"); f.Check(1299).Check(1265); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kIncomplete}},
        {"spouses not all entered", [](Family& f) { SpouseClaim(f, 1); f.Str(1271, ""); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kMarital1, kSpecial, kIncomplete}},
        {"every section, no spouse, no payers", NoSpouseClaim,
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kDependants, kPayers, kSpousal,
          kDependantMaintenanceNone, kValidate}},
        {"every section, two spouses", [](Family& f) { SpouseClaim(f, 2); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kMarital2, kSpecial, kDependants, kPayers, kSpousal,
          kDependantMaintenanceNone, kValidate}},
        {"payers not answered: no payers entry, the chain goes on",
         [](Family& f) { NoSpouseClaim(f); SetFieldUnchecked(1265); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kDependants, kSpousal, kDependantMaintenanceNone,
          kValidate}},
        {"an empty payers table counts as answered",
         [](Family& f) { NoSpouseClaim(f); SetFieldUnchecked(1265); f.Table(1264, {}); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kDependants, kPayers, kSpousal,
          kDependantMaintenanceNone, kValidate}},
        {"a payer named, spousal maintenance not answered",
         [](Family& f) { NoSpouseClaim(f); f.Table(1264, {"Alex"}); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kDependants, kPayers, kIncomplete}},
        {"a payer named, a spouse's spousal maintenance not answered",
         [](Family& f) { SpouseClaim(f, 2); f.Table(1264, {"Alex"}).Str(1257, "1"); Family::SpouseSheet(1).Str(1106, "1"); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kMarital2, kSpecial, kDependants, kPayers, kIncomplete}},
        {"a dependant's maintenance not answered: no entry, the chain goes on",
         [](Family& f) { NoSpouseClaim(f); f.Child("Ann", Day(1, 1, 2000)); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kDependants, kPayers, kSpousal, kValidate}},
        {"dependants' maintenance answered",
         [](Family& f) { NoSpouseClaim(f); f.Child("Ann", Day(1, 1, 2000)).Str(1106, "1"); },
         {kStart, kResidency, kFao, kDetails, kSpouse, kSpecial, kDependants, kPayers, kSpousal,
          kDependantMaintenance, kValidate}},
    };
    return claims;
}

}  // namespace

class NavigatorTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test function gets a fresh set of scripted prompts. Any prompt not scripted fails
        // the test at once through qFail.
        prompts_ = std::make_unique<ScriptedPrompts>();
        prompts_->onUnexpected = [](const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); };
    }
    void cleanup() { prompts_.reset(); }

    void sectionsOfAClaim_data()
    {
        QTest::addColumn<int>("claim");
        for (int i = 0; i < static_cast<int>(Claims().size()); ++i)
            QTest::newRow(Claims()[static_cast<std::size_t>(i)].name) << i;
    }
    void sectionsOfAClaim()
    {
        QFETCH(int, claim);
        const Claim& c = Claims()[static_cast<std::size_t>(claim)];
        Family family;
        c.fill(family);
        TNavigatorBar bar;
        // The bar starts with another title and an entry left over, so the checks below show that
        // BuildNavigator replaces both.
        bar.SetTitle(QStringLiteral("Existing worksheets"));
        bar.AddEntry(QStringLiteral("left over"), -1);
        BuildNavigator(bar);
        QCOMPARE(bar.Title(), QStringLiteral("FTB Navigator"));
        QCOMPARE(Entries(bar), c.entries);
        // No claim may raise a prompt while the bar is built.
        QVERIFY(prompts_->Shown().empty());
    }

    // The navigator asks the engine several things; a spouse's missing income is still reported once.
    void aSpousesMissingIncomeIsReportedOnce()
    {
        Family family;
        SpouseClaim(family, 1);
        // Clearing field 718 removes the spouse's income, which the engine reports. Exactly one Ok
        // prompt is scripted, and the size check proves it was shown only once.
        Family::SpouseSheet(1).Clear(718);
        family.Marital("Spouse 0", Day(1, 7, 2002), Day(30, 6, 2003));
        family.Child("Ann", Day(1, 1, 2000)).Str(1106, "1");
        prompts_->Expect(PromptAnswer::Ok);
        TNavigatorBar bar;
        BuildNavigator(bar);
        QCOMPARE(prompts_->Shown().size(), std::size_t(1));
        QVERIFY(prompts_->Shown()[0].text.find("Spouse 0") != std::string::npos);
        QCOMPARE(Entries(bar).last(), kValidate);
    }

    void entriesAddedOnlyWhenAnswered()
    {
        Family family;
        TNavigatorBar bar;
        // Field 1246 is unanswered, so nothing is added and false comes back; the number 13 shows
        // up as screen 7813 below.
        QVERIFY(!AddNavigatorEntryIfAnswered(bar, 1246, QStringLiteral("Your details"), 13));
        QCOMPARE(bar.Count(), 0);
        family.Num(1246, fixture::kZeroEntered);  // an entered zero is an answer
        QVERIFY(AddNavigatorEntryIfAnswered(bar, 1246, QStringLiteral("Your details"), 13));
        // Added with no check; -1 is kept as it is.
        AddNavigatorEntry(bar, QStringLiteral("Nowhere"), -1);
        QCOMPARE(Entries(bar), (QStringList{kDetails, QStringLiteral("Nowhere=-1")}));
    }

    // In the frame: the entry that leads nowhere only says so; the others go to their screens,
    // after the screen has been told of the pick.
    void clickingEntries()
    {
        FrameFixture f;
        int picks = 0;
        Scripts()[7804].build = [&](TChildForm*) {
            BuildNavigator(*FrameWnd->fcOutlookBar1);
            FrameWnd->fcOutlookBar1->show();
        };
        Scripts()[7804].listPicked = [&] {
            ++picks;
            SetReachedThroughList(true);
        };
        // Starting 7803 and then 7804 gives a screen history of both, so it can be checked that
        // the dead-end click adds nothing.
        f.Start(7803);
        f.Start(7804);
        TNavigatorBar* bar = f.frame->fcOutlookBar1;
        QVERIFY(bar->isVisible());
        QCOMPARE(Entries(*bar), (QStringList{kStart, kIncomplete}));

        f.prompts.Expect(PromptAnswer::Ok);
        // The entry that leads nowhere shows only its message, yet the selection still moves to
        // it; listPicked does not run and the screen stays 7804.
        NavigatorClick(bar, 1);
        QCOMPARE(f.prompts.Shown().size(), std::size_t(1));
        QCOMPARE(f.prompts.Shown()[0].text, std::string("FTB claim is not complete"));
        QCOMPARE(f.prompts.Shown()[0].buttons, PromptButtons::Ok);
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(bar->Selected(), 1);
        QCOMPARE(picks, 0);
        QVERIFY(!ReachedThroughList());
        QCOMPARE(ScreenHistory, (std::vector<std::int32_t>{7803, 7804}));

        // Going to a section: back to 7804 itself is a new screen of the same number.
        const int created = TTestScreen::created;
        // listPicked runs before the move, so ReachedThroughList is already true when the new 7804
        // screen is created.
        NavigatorClick(bar, 0);
        QCOMPARE(picks, 1);
        QVERIFY(ReachedThroughList());
        QCOMPARE(TTestScreen::created, created + 1);
        QCOMPARE(f.ShownNumber(), 7804);
        QCOMPARE(bar->Selected(), 0);
    }

    void clickingGoesToTheSection()
    {
        FrameFixture f;
        Family::SpouseSheet(1).Str(710, "Jo");
        SetFieldVal(1268, 1);
        SetFieldStr(1246, "5");
        SetFieldStr(1269, "1");
        // Spouse 1's name plus fields 1268, 1246 and 1269 reach the single marital status entry,
        // and nothing after it.
        Scripts()[7812].build = [](TChildForm*) {
            BuildNavigator(*FrameWnd->fcOutlookBar1);
            FrameWnd->fcOutlookBar1->show();
        };
        f.Start(7812);
        TNavigatorBar* bar = f.frame->fcOutlookBar1;
        QCOMPARE(Entries(*bar), (QStringList{kStart, kResidency, kFao, kDetails, kSpouse, kMarital1, kIncomplete}));
        QCOMPARE(bar->Selected(), 2);  // FAO periods: the greatest first screen not above 7812
        NavigatorClick(bar, 5);
        // 7820 has no build script that shows the bar, and after the move the bar is hidden.
        QCOMPARE(f.ShownNumber(), 7820);
        QVERIFY(bar->isHidden());
    }

    // A screen that keeps the bar: its section's entry is selected, also on the later screens of
    // the section.
    void selectionFollowsTheSection_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("selected");
        QTest::newRow("first screen of the dependants") << 7827 << kDependants;
        QTest::newRow("later screen of the dependants") << 7830 << kDependants;
        QTest::newRow("the start") << 7804 << kStart;
        // selected is the text of the expected entry, empty when Selected() is -1; 7803 comes
        // before the first entry, 7804.
        QTest::newRow("before every section") << 7803 << QString();
        QTest::newRow("the end") << 7859 << kValidate;
    }
    void selectionFollowsTheSection()
    {
        QFETCH(int, screen);
        QFETCH(QString, selected);
        FrameFixture f;
        Family family;
        NoSpouseClaim(family);
        Scripts()[screen].build = [](TChildForm*) {
            BuildNavigator(*FrameWnd->fcOutlookBar1);
            FrameWnd->fcOutlookBar1->show();
        };
        f.Start(screen);
        TNavigatorBar* bar = f.frame->fcOutlookBar1;
        const int index = bar->Selected();
        // -1 maps to an empty text instead of being used as an index.
        QCOMPARE(index == -1 ? QString() : Entries(*bar).at(index), selected);
    }

    // The tie rule: of two entries with the same number, the one already selected stays.
    void syncKeepsTheSelectedOfTwoEqualEntries()
    {
        TNavigatorBar bar;
        // AddNavigatorEntry takes short numbers that map to screens: 4 gives 7804 and 27 gives
        // 7827, as 13 gave 7813 above.
        AddNavigatorEntry(bar, QStringLiteral("Start of FTB"), 4);
        AddNavigatorEntry(bar, QStringLiteral("First"), 27);
        AddNavigatorEntry(bar, QStringLiteral("Second"), 27);
        // 7830 falls in the section starting at 7827, which two entries share. With nothing
        // selected yet the first of them is chosen; once the second is selected, it stays.
        SyncNavigator(bar, 7830);
        QCOMPARE(bar.Selected(), 1);
        bar.SetSelected(2);
        SyncNavigator(bar, 7830);
        QCOMPARE(bar.Selected(), 2);
        SyncNavigator(bar, 7901);  // another section: nothing selected
        QCOMPARE(bar.Selected(), -1);
    }

private:
    static void NavigatorClick(TNavigatorBar* bar, int index)
    {
        // Clicks the entry's centre through the tree's viewport, then lets FrameFixture::Settle
        // run before the caller checks the result.
        QListWidget* tree = bar->Tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->item(index)).center());
        FrameFixture::Settle();
    }

    // Created in init and reset in cleanup, so no test sees another's scripted answers.
    std::unique_ptr<ScriptedPrompts> prompts_;
};

FTB_TEST_SUITE(NavigatorTest)
#include "test_navigator.moc"
