// The rules of the save dialog's file name, free of any widget: what may be typed and which names
// are accepted, with the full path a name stands for.
#pragma once

#include <string>

struct SaveNameCheck {
    std::string chosenName;      // the full path, its file name upper-cased
    bool invalid = false;
    bool wrongExtension = false;  // with invalid: the name does not end in .TAX
};

inline constexpr const char* kWrongExtensionMessage = "File extension must be .TAX";
inline constexpr const char* kInvalidFileNameMessage = "Invalid filename";
inline constexpr int kSaveNameMaxLength = 36;

// Checks what the user typed. A name without an extension, or ending in ".", gets "tax"; any other
// extension is refused. `folder` is the dialog's current folder, which the name is placed in.
SaveNameCheck ValidateFileName(const std::string& text, const std::string& folder);

// Whether the key `c` may be typed into the name, which holds `remaining` once the selection that
// the key replaces is gone. Backspace, "-", ".", digits and letters only, and one "." at most.
bool SaveNameKeyAccepted(const std::string& remaining, char c);

// The last component of a path: the file name that the dialog starts with.
std::string FileNamePart(const std::string& path);
