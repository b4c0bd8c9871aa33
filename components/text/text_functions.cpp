/*
 * Byte-level string helpers: character sets as 256-bit masks, filtering, trimming, splitting and a
 * strict decimal reader. Each function works on single bytes and returns a fresh value, and the
 * number reader uses from_chars, so results do not depend on the process locale.
 */
#include "text_functions.h"

#include <charconv>
#include <cmath>

CharSet CharSetOf(std::string_view chars)
{
    CharSet set;
    for (char c : chars) {
        set.set(static_cast<unsigned char>(c));
    }
    return set;
}

CharSet CharRange(unsigned char first, unsigned char last)
{
    CharSet set;
    // The counter is an int so that last = 255 ends the loop instead of wrapping an unsigned char
    // back to 0.
    for (int c = first; c <= last; ++c) {
        set.set(static_cast<std::size_t>(c));
    }
    return set;
}

std::string FilterBySet(std::string_view text, const CharSet& set)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (InSet(set, c)) {
            out += c;
        }
    }
    return out;
}

std::string RemoveSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

std::string Trim(std::string_view text)
{
    // The cast keeps bytes above 127, such as accented Windows-1252 letters, from reading as
    // negative and so as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && blank(text[b])) {
        ++b;
    }
    while (e > b && blank(text[e - 1])) {
        --e;
    }
    return std::string(text.substr(b, e - b));
}

std::string DigitsOnly(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out += c;
        }
    }
    return out;
}

bool AllDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

void Split(std::string_view text, char delimiter, std::vector<std::string>& pieces)
{
    pieces.clear();
    // Each delimiter closes one piece, so "a,,b," gives "a", "", "b" and "".
    for (;;) {
        const std::size_t at = text.find(delimiter);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text);
            return;
        }
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string> Split(std::string_view text, char delimiter)
{
    std::vector<std::string> pieces;
    Split(text, delimiter, pieces);
    return pieces;
}

namespace {

// Checks the decimal syntax by hand: from_chars alone would also take "inf", "nan" and hex forms.
bool IsDecimalNumber(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Integer and fraction digits are counted together: ".5" and "5." pass, while a lone "." or
    // "-" fails.
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    // An exponent marker needs at least one digit after its optional sign, so "1e" and "1e+" fail.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    return i == s.size();
}

}  // namespace

long double NumberOrDefault(std::string_view text, long double fallback)
{
    const std::string trimmed = Trim(text);
    if (!IsDecimalNumber(trimmed)) {
        return fallback;
    }
    std::string_view s = trimmed;
    // from_chars accepts a leading minus but not a plus, so the plus is dropped after the syntax
    // check.
    if (s.front() == '+') {
        s.remove_prefix(1);
    }
    long double value = 0;
    // from_chars reads independently of the process locale, which Qt sets from the environment.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A parse error, leftover characters or an infinite result all give the fallback.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return fallback;
    }
    return value;
}

long double Power(long double base, long double exponent) { return std::pow(base, exponent); }
