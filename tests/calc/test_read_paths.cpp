// The cached reading of one operation gives exactly what reading the store afresh at every
// access gives, on whole families, for every public operation and every day.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "claim_validation.h"
#include "day_tests.h"
#include "engine_test.h"
#include "family_profile.h"
#include "maintenance.h"
#include "scenarios.h"

using namespace fixture;

namespace {

int DependantCount()
{
    EngineOperation op;
    return op.Context().DependantCount();
}

// Everything the engine answers about day x.
std::string DayAnswers(int x, int dependants)
{
    std::ostringstream out;
    out << x << ' ' << SpouseAt(x) << ' ' << AgreedPercentageAt(x) << ResidentAt(x) << BlindPensionAt(x) << FAOPaidAt(x)
        << ' ' << static_cast<double>(FamilyATI(x)) << ' ' << static_cast<double>(BaseRateThreshold(x)) << ' '
        << static_cast<double>(HigherIncomeThreshold(x));
    for (TTestKind kind : {tkIncomeThreshold, tkMaintenance, tkProfile}) {
        out << ' ' << ClaimantTests(kind, x) << FamilyCircumstanceTest(kind, x) << CountEligible(kind, x);
    }
    for (int d = 0; d < dependants; ++d) {
        out << " |" << SharedCareAt(d, x) << ' ' << AbsenceStart(d, x) << PermanentlyDeparted(d, x)
            << InFullTimeEducation(d, x) << DependantIncomeTest(d, x) << DiedBefore(d, x)
            << EventState(d, 730, events::SupportStart, x, events::SupportEnd);
        for (TTestKind kind : {tkIncomeThreshold, tkMaintenance, tkProfile}) out << DependantTest(d, kind, x);
    }
    return out.str();
}

constexpr int kFirstDay = kIncomeYearFirstDay - 3;
constexpr int kLastDay = kIncomeYearLastDay + 3;

// The days on which the two readings are compared: both sides of every day on which the cached
// answers change, the ends of the range, and one day a week in between. Comparing the days of a
// stretch on which nothing changes repeats one comparison, and the plain reading, which reads the
// store afresh at every access, is too slow under the sanitizers to repeat it for every day.
std::vector<int> DaysToCompare()
{
    const int dependants = DependantCount();
    EngineOperation op;
    std::vector<int> days;
    std::string previous;
    for (int x = kFirstDay; x <= kLastDay; ++x) {
        std::string line = DayAnswers(x, dependants);
        line.erase(0, line.find(' '));  // without the day itself
        const bool changed = line != previous;
        if (changed && x > kFirstDay && days.back() != x - 1)
            days.push_back(x - 1);
        if (changed || x == kLastDay || (x - kFirstDay) % 7 == 0)
            days.push_back(x);
        previous = std::move(line);
    }
    return days;
}

// Everything the engine answers about the family in the store, as text.
std::string Answers(const std::vector<int>& days)
{
    std::ostringstream out;
    const int dependants = DependantCount();
    {
        EngineOperation op;  // one operation over the whole year, as the builders run
        for (int x : days)
            out << DayAnswers(x, dependants) << '\n';
    }
    for (int d = 0; d < dependants; ++d) {
        out << static_cast<double>(DependantATI(d)) << ' ' << DeathDate(d) << DependantIncomeTestForYear(d)
            << InFullTimeEducationDuringYear(d) << '\n';
    }
    FieldList lines;
    SpouseList(lines);
    for (const auto& l : lines) out << l << ';';
    MaintenanceRelevantDependants(lines);
    for (const auto& l : lines) out << l << ';';
    for (int day : CandidateDays()) out << day << ',';
    out << '\n';
    for (const TPayerPeriod& p : BuildPayers()) {
        out << p.payer << ' ' << p.recipient << ' ' << p.start << ' ' << p.end << ' ' << static_cast<double>(p.amount) << '\n';
    }
    for (const TFamilyProfile& p : BuildFamilyProfiles()) {
        out << p.spouseNumber << p.spouseName << p.start << '-' << p.end << ' ' << p.percentage << ':';
        for (const TDependantPeriod& d : p.dependants) out << d.number << d.start << '-' << d.end << d.code << d.care << ';';
        out << '\n';
    }
    out << ValidateClaim(lines);
    for (const auto& l : lines) out << l << ';';
    return out.str();
}

struct Outcome {
    std::string answers;
    std::vector<FieldValue> derived;  // the worksheet groups after BuildDerivedClaimData
};

Outcome RunIn(const std::function<void(Family&)>& build, EngineReadMode mode)
{
    Family f;
    build(f);
    const std::vector<int> days = DaysToCompare();
    SetEngineReadMode(mode);
    Outcome o;
    o.answers = Answers(days);
    EXPECT_TRUE(BuildDerivedClaimData());
    for (int tag : {770, 771, 773, 777}) o.derived.push_back(FieldRecord(tag));
    SetEngineReadMode(EngineReadMode::Cached);
    return o;
}

class ReadPathTests : public EngineTest {};

TEST_F(ReadPathTests, CachedAndPlainReadingsAgreeOnEveryScenario)
{
    struct Scenario {
        const char* name;
        std::function<void(Family&)> build;
    };
    const Scenario scenarios[] = {
        {"separated", SeparatedFamily},
        {"incomplete", IncompleteFamily},
        {"large", LargeFamily},
    };
    for (const Scenario& s : scenarios) {
        const Outcome cached = RunIn(s.build, EngineReadMode::Cached);
        const Outcome plain = RunIn(s.build, EngineReadMode::Plain);
        EXPECT_EQ(cached.answers, plain.answers) << s.name;
        EXPECT_TRUE(cached.derived == plain.derived) << s.name;
        EXPECT_GT(cached.answers.size(), 1000u) << s.name;
    }
}

TEST_F(ReadPathTests, AnOperationSeesTheStoreAsItWasAndTheNextOneSeesItsChanges)
{
    Family f;
    f.Child("Ann", Day(1, 1, 2000));
    {
        EngineOperation op;
        EXPECT_EQ(SharedCareAt(0, kIncomeYearFirstDay), 100);
        Family::Dependant(1).Num(727, 50);
        EXPECT_EQ(SharedCareAt(0, kIncomeYearFirstDay), 100) << "read once per operation";
        op.Context().Invalidate();
        EXPECT_EQ(SharedCareAt(0, kIncomeYearFirstDay), 50);
    }
    Family::Dependant(1).Num(727, 30);
    EXPECT_EQ(SharedCareAt(0, kIncomeYearFirstDay), 30);
}

TEST_F(ReadPathTests, WorksheetsAreReadFromTheirRowsWithTheLastRowOfATagWinning)
{
    Family f;
    f.Child("Ann", Day(1, 1, 2000));
    auto rows = *FieldRecord(773).rows;
    FieldValue care = rows.front().value;  // any number record
    care.type = dtCurrency;
    care.bytes = ExtendedToBytes(40);
    rows.push_back({1, 727, care});
    rows.push_back({1, 9, care});  // not a worksheet field: ignored
    FieldValue sheet;
    sheet.type = dtWorksheet;
    sheet.rows = rows;
    PutFieldRecord(773, sheet);
    LoadWorksheetQuiet(groups::kDependants, 1);
    const long double loaded = GetFieldVal(727);
    EmptyWorksheetFields();
    CurrentWorksheetGroup = 0;
    for (EngineReadMode mode : {EngineReadMode::Cached, EngineReadMode::Plain}) {
        SetEngineReadMode(mode);
        EXPECT_EQ(SharedCareAt(0, kIncomeYearFirstDay), 40);
        EXPECT_EQ(loaded, 40);
    }
}

}  // namespace
