// Family profiles and the derived claim data.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "day_tests.h"
#include "engine_test.h"
#include "family_profile.h"

// Checks how the engine splits the income year into family profiles and how the profiles and other
// derived claim data are written back to worksheets. Each profile is a span with one spouse number
// and percentage, holding the dependant periods inside it. Tests build a Family, call
// BuildFamilyProfiles and compare the whole TAllFamilyProfiles with EXPECT_EQ. PrintTo gives
// googletest a readable form of each profile for failure messages, listing spouse, dates,
// percentage and each dependant period with its code and care. The write tests load worksheets
// with LoadWorksheetQuiet, read fields by tag and end with EmptyWorksheetFields.
// BuildDerivedClaimData is checked for what it removes, what it writes per group, and whether a
// second run gives the same records.
void PrintTo(const TFamilyProfile& p, std::ostream* os)
{
    *os << "{" << p.spouseNumber << " " << p.spouseName << " " << DateText(p.start) << "~" << DateText(p.end) << " "
        << p.percentage << ":";
    for (const TDependantPeriod& d : p.dependants) {
        *os << " [" << d.number << " " << d.name << " " << DateText(d.start) << "~" << DateText(d.end) << " '" << d.code
            << "' " << d.care << "]";
    }
    *os << "}";
}

using namespace fixture;

