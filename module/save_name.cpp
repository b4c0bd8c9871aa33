/*
 * Checks save file names as plain bytes, with no widget involved: ValidateFileName trims the name,
 * adds or checks the .TAX extension, tests each character and builds the full path.
 * SaveNameKeyAccepted rules on single typed keys, and FileNamePart takes the name off a path.
 */
#include "save_name.h"

#include <algorithm>

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

std::string TrimSpaces(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

SaveNameCheck ValidateFileName(const std::string& typed, const std::string& folder)
{
    SaveNameCheck result;
    std::string text = TrimSpaces(typed);
    // For example, "abc." becomes "abc.tax" and "Abc.TaX" passes as it is, while "abc.doc" and a
    // bare ".tax" of 4 characters are refused as a wrong extension.
    if (text.find('.') != std::string::npos) {
        if (text.back() == '.') {
            text += "tax";
        } else if (!EndsWith(Upper(text), ".TAX") || text.size() <= 4) {
            result.invalid = true;
            result.wrongExtension = true;
        }
    } else {
        text += ".tax";
    }
    // Empty input reaches here as ".tax" and is refused for its leading dot.
    if (text.front() == '.')
        result.invalid = true;
    const bool allowed = std::all_of(text.begin(), text.end(), [](char c) {
        // Spaces pass here even though no key may type them.
        return c == ' ' || c == '-' || c == '.' || c == '~' || IsDigit(c) || IsLetter(c);
    });
    if (!allowed)
        result.invalid = true;
    // Folders keep their case: on this system two names that differ in case are two folders.
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    result.chosenName = path + Upper(text);
    return result;
}

bool SaveNameKeyAccepted(const std::string& remaining, char c)
{
    if (c == '\b')
        return true;
    // A second dot is refused; remaining already excludes any selection the key replaces.
    if (c == '.')
        return remaining.find('.') == std::string::npos;
    return c == '-' || IsDigit(c) || IsLetter(c);
}

std::string FileNamePart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
