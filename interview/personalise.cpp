// Placeholder replacement and the names it uses, on the field store alone.
#include "personalise.h"

#include <variant>
#include <vector>

#include "field_store.h"
#include "text_functions.h"
#include "validation.h"
#include "tags.h"

namespace {

using groups::kDependants;
using groups::kSpouses;
using tags::spouse::kName;  // the same tag names a dependant

// firstOnly makes a placeholder spent after one replacement; ignoreCase folds only ASCII letters.
struct Placeholder {
    std::string_view word;
    std::string replacement;
    bool ignoreCase;
    bool firstOnly;
};

// Only ASCII a-z fold, so Windows-1252 accented letters compare exactly.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool MatchesAt(std::string_view text, std::size_t at, std::string_view word, bool ignoreCase)
{
    // The size check is a subtraction so that at + word.size() cannot overflow; the caller keeps
    // `at` below text.size().
    if (word.empty() || text.size() - at < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char a = text[at + k];
        const char b = word[k];
        if (ignoreCase ? FoldAscii(a) != FoldAscii(b) : a != b)
            return false;
    }
    return true;
}

// Left to right, the first placeholder that matches at a position wins; replaced text is not
// searched again.
std::string ReplacePlaceholders(std::string_view text, std::vector<Placeholder> placeholders)
{
    // One flag per placeholder, set once a firstOnly placeholder has been used; a set flag skips
    // it from then on.
    std::vector<bool> spent(placeholders.size(), false);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (std::size_t p = 0; p < placeholders.size(); ++p) {
            const Placeholder& ph = placeholders[p];
            if (spent[p] || !MatchesAt(text, i, ph.word, ph.ignoreCase))
                continue;
            out += ph.replacement;
            i += ph.word.size();
            // For example, "SName and SName" with firstOnly becomes "Ann and SName", because the
            // second match finds the flag set.
            spent[p] = ph.firstOnly;
            replaced = true;
            break;
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// "<" and ">" open and close mark-up tags; in a name they are plain characters. A NUL has no
// place in a label.
std::string AsLabelText(std::string name)
{
    // Every NUL is removed, so a name cannot add a NUL marker to a label's text.
    std::erase(name, '\0');
    for (char& c : name) {
        if (c == '<')
            c = '\x8B';  // single left-pointing angle quotation mark
        else if (c == '>')
            c = '\x9B';  // single right-pointing angle quotation mark
    }
    return name;
}

std::string WorksheetName(int group, int index)
{
    // A negative index, such as -1 when nobody is chosen, gives an empty name without reading the
    // store.
    if (index < 0)
        return {};
    const WorksheetVariant value = WorksheetValue(group, index, kName);
    const std::string* text = std::get_if<std::string>(&value);
    // A name held as a number or any other non-text type gives an empty string.
    return text ? *text : std::string();
}

}  // namespace

std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view what, std::string_view with)
{
    return ReplacePlaceholders(text, {{what, std::string(with), true, false}});
}

std::string CurrentDependantName() { return WorksheetName(kDependants, DependantIndex()); }
std::string CurrentSpouseName() { return WorksheetName(kSpouses, SpouseIndex()); }

std::string StoredPersonName(std::string_view given, std::string_view other, std::string_view family,
                             std::string_view identifier)
{
    // Blanks stay between empty parts: given "Ann", other "" and family "Lee" give "Ann  Lee" with
    // two blanks.
    std::string name = Trim(given) + ' ' + Trim(other) + ' ' + Trim(family);
    const std::string id = Trim(identifier);
    if (!id.empty())
        name += " (" + id + ")";
    return name;
}

std::string PersonaliseText(std::string_view text, PersonRole role)
{
    switch (role) {
    case PersonRole::Dependant:
        return ReplacePlaceholders(text, {{"DName", AsLabelText(CurrentDependantName()), false, true}});
    case PersonRole::Spouse:
        // Where words could match at the same position, the first one listed wins.
        return ReplacePlaceholders(text, {{"SName", AsLabelText(CurrentSpouseName()), false, true},
                                          {"HaveHas", "has", true, false},
                                          {"WasWere", "was", true, false}});
    case PersonRole::Claimant:
        return ReplacePlaceholders(text, {{"SName", "You", true, false},
                                          {"HaveHas", "have", true, false},
                                          {"WasWere", "were", true, false}});
    }
    // Reached only for a role value outside the enum; the text comes back unchanged.
    return std::string(text);
}
