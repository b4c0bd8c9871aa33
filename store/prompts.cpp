/*
 * Routes every standard box through one replaceable Prompts implementation. A file-local pointer
 * holds the installed one, and CurrentPrompts falls back to a file-static ConsolePrompts while
 * that pointer is null. ShowError, ShowInfo and AskYesNo look it up at call time, so anything
 * installed by SetPrompts answers from the next box on.
 */
#include "prompts.h"

#include <cstdio>

namespace {
ConsolePrompts g_console;
Prompts* g_prompts = nullptr;

const char* IconWord(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Error: return "error";
    case PromptIcon::Information: return "information";
    case PromptIcon::Warning: return "warning";
    case PromptIcon::Question: return "question";
    case PromptIcon::None: break;
    }
    // Reached for PromptIcon::None and for any value outside the enumerators, so the console line
    // always has an icon word.
    return "message";
}
}  // namespace

PromptAnswer ConsolePrompts::Message(PromptIcon icon, PromptButtons, PromptAnswer defaultAnswer,
                                     const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s (%s): %s\n", caption.c_str(), IconWord(icon), text.c_str());
    return defaultAnswer;
}

std::optional<std::string> ConsolePrompts::Input(const std::string&, const std::string&, const std::string&)
{
    return std::nullopt;
}

Prompts& CurrentPrompts() { return g_prompts ? *g_prompts : g_console; }

Prompts* SetPrompts(Prompts* p)
{
    Prompts* previous = g_prompts;
    g_prompts = p;
    return previous;
}

Prompts* InstalledPrompts() { return g_prompts; }

void ShowError(const std::string& text)
{
    CurrentPrompts().Message(PromptIcon::Error, PromptButtons::Ok, PromptAnswer::Ok, "Error", text);
}

void ShowInfo(const std::string& text)
{
    CurrentPrompts().Message(PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok, "Information", text);
}

bool AskYesNo(const std::string& text)
{
    // Under the console fallback this is always true, because the Yes default is returned
    // unchanged.
    return CurrentPrompts().Message(PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes, "Question", text) ==
           PromptAnswer::Yes;
}
