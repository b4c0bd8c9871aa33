// A dependant's circumstances on a day, the dependant test, the thresholds and the family
// circumstance test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "day_tests.h"
#include "engine_test.h"

using namespace fixture;

namespace {

// Drives the day-by-day dependant engine through fixture families and checks each answer against
// worked expectations. Each test builds a Family inside the EngineTest fixture, adds children,
// events and field answers through Sheet calls, then queries an engine function with dependant
// index 0 and a day. EventState, full-time education, shared care, death and absence all feed
// DependantTest, which is checked for tkIncomeThreshold, tkMaintenance and tkProfile; the income
// tests, thresholds and family circumstance test follow. Family::Dependant numbers children from
// 1, so Dependant(1) is the child the engine sees as index 0. S is the first day of the income
// year, 01/07/2002.
const int S = kIncomeYearFirstDay;
// A child 2 years old at the start of the year (a function: date_text's own constants are not
// initialised yet while this file's statics are).
int ChildBorn() { return Day(1, 1, 2000); }

class DependantDayTests : public EngineTest {};

TEST_F(DependantDayTests, EventStateLetTheLatestApplicableEventDecide)
{
    const int a = Day(1, 9, 2002);
    const int e = Day(1, 10, 2002);
    const int d = Day(1, 12, 2002);
    struct Case {
        const char* name;
        std::function<void(Sheet&)> events;
        int day;
        bool absent;
    };
    // Each case adds events and asks about one day. Both the start day and the end day count as
    // absent, and the day after the end does not. When the start and end share a date, the row
    // written first decides. Otherwise the event with the latest date wins whatever the row order,
    // and events of other kinds are ignored.
    const Case cases[] = {
        {"before the start", [&](Sheet& s) { s.Event(a, events::AbsentStart).Event(e, events::AbsentEnd); }, a - 1, false},
        {"from the start date", [&](Sheet& s) { s.Event(a, events::AbsentStart).Event(e, events::AbsentEnd); }, a, true},
        {"still on the end date", [&](Sheet& s) { s.Event(a, events::AbsentStart).Event(e, events::AbsentEnd); }, e, true},
        {"over the day after", [&](Sheet& s) { s.Event(a, events::AbsentStart).Event(e, events::AbsentEnd); }, e + 1, false},
        {"equal dates: the earlier row (start)", [&](Sheet& s) { s.Event(d, events::AbsentStart).Event(d, events::AbsentEnd); },
         d + 1, true},
        {"equal dates: the earlier row (end)", [&](Sheet& s) { s.Event(d, events::AbsentEnd).Event(d, events::AbsentStart); },
         d + 1, false},
        {"the later date wins over the row order", [&](Sheet& s) { s.Event(e, events::AbsentStart).Event(a, events::AbsentEnd); },
         d, true},
        {"other events do not count", [&](Sheet& s) { s.Event(a, events::StudyStart); }, d, false},
    };
    for (const Case& c : cases) {
        Family f;
        {
            Sheet child = f.Child("Ann", ChildBorn());
            c.events(child);
        }
        EXPECT_EQ(EventState(0, 731, events::AbsentStart, c.day, events::AbsentEnd), c.absent) << c.name;
    }

    // Field 731 sets the state at the year's start. With it cleared, EventState stays false even
    // on a day after an AbsentStart. Set to kYes, the child counts as absent from the start of the
    // year up to and including the AbsentEnd day.
    Family f;
    f.Child("Ann", ChildBorn()).Clear(731).Event(a, events::AbsentStart);
    EXPECT_FALSE(EventState(0, 731, events::AbsentStart, d, events::AbsentEnd)) << "unanswered";
    Family::Dependant(1).Num(731, kYes).Event(e, events::AbsentEnd);
    EXPECT_TRUE(EventState(0, 731, events::AbsentStart, e, events::AbsentEnd)) << "absent from the start";
    EXPECT_FALSE(EventState(0, 731, events::AbsentStart, e + 1, events::AbsentEnd));
}

TEST_F(DependantDayTests, FullTimeEducationEndsOnTheDateOfCeasing)
{
    const int ceased = Day(1, 12, 2002);
    Family f;
    // Education ends on the ceasing day itself. This is one day earlier than the general
    // EventState rule, which still reports the state on the end date.
    f.Child("Ann", Day(1, 1, 1985)).Num(728, kYes).Event(ceased, events::StudyEnd);
    EXPECT_TRUE(InFullTimeEducation(0, ceased - 1));
    EXPECT_FALSE(InFullTimeEducation(0, ceased));
    EXPECT_TRUE(EventState(0, 728, events::StudyStart, ceased, events::StudyEnd));  // the general rule: the day after

    Family g;
    // With 728 kNo and a study start in February, the child is not in education on S but is at
    // some time in the year. Clearing 728 makes the yearly answer false, and checking 734 puts the
    // child in education for the whole year.
    g.Child("Bob", Day(1, 1, 1985)).Num(728, kNo).Event(Day(1, 2, 2003), events::StudyStart);
    EXPECT_FALSE(InFullTimeEducation(0, S));
    EXPECT_TRUE(InFullTimeEducationDuringYear(0));
    Family::Dependant(1).Clear(728);
    EXPECT_FALSE(InFullTimeEducationDuringYear(0)) << "unanswered";
    Family::Dependant(1).Check(734);
    EXPECT_TRUE(InFullTimeEducation(0, S)) << "all year";
}

TEST_F(DependantDayTests, SharedCareBelowTenPercentFailsFromTheChangeDate)
{
    const int change = Day(1, 3, 2003);
    // Only the change date moves the percentage, so the day before still reads 100. From the
    // change, 9 fails the profile test and 10 passes it, so 10 is the lowest passing figure.
    for (const auto& [care, passes] : {std::pair{"9", false}, std::pair{"10", true}}) {
        Family f;
        f.Child("Ann", ChildBorn()).Event(change, events::CareChange, care);
        EXPECT_EQ(SharedCareAt(0, change - 1), 100);
        EXPECT_EQ(SharedCareAt(0, change), std::stoi(care));
        EXPECT_TRUE(DependantTest(0, tkProfile, change - 1)) << care;
        EXPECT_EQ(DependantTest(0, tkProfile, change), passes) << care;
    }
    Family f;
    // Clearing 727 makes SharedCareAt return -1 even though a later change event gives 50, and a
    // care of -1 fails the dependant test.
    f.Child("Ann", ChildBorn()).Clear(727).Event(change, events::CareChange, "50");
    EXPECT_EQ(SharedCareAt(0, change), -1) << "no agreed percentage";
    EXPECT_FALSE(DependantTest(0, tkProfile, change));
}

TEST_F(DependantDayTests, DeathLeavesAGraceOf98DaysExceptForProfiles)
{
    const int died = Day(10, 10, 2002);
    Family f;
    f.Child("Ann", ChildBorn()).Event(died, events::Deceased);
    // DiedBefore is strict: it is false on the death day and true from the day after.
    EXPECT_EQ(DeathDate(0), died);
    EXPECT_FALSE(DiedBefore(0, died));
    EXPECT_TRUE(DiedBefore(0, died + 1));
    // On the death day all three kinds pass. tkIncomeThreshold and tkMaintenance keep passing
    // through died + 98 and fail from died + 99, while tkProfile fails from the day after the
    // death.
    struct Case {
        int day;
        bool kind0, kind1, kind3;
    };
    for (const Case c : {Case{died, true, true, true}, Case{died + 1, true, true, false},
                         Case{died + 98, true, true, false}, Case{died + 99, false, false, false}}) {
        EXPECT_EQ(DependantTest(0, tkIncomeThreshold, c.day), c.kind0) << Text(c.day);
        EXPECT_EQ(DependantTest(0, tkMaintenance, c.day), c.kind1) << Text(c.day);
        EXPECT_EQ(DependantTest(0, tkProfile, c.day), c.kind3) << Text(c.day);
    }
    Family g;
    g.Child("Bob", ChildBorn());
    EXPECT_EQ(DeathDate(0), FirstJanuary3000);
}

TEST_F(DependantDayTests, UnconsentedAbsenceFailsFrom98DaysAfterItBegan)
{
    const int began = Day(1, 8, 2002);
    {
        Family f;
        f.Child("Ann", ChildBorn()).Event(began, events::AbsentStart);
        // AbsenceStart reports the start only from its own date onward. The profile test passes on
        // day 97 after the start and fails from day 98.
        EXPECT_EQ(AbsenceStart(0, began), began);
        EXPECT_EQ(AbsenceStart(0, began - 1), FirstJanuary3000);
        EXPECT_TRUE(DependantTest(0, tkProfile, began + 97));
        EXPECT_FALSE(DependantTest(0, tkProfile, began + 98));
    }
    {
        Family f;  // absent at the start, since the date of 1137; back on `back`
        const int back = began + 120;
        f.Child("Ann", ChildBorn()).Num(731, kYes).Date(1137, began).Event(back, events::AbsentEnd);
        // The 98-day count runs from the date in 1137, just as it ran from the event above. The
        // dependant still fails on back, the last absent day, and passes again the day after.
        EXPECT_TRUE(DependantTest(0, tkProfile, began + 97));
        EXPECT_FALSE(DependantTest(0, tkProfile, back)) << "still absent on the end date";
        EXPECT_TRUE(DependantTest(0, tkProfile, back + 1));
    }
}

TEST_F(DependantDayTests, DependantTestStepsOnTheirBoundaryDays)
{
    const int day = Day(1, 12, 2002);
    struct Case {
        const char* name;
        int born;
        std::function<void(Sheet&)> setUp;
        int x;
        bool kind0, kind1, kind3;
    };
    // Each case gives a birth date, a setup, the day x to query, and the expected answers for
    // tkIncomeThreshold, tkMaintenance and tkProfile. Turning 16 on the day fails only
    // maintenance. A permanent departure fails from the day after it. Income support fails the
    // dependant through its end date inclusive. Being away since S still passes on S + 184 for
    // every kind except maintenance.
    const Case cases[] = {
        {"born during the year: the day before", Day(15, 3, 2003), [](Sheet&) {}, Day(14, 3, 2003), false, false, false},
        {"born during the year: the birth day", Day(15, 3, 2003), [](Sheet&) {}, Day(15, 3, 2003), true, true, true},
        {"16 is too old for maintenance", Day(1, 12, 1986), [](Sheet&) {}, day, true, false, true},
        {"15 the day before", Day(1, 12, 1986), [](Sheet&) {}, day - 1, true, true, true},
        {"permanent departure on the day", ChildBorn(), [&](Sheet& s) { s.Check(1101).Away(day, std::nullopt); }, day, true,
         true, true},
        {"permanent departure the day before", ChildBorn(), [&](Sheet& s) { s.Check(1101).Away(day - 1, std::nullopt); }, day,
         false, false, false},
        {"education scheme at 16", Day(1, 1, 1986), [](Sheet& s) { s.Num(1104, kYes); }, day, false, false, false},
        {"education scheme under 16 does not count", Day(1, 1, 1988), [](Sheet& s) { s.Num(1104, kYes); }, day, true, true,
         true},
        {"income support until the day before", ChildBorn(),
         [&](Sheet& s) { s.Num(730, kYes).Event(day - 1, events::SupportEnd); }, day, true, true, true},
        {"income support until the day", ChildBorn(), [&](Sheet& s) { s.Num(730, kYes).Event(day, events::SupportEnd); },
         day, false, false, false},
        {"resident from the day", ChildBorn(),
         [&](Sheet& s) { s.Num(715, kNo).Event(day, events::ResidentStart); }, day, true, true, true},
        {"not yet resident", ChildBorn(), [&](Sheet& s) { s.Num(715, kNo).Event(day, events::ResidentStart); }, day - 1,
         false, false, false},
        {"residency unanswered", ChildBorn(), [](Sheet& s) { s.Clear(715); }, day, false, false, false},
        {"away 26 weeks: maintenance only", ChildBorn(), [](Sheet& s) { s.Away(S, std::nullopt); }, S + 184, true, false,
         true},
        {"away three years", ChildBorn(), [](Sheet& s) { s.Away(Day(1, 1, 1999), std::nullopt); }, day, false, false, false},
    };
    for (const Case& c : cases) {
        Family f;
        {
            Sheet child = f.Child("Ann", c.born);
            c.setUp(child);
        }
        EXPECT_EQ(DependantTest(0, tkIncomeThreshold, c.x), c.kind0) << c.name;
        EXPECT_EQ(DependantTest(0, tkMaintenance, c.x), c.kind1) << c.name;
        EXPECT_EQ(DependantTest(0, tkProfile, c.x), c.kind3) << c.name;
    }
}

TEST_F(DependantDayTests, IncomeTestByAgeAndAtTheLimit)
{
    struct Case {
        int age;  // at 01/07/2002
        long double income;
        bool studying;
        bool passes;
    };
    // The limit is 8346, which passes; 8347 fails wherever the limit applies. In these rows any
    // income passes at 4, and studying lifts the limit at 5 but not at 16. From 16 to 20
    // non-students pass at the limit, at 21 to 24 only students can pass, and at 25 nobody passes.
    const Case cases[] = {
        {4, 50000, false, true},  {5, 8347, false, false}, {5, 8347, true, true},    {15, 8346, false, true},
        {15, 8347, false, false}, {16, 8346, false, true}, {16, 8347, true, false},  {20, 8346, false, true},
        {21, 8346, false, false}, {21, 8346, true, true},  {24, 8347, true, false},  {25, 0, true, false},
    };
    for (const Case& c : cases) {
        Family f;
        {
            // Born on 1 July of 2002 - age, so the child is exactly age on the date named in Case.
            Sheet child = f.Child("Ann", Day(1, 7, 2002 - c.age));
            child.Num(725, c.income);
            if (c.studying) child.Check(734);
        }
        EXPECT_EQ(DependantIncomeTest(0, S), c.passes) << "age " << c.age << " income " << (double)c.income;
        EXPECT_EQ(DependantIncomeTestForYear(0), c.passes) << "age " << c.age;
    }
    Family f;
    f.Child("Baby", Day(1, 6, 2003));  // age -1 on 1 July
    EXPECT_TRUE(DependantIncomeTestForYear(0));
    EXPECT_FALSE(DependantIncomeTest(0, S)) << "not yet born";
}

TEST_F(DependantDayTests, DependantATIRoundsToWholeDollarsHalvesToEven)
{
    struct Case {
        long double amount;
        long double ati;
    };
    // Fields 725 and 718 are added, then rounded half to even. 8000 + 346.5 = 8346.5 gives 8346,
    // 8347.5 gives 8348, and 8346.125 rounds down to 8346.
    for (const Case c : {Case{346.5L, 8346}, Case{347.5L, 8348}, Case{346.125L, 8346}}) {
        Family f;
        f.Child("Ann", Day(1, 7, 1986)).Num(725, 8000).Num(718, c.amount).Num(724, kZeroEntered);
        EXPECT_EQ(DependantATI(0), c.ati) << (double)c.amount;
    }
    Family f;
    f.Child("Ann", Day(1, 7, 1986)).Num(725, 9000).Num(724, 1000.5L).Num(720, 0.25L);
    EXPECT_EQ(DependantATI(0), 8000);  // 9000 + 0.25 - 1000.50 = 7999.75
}

// --- Thresholds ------------------------------------------------------------------------------------

// `under13` children aged 2 and `teens` aged 14 at the start of the year.
void Children(Family& f, int under13, int teens)
{
    // The index in each name keeps every child distinct.
    for (int i = 0; i < under13; ++i) f.Child("Young" + std::to_string(i), ChildBorn());
    for (int i = 0; i < teens; ++i) f.Child("Teen" + std::to_string(i), Day(1, 1, 1988));
}

TEST_F(DependantDayTests, ThresholdsCountTheEligibleChildren)
{
    struct Case {
        int under13, teens;
        long double base, higher;
    };
    // The higher threshold is 74095 + 3139 per child, or 0 with no child. The base threshold is
    // 29857 + 7251 per child under 13 + 10110 per child aged 13 to 15, plus a small count that
    // grows with the children. For example, four young children give 29857 + 4 x 7251 + 2 = 58863,
    // and five teens give 29857 + 5 x 10110 + 3 = 80410.
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 0, 37109, 77234},            // 29857 + 7251 + 1
        {2, 0, 44360, 80373},            // 74095 + 2 x 3139
        {3, 0, 51611, 83512},
        {4, 0, 58863, 86651},            // one more for the fourth under 13
        {0, 1, 39968, 77234},
        {0, 2, 50078, 80373},
        {0, 3, 60189, 83512},            // one more for the third aged 13 to 15
        {0, 4, 70299, 86651},
        {0, 5, 80410, 89790},            // and for the fifth
        {4, 5, 109416, 102346},          // 29857 + 29004 + 50550 + 5
    };
    for (const Case& c : cases) {
        Family f;
        Children(f, c.under13, c.teens);
        EXPECT_EQ(BaseRateThreshold(S), c.base) << c.under13 << "+" << c.teens;
        EXPECT_EQ(HigherIncomeThreshold(S), c.higher) << c.under13 << "+" << c.teens;
        EXPECT_EQ(CountEligible(tkIncomeThreshold, S), c.under13 + c.teens);
    }
    Family f;  // 13 on the day: no longer under 13; 16: no longer counted for the base rate
    f.Child("Turning13", Day(1, 12, 1989));
    f.Child("Turning16", Day(1, 12, 1986));
    const int birthday = Day(1, 12, 2002);
    // The day before, one child is under 13 and one is a teen, so the count adds 2. On the
    // birthday the 13-year-old moves to the teen amount and the 16-year-old leaves the base rate,
    // so it adds 1. Both still count towards the higher threshold.
    EXPECT_EQ(BaseRateThreshold(birthday - 1), 29857 + 7251 + 10110 + 2);
    EXPECT_EQ(BaseRateThreshold(birthday), 29857 + 10110 + 1);
    EXPECT_EQ(HigherIncomeThreshold(birthday), 74095 + 2 * 3139);
}

