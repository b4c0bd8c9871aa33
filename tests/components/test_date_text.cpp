// Day numbers and the dd/mm/yyyy text convention.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "date_text.h"

namespace {

// A civil date with its expected day number, or nullopt when DayNumber must reject the date.
struct DayCase {
    int year, month, day;
    std::optional<int> number;
};

class DayNumberTest : public testing::TestWithParam<DayCase> {};

// Both directions are checked: DayNumber of the date, and for a valid date, CivilFromDayNumber of
// the number gives back the same year, month and day.
TEST_P(DayNumberTest, CountsFromDayZero)
{
    const DayCase& c = GetParam();
    EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.number) << c.day << "/" << c.month << "/" << c.year;
    if (c.number) {
        const auto back = CivilFromDayNumber(*c.number);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->year, c.year);
        EXPECT_EQ(back->month, c.month);
        EXPECT_EQ(back->day, c.day);
    }
}

// Day 0 is 30/12/1899, so 01/01/1900 is 2. 01/03/1900 is 2 + 31 + 28 = 61. 29/02/2000 is 36526 +
// 31 + 28 = 36585. Only years 1 to 9999 are valid, and 29 February in a common year, 31 April,
// month 0 or 13 and day 0 all give nullopt.
INSTANTIATE_TEST_SUITE_P(Cases, DayNumberTest,
                         testing::Values(DayCase{1899, 12, 30, 0}, DayCase{1899, 12, 29, -1},
                                         DayCase{1899, 12, 31, 1}, DayCase{1900, 1, 1, 2},
                                         DayCase{1900, 3, 1, 61},  // 1900 is no leap year
                                         DayCase{2000, 1, 1, 36526}, DayCase{2002, 7, 1, 37438},
                                         DayCase{2003, 6, 30, 37802}, DayCase{2000, 2, 29, 36585},
                                         DayCase{1, 1, 1, -693593}, DayCase{9999, 12, 31, 2958465},
                                         DayCase{1900, 2, 29, std::nullopt}, DayCase{2003, 2, 29, std::nullopt},
                                         DayCase{2002, 4, 31, std::nullopt}, DayCase{2002, 13, 1, std::nullopt},
                                         DayCase{2002, 0, 1, std::nullopt}, DayCase{2002, 1, 0, std::nullopt},
                                         DayCase{0, 1, 1, std::nullopt}, DayCase{10000, 1, 1, std::nullopt}));

// Day and month are padded to two digits and the year to four. One day outside
// 01/01/0001..31/12/9999 at either end gives an empty string.
TEST(DateText, FormatsWithLeadingZeros)
{
    EXPECT_EQ(DateText(37438), "01/07/2002");
    EXPECT_EQ(DateText(37802), "30/06/2003");
    EXPECT_EQ(DateText(0), "30/12/1899");
    EXPECT_EQ(DateText(-693593), "01/01/0001");
    EXPECT_EQ(DateText(-693594), "");
    EXPECT_EQ(DateText(2958466), "");
}

struct ParseCase {
    std::string text;
    std::optional<int> number;
};

class ParseDateTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTest, ReadsDayMonthYear)
{
    const ParseCase& c = GetParam();
    // Each text goes through ExpandDigitDate first, and 2003 is passed as the current year that
    // decides the century of a two-digit year.
    EXPECT_EQ(ParseDateText(ExpandDigitDate(c.text), 2003), c.number) << c.text;
}

// Accepted texts have one- or two-digit day and month, spaces around fields, and two- or
// four-digit years. Rejected texts include missing or extra fields, trailing letters, a
// three-digit day, a five-digit year, year 0000, a minus sign, and seven bare digits, which are
// not expanded.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDateTest,
    testing::Values(ParseCase{"01/07/2002", 37438}, ParseCase{"1/7/2002", 37438}, ParseCase{" 1/ 7/2002 ", 37438},
                    ParseCase{"010702", 37438},    // six digits: ddmmyy
                    ParseCase{"01072002", 37438},  // eight digits: ddmmyyyy
                    ParseCase{"01/07/02", 37438}, ParseCase{"30/06/2003", 37802},
                    ParseCase{"31/12/13", *DayNumber(2013, 12, 31)},  // window 1914..2013 around 2003
                    ParseCase{"1/1/14", *DayNumber(1914, 1, 1)}, ParseCase{"1/1/89", *DayNumber(1989, 1, 1)},
                    ParseCase{"29/02/2000", 36585}, ParseCase{"31/02/2003", std::nullopt},
                    ParseCase{"29/02/1900", std::nullopt}, ParseCase{"", std::nullopt},
                    ParseCase{"  /  /    ", std::nullopt}, ParseCase{"abc", std::nullopt},
                    ParseCase{"1/7", std::nullopt}, ParseCase{"1/7/2002/1", std::nullopt},
                    ParseCase{"32/1/2002", std::nullopt}, ParseCase{"0/1/2002", std::nullopt},
                    ParseCase{"1/13/2002", std::nullopt}, ParseCase{"1/7/02x", std::nullopt},
                    ParseCase{"001/07/2002", std::nullopt}, ParseCase{"1/7/20022", std::nullopt},
                    ParseCase{"1/7/0000", std::nullopt}, ParseCase{"1072002", std::nullopt},
                    ParseCase{"-1/7/2002", std::nullopt}));

