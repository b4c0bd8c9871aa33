// "Your year at a glance": the lanes and bands of the year model for whole families, each band
// with its dates, its kind, the engine's reason and the screen where its answer is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test.h"
#include "scenarios.h"
#include "year_model.h"

using namespace fixture;

namespace {

// Splitting the model text into lines makes a mismatch show as the differing lines only. getline
// drops each newline, and a trailing newline adds no empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// YearCase pairs a family builder with the exact lines YearModelText must produce for it, in
// order.
struct YearCase {
    const char* name;
    void (*build)(Family&);
    std::vector<std::string> lines;
};

// gtest prints the case by its name alone in test names and failure messages, instead of dumping
// the struct's bytes.
void PrintTo(const YearCase& c, std::ostream* os) { *os << c.name; }

// Each line reads "lane: first - last kind: reason", with lanes in this order: residency,
// overseas, FAO payment, blind rate, partners, no partner, children, maintenance, then family
// income. In Separated, the FAO month 01/04/2003 - 30/04/2003 is a "No claim" band on every child
// lane and has no family income band. Dan's absence from 01/09/2002 stops counting on 08/12/2002.
// That is 98 days later: 29 left in September, then 31, 30 and 8. It equals exactly 14 weeks.
const YearCase kYearCases[] = {
    {"Separated", SeparatedFamily,
     {
      "You: residency: 01/07/2002 - 30/06/2003 Australian resident: an Australian resident",
      "You: overseas: 01/09/2002 - 20/09/2002 Overseas: overseas from 01/09/2002 to 20/09/2002",
      "You: FTB paid by the FAO: 01/04/2003 - 30/04/2003 Paid by the FAO: Family Tax Benefit was paid to you through the Family Assistance Office",
      "Blind rate of pension: 01/05/2003 - 15/05/2003 Blind rate of pension: a blind rate of pension was received",
      "Jo: 01/07/2002 - 31/12/2002 Partner: your partner, agreed percentage 60%",
      "Sam: 01/03/2003 - 30/06/2003 Partner: your partner",
      "You: no partner: 01/01/2003 - 28/02/2003 No partner: you had no partner",
      "Ann: 01/07/2002 - 28/02/2003 Child counted: in your care 100% of the time",
      "Ann: 01/03/2003 - 31/03/2003 Child counted: in your care 40% of the time",
      "Ann: 01/04/2003 - 30/04/2003 No claim: Family Tax Benefit was paid to you through the Family Assistance Office",
      "Ann: 01/05/2003 - 30/06/2003 Child counted: in your care 100% of the time",
      "Ben: 01/07/2002 - 31/01/2003 Child counted: in your care 100% of the time",
      "Ben: 01/02/2003 - 31/03/2003 Child counted: in your care 100% of the time, in full-time education",
      "Ben: 01/04/2003 - 30/04/2003 No claim: Family Tax Benefit was paid to you through the Family Assistance Office",
      "Ben: 01/05/2003 - 30/06/2003 Child counted: in your care 100% of the time, in full-time education",
      "Cat: 01/07/2002 - 14/03/2003 Child not counted: not yet born (born 15/03/2003)",
      "Cat: 15/03/2003 - 31/03/2003 Child counted: in your care 100% of the time",
      "Cat: 01/04/2003 - 30/04/2003 No claim: Family Tax Benefit was paid to you through the Family Assistance Office",
      "Cat: 01/05/2003 - 30/06/2003 Child counted: in your care 100% of the time",
      "Dan: 01/07/2002 - 07/12/2002 Child counted: in your care 100% of the time",
      "Dan: 08/12/2002 - 31/03/2003 Child not counted: absent without your consent for more than 14 weeks (since 01/09/2002)",
      "Dan: 01/04/2003 - 30/04/2003 No claim: Family Tax Benefit was paid to you through the Family Assistance Office",
      "Dan: 01/05/2003 - 30/06/2003 Child not counted: absent without your consent for more than 14 weeks (since 01/09/2002)",
      "Eve: 01/07/2002 - 10/10/2002 Child counted: in your care 100% of the time; died on 10/10/2002",
      "Eve: 11/10/2002 - 31/03/2003 Child not counted: died on 10/10/2002",
      "Eve: 01/04/2003 - 30/04/2003 No claim: Family Tax Benefit was paid to you through the Family Assistance Office",
      "Eve: 01/05/2003 - 30/06/2003 Child not counted: died on 10/10/2002",
      "Maintenance from Alex to you: 01/07/2002 - 30/04/2003 Maintenance: $4,255",
      "Maintenance from Alex to you: 16/05/2003 - 30/06/2003 Maintenance: $460",
      "Maintenance from Bo to Jo: 01/07/2002 - 31/12/2002 Maintenance: $920",
      "Maintenance from Bo to you: 01/08/2002 - 31/08/2002 Capitalised maintenance: $1,550",
      "Family income: 01/07/2002 - 31/12/2002 $42,010",
      "Family income: 01/01/2003 - 28/02/2003 $30,010",
      "Family income: 01/03/2003 - 31/03/2003 $60,010",
      "Family income: 01/05/2003 - 30/06/2003 $60,010",
     }},
    {"Incomplete", IncompleteFamily,
     {
      "You: residency: 01/07/2002 - 30/06/2003 Australian resident: an Australian resident",
      "Jo: 01/07/2002 - 30/06/2003 Partner: your partner",
      "Nobody: 01/07/2002 - 30/06/2003 Child not counted: aged 25 or over",
      "Teen: 01/07/2002 - 30/06/2003 Child counted: in your care 100% of the time",
      "Kid: 01/07/2002 - 30/06/2003 Child counted: in your care 100% of the time",
      "Family income: 01/07/2002 - 30/06/2003 $21,000",
     }},
    // Maintenance counts only while single, and not from the end of the 26th week overseas until the
    // return.
    {"LifeEvents", LifeEventsFamily,
     {
      "You: residency: 01/07/2002 - 30/06/2003 Australian resident: an Australian resident",
      "You: overseas: 01/08/2002 - 15/03/2003 Overseas: overseas from 01/08/2002 to 15/03/2003",
      "Jo: 01/07/2002 - 31/10/2002 Partner: your partner",
      "You: no partner: 01/11/2002 - 30/06/2003 No partner: you had no partner",
      "Baby: 01/07/2002 - 19/01/2003 Child not counted: not yet born (born 20/01/2003)",
      "Baby: 20/01/2003 - 30/06/2003 Child counted: in your care 100% of the time",
      "Kim: 01/07/2002 - 28/02/2003 Child counted: in your care 100% of the time",
      "Kim: 01/03/2003 - 30/06/2003 Child counted: in your care 40% of the time",
      "Lou: 01/07/2002 - 15/09/2002 Child counted: in your care 100% of the time; died on 15/09/2002",
      "Lou: 16/09/2002 - 30/06/2003 Child not counted: died on 15/09/2002",
      "Maintenance from Alex to you: 01/11/2002 - 31/01/2003 Maintenance: $920",
      "Maintenance from Alex to you: 15/03/2003 - 30/06/2003 Maintenance: $1,080",
      "Family income: 01/07/2002 - 31/10/2002 $55,000",
      "Family income: 01/11/2002 - 30/06/2003 $35,000",
     }},
};

// Each case builds its family with its own builder and compares the whole model text with its
// expected lines.
class YearModelCases : public EngineTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearModelCases, ExactBandsAndReasons)
{
    Family f;
    // BuildYearModel is given no family, so the model can only come from what build put in place
    // through f.
    GetParam().build(f);
    EXPECT_EQ(Lines(YearModelText(BuildYearModel())), GetParam().lines);
}

