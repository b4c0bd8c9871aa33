// Small text helpers shared by the store, the calculation and the screen components. Texts are
// single-byte Windows-1252 strings, as in the data file.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

// A set of single-byte characters, indexed by the character's unsigned code.
using CharSet = std::bitset<256>;

// The set holding exactly the characters of `chars`.
CharSet CharSetOf(std::string_view chars);
// The set holding every character from `first` to `last` inclusive (empty when last < first).
CharSet CharRange(unsigned char first, unsigned char last);
inline bool InSet(const CharSet& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// `text` without the characters outside `set`, order kept.
std::string FilterBySet(std::string_view text, const CharSet& set);
// `text` without any space character.
std::string RemoveSpaces(std::string_view text);
// `text` without leading and trailing blanks and control characters (codes up to 32).
std::string Trim(std::string_view text);
// Only the digits of `text`.
std::string DigitsOnly(std::string_view text);
bool AllDigits(std::string_view text);

// Clears `pieces` and fills it with the parts of `text` between delimiters. A trailing delimiter
// gives an empty last piece and an empty text gives one empty piece.
void Split(std::string_view text, char delimiter, std::vector<std::string>& pieces);
std::vector<std::string> Split(std::string_view text, char delimiter);

// `text` read as a decimal number (optional blanks around it, a sign, digits with at most one
// full stop, an optional exponent), or `fallback` when it is anything else.
long double NumberOrDefault(std::string_view text, long double fallback);

// `base` to the power `exponent`.
long double Power(long double base, long double exponent);
