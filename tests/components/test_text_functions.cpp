// Split, filters, number conversion and the accepted-character lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text_functions.h"
#include "valid_chars.h"

namespace {

struct SplitCase {
    std::string text;
    char delimiter;
    std::vector<std::string> pieces;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesThePiecesBetweenDelimiters)
{
    const SplitCase& c = GetParam();
    // The vector starts with a stale entry, so the comparison shows that Split replaces the
    // vector's contents rather than appending to them.
    std::vector<std::string> out = {"left over"};
    Split(c.text, c.delimiter, out);
    EXPECT_EQ(out, c.pieces);
}

// Split keeps every empty piece, so in each case here k delimiters give k+1 pieces. A trailing
// delimiter adds a final empty piece, "|" gives two empty pieces, and an empty text gives one
// empty piece rather than none. The last row has 17 delimiters and so 18 pieces, the last of them
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(SplitCase{"a|b|", '|', {"a", "b", ""}},
                    SplitCase{"", '|', {""}},
                    SplitCase{"abc", '|', {"abc"}},
                    SplitCase{"|", '|', {"", ""}},
                    SplitCase{"||x", '|', {"", "", "x"}},
                    SplitCase{"01/07/2002", '/', {"01", "07", "2002"}},
                    SplitCase{"Title|0|0|30|0|F|F|||||||0|0|F|F|", '|',
                              {"Title", "0", "0", "30", "0", "F", "F", "", "", "", "", "", "", "0", "0", "F", "F",
                               ""}}));

TEST(TextFunctions, FilterAndSpaces)
{
    // CharRange includes both of its ends, so this set holds the ten digit characters.
    const CharSet digits = CharRange('0', '9');
    // The literal is split after \xE9 because a hex escape would otherwise take the following 4 as
    // another hex digit. FilterBySet keeps the members in their original order and drops
    // everything else: the letters, the space, the '-' and the high byte.
    EXPECT_EQ(FilterBySet("a1 b2-3\xE9" "4", digits), "1234");
    // With an empty set every character is dropped, so the result is an empty string.
    EXPECT_EQ(FilterBySet("abc", CharSet()), "");
    EXPECT_EQ(FilterBySet("\xE9\x80x", CharSetOf("\x80\xE9")), "\xE9\x80");  // high codes are set members too
    // Runs of several spaces are removed just like single spaces.
    EXPECT_EQ(RemoveSpaces(" 123 456  782 "), "123456782");
    EXPECT_EQ(RemoveSpaces("\t1 2"), "\t12");  // only spaces go
    // Trim strips spaces, tabs, CR and LF from both ends and leaves the inner space alone.
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(DigitsOnly("51-824 753.524"), "51824753524");
}

// One conversion input and the long double it should yield. An expected value of -99 marks a text
// that falls back to the default.
struct NumberCase {
    std::string text;
    long double expected;
};

class NumberOrDefaultTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberOrDefaultTest, ConvertsOrFallsBack)
{
    const NumberCase& c = GetParam();
    // No accepted row parses to -99, so a result of -99 can only mean the fallback was taken. The
    // text is streamed into the failure message so the failing row can be identified.
    EXPECT_EQ(NumberOrDefault(c.text, -99.0L), c.expected) << c.text;
}

// Accepted texts include surrounding spaces, a leading sign, a missing integer or fraction part,
// and an exponent. Rejected texts include an empty text, a lone sign or point, two points, a
// decimal comma, inf, nan, hex, an exponent with no digits, an exponent out of range, and spaces
// inside the number.
INSTANTIATE_TEST_SUITE_P(Cases, NumberOrDefaultTest,
                         testing::Values(NumberCase{"12.5", 12.5L}, NumberCase{" 7 ", 7.0L},
                                         NumberCase{"-3", -3.0L}, NumberCase{"+4.25", 4.25L},
                                         NumberCase{".5", 0.5L}, NumberCase{"5.", 5.0L},
                                         NumberCase{"1e3", 1000.0L}, NumberCase{"", -99.0L},
                                         NumberCase{"-", -99.0L}, NumberCase{".", -99.0L},
                                         NumberCase{"abc", -99.0L}, NumberCase{"1.2.3", -99.0L},
                                         NumberCase{"12,5", -99.0L}, NumberCase{"inf", -99.0L},
                                         NumberCase{"nan", -99.0L}, NumberCase{"0x10", -99.0L},
                                         NumberCase{"1e", -99.0L}, NumberCase{"1e99999", -99.0L},
                                         NumberCase{"12 34", -99.0L}));

