/*
 * One screen class serves every section-completion page and both claim-check pages. When it is
 * made it validates the claim on the check items, keeps the warnings in a list shared by all
 * instances, and jumps to the problems item if the completed claim has warnings. Otherwise it
 * builds the navigator, and ShowPage picks the intro section, help topic and yellow-box section
 * from kPages. FormShow then decides which of the list and links are visible. Answer sends each
 * completed section on to its next item. ListBoxWarningsClick and JumpToScreen set the global
 * screen state to reach the screen behind a warning or link.
 */
#include "tqftb_38.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cctype>

#include "claim_account.h"
#include "claim_facts.h"
#include "field_store.h"
#include "maintenance.h"
#include "navigator.h"
#include "navigator_bar.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "screen_host.h"
#include "screen_protocol.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"
#include "tags.h"
#include "year_glance.h"

namespace {

constexpr int kCompleteItem = items::kValidate;
constexpr int kProblemsItem = items::kClaimProblems;
// Where the interview goes after the claim: the host's next item (screen 6601).
constexpr int kAfterClaimSection = 66;
constexpr int kAfterClaimItem = 1;
using tags::interview::kSpousalRestart;
constexpr int kMaritalStatusItem = 21;
constexpr int kSpouseDetailsItem = 18;

// The suffix is searched for at the end of a warning's text without regard to case; the text
// before it is the spouse's name.
const char* const kNotInMaritalTable = " Not in marital status table";

const QColor kYellowBoxColour(0xFF, 0xFF, 0xC0);

// What each page shows: its section of the intro text, its help topic and its section of the
// yellow box (0: no box).
struct Page {
    int item;
    // These numbers match the <sN> markers in TextLblIntro, with 0 for the complete page and -1
    // for the problems page.
    int introSection;
    int helpContext;
    // 0 hides the box; 1 and 2 match the box's <s1> and <s2> sections.
    int yellowBoxSection;
};

constexpr Page kPages[] = {
    {4, 1, 530, 1},   {12, 2, 553, 0}, {16, 3, 553, 0}, {22, 4, 553, 0},  {26, 5, 553, 0},
    {37, 6, 545, 0},  {42, 7, 583, 0}, {49, 8, 553, 0}, {58, 0, 553, 2},  {59, -1, 546, 0},
};

// A linear search over the ten pages; an item not in the table gives nullptr, and ShowPage then
// changes nothing.
const Page* PageOf(int item)
{
    const auto* page = std::find_if(std::begin(kPages), std::end(kPages), [item](const Page& p) { return p.item == item; });
    return page == std::end(kPages) ? nullptr : page;
}

// The busy cursor while the claim is checked and the navigator built, back to normal on every way out.
class BusyCursor {
public:
    // Qt stacks override cursors, so each set is paired with exactly one restore, made in the
    // destructor on every exit path.
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

std::string Upper(std::string text)
{
    // Each char goes through unsigned char so that bytes above 127 reach toupper as non-negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// This returns null when there is no host, and every caller checks for that.
TNavigatorBar* NavigatorBar() { return Host() ? Host()->Navigator() : nullptr; }

TPageViewer& ClaimAccountViewer()
{
    // The viewer is a function-local static that stays empty until SetClaimAccountViewer is
    // called, which keeps the account link hidden.
    static TPageViewer viewer;
    return viewer;
}

}  // namespace

// It returns the viewer it replaces, so the caller can put it back.
TPageViewer SetClaimAccountViewer(TPageViewer viewer)
{
    TPageViewer previous = std::move(ClaimAccountViewer());
    ClaimAccountViewer() = std::move(viewer);
    return previous;
}

std::vector<Warning>& ClaimWarnings()
{
    // The list is shared by every instance, so the problems page made after a redirect reads the
    // warnings found by the page that sent it there.
    static std::vector<Warning> warnings;
    return warnings;
}

TQFTB_38::TQFTB_38()
{
    setObjectName(QStringLiteral("QFTB_38"));
    SetCaption(QStringLiteral("Family Tax Benefit"));
    SetHelpContext(546);
    SetIconKind(kIconInformation);
    SetStoredWhenLeft(true);

    // Each page is one section of the text; the first line of a section names it.
    TextLblIntro = build::TextLabel(this, "TextLblIntro", QRect(16, 16, 598, 280), {
        // 4: the start of the claim.
        R"(<s1><S12;T1>Start of FTB tax claim<.>)",
        R"(<L5>)",
        R"(<L10>You are now ready to start your claim for family tax benefit (FTB) for the income year)",
        R"(1 July <V99998> to 30 June <V99999>.)",
        R"(<L5>)",
        R"(<L10>Vorn will ask you about your eligibility and residency, any FTB paid to you by the Family)",
        R"(Assistance Office (FAO), your own details, your spouse or former spouses, special)",
        R"(circumstances, your dependants and any maintenance received during the year. You will)",
        R"(only be asked the questions that relate to your circumstances.)",
        R"(<L5>)",
        R"(<L10>The <T1>FTB Navigator<.> on the left lists each section of your claim as you reach it. To go)",
        R"(back to a section you have already completed, select it in the navigator.)",
        // 12: eligibility, residency and FAO payments done.
        R"(<s2><S12;T1>Eligibility section completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now answered the questions about your eligibility to claim FTB through the tax)",
        R"(system, your residency and any periods in which FTB was paid to you by the FAO.)",
        R"(<L5>)",
        R"(<L10>Next, Vorn will ask for your personal details: income that is not included on your tax)",
        R"(return, and any time you spent overseas.)",
        // 16: the claimant's details done.
        R"(<s3><S12;T1>Your details completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now entered your personal details.)",
        R"(<L5>)",
        R"(<L10>Next, Vorn will ask whether you had a spouse at any time during the income year)",
        R"(1 July <V99998> to 30 June <V99999>. If you did, you will be asked for the details of each spouse)",
        R"(or former spouse, and for your marital status over the year.)",
        // 22: spouses and marital status done.
        R"(<s4><S12;T1>Spouse details and marital status completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now completed the questions about your spouse or former spouses and your)",
        R"(marital status during the income year.)",
        R"(<L5>)",
        R"(<L10>Next, Vorn will ask about special circumstances that change how your FTB is worked out,)",
        R"(such as a blind rate of pension received by you or your spouse.)",
        // 26: special circumstances done.
        R"(<s5><S12;T1>Special circumstances completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now answered the questions about special circumstances.)",
        R"(<L5>)",
        R"(<L10>Next, Vorn will ask for the details of each of your dependants: their date of birth, your)",
        R"(care of them, their income and their circumstances during the income year.)",
        // 37: dependants done; maintenance comes next.
        R"(<s6><S12;T1>Dependant details completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now entered the details of your dependants.)",
        R"(<L5>)",
        R"(<L10>The next part of your claim is about <C12;T4;J545>maintenance<.>. Maintenance received by you, by)",
        R"(your spouse or for your dependants may affect your FTB entitlement.)",
        R"(<L5>)",
        R"(<L10>Vorn will first ask for a list of the people who paid maintenance during the income year)",
        R"((the maintenance payers), and then for the maintenance received from each of them.)",
        R"(Where maintenance cannot affect your entitlement, Vorn will tell you that it is not required.)",
        // 42: the payers are listed.
        R"(<s7><S12;T1>Maintenance payers completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now entered a complete list of maintenance payers.)",
        R"(<L5>)",
        R"(<L10>Next, Vorn will ask whether you or any of your spouses received <C12;T4;J583>spousal maintenance<.>)",
        R"(at any time during the income year.)",
        // 49: spousal maintenance done.
        R"(<s8><S12;T1>Spousal maintenance completed<.>)",
        R"(<L5>)",
        R"(<L10>You have now entered the spousal maintenance received by you and your spouses.)",
        R"(<L5>)",
        R"(<L10>Next, Vorn will ask about the maintenance received for your dependants, where it)",
        R"(affects your claim.)",
        // 58: the claim is complete.
        R"(<s0><S12;T1>Your FTB claim is now complete.<.>)",
        R"(<L5>)",
        R"(<L10>You have entered all the information Vorn needs for your family tax benefit claim for the)",
        R"(income year 1 July <V99998> to 30 June <V99999>.)",
        R"(<L5>)",
        R"(<L10><C10;T1>IMPORTANT:<.> Your FTB claim is lodged with your tax return. If you find that an answer is)",
        R"(wrong, or your family's circumstances for the year turn out to be different, come back to)",
        R"(this item before you lodge and select the section concerned in the FTB Navigator.)",
        R"(<L5>)",
        R"(<L10>Select "Next" to continue with your tax return.)",
        // 59: what is missing.
        R"(<s-1><S12;C10;T1>Vorn has found the following errors in your FTB claim<.>)",
        R"(<L5>)",
        R"(<L10>Your claim still needs the information listed below. Select an error to go to the screen where)",
        R"(that information is entered. When you have made the correction, continue with "Next" until you)",
        R"(come back here, and your claim will be checked again.)",
        R"(<L5>)",
        R"(<L10>Select "Next" on this screen to leave your FTB claim without making the corrections.)",
    });

    TextLblYellowBox = build::TextLabel(this, "TextLblYellowBox", QRect(16, 300, 598, 112), {
        // 4: hints for the whole interview.
        R"(<s1><X10;y6;T1>Getting started<.>)",
        R"(<X10>•<X24>Select "Next" to go on to the next screen and "Prev" to go back to the screen before.)",
        R"(<X10>•<X24>Select "More" for help on the screen you are viewing. Text in <C12;T4>blue<.> opens help on that topic.)",
        R"(<X10>•<X24>Have at hand your records of any FTB paid to you by the FAO and of any maintenance.)",
        R"(<X10>•<X24>You can leave the interview at any time with "Close"; the answers you have given are kept.)",
        // 58: who the claim goes to.
        R"(<s2><X10;y6;T1>Authority to collect information<.>)",
        R"(<X10>The Australian Taxation Office collects the information in your FTB claim under the family)",
        R"(assistance law and passes it to the Family Assistance Office (FAO), which uses it to work out)",
        R"(your FTB entitlement for the income year 1 July <V99998> to 30 June <V99999>.)",
    });
    TextLblYellowBox->SetColor(kYellowBoxColour);
    TextLblYellowBox->SetBevelOuter(TBevelCut::bvLowered);
    // The two notes differ in length: the box fits the one shown.
    TextLblYellowBox->SetCalculateHeight(true);
    TextLblYellowBox->SetBottomMargin(8);
    // Both labels use the same tag handler, so the year placeholders are filled in either text.
    for (TTextLbl* label : {TextLblIntro, TextLblYellowBox})
        label->OnScreenTag = [this](QObject* s, int id, QString& tag) { TextLblYellowBoxScreenTag(s, id, tag); };

    ListBoxWarnings = new QListWidget(this);
    ListBoxWarnings->setObjectName(QStringLiteral("ListBoxWarnings"));
    ListBoxWarnings->setGeometry(16, 128, 598, 284);
    // Tab order 0 gives the list the first focus whenever it is shown.
    ListBoxWarnings->setProperty(kTabOrderProperty, 0);
    ListBoxWarnings->setAccessibleName(QStringLiteral("Vorn has found the following errors in your FTB claim"));
    QFont listFont(QStringLiteral("Arial"), 10);
    listFont.setBold(true);
    ListBoxWarnings->setFont(listFont);
    QPalette p = ListBoxWarnings->palette();
    p.setColor(QPalette::Text, Qt::red);
    ListBoxWarnings->setPalette(p);
    ListBoxWarnings->hide();
    // A click picks with the mouse, Enter with the keyboard; moving through the list does not.
    connect(ListBoxWarnings, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBoxWarningsClick(ListBoxWarnings->row(item)); });
    // itemActivated also fires on a double click, which is why ListBoxWarningsClick ignores every
    // pick after the first.
    connect(ListBoxWarnings, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ListBoxWarningsClick(ListBoxWarnings->row(item)); });

