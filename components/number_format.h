// Decimal display of the module's extended-precision numbers, as the entry fields and tables show
// them. Rounding works on the value's 18-significant-digit decimal form, so a value stored as
// 12.125 or read back from a file formats the same way every time.
#pragma once

#include <string>

// An entered zero: an amount field that reads as zero holds this instead of 0, so that the rest of
// the system can tell "nothing received" from a field left blank.
inline constexpr long double kZeroEntered = 0.0011L;
// Values at most this far from zero display as an empty field.
inline constexpr long double kBlankLimit = 0.001L;

// `value` with exactly `decimals` decimals, rounded half away from zero (the patterns "0" and
// "0.00"). A result that rounds to zero carries no sign.
std::string FormatDecimals(long double value, int decimals);

// Fixed notation: at most `precision` significant digits (1 to 18; 0 or more than 18 means 18)
// and `decimals` decimals, rounded half away from zero. A value with more integer digits than
// `precision` is written in scientific notation instead ("1.2345678E+9").
std::string FormatFixed(long double value, int precision, int decimals);

// The general form of "%g": up to 15 significant digits, no trailing zeros ("0", "100", "0.5").
std::string FormatGeneral(long double value);

// The integer part of `value` plus its fraction rounded to `decimals` places (halves to even), or
// with the fraction dropped when `rounding` is false.
long double RoundFraction(long double value, int decimals, bool rounding);
