// Amounts as people read them, the one form in which the engine's texts (the trace, the account
// of the claim, ftbtool's text output) show money.
#pragma once

#include <string>

// Dollars with thousands separators, rounded to cents (halves to even), cents shown only when
// there are any: "$9,000", "$4,255.50", "-$1,500", "$0".
std::string AmountText(long double dollars);
