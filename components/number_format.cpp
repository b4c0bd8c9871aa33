/*
 * Formats long double values by first converting them to 18 significant decimal digits with
 * snprintf. That digit string is then rounded half away from zero and written as fixed or
 * scientific text, so rounding acts on the printed decimal digits rather than the binary value.
 * FormatDecimals and FormatFixed share the ToDigits → RoundDigits → WriteFixed path, and
 * FormatFixed switches to scientific output when the integer digits exceed the precision.
 * FormatGeneral takes "%.15Lg" output and rewrites its exponent. RoundFraction rounds in binary
 * instead.
 */
#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text_functions.h"

namespace {

constexpr int kSignificant = 18;  // what an 80-bit value holds reliably

// A value as sign, 18 decimal digits d1 d2 ... and the power of ten of d1.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // kSignificant digits, or empty for zero
    int exponent = 0;    // value = 0.d1d2... × 10^(exponent + 1)
};

DecimalDigits ToDigits(long double value)
{
    DecimalDigits d;
    // Zero, infinities and NaN all leave the digits empty, so every formatter writes them as zero.
    if (value == 0 || !std::isfinite(value)) {
        return d;
    }
    d.negative = value < 0;
    char buffer[64];
    // "%.17Le" gives one digit before the point and 17 after, 18 in all. Example: 12.125 becomes
    // "1.21250000000000000e+01", so the digits are "121250000000000000" with exponent 1.
    std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificant - 1, std::fabs(value));
    // "d.ddddde+XX"
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    d.digits.reserve(kSignificant);
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    // atoi reads the signed exponent after 'e'.
    d.exponent = std::atoi(buffer + e + 1);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one. May carry into a
// new leading digit (exponent + 1). Returns false when nothing is left (the value rounds to 0).
bool RoundDigits(DecimalDigits& d, int keep)
{
    if (d.digits.empty()) {
        return false;
    }
    if (keep >= static_cast<int>(d.digits.size())) {
        return true;
    }
    // A negative keep means the value lies below the last position shown. For example, 0.0004 with
    // 2 decimals has exponent -4, so keep is -1 and the value becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return false;
    }
    // The sign is held apart, so rounding on the digit magnitude is half away from zero. Example:
    // 12.125 with 2 decimals keeps 4 digits, "1212", and the next digit '5' makes it "1213", which
    // is 12.13.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // All kept digits were 9. Example: 99.96 with 1 decimal rounds "999" up to "100" with
            // exponent 2, which is 100.0. With keep 0, 0.006 at 2 decimals becomes "1" at exponent
            // -2, which is 0.01.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // This catches keep 0 with a digit below 5, such as 0.004 at 2 decimals, which leaves no
    // non-zero digit.
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits.clear();
        return false;
    }
    return true;
}

// The digit at power of ten `power`, or '0' where the digits end.
char DigitAt(const DecimalDigits& d, int power)
{
    // Digit 0 holds power exponent, digit 1 holds power exponent - 1, and so on.
    const int index = d.exponent - power;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) {
        return '0';
    }
    return d.digits[static_cast<std::size_t>(index)];
}

std::string WriteFixed(const DecimalDigits& d, int decimals)
{
    std::string out;
    if (d.digits.empty()) {
        out = "0";
    } else {
        if (d.negative) {
            out += '-';
        }
        // A value below 1 has no integer digits to write, because the loop below runs from a
        // negative exponent, so a single "0" is written.
        if (d.exponent < 0) {
            out += '0';
        }
        for (int p = d.exponent; p >= 0; --p) {
            out += DigitAt(d, p);
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int p = -1; p >= -decimals; --p) {
            out += d.digits.empty() ? '0' : DigitAt(d, p);
        }
    }
    return out;
}

}  // namespace

std::string FormatDecimals(long double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kSignificant);
    DecimalDigits d = ToDigits(value);
    // The return value is not needed, because emptied digits already make WriteFixed print zero
    // without a sign.
    RoundDigits(d, d.exponent + 1 + decimals);
    return WriteFixed(d, decimals);
}

std::string FormatFixed(long double value, int precision, int decimals)
{
    if (precision <= 0 || precision > kSignificant) {
        precision = kSignificant;
    }
    decimals = std::clamp(decimals, 0, kSignificant);
    DecimalDigits d = ToDigits(value);
    // Rounds to whichever is fewer, the precision or the digits the decimals ask for. Example:
    // 123.456 with precision 4 and decimals 2 keeps 4 digits, 123.5, which is written "123.50".
    RoundDigits(d, std::min(precision, d.exponent + 1 + decimals));
    // exponent + 1 is the count of integer digits. Example: 1234567890 at precision 8 has 10
    // integer digits. It rounds to "12345679" and is written "1.2345679E+9", with trailing zeros
    // dropped by find_last_not_of.
    if (!d.digits.empty() && d.exponent + 1 > precision) {
        RoundDigits(d, precision);
        std::string out = d.negative ? "-" : "";
        out += d.digits[0];
        const std::size_t last = d.digits.find_last_not_of('0');
        if (last != std::string::npos && last > 0) {
            out += '.';
            out += d.digits.substr(1, last);
        }
        out += "E+" + std::to_string(d.exponent);
        return out;
    }
    return WriteFixed(d, decimals);
}

std::string FormatGeneral(long double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    std::string out(buffer);
    // "1e+20" is written "1E20", "1e-05" "1E-5".
    const std::size_t e = out.find('e');
    if (e != std::string::npos) {
        std::string mantissa = out.substr(0, e);
        std::string exponent = out.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negative = exponent[0] == '-';
            exponent.erase(0, 1);
        }
        // Leading zeros are stripped, but at least one digit is kept. "+20" becomes "20" and "-05"
        // becomes "5" with the sign put back.
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        out = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    // A negative zero would otherwise print as "-0".
    if (out == "-0") {
        out = "0";
    }
    return out;
}

long double RoundFraction(long double value, int decimals, bool rounding)
{
    // trunc cuts toward zero, so with rounding off -2.7 gives -2.
    const long double whole = std::trunc(value);
    long double fraction = value - whole;
    if (rounding) {
        const long double scale = Power(10.0L, decimals);
        // nearbyint uses the default rounding mode, which sends halves to even. Example: 2.125 at
        // 2 decimals gives 12.5, then 12, so the result is 2.12.
        fraction = std::nearbyint(fraction * scale) / scale;
    } else {
        fraction = 0;
    }
    return whole + fraction;
}
