// The maintenance-relevant list is kept until the store changes. The family has a spouse with an
// unfinished income, so every computation of the list that tests the family's income shows the
// engine's one box about it: a box, or a new list, means the list was computed again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_test.h"
#include "maintenance.h"

using namespace fixture;

namespace {

void BuildFamily()
{
    Family f;
    f.Income(20000).Check(1255).Check(1275);  // spouse Jo all year, no marital table
    f.Spouse("Jo").SpouseIncome(1000).Clear(719);
    f.Child("Ann", Day(1, 1, 2000));
}

struct Change {
    const char* what;
    std::function<void()> change;
    bool box;  // computed again, and the income was tested
    FieldList after;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class RelevantMemoTest : public EngineTest, public testing::WithParamInterface<Change> {
protected:
    FieldList Relevant(bool computed)
    {
        if (computed) prompts.Expect(PromptAnswer::Ok);
        FieldList list{"stale"};
        MaintenanceRelevantDependants(list);
        EXPECT_EQ(prompts.Shown().size(), computed ? 1u : 0u);
        prompts.Clear();
        return list;
    }
};

const FieldList kAnn = {"0=Ann"};

TEST_P(RelevantMemoTest, ComputedAgainExactlyAfterAChange)
{
    const Change& c = GetParam();
    BuildFamily();
    ASSERT_EQ(Relevant(true), kAnn);
    c.change();
    EXPECT_EQ(Relevant(c.box), c.after);
    EXPECT_EQ(Relevant(false), c.after);  // and kept from then on
}

const Change kChanges[] = {
    {"nothing", [] {}, false, kAnn},
    {"the same value again", [] { SetFieldVal(96, 20000); }, false, kAnn},
    {"a field nothing reads", [] { SetFieldStr(1500, "x"); }, true, kAnn},
    {"the claimant's income", [] { SetFieldVal(96, 200000); }, true, {}},
    // Not resident on any day: the income is never tested, the list is new.
    {"a claimant's table", [] { SetFieldLst(1266, FieldList{"Not Australian resident", "01/07/2002", "30/06/2003"}); },
     false, {}},
    {"a dependant's worksheet", [] { Family::Dependant(1).Num(727, 5); }, true, {}},
    {"a spouse's worksheet", [] { Family::SpouseSheet(1).Num(717, 90000); }, true, {}},
    {"an open worksheet field", [] { LoadWorksheetQuiet(groups::kDependants, 1); SetFieldStr(1150, "x"); }, true, kAnn},
    {"an open worksheet's field 750", [] { SetFieldVal(750, 1); }, true, kAnn},
    {"a store made anew with the same family", BuildFamily, true, kAnn},
};

INSTANTIATE_TEST_SUITE_P(Changes, RelevantMemoTest, testing::ValuesIn(kChanges));

// The plain reading is the reference of the cached one: it never answers from memory.
TEST_F(RelevantMemoTest, PlainReadingAlwaysComputes)
{
    BuildFamily();
    SetEngineReadMode(EngineReadMode::Plain);
    EXPECT_EQ(Relevant(true), kAnn);
    EXPECT_EQ(Relevant(true), kAnn);
}

}  // namespace
