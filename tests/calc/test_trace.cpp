// The calculation trace: discarded by default, the texts of each test when a sink listens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "day_tests.h"
#include "engine_test.h"
#include "family_profile.h"
#include "maintenance.h"
#include "trace_page.h"

using namespace fixture;

namespace {

// S is the income year's first day, which the expected texts print as 01/07/2002. S + n is the day
// n days after it.
const int S = kIncomeYearFirstDay;

// Recorder turns each sink event into one string that starts with its kind (L line, T test, D
// date, S subject). A whole trace can then be compared with one vector equality, in the order the
// events arrived.
class Recorder final : public TraceSink {
public:
    void Line(const std::string& text) override { events.push_back("L " + text); }
    // A passed test ends in " +" and a failed one in " -". The name is kept exactly, so names with
    // a trailing space, such as "Overseas ", give "T Overseas  +".
    void Test(std::string_view name, bool passed) override
    {
        events.push_back("T " + std::string(name) + (passed ? " +" : " -"));
    }
    // Dates are stored as DateText rather than day numbers, so expectations read "D 01/07/2002".
    void Date(int day) override { events.push_back("D " + DateText(day)); }
    void Subject(const std::string& text) override { events.push_back("S " + text); }
    std::vector<std::string> events;
};

class TraceTests : public EngineTest {
protected:
    // Record installs a fresh Recorder only while run executes, and ScopedTraceSink restores the
    // previous sink when it goes out of scope. Each call therefore returns just the events of its
    // own run, and nothing carries over into the next Record call or the next test.
    std::vector<std::string> Record(const std::function<void()>& run)
    {
        Recorder recorder;
        ScopedTraceSink scoped(&recorder);
        run();
        return recorder.events;
    }
};

// The sink is scoped: once the block ends, the current sink is null again. A dependant test run
// after that must leave the uninstalled recorder untouched, which shows that with no sink
// listening the trace goes nowhere.
TEST_F(TraceTests, DiscardedUnlessASinkIsInstalled)
{
    EXPECT_EQ(CurrentTraceSink(), nullptr);
    Recorder recorder;
    {
        ScopedTraceSink scoped(&recorder);
        EXPECT_EQ(CurrentTraceSink(), &recorder);
    }
    EXPECT_EQ(CurrentTraceSink(), nullptr);
    Family f;
    f.Child("Ann", Day(1, 1, 2000));
    DependantTest(0, tkProfile, S);
    EXPECT_TRUE(recorder.events.empty());
}

// Each run of ClaimantTests gives one subject event naming the test kind and then one test event
// per check of that kind. The maintenance kind has five checks and the family profile kind has
// only "Fao", which fails for this family.
TEST_F(TraceTests, ClaimantTestsNameEachCheckOfTheirKind)
{
    Family f;
    f.Row(1252, {Text(S), Text(S)});
    EXPECT_EQ(Record([] { ClaimantTests(tkMaintenance, S); }),
              (std::vector<std::string>{"S Claimant, test kind 1 (maintenance)", "T No blind-rate pension +", "T Residency +",
                                        "T Overseas  +", "T Greater than 3 Years OS  +", "T Overseas Permanent Departure  +"}));
    EXPECT_EQ(Record([] { ClaimantTests(tkProfile, S); }),
              (std::vector<std::string>{"S Claimant, test kind 3 (family profile)", "T Fao -"}));
}

// The fifth check fails and no event follows it, so the dependant test ends its trace at its first
// failure. The subject escapes the name's <, & and > as HTML entities, while test names such as
// "Shared care >= 10 %" reach the sink unescaped.
TEST_F(TraceTests, TheDependantTestStopsAtTheFirstFailure)
{
    Family f;
    f.Child("<Ann & Co>", Day(1, 1, 2000)).Num(727, 9);
    EXPECT_EQ(Record([] { DependantTest(0, tkMaintenance, S); }),
              (std::vector<std::string>{"S Dependant &lt;Ann &amp; Co&gt;, test kind 1 (maintenance)", "T Born +",
                                        "T Under 16 if for maintenance purposes +", "T Permanent Departure +",
                                        "T In receipt of Social security +", "T Shared care >= 10 % -"}));
}

TEST_F(TraceTests, TheFamilyCircumstanceTestFramesItsTests)
{
    Family f;
    f.Income(20000);
    const std::vector<std::string> events = Record([] { FamilyCircumstanceTest(tkIncomeThreshold, S); });
    // The checks below index from the end of the list, so at least four events are needed or
    // events.size() - 3 would wrap around as an unsigned value.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), "L <BR><B><i>Start family circumstance test</B></i>");
    // A family with no child gets a base rate threshold of $0 and fails, and the threshold line
    // comes three events before the end.
    EXPECT_EQ(events[events.size() - 3], "L Family ATI $20,000, base rate threshold $0");
    EXPECT_EQ(events[events.size() - 2], "L Family circumstance 01/07/2002 Failed");
    EXPECT_EQ(events.back(), "L <BR><B><i>End family circumstance test</B></i><BR>");

    // Adding a child gives non-zero thresholds and a pass. The pass adds a threshold line before
    // the verdict, so the ATI line moves to four events before the end.
    Family g;
    g.Income(20000);
    g.Child("Ann", Day(1, 1, 2000));
    const std::vector<std::string> passed = Record([] { FamilyCircumstanceTest(tkIncomeThreshold, S); });
    EXPECT_EQ(passed[passed.size() - 4], "L Family ATI $20,000, base rate threshold $37,109, higher income threshold $77,234");
    EXPECT_EQ(passed[passed.size() - 3], "L Passed Threshold Base rate and HIT for 01/07/2002");
    EXPECT_EQ(passed[passed.size() - 2], "L Family circumstance 01/07/2002 Passed");
}

// The builder writes a header and the first day. It then writes one "Updating With Dependants"
// header per day of the year: 01/07/2002 to 30/06/2003 is 365 days. It ends with a summary in
// which Ann's care at 100 splits on 28/02/2003 / 01/03/2003 into a second row at 50.
TEST_F(TraceTests, TheProfileBuilderTracesItsPassesAndItsResult)
{
    Family f;
    f.Child("Ann", Day(1, 1, 2000)).Event(Day(1, 3, 2003), events::CareChange, "50");
    const std::vector<std::string> events = Record([] { BuildFamilyProfiles(); });
    EXPECT_EQ(events.front(), "L <BR><B><I>Building Family Profile Headers</B></I><BR>");
    EXPECT_EQ(events[1], "D 01/07/2002");
    EXPECT_EQ(std::count(events.begin(), events.end(), "L <BR><B><I>Updating With Dependants</B></I><BR>"), 365);
    EXPECT_EQ(events.back(), "L <BR><BR>No Spouse: 01/07/2002 ~ 30/06/2003 100<BR>"
                             "Ann 01/07/2002 28/02/2003  100<BR>Ann 01/03/2003 30/06/2003  50<BR><BR><BR>");
}

// The 25 entered for the two days S and S + 1 is traced as 12.50 on each day. The period line
// reads "to" after the first day and "for" after the second.
TEST_F(TraceTests, MaintenanceTracesEachDaysAmountAndPeriod)
{
    Family f;
    f.Table(1264, {"Alex"}).Row(1261, {"Alex", Text(S), Text(S + 1), "25"});
    // periods is shared by both calls, so the second day builds on what the first call left in it.
    TPayersArray periods;
    const std::vector<std::string> events = Record([&] {
        AddDailyMaintenance(periods, {}, {}, S);
        AddDailyMaintenance(periods, {}, {}, S + 1);
    });
    const std::vector<std::string> expected = {"L Claimants Non-capitalise maintenance added 01/07/2002: 12.50",
                                               "L Paid by 1 to 0",
                                               "L Claimants Non-capitalise maintenance added 02/07/2002: 12.50",
                                               "L Paid by 1 for 0"};
    // Other lines the engine traces are filtered out, leaving only the amount and payer lines, so
    // the test does not depend on unrelated tracing.
    std::vector<std::string> maintenance;
    for (const std::string& e : events) {
        if (e.find("maintenance added") != std::string::npos || e.find("Paid by") != std::string::npos) {
            maintenance.push_back(e);
        }
    }
    EXPECT_EQ(maintenance, expected);
}

// StreamTraceSink writes each event as one newline-ended line: "date" with the date text,
// "subject" with the text, "test" with the name and ": failed", and plain lines as they are.
TEST_F(TraceTests, AStreamSinkWritesOneLinePerEvent)
{
    std::ostringstream out;
    StreamTraceSink sink(out);
    ScopedTraceSink scoped(&sink);
    TraceDate(S);
    TraceSubject("Claimant");
    TraceTest("Residency", false);
    TraceLine("text");
    EXPECT_EQ(out.str(), "date 01/07/2002\nsubject Claimant\ntest Residency: failed\ntext\n");
}

// DayRanges joins runs of consecutive days as "first - last", separates runs with ", " and writes
// a lone day as one date. S + 5 stands alone because S + 4 and S + 6 are absent. An empty list
// gives an empty string.
TEST(TracePage, DayRangesJoinConsecutiveDays)
{
    EXPECT_EQ(DayRanges({}), "");
    EXPECT_EQ(DayRanges({S}), "01/07/2002");
    EXPECT_EQ(DayRanges({S, S + 1, S + 2, S + 5, S + 7, S + 8}),
              "01/07/2002 - 03/07/2002, 06/07/2002, 08/07/2002 - 09/07/2002");
}

// The HTML sink takes Windows-1252 bytes and writes UTF-8, escapes the title and the plain texts,
// and merges one subject and failed test seen on consecutive days into a single row with a day
// range. A line written before any date goes under its own "Before the first day" section.
TEST(TracePage, ThePageIsUtf8AndEscapesPlainTexts)
{
    HtmlTraceSink sink;
    sink.Line("before any day");
    sink.Date(S);
    sink.Subject("Dependant Zo\xEB");  // Windows-1252 e with diaeresis
    sink.Test("Shared care >= 10 %", false);
    sink.Date(S + 1);
    sink.Subject("Dependant Zo\xEB");
    sink.Test("Shared care >= 10 %", false);
    std::ostringstream page;
    sink.WritePage(page, "Trace <1>", "intro \x80");
    const std::string html = page.str();
    EXPECT_NE(html.find("<title>Trace &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("intro \xE2\x82\xAC"), std::string::npos);  // the euro sign
    EXPECT_NE(html.find("<tr><td>Dependant Zo\xC3\xAB</td><td>Shared care &gt;= 10 %</td><td>01/07/2002 - 02/07/2002</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<summary>Before the first day</summary>"), std::string::npos);
    // The same subject and failed test on two days count as one failed test, not two.
    EXPECT_EQ(sink.FailedTests().size(), 1u);
}

}  // namespace
