// Shared set-up of the data file tests: a fresh store, run state and scripted prompts, and a
// temporary folder that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cipher.h"
#include "data_file.h"
#include "data_format.h"
#include "family_check.h"
#include "field_store.h"
#include "run_state.h"
#include "scripted_prompts.h"

namespace testdata {

// The 55 bytes every data file starts with; the host writes and checks the same bytes, so they are
// written out here rather than taken from the code under test.
inline const std::string kSignature = "Vorn Return Keeper'2003 (c) Ovel National Revenue Dept ";

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, since the
// stream then yields nothing.
inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    // The stream truncates first, so a shorter byte list replaces the file rather than overwriting
    // its start.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies SecureBytes into a plain vector so it compares directly with ReadBytes results.
inline Bytes ToBytes(const SecureBytes& s) { return Bytes(s.begin(), s.end()); }

// The plain bytes of an enciphered file, deciphered with the key of `identity`.
inline DecipherResult DecipherFile(const std::string& path, const std::string& identity)
{
    return DecipherBytes(ReadBytes(path), MakeKey(KeyDigits(identity)));
}

// The counterpart of DecipherFile, for writing enciphered files straight from hand-built plain
// bytes.
inline Bytes EncipherPlain(const Bytes& plain, const std::string& identity)
{
    return ToBytes(EncipherBytes(plain, MakeKey(KeyDigits(identity))));
}

// Little-endian pieces of a plain file, for building expected bytes and damaged files.
struct PlainBuilder {
    // The bytes built so far. Each call appends to them and returns the builder, so calls chain.
    Bytes bytes;
    PlainBuilder& Raw(std::initializer_list<int> list)
    {
        // Each int keeps only its low eight bits.
        for (int b : list)
            bytes.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    PlainBuilder& Text(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Low byte first: I16(0x1234) appends 34 12, and negative values give their two's-complement
    // bytes.
    PlainBuilder& I16(int v) { return Raw({v & 255, (v >> 8) & 255}); }
    // I32(7803) appends 7b 1e 00 00; I32(-1) appends ff ff ff ff.
    PlainBuilder& I32(std::int64_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        return Raw({int(u & 255), int((u >> 8) & 255), int((u >> 16) & 255), int(u >> 24)});
    }
    PlainBuilder& Value(const ValueBytes& v)
    {
        bytes.insert(bytes.end(), v.begin(), v.end());
        return *this;
    }
    // A number as the bytes ExtendedToBytes makes, the same conversion NumberValue uses.
    PlainBuilder& Number(long double v) { return Value(ExtendedToBytes(v)); }
    // Writes the signature, section, item, the count of history entries and then each entry, all
    // as 32-bit values. Header(78, 12, {7803}) gives the signature followed by 4e 00 00 00, 0c 00
    // 00 00, 01 00 00 00, 7b 1e 00 00.
    PlainBuilder& Header(int section = 0, int item = 0, std::vector<int> history = {})
    {
        Text(kSignature).I32(section).I32(item).I32(static_cast<std::int64_t>(history.size()));
        for (int h : history)
            I32(h);
        return *this;
    }
};

inline std::vector<std::string> FilesIn(const std::string& dir)
{
    // Sorted so listings compare the same whatever order the directory yields.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline ino_t Inode(const std::string& path)
{
    struct stat st {};
    // Returns 0 when stat fails, so a missing file reads as inode 0.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

inline mode_t Mode(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // stat's result is not checked; st starts zeroed, so a missing file gives 0. The mask keeps
    // the permission, setuid, setgid and sticky bits and drops the file type.
    return st.st_mode & 07777;
}

// Every tag's record, for comparing whole stores.
inline std::vector<FieldValue> Snapshot()
{
    // Covers tags kMinFieldTag to kMaxFieldTag inclusive, in order, so two snapshots compare
    // position by position.
    std::vector<FieldValue> all;
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag)
        all.push_back(FieldRecord(tag));
    return all;
}

// Tags holding any record; on a store that started empty, the records a load put there.
inline std::vector<int> FilledTags()
{
    std::vector<int> tags;
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag)
        if (FieldRecord(tag).type != dtNone)
            tags.push_back(tag);
    return tags;
}

inline WorksheetRow Row(int number, int tag, FieldValue value)
{
    WorksheetRow row;
    // number is narrowed to the 16 bits WorksheetRow holds.
    row.number = static_cast<std::int16_t>(number);
    row.tag = tag;
    row.value = std::move(value);
    return row;
}

inline FieldValue NumberValue(TDataType type, long double v)
{
    FieldValue f;
    f.type = type;
    f.bytes = ExtendedToBytes(v);
    return f;
}

inline FieldValue TextValue(const std::string& text)
{
    FieldValue f;
    // Up to kMaxSmallStr characters become a small string: a length byte, then the characters.
    // Smith, for example, gives 5 and then its five letters. Longer text goes to the text member
    // as dtString.
    if (text.size() <= kMaxSmallStr) {
        f.type = dtSmallStr;
        f.bytes[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), f.bytes.begin() + 1);
    } else {
        f.type = dtString;
        f.text = text;
    }
    return f;
}

inline FieldValue CheckValue(bool checked)
{
    FieldValue f;
    f.type = dtCheckbox;
    f.bytes[0] = checked ? 1 : 0;
    return f;
}

inline FieldValue ListValue(FieldList lines)
{
    FieldValue f;
    f.type = dtList;
    f.list = std::move(lines);
    return f;
}

// A store with every kind of record, worksheets included, and a position and history.
inline void FillSampleStore(const std::string& identity)
{
    // The identity global and tag 1 get the same text.
    IdentityText = identity;
    SetFieldStr(1, identity);
    PutFieldRecord(5, NumberValue(dtNumeric, 0));
    PutFieldRecord(9, CheckValue(true));
    PutFieldRecord(96, NumberValue(dtCurrency, 52345.5L));
    PutFieldRecord(126, NumberValue(dtCurrencyCnt, -17.25L));
    // A long double product far past the range of double.
    PutFieldRecord(199, NumberValue(dtNumeric, 1e300L * 1e300L));
    PutFieldRecord(300, TextValue("Smith"));
    // Text whose bytes include some above 127, among them some in the 0x80 to 0x9f range.
    PutFieldRecord(301, TextValue(std::string("Caf\xe9 \x80 \x9f and a longer text")));
    PutFieldRecord(399, ListValue({"first note", "", "third \x93quoted\x94"}));
    FieldValue ws;
    ws.type = dtWorksheet;
    // Rows carry two worksheet numbers, tags that are not ascending within a worksheet, and an
    // empty list.
    ws.rows = std::vector<WorksheetRow>{
        Row(1, 1102, NumberValue(dtCurrency, 1000)),
        Row(1, 1101, TextValue("07/08/2002")),
        Row(1, 710, TextValue("Worksheet No 1")),
        Row(2, 1105, CheckValue(true)),
        Row(2, 1104, ListValue({"01/07/2002", "30/06/2003"})),
        Row(2, 1103, ListValue({})),
        Row(2, 710, TextValue("A rather long worksheet name")),
    };
    PutFieldRecord(773, ws);
    // The screen position and history are stored alongside the fields.
    ScreenSection = 78;
    ScreenItem = 12;
    ScreenHistory = {7803, 7804, 7812};
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FTB_TEST_TMP, when set and not empty, replaces gtest's temporary folder as the root.
        const char* base = std::getenv("FTB_TEST_TMP");
        std::string root = base && *base ? base : ::testing::TempDir();
        std::filesystem::create_directories(root);
        std::string tmpl = root + "/datafile.XXXXXX";
        // mkdtemp replaces XXXXXX in place with a unique name; on failure the ASSERT ends SetUp.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // The global store and run state are rebuilt for each test, and the hooks and flags a test
        // may set are cleared first.
        CreateFieldStore();
        ResetRunState();
        ScreenHistory.clear();
        DataChanged = false;
        DeveloperMode = false;
        DataFileCaptionHook = nullptr;
        // Any prompt the script does not expect becomes a test failure that carries its message.
        prompts_.onUnexpected = [](const std::string& m) { ADD_FAILURE() << m; };
    }

    void TearDown() override
    {
        // TearDown undoes what a test may install, so the next test starts from the same globals.
        // The folder is removed with everything in it.
        SetSaveFileOps(nullptr);
        DataFileCaptionHook = nullptr;
        DeveloperMode = false;
        FreeFieldStore();
        ResetRunState();
        ScreenHistory.clear();
        std::filesystem::remove_all(dir_);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The text of the one box shown.
    std::string OnlyMessage()
    {
        // EXPECT, not ASSERT: a wrong count is reported, but the last box's text is still
        // returned, or an empty string when no box was shown.
        EXPECT_EQ(prompts_.Shown().size(), 1u);
        return prompts_.Shown().empty() ? std::string() : prompts_.Shown().back().text;
    }

    ScriptedPrompts prompts_;
    std::string dir_;
};

}  // namespace testdata
