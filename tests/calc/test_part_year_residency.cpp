// A claimant whose residency changes during the year: the residency rows give candidate days, so
// a child becomes relevant for maintenance on the days the claimant is resident.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine_test.h"
#include "family_profile.h"
#include "maintenance.h"

using namespace fixture;

namespace {

const int S = kIncomeYearFirstDay;
const int E = kIncomeYearLastDay;
constexpr const char* kResident = "Australian resident";
constexpr const char* kNotResident = "Not Australian resident";

struct ResidencyRowCase {
    const char* status;
    int start;
    int end;
};

struct ResidencyCase {
    const char* name;
    std::vector<ResidencyRowCase> rows;
    std::vector<int> residencyDays;  // the candidate days the rows add, in order
    FieldList relevant;
    int eligibleFrom;                // the first day of the child's profile period, 0 for none
};

void PrintTo(const ResidencyCase& c, std::ostream* os) { *os << c.name; }

class PartYearResidency : public EngineTest, public ::testing::WithParamInterface<ResidencyCase> {
protected:
    // A low-income claimant with one young child who receives maintenance all year; the child's
    // birthday falls in July, so it adds no later candidate day.
    static void Build(Family& f, const ResidencyCase& c)
    {
        f.Income(20000).Num(1268, 0);
        for (const ResidencyRowCase& row : c.rows) f.Row(1266, {row.status, Text(row.start), Text(row.end)});
        f.Table(1264, {"Alex"});
        f.Child("Kid", Day(10, 7, 2000)).Str(1106, "1").Row(744, {"You", "Alex", Text(S), Text(E), "3650"});
    }
};

TEST_P(PartYearResidency, ResidencyRowsAreCandidateDays)
{
    const ResidencyCase& c = GetParam();
    Family f;
    Build(f, c);
    // 1 July, the claimant's residency days, then the child's birthday.
    DynArrayOfDates expected{S};
    expected.insert(expected.end(), c.residencyDays.begin(), c.residencyDays.end());
    expected.push_back(Day(10, 7, 2002));
    EXPECT_EQ(CandidateDays(), expected);
}

TEST_P(PartYearResidency, TheChildIsRelevantWhenTheClaimantIsResidentOnSomeDay)
{
    const ResidencyCase& c = GetParam();
    Family f;
    Build(f, c);
    FieldList list;
    MaintenanceRelevantDependants(list);
    EXPECT_EQ(list, c.relevant);

    const TAllFamilyProfiles profiles = BuildFamilyProfiles();
    if (c.eligibleFrom == 0) {
        EXPECT_TRUE(profiles.empty());
    } else {
        ASSERT_FALSE(profiles.empty());
        EXPECT_EQ(profiles.front().dependants.front().start, c.eligibleFrom);
    }
}

// The child's maintenance counts on every day the family passes; before the mend the payer
// tables of a part-year resident were dropped altogether.
TEST_P(PartYearResidency, TheChildsMaintenanceCountsFromResidency)
{
    const ResidencyCase& c = GetParam();
    Family f;
    Build(f, c);
    const TPayersArray payers = BuildPayers();
    if (c.relevant.empty()) {
        EXPECT_TRUE(payers.empty());
        return;
    }
    ASSERT_FALSE(payers.empty());
    EXPECT_EQ(payers.front().start, c.eligibleFrom);
    EXPECT_EQ(payers.front().recipient, 0);
}

const ResidencyCase kResidencyCases[] = {
    {"resident from 1 January",
     {{kNotResident, S, Day(31, 12, 2002)}, {kResident, Day(1, 1, 2003), E}},
     {Day(1, 1, 2003)},  // the first row's start is 1 July, its end + 1 the second row's start
     {"0=Kid"},
     Day(1, 1, 2003)},
    {"resident until 31 March",
     {{kResident, S, Day(31, 3, 2003)}, {kNotResident, Day(1, 4, 2003), E}},
     {Day(1, 4, 2003)},
     {"0=Kid"},
     S},
    {"resident for October and November only",
     {{kNotResident, S, Day(30, 9, 2002)}, {kResident, Day(1, 10, 2002), Day(30, 11, 2002)},
      {kNotResident, Day(1, 12, 2002), E}},
     {Day(1, 10, 2002), Day(1, 12, 2002)},
     {"0=Kid"},
     Day(1, 10, 2002)},
    {"rows reaching beyond the year",
     {{kNotResident, Day(1, 1, 2000), Day(14, 2, 2003)}, {kResident, Day(15, 2, 2003), Day(31, 12, 2005)}},
     {Day(15, 2, 2003)},  // 01/01/2000 and 01/01/2006 lie outside the year
     {"0=Kid"},
     Day(15, 2, 2003)},
    {"never resident",
     {{kNotResident, S, E}},
     {},  // 01/07/2003 lies outside the year
     {},
     0},
};

INSTANTIATE_TEST_SUITE_P(Claimant, PartYearResidency, ::testing::ValuesIn(kResidencyCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
