// The plain format, the records a save writes, and what an open loads and reports.
#include "data_file_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

using namespace testdata;

namespace {

// Only the digits of this identity form the key text, so the saves here are keyed with
// "123456782", as the check of KeyText in the minimal save shows.
constexpr const char* kIdentity = "123 456 782";

// The plain bytes of the four records every minimal save writes around a record under test; the
// check value of the family benefit answers holds the time of the save, so it is taken as saved.
PlainBuilder IdentityRecord(PlainBuilder b) { return std::move(b.I32(1).Raw({4, 11}).Text(kIdentity)); }
// Appends the three records every save adds after the records under test, in the order 960, the
// family check tag, then 1300. It reads the check value from the store, so it must be called after
// SaveDataFile has run.
PlainBuilder& Trailer(PlainBuilder& b)
{
    const std::string check = GetFieldStr(kFamilyCheckTag);
    // The length is written below as a single Raw byte, so it has to stay under 256.
    EXPECT_EQ(check.size(), 94u);
    // Tag 960 as type 2 followed by a number: the same form as a currency record in the payload
    // cases.
    b.I32(960).Raw({2}).Number(60012);
    // Type 4 with a one-byte length and then the characters is the dtString form.
    b.I32(kFamilyCheckTag).Raw({4, int(check.size())}).Text(check);
    // Type 5 is a small string: the length 2 followed by "EI".
    return b.I32(1300).Raw({5, 2}).Text("EI");
}

// Deciphers with the same identity the save keyed with. If the status is not Ok, that is flagged,
// but whatever plain bytes came back are still returned, so the byte comparison also shows the
// failure.
Bytes SavedPlain(const std::string& path)
{
    const DecipherResult r = DecipherFile(path, kIdentity);
    EXPECT_EQ(r.status, DecipherStatus::Ok);
    return ToBytes(r.plain);
}

// Renders bytes as two-digit hex with spaces, so a failed comparison shows where two streams part:
// {0x04, 0x0b} gives "04 0b ".
std::string Dump(const Bytes& b)
{
    std::ostringstream s;
    for (std::uint8_t c : b) {
        char buf[4];
        // A buffer of four holds the two digits, the space and the terminating zero.
        std::snprintf(buf, sizeof buf, "%02x ", c);
        s << buf;
    }
    return s.str();
}

class SaveFormat : public DataFileTest {};

// Tags 96 (zero), 9 (unchecked) and 300 (empty) are set but left out of the expected bytes. As the
// payload cases show, such values are not written.
TEST_F(SaveFormat, MinimalStoreWritesHeaderAndFourRecords)
{
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    SetFieldVal(96, 0);
    SetFieldUnchecked(9);
    SetFieldStr(300, "");
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);

    PlainBuilder expected = IdentityRecord(PlainBuilder().Header());
    Trailer(expected);
    EXPECT_EQ(Dump(SavedPlain(Path("A.TAX"))), Dump(expected.bytes));
    // The save puts 960 into the store as well as into the file.
    EXPECT_EQ(GetFieldInt(960), 60012);
    EXPECT_EQ(GetFieldType(960), dtCurrency);
    EXPECT_EQ(GetFieldStr(1300), "EI");
    // The key text is the digits of the identity with the spaces dropped.
    EXPECT_EQ(KeyText, "123456782");
    // A save that succeeds clears DataChanged.
    EXPECT_FALSE(DataChanged);
}

TEST_F(SaveFormat, HeaderCarriesPositionAndHistory)
{
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    ScreenSection = 78;
    ScreenItem = 59;
    ScreenHistory = {7803, 7805, -1, 7859};
    // The header has to carry this section, item and history, with the -1 entry stored as it
    // stands.
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
    PlainBuilder expected = IdentityRecord(PlainBuilder().Header(78, 59, {7803, 7805, -1, 7859}));
    Trailer(expected);
    EXPECT_EQ(Dump(SavedPlain(Path("A.TAX"))), Dump(expected.bytes));
}

