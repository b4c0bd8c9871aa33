// Maintenance relevance, candidate days, payer periods and their summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_tests.h"
#include "engine_test.h"
#include "maintenance.h"

using namespace fixture;

namespace {

// Tests the maintenance side of the engine: which days must be examined, which dependants matter,
// and how maintenance rows become numbered payer periods with totals. CandidateDays collects dates
// from the family's absences, marital rows, blind-rate rows and each child's events.
// MaintenanceRelevantDependants and SpouseList replace a FieldList with index=name entries.
// BuildPayers spreads each row's amount evenly over its days, counts only eligible days in the
// year, joins consecutive days into periods and numbers payers per recipient. PayerPeriodLines and
// PayerTotalLines turn the result into the list text for one recipient.
const int S = kIncomeYearFirstDay;
const int E = kIncomeYearLastDay;

// Counts the family circumstance tests that ran.
class CountingSink final : public TraceSink {
public:
    // Only lines that open a family circumstance test are counted. ScopedTraceSink routes the
    // engine's trace here while it lives.
    void Line(const std::string& text) override
    {
        if (text.find("Start family circumstance test") != std::string::npos) ++familyTests;
    }
    void Test(std::string_view, bool) override {}
    void Date(int) override {}
    int familyTests = 0;
};

class MaintenanceTests : public EngineTest {};

FieldList Relevant()
{
    // The stale entry shows that the list is replaced, not appended to.
    FieldList list{"stale"};
    MaintenanceRelevantDependants(list);
    return list;
}

TEST_F(MaintenanceTests, CandidateDaysInOrderOfFindingEachOnce)
{
    Family f;
    const int left = Day(1, 1, 2002);
    const int back = Day(1, 8, 2002);
    f.Away(left, back);
    f.Marital("Single", Day(1, 5, 2001), Day(1, 3, 2003)).Marital("Jo", Day(2, 3, 2003), E);
    f.Check(1290).Row(1291, {"You", Text(Day(1, 10, 2002)), Text(Day(31, 10, 2002))}).Row(1291, {"You", Text(S), ""});
    f.Child("Leap", Day(29, 2, 1996)).Event(Day(5, 9, 2002), events::AbsentStart).Event(Day(6, 9, 2002), events::AbsentEnd);
    f.Child("Autumn", Day(20, 8, 1999)).Event(Day(1, 2, 2003), events::Deceased).Event(Day(1, 1, 2003), events::CareChange, "50");
    // The days are expected in the order they are found. First come the year start and the absence
    // return (+1 and +183), then marital starts and the blind-rate start and end + 1. After those,
    // for each child, come the birthday, absence start and +98, absence end + 1, death + 1 and
    // +98, and the care change. The open blind-rate row adds only S, which is already present.
    const DynArrayOfDates expected = {
        S,
        left + 183,                                 // the departure + 1 falls before the year
        back + 1, back + 183,
        Day(1, 5, 2001), Day(2, 3, 2003),           // marital starts, not limited to the year
        Day(1, 10, 2002), Day(1, 11, 2002),         // blind-rate period start and end + 1
        Day(1, 3, 2003),                            // 29 February falls on 1 March 2003
        Day(5, 9, 2002), Day(5, 9, 2002) + 98,      // absence start, and + 98
        Day(7, 9, 2002),                            // its end + 1
        Day(20, 8, 2002),                           // a birthday after June falls in 2002
        Day(2, 2, 2003), Day(1, 2, 2003) + 98,      // death + 1 and + 98
        Day(1, 1, 2003),                            // care change on its date
    };
    EXPECT_EQ(CandidateDays(), expected);
}

TEST_F(MaintenanceTests, RelevantDependantsAreYoungEligibleChildrenOfALowIncomeFamily)
{
    Family f;
    f.Income(20000);
    f.Child("Ann", Day(1, 1, 2000));
    f.Child("Old", Day(1, 7, 1986));                                   // 16 on 1 July
    f.Child("Earner", Day(1, 1, 1988)).Num(725, 9000);                  // 14, income test fails for the year
    f.Child("Baby", Day(1, 3, 2003));                                  // born during the year
    f.Child("Away", Day(1, 1, 2000)).Event(Day(1, 8, 2002), events::CareChange, "5");  // eligible on 1 July only
    f.Child("Never", Day(1, 1, 2000)).Num(727, 5);                     // never eligible
    // Indices are 0-based positions among the children. Ann, Baby and Away pass on some candidate
    // day; Old is 16 on S, Earner fails the yearly income test, and Never is never eligible.
    EXPECT_EQ(Relevant(), (FieldList{"0=Ann", "3=Baby", "4=Away"}));

    // At the base rate threshold of two young children, the most there are on any day.
    f.Income(44360);
    EXPECT_EQ(Relevant(), FieldList{});
    f.Income(44359);
    EXPECT_EQ(Relevant(), (FieldList{"0=Ann", "3=Baby", "4=Away"}));
}

TEST_F(MaintenanceTests, NoYoungChildMeansNoFamilyTest)
{
    Family f;
    f.Income(1000);
    f.Child("Old", Day(1, 7, 1986));
    CountingSink sink;
    ScopedTraceSink scoped(&sink);
    // With no child young enough, the family circumstance test never runs, so the sink counts
    // none.
    EXPECT_EQ(Relevant(), FieldList{});
    EXPECT_EQ(sink.familyTests, 0);
}

TEST_F(MaintenanceTests, SpouseListNamesEveryWorksheet)
{
    Family f;
    f.Spouse("Jo");
    f.Spouse("Sam");
    FieldList list{"stale"};
    SpouseList(list);
    EXPECT_EQ(list, (FieldList{"0=Jo", "1=Sam"}));
}

TEST_F(MaintenanceTests, PayerAndRecipientNumbers)
{
    Family f;
    f.Table(1264, {"Alex", "Bo"});
    f.Spouse("Jo");
    f.Spouse("Sam");
    // Payer numbers are 1-based positions in table 1264, matched case-sensitively; an unknown name
    // gives 0.
    EXPECT_EQ(PayerNumber("Bo"), 2);
    EXPECT_EQ(PayerNumber("bo"), 0);
    // Both taxpayer spellings give 0, and a spouse gives its 1-based worksheet number. An unknown
    // name also gives 0.
    for (const auto& [cell, number] : std::vector<std::pair<std::string, int>>{
             {"You", 0}, {"THE TAXPAYER", 0}, {"Sam", 2}, {"Jo", 1}, {"Kim", 0}}) {
        EXPECT_EQ(RecipientNumber(cell), number) << cell;
    }
}

TEST_F(MaintenanceTests, AddPayerDayExtendsAdjoiningPeriodsAndRenumberingIsPerRecipient)
{
    TPayersArray periods;
    // Arguments are periods, payer, recipient, amount and day. A day that adjoins a period of the
    // same payer and recipient extends it, so the first three calls make one period from S to S +
    // 1 of 10 + 10 + 5 = 25. S + 3 leaves a gap and starts another.
    AddPayerDay(periods, 7, 0, 10, S);
    AddPayerDay(periods, 7, 0, 10, S + 1);
    AddPayerDay(periods, 7, 0, 5, S + 1);  // a second row on the same day adds to the same period
    AddPayerDay(periods, 7, 0, 10, S + 3);  // a gap starts a new one
    AddPayerDay(periods, 9, 0, 1, S + 3);
    AddPayerDay(periods, 9, 2, 1, S + 3);
    AddPayerDay(periods, 7, 2, 1, S + 3);
    ASSERT_EQ(periods.size(), 5u);
    EXPECT_EQ(periods[0], (TPayerPeriod{7, 0, S, S + 1, 25}));
    EXPECT_EQ(periods[1], (TPayerPeriod{7, 0, S + 3, S + 3, 10}));
    // Numbers restart for each recipient in order of first appearance. For recipient 0, payer 7
    // becomes 1 and payer 9 becomes 2; for recipient 2, payer 9 came first and becomes 1.
    // Recipients keep their own numbers.
    RenumberPayers(periods);
    std::vector<std::pair<int, int>> numbers;
    for (const TPayerPeriod& p : periods) numbers.emplace_back(p.payer, p.recipient);
    EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {2, 0}, {1, 2}, {2, 2}}));

    TPayersArray many;  // more payers and recipients than a byte holds
    // Payer 1000 + i goes to recipient 300 for even i and to 301 for odd i. So i = 298 is the
    // 150th payer of recipient 300, and i = 299 is the 150th of 301.
    for (int i = 0; i < 300; ++i) many.push_back({1000 + i, 300 + i % 2, S, S, 1});
    RenumberPayers(many);
    EXPECT_EQ(many[298].payer, 150);
    EXPECT_EQ(many[299].payer, 150);
    EXPECT_EQ(many[299].recipient, 301);
}

