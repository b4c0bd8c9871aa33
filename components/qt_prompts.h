// The prompt seam's real implementation: modal Qt message and input boxes.
#pragma once

#include "prompts.h"

class QtPrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon icon, PromptButtons buttons, PromptAnswer defaultAnswer,
                         const std::string& caption, const std::string& text) override;
    std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
    void Beep() override;
};

// Installs QtPrompts unless another implementation (a test's) is already installed.
void InstallQtPromptsIfNone();