TEST_F(SaveFormat, PayloadOfEachKindOfRecord)
{
    ValueBytes oddSmall{};
    // The ValueBytes start all zero; only this one byte is set.
    oddSmall[2] = 'x';  // length 0 but a value byte set: still written, with length 0
    FieldValue emptyRows;
    emptyRows.type = dtWorksheet;
    // emplace gives rows that are present but empty, which a save skips the same way as rows that
    // are absent.
    emptyRows.rows.emplace();
    FieldValue weird;
    weird.type = dtSmallStr;
    weird.bytes = oddSmall;

    struct Case {
        const char* name;
        FieldValue value;
        Bytes payload;  // empty: the record is not written
    };
    // Each payload starts with tag 500 and then a one-byte type code: 1 numeric, 2 currency, 3
    // cents, 4 string, 5 small string, 6 check box, 7 list.
    auto rec = [](int type) { return PlainBuilder().I32(500).Raw({type}); };
    // The I32 in a list record counts the CRLF-ended lines plus three trailing zero bytes.
    // "a\r\nb\r\n" is 6 bytes, plus 3, giving 9; one empty line gives 2 plus 3, so 5. A checked
    // box is type 6 followed by a ten-byte block whose first byte is 1.
    const Case cases[] = {
        {"numeric zero", NumberValue(dtNumeric, 0), rec(1).Number(0).bytes},
        {"currency zero", NumberValue(dtCurrency, 0), {}},
        {"currency negative zero", NumberValue(dtCurrency, -0.0L), {}},
        {"currency negative", NumberValue(dtCurrency, -12.5L), rec(2).Number(-12.5L).bytes},
        {"cents", NumberValue(dtCurrencyCnt, 0.01L), rec(3).Number(0.01L).bytes},
        {"string", TextValue("Ten chars!"), rec(4).Raw({10}).Text("Ten chars!").bytes},
        {"small string", TextValue("abc"), rec(5).Raw({3}).Text("abc").bytes},
        {"empty small string", TextValue(""), {}},
        {"small string with stray bytes", weird, rec(5).Raw({0}).bytes},
        {"checked", CheckValue(true), rec(6).Raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).bytes},
        {"unchecked", CheckValue(false), {}},
        {"list a b", ListValue({"a", "b"}), rec(7).I32(9).Text("a\r\nb\r\n").Raw({0, 0, 0}).bytes},
        {"list of one empty line", ListValue({""}), rec(7).I32(5).Raw({13, 10, 0, 0, 0}).bytes},
        {"empty list", ListValue({}), {}},
        {"no list", [] { FieldValue f; f.type = dtList; return f; }(), {}},
        {"no rows", emptyRows, {}},
        {"none", FieldValue{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so record 500 from one case cannot be carried into the
        // next.
        CreateFieldStore();
        IdentityText = kIdentity;
        SetFieldStr(1, kIdentity);
        PutFieldRecord(500, c.value);
        ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
        PlainBuilder expected = IdentityRecord(PlainBuilder().Header());
        // The record under test goes between tag 1 and the trailer's tag 960, matching the tag
        // order in which the dump below lists records.
        expected.bytes.insert(expected.bytes.end(), c.payload.begin(), c.payload.end());
        Trailer(expected);
        EXPECT_EQ(Dump(SavedPlain(Path("A.TAX"))), Dump(expected.bytes));
        // RecordIsWritten has to agree with the save: a non-empty payload means the record is
        // written.
        EXPECT_EQ(RecordIsWritten(FieldRecord(500)), !c.payload.empty());
    }
}

TEST_F(SaveFormat, WorksheetRowsAndTheirExtras)
{
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    FieldValue ws;
    ws.type = dtWorksheet;
    ws.rows = std::vector<WorksheetRow>{
        Row(1, 1102, NumberValue(dtCurrency, 1000)),
        Row(1, 710, TextValue("Worksheet No 1")),
        Row(2, 1103, ListValue({})),
        Row(2, 1104, ListValue({"x"})),
        Row(2, 1105, CheckValue(true)),
        Row(2, 1106, TextValue("ab")),
        Row(2, 1107, CheckValue(false)),  // never made by the interview, but must still read back
    };
    PutFieldRecord(773, ws);
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);

    const ValueBytes zero{};
    ValueBytes checked{};
    checked[0] = 1;
    PlainBuilder expected = IdentityRecord(PlainBuilder().Header());
    // Type 8 is followed by an I32 count of rows, here 7.
    expected.I32(773).Raw({8}).I32(7);
    // Each row holds a two-byte worksheet number, the field tag, the type code and a 0 byte. A
    // number follows directly; other types start with a ten-byte value block.
    expected.I16(1).I32(1102).Raw({2, 0}).Number(1000);
    expected.I16(1).I32(710).Raw({4, 0}).Value(zero).Raw({14}).Text("Worksheet No 1");
    // An empty list row is still written, with size 0, unlike a top-level empty list.
    expected.I16(2).I32(1103).Raw({7, 0}).Value(zero).I32(0);
    expected.I16(2).I32(1104).Raw({7, 0}).Value(zero).I32(6).Text("x\r\n").Raw({0, 0, 0});
    // A check box row writes its ten-byte block twice; a checked box has a first byte of 1.
    expected.I16(2).I32(1105).Raw({6, 0}).Value(checked).Value(checked);
    // A small string sits inside the ten-byte block itself: length 2, 'a', 'b', then seven zeros.
    expected.I16(2).I32(1106).Raw({5, 0, 2, 'a', 'b', 0, 0, 0, 0, 0, 0, 0});
    // An unchecked row is written too, so it reads back as a row.
    expected.I16(2).I32(1107).Raw({6, 0}).Value(zero).Value(zero);
    Trailer(expected);
    EXPECT_EQ(Dump(SavedPlain(Path("A.TAX"))), Dump(expected.bytes));

    // Copied before CreateFieldStore empties the store, then compared after the reopen.
    const FieldValue saved = FieldRecord(773);
    CreateFieldStore();
    ASSERT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);
    EXPECT_TRUE(FieldRecord(773) == saved);
}

