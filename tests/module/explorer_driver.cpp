/*
 * Drives random or scripted walks through the interview module and checks, after every user
 * action, the rules the interview must keep. Explore builds a Walker, which prepares a data file
 * for the chosen start and opens the module. For each step it then takes a weighted random action
 * or the next script line, performs it on the shown screen's widgets, lets the events settle, and
 * compares the state captured beforehand with what follows. While it lives, RandomPrompts is
 * installed as the answerer of message and input boxes, and it records each box so that the checks
 * can read what was said. Only the first broken rule is kept in the Outcome, and it ends the walk;
 * a run that ends is saved, reopened and compared with the store it closed.
 */
#include "explorer_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "control_binding.h"
#include "deletion_integrity.h"
#include "explorer_fills.h"
#include "explorer_store.h"
#include "family_check.h"
#include "interview_harness.h"
#include "maintenance.h"
#include "maintenance_family.h"
#include "navigator_bar.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "validation.h"
#include "xgrid.h"

namespace explorer {

namespace {

// Turns a text into one log-sized line: each CR and LF becomes a space, and anything longer than
// most is cut to its first most characters plus "...", so a 200-character message with the default
// of 110 comes out as 113 characters.
std::string Short(const std::string& text, std::size_t most = 110)
{
    std::string s;
    for (char c : text)
        s += (c == '\r' || c == '\n') ? ' ' : c;
    return s.size() > most ? s.substr(0, most) + "..." : s;
}

const char* IconName(PromptIcon icon)
{
    // PromptIcon::None, and any value not listed, falls through to the name "Box".
    switch (icon) {
    case PromptIcon::Error: return "Error";
    case PromptIcon::Information: return "Information";
    case PromptIcon::Warning: return "Warning";
    case PromptIcon::Question: return "Question";
    case PromptIcon::None: break;
    }
    return "Box";
}

}  // namespace

const char* StartName(Start start)
{
    // Gives the name that StartNamed reads back; "?" is returned only for a value outside the four
    // enumerators.
    switch (start) {
    case Start::Empty: return "empty";
    case Start::Couple: return "couple";
    case Start::Family: return "family";
    case Start::Namesakes: return "namesakes";
    }
    return "?";
}

std::optional<Start> StartNamed(const std::string& name)
{
    // Matches the name against the four starts in turn, so an unknown or misspelt name gives
    // nullopt rather than a default start.
    for (Start s : {Start::Empty, Start::Couple, Start::Family, Start::Namesakes})
        if (name == StartName(s))
            return s;
    return std::nullopt;
}

// --- The user answering boxes ----------------------------------------------------------------------

RandomPrompts::RandomPrompts(std::mt19937& random) : random_(random) { previous_ = SetPrompts(this); }

// The constructor installs this object as the answerer and keeps the one it replaced, which is put
// back here; objects made in a nested order must therefore be destroyed in the reverse order.
RandomPrompts::~RandomPrompts() { SetPrompts(previous_); }

PromptAnswer RandomPrompts::Message(PromptIcon icon, PromptButtons buttons, PromptAnswer, const std::string& caption,
                                    const std::string& text)
{
    // An agreeable answerer always takes the first choice (Yes or OK); otherwise a fair coin from
    // the shared generator decides, so a walk's boxes replay with its seed.
    const bool first = agreeable || std::uniform_int_distribution<int>(0, 1)(random_) == 0;
    PromptAnswer answer = PromptAnswer::Ok;
    // Any other button set, a lone OK included, is answered OK whatever the coin says; the default
    // answer the caller offers is ignored.
    if (buttons == PromptButtons::YesNo)
        answer = first ? PromptAnswer::Yes : PromptAnswer::No;
    else if (buttons == PromptButtons::OkCancel)
        answer = first ? PromptAnswer::Ok : PromptAnswer::Cancel;
    // Indexed by int(answer), so this table relies on PromptAnswer's values being 0 to 3 in the
    // order OK, Cancel, Yes, No.
    static const char* const names[] = {"OK", "Cancel", "Yes", "No"};
    // Each box is recorded with the answer given; Walker::Check reads these records for error
    // icons, declined questions and deletion confirmations.
    boxes.push_back({icon, caption, text, names[int(answer)]});
    return answer;
}

std::optional<std::string> RandomPrompts::Input(const std::string& caption, const std::string& prompt,
                                                const std::string&)
{
    // The five answers cover two plausible names, an empty entry, an over-long entry and a
    // cancelled box; a random walk picks one of them uniformly, an agreeable one always the first.
    static const std::optional<std::string> answers[] = {std::string("Pat Payer"), std::string("Zoe Payer"),
                                                         std::string(), std::string(31, 'Q'), std::nullopt};
    const std::optional<std::string>& answer =
        agreeable ? answers[0] : answers[std::uniform_int_distribution<int>(0, 4)(random_)];
    // A typed answer is logged in quotes so that an empty answer reads as "" and stays apart from
    // a cancel.
    boxes.push_back({PromptIcon::None, caption, prompt, answer ? '"' + *answer + '"' : std::string("Cancel")});
    return answer;
}

namespace {

// A bookkeeping tag that a refused leave may change; Check adds it to the tags it does not
// compare.
constexpr int kNotQualifyingReason = 1292;

bool SpouseLoop(int screen) { return screen == 7818 || (screen >= 7844 && screen <= 7847); }
bool DependantLoop(int screen) { return (screen >= 7827 && screen <= 7835) || (screen >= 7852 && screen <= 7856); }
// Screens of the spouse and dependant loops, where one screen is shown for different people; only
// these entries of the shadow history keep track of whom they showed.
bool LoopScreen(int screen) { return SpouseLoop(screen) || DependantLoop(screen); }

// Screens whose leave check runs on Prev too, as they are written: the overseas tables, the spouse
// check, the marital-status table (when it holds rows) and the blind-rate periods.
bool ChecksWhenBacktracking(int screen)
{
    // Check uses this to accept a Prev that stayed on one of these screens when an error or
    // warning box said why.
    return screen == 7814 || screen == 7818 || screen == 7821 || screen == 7824 || screen == 7828;
}

// --- The walk ------------------------------------------------------------------------------------------

enum class Act { Guided, Next, Prev, Yes, No, Type, Tick, Erase, Cell, Navigator, List, Delete, Button, Close, Recover };

// Must list exactly one name per Act, in the enum's order: logs index it by int(act), and Scripted
// turns a script word back into an Act by its position here.
const char* const kActNames[] = {"guided", "Next", "Prev", "Yes", "No", "type", "tick", "erase all", "cell",
                                 "navigator", "list", "Delete", "button", "Close", "recover"};

// The answer that moves a question on, as a claimant with a family would give it.
std::optional<bool> ForwardAnswer(int screen)
{
    // A question screen not in this map has no forward answer, and Guided then answers it with a
    // coin.
    static const std::map<int, bool> answers{
        {7805, false}, {7806, true}, {7807, false}, {7808, true}, {7809, true}, {7817, true},  {7819, false},
        {7823, false}, {7836, false}, {7840, true}, {7843, true}, {7844, true}, {7845, false}, {7848, true},
        {7851, true},  {7852, true}, {7854, false}, {7857, true}};
    const auto found = answers.find(screen);
    return found == answers.end() ? std::nullopt : std::optional<bool>(found->second);
}

// Each kind of start walks its own way from the same seed.
std::mt19937 Seeded(const Walk& walk)
{
    // The start is mixed into the seed, so seed 5 from an empty file and seed 5 from a family draw
    // different sequences, while the same seed and start always replay the same walk.
    std::seed_seq seq{walk.seed, unsigned(walk.start)};
    return std::mt19937(seq);
}

// Holds one walk from start to end: the module run, the answerer, the fill helper, the random
// generator they share, and the shadow history; Go is its only entry point.
class Walker {
public:
    // random_ must be built before prompts_, which holds a reference to it, and run_ before
    // fills_; the members' declared order ensures both.
    Walker(const Walk& walk, Outcome& out)
        : walk_(walk), out_(out), random_(Seeded(walk)), run_(walk.folder + "/WALK" + std::to_string(walk.seed) + ".TAX"),
          prompts_(random_), fills_(run_)
    {
    }

