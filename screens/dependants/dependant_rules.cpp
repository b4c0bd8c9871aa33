/*
 * Plain rules on dependants, worked out from day numbers: ages at the two ends of the income year,
 * where the age sends the interview, the first day changes may be dated, shared-care rounding, and
 * the list name.
 */
#include "dependant_rules.h"

#include "date_text.h"
#include "field_store.h"
#include "income_year.h"
#include "personalise.h"
#include "text_functions.h"

namespace dependants {

int AgeAtYearStart(int birth) { return WholeYearsBetween(birth, kIncomeYearFirstDay); }
int AgeAtYearEnd(int birth) { return WholeYearsBetween(birth, kIncomeYearLastDay); }

bool IncomeDetailsNeeded(int birth, bool studyAllYear)
{
    const int age = AgeAtYearEnd(birth);
    // For example, a child aged 4 at year end gives no income details, while one aged 10 who
    // studied all year gives none either.
    return (age >= 5 && age <= 15 && !studyAllYear) || (age >= 16 && age <= 25);
}

AgeRoute AgeRule(int birth, bool studyAllYear)
{
    // Age is tested at the start of the year, so a dependant who turns 25 during the year still
    // reaches the income screen.
    if (AgeAtYearStart(birth) >= 25)
        return {kItemNotQualifying, true};
    return {IncomeDetailsNeeded(birth, studyAllYear) ? kItemIncome : kItemInitial, false};
}

int StartDay(int birth) { return birth > kIncomeYearFirstDay ? birth : kIncomeYearFirstDay; }
int FirstChangeDay(int birth) { return StartDay(birth) + 1; }

int SharedCarePercent(int nightsInCare, int nightsInPeriod)
{
    // Scaling is done in 64 bits so nights times 100 cannot overflow an int. For example, 1 of 8
    // nights gives 12 rem 4, exactly half, and 12 is even so stays 12; 3 of 8 gives 37 rem 4, and
    // 37 is odd so becomes 38.
    const long long scaled = static_cast<long long>(nightsInCare) * 100;
    long long whole = scaled / nightsInPeriod;
    const long long twiceRest = 2 * (scaled % nightsInPeriod);
    if (twiceRest > nightsInPeriod || (twiceRest == nightsInPeriod && whole % 2 != 0))
        ++whole;
    return static_cast<int>(whole);
}

std::string DisplayName(const std::string& given, const std::string& middle, const std::string& family,
                        const std::string& birthText)
{
    if (Trim(family).empty() || Trim(birthText).empty() || IsBlankDateText(birthText))
        return {};
    return StoredPersonName(given, middle, family, birthText);
}

}  // namespace dependants
