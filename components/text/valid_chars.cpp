#include "valid_chars.h"

std::optional<CharSet> ParseValidChars(std::string_view rest)
{
    CharSet set;
    while (!rest.empty()) {
        const bool rangeAhead = rest.size() >= 4 && rest[1] == '.' && rest[2] == '.';
        if (rest[0] == ',' && !rangeAhead) {
            // The comma item takes its separator with it, so ",," is one comma and a final ","
            // is one too. Anything else after it would be silently lost, so it is refused.
            set.set(static_cast<unsigned char>(','));
            if (rest.size() >= 2 && rest[1] != ',') {
                return std::nullopt;
            }
            rest.remove_prefix(rest.size() >= 2 ? 2 : 1);
            continue;
        }
        if (rangeAhead) {
            set |= CharRange(static_cast<unsigned char>(rest[0]), static_cast<unsigned char>(rest[3]));
            rest.remove_prefix(4);
        } else {
            set.set(static_cast<unsigned char>(rest[0]));
            rest.remove_prefix(1);
        }
        if (!rest.empty()) {
            if (rest[0] != ',') {
                return std::nullopt;  // an item of two, three or more than four characters
            }
            rest.remove_prefix(1);
        }
    }
    return set;
}

std::string BadValidCharsMessage(std::string_view validChars)
{
    return "Bad ValidChars property " + std::string(validChars) + " !";
}
