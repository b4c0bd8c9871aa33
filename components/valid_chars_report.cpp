/*
 * Turns a ValidChars list into a character set; a list that fails to parse is reported and gives
 * the empty set.
 */
#include "valid_chars_report.h"

#include "prompts.h"
#include "valid_chars.h"

CharSet ValidCharSet(std::string_view validChars)
{
    if (const auto set = ParseValidChars(validChars)) {
        return *set;
    }
    ShowError(BadValidCharsMessage(validChars));
    return CharSet();
}
