// The accepted-character lists of entry fields and table columns: a comma-separated list of single
// characters and four-character ranges such as "0..9". A comma is written as its own item next
// to a separator (",," in the middle, a final ",", or ",..x" as the start of a range).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text_functions.h"

// The characters `validChars` accepts; nothing when an item is neither one character nor a range.
std::optional<CharSet> ParseValidChars(std::string_view validChars);

// The message that reports a bad list to the user.
std::string BadValidCharsMessage(std::string_view validChars);