    // Placed by the page; in the blue of the texts' help links.
    const auto link = [this](const char* name, const char* caption, int tabOrder) {
        // Each button is 240 wide and stays hidden until FormShow shows it; ShowPage decides where
        // it goes.
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(button->text());
        button->resize(240, 24);
        button->setProperty(kTabOrderProperty, tabOrder);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: #0000ff; text-decoration: underline; text-align: left; border: none; }"));
        button->setFont(QFont(QStringLiteral("Arial"), 10));
        button->hide();
        return button;
    };
    // After the problem list; the page's first focus stays with the list, or else with Next.
    LinkClaimAccount = link("LinkClaimAccount", kClaimAccountTitle, 1);
    connect(LinkClaimAccount, &QPushButton::clicked, this, [this] { LinkClaimAccountClick(); });
    LinkYearGlance = link("LinkYearGlance", kYearGlanceTitle, 2);
    connect(LinkYearGlance, &QPushButton::clicked, this, [this] { LinkYearGlanceClick(); });

    // This runs last because it uses every widget made above.
    ChildFormCreate();
}

TQFTB_38::~TQFTB_38() = default;

void TQFTB_38::ChildFormCreate()
{
    BusyCursor busy;
    // The page's item is copied here before ScreenItem can be changed below to redirect.
    item_ = ScreenItem;
    SetReachedThroughList(false);

    // The claim is checked and the navigator built in one engine run: a spouse's missing income is
    // reported once.
    EngineOperation engine;
    if (item_ == kCompleteItem || item_ == kProblemsItem) {
        FieldList lines;
        // ValidateClaim fills the lines and returns whether the claim is valid; the warnings are
        // built from those lines.
        claimValid_ = ValidateClaim(lines);
        ClaimWarnings() = WarningsFromLines(lines);
        // Only the complete item redirects. On the problems item an empty warning list still shows
        // the page, with the account link if the claim is valid.
        if (!ClaimWarnings().empty() && item_ == kCompleteItem) {
            // The problem list is a page of its own; this one is never seen.
            passedOn_ = true;
            TextLblIntro->hide();
            TextLblYellowBox->hide();
            // The return comes before the navigator and ShowPage, so this page builds nothing it
            // will never show.
            ScreenItem = kProblemsItem;
            common::ShowRequestedScreen();
            return;
        }
    }
    if (TNavigatorBar* bar = NavigatorBar()) {
        Host()->ShowFreeFormPanel(QString());
        BuildNavigator(*bar);
        bar->show();
    }
    ShowPage();
    // The developer panel is only added on the two claim-check items.
    if (DeveloperMode && (item_ == kCompleteItem || item_ == kProblemsItem))
        BuildDeveloperPanel();
}

