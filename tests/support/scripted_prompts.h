// Test double for the prompt seam: records every box and answers from a queue. A box that no
// answer was queued for fails the test through `onUnexpected` (by default: report and abort). An
// answer still queued when the double is cleared or destroyed fails the test too, naming the
// answers, through the handler of `SetUnusedAnswerHandler` (by default: report and abort): a test
// that expects a box must see it appear.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "prompts.h"

struct RecordedPrompt {
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
    std::string caption;
    std::string text;
    bool input = false;  // an input box rather than a message box
};

class ScriptedPrompts final : public Prompts {
public:
    // Installs itself for its lifetime and restores the previous prompts afterwards.
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // Queue the answer to the next message box (OK boxes must be expected too).
    ScriptedPrompts& Expect(PromptAnswer answer);
    // Queue the answer to the next input box; nothing = Cancel.
    ScriptedPrompts& ExpectInput(std::optional<std::string> answer);

    PromptAnswer Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                         const std::string& caption, const std::string& text) override;
    std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;

    void Beep() override { ++beeps_; }

    const std::vector<RecordedPrompt>& Shown() const { return shown_; }
    int Beeps() const { return beeps_; }
    std::size_t Pending() const { return answers_.size() + inputs_.size(); }
    // Forgets what was shown; answers still queued count as unused.
    void Clear();
    // Takes back the answers still queued and says how many there were, for a test in which
    // whether a box appears is what it checks (and a forked child, which takes its own copy).
    std::size_t Withdraw();

    // How unused answers are reported in this process (the test runners install theirs).
    static void SetUnusedAnswerHandler(std::function<void(const std::string&)> handler);

    std::function<void(const std::string&)> onUnexpected;

private:
    void ReportUnused();

    struct Queued {
        bool input;
        PromptAnswer answer;
        std::optional<std::string> text;
    };
    std::deque<Queued> answers_;
    std::deque<Queued> inputs_;
    std::vector<RecordedPrompt> shown_;
    Prompts* previous_ = nullptr;
    int beeps_ = 0;
};