namespace {

// S and E are the first and last days of the income year, written as 01/07/2002 and 30/06/2003.
const int S = kIncomeYearFirstDay;
const int E = kIncomeYearLastDay;

class FamilyProfileTests : public EngineTest {};

// Builds one expected dependant period in the aggregate order number, name, start, end, code,
// care. An empty code and care of 100 are the defaults most cases use.
TDependantPeriod Period(int number, const std::string& name, int start, int end, const std::string& code = "",
                        int care = 100)
{
    return {number, name, start, end, code, care};
}

TEST_F(FamilyProfileTests, MergeCodesContinuesOnlyIntoTheDeathDay)
{
    struct Case {
        std::string period, day;
        bool merges;
        std::string after;
    };
    // A merge happens exactly when the day's code equals the period's code, or equals it with B
    // appended. On a merge the period takes the day's code; otherwise it is left unchanged. So S
    // continues into SB and empty into B, but S never becomes B and empty never becomes S.
    const Case cases[] = {
        {"", "", true, ""},     {"S", "S", true, "S"},   {"", "B", true, "B"},   {"S", "SB", true, "SB"},
        {"", "S", false, ""},   {"S", "", false, "S"},   {"S", "B", false, "S"}, {"B", "B", true, "B"},
        {"", "SB", false, ""},  {"B", "", false, "B"},
    };
    for (const Case& c : cases) {
        std::string code = c.period;
        EXPECT_EQ(MergeCodes(code, c.day), c.merges) << "'" << c.period << "' + '" << c.day << "'";
        EXPECT_EQ(code, c.after);
    }
}

TEST_F(FamilyProfileTests, DaysFailingTheClaimantTestsSplitTheYear)
{
    Family f;
    f.Spouse("Jo");
    f.Marital("Jo", S, E);
    f.Row(1252, {Text(Day(1, 1, 2003)), Text(Day(31, 3, 2003))});  // FTB paid through the FAO
    f.Child("Ann", Day(1, 1, 2000));
    // The row-1252 days belong to no profile. The year therefore splits into S to 31 December and
    // 1 April to E, and Ann's period is cut at the same two edges.
    const TAllFamilyProfiles expected = {
        {1, "Jo", S, Day(31, 12, 2002), 100, {Period(1, "Ann", S, Day(31, 12, 2002))}},
        {1, "Jo", Day(1, 4, 2003), E, 100, {Period(1, "Ann", Day(1, 4, 2003), E)}},
    };
    EXPECT_EQ(BuildFamilyProfiles(), expected);
}

TEST_F(FamilyProfileTests, ASpouseOrPercentageChangeStartsAProfile)
{
    Family f;
    f.Spouse("Jo");
    f.Marital("Single", S, Day(28, 2, 2003)).Marital("Jo", Day(1, 3, 2003), Day(31, 5, 2003), "50");
    f.Marital("Jo", Day(1, 6, 2003), E, "0");
    f.Child("Ann", Day(1, 1, 2000));
    // Every change of spouse or percentage starts a new profile, and dependant periods end at the
    // profile's edges. Spouse 0 is named No Spouse, and the single span keeps a percentage of 100.
    const TAllFamilyProfiles expected = {
        {0, "No Spouse", S, Day(28, 2, 2003), 100, {Period(1, "Ann", S, Day(28, 2, 2003))}},
        {1, "Jo", Day(1, 3, 2003), Day(31, 5, 2003), 50, {Period(1, "Ann", Day(1, 3, 2003), Day(31, 5, 2003))}},
        {1, "Jo", Day(1, 6, 2003), E, 0, {Period(1, "Ann", Day(1, 6, 2003), E)}},
    };
    const TAllFamilyProfiles profiles = BuildFamilyProfiles();
    EXPECT_EQ(profiles, expected);

    WriteFamilyProfiles(profiles);
    struct Written {
        int number;
        std::string spouse, start, end, percentage;
    };
    const Written written[] = {
        {1, "", "01/07/2002", "28/02/2003", ""},
        {2, "1", "01/03/2003", "31/05/2003", "50"},
        {3, "1", "01/06/2003", "30/06/2003", ""},  // 0 and 100 are not written
    };
    for (const Written& w : written) {
        // Each profile worksheet holds its number in 710, its start and end in 711 and 712, the
        // spouse number in 713 (empty for No Spouse) and the percentage in 714.
        LoadWorksheetQuiet(groups::kProfiles, w.number);
        EXPECT_EQ(GetFieldText(710), std::to_string(w.number));
        EXPECT_EQ(GetFieldText(713), w.spouse) << w.number;
        EXPECT_EQ(GetFieldText(711), w.start);
        EXPECT_EQ(GetFieldText(712), w.end);
        EXPECT_EQ(GetFieldText(714), w.percentage) << w.number;
    }
    LoadWorksheetQuiet(groups::kProfiles, 2);
    // Field 715 flattens the dependant periods to five entries each: number, start, end, code and
    // care.
    EXPECT_EQ(GetFieldLst(715), (FieldList{"1", "01/03/2003", "31/05/2003", "", "100"}));
    LoadWorksheetQuiet(groups::kProfiles, 4);
    EXPECT_TRUE(FieldEmpty(711)) << "no fourth profile";
    EmptyWorksheetFields();
}

TEST_F(FamilyProfileTests, DependantPeriodsSplitOnStudyCareAndDeath)
{
    Family f;
    f.Child("Stu", Day(1, 1, 1986)).Event(Day(1, 2, 2003), events::StudyStart);            // 17, studies from 1 February
    f.Child("Care", Day(1, 1, 2000)).Event(Day(1, 3, 2003), events::CareChange, "50");     // care 100 then 50
    f.Child("Late", Day(1, 1, 1986)).Num(728, kYes).Event(Day(10, 10, 2002), events::Deceased);  // a student who dies
    f.Child("Gone", Day(1, 1, 2000)).Event(Day(1, 9, 2002), events::Deceased);
    // A study start splits a period and codes the rest S; a care change starts a period with the
    // new care. A death ends the period on the death day with code B, which joins the S of the
    // student. Every period starting on S comes first by dependant number, followed by the later
    // starts.
    const TAllFamilyProfiles expected = {{0, "No Spouse", S, E, 100,
                                          {
                                              Period(1, "Stu", S, Day(31, 1, 2003), ""),
                                              Period(2, "Care", S, Day(28, 2, 2003), "", 100),
                                              Period(3, "Late", S, Day(10, 10, 2002), "SB"),
                                              Period(4, "Gone", S, Day(1, 9, 2002), "B"),
                                              Period(1, "Stu", Day(1, 2, 2003), E, "S"),
                                              Period(2, "Care", Day(1, 3, 2003), E, "", 50),
                                          }}};
    EXPECT_EQ(BuildFamilyProfiles(), expected);
}

TEST_F(FamilyProfileTests, TheDeathCodeMergesOnlyIntoThePeriodItContinues)
{
    Family f;  // care 100, then 50 in March, 100 again from April, dies on 10 April
    f.Child("Ann", Day(1, 1, 2000))
        .Event(Day(1, 3, 2003), events::CareChange, "50")
        .Event(Day(1, 4, 2003), events::CareChange, "100")
        .Event(Day(10, 4, 2003), events::Deceased);
    // The death day's B merges only into the April period it continues. The earlier periods with
    // care 100 and 50 stay separate and uncoded, and nothing is left after 10 April.
    const TAllFamilyProfiles expected = {{0, "No Spouse", S, E, 100,
                                          {
                                              Period(1, "Ann", S, Day(28, 2, 2003), "", 100),
                                              Period(1, "Ann", Day(1, 3, 2003), Day(31, 3, 2003), "", 50),
                                              Period(1, "Ann", Day(1, 4, 2003), Day(10, 4, 2003), "B", 100),
                                          }}};
    EXPECT_EQ(BuildFamilyProfiles(), expected);
}

TEST_F(FamilyProfileTests, ProfilesWithoutAnEligibleChildAreDropped)
{
    Family f;
    f.Row(1252, {Text(Day(1, 1, 2003)), Text(Day(31, 3, 2003))});
    // Before the birth no child is eligible, so S to 31 December is dropped and the row-1252 days
    // form no profile. Only 1 April to E survives.
    f.Child("Baby", Day(1, 4, 2003));
    const TAllFamilyProfiles expected = {{0, "No Spouse", Day(1, 4, 2003), E, 100, {Period(1, "Baby", Day(1, 4, 2003), E)}}};
    EXPECT_EQ(BuildFamilyProfiles(), expected);

    Family none;
    // A family with no children yields no profiles at all.
    EXPECT_TRUE(BuildFamilyProfiles().empty());
}

TEST_F(FamilyProfileTests, MarkCurrentSpouseFlagsTheSpouseOnTheLastDay)
{
    Family f;
    f.Spouse("Jo").Str(1109, "Y");  // the older form of the flag
    f.Spouse("Sam");
    f.Spouse("Kim").Str(712, "");  // no family name: left alone
    f.Marital("Jo", S, Day(31, 12, 2002)).Marital("Sam", Day(1, 1, 2003), E);
    // Only Sam, the spouse on the year's last day, ends up checked. Jo's string flag is removed,
    // so field 1109 is dtNone there.
    MarkCurrentSpouse();
    struct Case {
        int number;
        bool checked;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, false}}) {
        LoadWorksheetQuiet(groups::kSpouses, c.number);
        EXPECT_EQ(GetFieldType(1109), c.checked ? dtCheckbox : dtNone) << c.number;  // unchecked boxes are not saved
        EXPECT_EQ(FieldChecked(1109), c.checked) << c.number;
    }
    EmptyWorksheetFields();
}