void TQFTB_38::ShowPage()
{
    const Page* page = PageOf(item_);
    if (!page)
        return;
    TextLblIntro->SetCurrentSection(page->introSection);
    SetHelpContext(page->helpContext);
    // A page with section 0 hides the yellow box; any other value shows it at that section.
    TextLblYellowBox->setVisible(page->yellowBoxSection != 0);
    if (page->yellowBoxSection != 0)
        TextLblYellowBox->SetCurrentSection(page->yellowBoxSection);
    // The account's link: under the text of the complete claim, above the authority note; under
    // the (then empty) problem list, which makes room for it. Clear of the developer panel.
    if (claimValid_ && item_ == kProblemsItem) {
        // The list shrinks from 284 to 252 in height, so its bottom edge falls at 128 + 252 = 380
        // and the link at 388 sits just below it.
        ListBoxWarnings->setGeometry(16, 128, 598, 252);
        LinkClaimAccount->move(16, 388);
    } else {
        LinkClaimAccount->move(16, 176);
    }
    // The year link sits 260 to the right of the account link; with buttons 240 wide this leaves a
    // 20-pixel gap.
    LinkYearGlance->move(LinkClaimAccount->x() + 260, LinkClaimAccount->y());
    if (item_ == kProblemsItem) {
        // The list is cleared before it is refilled, so showing the page again does not repeat
        // entries.
        ListBoxWarnings->clear();
        for (const Warning& warning : ClaimWarnings())
            ListBoxWarnings->addItem(FromWin1252(warning.text));
    }
}

