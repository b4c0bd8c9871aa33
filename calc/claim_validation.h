// The check of the claim as a whole: what is missing, each tied to the interview item (and the
// spouse or dependant) where it is entered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "field_store.h"

struct Warning {
    std::int32_t item = 0;  // the interview item to go to
    std::int32_t row = -1;  // spouse or dependant index, -1, or 1 for the marital status dates
    std::string text;

    bool operator==(const Warning&) const = default;
};

// Fills `list` with three lines per warning (item, row, text) in the order they arise; true when
// there is none. Changes nothing in the store.
bool ValidateClaim(FieldList& list);

// The warnings of ValidateClaim's lines; an incomplete last group or a line that is not a number
// where one belongs is left out.
std::vector<Warning> WarningsFromLines(const FieldList& lines);
