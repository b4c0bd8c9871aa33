/*
 * Validates and formats identifier texts of each IdentifierKind. Each checker reduces the entry to
 * digits first, through Prepare for most kinds or DigitsOnly for ABN and DIN. It then refuses
 * lengths its rule cannot weigh and tests a weighted digit sum against a modulus. The display
 * functions remove spaces, pad or cut to the kind's length and insert group spaces. The two switch
 * functions dispatch on the kind, so a new kind needs a case in both.
 */
#include "identifiers.h"

#include <initializer_list>
#include <optional>

#include "text_functions.h"

namespace {

// Assumes c is '0' to '9'; callers pass only text that AllDigits has checked or DigitsOnly has
// produced.
int Digit(char c) { return c - '0'; }

// The common preparation of the fixed-length kinds: nothing entered passes, a lone "0" fails,
// spaces are removed. Anything but digits fails: a letter has no digit value to weigh.
// The verdict that needs no checksum (a blank passes; "0" or a non-digit fails), or nothing when
// `digits` must be checked.
std::optional<bool> Prepare(std::string_view text, std::string& digits)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        return true;
    }
    if (trimmed == "0") {
        return false;
    }
    digits = RemoveSpaces(trimmed);
    if (!AllDigits(digits))
        return false;
    return std::nullopt;
}

// Multiplies digits and weights pairwise from the start; digits must hold at least as many
// characters as there are weights, which each caller's length check guarantees.
int WeightedSum(const std::string& digits, std::initializer_list<int> weights)
{
    int sum = 0;
    std::size_t i = 0;
    for (int w : weights) {
        sum += Digit(digits[i++]) * w;
    }
    return sum;
}

// The published ABN rule on the first 11 digits.
bool AbnRule(const std::string& d)
{
    // The first digit is weighted 10 after one is subtracted from it, and the next ten take the
    // odd weights 1 to 19, so d needs at least 11 digits.
    const int sum = (Digit(d[0]) - 1) * 10 + WeightedSum(d.substr(1), {1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
    return sum % 89 == 0;
}

// Joins consecutive slices of the given lengths with single spaces, e.g. "123456789" with {3, 3,
// 3} gives "123 456 789".
std::string Grouped(const std::string& text, std::initializer_list<std::size_t> groups)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t n : groups) {
        if (!out.empty()) {
            out += ' ';
        }
        out += text.substr(at, n);
        at += n;
    }
    return out;
}

// Spaces removed, leading zeros up to `length`, characters beyond it dropped.
std::string FixedLength(std::string_view text, std::size_t length)
{
    // Short input is padded at the front and long input is cut at the back: with length 9, "12
    // 345" becomes "000012345" and "1234567890" becomes "123456789".
    std::string s = RemoveSpaces(text);
    if (s.size() < length) {
        s.insert(0, length - s.size(), '0');
    }
    s.resize(length);
    return s;
}

}  // namespace

bool IsValidTFN(std::string_view text)
{
    std::string d;
    if (const std::optional<bool> verdict = Prepare(text, d)) {
        return *verdict;
    }
    int sum = 0;
    switch (d.size()) {
    case 7: sum = WeightedSum(d, {10, 7, 8, 4, 6, 3}); break;
    case 8: sum = WeightedSum(d, {10, 7, 8, 4, 6, 3, 5}); break;
    case 9: sum = WeightedSum(d, {10, 7, 8, 4, 6, 3, 5, 2}); break;
    default: return false;
    }
    // The last digit acts as the check digit with weight 1, added to the weighted sum of the
    // digits before it.
    return (sum + Digit(d.back())) % 11 == 0;
}

bool IsValidABN(std::string_view text)
{
    if (Trim(text).empty()) {
        return true;
    }
    const std::string d = DigitsOnly(text);
    if (d.size() < 11 || d[0] == '0') {
        return true;
    }
    return AbnRule(d);
}

