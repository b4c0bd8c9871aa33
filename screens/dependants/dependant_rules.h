// Rules of the dependant questions that need no widgets: where the age of a dependant leads, the
// first day of its year, and the shared-care percentage from nights in care.
#pragma once

#include <string>

#include "screen_items.h"
#include "tags.h"

namespace dependants {

inline constexpr int kGroup = groups::kDependants;

// The worksheet fields and interview fields these screens use, by their store names.
using tags::dependant::kAbsenceAnswer;
using tags::dependant::kAbsenceDate;
using tags::dependant::kBirthDate;
using tags::dependant::kCarePercent;
using tags::dependant::kChangesTable;
using tags::dependant::kMultipleBirth;
using tags::dependant::kName;
using tags::dependant::kOverseasTable;
using tags::dependant::kPermanentDeparture;
using tags::dependant::kResidentAnswer;
using tags::dependant::kSchemeAnswer;
using tags::dependant::kStudyAllYear;
using tags::dependant::kStudyAnswer;
using tags::dependant::kSupportAnswer;
using tags::claimant::kAllDependantsEntered;
using tags::interview::kNotQualifyingReason;
inline constexpr int kDetailsVisited = tags::interview::kDependantDetailsVisited;

// Screen items of the dependant section.
inline constexpr int kItemDetails = items::kDependantDetails;
inline constexpr int kItemOverseas = items::kDependantOverseas;
inline constexpr int kItemPermanent = items::kDependantPermanent;
inline constexpr int kItemIncome = items::kDependantIncome;
inline constexpr int kItemNotQualifying = items::kDependantNotQualifying;
inline constexpr int kItemInitial = items::kDependantInitial;
inline constexpr int kItemChanges = items::kDependantChanges;
inline constexpr int kItemSharedCare = items::kDependantSharedCare;
inline constexpr int kItemMultipleBirth = items::kMultipleBirth;
inline constexpr int kItemAnotherChild = items::kAnotherDependant;
inline constexpr int kItemMaintenance = items::kDependantsDone;

// Reasons in kNotQualifyingReason.
inline constexpr int kReasonAge = 1;
inline constexpr int kReasonIncome = 2;
inline constexpr int kReasonNeverDependant = 3;

// An answer of the Yes/No pairs as the hidden fields hold it.
inline constexpr int kAnswerYes = 2;
inline constexpr int kAnswerNo = 1;

// Whole years of a dependant born on `birth` at the first and the last day of the income year.
int AgeAtYearStart(int birth);
int AgeAtYearEnd(int birth);

// Income details are asked of a child who may have to pass the income test: 16 to 25 at the end of
// the year, or 5 to 15 and not in full-time study for the whole year.
bool IncomeDetailsNeeded(int birth, bool studyAllYear);

// The screen that follows the overseas questions: the "does not qualify" notice for a dependant
// 25 or older when the year began, the income screen when income details are needed, otherwise
// the initial circumstances.
struct AgeRoute {
    int item;
    bool tooOld;  // the notice's age section applies
};
AgeRoute AgeRule(int birth, bool studyAllYear);

// The day whose circumstances the initial answers describe: the birth for a child born during the
// year, else the first day of the year. Changes may be dated from the day after it.
int StartDay(int birth);
int FirstChangeDay(int birth);

// Nights in care as a percentage of the nights of the period, rounded to the nearest whole
// percentage, halves to the even neighbour. Both counts must be above 0.
int SharedCarePercent(int nightsInCare, int nightsInPeriod);

// The stored name that identifies a dependant in lists, with the date of birth as its identifier;
// empty until the family name and the date of birth are known.
std::string DisplayName(const std::string& given, const std::string& middle, const std::string& family,
                        const std::string& birthText);

}  // namespace dependants