TEST(TextFunctions, NumberKeepsExtendedPrecision)
{
    // 0.1 as an extended value differs from 0.1 as a double.
    EXPECT_EQ(NumberOrDefault("0.1", 0), 0.1L);
    // The result equals the long double literal but not the double 0.1 widened to long double.
    // This shows the text is not parsed through a double.
    EXPECT_NE(NumberOrDefault("0.1", 0), static_cast<long double>(0.1));
}

TEST(TextFunctions, Power)
{
    // Power takes integer arguments and returns a long double. A zero exponent gives 1, and a
    // negative exponent gives the reciprocal: 2 to the power -1 is 0.5.
    EXPECT_EQ(Power(10, 2), 100.0L);
    EXPECT_EQ(Power(10, 0), 1.0L);
    EXPECT_EQ(Power(2, -1), 0.5L);
}

// One accepted-character list, whether it should parse, and the expected members as a string in
// ascending code order, the order Members produces.
struct ValidCharsCase {
    std::string list;
    bool ok;
    std::string members;  // exactly these characters are accepted
};

class ValidCharsTest : public testing::TestWithParam<ValidCharsCase> {};

// Walks all 256 codes in ascending order, so a set can be compared as a sorted string. For example
// "0..9,/" gives "/0123456789", because '/' has a lower code than '0'.
std::string Members(const CharSet& set)
{
    std::string s;
    for (int c = 0; c < 256; ++c) {
        if (set.test(static_cast<std::size_t>(c))) {
            s += static_cast<char>(c);
        }
    }
    return s;
}

TEST_P(ValidCharsTest, ParsesItemsAndRanges)
{
    const ValidCharsCase& c = GetParam();
    const auto set = ParseValidChars(c.list);
    // ASSERT ends the case at once when the parse result differs, so a wrong success is never
    // followed by a members check.
    ASSERT_EQ(set.has_value(), c.ok) << c.list;
    if (set) {
        EXPECT_EQ(Members(*set), c.members) << c.list;
    }
}

// Items are single characters or a..b ranges, separated by commas. A comma is itself an item where
// an item is expected, but only when a separator or the end follows it. Ranges are inclusive in
// code order, so ",..0" covers ',' through '0' and "+..," covers just '+' and ','. A reversed
// range is empty. Any other item longer than one character fails the whole list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidCharsTest,
    testing::Values(ValidCharsCase{"0..9,/", true, "/0123456789"},
                    ValidCharsCase{"", true, ""},
                    ValidCharsCase{"Y, ,N", true, " NY"},
                    ValidCharsCase{"-,0..9,.", true, "-.0123456789"},
                    ValidCharsCase{"-,0..9,.,%", true, "%-.0123456789"},
                    ValidCharsCase{",,", true, ","},
                    ValidCharsCase{",", true, ","},
                    ValidCharsCase{"a,,", true, ",a"},       // a final comma item
                    ValidCharsCase{"a,,,b", true, ",ab"},    // comma item between separators
                    ValidCharsCase{",,a", true, ",a"},
                    ValidCharsCase{",..0", true, ",-./0"},   // range starting at the comma
                    ValidCharsCase{"+..,", true, "+,"},      // range ending at the comma
                    ValidCharsCase{"a,", true, "a"},         // a trailing separator alone adds nothing
                    ValidCharsCase{"9..0", true, ""},        // reversed range is empty
                    ValidCharsCase{"A..C,a..c,&,',/,-,(, ,)", true, " &'()-/ABCabc"},
                    ValidCharsCase{"0..9,ab", false, ""},
                    ValidCharsCase{"ab", false, ""},
                    ValidCharsCase{"a..", false, ""},
                    ValidCharsCase{"a...z", false, ""},
                    ValidCharsCase{"..,a", false, ""},
                    ValidCharsCase{"a,,b", false, ""}));     // the comma item must be followed by a separator

TEST(ValidChars, FullTextSetParses)
{
    // After the three ranges come 27 single-character items, including an escaped backslash and an
    // escaped double quote. The final ",," is a separator followed by a closing comma item.
    const auto set = ParseValidChars("A..Z,a..z,0..9, ,`,!,#,$,%,&,(,),_,-,=,{,},[,],|,\\,;,:,',\",.,?,/,@,,");
    ASSERT_TRUE(set.has_value());
    // 26 upper-case letters, 26 lower-case letters, 10 digits and the 27 single items add up to
    // 89.
    EXPECT_EQ(set->count(), 26u + 26u + 10u + 27u);
    EXPECT_TRUE(InSet(*set, ','));
    EXPECT_FALSE(InSet(*set, '*'));
}

TEST(ValidChars, BadListMessage)
{
    // The message quotes the list text unchanged between fixed words.
    EXPECT_EQ(BadValidCharsMessage("0..9,ab"), "Bad ValidChars property 0..9,ab !");
}

}  // namespace
