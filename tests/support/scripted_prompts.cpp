#include "scripted_prompts.h"

#include <cstdio>
#include <cstdlib>

ScriptedPrompts::ScriptedPrompts() { previous_ = SetPrompts(this); }

ScriptedPrompts::~ScriptedPrompts() { SetPrompts(previous_); }

ScriptedPrompts& ScriptedPrompts::Expect(PromptAnswer answer)
{
    answers_.push_back({false, answer, std::nullopt});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectInput(std::optional<std::string> answer)
{
    inputs_.push_back({true, PromptAnswer::Ok, std::move(answer)});
    return *this;
}

void ScriptedPrompts::Clear()
{
    answers_.clear();
    inputs_.clear();
    shown_.clear();
    beeps_ = 0;
}

PromptAnswer ScriptedPrompts::Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                                      const std::string& caption, const std::string& text)
{
    shown_.push_back({icon, buttons, defaultAnswer, caption, text, false});
    if (answers_.empty()) {
        const std::string what = "unexpected message box \"" + caption + "\": " + text;
        if (onUnexpected) {
            onUnexpected(what);
        } else {
            std::fprintf(stderr, "FAIL: %s\n", what.c_str());
            std::abort();
        }
        return defaultAnswer;
    }
    const PromptAnswer answer = answers_.front().answer;
    answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompts::Input(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial)
{
    shown_.push_back({PromptIcon::None, PromptButtons::OkCancel, PromptAnswer::Ok, caption, prompt, true});
    if (inputs_.empty()) {
        const std::string what = "unexpected input box \"" + caption + "\": " + prompt;
        if (onUnexpected) {
            onUnexpected(what);
        } else {
            std::fprintf(stderr, "FAIL: %s\n", what.c_str());
            std::abort();
        }
        return initial;
    }
    auto answer = inputs_.front().text;
    inputs_.pop_front();
    return answer;
}
