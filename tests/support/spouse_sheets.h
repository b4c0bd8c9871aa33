// Spouse worksheets written straight into the store, for suites that start past the spouse screen.
#pragma once

#include <optional>
#include <string>

// What a complete spouse holds besides the listed name.
struct SpouseDetails {
    std::string given;
    std::string family;
    std::string tfn = {};    // as the screen stores it: "876 543 210"
    std::string other = {};  // other given names
};

// Saves spouse worksheet `number` listed as `name` (field 710) and leaves no worksheet open. With
// details the spouse is complete as its screen leaves one: the names, a date of birth, the tax
// file number, the declaration ticked and every income amount entered as zero; without them the
// worksheet holds the name alone.
void AddSpouse(int number, const std::string& name, const std::optional<SpouseDetails>& details = std::nullopt);