    void Go()
    {
        // Prepare removes any old file, writes the start's data and opens the first screen, so the
        // loop below always begins with a live run.
        Prepare();
        // A script answers every box with Yes or OK and takes its own steps, valid answers included.
        prompts_.agreeable = !walk_.script.empty();
        // A script's length overrides walk_.steps, and an agreeable answerer lets its steps say
        // Yes or OK to every box.
        const int steps = walk_.script.empty() ? walk_.steps : int(walk_.script.size());
        // The loop stops at the first fault, leaving out_.steps at the 1-based count of the step
        // that failed.
        for (step_ = 0; step_ < steps && !out_.fault; ++step_) {
            out_.steps = step_ + 1;
            // A step that finds the run ended reopens it instead of acting, and that step still
            // counts toward the total.
            if (!Running())
                Reopen();
            else if (!walk_.script.empty())
                Step(Scripted(walk_.script[std::size_t(step_)]));
            else
                Step(pendingRecovery_ ? Act::Recover : Choose());
        }
        // Only a run still under way is ended here; Reopen has already ended and checked a run
        // that closed.
        if (live_) {
            run_.End();
            CheckAtRest();
        }
    }

private:
    // --- Setting out ---------------------------------------------------------------------------------
    std::string File() const { return walk_.folder + "/WALK" + std::to_string(walk_.seed) + ".TAX"; }

    // Sets up the walk's data file according to its start and opens the module at the chosen
    // screen.
    void Prepare()
    {
        const std::string file = File();
        // The file is named from the seed, so each seed begins from a fresh file whatever an
        // earlier walk left there.
        QFile::remove(QString::fromStdString(file));
        // A walk that failed may have left a refusal pending (it is reported there): this one starts
        // at rest, so that its seed replays alone.
        MayLeave = true;
        // Empty and couple starts open at this screen; family and namesake starts overwrite it
        // below.
        int screen = 7803;
        switch (walk_.start) {
        case Start::Empty: run_.MakeDataFile(); break;
        case Start::Couple:
            QFile::copy(QString::fromStdString(walk_.coupleTemplate), QString::fromStdString(file));
            break;
        case Start::Family:
        case Start::Namesakes: {
            // A namesake start gives both spouses the name Ann Lee and both dependants the name
            // Sam Lee, so lookups that go by name meet duplicates.
            const bool namesakes = walk_.start == Start::Namesakes;
            const std::string ann = "Ann Lee", bob = namesakes ? ann : "Bob Stone";
            // Two spouses, then two dependants, then an empty third group, as
            // maintenance_family::Members takes them.
            maintenance_family::Members members{{ann, bob}, {namesakes ? "Sam Lee" : "Lily Lee", "Sam Lee"}, {}};
            maintenance_family::Write(file, members, [&] {
                SetFieldLst(kTagPayersList, FieldList{"Ray Payer", "Zoe Payer"});
                // Ann until the new year, then Bob, who was born on the children's birthday; the first
                // child was overseas for a month and Ann receives maintenance for her.
                SetFieldLst(1250, FieldList{ann, "01/07/2002", "31/12/2002", "", bob, "01/01/2003", "30/06/2003", ""});
                fixture::Family::SpouseSheet(2).Str(715, "01/01/2000");
                fixture::Family::Dependant(1)
                    .Away(fixture::Day(1, 8, 2002), fixture::Day(1, 9, 2002))
                    .Row(744, {ann, "Ray Payer", "01/07/2002", "30/06/2003", "1000"});
            });
            static const int starts[] = {7818, 7827, 7843, 7851};
            // The random pick is drawn even when a start screen is forced, so a forced screen
            // leaves the rest of the random sequence unchanged.
            screen = starts[Pick(4)];
            if (walk_.startScreen)
                screen = *walk_.startScreen;
            break;
        }
        }
        Log("start " + std::string(StartName(walk_.start)) + " at " + std::to_string(screen));
        StartAt(screen);
    }