TEST_F(DependantDayTests, FamilyCircumstanceTestAtEachThreshold)
{
    struct Case {
        int under13, teens;
        long double ati;
        bool passes;
    };
    // These cases pass only when ATI is below the base threshold and not above the higher one.
    // With one child, 37108 passes under a base of 37109. With nine children, the higher threshold
    // of 102346 is the lower bound, and it passes exactly at that figure.
    const Case cases[] = {
        {1, 0, 37108, true},    {1, 0, 37109, false},    // below the base rate threshold only
        {4, 5, 102346, true},   {4, 5, 102347, false},   // at the HIT, which lies below the base threshold here
        {0, 0, 0, false},                                // no eligible child: both thresholds are 0
    };
    for (const Case& c : cases) {
        Family f;
        f.Income(c.ati);
        Children(f, c.under13, c.teens);
        EXPECT_EQ(FamilyCircumstanceTest(tkMaintenance, S), c.passes) << (double)c.ati;
    }
    Family f;  // the claimant tests come first
    // Row 1266 covers only S. The family therefore fails there and passes from S + 1, where an ATI
    // of 1000 lies below the base of 37109.
    f.Income(1000).Row(1266, {"Not Australian resident", Text(S), Text(S)});
    Children(f, 1, 0);
    EXPECT_FALSE(FamilyCircumstanceTest(tkMaintenance, S));
    EXPECT_TRUE(FamilyCircumstanceTest(tkMaintenance, S + 1));
}

}  // namespace