bool IsValidACN(std::string_view text)
{
    std::string d;
    if (const std::optional<bool> verdict = Prepare(text, d)) {
        return *verdict;
    }
    if (d.size() != 9) {
        return false;
    }
    // Only the first eight digits are weighted and d[8] is the check. A sum of at most 10 needs
    // check 10 minus the sum, so a sum of 10 needs 0. Above 10 only the sum's last digit counts:
    // 47 needs 3 and 50 needs 0.
    int a = WeightedSum(d, {8, 7, 6, 5, 4, 3, 2, 1});
    const int check = Digit(d[8]);
    if (a <= 10) {
        return a + check == 10;
    }
    a %= 10;
    return (a == 0 && check == 0) || a + check == 10;
}

bool IsValidSFN(std::string_view text)
{
    std::string d;
    if (const std::optional<bool> verdict = Prepare(text, d)) {
        return *verdict;
    }
    if (d.size() != 9) {
        return false;
    }
    // A remainder of 10 cannot be one digit, so it is matched by check digit 0.
    const int v = WeightedSum(d, {32, 16, 8, 4, 2, 1, 128, 64}) % 11;
    const int check = Digit(d[8]);
    return v == 10 ? check == 0 : v == check;
}

bool IsValidDIN(std::string_view text)
{
    if (Trim(text).empty()) {
        return true;
    }
    std::string d = DigitsOnly(text);
    if (d.size() < 9 || d.size() > 11) {
        return false;
    }
    // Pads to 11 digits and moves the last two to the front before the ABN rule: "123456789"
    // becomes "00123456789", then "89001234567".
    d.insert(0, 11 - d.size(), '0');
    d = d.substr(9) + d.substr(0, 9);
    if (d[0] == '0') {
        return false;
    }
    return AbnRule(d);
}

bool IsValidEGN(std::string_view text)
{
    std::string d;
    if (const std::optional<bool> verdict = Prepare(text, d)) {
        return *verdict;
    }
    if (d == "00000000" || d.size() != 8) {
        return false;
    }
    // Uses the same weights as the eight-digit TFN, with d[7] as the check digit.
    return (WeightedSum(d, {10, 7, 8, 4, 6, 3, 5}) + Digit(d[7])) % 11 == 0;
}

bool IsValidIdentifier(IdentifierKind kind, std::string_view text)
{
    switch (kind) {
    case IdentifierKind::TFN: return IsValidTFN(text);
    case IdentifierKind::ABN: return IsValidABN(text);
    case IdentifierKind::ACN: return IsValidACN(text);
    case IdentifierKind::SFN: return IsValidSFN(text);
    case IdentifierKind::DIN: return IsValidDIN(text);
    case IdentifierKind::EGN: return IsValidEGN(text);
    }
    return false;
}

std::string DisplayTFN(std::string_view text)
{
    const std::string s = RemoveSpaces(text);
    switch (s.size()) {
    case 7: return Grouped(s, {1, 3, 3});
    case 8: return Grouped(s, {2, 3, 3});
    case 9: return Grouped(s, {3, 3, 3});
    default: return s;
    }
}

std::string DisplayABN(std::string_view text)
{
    return RemoveSpaces(text).empty() ? std::string() : Grouped(FixedLength(text, 11), {2, 3, 3, 3});
}

std::string DisplayACN(std::string_view text)
{
    return RemoveSpaces(text).empty() ? std::string() : Grouped(FixedLength(text, 9), {3, 3, 3});
}

std::string DisplaySFN(std::string_view text)
{
    return RemoveSpaces(text).empty() ? std::string() : Grouped(FixedLength(text, 9), {4, 3, 2});
}

std::string DisplayDIN(std::string_view text)
{
    return RemoveSpaces(text).empty() ? std::string() : Grouped(FixedLength(text, 11), {2, 3, 3, 3});
}

std::string DisplayEGN(std::string_view text)
{
    return RemoveSpaces(text).empty() ? std::string() : Grouped(FixedLength(text, 8), {3, 3, 2});
}

std::string IdentifierDisplay(IdentifierKind kind, std::string_view text)
{
    switch (kind) {
    case IdentifierKind::TFN: return DisplayTFN(text);
    case IdentifierKind::ABN: return DisplayABN(text);
    case IdentifierKind::ACN: return DisplayACN(text);
    case IdentifierKind::SFN: return DisplaySFN(text);
    case IdentifierKind::DIN: return DisplayDIN(text);
    case IdentifierKind::EGN: return DisplayEGN(text);
    }
    // Reached only for a value outside the listed kinds, which is shown as entered.
    return std::string(text);
}