    // Opens the module at a screen and rebuilds the walker's view of it; Prepare and Reopen both
    // come through here.
    void StartAt(int screen)
    {
        // Old notifications are cleared first, since Running treats any received notification as a
        // run that has ended.
        run_.notify.received.clear();
        prompts_.boxes.clear();
        run_.Start(screen);
        live_ = true;
        // The main form is activated so that focus and key clicks reach the module's widgets.
        if (ftbmodule::MainForm)
            ftbmodule::MainForm->activateWindow();
        // Boxes raised while the screen opens are logged before the first step clears them.
        InterviewHarness::Settle();
        LogBoxes();
        // The shadow starts with one unknown entry per history entry, because a reopened run's
        // earlier screens cannot say whom they showed.
        shadow_.clear();
        for (std::int32_t s : ScreenHistory)
            shadow_.push_back({s, {}, false});
        if (!shadow_.empty() && shadow_.back().screen == run_.Shown())
            Remember(shadow_.back());
    }

    // A run counts as live only while no notification has come back and a screen form exists.
    bool Running() const { return run_.notify.received.isEmpty() && run_.Screen(); }

    // --- Choosing an action ---------------------------------------------------------------------------
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // Pick(100) gives 0 to 99, so Chance(80) holds for 80 of the 100 values; Pick itself needs n
    // of at least 1.
    bool Chance(int percent) { return Pick(100) < percent; }

    // A step of a script: an action's name ("Next", "list", "cell", ...) and its words.
    Act Scripted(const std::string& line)
    {
        // Words are split on single spaces; the first names the action and the rest are its
        // arguments.
        script_ = QString::fromStdString(line).split(QLatin1Char(' '));
        // The action is looked up by position in kActNames, so a name must equal its entry
        // exactly.
        for (int a = 0; a < int(std::size(kActNames)); ++a)
            if (script_[0] == QLatin1String(kActNames[a]))
                return Act(a);
        // An unknown name faults, which ends the walk; Guided is returned only so that the step
        // still has something to do.
        Fault("the script has no step \"" + line + "\"");
        return Act::Guided;
    }
    // Word `i` of the script's step (the text of a cell runs to the end).
    QString Word(int i, bool rest = false) const
    {
        // With rest set the words from i onward are joined back together, so "cell 2 3 New York"
        // gives "New York" for Word(3, true); a missing word gives an empty string.
        return rest ? script_.mid(i).join(QLatin1Char(' ')) : script_.value(i);
    }

    // Draws an action with weight proportional to its number among those the shown screen can
    // take; Guided always joins with 30, so the total is never zero.
    Act Choose()
    {
        std::vector<std::pair<Act, int>> weights{{Act::Guided, 30}};
        // An action is offered only when a control it needs is usable, so Perform's random choices
        // can count on a non-empty set.
        const auto add = [&](Act a, int w, bool available) {
            if (available)
                weights.emplace_back(a, w);
        };
        TFrameWnd* f = run_.Frame();
        add(Act::Next, 8, Usable(f->BtnNext));
        add(Act::Prev, 10, Usable(f->BtnPrev));
        add(Act::Yes, 6, Usable(f->BtnYes));
        add(Act::No, 6, Usable(f->BtnNo));
        add(Act::Type, 14, !Edits().empty());
        add(Act::Tick, 8, !Boxes().empty());
        add(Act::Erase, 1, Edits().size() >= 3);
        add(Act::Cell, 12, !Grids().empty());
        add(Act::Navigator, 3, f->fcOutlookBar1->isVisible() && f->fcOutlookBar1->Count() > 0);
        add(Act::List, 4, !Lists().empty());
        add(Act::Delete, 2, Usable(f->btnRemove) || Usable(f->BitBtn2));
        add(Act::Button, 1, !ScreenButtons().empty());
        add(Act::Close, 1, Usable(f->BtnCancel));
        int total = 0;
        for (const auto& [a, w] : weights)
            total += w;
        // Example: with only Guided 30, Next 8 and Prev 10 the total is 48; a roll of 35 passes
        // Guided (35 >= 30), becomes 5 and is below Next's 8, so Next is chosen.
        int roll = Pick(total);
        for (const auto& [a, w] : weights) {
            if (roll < w)
                return a;
            roll -= w;
        }
        // Reached only if the weights change while being summed, since the roll is always below
        // their total.
        return Act::Guided;
    }

