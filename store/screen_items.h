// The items of the module's section (the screen shown is 7800 + item). A screen names the screen
// that follows it by writing one of these into ScreenItem; the section-complete notices between
// the parts are items too. The data file's screen history keeps these numbers, and the engine's
// results name the screen where each answer is given, so they live beside the store.
#pragma once

namespace items {

// Eligibility, residency, payments through the FAO and the claimant's own details.
inline constexpr int kHowToComplete = 3;
inline constexpr int kEligibilityDone = 4;
inline constexpr int kExcludedWholeYear = 5;
inline constexpr int kBasicEligibility = 6;
inline constexpr int kClaimThroughFao = 7;
inline constexpr int kWhatWillBeAsked = 8;
inline constexpr int kResidentAllYear = 9;
inline constexpr int kResidencyTable = 10;
inline constexpr int kFaoPeriods = 11;
inline constexpr int kResidencyDone = 12;
inline constexpr int kPersonalDetails = 13;
inline constexpr int kOverseasTable = 14;
inline constexpr int kPermanentDeparture = 15;
inline constexpr int kYourDetailsDone = 16;
inline constexpr int kHadSpouse = 17;

// Spouses, marital status and special circumstances.
inline constexpr int kSpouseDetails = 18;
inline constexpr int kAnotherSpouse = 19;
inline constexpr int kSingleSpouseQuestions = 20;
inline constexpr int kMaritalTable = 21;
inline constexpr int kSpousesDone = 22;
inline constexpr int kBlindRateQuestion = 23;
inline constexpr int kBlindRateTable = 24;
inline constexpr int kWaiver = 25;
inline constexpr int kSpecialCircumstancesDone = 26;

// Dependants.
inline constexpr int kDependantDetails = 27;
inline constexpr int kDependantOverseas = 28;
inline constexpr int kDependantPermanent = 29;
inline constexpr int kDependantIncome = 30;
inline constexpr int kDependantNotQualifying = 31;
inline constexpr int kDependantInitial = 32;
inline constexpr int kDependantChanges = 33;
inline constexpr int kDependantSharedCare = 34;
inline constexpr int kMultipleBirth = 35;
inline constexpr int kAnotherDependant = 36;
inline constexpr int kDependantsDone = 37;

// Maintenance: payers, spousal maintenance, dependant maintenance.
inline constexpr int kNoMaintenanceNeeded = 38;
inline constexpr int kPayers = 39;
inline constexpr int kNobodyReceived = 40;
inline constexpr int kNoSpousalNeeded = 41;
inline constexpr int kPayersDone = 42;
inline constexpr int kSpousalQuestion = 43;
inline constexpr int kSpousalPerson = 44;
inline constexpr int kSpousalCapitalisedQuestion = 45;
inline constexpr int kSpousalCapitalised = 46;
inline constexpr int kSpousalNonCapitalised = 47;
inline constexpr int kSpousalAllCollected = 48;
inline constexpr int kSpousalDone = 49;
inline constexpr int kNoDependantNeeded = 50;
inline constexpr int kDependantQuestion = 51;
inline constexpr int kDependantPerson = 52;
inline constexpr int kActionTest = 53;
inline constexpr int kDependantCapitalisedQuestion = 54;
inline constexpr int kDependantCapitalised = 55;
inline constexpr int kDependantNonCapitalised = 56;
inline constexpr int kDependantAllCollected = 57;
inline constexpr int kValidate = 58;        // the claim is complete
inline constexpr int kClaimProblems = 59;   // the claim check lists what is missing

}  // namespace items