void TQFTB_38::FormShow()
{
    // A page that has passed itself on shows neither the list nor either link.
    ListBoxWarnings->setVisible(item_ == kProblemsItem && !passedOn_);
    // The account link also needs a viewer, because its click hands the HTML to that viewer.
    LinkClaimAccount->setVisible(claimValid_ && !passedOn_ && ClaimAccountViewer() != nullptr);
    LinkYearGlance->setVisible(claimValid_ && !passedOn_);
}

void TQFTB_38::LinkClaimAccountClick()
{
    if (!ClaimAccountViewer())
        return;
    QString html;
    {
        BusyCursor busy;
        html = FromWin1252(ClaimAccountHtml(BuildClaimAccount()));
    }
    ClaimAccountViewer()(QString::fromLatin1(kClaimAccountTitle), html);
}

void TQFTB_38::LinkYearGlanceClick()
{
    YearModel model;
    {
        BusyCursor busy;
        model = BuildYearModel();
    }
    // A child of the page: it goes when the page goes, and it is modal, so the page stays while it shows.
    auto* window = new TYearGlanceDialog(std::move(model), &TQFTB_38::JumpToScreen, this);
    window->setWindowModality(Qt::WindowModal);
    window->show();
}

void TQFTB_38::JumpToScreen(const ScreenLink& link)
{
    // A negative spouse or dependant in the link means that index is left as it is.
    ScreenSection = kModuleSection;
    ScreenItem = link.item;
    SetReachedThroughList(true);
    SetIndexField(kSpousalRestart, 0);
    if (link.spouse >= 0)
        SetSpouseIndex(link.spouse);
    if (link.dependant >= 0)
        SetDependantIndex(link.dependant);
    // This records the target as the previous refused item, as a warning pick does; Answer resets
    // it to -1 when the user goes on normally.
    SetPrevRefusedItem(ScreenItem);
    common::ShowRequestedScreen();
}