    // A control counts only when it exists, is visible and is enabled, which is what a user could
    // press.
    static bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

    // Searches the shown screen form only, not the frame around it, and gives nothing when no
    // screen is open.
    template <class T>
    std::vector<T*> Usables() const
    {
        std::vector<T*> found;
        if (run_.Screen())
            for (T* w : run_.Screen()->findChildren<T*>())
                if (Usable(w))
                    found.push_back(w);
        return found;
    }
    // Read-only edits are left out, since typing into them tests nothing.
    std::vector<TTaxEdit*> Edits() const
    {
        std::vector<TTaxEdit*> edits;
        for (TTaxEdit* e : Usables<TTaxEdit>())
            if (!e->isReadOnly())
                edits.push_back(e);
        return edits;
    }
    // Check boxes come before radio buttons; Erase uses only the check boxes.
    std::vector<QAbstractButton*> Boxes() const
    {
        std::vector<QAbstractButton*> boxes;
        for (QCheckBox* b : Usables<QCheckBox>())
            boxes.push_back(b);
        for (QRadioButton* b : Usables<QRadioButton>())
            boxes.push_back(b);
        return boxes;
    }
    std::vector<TXGrid*> Grids() const { return Usables<TXGrid>(); }
    std::vector<QPushButton*> ScreenButtons() const { return Usables<QPushButton>(); }
    // The frame's pick list comes first and ListBoxFFS last, so lists.back() is ListBoxFFS
    // whenever it is usable and holds entries.
    std::vector<QListWidget*> Lists() const
    {
        std::vector<QListWidget*> lists;
        TFrameWnd* f = run_.Frame();
        if (Usable(f->lstPickList) && f->lstPickList->count() > 0)
            lists.push_back(f->lstPickList);
        if (Usable(f->ListBoxFFS) && f->ListBoxFFS->count() > 0)
            lists.push_back(f->ListBoxFFS);
        return lists;
    }

    // --- One step: act, then check every promise -----------------------------------------------------
    struct Before {
        // Screen and state captured before an action, which Check compares with the state after
        // it.
        int screen = 0;
        // A guarded pointer, which becomes null if the screen form is deleted during the step.
        QPointer<TChildForm> form;
        std::vector<std::int32_t> history;
        Snapshot store;
        std::set<int> bound;
        std::set<Person> answered;
        Person person;
        std::map<int, int> worksheets;  // with answers, by group
        std::map<int, int> highest;     // the highest worksheet number, by group
        std::set<std::string> stray;
    };

    // Captures the state, clears the step's per-step flags, acts, settles the event loop and then
    // checks; every step goes through here.
    void Step(Act act)
    {
        Before b;
        b.screen = run_.Shown();
        b.form = run_.Screen();
        b.history = ScreenHistory;
        b.store = Snap();
        for (QWidget* c : BoundControls(b.form))
            b.bound.insert(BoundTag(c));
        b.answered = Answered();
        b.person = PersonNow();
        for (int g : {kSpouseWorksheetGroup, kDependantWorksheetGroup}) {
            b.worksheets[g] = WorksheetsWithAnswers(g);
            b.highest[g] = HighestWorksheetNumber(g);
        }
        b.stray = StrayReferences();
        // Boxes from earlier steps are dropped, so Check sees only the boxes this action raised.
        prompts_.boxes.clear();
        // A pending recovery is consumed by being chosen; Check sets it again only if this step is
        // refused in the same way.
        pendingRecovery_ = false;

        what_.clear();
        listPick_.reset();
        pressedNext_ = false;
        Perform(act, b);
        // Settling runs the queued events before the log line is written and the checks read the
        // state.
        InterviewHarness::Settle();
        Log(std::to_string(b.screen) + " " + kActNames[int(act)] + (what_.empty() ? "" : " " + what_));
        LogBoxes();
        Check(act, b);
    }

