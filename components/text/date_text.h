// Dates as the interview keeps them: texts "dd/mm/yyyy" in the store and on screen, whole day
// numbers for calculations, counted from 30/12/1899 (day 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

inline constexpr int kMinDateYear = 1;
inline constexpr int kMaxDateYear = 9999;
// The number of years before the current year at which the window for two-digit years begins.
inline constexpr int kTwoDigitYearWindow = 89;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// The day number of a calendar date; nothing when the date does not exist (years 1 to 9999).
std::optional<int> DayNumber(int year, int month, int day);
std::optional<int> DayNumber(const CivilDate& date);
// The calendar date of a day number; nothing outside the years 1 to 9999.
std::optional<CivilDate> CivilFromDayNumber(int dayNumber);
// Whole years from one day number to a later one, for any day numbers; the anniversary counts as
// a full year, and a 29 February's anniversary in other years is 1 March.
int WholeYearsBetween(int earlier, int later);

// "dd/mm/yyyy" for a day number; empty outside the years 1 to 9999.
std::string DateText(int dayNumber);

// An entry of exactly six (ddmmyy) or eight (ddmmyyyy) digits with "/" after its second and fourth
// digit; any other text unchanged.
std::string ExpandDigitDate(std::string_view text);

// A two-digit year placed in the hundred years that begin `kTwoDigitYearWindow` years before
// `currentYear`.
int ExpandTwoDigitYear(int twoDigitYear, int currentYear);

// Reads day, month and year separated by "/" (blanks around the numbers allowed; a year of one
// or two digits is expanded around `currentYear`). Nothing for an empty, malformed or impossible
// date. Callers that take typed entries apply ExpandDigitDate first.
std::optional<int> ParseDateText(std::string_view text, int currentYear);
// As above, around the current year of the system clock.
std::optional<int> ParseDateText(std::string_view text);

int CurrentYear();

// True for a date field with nothing entered: blanks only, or the empty mask "  /  /    ".
bool IsBlankDateText(std::string_view text);