TEST_F(SaveFormat, TwoWorksheetsOfThreeFieldsWriteEightRows)
{
    IdentityText = kIdentity;
    SetFieldStr(1, kIdentity);
    // Each worksheet sets three fields and, as the check of tag 710 shows, gains a title row: four
    // rows each, eight in all.
    for (int number : {1, 2}) {
        LoadWorksheetQuiet(22, number);
        SetFieldStr(1101, "01/07/2002");
        SetFieldVal(1102, 100.0L * number);
        SetFieldChecked(1105);
        SaveWorksheetQuiet(22, number);
    }
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
    const Bytes plain = SavedPlain(Path("A.TAX"));
    // The record head to look for: tag 773, type 8, row count 8.
    const Bytes head = PlainBuilder().I32(773).Raw({8}).I32(8).bytes;
    EXPECT_NE(std::search(plain.begin(), plain.end(), head.begin(), head.end()), plain.end());

    CreateFieldStore();
    ASSERT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);
    ASSERT_TRUE(FieldRecord(773).rows.has_value());
    EXPECT_EQ(FieldRecord(773).rows->size(), 8u);
    // Loading worksheet 2 puts its rows back into the fields, so 1102 holds 100 × 2.
    LoadWorksheetQuiet(22, 2);
    EXPECT_EQ(GetFieldVal(1102), 200.0L);
    EXPECT_TRUE(FieldChecked(1105));
    EXPECT_EQ(GetFieldStr(710), "Worksheet No 2");
}

class OpenFile : public DataFileTest {};