// The name generator makes each instance's name the case name, as in
// Families/YearModelCases.ExactBandsAndReasons/Separated.
INSTANTIATE_TEST_SUITE_P(Families, YearModelCases, ::testing::ValuesIn(kYearCases),
                         [](const auto& info) { return std::string(info.param.name); });

class YearModelTests : public EngineTest {
protected:
    // Lane returns the first lane whose title matches exactly. If none matches, it throws an
    // exception that names the title, rather than dereferencing the end iterator; the exception
    // fails the test.
    static const YearLane& Lane(const YearModel& model, const std::string& title)
    {
        const auto it = std::find_if(model.lanes.begin(), model.lanes.end(),
                                     [&](const YearLane& lane) { return lane.title == title; });
        if (it == model.lanes.end()) throw std::runtime_error("no lane " + title);
        return *it;
    }
    // BandOn returns the first band whose first..last range contains day, with both ends included.
    // Lanes such as partners and maintenance can leave days uncovered, and there the call throws.
    static const YearBand& BandOn(const YearLane& lane, int day)
    {
        for (const YearBand& band : lane.bands) {
            if (band.first <= day && day <= band.last) return band;
        }
        throw std::runtime_error("no band of " + lane.title + " on " + Text(day));
    }
};

// A band leads to the screen where the answer behind it is given, with its person's worksheet.
TEST_F(YearModelTests, EachBandNamesTheScreenOfItsCause)
{
    Family f;
    SeparatedFamily(f);
    const YearModel m = BuildYearModel();
    // Each probe gives a lane title, a day inside one of its bands, and the ScreenLink that band
    // must carry.
    struct Probe {
        const char* lane;
        int day;
        ScreenLink screen;
    };
    const Probe probes[] = {
        {"Cat", Day(14, 3, 2003), {27, -1, 2}},    // not yet born: the date of birth
        {"Dan", Day(8, 12, 2002), {33, -1, 3}},    // absent without consent: the changes of circumstance
        {"Eve", Day(11, 10, 2002), {33, -1, 4}},   // died: the changes of circumstance
        {"Ann", Day(1, 4, 2003), {11, -1, -1}},    // no claim while the FAO paid
        {"Jo", Day(1, 7, 2002), {21, -1, -1}},     // partner dates: the marital-status table
        {"You: overseas", Day(1, 9, 2002), {14, -1, -1}},
        {"Blind rate of pension", Day(1, 5, 2003), {24, -1, -1}},
        {"Maintenance from Alex to you", Day(1, 7, 2002), {39, -1, -1}},
    };
    for (const Probe& p : probes) {
        // The streamed lane and date say which probe failed, since every probe shares this one
        // assertion.
        EXPECT_EQ(BandOn(Lane(m, p.lane), p.day).screen, p.screen) << p.lane << " " << Text(p.day);
    }
    // A lane carries a screen of its own, apart from its bands' screens: Dan's lane links to {27,
    // -1, 3}, while his band on 08/12/2002 links to {33, -1, 3}.
    EXPECT_EQ(Lane(m, "Sam").screen, (ScreenLink{18, 1, -1}));
    EXPECT_EQ(Lane(m, "Dan").screen, (ScreenLink{27, -1, 3}));
}

