// A seeded random user of the whole interview: drives the real frame through the module's exports
// with legal actions (buttons, navigator and worksheet lists, typing into edits and table cells,
// ticking boxes, answering message boxes, closing and reopening) and checks after every step the
// promises that hold on every path, not only on the straight one:
// - some screen is shown; Prev goes back (unless the screen's own check runs then and says why);
// - a refused leave says why and changes nothing but the screen's own answers and the interview's
//   bookkeeping; valid answers after a refused Next move on;
// - a loop screen reached by Prev shows the person its history entry was shown for;
// - nobody is marked answered by a refusal, nor anybody but the person on the screen;
// - no worksheet with answers goes without the deletion question answered Yes, and references
//   name only spouses that exist; a warning names the spouse it speaks of;
// - a check box unticks its pair only; a person picked from the side list is the one opened;
// - the file reopened after Close holds what the store held, and the run ends with no refusal
//   pending.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "prompts.h"

namespace explorer {

// Where a walk begins: a new file at the first screen; the couple's finished claim reopened at the
// first screen; a family of two spouses, two children and two payers at the maintenance section;
// the same family with two children and two spouses of the same names.
enum class Start { Empty, Couple, Family, Namesakes };

const char* StartName(Start start);
std::optional<Start> StartNamed(const std::string& name);

struct Walk {
    unsigned seed = 1;
    int steps = 100;
    Start start = Start::Empty;
    std::string folder;          // where the walk's data file is written
    std::string coupleTemplate;  // the couple's claim, for Start::Couple
    // A replay instead of random steps: the screen the family starts at, and one action a line
    // ("Next", "Prev", "Yes", "No", "Close", "guided", "Delete", "list N", "tick NAME",
    // "type NAME TEXT", "cell COL ROW TEXT" or "cell COL ROW pick:N"); every box is answered Yes or OK.
    std::optional<int> startScreen;
    std::vector<std::string> script;
};

struct Outcome {
    int steps = 0;                  // steps taken, the failing one included
    std::optional<std::string> fault;  // the first broken promise, with the step that broke it
    std::vector<std::string> log;   // every step and every box, in order
};

// Answers every box at random among the buttons it offers, or, while `agreeable`, as the user who
// wants to get on (OK, Yes); input boxes get a payer name, an empty or an over-long answer, or
// Cancel. Every box is kept for the step's checks and its log.
class RandomPrompts final : public Prompts {
public:
    struct Box {
        PromptIcon icon = PromptIcon::None;
        std::string caption;
        std::string text;
        std::string answer;
    };

    explicit RandomPrompts(std::mt19937& random);
    ~RandomPrompts() override;
    RandomPrompts(const RandomPrompts&) = delete;
    RandomPrompts& operator=(const RandomPrompts&) = delete;

    PromptAnswer Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                         const std::string& caption, const std::string& text) override;
    std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

    bool agreeable = false;
    std::vector<Box> boxes;  // since the step began

private:
    std::mt19937& random_;
    Prompts* previous_ = nullptr;
};

// Runs one walk to its end or to its first broken promise. The module run is ended either way.
Outcome Explore(const Walk& walk);

}  // namespace explorer