TEST_F(OpenFile, RoundTripRestoresEveryRecordAndThePosition)
{
    FillSampleStore(kIdentity);
    // Set here so the test can see the save clear it.
    DataChanged = true;
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
    EXPECT_FALSE(DataChanged);
    const std::vector<FieldValue> saved = Snapshot();

    CreateFieldStore();
    // Zeroed so that the position checks below can pass only if the open restored them.
    ScreenSection = ScreenItem = 0;
    ScreenHistory.clear();
    int captions = 0;
    // Counts calls of the caption hook; a clean open calls it exactly once.
    DataFileCaptionHook = [&] { ++captions; };
    ASSERT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);

    EXPECT_TRUE(Snapshot() == saved);
    EXPECT_EQ(ScreenSection, 78);
    EXPECT_EQ(ScreenItem, 12);
    EXPECT_EQ(ScreenHistory, (std::vector<std::int32_t>{7803, 7804, 7812}));
    EXPECT_TRUE(FileLoaded);
    EXPECT_EQ(KeyText, "123456782");
    EXPECT_EQ(captions, 1);
    EXPECT_TRUE(prompts_.Shown().empty());
    // Bytes from 0x80 upward in texts and lists come back unchanged.
    EXPECT_EQ(GetFieldStr(301), std::string("Caf\xe9 \x80 \x9f and a longer text"));
    EXPECT_EQ(*GetFieldLst(399), (FieldList{"first note", "", "third \x93quoted\x94"}));
}

TEST_F(OpenFile, TypesAreTakenAsStored)
{
    // A short text kept as dtString and a long list line, as another writer may produce them.
    PlainBuilder plain = PlainBuilder().Header();
    // Tag 1 is stored with type 4 and three characters, and loads as dtString even though it is
    // short.
    plain.I32(1).Raw({4, 3}).Text("123");
    // The size 7 counts the three text bytes and four zeros. With no CR LF pair present, the text
    // stays a single line.
    plain.I32(2).Raw({7}).I32(3 + 4).Text("a\rb").Raw({0, 0, 0, 0});  // a lone CR stays in the line
    // The size 4 covers "ab", a 0 and 'z'; the text stops at the 0, so 'z' is dropped.
    plain.I32(3).Raw({7}).I32(4).Text("ab").Raw({0, 'z'});           // the text ends at the 0 byte
    plain.I32(4).Raw({7}).I32(0);
    // Type 0 loads as dtNone.
    plain.I32(5).Raw({0});
    WriteBytes(Path("A.TAX"), EncipherPlain(plain.bytes, "123"));
    IdentityText = "123";
    ASSERT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);
    EXPECT_EQ(GetFieldType(1), dtString);
    EXPECT_EQ(GetFieldStr(1), "123");
    EXPECT_EQ(*GetFieldLst(2), FieldList{"a\rb"});
    EXPECT_EQ(*GetFieldLst(3), FieldList{"ab"});
    EXPECT_EQ(GetFieldLst(4), FieldList{});
    EXPECT_EQ(GetFieldType(5), dtNone);
    EXPECT_TRUE(FileLoaded);
}

TEST_F(OpenFile, HistoryCutShortLoadsTheEntriesPresent)
{
    // A hand-built header: the signature, section 78, item 3, and a history count of 5, but only
    // two entries before the file ends.
    PlainBuilder plain = PlainBuilder().Text(kSignature).I32(78).I32(3).I32(5).I32(7803).I32(7804);
    WriteBytes(Path("A.TAX"), EncipherPlain(plain.bytes, "1"));
    IdentityText = "1";
    // A history cut short still counts as read to the end; only the entries present are kept.
    ASSERT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);
    EXPECT_EQ(ScreenHistory, (std::vector<std::int32_t>{7803, 7804}));
    EXPECT_EQ(ScreenSection, 78);
    EXPECT_EQ(ScreenItem, 3);
    EXPECT_TRUE(FilledTags().empty());
    EXPECT_FALSE(FileLoaded);  // no record was read
}