TEST_F(YearModelTests, IncomeAndCareAreAnsweredOnTheirOwnScreens)
{
    Family f;
    f.Income(30000);
    f.Child("Ned", Day(1, 1, 1985)).Num(725, 9000);
    // Tom's care drops to 5% from 01/04/2003, and the band from that day gives the 10% needed in
    // its reason.
    f.Child("Tom", Day(5, 3, 1990)).Event(Day(1, 4, 2003), events::CareChange, "5");
    f.Child("Pia", Day(5, 3, 1990)).Num(727, 5);
    // Tia, born 01/02/1980, is 22 when study ends on 15/11/2002. The band on 14/11 still counts
    // her, and the band from 15/11 names the study end as its cause.
    f.Child("Tia", Day(1, 2, 1980)).Event(Day(15, 11, 2002), events::StudyEnd).Num(728, kYes);
    f.Child("Old", Day(1, 1, 1970));
    const YearModel m = BuildYearModel();
    EXPECT_EQ(BandOn(Lane(m, "Ned"), kIncomeYearFirstDay).screen, (ScreenLink{30, -1, 0}));
    EXPECT_EQ(BandOn(Lane(m, "Tom"), Day(1, 4, 2003)).screen, (ScreenLink{33, -1, 1}));
    EXPECT_EQ(BandOn(Lane(m, "Tom"), Day(1, 4, 2003)).reason, "in your care 5% of the time, less than the 10% needed");
    EXPECT_EQ(BandOn(Lane(m, "Pia"), kIncomeYearFirstDay).screen, (ScreenLink{32, -1, 2}));
    // Left study at 22 with a small income: the change that ended the study.
    EXPECT_EQ(BandOn(Lane(m, "Tia"), Day(14, 11, 2002)).kind, BandKind::Counted);
    EXPECT_EQ(BandOn(Lane(m, "Tia"), Day(15, 11, 2002)).reason, "left full-time education at 22");
    EXPECT_EQ(BandOn(Lane(m, "Tia"), Day(15, 11, 2002)).screen, (ScreenLink{33, -1, 3}));
    EXPECT_EQ(BandOn(Lane(m, "Old"), kIncomeYearFirstDay).screen, (ScreenLink{27, -1, 4}));
}

// Every lane of the large family covers only the income year, in order, without overlaps; the
// children's lanes cover every day.
TEST_F(YearModelTests, LanesOfTheLargeFamilyAreOrderedAndDisjoint)
{
    Family f;
    LargeFamily(f);
    const YearModel m = BuildYearModel();
    // Residency, overseas, blind rate, three partners, no partner and eight children; then one lane
    // for each payer and recipient.
    const auto people = std::count_if(m.lanes.begin(), m.lanes.end(),
                                      [](const YearLane& lane) { return lane.owner != LaneOwner::Payer; });
    EXPECT_EQ(people, 15);
    // More than fifteen lanes in all means at least one payer or recipient lane was built.
    EXPECT_GT(m.lanes.size(), 15u);
    for (const YearLane& lane : m.lanes) {
        // ASSERT stops here on an empty lane, because the loop below would otherwise check nothing
        // for it.
        ASSERT_FALSE(lane.bands.empty()) << lane.title;
        // next is the earliest day the next band may start. Starting it at the income year's first
        // day rejects any band before the year.
        int next = kIncomeYearFirstDay;
        for (const YearBand& band : lane.bands) {
            EXPECT_GE(band.first, next) << lane.title;
            EXPECT_LE(band.first, band.last) << lane.title;
            EXPECT_LE(band.last, kIncomeYearLastDay) << lane.title;
            // Dependant lanes must have no gaps: each band starts the day after the previous one
            // ends, and after the loop the last band must end on the year's last day. Other lanes
            // may leave gaps.
            if (lane.owner == LaneOwner::Dependant) {
                EXPECT_EQ(band.first, next) << lane.title;
            }
            next = band.last + 1;
        }
        if (lane.owner == LaneOwner::Dependant) {
            EXPECT_EQ(next, kIncomeYearLastDay + 1) << lane.title;
        }
    }
}
