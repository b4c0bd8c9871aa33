/*
 * Answers message boxes and input boxes from two separate queues and records each box shown.
 * Construction installs the object as the current prompts, and destruction restores the previous
 * ones. It then reports any answer left queued through a process-wide handler that, by default,
 * prints and aborts.
 */
#include "scripted_prompts.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Abort(const std::string& what)
{
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    std::abort();
}

std::function<void(const std::string&)>& UnusedAnswerHandler()
{
    // A function-local static, so a handler set during another file's static initialisation finds
    // it already constructed.
    static std::function<void(const std::string&)> handler = Abort;
    return handler;
}

const char* AnswerName(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok: return "OK";
    case PromptAnswer::Cancel: return "Cancel";
    case PromptAnswer::Yes: return "Yes";
    case PromptAnswer::No: return "No";
    }
    return "?";
}

}  // namespace

ScriptedPrompts::ScriptedPrompts() { previous_ = SetPrompts(this); }

ScriptedPrompts::~ScriptedPrompts()
{
    // Restores the previous prompts first, so nothing is routed to this object while it reports
    // and is destroyed.
    SetPrompts(previous_);
    ReportUnused();
}

void ScriptedPrompts::SetUnusedAnswerHandler(std::function<void(const std::string&)> handler)
{
    // An empty handler puts the aborting default back.
    UnusedAnswerHandler() = handler ? std::move(handler) : Abort;
}

void ScriptedPrompts::ReportUnused()
{
    if (answers_.empty() && inputs_.empty())
        return;
    std::string what = "queued answers never taken (no box asked for them):";
    for (const Queued& q : answers_)
        what += std::string(" message box answer ") + AnswerName(q.answer) + ';';
    for (const Queued& q : inputs_)
        what += " input box answer " + (q.text ? '"' + *q.text + '"' : std::string("Cancel")) + ';';
    // The queues are emptied before the handler runs, so a later Clear or the destructor does not
    // report the same answers twice; one queued Yes gives "... message box answer Yes;".
    answers_.clear();
    inputs_.clear();
    UnusedAnswerHandler()(what);
}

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

// Empties both queues without calling the unused-answer handler, so the leftover answers fail
// nothing.
std::size_t ScriptedPrompts::Withdraw()
{
    const std::size_t pending = Pending();
    answers_.clear();
    inputs_.clear();
    return pending;
}

void ScriptedPrompts::Clear()
{
    ReportUnused();
    shown_.clear();
    beeps_ = 0;
}

PromptAnswer ScriptedPrompts::Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                                      const std::string& caption, const std::string& text)
{
    shown_.push_back({icon, buttons, defaultAnswer, caption, text, false});
    if (answers_.empty()) {
        const std::string what = "unexpected message box \"" + caption + "\": " + text;
        if (onUnexpected)
            onUnexpected(what);
        else
            Abort(what);
        // Reached only when the unexpected-box callback returns instead of aborting; the box is
        // already recorded.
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
        if (onUnexpected)
            onUnexpected(what);
        else
            Abort(what);
        return initial;
    }
    // A nullopt here is a queued Cancel.
    auto answer = inputs_.front().text;
    inputs_.pop_front();
    return answer;
}