// What the open of `path` reports when the process may not read it: as the superuser, whom no
// permission stops, it is asked of a child process that has given its rights up.
std::pair<int, std::string> OpenWithoutPermission(const std::string& path)
{
    ::chmod(path.c_str(), 0);
    // For any other user, clearing every permission bit is enough to make the read fail.
    if (::geteuid() != 0) {
        const OpenReport r = ReadDataFile(path);
        return {r.code, OpenFailureText(path, r)};
    }
    // The child sends "code|text" back through the pipe.
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {-1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // The group is dropped before the user: once the user id is given up, setgid is no longer
        // allowed.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const OpenReport r = ReadDataFile(path);
        const std::string text = std::to_string(r.code) + "|" + OpenFailureText(path, r);
        // The child exits 0 only if the whole reply went out in a single write.
        const bool written = ::write(pipe[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string text;
    char buf[512];
    // Reads until end of file. End of file comes only because the parent closed its own write end
    // above.
    for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;)
        text.append(buf, std::size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::size_t bar = text.find('|');
    // Any failure in the child, or a reply without a '|', gives -1, so the EACCES check fails.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bar == std::string::npos)
        return {-1, "the child could not open the file"};
    // Splits at the first '|', so the reason text may itself contain one.
    return {std::stoi(text.substr(0, bar)), text.substr(bar + 1)};
}

// Every kind of file that does not open: the result, and the reason on the message's second line.
TEST_F(OpenFile, FailuresAreReportedWithTheirReason)
{
    IdentityText = kIdentity;
    FillSampleStore(kIdentity);
    ASSERT_EQ(SaveDataFile(Path("GOOD.TAX")), 0);
    const Bytes good = ReadBytes(Path("GOOD.TAX"));
    Bytes random(1024);
    // A fixed seed and a linear congruential step, taking the top byte each time, so RANDOM.TAX
    // has the same content on every run.
    std::uint32_t seed = 2003;
    for (std::uint8_t& b : random)
        b = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    WriteBytes(Path("EMPTY.TAX"), {});
    WriteBytes(Path("SEVEN.TAX"), {1, 2, 3, 4, 5, 6, 7});
    WriteBytes(Path("RANDOM.TAX"), random);
    // 100 bytes is not a multiple of 8.
    WriteBytes(Path("CUT.TAX"), Bytes(good.begin(), good.begin() + 100));
    // A header with a different signature text, enciphered under the right key: it deciphers, but
    // it is an unknown version.
    WriteBytes(Path("NEXTYEAR.TAX"),
               EncipherPlain(PlainBuilder().Text("Vorn Return Keeper'2004 (c) Ovel National Revenue Dept ").I32(0).I32(0).I32(0).bytes,
                             kIdentity));
    std::filesystem::create_directory(Path("DIR.TAX"));

    struct Case {
        const char* file;
        const char* identity;
        int result;
        std::string reason;
    };
    // Errors from the system come back as the errno value itself; errors of size and header come
    // back as kOpen codes.
    const Case cases[] = {
        {"MISSING.TAX", kIdentity, ENOENT, "There is no such file."},
        {"DIR.TAX", kIdentity, EISDIR, "It is a folder, not a file."},
        {"EMPTY.TAX", kIdentity, kOpenInvalidFormat, "Invalid file format: the file is empty, so it is not a tax return file."},
        {"SEVEN.TAX", kIdentity, kOpenInvalidFormat,
         "Invalid file format: the file holds only 7 bytes, less than one block of 8, so it is not a tax return file."},
        {"CUT.TAX", kIdentity, kOpenInvalidFormat,
         "Invalid file format: its 100 bytes are not a whole number of blocks of 8, so it is not a tax return file, or "
         "it has been cut short."},
        {"RANDOM.TAX", kIdentity, kOpenBadSignature,
         "It does not open with this taxpayer's identity: it was saved under another identity, it is not a tax return "
         "file, or it is damaged."},
        {"GOOD.TAX", "123 456 783", kOpenBadSignature,
         "It does not open with this taxpayer's identity: it was saved under another identity, it is not a tax return "
         "file, or it is damaged."},
        {"NEXTYEAR.TAX", kIdentity, kOpenUnknownVersion,
         "It was saved by another version of the program (\"Vorn Return Keeper'2004 (c) Ovel National Revenue Dept\"), "
         "which this version cannot read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CreateFieldStore();
        SetFieldStr(1, c.identity);
        IdentityText = c.identity;
        // The file name, section and key are set before the open, so the checks can tell what a
        // failed open resets.
        CurrentFileName = "before";
        ScreenSection = 78;
        ScreenItem = 5;
        const std::vector<FieldValue> before = Snapshot();
        prompts_.Clear();
        prompts_.Expect(PromptAnswer::Ok);
        EXPECT_EQ(OpenDataFile(Path(c.file)), c.result);
        EXPECT_EQ(OnlyMessage(), "Unable to open file - " + Path(c.file) + "\n" + c.reason);
        EXPECT_EQ(prompts_.Shown().back().icon, PromptIcon::Error);
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_FALSE(FileLoaded);
        // Only a header that deciphers to a wrong signature or version clears the file name,
        // section and key text. Errors of size and system errors leave them as they were.
        const bool wrongHeader = c.result == kOpenBadSignature || c.result == kOpenUnknownVersion;
        EXPECT_EQ(CurrentFileName, wrongHeader ? "" : "before");
        EXPECT_EQ(ScreenSection, wrongHeader ? 0 : 78);
        EXPECT_EQ(KeyText, wrongHeader ? "" : KeyDigits(c.identity));
    }

    // Cut at a block boundary, the file reads up to the cut.
    CreateFieldStore();
    IdentityText = kIdentity;
    // 160 bytes is 20 whole blocks, so the file deciphers but stops inside the record after tag
    // 96. Tags 1, 5, 9 and 96 are kept.
    WriteBytes(Path("BLOCKS.TAX"), Bytes(good.begin(), good.begin() + 160));
    prompts_.Clear();
    prompts_.Expect(PromptAnswer::Ok);
    EXPECT_EQ(OpenDataFile(Path("BLOCKS.TAX")), kOpenBadRecord);
    const std::string message = OnlyMessage();
    EXPECT_EQ(message.rfind("Error reading file, field tag = ", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(" last tag = 96\nThe file is damaged or cut short at that point: only the answers "
                                  "before it were read."))
        << message;
    EXPECT_EQ(FilledTags(), (std::vector<int>{1, 5, 9, 96}));

    // Run as the superuser, this goes through the child process that has given up its rights.
    const auto [code, text] = OpenWithoutPermission(Path("GOOD.TAX"));
    EXPECT_EQ(code, EACCES);
    EXPECT_EQ(text, "Unable to open file - " + Path("GOOD.TAX") + "\nYou do not have permission to read it.");

    ::chmod(Path("GOOD.TAX").c_str(), 0600);
    CreateFieldStore();
    // With read permission restored, the file reads to the end; a default OpenReport gives no
    // failure text.
    EXPECT_EQ(ReadDataFile(Path("GOOD.TAX")).code, kOpenReadToEnd);
    EXPECT_EQ(OpenFailureText(Path("GOOD.TAX"), OpenReport{}), "");
}

TEST_F(OpenFile, KeyComesFromTagOneWhenNoIdentityAfterALoad)
{
    // The digits of "111-222" give the key text "111222".
    FillSampleStore("111-222");
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);

    // With no identity but a file already loaded, the key comes from the digits of tag 1: "111
    // 222" gives "111222", the key the save used.
    IdentityText.clear();
    SetFieldStr(1, "111 222");
    FileLoaded = true;
    EXPECT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);
    EXPECT_EQ(KeyText, "111222");

    // Before any load, an empty identity keys with no digits at all.
    CreateFieldStore();
    // Before any load, tag 1 is not consulted, so the key differs and the signature check fails.
    SetFieldStr(1, "111 222");
    FileLoaded = false;
    prompts_.Expect(PromptAnswer::Ok);
    EXPECT_EQ(OpenDataFile(Path("A.TAX")), kOpenBadSignature);
}

TEST_F(OpenFile, IdentitiesWithoutDigitsStillRoundTrip)
{
    // Saving and opening both work with a key built from an identity that has no digits.
    FillSampleStore("no digits here");
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
    EXPECT_EQ(KeyText, "");
    const auto saved = Snapshot();
    CreateFieldStore();
    // Another text without digits gives the same key text, so the file opens.
    IdentityText = "other text";
    ASSERT_EQ(OpenDataFile(Path("A.TAX")), kOpenReadToEnd);
    EXPECT_TRUE(Snapshot() == saved);
}

class SaveRules : public DataFileTest {};

TEST_F(SaveRules, LodgedFileIsWrittenOnceThenLocked)
{
    FillSampleStore(kIdentity);
    const std::string file = Path("A.TAX");
    ASSERT_EQ(SaveDataFile(file), 0);
    // Setting 1478, 1490 and 1479 before the next save makes that save set the lock.
    SetFieldStr(1478, "12/10/2003");
    SetFieldStr(1490, "10:15");
    SetFieldStr(1479, "12345");
    ASSERT_EQ(SaveDataFile(file), 0);
    EXPECT_TRUE(SaveLockSet());

    // Bytes and inodes of the file and its .BAK are kept, so both a rewrite and a replacement
    // would show.
    const Bytes data = ReadBytes(file), bak = ReadBytes(ChangeFileExt(file, ".BAK"));
    const ino_t inode = Inode(file), bakInode = Inode(ChangeFileExt(file, ".BAK"));
    SetFieldStr(300, "Changed");
    DataChanged = true;
    // The locked save still returns 0 but writes nothing.
    EXPECT_EQ(SaveDataFile(file), 0);
    EXPECT_EQ(ReadBytes(file), data);
    EXPECT_EQ(ReadBytes(ChangeFileExt(file, ".BAK")), bak);
    EXPECT_EQ(Inode(file), inode);
    EXPECT_EQ(Inode(ChangeFileExt(file, ".BAK")), bakInode);
    // DataChanged stays set because nothing was saved.
    EXPECT_TRUE(DataChanged);

    CreateFieldStore();
    ASSERT_EQ(OpenDataFile(file), kOpenReadToEnd);
    // The file holds kSaveLockText in 1453, and 300 keeps its value from before the change.
    EXPECT_EQ(GetFieldStr(1453), kSaveLockText);
    EXPECT_EQ(GetFieldStr(300), "Smith");
}

TEST_F(SaveRules, EmptyNameWritesNothing)
{
    // In both modes an empty name writes nothing and returns 0; only developer mode shows a
    // prompt.
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        DeveloperMode = developer;
        prompts_.Clear();
        if (developer)
            prompts_.Expect(PromptAnswer::Ok);
        SetFieldStr(1, kIdentity);
        SetFieldStr(1478, "12/10/2003");
        SetFieldStr(1490, "10:15");
        SetFieldStr(1479, "12345");
        EXPECT_EQ(SaveDataFile(""), 0);
        EXPECT_TRUE(FilesIn(dir_).empty());
        EXPECT_FALSE(SaveLockSet());  // the lodged return is still to be written
        EXPECT_EQ(prompts_.Shown().size(), developer ? 1u : 0u);
        if (developer) {
            EXPECT_EQ(prompts_.Shown()[0].text, "SaveOpen - Trying to save a file with no name");
        }
    }
}

TEST_F(SaveRules, DeveloperModeWritesTheReadableDump)
{
    const std::string cwd = std::filesystem::current_path();
    // The dump is written to the current directory, so the test moves into dir_ and back.
    std::filesystem::current_path(dir_);
    DeveloperMode = true;
    IdentityText = "123456782";
    SetFieldStr(1, "123456782");
    PutFieldRecord(5, NumberValue(dtNumeric, 7));
    PutFieldRecord(9, CheckValue(true));
    PutFieldRecord(96, NumberValue(dtCurrency, 1234.5L));
    PutFieldRecord(301, TextValue("a text of some length"));
    PutFieldRecord(399, ListValue({"no line for lists"}));
    const int result = SaveDataFile("A.TAX");
    std::ifstream in(kDumpFileName);
    const std::string dump((std::istreambuf_iterator<char>(in)), {});
    const mode_t mode = Mode(kDumpFileName);
    // The directory is restored before any check can fail.
    std::filesystem::current_path(cwd);

    EXPECT_EQ(result, 0);
    // One "tag type value" line per written record: a check box has an empty value, a list gets no
    // line, and the records the save adds are included.
    EXPECT_EQ(dump,
              "1 smallstring 123456782\n5 Numeric 7\n9 Checkbox \n96 Currency 1234.5\n"
              "301 string a text of some length\n960 Currency 60012\n1296 string " + GetFieldStr(kFamilyCheckTag) +
                  "\n1300 smallstring EI\n");
    // The dump is readable and writable by its owner only.
    EXPECT_EQ(mode, 0600u);
}

TEST_F(SaveRules, NothingDecipheredTouchesTheDisk)
{
    FillSampleStore(kIdentity);
    const std::string file = Path("A.TAX");
    WriteBytes(ChangeFileExt(file, ".SEC"), {'o', 'l', 'd'});  // left behind by an older version
    ASSERT_EQ(SaveDataFile(file), 0);
    // The save removes the stray .SEC file and leaves only A.TAX.
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"A.TAX"}));
    WriteBytes(ChangeFileExt(file, ".SEC"), {'o', 'l', 'd'});
    ASSERT_EQ(OpenDataFile(file), kOpenReadToEnd);
    // The open writes no deciphered copy next to the file.
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"A.TAX"}));
}

