// The check of the whole claim.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "claim_validation.h"
#include "engine_test.h"

using namespace fixture;

namespace {

const int S = kIncomeYearFirstDay;
const int E = kIncomeYearLastDay;

class ClaimValidationTests : public EngineTest {};

// A claim with nothing missing: a spouse all year, one payer, a two-year-old with every answer.
void CompleteClaim(Family& f)
{
    // This is the baseline: every case in EachGapGivesItsWarning starts from this family, so any
    // warning a case expects comes from its own change alone.
    f.Income(20000).Str(1269, "1");
    f.Spouse("Jo").SpouseIncome(1000).Str(1106, "1");
    f.Marital("Jo", S, E);
    f.Table(1264, {"Alex"}).Str(1257, "1");
    f.Child("Ann", Day(1, 1, 2000)).Str(1106, "1");
}

FieldList Warnings(bool* valid = nullptr)
{
    // Seeding the list with "stale" shows that ValidateClaim replaces the list's content: an empty
    // result means the old entry was cleared.
    FieldList lines{"stale"};
    const bool result = ValidateClaim(lines);
    // The result is written only when the caller passes a pointer.
    if (valid) *valid = result;
    return lines;
}

// Builds one expected warning as three consecutive strings: item, row and text; the tests use row
// -1 for gaps in a whole table or answer, such as a missing payers table.
FieldList W(int item, int row, const std::string& text) { return {std::to_string(item), std::to_string(row), text}; }

// Concatenates several warnings into one flat list in the order given, matching how ValidateClaim
// fills it.
FieldList Join(std::initializer_list<FieldList> parts)
{
    FieldList all;
    for (const FieldList& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::string kTable = "Family circumstance period table needs to be completed";
const std::string kDates = "Missing or overlapping dates in marital status table";
const std::string kAge = "Dependant age missing";
const std::string kAti = "Dependant ATI details missing";
const std::string kCircumstances = "Dependant circumstance data incomplete";
const std::string kPayers = "Maintenance payers information required";
const std::string kDependantMaintenance = "Dependant maintenance information required";
const std::string kSpousal = "Spousal maintenance information required";

TEST_F(ClaimValidationTests, ACompleteClaimIsValidAndTheStoreIsUntouched)
{
    Family f;
    CompleteClaim(f);
    std::vector<FieldValue> before;
    // Snapshots every field record from 1 to kMaxFieldTag; before is indexed by tag - 1.
    for (int tag = 1; tag <= kMaxFieldTag; ++tag) before.push_back(FieldRecord(tag));
    // Clearing the flag first means that a true value afterwards could only come from validation
    // writing to the store.
    DataChanged = false;
    bool valid = false;
    EXPECT_EQ(Warnings(&valid), FieldList{});
    EXPECT_TRUE(valid);
    for (int tag = 1; tag <= kMaxFieldTag; ++tag) EXPECT_EQ(FieldRecord(tag), before[tag - 1]) << tag;
    EXPECT_FALSE(DataChanged);
}

TEST_F(ClaimValidationTests, EachGapGivesItsWarning)
{
    struct Case {
        const char* name;
        std::function<void(Family&)> change;
        FieldList expected;
    };
    const int jan1 = Day(1, 1, 2003);
    // The birth dates sit on the 1 July boundary: 01/07/1997 is 5 on the first day of the year and
    // 02/07/1997 only 4, 01/07/1977 is 25 and 01/07/1976 already 26, so these cases pin which side
    // of each age limit the income question falls on; 8,346 and 8,347 do the same for the
    // circumstance answers.
    const Case cases[] = {
        {"no marital status table", [](Family&) { SetFieldType(1250, dtNone); }, W(21, -1, kTable)},
        {"no spouse: the table is not checked", [](Family& f) { f.Str(1269, "0").Table(1250, {}); }, {}},
        {"no separation, no blended family, a spouse on 1 July: not asked",
         [](Family& f) { f.Check(1255).Check(1256).Check(1275).Table(1250, {}); }, {}},
        {"names compare exactly", [&](Family& f) { f.Table(1250, {}).Marital("jo", S, E); },
         W(21, 0, "Jo Not in marital status table")},
        {"two rows on one day", [&](Family& f) { f.Marital("Single", jan1, jan1); }, W(21, 1, kDates)},
        {"a day in no row", [&](Family& f) { f.Table(1250, {}).Marital("Jo", S, jan1 - 1).Marital("Jo", jan1 + 1, E); },
         W(21, 1, kDates)},
        {"a row without an end date covers nothing",
         [&](Family& f) { f.Table(1250, {}).Marital("Jo", S, jan1).Row(1250, {"Single", Text(jan1 + 1), "", ""}); },
         W(21, 1, kDates)},
        {"no date of birth", [](Family&) { Family::Dependant(1).Str(713, "  /  /    "); }, W(27, 0, kAge)},
        {"a 17-year-old without one income amount", [](Family&) { Family::Dependant(1).Str(713, "01/07/1985").Clear(723); },
         W(30, 0, kAti)},
        {"a 10-year-old in education all year need not give income",
         [](Family&) { Family::Dependant(1).Str(713, "01/07/1992").Clear(723).Check(734); }, {}},
        {"a 10-year-old not studying must", [](Family&) { Family::Dependant(1).Str(713, "01/07/1992").Clear(723); },
         W(30, 0, kAti)},
        {"a 4-year-old need not", [](Family&) { Family::Dependant(1).Str(713, "02/07/1997").Clear(723); }, {}},
        {"a 5-year-old must", [](Family&) { Family::Dependant(1).Str(713, "01/07/1997").Clear(723); }, W(30, 0, kAti)},
        {"a 25-year-old must", [](Family&) { Family::Dependant(1).Str(713, "01/07/1977").Clear(723); }, W(30, 0, kAti)},
        {"a 26-year-old need not", [](Family&) { Family::Dependant(1).Str(713, "01/07/1976").Clear(723); }, {}},
        {"departed for good before the year",
         [](Family&) { Family::Dependant(1).Str(713, "01/07/1985").Clear(723).Clear(727).Check(1101).Away(S - 1, std::nullopt); },
         {}},
        {"two missing answers give one warning", [](Family&) { Family::Dependant(1).Clear(727).Clear(1104); },
         W(32, 0, kCircumstances)},
        {"a 20-year-old earning 8346 must answer",
         [](Family&) { Family::Dependant(1).Str(713, "01/07/1982").Num(725, 8346).Clear(731); }, W(32, 0, kCircumstances)},
        {"a 20-year-old earning 8347 need not",
         [](Family&) { Family::Dependant(1).Str(713, "01/07/1982").Num(725, 8347).Clear(731); }, {}},
        {"no payers table", [](Family&) { SetFieldType(1264, dtNone); }, W(39, -1, kPayers)},
        {"no payers: the box answers it", [](Family& f) { SetFieldType(1264, dtNone); f.Check(1265); }, {}},
        {"a relevant dependant without its maintenance answer", [](Family&) { Family::Dependant(1).Clear(1106); },
         W(51, -1, kDependantMaintenance)},
        {"spousal maintenance not answered", [](Family& f) { f.Str(1257, "2"); }, W(43, -1, kSpousal)},
        {"a spouse without its maintenance answer", [](Family&) { Family::SpouseSheet(1).Clear(1106); }, W(43, -1, kSpousal)},
        {"no payer named: spousal maintenance not needed", [](Family& f) { f.Str(1257, "").Table(1264, {" "}); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh, complete family, so no change carries over to the next
        // case.
        Family f;
        CompleteClaim(f);
        c.change(f);
        bool valid = true;
        EXPECT_EQ(Warnings(&valid), c.expected) << c.name;
        // Any warning at all makes the claim invalid, and an empty list makes it valid.
        EXPECT_EQ(valid, c.expected.empty()) << c.name;
    }
}

TEST_F(ClaimValidationTests, WarningsComeInTheirOrder)
{
    Family f;
    f.Str(1269, "1");
    f.Spouse("Jo").SpouseIncome(1000);
    f.Spouse("Sam").SpouseIncome(1000);
    // Sam has a worksheet but no table row, and Kim's one-day row overlaps Jo's on the first day,
    // which gives the two marital warnings.
    f.Marital("Jo", S, E).Marital("Kim", S, S);
    f.Table(1264, {"Alex"});
    f.Child("NoAge", 0);
    Family::Dependant(1).Clear(713);
    f.Child("Teen", Day(1, 7, 1985)).Clear(719).Clear(730);
    f.Child("Kid", Day(1, 1, 2000)).Clear(727);
    f.Child("Young", Day(1, 1, 2000));
    // The order is not by item number: the dependant maintenance warning (51) comes before the
    // spousal one (43).
    const FieldList expected = Join({
        W(21, 1, "Sam Not in marital status table"),
        W(21, 1, kDates),
        W(27, 0, kAge),
        W(30, 1, kAti),
        W(32, 1, kCircumstances),
        W(32, 2, kCircumstances),
        W(51, -1, kDependantMaintenance),
        W(43, -1, kSpousal),
    });
    EXPECT_EQ(Warnings(), expected);

    // WarningsFromLines reads the flat list back, three strings at a time, into Warning values.
    const std::vector<Warning> warnings = WarningsFromLines(expected);
    ASSERT_EQ(warnings.size(), 8u);
    EXPECT_EQ(warnings[0], (Warning{21, 1, "Sam Not in marital status table"}));
    EXPECT_EQ(warnings[3], (Warning{30, 1, kAti}));
    // A row that is not a number, followed by a leftover pair, yields no warnings at all rather
    // than a partial list.
    EXPECT_EQ(WarningsFromLines({"21", "x", "text", "30", "2"}), std::vector<Warning>{});
}

}  // namespace