TEST_F(MaintenanceTests, AYearOf3650DollarsIsTenADay)
{
    Family f;
    f.Table(1264, {"Alex"}).Row(1261, {"Alex", Text(S), Text(E), "3650"});
    const TPayersArray payers = BuildPayers();
    ASSERT_EQ(payers.size(), 1u);
    EXPECT_EQ(payers[0].start, S);
    EXPECT_EQ(payers[0].end, E);
    // 3650 over 365 days is 10 a day, which sums back to 3650 across the year.
    EXPECT_NEAR(static_cast<double>(payers[0].amount), 3650, 1e-9);
    EXPECT_EQ(PayerPeriodLines(payers, 0), (FieldList{"1", "01/07/2002", "30/06/2003"}));
    EXPECT_EQ(PayerTotalLines(payers, 0), (FieldList{"1", "3650"}));
}

TEST_F(MaintenanceTests, RowsAreSpreadOverAllTheirDaysAndOnlyTheYearCounts)
{
    Family f;
    f.Table(1264, {"Alex"})
        .Row(1261, {"Alex", Text(Day(1, 1, 2002)), Text(Day(31, 12, 2002)), "3650"})  // 184 days in the year
        .Row(1261, {"Alex", Text(Day(1, 3, 2003)), Text(E), "1220"})                   // 122 days
        .Row(1260, {"Bo", Text(Day(1, 3, 2003)), Text(Day(1, 3, 2003)), "1000", "25"});  // capitalised, unlisted payer
    const TPayersArray payers = BuildPayers();
    // The first row is 10 a day, but only its 184 days from S count, giving 1840. The second adds
    // 122 x 10 = 1220 in a separate period after the January and February gap. Bo, from row 1260
    // and not in 1264, becomes payer 2 with 1000 x 25% = 250.
    EXPECT_EQ(PayerPeriodLines(payers, 0),
              (FieldList{"1", "01/07/2002", "31/12/2002", "1", "01/03/2003", "30/06/2003", "2", "01/03/2003", "01/03/2003"}));
    EXPECT_EQ(PayerTotalLines(payers, 0), (FieldList{"1", "3060", "2", "250"}));  // 1840 + 1220
}

