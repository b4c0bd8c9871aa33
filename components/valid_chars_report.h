// The accepted-character set of an entry field or table column, as its ValidChars property gives it.
#pragma once

#include <string_view>

#include "text_functions.h"

// The set `validChars` describes. A bad list is reported in an error box ("Bad ValidChars
// property " + the list + " !") and gives the empty set.
CharSet ValidCharSet(std::string_view validChars);