// Only strings of exactly six or eight digits get slashes inserted after the second and fourth
// digits. Anything else comes back unchanged.
TEST(DateText, ExpandsOnlySixOrEightDigits)
{
    EXPECT_EQ(ExpandDigitDate("010702"), "01/07/02");
    EXPECT_EQ(ExpandDigitDate("01072002"), "01/07/2002");
    EXPECT_EQ(ExpandDigitDate("1072002"), "1072002");
    EXPECT_EQ(ExpandDigitDate("01/07/02"), "01/07/02");
    EXPECT_EQ(ExpandDigitDate("0107200a"), "0107200a");
}

// With 2003 the window is 2003 - 89 = 1914 up to 2013, so 13 gives 2013 and 14 gives 1914. With
// 2025 it is 1936 to 2035.
TEST(DateText, TwoDigitYearWindowMovesWithTheCurrentYear)
{
    // The hundred years that begin 89 years before the current year.
    EXPECT_EQ(ExpandTwoDigitYear(2, 2003), 2002);
    EXPECT_EQ(ExpandTwoDigitYear(13, 2003), 2013);
    EXPECT_EQ(ExpandTwoDigitYear(14, 2003), 1914);
    EXPECT_EQ(ExpandTwoDigitYear(35, 2025), 2035);
    EXPECT_EQ(ExpandTwoDigitYear(36, 2025), 1936);
    EXPECT_EQ(ExpandTwoDigitYear(0, 2000), 2000);
    EXPECT_EQ(ExpandTwoDigitYear(99, 2000), 1999);
}

// A date entry counts as blank when it holds only spaces and slashes. A single digit makes it not
// blank.
TEST(DateText, BlankEntries)
{
    EXPECT_TRUE(IsBlankDateText(""));
    EXPECT_TRUE(IsBlankDateText("   "));
    EXPECT_TRUE(IsBlankDateText("  /  /    "));
    EXPECT_TRUE(IsBlankDateText("/  /"));
    EXPECT_FALSE(IsBlankDateText("1/  /"));
}

// Only completed anniversaries count: 15/03/1990 to 14/03/2003 is 12. A 29 February date reaches
// its anniversary on 1 March in a common year, so 29/02/2000 to 28/02/2001 is 0 and to 01/03/2001
// is 1. Going back one year gives -1.
TEST(DateText, WholeYearsBetween)
{
    // value() throws on an invalid date, so a mistyped case stops the test instead of passing
    // nullopt on.
    const auto day = [](int y, int m, int d) { return DayNumber(y, m, d).value(); };
    struct Case {
        int earlier;
        int later;
        int years;
    };
    const Case cases[] = {
        {day(1990, 3, 15), day(2003, 3, 15), 13},
        {day(1990, 3, 15), day(2003, 3, 14), 12},
        {day(1990, 3, 15), day(2003, 2, 28), 12},
        {day(1990, 3, 15), day(2003, 4, 1), 13},
        {day(2000, 2, 29), day(2001, 2, 28), 0},
        {day(2000, 2, 29), day(2001, 3, 1), 1},
        {day(2000, 2, 29), day(2004, 2, 29), 4},
        {day(1999, 12, 31), day(2000, 1, 1), 0},
        {day(2003, 5, 5), day(2003, 5, 5), 0},
        {0, day(1900, 12, 30), 1},
        {day(1850, 1, 1), day(1900, 1, 1), 50},
        {day(1600, 2, 29), day(2000, 2, 29), 400},
        {day(2003, 5, 5), day(2002, 5, 5), -1},
    };
    for (const Case& c : cases) {
        // Every case shares one assertion, so the trace tags any failure with its pair of day
        // numbers.
        SCOPED_TRACE(testing::Message() << c.earlier << " to " << c.later);
        EXPECT_EQ(WholeYearsBetween(c.earlier, c.later), c.years);
    }
}

}  // namespace