TEST_F(MaintenanceTests, BlindRateDaysAddNothingAndSplitPeriods)
{
    Family f;
    f.Spouse("Jo").SpouseIncome(1000).Str(1106, "1").Row(729, {"Alex", Text(S), Text(E), "365"});
    f.Marital("Jo", S, E);
    f.Table(1264, {"Alex"}).Row(1261, {"Alex", Text(S), Text(E), "730"});
    f.Check(1290).Row(1291, {"Jo", Text(Day(1, 10, 2002)), Text(Day(31, 10, 2002))});
    // Alex pays 2 a day to the taxpayer and 1 a day to Jo. The 31 blind-rate days of October are
    // removed from both recipients' periods and totals.
    const TPayersArray payers = BuildPayers();
    EXPECT_EQ(PayerPeriodLines(payers, 0),
              (FieldList{"1", "01/07/2002", "30/09/2002", "1", "01/11/2002", "30/06/2003"}));
    EXPECT_EQ(PayerPeriodLines(payers, 1),
              (FieldList{"1", "01/07/2002", "30/09/2002", "1", "01/11/2002", "30/06/2003"}));
    EXPECT_EQ(PayerTotalLines(payers, 0), (FieldList{"1", "668"}));  // 730 - 31 x 2
    EXPECT_EQ(PayerTotalLines(payers, 1), (FieldList{"1", "334"}));
}

TEST_F(MaintenanceTests, PayersAreNumberedPerRecipientInOrderOfAppearance)
{
    Family f;
    f.Table(1264, {"A", "B"});
    f.Row(1261, {"B", Text(S), Text(Day(31, 7, 2002)), "31"}).Row(1261, {"A", Text(Day(1, 8, 2002)), Text(E), "1"});
    f.Spouse("Jo").Str(1106, "1").Row(729, {"B", Text(S), Text(E), "365"});
    f.Spouse("Sam").Str(1106, "0").Row(729, {"A", Text(S), Text(E), "365"});  // not counted
    const TPayersArray payers = BuildPayers();
    // Jo, with 1106 set to 1, is recipient 1; Sam, with 0, gets no payer lines.
    EXPECT_EQ(PayerTotalLines(payers, 0), (FieldList{"1", "31", "2", "1"}));  // B first, then A
    EXPECT_EQ(PayerTotalLines(payers, 1), (FieldList{"1", "365"}));
    EXPECT_EQ(PayerTotalLines(payers, 2), FieldList{});
}

TEST_F(MaintenanceTests, DependantMaintenanceCountsOnlyOnEligibleDays)
{
    Family f;
    f.Income(10000);
    f.Spouse("Jo").SpouseIncome(1000);
    f.Marital("Jo", S, E);
    f.Table(1264, {"Alex"});
    const int change = Day(1, 1, 2003);
    f.Child("Ann", Day(1, 1, 2000))
        .Event(change, events::CareChange, "5")
        .Row(744, {"Jo", "Alex", Text(S), Text(E), "3650"})
        .Row(743, {"you", "Alex", Text(S), Text(S), "200", "50"});
    // Ann's care drops to 5 on 1 January, so Jo's 3650 at 10 a day counts only for the 184 days to
    // 31 December. The taxpayer's one-day row of 200 at 50 gives 100.
    const TPayersArray payers = BuildPayers();
    EXPECT_EQ(PayerPeriodLines(payers, 1), (FieldList{"1", "01/07/2002", "31/12/2002"}));
    EXPECT_EQ(PayerTotalLines(payers, 1), (FieldList{"1", "1840"}));
    EXPECT_EQ(PayerTotalLines(payers, 0), (FieldList{"1", "100"}));
}

}  // namespace
