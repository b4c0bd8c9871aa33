// Constants, test kinds and answer wording shared by the day tests, the family profile, the
// maintenance spreading and the claim validation. Dates are day numbers (day 0 = 30/12/1899).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "income_year.h"
#include "tags.h"

inline constexpr int OverseasFloor = 35612;    // 01/07/1997: absences count from here at the earliest
inline constexpr int FirstJanuary1900 = 2;     // "no date yet" in the event scans
inline constexpr int FirstJanuary3000 = 401769;  // "never"
inline constexpr int DependantIncomeLimit = 8347;
// The one reading of the dependant income limit: a child at exactly the limit fails it, on the
// income screen, in the day tests, the claim check and the account alike.
inline constexpr bool BelowDependantIncomeLimit(long double ati) { return ati < DependantIncomeLimit; }
inline constexpr int GraceDays = 98;           // after a death and after an unconsented absence begins
inline constexpr long double FringeBenefitFactor = 0.51L;

// Which extra checks a test applies.
enum TTestKind : std::uint8_t {
    tkIncomeThreshold = 0,  // counting children for the higher income threshold
    tkMaintenance = 1,      // under 16, the 26-week overseas rule, the blind-rate exclusion
    tkProfile = 3,          // FAO payments exclude the day; a dependant who died is out at once
};


// Event texts of a dependant's change-of-circumstance table, compared exactly.
namespace events {
inline constexpr const char* StudyStart = "Commenced or resumed full time education";
inline constexpr const char* StudyEnd = "Ceased full time education";
inline constexpr const char* SupportStart = "Commenced receiving pension / benefit / payment under labour market program";
inline constexpr const char* SupportEnd = "Ceased receiving pension / benefit / payment under labour market program";
inline constexpr const char* SchemeStart = "Commenced receiving payments under a prescribed education scheme";
inline constexpr const char* SchemeEnd = "Ceased receiving payments under a prescribed education scheme";
inline constexpr const char* AbsentStart = "Went absent without claimant's consent";
inline constexpr const char* AbsentEnd = "End of period of absence without consent";
inline constexpr const char* ResidentStart =
    "Gained Australian residency for social security purposes / began living with the claimant";
inline constexpr const char* ResidentEnd = "Ceased being an Australian resident / ceased living with the claimant";
inline constexpr const char* CareChange = "Change of shared care %";
inline constexpr const char* Deceased = "Deceased";
}  // namespace events

// One row of an overseas table: a departure and a return (empty = still away).
struct OverseasPeriod {
    std::optional<int> departure;
    std::optional<int> ret;
};
using OverseasTable = std::vector<OverseasPeriod>;
