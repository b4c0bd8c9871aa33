/*
 * Turns dollars into display text: the amount is rounded to whole cents, split into sign, whole
 * dollars and leftover cents, and the dollars are grouped with commas.
 */
#include "amount_text.h"

#include <cmath>
#include <cstdio>

#include "claim_facts.h"

std::string AmountText(long double dollars)
{
    if (!std::isfinite(dollars)) return "$?";
    const long double cents = RoundHalfEvenWhole(dollars * 100.0L);
    const bool negative = cents < 0;
    const long double whole = std::floor(std::fabs(cents) / 100.0L);
    const int rest = static_cast<int>(std::fabs(cents) - whole * 100.0L);

    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0Lf", whole);
    std::string grouped;
    const std::string text = digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: 1234567
        // gives 1,234,567.
        if (i > 0 && (text.size() - i) % 3 == 0) grouped += ',';
        grouped += text[i];
    }
    std::string out = negative ? "-$" : "$";
    out += grouped;
    if (rest != 0) {
        char tail[8];
        std::snprintf(tail, sizeof tail, ".%02d", rest);
        out += tail;
    }
    return out;
}