    // Carries out one action on the frame or screen; what_ collects the description that Step
    // logs.
    void Perform(Act act, Before& b)
    {
        TFrameWnd* f = run_.Frame();
        switch (act) {
        case Act::Guided: Guided(); break;
        // Fills the screen that refused Next with known valid answers and tries Next again,
        // answering every box Yes or OK meanwhile; Check faults if it stays all the same.
        case Act::Recover:
            what_ = "(valid answers, then Next)";
            prompts_.agreeable = true;
            fills_.Fill(b.screen);
            PressNext();
            InterviewHarness::Settle();
            // Agreeable is switched back off, since only a script or a recovery answers boxes that
            // way.
            prompts_.agreeable = false;
            break;
        case Act::Next: PressNext(); break;
        case Act::Prev: f->BtnPrev->click(); break;
        case Act::Yes: f->BtnYes->click(); break;
        case Act::No: f->BtnNo->click(); break;
        case Act::Close: f->BtnCancel->click(); break;
        case Act::Type: {
            TTaxEdit* edit = Chosen(Edits(), b.screen);
            if (!edit)
                break;
            // The script's typed text runs to the end of its line, so it may hold spaces.
            const QString text = script_.isEmpty() ? fills_.RandomValue(edit, Chance(55), random_) : Word(2, true);
            what_ = "'" + text.toStdString() + "' into " + edit->objectName().toStdString();
            fills_.TypeInto(edit, text);
            break;
        }
        case Act::Tick: {
            QAbstractButton* box = Chosen(Boxes(), b.screen);
            if (!box)
                break;
            what_ = box->objectName().toStdString();
            // A non-empty result from ClickBox is a side effect on another control, reported as a
            // fault.
            if (const std::optional<std::string> side = fills_.ClickBox(box))
                Fault(*side + " on " + std::to_string(b.screen));
            what_ += box->isChecked() ? " (ticked)" : " (unticked)";
            break;
        }
        case Act::Erase:
            // Everything typed and ticked goes, as a user does who wants the person gone.
            for (TTaxEdit* edit : Edits())
                fills_.TypeInto(edit, QString());
            // Only ticked check boxes are clicked, so each one ends unticked; radio buttons are
            // left alone.
            for (QCheckBox* box : Usables<QCheckBox>())
                if (box->isChecked())
                    box->click();
            break;
        case Act::Cell: {
            const auto grids = Grids();
            // Reachable only from a script, since Choose offers Cell just when the screen shows a
            // table.
            if (grids.empty())
                Fault("no table on " + std::to_string(b.screen));
            else if (script_.isEmpty())
                what_ = fills_.RandomCell(grids[std::size_t(Pick(int(grids.size())))], random_);
            else
                what_ = fills_.SetCell(grids.front(), Word(1).toInt(), Word(2).toInt(), Word(3, true));
            break;
        }
        case Act::Navigator: {
            TNavigatorTree* tree = f->fcOutlookBar1->Tree();
            // The tree must hold at least one item, which Choose checks through the bar's Count
            // before offering this action.
            const int index = Pick(tree->count());
            what_ = "'" + tree->item(index)->text().toStdString() + "'";
            ClickItem(tree, index);
            break;
        }
        case Act::List: {
            const auto lists = Lists();
            // A scripted index is checked against ListBoxFFS, the last list, which is the one a
            // script always picks from.
            if (lists.empty() || (!script_.isEmpty() && Word(1).toInt() >= lists.back()->count())) {
                Fault("no such list entry on " + std::to_string(b.screen));
                break;
            }
            // A script picks from the side panel's list when it shows.
            QListWidget* list = script_.isEmpty() ? lists[std::size_t(Pick(int(lists.size())))] : lists.back();
            const int index = script_.isEmpty() ? Pick(list->count()) : Word(1).toInt();
            what_ = list->objectName().toStdString() + " '" + list->item(index)->text().toStdString() + "'";
            // Only picks of an existing entry in ListBoxFFS are remembered, for CheckPicked; the
            // create-worksheet entry opens no existing person.
            if (list == f->ListBoxFFS && list->item(index)->text() != QLatin1String(kCreateWorksheetEntry))
                listPick_ = index;
            ClickItem(list, index);
            break;
        }
        case Act::Delete:
            // When both delete buttons are usable, the worksheet button is taken 80 times in 100.
            if (Usable(f->btnRemove) && (!Usable(f->BitBtn2) || Chance(80))) {
                what_ = "worksheet";
                f->btnRemove->click();
            } else {
                what_ = "in the free-form panel";
                f->BitBtn2->click();
            }
            break;
        case Act::Button: {
            const auto buttons = ScreenButtons();
            // Choose offers Button only when the screen has a usable push button, so the random
            // index has a range to draw from.
            QPushButton* button = buttons[std::size_t(Pick(int(buttons.size())))];
            what_ = button->objectName().toStdString();
            button->click();
            break;
        }
        }
    }

    // One of the candidates at random, or the control that the script's step names.
    template <class T>
    T* Chosen(const std::vector<T*>& candidates, int screen)
    {
        // A random walk gets a non-empty list from Choose; a scripted step looks the control up by
        // the name in its second word.
        if (script_.isEmpty())
            return candidates[std::size_t(Pick(int(candidates.size())))];
        T* named = run_.Find<T>(qPrintable(Word(1)));
        // A missing control faults and gives null, and each caller leaves the step without acting.
        if (!named)
            Fault("no control " + Word(1).toStdString() + " on " + std::to_string(screen));
        return named;
    }

    void PressNext()
    {
        // Records that Next was pressed, so that a Guided step counts as leaving the screen and a
        // refused Next can call for a recovery.
        pressedNext_ = true;
        run_.Frame()->BtnNext->click();
    }

    // Valid answers where they are known, then on: Next, or the answer that moves the question on.
    void Guided()
    {
        // Does what a cooperative user does: usually fill in known valid answers, then move on by
        // Next or by answering the screen's question.
        const int screen = run_.Shown();
        // Chance is drawn only for screens that Fills knows, so other screens use no random number
        // here.
        if (fills_.Knows(screen) && Chance(80)) {
            what_ = "(valid answers) ";
            fills_.Fill(screen);
            InterviewHarness::Settle();
        }
        // The fill itself may have moved on or ended the run, and then nothing more is pressed.
        if (!Running() || run_.Shown() != screen)
            return;
        TFrameWnd* f = run_.Frame();
        if (Usable(f->BtnNext)) {
            what_ += "Next";
            PressNext();
        } else if (Usable(f->BtnYes)) {
            const std::optional<bool> forward = ForwardAnswer(screen);
            // Chance(75) is drawn only when a forward answer exists, because && stops first; the
            // coin decides the rest.
            const bool yes = forward && Chance(75) ? *forward : Chance(50);
            what_ += yes ? "Yes" : "No";
            (yes ? f->BtnYes : f->BtnNo)->click();
        }
    }

