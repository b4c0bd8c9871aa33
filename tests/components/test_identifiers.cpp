// Check digits and display forms of TFN, ABN, ACN/ARBN, SFN, DIN and EGN.
#include <gtest/gtest.h>

#include <string>

#include "identifiers.h"

namespace {

// One row of the parameterised check table: the kind and text handed to IsValidIdentifier and the
// result expected from it.
struct CheckCase {
    IdentifierKind kind;
    std::string text;
    bool valid;
};

// Each INSTANTIATE_TEST_SUITE_P below adds a group of CheckCase rows to this fixture, named by its
// first argument, so a failure reports the kind group as well as the row index.
class IdentifierCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(IdentifierCheckTest, AppliesTheKindsRule)
{
    const CheckCase& c = GetParam();
    // The kind goes out as an int and the text in quotes so that a failure names its row; the
    // quotes tell the empty case apart from the blank "   " case.
    EXPECT_EQ(IsValidIdentifier(c.kind, c.text), c.valid) << static_cast<int>(c.kind) << " \"" << c.text << "\"";
}

using K = IdentifierKind;

// For a TFN, empty and all-blank text count as valid. Nine-, eight- and seven-digit forms each
// have one passing and one failing row. Six or ten digits fail, and so does a lone 0 with or
// without surrounding spaces. Spaces between groups are accepted, but a letter or dashes make the
// number fail.
INSTANTIATE_TEST_SUITE_P(
    TFN, IdentifierCheckTest,
    testing::Values(CheckCase{K::TFN, "123456782", true},  // 163 + 2 = 165 = 15 x 11
                    CheckCase{K::TFN, "123456783", false}, CheckCase{K::TFN, "123 456 782", true},
                    CheckCase{K::TFN, "12345677", true}, CheckCase{K::TFN, "12345678", false},
                    CheckCase{K::TFN, "1234569", true}, CheckCase{K::TFN, "1234568", false},
                    CheckCase{K::TFN, "123456", false}, CheckCase{K::TFN, "1234567820", false},
                    CheckCase{K::TFN, "", true}, CheckCase{K::TFN, "   ", true}, CheckCase{K::TFN, "0", false},
                    CheckCase{K::TFN, " 0 ", false}, CheckCase{K::TFN, "12345678a", false},
                    CheckCase{K::TFN, "123-456-782", false}));

// Here the dashed form passes, while the dashed TFN above fails.
INSTANTIATE_TEST_SUITE_P(
    ABN, IdentifierCheckTest,
    testing::Values(CheckCase{K::ABN, "51824753524", true},  // 445 = 5 x 89
                    CheckCase{K::ABN, "51 824 753 524", true}, CheckCase{K::ABN, "51824753525", false},
                    CheckCase{K::ABN, "5182475352", true},    // fewer than 11 digits pass untested
                    CheckCase{K::ABN, "01824753525", true},   // so does a leading 0
                    CheckCase{K::ABN, "518247535249", true},  // only the first 11 digits count
                    CheckCase{K::ABN, "51-824-753-524", true}, CheckCase{K::ABN, "", true}));

// An ACN must have exactly nine digits, since eight digits fail and so does a lone 0. The all-zero
// row fails because a single check digit can never be 10.
INSTANTIATE_TEST_SUITE_P(
    ACN, IdentifierCheckTest,
    testing::Values(CheckCase{K::ACN, "004085616", true},   // sum 84: 4 + 6 = 10
                    CheckCase{K::ACN, "004 085 616", true}, CheckCase{K::ACN, "004085617", false},
                    CheckCase{K::ACN, "000000019", true},   // sum 1, at most 10: 1 + 9 = 10
                    CheckCase{K::ACN, "000000000", false},  // sum 0 needs a check digit of 10
                    CheckCase{K::ACN, "000002700", true},   // sum 20: remainder 0 with check digit 0
                    CheckCase{K::ACN, "000002701", false}, CheckCase{K::ACN, "00408561", false},
                    CheckCase{K::ACN, "0", false}, CheckCase{K::ACN, "", true}));

// An SFN takes nine digits: eight digits, or a lone 0, fail, and empty text passes.
INSTANTIATE_TEST_SUITE_P(SFN, IdentifierCheckTest,
                         testing::Values(CheckCase{K::SFN, "123456780", true},  // v = 10 needs 0
                                         CheckCase{K::SFN, "123456789", false},
                                         CheckCase{K::SFN, "200000009", true},  // v = 9
                                         CheckCase{K::SFN, "200000008", false}, CheckCase{K::SFN, "20000000", false},
                                         CheckCase{K::SFN, "0", false}, CheckCase{K::SFN, "", true}));

// A DIN takes 9 to 11 digits. Shorter input is padded with leading zeros to 11, then the last two
// digits move to the front. 82475352451 becomes 51824753524, the valid ABN row above. Unlike the
// ABN rows, a rearranged number starting with 0 fails here.
INSTANTIATE_TEST_SUITE_P(
    DIN, IdentifierCheckTest,
    testing::Values(CheckCase{K::DIN, "82475352451", true},  // rearranged: 51824753524
                    CheckCase{K::DIN, "82475352452", false},
                    CheckCase{K::DIN, "100000092", true},    // padded 00100000092, rearranged 92001000000
                    CheckCase{K::DIN, "10000009", false},    // fewer than 9 digits
                    CheckCase{K::DIN, "824753524510", false},  // more than 11
                    CheckCase{K::DIN, "82475352405", false},   // rearranged starts with 0
                    CheckCase{K::DIN, "", true}));

// An EGN takes eight digits, with spaces ignored; seven digits fail, and so do eight zeros.
INSTANTIATE_TEST_SUITE_P(EGN, IdentifierCheckTest,
                         testing::Values(CheckCase{K::EGN, "12345677", true}, CheckCase{K::EGN, "12345678", false},
                                         CheckCase{K::EGN, "123 456 77", true},
                                         CheckCase{K::EGN, "00000000", false}, CheckCase{K::EGN, "0", false},
                                         CheckCase{K::EGN, "1234567", false}, CheckCase{K::EGN, "", true}));

// One row of the display table: raw text in, the grouped form IdentifierDisplay should return.
struct DisplayCase {
    IdentifierKind kind;
    std::string text;
    std::string shown;
};

class IdentifierDisplayTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(IdentifierDisplayTest, GroupsTheDigits)
{
    const DisplayCase& c = GetParam();
    EXPECT_EQ(IdentifierDisplay(c.kind, c.text), c.shown) << c.text;
}

// The TFN rows group by length: 9 digits as 3-3-3, 8 as 2-3-3 and 7 as 1-3-3, while 10 or 3 digits
// come back unchanged. ABN, ACN and EGN pad with leading zeros to 11, 9 and 8 digits. ACN cuts
// longer input to its first nine digits. Spaces are dropped first, so "1 2" pads as "12", and a
// blank ABN gives an empty string. SFN groups as 4-3-2.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifierDisplayTest,
    testing::Values(DisplayCase{K::TFN, "123456782", "123 456 782"}, DisplayCase{K::TFN, "12345677", "12 345 677"},
                    DisplayCase{K::TFN, "1234569", "1 234 569"}, DisplayCase{K::TFN, "123 456 782", "123 456 782"},
                    DisplayCase{K::TFN, "1234567890", "1234567890"}, DisplayCase{K::TFN, "123", "123"},
                    DisplayCase{K::TFN, "", ""}, DisplayCase{K::ABN, "51824753524", "51 824 753 524"},
                    DisplayCase{K::ABN, "123", "00 000 000 123"}, DisplayCase{K::ABN, "  ", ""},
                    DisplayCase{K::DIN, "82475352451", "82 475 352 451"},
                    DisplayCase{K::ACN, "12345", "000 012 345"}, DisplayCase{K::ACN, "1234567890", "123 456 789"},
                    DisplayCase{K::SFN, "123456780", "1234 567 80"}, DisplayCase{K::EGN, "12345677", "123 456 77"},
                    DisplayCase{K::EGN, "1 2", "000 000 12"}));

}  // namespace
