// Two dependants, or two spouses, with one name: the family profile keeps each one's periods
// under its own worksheet number.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine_test.h"
#include "family_profile.h"

using namespace fixture;

namespace {

// S and E bound the income year; the marital spells below start at S or end at E, and the expected
// profile text shows these ends as 01/07/2002 and 30/06/2003.
const int S = kIncomeYearFirstDay;
const int E = kIncomeYearLastDay;

// A profile reduced to what the cases compare: spouse number, spouse name, dates, percentage, and
// each dependant period as number, name, dates, code and care.
std::string Describe(const TAllFamilyProfiles& profiles)
{
    // Each profile gives one line, followed by one line per dependant period indented by two
    // spaces. A dependant split into two periods therefore gives two lines with the same number.
    // The code is quoted so that an empty code still shows as ''.
    std::string text;
    for (const TFamilyProfile& p : profiles) {
        text += std::to_string(p.spouseNumber) + " " + p.spouseName + " " + DateText(p.start) + "-" + DateText(p.end) +
                " " + std::to_string(p.percentage) + "\n";
        for (const TDependantPeriod& d : p.dependants) {
            text += "  " + std::to_string(d.number) + " " + d.name + " " + DateText(d.start) + "-" + DateText(d.end) +
                    " '" + d.code + "' " + std::to_string(d.care) + "\n";
        }
    }
    return text;
}

// The build step fills the fresh store the test creates. The profiles text must match Describe
// exactly, including the newline after every line.
struct SameNameCase {
    const char* name;
    std::function<void(Family&)> build;
    const char* profiles;  // as Describe writes them
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const SameNameCase& c, std::ostream* os) { *os << c.name; }

class SameNames : public EngineTest, public ::testing::WithParamInterface<SameNameCase> {};

// Only the dependant or spouse number tells apart periods that share a name, so the whole profile
// text is compared at once.
TEST_P(SameNames, EachWorksheetKeepsItsOwnPeriods)
{
    Family f;
    GetParam().build(f);
    EXPECT_EQ(Describe(BuildFamilyProfiles()), GetParam().profiles);
}

const SameNameCase kSameNameCases[] = {
    {"twins both named Baby",
     [](Family& f) {
         // Twins with one name and one birthday: both keep full-year periods, under numbers 1 and
         // 2, and neither period merges into the other.
         f.Child("Baby", Day(1, 1, 2002));
         f.Child("Baby", Day(1, 1, 2002));
     },
     "0 No Spouse 01/07/2002-30/06/2003 100\n"
     "  1 Baby 01/07/2002-30/06/2003 '' 100\n"
     "  2 Baby 01/07/2002-30/06/2003 '' 100\n"},
    {"a second Baby born during the year",
     [](Family& f) {
         f.Child("Baby", Day(1, 1, 2000));
         // The second Baby's period starts on its birthday, 1 March 2003, while the first Baby
         // still covers the whole year.
         f.Child("Baby", Day(1, 3, 2003));
     },
     "0 No Spouse 01/07/2002-30/06/2003 100\n"
     "  1 Baby 01/07/2002-30/06/2003 '' 100\n"
     "  2 Baby 01/03/2003-30/06/2003 '' 100\n"},
    {"the second Baby's care changes",
     [](Family& f) {
         f.Child("Baby", Day(1, 1, 2002));
         // The care change splits only dependant 2's period at 1 January 2003, from 100 to 50.
         // Dependant 1, with the same name, stays whole.
         f.Child("Baby", Day(1, 1, 2002)).Event(Day(1, 1, 2003), events::CareChange, "50");
     },
     "0 No Spouse 01/07/2002-30/06/2003 100\n"
     "  1 Baby 01/07/2002-30/06/2003 '' 100\n"
     "  2 Baby 01/07/2002-31/12/2002 '' 100\n"
     "  2 Baby 01/01/2003-30/06/2003 '' 50\n"},
    {"the first Baby dies, the second lives on",
     [](Family& f) {
         // The first Baby's period ends on the day of death, 10 October 2002, with code 'B'. The
         // second Baby keeps the full year.
         f.Child("Baby", Day(1, 1, 2002)).Event(Day(10, 10, 2002), events::Deceased);
         f.Child("Baby", Day(1, 1, 2002));
     },
     "0 No Spouse 01/07/2002-30/06/2003 100\n"
     "  1 Baby 01/07/2002-10/10/2002 'B' 100\n"
     "  2 Baby 01/07/2002-30/06/2003 '' 100\n"},
    {"a spouse named No Spouse after a single half-year",
     [](Family& f) {
         // The spouse's name equals the text shown for the single spell. The two half-years still
         // differ by spouse number, 0 for single and 1 for the spouse worksheet.
         f.Spouse("No Spouse");
         f.Marital("Single", S, Day(31, 12, 2002)).Marital("No Spouse", Day(1, 1, 2003), E);
         f.Child("Ann", Day(1, 1, 2000));
     },
     "0 No Spouse 01/07/2002-31/12/2002 100\n"
     "  1 Ann 01/07/2002-31/12/2002 '' 100\n"
     "1 No Spouse 01/01/2003-30/06/2003 100\n"
     "  1 Ann 01/01/2003-30/06/2003 '' 100\n"},
    // The marital table names a spouse by text, so its rows take the last worksheet of that name;
    // the profile carries that worksheet's number.
    {"two spouses named Sam",
     [](Family& f) {
         f.Spouse("Sam");
         f.Spouse("Sam");
         // The 60 on the first row becomes that profile's percentage. The row written without one
         // shows 100.
         f.Marital("Sam", S, Day(31, 12, 2002), "60").Marital("Sam", Day(1, 1, 2003), E);
         f.Child("Ann", Day(1, 1, 2000));
     },
     "2 Sam 01/07/2002-31/12/2002 60\n"
     "  1 Ann 01/07/2002-31/12/2002 '' 100\n"
     "2 Sam 01/01/2003-30/06/2003 100\n"
     "  1 Ann 01/01/2003-30/06/2003 '' 100\n"},
    {"spouses Sam and Sam around a single spell",
     [](Family& f) {
         f.Spouse("Sam");
         f.Spouse("Sam");
         // The single spell splits the year into three profiles: Sam (2), No Spouse (0), then Sam
         // (2) again. The two Sam spells are not joined across the single spell.
         f.Marital("Sam", S, Day(30, 9, 2002)).Marital("Single", Day(1, 10, 2002), Day(31, 12, 2002));
         f.Marital("Sam", Day(1, 1, 2003), E);
         f.Child("Ann", Day(1, 1, 2000));
     },
     "2 Sam 01/07/2002-30/09/2002 100\n"
     "  1 Ann 01/07/2002-30/09/2002 '' 100\n"
     "0 No Spouse 01/10/2002-31/12/2002 100\n"
     "  1 Ann 01/10/2002-31/12/2002 '' 100\n"
     "2 Sam 01/01/2003-30/06/2003 100\n"
     "  1 Ann 01/01/2003-30/06/2003 '' 100\n"},
};

// Only letters and digits are kept, so "twins both named Baby" becomes twinsbothnamedBaby. The
// cast to unsigned char keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Profiles, SameNames, ::testing::ValuesIn(kSameNameCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

class SameNamesDerived : public EngineTest {};

TEST_F(SameNamesDerived, TheWrittenProfileListsBothChildrenByNumber)
{
    Family f;
    f.Income(30000);
    f.Child("Baby", Day(1, 1, 2002));
    f.Child("Baby", Day(1, 1, 2002));
    // The profiles are checked here as written into the store by BuildDerivedClaimData, rather
    // than as BuildFamilyProfiles returns them.
    EXPECT_TRUE(BuildDerivedClaimData());
    LoadWorksheetQuiet(groups::kProfiles, 1);
    // Field 715 of profile worksheet 1 holds five entries per dependant: number, start, end, code
    // and care. The two Babies appear under "1" and "2".
    EXPECT_EQ(GetFieldLst(715), (FieldList{"1", "01/07/2002", "30/06/2003", "", "100",
                                           "2", "01/07/2002", "30/06/2003", "", "100"}));
    // Leaves no profile worksheet loaded after the check.
    EmptyWorksheetFields();
}

}  // namespace
