/*
 * Converts between calendar dates and day numbers counted from 1899-12-30 as day 0, so 1970-01-01
 * is day 25569. Dates are read from and written as dd/mm/yyyy text. DayNumber and
 * CivilFromDayNumber refuse years outside kMinDateYear..kMaxDateYear. ParseDateText splits on '/',
 * reads each part with DatePart, widens a short year through the two-digit window and leaves the
 * range check to DayNumber.
 */
#include "date_text.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "text_functions.h"

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate CivilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1899-12-30 counted from 1970-01-01.
constexpr long long kDayZero = DaysFromCivil(1899, 12, 30);
static_assert(kDayZero == -25569);

// One number of a date: optional blanks, then 1 to `maxDigits` digits, then optional blanks.
std::optional<int> DatePart(std::string_view part, std::size_t maxDigits, std::size_t* digitCount)
{
    // Blanks around a part are trimmed, so " 1/ 2/2024" reads; a part with more digits than
    // allowed, such as a three-digit day, fails.
    const std::string s = Trim(part);
    if (s.empty() || s.size() > maxDigits || !AllDigits(s)) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : s) {
        value = value * 10 + (c - '0');
    }
    *digitCount = s.size();
    return value;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 0 days, so DayNumber's day check then fails for any day.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<int> DayNumber(int year, int month, int day)
{
    // Every field is checked before conversion, so 31/02 and 29/02/2023 give no day number.
    if (year < kMinDateYear || year > kMaxDateYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            kDayZero);
}

std::optional<int> DayNumber(const CivilDate& date) { return DayNumber(date.year, date.month, date.day); }

std::optional<CivilDate> CivilFromDayNumber(int dayNumber)
{
    const CivilDate date = CivilFromDays(static_cast<long long>(dayNumber) + kDayZero);
    // Day numbers whose year falls outside the range give no date, and DateText then returns an
    // empty text.
    if (date.year < kMinDateYear || date.year > kMaxDateYear) {
        return std::nullopt;
    }
    return date;
}

int WholeYearsBetween(int earlier, int later)
{
    const CivilDate from = CivilFromDays(earlier + kDayZero);
    const CivilDate to = CivilFromDays(later + kDayZero);
    int years = to.year - from.year;
    // The count is one less until the anniversary is reached: 15/03/2000 to 14/03/2024 gives 23,
    // and to 15/03/2024 gives 24. A start on 29 February reaches its anniversary on 1 March in
    // common years.
    if (to.month < from.month || (to.month == from.month && to.day < from.day)) --years;
    return years;
}

std::string DateText(int dayNumber)
{
    const auto date = CivilFromDayNumber(dayNumber);
    if (!date) {
        return {};
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date->day, date->month, date->year);
    return buffer;
}

std::string ExpandDigitDate(std::string_view text)
{
    // Only six or eight digits gain slashes after the second and fourth: "310124" gives "31/01/24"
    // and "31012024" gives "31/01/2024"; any other text is returned as is.
    if ((text.size() == 6 || text.size() == 8) && AllDigits(text)) {
        std::string out(text.substr(0, 2));
        out += '/';
        out += text.substr(2, 2);
        out += '/';
        out += text.substr(4);
        return out;
    }
    return std::string(text);
}

int ExpandTwoDigitYear(int twoDigitYear, int currentYear)
{
    // The year is placed in the century of threshold and moved up one century when it falls below
    // it, so results run from threshold to threshold plus 99. With a threshold of 1974, 24 gives
    // 2024 and 80 gives 1980.
    const int threshold = currentYear - kTwoDigitYearWindow;
    int year = twoDigitYear + threshold / 100 * 100;
    if (year < threshold) {
        year += 100;
    }
    return year;
}

std::optional<int> ParseDateText(std::string_view text, int currentYear)
{
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    // Each DatePart call overwrites digits and the year is read last, so digits ends up holding
    // the year's digit count; a one- or two-digit year is widened.
    std::size_t digits = 0;
    const auto day = DatePart(parts[0], 2, &digits);
    const auto month = DatePart(parts[1], 2, &digits);
    const auto year = DatePart(parts[2], 4, &digits);
    if (!day || !month || !year) {
        return std::nullopt;
    }
    const int fullYear = digits <= 2 ? ExpandTwoDigitYear(*year, currentYear) : *year;
    return DayNumber(fullYear, *month, *day);
}

std::optional<int> ParseDateText(std::string_view text) { return ParseDateText(text, CurrentYear()); }

int CurrentYear()
{
    // The year of today's date on the system clock, which counts in UTC.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

bool IsBlankDateText(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // Spaces are removed first, so "/ /" and " / / " both count as blank.
    return trimmed.empty() || RemoveSpaces(trimmed) == "//";
}