    static void ClickItem(QListWidget* list, int index)
    {
        QListWidgetItem* item = list->item(index);
        list->scrollToItem(item);
        // The click is made at the centre of the item after scrolling it into view, so the list's
        // own mouse handling runs as it does for a user.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // --- The promises ------------------------------------------------------------------------------------
    void Fault(const std::string& what)
    {
        // Only the first fault is kept, and Go stops at it; step_ counts from 0, so a fault in the
        // fourth step reads "step #3".
        if (!out_.fault)
            out_.fault = "step #" + std::to_string(step_) + ": " + what;
    }

    // Tests the rules that every action must keep against the state captured in b, then updates
    // the shadow history.
    void Check(Act act, const Before& b)
    {
        // A check box unticks its partner only, on the way to valid answers too.
        for (const std::string& side : fills_.sideEffects)
            Fault(side + " on " + std::to_string(b.screen));
        fills_.sideEffects.clear();

        // A run that ended is reopened and checked there; the checks below assume a live screen.
        if (!Running()) {
            Reopen();
            return;
        }
        const int now = run_.Shown();
        if (!run_.Screen()->isVisible())
            Fault("no screen is shown after " + std::string(kActNames[int(act)]) + " on " + std::to_string(b.screen));

        // The same screen for the same person, perhaps made anew: the user is where they were.
        const bool stayed = now == b.screen && ScreenHistory == b.history && PersonNow() == b.person;
        // A Guided step counts as leaving only when it pressed Next; a Yes or No it gives is not
        // counted.
        const bool leaving = act == Act::Next || act == Act::Prev || act == Act::Close || act == Act::Yes ||
                             act == Act::No || act == Act::Recover || (act == Act::Guided && pressedNext_);
        // An error or warning box is taken as the interview's stated reason for a refusal.
        const bool refusedWithError =
            std::any_of(prompts_.boxes.begin(), prompts_.boxes.end(), [](const RandomPrompts::Box& box) {
                return box.icon == PromptIcon::Error || box.icon == PromptIcon::Warning;
            });

        // Prev always goes back, except on the screen that the completion page bars it on, where
        // a screen's own check runs while backtracking and says why it stays, and where the user
        // said No to a question it asked (keeping an emptied person, say).
        const bool declined =
            std::any_of(prompts_.boxes.begin(), prompts_.boxes.end(), [](const RandomPrompts::Box& box) {
                return box.icon == PromptIcon::Question && box.answer == "No";
            });
        // history size above 1 means there is somewhere to go back to; the bar compares tag 1281
        // with the screen's last two digits, so 7844 is barred when 1281 reads 44.
        if (act == Act::Prev && b.history.size() > 1 && stayed && !FieldNumberIs(1281, b.screen % 100) &&
            !(ChecksWhenBacktracking(b.screen) && refusedWithError) && !declined)
            Fault("Prev on " + std::to_string(b.screen) + " did not go back" +
                  (prompts_.boxes.empty() ? " and said nothing" : " (\"" + Short(prompts_.boxes.back().text, 80) + "\")"));

        // A refused leave says why, and changes nothing but the screen's own answers.
        if (leaving && stayed) {
            // A refused Next or Close must raise at least one box; a silent refusal is a fault.
            if ((pressedNext_ || act == Act::Close) && prompts_.boxes.empty())
                Fault(std::string(pressedNext_ ? "Next" : "Close") + " on " + std::to_string(b.screen) +
                      " did nothing and said nothing");
            // The screen's own answers may be kept, and the interview's bookkeeping of where it is
            // (navigator flag, person pointers, the screen Prev is barred on, the reason a dependant
            // does not qualify, which chooses the way on) may move.
            std::set<int> own = b.bound;
            // Tags the screen itself binds, plus bookkeeping tags, may change; any other
            // difference in the store is a fault.
            own.insert({1277, kTagSpouseIndex, kTagDependantIndex, 1281, kNotQualifyingReason});
            const Snapshot after = Snap();
            const std::vector<int> changed = Differences(b.store, after, own);
            if (!changed.empty())
                Fault("the refused " + std::string(kActNames[int(act)]) + " on " + std::to_string(b.screen) +
                      " changed tags " + TagList(changed, b.store, after));
        }
        // Recover filled in answers known to be valid, so staying even then is a fault.
        if (act == Act::Recover && stayed)
            Fault("valid answers on " + std::to_string(b.screen) + " after a refused Next, and Next still stays");
        // Random walks only: the next step recovers when Next was refused with an error or warning
        // on a screen Fills knows how to answer.
        if (walk_.script.empty() && pressedNext_ && act != Act::Recover && stayed && refusedWithError &&
            fills_.Knows(b.screen))
            pendingRecovery_ = true;

        // Nobody is marked answered but the person whose screen was answered, and never by a refusal.
        if (b.screen != 7843 && b.screen != 7851) {
            const std::set<Person> answered = Answered();
            // A deletion renumbers the worksheets after it: who is who is unknown then.
            const auto renumbered = [&](const Person& p) {
                // A person in a group whose highest worksheet number fell may have been
                // renumbered, so that person is not judged.
                for (int g : {kSpouseWorksheetGroup, kDependantWorksheetGroup})
                    if (HighestWorksheetNumber(g) < b.highest.at(g) && p.group == g)
                        return true;
                return false;
            };
            // A newly answered person is a fault when the step was refused, or when it is someone
            // other than the person shown before the step.
            for (const Person& p : answered)
                if (!b.answered.count(p) && !renumbered(p) && (stayed || !(p == b.person)))
                    Fault(Describe(p) + " marked answered by " + kActNames[int(act)] + " on " + std::to_string(b.screen) +
                          (stayed ? ", which was refused" : " while " + Describe(b.person) + " was shown"));
        }

        // No worksheet with answers goes without the deletion question answered Yes. Any worksheet
        // that goes renumbers the ones after it: who the history's entries showed is unknown then.
        for (int g : {kSpouseWorksheetGroup, kDependantWorksheetGroup}) {
            // Entries that saw someone of a group that lost a worksheet are marked unknown before
            // the counts are compared.
            if (HighestWorksheetNumber(g) < b.highest.at(g))
                Forget(g);
            // Only a drop in the number of worksheets with answers needs a deletion question.
            if (WorksheetsWithAnswers(g) >= b.worksheets.at(g))
                continue;
            // Any box answered Yes or OK whose text or caption, folded by Fold, contains "delet"
            // counts as the deletion question.
            const bool asked = std::any_of(prompts_.boxes.begin(), prompts_.boxes.end(), [](const RandomPrompts::Box& box) {
                return (box.answer == "Yes" || box.answer == "OK") &&
                       (Fold(box.text).contains("delet") || Fold(box.caption).contains("delet"));
            });
            if (!asked)
                Fault(std::string(g == kSpouseWorksheetGroup ? "a spouse" : "a dependant") +
                      " worksheet with answers went on " + std::to_string(b.screen) + " without the deletion question");
        }

        // The dependant's birthday warning names a spouse born that day.
        const std::string sameBirthday = "This dependant has the same date of birth as a spouse already entered ";
        for (const RandomPrompts::Box& box : prompts_.boxes) {
            if (box.text.rfind(sameBirthday, 0) != 0)
                continue;
            // The name runs from the end of the fixed text to the first ".\r"; if there is none,
            // substr takes the rest of the text.
            const std::string named = box.text.substr(sameBirthday.size(), box.text.find(".\r") - sameBirthday.size());
            bool born = false;
            // Each spouse worksheet from 1 to the highest is searched for tag 710 equal to the
            // name together with a non-empty tag 715.
            for (int n = 1; n <= HighestWorksheetNumber(kSpouseWorksheetGroup); ++n)
                born = born || (SheetText(kSpouseWorksheetGroup, n, 710) == named &&
                                !SheetText(kSpouseWorksheetGroup, n, 715).empty());
            if (!born)
                Fault("the warning on " + std::to_string(b.screen) + " names " + named +
                      " as born on the dependant's birthday, and no such spouse has a date of birth");
        }

        // References name only spouses that exist.
        for (const std::string& stray : StrayReferences())
            if (!b.stray.count(stray))
                Fault("after " + std::string(kActNames[int(act)]) + " on " + std::to_string(b.screen) + ", " + stray +
                      ", who is no spouse");

        // A person picked from the side list is the one opened.
        if (listPick_ && now == b.screen && (now == 7852 || now == 7844))
            CheckPicked(now, *listPick_);

        // Runs last, after every check has read the history as it stood.
        Follow(act, now);
    }

    // Reads the field's text, trims it and parses it as a whole number: " 44 " matches 44, while
    // empty or non-numeric text never matches.
    static bool FieldNumberIs(int tag, int value)
    {
        const std::string s = GetFieldText(tag);
        bool ok = false;
        const int n = QString::fromStdString(s).trimmed().toInt(&ok);
        return ok && n == value;
    }

    // Checks that the entry clicked in the side list opened the person it lists, on the dependant
    // screen 7852 or the spouse screen 7844.
    void CheckPicked(int screen, int entry)
    {
        FieldList list;
        // Dependant worksheets are numbered from 1, so a listed index of 2 must open dependant
        // worksheet 3.
        if (screen == 7852) {
            MaintenanceRelevantDependants(list);
            const std::optional<int> index = ListedIndex(list, entry);
            // When ListedIndex gives no index for the entry, nothing is checked.
            if (index && (CurrentWorksheetGroup != kDependantWorksheetGroup || CurrentWorksheetNumber != *index + 1))
                Fault("picking entry " + std::to_string(entry) + " (dependant " + std::to_string(*index + 1) +
                      ") on 7852 opened " + Describe(PersonNow()));
        } else if (entry > 0) {
            // Entry 0 of this list is never checked, and later entries are moved down by one
            // before lookup, then compared with the 0-based spouse index.
            SpouseList(list);
            const std::optional<int> index = ListedIndex(list, entry - 1);
            if (index && GetIndexField(kTagSpouseIndex) != *index)
                Fault("picking entry " + std::to_string(entry) + " (spouse " + std::to_string(*index + 1) +
                      ") on 7844 pointed at spouse " + std::to_string(GetIndexField(kTagSpouseIndex) + 1));
        }
    }

    // --- The shadow history: which person each entry was shown for -----------------------------------
    struct Entry {
        // A history entry's screen, the people it was shown for, and whether that list is still
        // trusted.
        int screen = 0;
        std::vector<Person> seen;
        bool known = false;
    };

    // Adds the current person to a loop screen's entry and trusts it; other screens keep no
    // people.
    void Remember(Entry& e)
    {
        if (!LoopScreen(e.screen))
            return;
        const Person p = PersonNow();
        if (std::find(e.seen.begin(), e.seen.end(), p) == e.seen.end())
            e.seen.push_back(p);
        e.known = true;
    }

    // Stops trusting every entry that saw someone of the group, since its worksheets may have been
    // renumbered.
    void Forget(int group)
    {
        for (Entry& e : shadow_)
            for (const Person& p : e.seen)
                if (p.group == group)
                    e.known = false;
    }

    // Aligns the shadow with the screen history, then checks a Prev back to a loop screen or
    // records whom the top entry shows.
    void Follow(Act act, int now)
    {
        const std::vector<std::int32_t>& h = ScreenHistory;
        // Counts the leading entries the shadow and the history share.
        std::size_t common = 0;
        while (common < shadow_.size() && common < h.size() && shadow_[common].screen == h[common])
            ++common;
        // Example: a shadow of 7803, 7818, 7844 and a history of 7803, 7818 give common 2, equal
        // to the history's size and one less than the shadow's, so the Prev went back by one.
        const bool wentBack = act == Act::Prev && h.size() + 1 == shadow_.size() && common == h.size();
        // Entries past the shared part are dropped, and new history entries join as unknown.
        shadow_.resize(common);
        for (std::size_t i = common; i < h.size(); ++i)
            shadow_.push_back({h[i], {}, false});
        // When the shown screen is not the history's last entry, the shadow is not updated.
        if (shadow_.empty() || shadow_.back().screen != now)
            return;
        Entry& top = shadow_.back();
        // Only a trusted loop screen is checked; if the person shown or any recorded person is
        // fresh, no comparison is made.
        if (wentBack && top.known && LoopScreen(now)) {
            const Person p = PersonNow();
            const bool fresh = std::any_of(top.seen.begin(), top.seen.end(), [](const Person& q) { return q.fresh; });
            if (!p.fresh && !fresh && std::find(top.seen.begin(), top.seen.end(), p) == top.seen.end())
                Fault("Prev back to " + std::to_string(now) + " shows " + Describe(p) + "; it was shown for " +
                      Describe(top.seen.front()));
            return;
        }
        // A screen reached by going back keeps its recorded people rather than adding the one now
        // shown.
        if (!wentBack)
            Remember(top);
    }

    // An ended run leaves no refusal behind for the next one.
    void CheckAtRest()
    {
        // MayLeave must be set again when a run ends, since Prepare's reset is all that clears a
        // refusal left over from an earlier walk.
        if (!MayLeave)
            Fault("the run ended with a refusal still pending: the next run starts refused");
    }

    // --- Close and reopen -----------------------------------------------------------------------------
    void Reopen()
    {
        // The store is captured before End, so the comparison below sees what the user left.
        const Snapshot closed = Snap();
        // The first notification tells whether the user closed the module or left it.
        const std::string how = run_.notify.received.value(0) == kFtbClosedByUser ? "closed" : "left the module";
        live_ = false;
        // A result of 1 from End is taken as the file saved; anything else faults and leaves the
        // run closed.
        if (run_.End() != 1) {
            Fault("the data file was not saved when the run ended");
            return;
        }
        CheckAtRest();
        Log("reopen (" + how + ")");
        // A reopened run starts again at the first screen, and its shadow is rebuilt from whatever
        // history it restores.
        StartAt(7803);
        if (!Running()) {
            Fault("reopening shows no screen");
            return;
        }
        const Snapshot reopened = Snap();
        // The check value is stamped by the save itself.
        const std::vector<int> changed = Differences(closed, reopened, {kFamilyCheckTag});
        if (!changed.empty())
            Fault("the reopened file differs from the store that was closed in tags " + TagList(changed, closed, reopened));
    }

    // --- The log --------------------------------------------------------------------------------------
    void Log(const std::string& line) { out_.log.push_back("#" + std::to_string(step_) + " " + line); }

    // Writes each recorded box as an indented line under the step's own log line.
    void LogBoxes()
    {
        for (const RandomPrompts::Box& box : prompts_.boxes)
            out_.log.push_back(std::string("      ") + IconName(box.icon) + " \"" + box.caption + "\" " +
                               Short(box.text) + " -> " + box.answer);
    }

    // The walk's settings; the caller's object must outlive the Walker.
    const Walk& walk_;
    // Filled in as the walk goes: the step count, the log and the first fault.
    Outcome& out_;
    // The one generator behind every random choice, the answerer's included.
    std::mt19937 random_;
    InterviewHarness run_;
    RandomPrompts prompts_;
    // Knows valid answers for some screens and types, ticks and fills cells; its sideEffects are
    // drained in Check.
    Fills fills_;
    // One entry per screen-history entry, in the same order, as Follow keeps it.
    std::vector<Entry> shadow_;
    int step_ = 0;
    bool live_ = false;  // a module run is under way (FreeDLLResources not yet called)
    // Set by Check after a refused Next it can recover from, and read by Go to choose the next
    // step.
    bool pendingRecovery_ = false;
    // Reset by Step before each action and set only by PressNext.
    bool pressedNext_ = false;
    // The action's description, appended to the step's log line.
    std::string what_;
    // The ListBoxFFS entry clicked in this step, if any, for CheckPicked.
    std::optional<int> listPick_;
    QStringList script_;  // the words of the scripted step under way
};

}  // namespace

// Runs one whole walk; the Walker, and with it the installed answerer, is destroyed before the
// Outcome is returned, so the previous answerer is back in place afterwards.
Outcome Explore(const Walk& walk)
{
    Outcome out;
    Walker walker(walk, out);
    walker.Go();
    return out;
}

}  // namespace explorer