TEST_F(FamilyProfileTests, DerivedDataWithoutClaimantIncomeRemovesOnlyTheClaimantWorksheet)
{
    Family f;
    f.Spouse("Jo");
    f.Child("Ann", Day(1, 1, 2000));
    {
        Sheet old(groups::kClaimantDerived, 1);
        old.Num(716, 5);
    }
    // The spouse and dependant records are kept before the build. The claimant derived worksheet
    // with its stale 716 must be gone afterwards (771 dtNone), while 770 and 773 stay as they
    // were.
    const FieldValue spouses = FieldRecord(770);
    const FieldValue dependants = FieldRecord(773);
    EXPECT_TRUE(BuildDerivedClaimData());
    EXPECT_EQ(GetFieldType(771), dtNone);
    EXPECT_EQ(FieldRecord(770), spouses);
    EXPECT_EQ(FieldRecord(773), dependants);
    EXPECT_EQ(GetFieldType(777), dtNone);
}

TEST_F(FamilyProfileTests, DerivedDataWritesEveryGroup)
{
    Family f;
    f.Income(30000).Num(1246, 1200).Table(1249, {Text(Day(1, 1, 1999)), Text(Day(1, 2, 1999))});
    f.Str(11, "Smith").Str(12, "A longer host text").Check(13).Table(14, {"x", "y"});
    SetFieldType(15, dtNumeric);
    SetFieldVal(15, 7);
    SetFieldType(16, dtCurrencyCnt);
    SetFieldVal(16, 12.5L);
    f.Spouse("Jo").SpouseIncome(1000).Str(1106, "1").Row(729, {"Alex", Text(S), Text(E), "365"});
    f.Spouse("Sam");
    f.Marital("Jo", S, E);
    f.Table(1264, {"Alex"}).Row(1261, {"Alex", Text(S), Text(E), "3650"});
    for (int i = 0; i < 3; ++i) f.Child("T" + std::to_string(i), Day(1, 1, 2000)).Num(1136, i < 2 ? 3 : 1);

    EXPECT_TRUE(BuildDerivedClaimData());

    // The claimant derived worksheet copies host fields 11 to 16 into 710 to 715 with their types,
    // 1246 into 716 and the 1249 dates into 721. It then adds recipient 0's payer periods in 720
    // and their totals in 719.
    LoadWorksheetQuiet(groups::kClaimantDerived, 1);
    EXPECT_EQ(GetFieldStr(710), "Smith");
    EXPECT_EQ(GetFieldType(711), dtString);
    EXPECT_TRUE(FieldChecked(712));
    EXPECT_EQ(GetFieldLst(713), (FieldList{"x", "y"}));
    EXPECT_EQ(GetFieldType(714), dtNumeric);
    EXPECT_EQ(GetFieldType(715), dtCurrencyCnt);
    EXPECT_EQ(GetFieldVal(715), 12.5L);
    EXPECT_EQ(GetFieldVal(716), 1200);
    EXPECT_EQ(GetFieldLst(721), (FieldList{"01/01/1999", "01/02/1999"}));
    EXPECT_EQ(GetFieldLst(720), (FieldList{"1", "01/07/2002", "30/06/2003"}));
    EXPECT_EQ(GetFieldLst(719), (FieldList{"1", "3650"}));

    // Jo, the spouse on the last day, gets number 1 in 1110, the checked flag, and her lines for
    // the 365 from Alex. Sam receives nothing.
    LoadWorksheetQuiet(groups::kSpouses, 1);
    EXPECT_EQ(GetFieldType(1110), dtNumeric);
    EXPECT_EQ(GetFieldVal(1110), 1);
    EXPECT_TRUE(FieldChecked(1109));
    EXPECT_EQ(GetFieldLst(1108), (FieldList{"1", "01/07/2002", "30/06/2003"}));
    EXPECT_EQ(GetFieldLst(1107), (FieldList{"1", "365"}));
    LoadWorksheetQuiet(groups::kSpouses, 2);
    EXPECT_EQ(GetFieldVal(1110), 2);
    EXPECT_FALSE(FieldChecked(1109));
    EXPECT_EQ(GetFieldLst(1107), std::nullopt) << "an empty list is not saved";

    // Each dependant worksheet gets its number in 1107. Field 733 stays 1 while only two children
    // have 1136 set to 3.
    for (int k = 1; k <= 3; ++k) {  // two multiple births are not enough for the figure
        LoadWorksheetQuiet(groups::kDependants, k);
        EXPECT_EQ(GetFieldVal(733), 1) << k;
        EXPECT_EQ(GetFieldVal(1107), k);
    }
    LoadWorksheetQuiet(groups::kProfiles, 1);
    EXPECT_EQ(GetFieldText(711), "01/07/2002");
    // Three dependants, five entries each.
    EXPECT_EQ(GetFieldLst(715)->size(), 15u);
    EmptyWorksheetFields();

    // Raising the third child's 1136 to 3 and rebuilding must change 733 on every dependant.
    Family::Dependant(3).Num(1136, 3);
    EXPECT_TRUE(BuildDerivedClaimData());
    for (int k = 1; k <= 3; ++k) {
        LoadWorksheetQuiet(groups::kDependants, k);
        EXPECT_EQ(GetFieldVal(733), 3) << k;
    }
    EmptyWorksheetFields();
}

TEST_F(FamilyProfileTests, DerivedDataIsTheSameWhenRunTwice)
{
    Family f;
    f.Income(30000);
    f.Spouse("Jo").SpouseIncome(1000);
    f.Marital("Jo", S, E, "60");
    f.Child("Ann", Day(1, 1, 2000)).Event(Day(1, 3, 2003), events::CareChange, "40");
    EXPECT_TRUE(BuildDerivedClaimData());
    std::vector<FieldValue> first;
    // The four group records are compared whole, so a duplicated or leftover worksheet from the
    // second build would show as a difference.
    for (int tag : {770, 771, 773, 777}) first.push_back(FieldRecord(tag));
    EXPECT_TRUE(BuildDerivedClaimData());
    std::vector<FieldValue> second;
    for (int tag : {770, 771, 773, 777}) second.push_back(FieldRecord(tag));
    EXPECT_EQ(first, second);
    EXPECT_EQ(CurrentWorksheetGroup, 0);
}

}  // namespace
