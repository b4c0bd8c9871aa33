// The field tags of the store, by whose answer they hold. The worksheet fields (710-750,
// 1100-1200) hold the open worksheet, so one number means something else in each group: they are
// named per group. A tag is named here once; code says the name, not the number.
#pragma once

namespace tags {

// The host's own return; the module only reads them.
namespace host {
inline constexpr int kTaxableIncome = 96;
inline constexpr int kFringeBenefits = 126;
inline constexpr int kRentalResult = 199;  // net rental property result
inline constexpr int kFirstCopied = 11;    // 11-16: copied into the claimant's derived data
}  // namespace host

// The claimant's answers.
namespace claimant {
inline constexpr int kPensions = 1246;          // tax-free pensions or benefits
inline constexpr int kForeignIncome = 1247;     // target foreign income
inline constexpr int kMaintenancePaid = 1248;   // deductible child maintenance expenditure
inline constexpr int kOverseasTable = 1249;     // departure, return
inline constexpr int kMaritalTable = 1250;      // spouse or status, start, end, agreed percentage
inline constexpr int kFaoPaidTable = 1252;      // start, end
inline constexpr int kSeparatedYes = 1253;
inline constexpr int kBlendedYes = 1254;
inline constexpr int kNotSeparated = 1255;      // the No box of 1253
inline constexpr int kNotBlended = 1256;        // the No box of 1254
inline constexpr int kSpousalMaintenanceAnswered = 1257;  // "1" once answered
inline constexpr int kCapitalisedTable = 1260;
inline constexpr int kNonCapitalisedTable = 1261;
inline constexpr int kPayersList = 1264;
inline constexpr int kNoPayers = 1265;
inline constexpr int kResidencyTable = 1266;    // status, start, end
inline constexpr int kNeverResident = 1267;
inline constexpr int kResidentWholeYear = 1268; // 1 = resident all year, 0 = not
inline constexpr int kHadSpouse = 1269;         // "1" or "0"
inline constexpr int kAllSpousesEntered = 1271; // "1"
inline constexpr int kAllDependantsEntered = 1273;
inline constexpr int kSpouseOnFirstJuly = 1275;
inline constexpr int kNoSpouseOnFirstJuly = 1276;
inline constexpr int kOverseasLongYes = 1285;
inline constexpr int kOverseasLongNo = 1286;
inline constexpr int kOverseasThisYearYes = 1287;
inline constexpr int kOverseasThisYearNo = 1288;
inline constexpr int kPermanentDeparture = 1289;  // the open-ended absence was a permanent departure
inline constexpr int kBlindRateYes = 1290;
inline constexpr int kBlindRateTable = 1291;      // recipient, start, end
inline constexpr int kBlindRateNo = 1299;
}  // namespace claimant

// The spouse worksheet (group 19).
namespace spouse {
inline constexpr int kName = 710;  // the display name, also the worksheet's name
inline constexpr int kFamilyName = 712;
inline constexpr int kGivenName = 713;
inline constexpr int kOtherNames = 714;
inline constexpr int kBirthDate = 715;
inline constexpr int kDeathDate = 716;
inline constexpr int kTaxableIncome = 717;            // 717-722: the income for the spouse's ATI
inline constexpr int kFringeBenefits = 718;
inline constexpr int kRentalLosses = 719;
inline constexpr int kPensions = 720;
inline constexpr int kForeignIncome = 721;
inline constexpr int kMaintenanceExpenditure = 722;   // the one that is subtracted
inline constexpr int kTFN = 723;
inline constexpr int kMale = 725;
inline constexpr int kFemale = 726;
inline constexpr int kTFNExempt = 730;
inline constexpr int kCapitalisedTable = 728;
inline constexpr int kNonCapitalisedTable = 729;
inline constexpr int kAddressFirst = 1100;            // 1100-1105: line 1, line 2, suburb, state, postcode, country
inline constexpr int kMaintenanceAnswered = 1106;     // "1" once answered
inline constexpr int kPayerTotals = 1107;             // written by the profile
inline constexpr int kPayerPeriods = 1108;            // written by the profile
inline constexpr int kSpouseOnLastDay = 1109;         // written by the profile
inline constexpr int kRecipientNumber = 1110;         // written by the profile
}  // namespace spouse

// The dependant worksheet (group 22).
namespace dependant {
inline constexpr int kName = 710;
inline constexpr int kGivenName = 711;
inline constexpr int kOtherNames = 712;
inline constexpr int kBirthDate = 713;
inline constexpr int kResidentAnswer = 715;     // Yes/No at the start of the year
inline constexpr int kFringeBenefits = 718;     // 718-725: the dependant's income
inline constexpr int kRentalLosses = 719;
inline constexpr int kPensions = 720;
inline constexpr int kForeignIncome = 723;
inline constexpr int kMaintenanceExpenditure = 724;
inline constexpr int kTaxableIncome = 725;
inline constexpr int kCarePercent = 727;        // shared care at the start
inline constexpr int kStudyAnswer = 728;        // Yes/No at the start
inline constexpr int kSupportAnswer = 730;      // Yes/No at the start
inline constexpr int kAbsenceAnswer = 731;      // Yes/No at the start
inline constexpr int kChangesTable = 732;       // date, event, new care percentage
inline constexpr int kMultipleBirthFigure = 733;  // written by the profile
inline constexpr int kStudyAllYear = 734;
inline constexpr int kMale = 735;
inline constexpr int kFemale = 736;
inline constexpr int kStudyNotAllYear = 737;        // the No box of 734
inline constexpr int kFamilyName = 741;
inline constexpr int kCapitalisedTable = 743;
inline constexpr int kNonCapitalisedTable = 744;
inline constexpr int kActionTable = 745;        // maintenance action test
inline constexpr int kOverseasTable = 747;      // departure, return
inline constexpr int kOverseasLongYes = 748;    // overseas 26 weeks or more since the rule's start
inline constexpr int kOverseasThisYearYes = 749;
inline constexpr int kOverseasLongNo = 1100;    // the No box of 748
inline constexpr int kPermanentDeparture = 1101;
inline constexpr int kOverseasThisYearNo = 1102;  // the No box of 749
inline constexpr int kSchemeAnswer = 1104;      // Yes/No at the start
inline constexpr int kMaintenanceAnswered = 1106;
inline constexpr int kWorksheetNumber = 1107;   // written by the profile
inline constexpr int kMultipleBirth = 1136;     // children of the birth
inline constexpr int kAbsenceDate = 1137;
}  // namespace dependant

// The claimant's derived data (group 20, one worksheet), written by the profile.
namespace derived {
inline constexpr int kFirstHostCopy = 710;  // 710-715: the host's fields 11-16
inline constexpr int kHostCopies = 6;
inline constexpr int kPensions = 716;
inline constexpr int kForeignIncome = 717;
inline constexpr int kMaintenancePaid = 718;
inline constexpr int kOverseasTable = 721;
inline constexpr int kPayerTotals = 719;
inline constexpr int kPayerPeriods = 720;
}  // namespace derived

// A family profile (group 26), written by the profile.
namespace profile {
inline constexpr int kNumber = 710;
inline constexpr int kStart = 711;
inline constexpr int kEnd = 712;
inline constexpr int kSpouseNumber = 713;
inline constexpr int kPercentage = 714;
inline constexpr int kDependantPeriods = 715;
}  // namespace profile

// The interview's own bookkeeping.
namespace interview {
inline constexpr int kReachedThroughList = 1277;  // check box: reached through the navigator or problem list
inline constexpr int kSpouseIndex = 1279;         // 0-based spouse worksheet; -1 new, -2 another requested
inline constexpr int kDependantIndex = 1280;      // 0-based dependant worksheet; as 1279
inline constexpr int kPrevRefusedItem = 1281;     // item on which Prev is refused; -1 none
inline constexpr int kSpousalRestart = 1282;
inline constexpr int kDependantDetailsVisited = 1283;
inline constexpr int kNotQualifyingReason = 1292;  // section of the "does not qualify" notice
inline constexpr int kNightsInCare = 1468;        // the shared-care calculator; emptied when 7834 is left
inline constexpr int kNightsInPeriod = 1469;
}  // namespace interview

// The file's own fields.
namespace file {
inline constexpr int kIdentity = 1;        // the taxpayer identity the file's key is made from
inline constexpr int kRollover = 1390;     // labels carried over from last year, not yet reviewed
inline constexpr int kLodgeDate = 1478;
inline constexpr int kLodgeReference = 1479;
inline constexpr int kLodgeTime = 1490;
inline constexpr int kLodgedMarker = 1491;  // "999999999" once lodged
}  // namespace file

}  // namespace tags

// Worksheet groups; the rows of group g are in tag g + kWorksheetTagBase.
namespace groups {
inline constexpr int kSpouses = 19;
inline constexpr int kClaimantDerived = 20;
inline constexpr int kDependants = 22;
inline constexpr int kProfiles = 26;
}  // namespace groups