void TQFTB_38::TextLblYellowBoxScreenTag(QObject*, int ScreenTagID, QString& Tag)
{
    // Only the two year placeholders are filled with fixed year strings; any other tag is left
    // unchanged.
    if (ScreenTagID == 99998)
        Tag = QStringLiteral("2002");
    else if (ScreenTagID == 99999)
        Tag = QStringLiteral("2003");
}

TAnswer TQFTB_38::Answer(QObject*)
{
    // While backtracking, the screen stays put and ScreenItem is left as it is.
    if (common::Backtracking())
        return TAnswer::Stay;
    switch (ScreenItem) {
    // Each completed section's item sends the interview on to the first item of the next section.
    case items::kEligibilityDone: ScreenItem = items::kExcludedWholeYear; break;
    case items::kResidencyDone: ScreenItem = items::kPersonalDetails; break;
    case items::kYourDetailsDone: ScreenItem = items::kHadSpouse; break;
    case items::kSpousesDone: ScreenItem = items::kBlindRateQuestion; break;
    case items::kSpecialCircumstancesDone: ScreenItem = items::kDependantDetails; break;
    case items::kDependantsDone: ScreenItem = items::kPayers; break;
    case items::kPayersDone: ScreenItem = items::kSpousalQuestion; break;
    case items::kSpousalDone: {
        // No dependant that maintenance matters for: the screen that says so.
        FieldList relevant;
        MaintenanceRelevantDependants(relevant);
        // When MaintenanceRelevantDependants returns an empty list, the screen saying maintenance
        // is not needed comes next.
        ScreenItem = relevant.empty() ? items::kNoDependantNeeded : items::kDependantQuestion;
        break;
    }
    case kCompleteItem:
    case kProblemsItem:
        // Problems never hold the user here: the claim is left either way.
        ScreenSection = kAfterClaimSection;
        ScreenItem = kAfterClaimItem;
        break;
    // Any other item keeps its ScreenItem and still returns Go.
    default: break;
    }
    SetReachedThroughList(false);
    SetPrevRefusedItem(-1);
    return TAnswer::Go;
}

