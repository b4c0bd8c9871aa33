/*
 * Tests the field store, a table of typed values indexed by tag, through the functions that set,
 * read, show, convert and clear those values. Each test starts from a fresh store with DataChanged
 * and DeveloperMode cleared, and its scripted prompts fail the test on any box the test did not
 * expect. Most tests are tables of cases run in a loop, each under SCOPED_TRACE and most on a
 * freshly created store. Worksheet tests move values between the open worksheet fields and a
 * group's row list, which lives in a single tag. Later tests cover lodgment, the rollover list,
 * prompts and bad input; per the expectations, invalid tags and type mismatches change nothing,
 * and mismatches show a debug box only in developer mode.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "field_store.h"
#include "scripted_prompts.h"

// Readable failures for row lists.
void PrintTo(const WorksheetRow& row, std::ostream* os)
{
    *os << "{ws " << row.number << ", tag " << row.tag << ", " << DataTypeName(row.value.type) << "}";
}

namespace {

// The tests pair worksheet group 22 with tag 773 and group 1249 with tag 2000, so the group and
// its tag are 751 apart in both cases.
constexpr int kTag = 500;     // an ordinary tag with no fixed meaning
constexpr int kGroup = 22;    // dependants
constexpr int kGroupTag = 773;

// Builds a record directly rather than through a setter, so a test can pair number bytes with any
// type, including one that a setter would refuse.
FieldValue Num(TDataType type, long double value)
{
    FieldValue f;
    f.type = type;
    f.bytes = ExtendedToBytes(value);
    return f;
}

// Lays text out the way an inline small string is held: byte 0 is the length and the characters
// follow it. Callers pass at most nine characters, which is the room left after the length byte in
// the ten value bytes.
FieldValue Small(const std::string& text)
{
    FieldValue f;
    f.type = dtSmallStr;
    f.bytes[0] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) f.bytes[i + 1] = static_cast<std::uint8_t>(text[i]);
    return f;
}

// Owned text lives in the text member, not in the value bytes; the setters use this form for texts
// of ten characters or more.
FieldValue Owned(const std::string& text)
{
    FieldValue f;
    f.type = dtString;
    f.text = text;
    return f;
}

// A tick is byte 0 set to 1. Every other value byte stays zero, so records built here compare
// equal to the ones the setters produce.
FieldValue Box(bool checked)
{
    FieldValue f;
    f.type = dtCheckbox;
    f.bytes[0] = checked ? 1 : 0;
    return f;
}

// Takes an optional list so that tests can store an absent list as well as an empty one; both read
// back as empty.
FieldValue List(std::optional<FieldList> lines)
{
    FieldValue f;
    f.type = dtList;
    f.list = std::move(lines);
    return f;
}

// Takes optional rows for the same reason: an absent row list and an empty one can be stored and
// told apart, but both show as empty.
FieldValue Sheet(std::optional<std::vector<WorksheetRow>> rows)
{
    FieldValue f;
    f.type = dtWorksheet;
    f.rows = std::move(rows);
    return f;
}

// The worksheet number is narrowed to 16 bits, matching the type of the row's number member.
WorksheetRow Row(int number, int tag, FieldValue value)
{
    return {static_cast<std::int16_t>(number), tag, std::move(value)};
}

class FieldStoreTest : public ::testing::Test {
protected:
    // CreateFieldStore gives each test an empty table. DataChanged and DeveloperMode are globals,
    // so they are reset here so that one test cannot leak state into the next.
    void SetUp() override
    {
        CreateFieldStore();
        DataChanged = false;
        DeveloperMode = false;
        prompts.onUnexpected = [](const std::string& m) { ADD_FAILURE() << m; };
    }
    // DeveloperMode is turned off again after each test, because several tests switch it on and it
    // is not part of the store.
    void TearDown() override { DeveloperMode = false; }

    // Dereferences the row list without a check, so call it only while tag 773 holds a worksheet
    // that has a row list.
    static const std::vector<WorksheetRow>& Rows() { return *FieldRecord(kGroupTag).rows; }

    ScriptedPrompts prompts;
};

// --- Types and display ------------------------------------------------------------------------------

TEST_F(FieldStoreTest, TypeTransitions)
{
    // Ten characters is the shortest text that leaves inline storage. The nine-character case just
    // below stays a dtSmallStr.
    const std::string longText = "ten chars!";
    struct Case {
        const char* name;
        std::function<void()> act;
        TDataType type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"number on a new tag", [] { SetFieldVal(kTag, 1234.4L); }, dtCurrency, "1234"},
        {"integer on a new tag", [] { SetFieldInt(kTag, -7); }, dtCurrency, "-7"},
        {"nine characters stay inline", [] { SetFieldStr(kTag, "123456789"); }, dtSmallStr, "123456789"},
        {"ten characters are owned", [&] { SetFieldStr(kTag, longText); }, dtString, longText},
        {"short text replaces a long one",
         [&] { SetFieldStr(kTag, longText); SetFieldStr(kTag, "abc"); }, dtSmallStr, "abc"},
        {"check on a new tag", [] { SetFieldChecked(kTag); }, dtCheckbox, "X"},
        {"uncheck on a new tag", [] { SetFieldUnchecked(kTag); }, dtCheckbox, ""},
        {"list on a new tag", [] { SetFieldLst(kTag, FieldList{"a", "b"}); }, dtList, "a\r\nb\r\n"},
        {"dollars to cents keep the number",
         [] { SetFieldVal(kTag, 12.75L); SetFieldType(kTag, dtCurrencyCnt); }, dtCurrencyCnt, "12.75"},
        {"cents back to dollars",
         [] { SetFieldVal(kTag, 12.75L); SetFieldType(kTag, dtCurrencyCnt); SetFieldType(kTag, dtCurrency); },
         dtCurrency, "13"},
        {"currency read as numeric keeps its bytes",
         [] { SetFieldVal(kTag, 2.5L); SetFieldType(kTag, dtNumeric); }, dtNumeric, "2"},
        {"owned text dropped by a type change",
         [&] { SetFieldStr(kTag, longText); SetFieldType(kTag, dtSmallStr); }, dtSmallStr, ""},
        {"list dropped by a type change",
         [] { SetFieldLst(kTag, FieldList{"a"}); SetFieldType(kTag, dtList); }, dtList, ""},
        {"number to none", [] { SetFieldVal(kTag, 3); SetFieldType(kTag, dtNone); }, dtNone, ""},
        {"number bytes read as a small string stay within the value",
         [] {
             // A number record whose first byte claims 255 characters. Read as a small string,
             // only the nine bytes after it exist, so the text comes out as "abcdefghi" and the
             // read stays inside the ten bytes.
             FieldValue f = Num(dtCurrency, 0);
             f.bytes = {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
             PutFieldRecord(kTag, f);
             SetFieldType(kTag, dtSmallStr);
         },
         dtSmallStr, "abcdefghi"},
        {"small string read as a check box", [] { SetFieldStr(kTag, "ab"); SetFieldType(kTag, dtCheckbox); },
         dtCheckbox, "X"},
        {"cleared currency keeps its type", [] { SetFieldVal(kTag, 5); ClearField(kTag); }, dtCurrency, ""},
        {"cleared small string keeps its type", [] { SetFieldStr(kTag, "ab"); ClearField(kTag); }, dtSmallStr, ""},
        {"cleared check box keeps its type", [] { SetFieldChecked(kTag); ClearField(kTag); }, dtCheckbox, ""},
        {"cleared owned text becomes none", [&] { SetFieldStr(kTag, longText); ClearField(kTag); }, dtNone, ""},
        {"cleared list becomes none", [] { SetFieldLst(kTag, FieldList{"a"}); ClearField(kTag); }, dtNone, ""},
        {"cleared worksheet becomes none",
         [] { PutFieldRecord(kTag, Sheet(std::vector{Row(1, 711, Owned("a long text"))})); ClearField(kTag); },
         dtNone, ""},
    };
    // Each case starts on an empty store, so a type left behind by an earlier case cannot steer
    // the next transition.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateFieldStore();
        c.act();
        EXPECT_EQ(GetFieldType(kTag), c.type);
        EXPECT_EQ(GetFieldText(kTag), c.text);
    }
}

TEST_F(FieldStoreTest, DisplayTextAndEmptiness)
{
    // NaN is shown as the text "NAN" and does not count as empty; only a zero-like magnitude
    // counts as empty for currency.
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Case {
        FieldValue value;
        std::string text;
        bool empty;
    };
    // Currency rounds to whole dollars with halves away from zero, so 2.5 shows as "3". Numeric
    // rounds halves to even, so 2.5 shows as "2" and 3.5 as "4". A currency below 0.001 in
    // magnitude, such as 0.0009, shows as "" and counts as empty, while 0.002 shows as "0". Cents
    // show two places as typed: 1.005 shows as "1.01".
    const std::vector<Case> cases = {
        {Num(dtCurrency, 1234.4L), "1234", false},
        {Num(dtCurrency, 1499.6L), "1500", false},
        {Num(dtCurrency, 2.5L), "3", false},  // money rounds halves away from zero
        {Num(dtCurrency, -1499.6L), "-1500", false},
        {Num(dtCurrency, 0.0009L), "", true},
        {Num(dtCurrency, -0.0009L), "", true},
        {Num(dtCurrency, 0.002L), "0", false},
        {Num(dtCurrency, -0.4L), "0", false},
        {Num(dtCurrency, 99999999.5L), "100000000", false},
        {Num(dtCurrency, 123456789.4L), "123456789", false},  // nine digits: all shown, no exponent
        {Num(dtCurrency, nan), "NAN", false},
        {Num(dtCurrencyCnt, 1234.5L), "1234.50", false},
        {Num(dtCurrencyCnt, 1.005L), "1.01", false},  // as typed, although stored just below
        {Num(dtCurrencyCnt, 2.675L), "2.68", false},
        {Num(dtCurrencyCnt, -7.1L), "-7.10", false},
        {Num(dtCurrencyCnt, 0.004L), "0.00", false},
        {Num(dtCurrencyCnt, 1234567890.12L), "1234567890.12", false},
        {Num(dtCurrencyCnt, 99.999L), "100.00", false},
        {Num(dtNumeric, 2.5L), "2", false},  // halves to even, as GetFieldInt
        {Num(dtNumeric, 3.5L), "4", false},
        {Num(dtNumeric, -2.5L), "-2", false},
        {Num(dtNumeric, -0.4L), "0", false},
        {Num(dtNumeric, 1e20L), "100000000000000000000", false},
        {Num(dtNumeric, std::ldexp(1.0L, 200)), "1606938044258990275541962092341162602522202993782792835301376", false},
        {Small("  \t "), "  \t ", true},
        {Small("\xA0"), "\xA0", false},  // a no-break space is a character, not blank
        {Owned("  a text with spaces  "), "  a text with spaces  ", false},
        {Box(true), "X", false},
        {Box(false), "", true},
        {List(FieldList{"one", "", "three"}), "one\r\n\r\nthree\r\n", false},
        {List(FieldList{}), "", true},
        {List(std::nullopt), "", true},
        {Sheet(std::vector{Row(1, 710, Small("a"))}), "", false},
        {Sheet(std::vector<WorksheetRow>{}), "", true},
        {Sheet(std::nullopt), "", true},
        {FieldValue{}, "", true},
    };
    // The store is not recreated between these cases: PutFieldRecord replaces the whole record at
    // the same tag each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << DataTypeName(c.value.type) << " shown as \"" << c.text << "\"");
        PutFieldRecord(kTag, c.value);
        EXPECT_EQ(GetFieldText(kTag), c.text);
        EXPECT_EQ(FieldEmpty(kTag), c.empty);
        EXPECT_EQ(FieldFilled(kTag), !c.empty);
    }
}

// zeroTiny is what GetFieldVal returns when its second argument is true. The rows give 0.004 and
// 0.0049 reading as 0 while 0.005 keeps its value. GetFieldInt rounds halves to even (2.5 gives 2,
// -3.5 gives -4) and clamps at the int64 limits, as the two 1e30 rows show.
TEST_F(FieldStoreTest, NumbersRoundAndZeroTiny)
{
    struct Case {
        long double stored;
        long double zeroTiny;
        std::int64_t rounded;
    };
    const std::vector<Case> cases = {
        {0.004L, 0, 0},         {-0.004L, -0.004L, 0}, {0.005L, 0.005L, 0},   {0.0049L, 0, 0},
        {2.5L, 2.5L, 2},        {3.5L, 3.5L, 4},       {-2.5L, -2.5L, -2},    {-3.5L, -3.5L, -4},
        {2.4999L, 2.4999L, 2},  {-1.5001L, -1.5001L, -2},
        {1e30L, 1e30L, std::numeric_limits<std::int64_t>::max()},
        {-1e30L, -1e30L, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(c.stored));
        SetFieldVal(kTag, c.stored);
        EXPECT_EQ(GetFieldVal(kTag, true), c.zeroTiny);
        EXPECT_EQ(GetFieldVal(kTag, false), c.stored);
        EXPECT_EQ(GetFieldInt(kTag), c.rounded);
    }
    // NaN has no integer to round to, and GetFieldInt returns 0 for it.
    SetFieldVal(kTag, std::numeric_limits<long double>::quiet_NaN());
    EXPECT_EQ(GetFieldInt(kTag), 0);
}

TEST_F(FieldStoreTest, NumbersKeepTheirTenBytesExactly)
{
    // These are the ten bytes of the x87 extended format, least significant byte first: a 64-bit
    // mantissa with an explicit leading bit, then a 15-bit exponent biased by 16383 with the sign
    // in its top bit. For 1.0 that exponent is 0x3FFF; for -2.0 it is 0x4000 with the sign set,
    // which gives 0xC000.
    EXPECT_EQ(ExtendedToBytes(1.0L), (ValueBytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    EXPECT_EQ(ExtendedToBytes(-2.0L), (ValueBytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}));
    // Extremes and the sign of zero survive a store and read unchanged.
    const long double values[] = {0.1L, -1234.56L, std::numeric_limits<long double>::denorm_min(),
                                  std::numeric_limits<long double>::max(), -0.0L};
    // The comparison is done on bytes rather than on values, so -0.0 must keep its sign bit and
    // the denormal must keep its exact mantissa.
    for (long double v : values) {
        SetFieldVal(kTag, v);
        EXPECT_EQ(FieldRecord(kTag).bytes, ExtendedToBytes(v));
        EXPECT_EQ(ExtendedToBytes(GetFieldVal(kTag)), ExtendedToBytes(v));
    }
}

// A 300-character text is stored cut to its first 255 characters.
TEST_F(FieldStoreTest, TextsAreCutTo255)
{
    const std::string text(300, 'y');
    SetFieldStr(kTag, text);
    EXPECT_EQ(GetFieldStr(kTag), text.substr(0, 255));
    // Setting the same long text again compares against the stored value after the cut, so nothing
    // is seen to change and DataChanged stays false.
    DataChanged = false;
    SetFieldStr(kTag, text);  // the same text after the cut: no change
    EXPECT_FALSE(DataChanged);

    // Even a whole owned record longer than 255 characters reads back at 255.
    PutFieldRecord(kTag, Owned(text));
    EXPECT_EQ(GetFieldStr(kTag).size(), 255U);
}

TEST_F(FieldStoreTest, DataChangedOnlyWhenAValueChanges)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> act;
        bool changed;
    };
    // Zero or empty text on a new tag matches what the tag already reads as, so it is not a
    // change. Lists and whole-record puts never raise DataChanged. A tick on an unpaired new box
    // does raise it, and so does a tick that takes the tick away from box 10, its partner.
    const std::vector<Case> cases = {
        {"same number", [] { SetFieldVal(kTag, 5); }, [] { SetFieldVal(kTag, 5); }, false},
        {"other number", [] { SetFieldVal(kTag, 5); }, [] { SetFieldVal(kTag, 6); }, true},
        {"zero on a new tag", [] {}, [] { SetFieldVal(kTag, 0); }, false},
        {"same text", [] { SetFieldStr(kTag, "a"); }, [] { SetFieldStr(kTag, "a"); }, false},
        {"other text", [] { SetFieldStr(kTag, "a"); }, [] { SetFieldStr(kTag, "b"); }, true},
        {"empty text on a new tag", [] {}, [] { SetFieldStr(kTag, ""); }, false},
        {"list", [] {}, [] { SetFieldLst(kTag, FieldList{"a"}); }, false},
        {"tick an unpaired box", [] {}, [] { SetFieldChecked(kTag); }, true},
        {"tick a ticked box", [] { SetFieldChecked(kTag); }, [] { SetFieldChecked(kTag); }, false},
        {"tick takes the partner's tick", [] { SetFieldChecked(10); }, [] { SetFieldChecked(9); }, true},
        {"untick a ticked box", [] { SetFieldChecked(kTag); }, [] { SetFieldUnchecked(kTag); }, true},
        {"untick an unticked box", [] {}, [] { SetFieldUnchecked(kTag); }, false},
        {"whole record", [] {}, [] { PutFieldRecord(kTag, Owned("a long text")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateFieldStore();
        c.arrange();
        DataChanged = false;
        c.act();
        EXPECT_EQ(DataChanged, c.changed);
    }
}

// Each pair is a yes box and a no box. Ticking one clears the other, so at most one of the two is
// ticked; unticking a box leaves its partner as it was.
TEST_F(FieldStoreTest, PairedCheckBoxesHoldAtMostOneTick)
{
    const int pairs[][2] = {{9, 10},    {17, 18},   {19, 20},   {33, 34},   {132, 133},
                            {134, 135}, {136, 137}, {138, 139}, {140, 141}, {142, 143}};
    for (const auto& [yes, no] : pairs) {
        SCOPED_TRACE(testing::Message() << yes << "/" << no);
        EXPECT_EQ(PairedCheckbox(yes), no);
        EXPECT_EQ(PairedCheckbox(no), yes);
        SetFieldChecked(yes);
        SetFieldChecked(no);
        EXPECT_FALSE(FieldChecked(yes));
        EXPECT_TRUE(FieldChecked(no));
        SetFieldChecked(yes);
        EXPECT_TRUE(FieldChecked(yes));
        EXPECT_FALSE(FieldChecked(no));
        SetFieldUnchecked(no);  // leaves the partner alone
        EXPECT_TRUE(FieldChecked(yes));
    }
    // Boxes 11 and 12 are not a pair: PairedCheckbox gives 0 for 11, and ticking 11 leaves 12
    // ticked.
    SetFieldChecked(12);
    SetFieldChecked(11);
    EXPECT_EQ(PairedCheckbox(11), 0);
    EXPECT_TRUE(FieldChecked(12));
}

// --- Worksheets -------------------------------------------------------------------------------------

TEST_F(FieldStoreTest, SavingReplacesTheWorksheetsRowsInPlace)
{
    const FieldValue one = Num(dtCurrency, 1), five = Num(dtCurrency, 5), three = Num(dtCurrency, 3);
    struct Case {
        const char* name;
        std::vector<WorksheetRow> before;
        int number;
        std::function<void()> fill;
        std::vector<WorksheetRow> after;
    };
    // A save replaces all rows with the saved worksheet's number. Fields with empty values
    // (unticked, zero, empty text) make no row, but a blank " " still does. The new rows go in
    // descending tag order, and a worksheet with no name gets only a name row at 710.
    const std::vector<Case> cases = {
        {"unnamed and empty: only the name", {}, 3, [] {}, {Row(3, 710, Owned("Worksheet No 3"))}},
        {"empty values make no rows, the rest in descending tags",
         {},
         1,
         [] {
             SetFieldStr(710, "Kim");
             SetFieldVal(711, 5);
             SetFieldUnchecked(712);
             SetFieldVal(713, 0);
             SetFieldStr(714, "");
             SetFieldStr(715, " ");  // blank, but it shows: saved
             SetFieldChecked(1100);
             SetFieldStr(750, "kept");
             SetFieldLst(1199, FieldList{"l"});
         },
         {Row(1, 1199, List(FieldList{"l"})), Row(1, 1100, Box(true)), Row(1, 750, Small("kept")),
          Row(1, 715, Small(" ")), Row(1, 711, five), Row(1, 710, Small("Kim"))}},
        {"at the place of the last old row",
         {Row(1, 711, one), Row(2, 711, one), Row(1, 712, one), Row(3, 711, three)},
         1,
         [] { SetFieldStr(710, "A"); SetFieldVal(711, 5); },
         {Row(2, 711, one), Row(1, 711, five), Row(1, 710, Small("A")), Row(3, 711, three)}},
        {"appended when it had no rows",
         {Row(2, 711, one)},
         1,
         [] { SetFieldStr(710, "A"); },
         {Row(2, 711, one), Row(1, 710, Small("A"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateFieldStore();
        PutFieldRecord(kGroupTag, Sheet(c.before));
        c.fill();
        // Saving also closes the worksheet: both the current group and the current number go back
        // to 0.
        SaveWorksheetQuiet(kGroup, c.number);
        EXPECT_EQ(Rows(), c.after);
        EXPECT_EQ(CurrentWorksheetGroup, 0);
        EXPECT_EQ(CurrentWorksheetNumber, 0);
    }
}

TEST_F(FieldStoreTest, SavingEmptiesTheWorksheetFieldsButTag750)
{
    // The worksheet fields take in 710 to 749 and 1100 to 1199. Saving empties all of them to
    // dtNone, while tag 750 is saved as a row but keeps its value.
    for (int tag : {710, 749, 1100, 1199}) SetFieldStr(tag, "v");
    SetFieldStr(750, "kept");
    SetFieldStr(709, "outside");
    SaveWorksheetQuiet(kGroup, 1);
    for (int tag : {710, 749, 1100, 1199}) EXPECT_EQ(GetFieldType(tag), dtNone) << tag;
    EXPECT_EQ(GetFieldStr(750), "kept");
    EXPECT_EQ(GetFieldStr(709), "outside");
    // The five rows are 1199, 1100, 750, 749 and 710; 709 lies outside the fields. Tag 773 held no
    // row list beforehand, and the save created one.
    EXPECT_EQ(Rows().size(), 5U);  // also a group without a row list keeps what was saved
}

TEST_F(FieldStoreTest, LoadingFillsTheWorksheetFieldsFromItsRowsOnly)
{
    // Worksheet 2 owns the rows at 710, 1105, 5 and 1200. The rows at 1106 and the first 710
    // belong to worksheet 1.
    const std::vector<WorksheetRow> rows = {
        Row(1, 710, Small("Ann")), Row(2, 710, Small("Bob")), Row(2, 1105, Num(dtCurrency, 7)),
        Row(2, 5, Small("stray")), Row(1, 1106, Box(true)), Row(2, 1200, Small("z")),
    };
    PutFieldRecord(kGroupTag, Sheet(rows));
    SetFieldVal(711, 9);  // left over from another worksheet
    SetFieldStr(5, "mine");

    // Loading empties the worksheet fields before filling them, which is why 711, left over from
    // another worksheet, and 1106, owned by worksheet 1, both read as dtNone afterwards. Tag 1200
    // is filled even though it lies above 1199.
    LoadWorksheetQuiet(kGroup, 2);
    EXPECT_EQ(CurrentWorksheetGroup, kGroup);
    EXPECT_EQ(GetFieldStr(710), "Bob");
    EXPECT_EQ(GetFieldVal(1105), 7);
    EXPECT_EQ(GetFieldStr(1200), "z");
    EXPECT_EQ(GetFieldType(711), dtNone);
    EXPECT_EQ(GetFieldType(1106), dtNone);
    EXPECT_EQ(GetFieldStr(5), "mine");  // a row outside the worksheet fields never lands
    EXPECT_EQ(Rows(), rows);

    // Until SaveWorksheetQuiet runs, the rows still hold "Bob". The save writes "Robert" back, and
    // the reload of worksheet 2 then shows it.
    SetFieldStr(710, "Robert");  // the fields hold copies: the rows change only by saving
    EXPECT_EQ(Rows(), rows);
    SaveWorksheetQuiet(kGroup, 2);
    LoadWorksheetQuiet(kGroup, 2);
    EXPECT_EQ(GetFieldStr(710), "Robert");
    EXPECT_EQ(GetFieldVal(1105), 7);
    LoadWorksheetQuiet(kGroup, 1);
    EXPECT_EQ(GetFieldStr(710), "Ann");
    EXPECT_TRUE(FieldChecked(1106));
}

TEST_F(FieldStoreTest, WorksheetGroupsWithoutRows)
{
    // Loading a group that has no row list turns its tag into an empty worksheet with a row list.
    // That list is still empty, so the group has no rows until a save adds at least the name row.
    EXPECT_FALSE(WorksheetHasRows(kGroup));
    LoadWorksheetQuiet(kGroup, 1);
    EXPECT_EQ(GetFieldType(kGroupTag), dtWorksheet);
    EXPECT_TRUE(FieldRecord(kGroupTag).rows.has_value());
    EXPECT_FALSE(WorksheetHasRows(kGroup));
    EXPECT_TRUE(FieldEmpty(kGroupTag));
    SaveWorksheetQuiet(kGroup, 1);
    EXPECT_TRUE(WorksheetHasRows(kGroup));

    // A group tag holding any other type counts as having no rows, and so does a group whose tag
    // would lie outside the table.
    PutFieldRecord(kGroupTag, Small("odd"));
    EXPECT_FALSE(WorksheetHasRows(kGroup));
    EXPECT_FALSE(WorksheetHasRows(1249));  // tag 2000 does not exist
    EXPECT_FALSE(WorksheetHasRows(INT_MAX));
}

TEST_F(FieldStoreTest, AGroupTagHoldingAnotherTypeIsLeftAlone)
{
    // In both modes, loading and saving leave both the odd record and the open field untouched and
    // reset the current group. Developer mode adds one debug box for each call, each naming the
    // function that met the record.
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "user mode");
        CreateFieldStore();
        DeveloperMode = developer;
        PutFieldRecord(kGroupTag, Small("odd"));
        SetFieldStr(710, "Kim");
        prompts.Clear();
        if (developer) prompts.Expect(PromptAnswer::Ok).Expect(PromptAnswer::Ok);

        LoadWorksheetQuiet(kGroup, 1);
        SaveWorksheetQuiet(kGroup, 1);
        EXPECT_EQ(FieldRecord(kGroupTag), Small("odd"));
        EXPECT_EQ(GetFieldStr(710), "Kim");  // nothing of the open worksheet is lost
        EXPECT_EQ(CurrentWorksheetGroup, 0);
        const std::vector<std::string> expected =
            developer ? std::vector<std::string>{"DEBUG: bad field tag 773  DataType = dtSmallStr  Contents = odd  "
                                                 "Worksheet = 0 - not defined  LoadWorksheetQuiet",
                                                 "DEBUG: bad field tag 773  DataType = dtSmallStr  Contents = odd  "
                                                 "Worksheet = 0 - not defined  SaveWorksheetQuiet"}
                      : std::vector<std::string>{};
        std::vector<std::string> shown;
        for (const RecordedPrompt& p : prompts.Shown()) shown.push_back(p.text);
        EXPECT_EQ(shown, expected);
    }
}

// ClearAllFields reaches the open worksheet's fields and the group tag as well. Owned text and
// worksheets become dtNone, while a currency keeps its type and reads zero.
TEST_F(FieldStoreTest, ClearAllFieldsWithAWorksheetOpen)
{
    PutFieldRecord(kGroupTag, Sheet(std::vector{Row(1, 710, Owned("a long name"))}));
    LoadWorksheetQuiet(kGroup, 1);
    SetFieldVal(kTag, 5);
    SetFieldStr(kTag + 1, "a long text");
    ClearAllFields();
    EXPECT_EQ(GetFieldType(710), dtNone);
    EXPECT_EQ(GetFieldType(kGroupTag), dtNone);
    EXPECT_EQ(GetFieldType(kTag), dtCurrency);
    EXPECT_EQ(GetFieldVal(kTag), 0);
    EXPECT_EQ(GetFieldType(kTag + 1), dtNone);
}

TEST_F(FieldStoreTest, RowsNeverHoldWorksheets)
{
    // A row value cannot hold rows of its own: the nested worksheet loses its row list, and the
    // 300-character text is cut to 255 as it is put.
    FieldValue nested = Sheet(std::vector{Row(1, 710, Small("x"))});
    PutFieldRecord(kGroupTag, Sheet(std::vector{Row(1, 720, nested), Row(1, 721, Owned(std::string(300, 'q')))}));
    const auto& rows = Rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_FALSE(rows[0].value.rows.has_value());
    EXPECT_EQ(rows[1].value.text.size(), 255U);
}

// --- Lodgment, rollover and prompts ---------------------------------------------------------------

TEST_F(FieldStoreTest, LodgedNeedsAllDetailsAndTheMarker)
{
    struct Case {
        const char* reference;
        const char* date;
        const char* time;
        const char* marker;
        bool lodged;
    };
    // A file counts as lodged only when the reference at 1479, the date at 1478 and the time at
    // 1490 are not blank and tag 1491 holds the nine-digit marker; eight nines or an empty marker
    // are not enough.
    const std::vector<Case> cases = {
        {"R1", "01/07/2003", "10:00", "999999999", true},
        {"R1", "01/07/2003", "", "999999999", false},
        {"R1", "", "10:00", "999999999", false},
        {"   ", "01/07/2003", "10:00", "999999999", false},
        {"R1", "01/07/2003", "10:00", "99999999", false},
        {"R1", "01/07/2003", "10:00", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference << "|" << c.date << "|" << c.time << "|" << c.marker);
        CreateFieldStore();
        SetFieldStr(1479, c.reference);
        SetFieldStr(1478, c.date);
        SetFieldStr(1490, c.time);
        SetFieldStr(1491, c.marker);
        EXPECT_EQ(IsLodged(), c.lodged);
    }
}

TEST_F(FieldStoreTest, LodgedMessage)
{
    prompts.Expect(PromptAnswer::Ok);
    ShowLodgedMessage();
    ASSERT_EQ(prompts.Shown().size(), 1U);
    const RecordedPrompt& p = prompts.Shown()[0];
    EXPECT_EQ(p.icon, PromptIcon::Information);
    EXPECT_EQ(p.buttons, PromptButtons::Ok);
    EXPECT_EQ(p.caption, "Information");
    EXPECT_EQ(p.text,
              "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
              "You will not be able to change the information contained in this file.\r\n\r\n"
              "However, you can continue to view the details of this file.");
}

TEST_F(FieldStoreTest, RolloverList)
{
    // The rollover list lives at tag 1390. It contains a duplicate "A", which shows that Take
    // removes only the first match.
    const FieldList list = {"A", "B", "A", "FTB Spouse details - Jo"};
    enum Op { Has, Take, Prefix };
    struct Case {
        std::optional<FieldList> held;
        Op op;
        std::string label;
        bool result;
        std::optional<FieldList> after;
    };
    // Has compares the whole label and is case-sensitive, so "a" is not found and neither is a
    // bare prefix of an entry. Prefix matches the start of an entry, but an empty list gives false
    // even for the empty prefix. An absent list stays absent after Take.
    const std::vector<Case> cases = {
        {list, Take, "A", true, FieldList{"B", "A", "FTB Spouse details - Jo"}},
        {list, Take, "C", false, list},
        {list, Has, "A", true, list},
        {list, Has, "a", false, list},
        {list, Has, "FTB Spouse details - ", false, list},
        {list, Prefix, "FTB Spouse details - ", true, list},
        {list, Prefix, "B2", false, list},
        {FieldList{}, Prefix, "", false, FieldList{}},
        {std::nullopt, Take, "A", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.label);
        SetFieldLst(1390, c.held);
        const bool result = c.op == Has ? RolloverHas(c.label) : c.op == Take ? RolloverTake(c.label)
                                                                               : RolloverHasPrefix(c.label);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(GetFieldLst(1390), c.after);
    }

    // Once 1390 holds a small string, the rollover calls find nothing. In developer mode the
    // mismatch is reported by GetFieldLst, which is the read these calls go through.
    SetFieldType(1390, dtSmallStr);
    SetFieldStr(1390, "A");
    EXPECT_FALSE(RolloverHas("A"));
    DeveloperMode = true;
    prompts.Expect(PromptAnswer::Ok);
    EXPECT_FALSE(RolloverTake("A"));
    ASSERT_EQ(prompts.Shown().size(), 1U);
    EXPECT_EQ(prompts.Shown()[0].text,
              "DEBUG: bad field tag 1390  DataType = dtSmallStr  Contents = A  Worksheet = 0 - not defined  GetFieldLst");
}

TEST_F(FieldStoreTest, AskWarningYesNo)
{
    // Whichever button is scripted, the box offers Yes and No with No as the default, and only Yes
    // returns true.
    for (auto [answer, result] : {std::pair{PromptAnswer::Yes, true}, std::pair{PromptAnswer::No, false}}) {
        prompts.Clear();
        prompts.Expect(answer);
        EXPECT_EQ(AskWarningYesNo("Delete it?", "Warning You Are About to Delete Data"), result);
        ASSERT_EQ(prompts.Shown().size(), 1U);
        const RecordedPrompt& p = prompts.Shown()[0];
        EXPECT_EQ(p.icon, PromptIcon::Warning);
        EXPECT_EQ(p.buttons, PromptButtons::YesNo);
        EXPECT_EQ(p.defaultAnswer, PromptAnswer::No);
        EXPECT_EQ(p.caption, "Warning You Are About to Delete Data");
        EXPECT_EQ(p.text, "Delete it?");
    }
}

// --- Bad tags and mismatches ---------------------------------------------------------------------

TEST_F(FieldStoreTest, InvalidTagsChangeNothingAndReadNeutral)
{
    // The tags cover zero, negatives, one past the last tag and both int extremes. Every setter is
    // tried on each, and every getter must then read neutral: zero, empty or absent.
    DeveloperMode = true;  // still silent: an invalid tag is never reported
    for (int tag : {0, -1, 2000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(tag);
        SetFieldVal(tag, 5);
        SetFieldInt(tag, 5);
        SetFieldStr(tag, "a");
        SetFieldLst(tag, FieldList{"a"});
        SetFieldChecked(tag);
        SetFieldUnchecked(tag);
        SetFieldType(tag, dtString);
        ClearField(tag);
        PutFieldRecord(tag, Owned("a long text"));
        EXPECT_EQ(GetFieldVal(tag), 0);
        EXPECT_EQ(GetFieldInt(tag), 0);
        EXPECT_EQ(GetFieldStr(tag), "");
        EXPECT_EQ(GetFieldLst(tag), std::nullopt);
        EXPECT_FALSE(FieldChecked(tag));
        EXPECT_EQ(GetFieldText(tag), "");
        EXPECT_TRUE(FieldEmpty(tag));
        EXPECT_FALSE(FieldFilled(tag));
        EXPECT_EQ(GetFieldType(tag), dtNone);
        EXPECT_EQ(FieldRecord(tag), FieldValue{});
    }
    EXPECT_FALSE(DataChanged);
    // After all those writes, no valid tag may hold anything; this checks that no out-of-range
    // write landed inside the table.
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) ASSERT_EQ(FieldRecord(tag), FieldValue{}) << tag;
}

TEST_F(FieldStoreTest, TypeMismatchesChangeNothingAndReportOnlyToDevelopers)
{
    struct Case {
        FieldValue held;
        std::function<bool()> run;  // performs the operation; true when its result is neutral
        int worksheetGroup;
        std::string report;
    };
    // The report text has a fixed layout: tag, type name, shown contents, the worksheet group
    // label and the name of the calling function. SetFieldInt reports as SetFieldVal and
    // GetFieldInt as GetFieldVal, which shows the function each one goes through.
    const std::vector<Case> cases = {
        {Small("abc"), [] { SetFieldVal(kTag, 5); return true; }, 0,
         "DEBUG: bad field tag 500  DataType = dtSmallStr  Contents = abc  Worksheet = 0 - not defined  SetFieldVal"},
        {Small("abc"), [] { SetFieldInt(kTag, 5); return true; }, 19,
         "DEBUG: bad field tag 500  DataType = dtSmallStr  Contents = abc  Worksheet = 19 - not defined  SetFieldVal"},
        {Num(dtCurrencyCnt, 12.5L), [] { SetFieldStr(kTag, "x"); return true; }, 180,
         "DEBUG: bad field tag 500  DataType = dtCurrencyCnt  Contents = 12.50  Worksheet = 180 - Rental "
         "Depreciation  SetFieldStr"},
        {Box(true), [] { SetFieldLst(kTag, FieldList{"a"}); return true; }, 1,
         "DEBUG: bad field tag 500  DataType = dtCheckbox  Contents = X  Worksheet = 1 - Salary & Wages / Lump "
         "Sum  SetFieldLst"},
        {List(FieldList{"a"}), [] { SetFieldChecked(kTag); return true; }, 0,
         "DEBUG: bad field tag 500  DataType = dtList  Contents = a\r\n  Worksheet = 0 - not defined  SetFieldChecked"},
        {Num(dtNumeric, 3), [] { SetFieldUnchecked(kTag); return true; }, 0,
         "DEBUG: bad field tag 500  DataType = dtNumeric  Contents = 3  Worksheet = 0 - not defined  "
         "SetFieldUnchecked"},
        {Owned("a long text"), [] { return !FieldChecked(kTag); }, 0,
         "DEBUG: bad field tag 500  DataType = dtString  Contents = a long text  Worksheet = 0 - not defined  "
         "FieldChecked"},
        {Box(false), [] { return GetFieldVal(kTag) == 0; }, 0,
         "DEBUG: bad field tag 500  DataType = dtCheckbox  Contents =   Worksheet = 0 - not defined  GetFieldVal"},
        {Small("7"), [] { return GetFieldInt(kTag) == 0; }, 0,
         "DEBUG: bad field tag 500  DataType = dtSmallStr  Contents = 7  Worksheet = 0 - not defined  GetFieldVal"},
        {Num(dtCurrency, 12), [] { return GetFieldStr(kTag).empty(); }, 0,
         "DEBUG: bad field tag 500  DataType = dtCurrency  Contents = 12  Worksheet = 0 - not defined  GetFieldStr"},
        {Sheet(std::vector<WorksheetRow>{}), [] { return !GetFieldLst(kTag).has_value(); }, 0,
         "DEBUG: bad field tag 500  DataType = dtWorksheet  Contents =   Worksheet = 0 - not defined  GetFieldLst"},
    };
    for (const Case& c : cases) {
        for (bool developer : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.report << (developer ? " (developer)" : " (user)"));
            CreateFieldStore();
            PutFieldRecord(kTag, c.held);
            // The current group is set by hand so that the report includes its label, such as "180
            // - Rental Depreciation", without opening a worksheet.
            CurrentWorksheetGroup = c.worksheetGroup;
            DeveloperMode = developer;
            DataChanged = false;
            prompts.Clear();
            if (developer) prompts.Expect(PromptAnswer::Ok);

            // Each operation must return its neutral result and leave the record byte for byte as
            // it was, without raising DataChanged.
            EXPECT_TRUE(c.run());
            EXPECT_EQ(FieldRecord(kTag), c.held);
            EXPECT_FALSE(DataChanged);
            if (!developer) {
                EXPECT_TRUE(prompts.Shown().empty());
                continue;
            }
            ASSERT_EQ(prompts.Shown().size(), 1U);
            const RecordedPrompt& p = prompts.Shown()[0];
            EXPECT_EQ(p.icon, PromptIcon::Error);
            EXPECT_EQ(p.buttons, PromptButtons::Ok);
            EXPECT_EQ(p.caption, "Error");
            EXPECT_EQ(p.text, c.report);
        }
    }
}

TEST_F(FieldStoreTest, CheckingABoxWhosePartnerHoldsText)
{
    // Box 9 is still ticked even though its partner holds text. The partner is left as it is, and
    // only developer mode reports it, naming tag 10 rather than 9.
    PutFieldRecord(10, Small("no"));
    SetFieldChecked(9);  // user mode: silent
    DeveloperMode = true;
    prompts.Expect(PromptAnswer::Ok);
    SetFieldChecked(9);
    EXPECT_TRUE(FieldChecked(9));
    EXPECT_EQ(FieldRecord(10), Small("no"));
    ASSERT_EQ(prompts.Shown().size(), 1U);
    EXPECT_EQ(prompts.Shown()[0].text,
              "DEBUG: bad field tag 10  DataType = dtSmallStr  Contents = no  Worksheet = 0 - not defined  "
              "SetFieldChecked");
}

TEST_F(FieldStoreTest, WorksheetGroupLabels)
{
    // Groups 180 to 199 share the Rental Depreciation label and 249 to 253 share D5 Depreciation -
    // WRE. Any group without a label, including 0 and negatives, reads "not defined" after its own
    // number.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1 - Salary & Wages / Lump Sum"},   {2, "2 - ETP Statements"},
        {3, "3 - Item 7 / D8 / T3"},            {4, "4 - Rental Statements"},
        {5, "5 - Other Deductions"},            {7, "7 - Motor Vehicle"},
        {10, "10 - D5 Depreciation - Non WRE"}, {11, "11 - Business PP Depreciation"},
        {12, "12 - Business NPP Depreciation"}, {180, "180 - Rental Depreciation"},
        {199, "199 - Rental Depreciation"},     {249, "249 - D5 Depreciation - WRE"},
        {253, "253 - D5 Depreciation - WRE"},   {0, "0 - not defined"},
        {6, "6 - not defined"},                 {179, "179 - not defined"},
        {200, "200 - not defined"},             {248, "248 - not defined"},
        {254, "254 - not defined"},             {-3, "-3 - not defined"},
    };
    for (const auto& [group, label] : cases) EXPECT_EQ(WorksheetGroupLabel(group), label);
}

}  // namespace
