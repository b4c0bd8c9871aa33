// The store's change count: every kind of write that changes what a reader sees moves it on, and
// a write that changes nothing leaves it, so readings keyed on it are neither stale nor wasted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "field_store.h"
#include "return_file.h"
#include "tags.h"

namespace {

// Worksheet group used by every worksheet case; kGroupTag is the tag whose record holds that
// group's saved rows, read and put back whole by the row cases below.
constexpr int kGroup = 22;
constexpr int kGroupTag = kGroup + kWorksheetTagBase;

// One parameterised case: `prepare` sets up state whose own changes must not count, `write` is the
// step under test, and `changes` says whether the count must differ afterwards.
struct Write {
    const char* what;
    std::function<void()> prepare;  // runs before the count is read
    std::function<void()> write;
    bool changes;
};

// Lets GoogleTest print a case by its `what` text in test names and failure output instead of
// dumping the std::function members.
void PrintTo(const Write& w, std::ostream* os) { *os << w.what; }

// Each case gets a fresh store and frees it afterwards, so no case sees fields, worksheets or
// rollover entries left by another.
class StoreGenerationTest : public testing::TestWithParam<Write> {
protected:
    void SetUp() override { CreateFieldStore(); }
    void TearDown() override { FreeFieldStore(); }
};

TEST_P(StoreGenerationTest, MovesOnExactlyWhenTheContentsChange)
{
    const Write& w = GetParam();
    if (w.prepare) w.prepare();
    // Read after `prepare`, so the comparison isolates the single write; for the "same" cases
    // prepare has already stored the identical value, making the write a no-op.
    const auto before = StoreGeneration();
    w.write();
    // Only whether the count moved is checked, not by how much, so a write may bump it more than
    // once.
    EXPECT_EQ(StoreGeneration() != before, w.changes);
}

// A dependant worksheet 1 saved with a name and an income amount, then emptied from the fields.
void SavedSheet()
{
    LoadWorksheetQuiet(kGroup, 1);
    SetFieldStr(710, "Ann");
    SetFieldVal(725, 100);
    SaveWorksheetQuiet(kGroup, 1);
}

// Cases come in pairs where possible: a write that changes content, and the same write repeated or
// a clear of an empty field, which must leave the count alone.
const Write kWrites[] = {
    {"number", nullptr, [] { SetFieldVal(1246, 5); }, true},
    {"same number", [] { SetFieldVal(1246, 5); }, [] { SetFieldVal(1246, 5); }, false},
    {"zero into an empty field", nullptr, [] { SetFieldVal(1246, 0); }, true},  // its type appears
    {"text", nullptr, [] { SetFieldStr(1269, "1"); }, true},
    {"same text", [] { SetFieldStr(1269, "1"); }, [] { SetFieldStr(1269, "1"); }, false},
    {"list", nullptr, [] { SetFieldLst(1264, FieldList{"Bob"}); }, true},
    {"same list", [] { SetFieldLst(1264, FieldList{"Bob"}); }, [] { SetFieldLst(1264, FieldList{"Bob"}); }, false},
    {"empty list where none was", nullptr, [] { SetFieldLst(1264, FieldList{}); }, true},
    {"list line", [] { SetFieldLst(1264, FieldList{"Bob"}); }, [] { SetFieldLst(1264, FieldList{"Rob"}); }, true},
    {"check", nullptr, [] { SetFieldChecked(1290); }, true},
    {"same check", [] { SetFieldChecked(1290); }, [] { SetFieldChecked(1290); }, false},
    {"uncheck", [] { SetFieldChecked(1290); }, [] { SetFieldUnchecked(1290); }, true},
    {"paired partner cleared", [] { SetFieldChecked(10); }, [] { SetFieldChecked(9); }, true},
    {"type", nullptr, [] { SetFieldType(1109, dtCheckbox); }, true},
    {"clear", [] { SetFieldVal(1246, 5); }, [] { ClearField(1246); }, true},
    {"clear of an empty field", nullptr, [] { ClearField(1246); }, false},
    {"clear all", [] { SetFieldStr(1269, "1"); }, [] { ClearAllFields(); }, true},
    {"record", nullptr, [] {
         // A record built by hand and stored through PutFieldRecord, so writes that bypass the
         // typed setters must also move the count.
         FieldValue v;
         v.type = dtSmallStr;
         v.bytes[0] = 1;
         v.bytes[1] = 'x';
         PutFieldRecord(1269, v);
     }, true},
    {"open worksheet field 710", [] { LoadWorksheetQuiet(kGroup, 1); }, [] { SetFieldStr(710, "Ann"); }, true},
    {"open worksheet field 1200", nullptr, [] { SetFieldVal(1200, 3); }, true},
    {"worksheet saved", [] { LoadWorksheetQuiet(kGroup, 1); SetFieldStr(710, "Ann"); }, [] { SaveWorksheetQuiet(kGroup, 1); }, true},
    {"worksheet loaded again", [] { SavedSheet(); LoadWorksheetQuiet(kGroup, 1); }, [] { LoadWorksheetQuiet(kGroup, 1); },
     false},
    {"worksheet loaded", SavedSheet, [] { LoadWorksheetQuiet(kGroup, 1); }, true},
    {"a worksheet row dropped", SavedSheet, [] {
         // Copies the saved rows, drops the last one and stores the shorter record; the next case
         // stores the copy unchanged and expects no move.
         FieldValue rows = FieldRecord(kGroupTag);
         rows.rows->pop_back();
         PutFieldRecord(kGroupTag, rows);
     }, true},
    {"worksheet rows put back as they were", SavedSheet, [] { PutFieldRecord(kGroupTag, FieldRecord(kGroupTag)); }, false},
    {"worksheet fields emptied", [] { SetFieldVal(1150, 2); }, [] { EmptyWorksheetFields(); }, true},
    {"rollover taken", [] { SetFieldLst(tags::file::kRollover, FieldList{"A"}); }, [] { RolloverTake("A"); }, true},
    {"rollover not found", [] { SetFieldLst(tags::file::kRollover, FieldList{"A"}); }, [] { RolloverTake("B"); }, false},
    {"new store", [] { SetFieldStr(1269, "1"); }, [] { CreateFieldStore(); }, true},
    {"new empty store", nullptr, [] { CreateFieldStore(); }, true},  // another file, even if alike
    {"store freed", nullptr, [] { FreeFieldStore(); }, true},
    {"reads", [] { SavedSheet(); }, [] {
         (void)GetFieldText(1246);
         (void)GetFieldLst(1264);
         (void)FieldRecord(kGroupTag);
         (void)WorksheetHasRows(kGroup);
     }, false},
};

INSTANTIATE_TEST_SUITE_P(Writes, StoreGenerationTest, testing::ValuesIn(kWrites));

// After a free and a new store with the same content, the count must still be higher than any seen
// before, so a reading keyed on the old value is never mistaken for current.
TEST(StoreGeneration, NeverRepeatsAfterANewStore)
{
    CreateFieldStore();
    SetFieldStr(1269, "1");
    const auto seen = StoreGeneration();
    FreeFieldStore();
    CreateFieldStore();
    SetFieldStr(1269, "1");
    EXPECT_GT(StoreGeneration(), seen);
    FreeFieldStore();
}

}  // namespace