bool TQFTB_38::CanLeave()
{
    // When moving back, the next screen is marked as reached through the list. When moving
    // forward, the navigator is hidden instead. Leaving is always allowed.
    if (common::Backtracking()) {
        SetReachedThroughList(true);
    } else if (TNavigatorBar* bar = NavigatorBar()) {
        bar->hide();
    }
    return true;
}

void TQFTB_38::ListPicked() { SetReachedThroughList(true); }

std::string TQFTB_38::MaritalStatusQuestion(const std::string& name)
{
    // The message is built by plain concatenation with CRLF paragraph breaks, and the name appears
    // in it several times.
    return name + " does not appear in the marital status table. Do You wish to change the marital status table?" +
           "\r\n\r\n" + "The reason for this error message is that you have entered spouse details for " + name +
           "but have not included this spouse in the table of marital status at any time during the income year 1 "
           "July " +
           "2002" + " to " + "30 June " + "2003" + ". " + "\r\n\r\n" +
           "If you wish to edit the marital status table select \"Yes\" and Vorn will now return you to the marital "
           "status table. If " +
           name + " was not your partner at any time throughout the income " +
           "You should delete their details from Vorn. To delete this spouse's details select \"No\" and Vorn will "
           "return you to the \"Spouse Details\" screen from where you can delete the record for " +
           name;
}

void TQFTB_38::ListBoxWarningsClick(int index)
{
    const std::vector<Warning>& warnings = ClaimWarnings();
    // A double click picks twice; the first pick has already chosen where to go.
    if (picked_ || index < 0 || index >= static_cast<int>(warnings.size()))
        return;
    picked_ = true;
    // The warning is copied, so what is used after the modal question does not rely on the shared
    // list staying as it is.
    const Warning warning = warnings[static_cast<std::size_t>(index)];

    ScreenItem = warning.item;
    SetReachedThroughList(true);
    SetIndexField(kSpousalRestart, 0);
    // For warning items 30 and 32, the warning's row is taken as the dependant index.
    if (warning.item == 30 || warning.item == 32)
        SetDependantIndex(warning.row);

    // A spouse missing from the marital status table is either missing from the table or should
    // not be a spouse at all: the user says which.
    const std::size_t marker = Upper(warning.text).rfind(Upper(kNotInMaritalTable));
    if (marker != std::string::npos) {
        const std::string name = warning.text.substr(0, marker);
        // Yes goes to the marital status table. No goes to the spouse details screen, with the
        // warning's row as the spouse index.
        if (AskYesNo(MaritalStatusQuestion(name))) {
            ScreenItem = kMaritalStatusItem;
        } else {
            ScreenItem = kSpouseDetailsItem;
            SetSpouseIndex(warning.row);
        }
    }

    SetPrevRefusedItem(ScreenItem);
    // The navigator is repainted only when MayLeave is set and a navigator exists.
    if (MayLeave) {
        if (TNavigatorBar* bar = NavigatorBar())
            bar->update();
    }
    common::ShowRequestedScreen();
}
