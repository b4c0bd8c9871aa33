// The one way the core talks to the user. The module installs real dialogs, tests install a
// scripted double, and Qt-free tools get the console fallback. Texts are Windows-1252.
#pragma once

#include <optional>
#include <string>

enum class PromptIcon { None, Error, Information, Warning, Question };
enum class PromptButtons { Ok, YesNo, OkCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;
    // A modal message box. `defaultAnswer` is the button that Enter presses.
    virtual PromptAnswer Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                                 const std::string& caption, const std::string& text) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) = 0;
    // The system beep that refuses a keystroke or a bad number.
    virtual void Beep() {}
};

// Writes each box to standard error and answers with its default button; used where no one can
// answer (command-line tools) until a real implementation is installed.
class ConsolePrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                         const std::string& caption, const std::string& text) override;
    std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
};

// The installed implementation; never null (falls back to ConsolePrompts).
Prompts& CurrentPrompts();
// Installs `p` (not owned); nullptr restores the fallback. Returns the previous one.
Prompts* SetPrompts(Prompts* p);
// The installed implementation, or nullptr while the console fallback answers.
Prompts* InstalledPrompts();

// The standard boxes, with the captions the system uses.
void ShowError(const std::string& text);  // error icon, OK, caption "Error"
void ShowInfo(const std::string& text);   // information icon, OK, caption "Information"
bool AskYesNo(const std::string& text);   // question icon, Yes/No, caption "Question"