// The project's files decipher with the command-line tool of the cipher library, and the
// tool's files open here: the block format is not just our own reader agreeing with our writer.
TEST_F(SaveRules, InterchangeWithTheOpensslCommand)
{
    // The check fails rather than skips when the tool is absent.
    if (::access("/usr/bin/openssl", X_OK) != 0)
        GTEST_FAIL() << "/usr/bin/openssl is needed (package openssl)";
    FillSampleStore(kIdentity);
    const std::string file = Path("A.TAX");
    ASSERT_EQ(SaveDataFile(file), 0);
    // The plain bytes that the save enciphered.
    const SecureBytes plain = BuildPlainData();
    std::string keyHex;
    // The key as hex, as the tool's -K option takes it.
    for (std::uint8_t b : MakeKey("123456782").bytes) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02x", b);
        keyHex += buf;
    }
    auto run = [&](const std::string& args) {
        // ECB with -nopad, so the tool leaves the program's own final block as it is in both
        // directions.
        const std::string cmd = "/usr/bin/openssl enc " + args + " -des-ede-ecb -nopad -K " + keyHex + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };

    run("-d -in " + file + " -out " + Path("plain.bin"));
    Bytes expected = ToBytes(plain);
    // The writer's final block holds the last rest bytes, zeros, then rest as a count. A size of
    // 8k + 5 ends with 5 bytes, two zeros and 5. A size of 8k adds a block of seven zeros and a 0.
    const std::size_t rest = plain.size() % 8;
    expected.insert(expected.end(), 7 - rest, 0);
    expected.push_back(static_cast<std::uint8_t>(rest));
    EXPECT_EQ(Dump(ReadBytes(Path("plain.bin"))), Dump(expected));

    // The other way: a plain file with a final block of 5 bytes, enciphered by the tool.
    PlainBuilder other = PlainBuilder().Header(78, 4, {7803}).I32(1).Raw({4, 11}).Text(kIdentity);
    other.I32(700).Raw({5, 7}).Text("xyzabcd");
    // The plain bytes end five bytes into a block, so the final block is finished by hand with two
    // zeros and the count 5.
    ASSERT_EQ(other.bytes.size() % 8, 5u);
    Bytes withFinal = other.bytes;
    withFinal.insert(withFinal.end(), {0, 0, 5});
    WriteBytes(Path("in.bin"), withFinal);
    run("-e -in " + Path("in.bin") + " -out " + Path("B.TAX"));
    CreateFieldStore();
    // The reader keeps only the counted bytes of the final block, so record 700 reads back whole.
    ASSERT_EQ(OpenDataFile(Path("B.TAX")), kOpenReadToEnd);
    EXPECT_EQ(GetFieldStr(700), "xyzabcd");
    EXPECT_EQ(ScreenHistory, std::vector<std::int32_t>{7803});
}

}  // namespace
