// Incomes, the claimant's circumstances on a day and the overseas rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "day_tests.h"
#include "engine_test.h"

using namespace fixture;

namespace {

const int S = kIncomeYearFirstDay;  // 01/07/2002

class ClaimantDayTests : public EngineTest {};

TEST_F(ClaimantDayTests, ClaimantATIAddsTheComponentsAndAddsBackARentalLoss)
{
    struct Case {
        long double rental;
        long double expected;
    };
    // 50000 + 1000 + 0.51 x 2000 + 500 - 300 = 52220; a loss of 4000 is added back.
    for (const Case c : {Case{-4000, 56220}, Case{4000, 52220}, Case{0, 52220}, Case{-0.004L, 52220.004L}}) {
        // A rental profit of 4,000 leaves the total at 52,220, while any loss is added back
        // unrounded, even one of 0.004, which gives 52,220.004.
        Family f;
        f.Num(96, 50000).Num(1246, 1000).Num(126, 2000).Num(1247, 500).Num(1248, 300).Num(199, c.rental);
        EXPECT_NEAR(static_cast<double>(ClaimantATI()), static_cast<double>(c.expected), 1e-6) << "rental " << (double)c.rental;
    }
    Family f;
    f.Num(96, 1000).Num(1246, 0.004L).Num(1247, 0.005L);  // below half a cent reads as nothing
    // The 0.005 is half a cent and so is kept as entered, while the 0.004 adds nothing.
    EXPECT_NEAR(static_cast<double>(ClaimantATI()), 1000.005, 1e-9);
}

TEST_F(ClaimantDayTests, SpouseATIRoundsEachComponentToCents)
{
    Family f;
    // Fields holding kZeroEntered count as zero and raise no prompt; the other components are
    // rounded to cents before they are summed.
    f.Spouse("Jo").Num(717, 40000.125L).Num(718, 0.375L).Num(719, 1000).Num(720, kZeroEntered).Num(721, kZeroEntered).Num(722, 500);
    EXPECT_NEAR(static_cast<double>(SpouseATI(0)), 40500.50, 1e-9);  // 40000.12 + 0.38 + 1000 - 500
    // An index of -1, meaning no spouse, gives 0.
    EXPECT_EQ(SpouseATI(-1), 0);
    // Complete spouse income raises no prompt.
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(ClaimantDayTests, MissingSpouseIncomeIsReportedOncePerSpousePerOperation)
{
    Family f;
    f.Income(30000).Check(1255).Check(1275);  // spouse Jo all year, no table
    f.Spouse("Jo").SpouseIncome(20000).Clear(719);
    // One prompt is expected, and one Ok answer is queued for it.
    prompts.Expect(PromptAnswer::Ok);
    {
        EngineOperation op;
        // FamilyATI is 30,000 + 20,000 on every day, since the cleared field adds nothing; the
        // thirty calls share one operation and so raise one prompt.
        for (int x = S; x < S + 30; ++x) EXPECT_NEAR(static_cast<double>(FamilyATI(x)), 50000, 1e-6);
    }
    ASSERT_EQ(prompts.Shown().size(), 1u);
    const RecordedPrompt& box = prompts.Shown()[0];
    EXPECT_EQ(box.icon, PromptIcon::Error);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "You have not entered some of the income details required for Jo please complete this data "
                        "entry by going to \"Spouse Details\" from the navigation panel at a later stage.");

    // A new operation reports again.
    prompts.Expect(PromptAnswer::Ok);
    FamilyATI(S);
    EXPECT_EQ(prompts.Shown().size(), 2u);
}

TEST_F(ClaimantDayTests, EachIncompleteSpouseIsReportedOnceInOneOperation)
{
    Family f;
    f.Income(30000);
    f.Spouse("Jo").SpouseIncome(1).Clear(717);
    f.Spouse("Sam").SpouseIncome(1).Clear(722);
    prompts.Expect(PromptAnswer::Ok).Expect(PromptAnswer::Ok);
    {
        EngineOperation op;
        // Three rounds over two incomplete spouses still give one prompt each, in the order in
        // which they were first reported.
        for (int round = 0; round < 3; ++round) {
            SpouseATI(0);
            SpouseATI(1);
        }
    }
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_NE(prompts.Shown()[0].text.find("for Jo please"), std::string::npos);
    EXPECT_NE(prompts.Shown()[1].text.find("for Sam please"), std::string::npos);
}

TEST_F(ClaimantDayTests, SpouseAndPercentageFollowTheMaritalTableWithLaterRowsWinning)
{
    Family f;
    f.Spouse("Jo");
    f.Spouse("Sam");
    // The rows are entered out of date order, and where two rows cover a day the later row in the
    // table wins; an empty percentage reads as 100.
    f.Marital("Jo", S, Day(28, 2, 2003))
        .Marital("Sam", Day(1, 3, 2003), Day(30, 6, 2003), "50")
        .Marital("Sam", Day(1, 1, 2003), Day(15, 1, 2003), "")
        .Marital("Single", Day(16, 1, 2003), Day(20, 1, 2003), "40");
    struct Case {
        int day;
        int spouse;
        int percentage;
    };
    const Case cases[] = {
        {S, 0, 100},
        {Day(31, 12, 2002), 0, 100},
        {Day(1, 1, 2003), 1, 100},   // two rows cover the day: the later one decides
        {Day(15, 1, 2003), 1, 100},
        {Day(16, 1, 2003), 0, 40},   // "Single" does not replace the spouse, but its percentage counts
        {Day(20, 1, 2003), 0, 40},
        {Day(21, 1, 2003), 0, 100},
        {Day(28, 2, 2003), 0, 100},
        {Day(1, 3, 2003), 1, 50},
        {Day(1, 7, 2003), -1, 100},  // after every row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpouseAt(c.day), c.spouse) << Text(c.day);
        EXPECT_EQ(AgreedPercentageAt(c.day), c.percentage) << Text(c.day);
    }
}

TEST_F(ClaimantDayTests, SpouseAtWithoutATableOrWithUnknownNames)
{
    {
        Family f;
        f.Spouse("Jo");
        f.Check(1255).Check(1275);
        // With both boxes ticked and no table, the first spouse counts; with only 1255 ticked,
        // nobody does.
        EXPECT_EQ(SpouseAt(S), 0);
    }
    {
        Family f;
        f.Spouse("Jo");
        f.Check(1255);
        EXPECT_EQ(SpouseAt(S), -1);
    }
    {
        Family f;  // a table but no spouse worksheet
        f.Check(1255).Check(1275).Marital("Jo", S, kIncomeYearLastDay);
        EXPECT_EQ(SpouseAt(S), -1);
    }
    {
        Family f;  // names compare exactly; the last spouse of the name wins
        f.Spouse("Jo");
        f.Spouse("Jo");
        f.Marital("jo", S, Day(31, 12, 2002)).Marital("Jo", Day(1, 1, 2003), kIncomeYearLastDay);
        EXPECT_EQ(SpouseAt(S), -1);
        EXPECT_EQ(SpouseAt(Day(1, 1, 2003)), 1);
    }
}

TEST_F(ClaimantDayTests, ResidencyFAOAndBlindPensionPeriodsIncludeBothEnds)
{
    Family f;
    f.Spouse("Jo");
    f.Spouse("Sam");
    f.Marital("Jo", S, kIncomeYearLastDay);
    // Residence rows are matched regardless of case, and days outside every row read as resident.
    f.Num(1268, 0)
        .Row(1266, {"Australian resident", Text(S), Text(Day(31, 12, 2002))})
        .Row(1266, {"Not Australian resident", Text(Day(1, 1, 2003)), Text(Day(31, 3, 2003))})
        .Row(1266, {"australian RESIDENT", Text(Day(1, 4, 2003)), Text(Day(30, 5, 2003))});
    f.Row(1252, {Text(Day(1, 1, 2003)), Text(Day(31, 3, 2003))});
    // Blind-pension rows name the claimant, in several spellings, or a spouse; a spouse's row
    // counts only while that spouse is the spouse of the day.
    f.Check(1290)
        .Row(1291, {"you", Text(Day(1, 10, 2002)), Text(Day(31, 10, 2002))})
        .Row(1291, {"Jo", Text(Day(1, 2, 2003)), Text(Day(28, 2, 2003))})
        .Row(1291, {"Sam", Text(Day(1, 4, 2003)), Text(Day(30, 4, 2003))})
        .Row(1291, {"THE TAXPAYER", Text(Day(1, 6, 2003)), ""});  // no end: never counts
    struct Case {
        int day;
        bool resident, fao, blind;
    };
    const Case cases[] = {
        {Day(30, 9, 2002), true, false, false},  {Day(1, 10, 2002), true, false, true},
        {Day(31, 10, 2002), true, false, true},  {Day(1, 11, 2002), true, false, false},
        {Day(31, 12, 2002), true, false, false}, {Day(1, 1, 2003), false, true, false},
        {Day(1, 2, 2003), false, true, true},    {Day(31, 3, 2003), false, true, false},
        {Day(1, 4, 2003), true, false, false},   // Sam is not the spouse of the day
        {Day(30, 5, 2003), true, false, false},  {Day(31, 5, 2003), true, false, false},  // in no row
        {Day(15, 6, 2003), true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResidentAt(c.day), c.resident) << Text(c.day);
        EXPECT_EQ(FAOPaidAt(c.day), c.fao) << Text(c.day);
        EXPECT_EQ(BlindPensionAt(c.day), c.blind) << Text(c.day);
    }
    f.Num(1268, 1);  // resident all year: the table is not read
    EXPECT_TRUE(ResidentAt(Day(1, 1, 2003)));
    // Unticking the box switches off every blind-pension row.
    SetFieldUnchecked(1290);
    EXPECT_FALSE(BlindPensionAt(Day(1, 10, 2002)));
}

// --- Overseas rules ------------------------------------------------------------------------------

struct OverseasCase {
    const char* name;
    OverseasTable table;
    int day;
    bool excluded;
};

// A trip is a departure day and an optional return; an empty return means the absence has not
// ended.
OverseasPeriod Trip(int departure, std::optional<int> ret) { return {departure, ret}; }

TEST(OverseasRules, TwentySixWeekRule)
{
    const int back1 = Day(1, 8, 2002);  // the end of a 212-day absence from 01/01/2002
    // Neither the departure day nor the return day counts as away, so a trip from S returning on
    // S+185 has its days away on S+1 to S+184 and is excluded from the 184th; after a long
    // absence, a short trip starting 182 days after the return is still excluded, while one
    // starting 183 days after is not.
    const OverseasCase cases[] = {
        {"184 days away: day 183 still counts", {Trip(S, S + 185)}, S + 183, false},
        {"184 days away: excluded from day 184", {Trip(S, S + 185)}, S + 184, true},
        {"the return day is not overseas", {Trip(S, S + 185)}, S + 185, false},
        {"a day shorter never reaches the limit", {Trip(S, S + 184)}, S + 183, false},
        {"not away on the departure day", {Trip(S - 400, std::nullopt)}, S - 400, false},
        {"away the day after it", {Trip(S - 400, std::nullopt)}, S, true},
        {"open absence counted from 01/07/1997", {Trip(Day(1, 1, 1997), std::nullopt)}, S, true},
        {"183 days away do not make a long absence", {Trip(S - 200, S - 17), Trip(S + 10, S + 20)}, S + 15, false},
        {"184 days away do", {Trip(S - 200, S - 16), Trip(S + 10, S + 20)}, S + 15, true},
        {"a short trip within 26 weeks of a long absence", {Trip(Day(1, 1, 2002), back1), Trip(back1 + 182, back1 + 191)},
         back1 + 186, true},
        {"a short trip 183 days after it", {Trip(Day(1, 1, 2002), back1), Trip(back1 + 183, back1 + 191)}, back1 + 186, false},
        {"inconsistent pairs end the chain",
         {Trip(37000, 37300), Trip(37450, 37250), Trip(37400, 37300), Trip(37590, std::nullopt)}, 37600, false},
    };
    for (const OverseasCase& c : cases) EXPECT_EQ(OverseasRule26Weeks(c.table, c.day), c.excluded) << c.name;
}

TEST(OverseasRules, ThreeYearRule)
{
    // The three-year rule counts an absence only from 01/07/1997, so one begun in 1990 is over
    // three years by S while one ended in 1995 counts for nothing; the rule holds for 26 weeks
    // after a return, so a return on S excludes through S+182, and a later trip returning on S+120
    // moves the end to S+120+182 = S+302.
    const OverseasCase cases[] = {
        {"one day short of three years", {Trip(Day(2, 7, 1999), std::nullopt)}, S, false},
        {"three years on the anniversary", {Trip(Day(2, 7, 1999), std::nullopt)}, S + 1, true},
        {"counted from 01/07/1997", {Trip(Day(1, 1, 1990), std::nullopt)}, S, true},
        {"over before 01/07/1997", {Trip(Day(1, 1, 1990), Day(1, 1, 1995))}, S, false},
        {"26 weeks after the return", {Trip(Day(1, 1, 1999), S)}, S + 182, true},
        {"26 weeks and a day after the return", {Trip(Day(1, 1, 1999), S)}, S + 183, false},
        {"a trip within 26 weeks extends it", {Trip(Day(1, 1, 1999), S), Trip(S + 100, S + 120)}, S + 302, true},
        {"to 26 weeks after the trip's return", {Trip(Day(1, 1, 1999), S), Trip(S + 100, S + 120)}, S + 303, false},
        {"a return before its departure stops the chain", {Trip(Day(1, 1, 1999), S), Trip(S + 100, S + 50)}, S + 200, false},
    };
    for (const OverseasCase& c : cases) EXPECT_EQ(OverseasRule3Years(c.table, c.day), c.excluded) << c.name;
}

// --- The claimant tests by kind ------------------------------------------------------------------

TEST_F(ClaimantDayTests, ClaimantTestsApplyTheChecksOfEachKind)
{
    struct Case {
        const char* name;
        std::function<void(Family&)> setUp;
        int day;
        bool kind0, kind1, kind3;
    };
    const int jan1 = Day(1, 1, 2003);
    // FAO payment fails only the profile test, a blind-rate pension or 26 weeks away fails only
    // the maintenance test, and non-residence, three years away or a permanent departure before
    // the day fail all three; a departure on the day itself fails none.
    const Case cases[] = {
        {"nothing against the claimant", [](Family&) {}, jan1, true, true, true},
        {"FAO paid: profiles only", [&](Family& f) { f.Row(1252, {Text(jan1), Text(jan1)}); }, jan1, true, true, false},
        {"FAO paid the day before", [&](Family& f) { f.Row(1252, {Text(jan1 - 1), Text(jan1 - 1)}); }, jan1, true, true, true},
        {"blind-rate pension: maintenance only",
         [&](Family& f) { f.Check(1290).Row(1291, {"You", Text(jan1), Text(jan1)}); }, jan1, true, false, true},
        {"not resident",
         [&](Family& f) { f.Row(1266, {"Not Australian resident", Text(jan1), Text(jan1)}); }, jan1, false, false, false},
        {"away 26 weeks: maintenance only", [&](Family& f) { f.Away(S, std::nullopt); }, S + 184, true, false, true},
        {"away three years", [&](Family& f) { f.Away(Day(1, 1, 1999), std::nullopt); }, jan1, false, false, false},
        {"permanent departure before the day",
         [&](Family& f) { f.Check(1289).Away(jan1 - 1, std::nullopt); }, jan1, false, false, false},
        {"permanent departure on the day", [&](Family& f) { f.Check(1289).Away(jan1, std::nullopt); }, jan1, true, true, true},
        {"departure not permanent", [&](Family& f) { f.Away(jan1 - 1, std::nullopt); }, jan1, true, true, true},
    };
    for (const Case& c : cases) {
        Family f;
        c.setUp(f);
        // kind0, kind1 and kind3 hold the expected results for tkIncomeThreshold, tkMaintenance
        // and tkProfile, in that order.
        EXPECT_EQ(ClaimantTests(tkIncomeThreshold, c.day), c.kind0) << c.name;
        EXPECT_EQ(ClaimantTests(tkMaintenance, c.day), c.kind1) << c.name;
        EXPECT_EQ(ClaimantTests(tkProfile, c.day), c.kind3) << c.name;
    }
}

}  // namespace
