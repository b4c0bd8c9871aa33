// Damaged data files: the open reports the damage, keeps only what it read before it, and never
// reads or writes past what the file holds.
#include "data_file_fixture.h"

#include <map>

using namespace testdata;

namespace {

constexpr const char* kIdentity = "987654321";
constexpr const char* kCutShort = "\nThe file is damaged or cut short at that point: only the answers before it were read.";

class DamagedFile : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        FillSampleStore(kIdentity);
        ASSERT_EQ(SaveDataFile(Path("GOOD.TAX")), 0);
        good_ = ReadBytes(Path("GOOD.TAX"));
        original_ = Snapshot();
        plain_ = ToBytes(BuildPlainData());
        // Where each record ends in the plain file: the size of the file holding it and the
        // records before it only.
        std::map<int, FieldValue> written;
        for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag)
            if (RecordIsWritten(FieldRecord(tag)))
                written[tag] = FieldRecord(tag);
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            recordEnd_[it->first] = BuildPlainData().size();
            PutFieldRecord(it->first, FieldValue{});
        }
        ASSERT_EQ(recordEnd_.rbegin()->second, plain_.size());
    }

    struct Outcome {
        int result;
        std::size_t messages;
        // Records were read (the file deciphered and its signature matched).
        bool Loaded() const { return result == kOpenReadToEnd || result == kOpenBadRecord; }
    };

    // Opens `bytes` into an empty store, as the module does at entry.
    Outcome Open(const Bytes& bytes, const std::string& identity = kIdentity)
    {
        WriteBytes(Path("BAD.TAX"), bytes);
        CreateFieldStore();
        IdentityText = identity;
        FileLoaded = false;
        ScreenHistory.clear();
        prompts_.Clear();
        prompts_.Expect(PromptAnswer::Ok);  // a damaged file is reported once; the tests check when
        const int result = OpenDataFile(Path("BAD.TAX"));
        const std::size_t shown = prompts_.Shown().size();
        EXPECT_EQ(prompts_.Withdraw(), shown == 0 ? 1u : 0u);
        return {result, shown};
    }

    // Every record present is an original one ending by `readUpTo` (any record, when
    // `readUpTo` is 0), and every original record ending by `intactUpTo` is present.
    void ExpectOnlyOriginalRecords(std::size_t intactUpTo, std::size_t readUpTo)
    {
        for (int tag : FilledTags()) {
            const auto end = recordEnd_.find(tag);
            const bool inRange = end != recordEnd_.end() && end->second <= readUpTo;
            if (inRange) {
                EXPECT_TRUE(FieldRecord(tag) == original_[std::size_t(tag - 1)]) << "tag " << tag;
            } else if (readUpTo != 0) {
                ADD_FAILURE() << "tag " << tag << " loaded from beyond the damage";
            }
        }
        for (const auto& [tag, end] : recordEnd_) {
            if (end <= intactUpTo) {
                EXPECT_TRUE(FieldRecord(tag) == original_[std::size_t(tag - 1)]) << "tag " << tag << " lost";
            }
        }
    }

    Bytes good_, plain_;
    std::vector<FieldValue> original_;
    std::map<int, std::size_t> recordEnd_;
};

TEST_F(DamagedFile, ReportedByKind)
{
    Bytes oddSize = good_;
    oddSize.insert(oddSize.end(), {1, 2, 3});
    struct Case {
        const char* name;
        Bytes bytes;
        const char* identity;
        int result;
        std::string message;
    };
    const Case cases[] = {
        {"empty", {}, kIdentity, kOpenInvalidFormat, "Invalid file format: the file is empty"},
        {"less than a block", Bytes(good_.begin(), good_.begin() + 7), kIdentity, kOpenInvalidFormat,
         "Invalid file format: the file holds only 7 bytes"},
        {"not whole blocks", oddSize, kIdentity, kOpenInvalidFormat, "Invalid file format: its "},
        {"wrong identity", good_, "987654320", kOpenBadSignature, "It does not open with this taxpayer's identity"},
        {"no identity", good_, "", kOpenBadSignature, "It does not open with this taxpayer's identity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Open(c.bytes, c.identity);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(OnlyMessage().rfind("Unable to open file - " + Path("BAD.TAX") + "\n" + c.message, 0), 0u);
        EXPECT_TRUE(FilledTags().empty());
        EXPECT_TRUE(ScreenHistory.empty());
    }
}

TEST_F(DamagedFile, CutAtEveryLength)
{
    for (std::size_t length = 0; length < good_.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const Outcome o = Open(Bytes(good_.begin(), good_.begin() + std::ptrdiff_t(length)));
        ASSERT_LE(o.messages, 1u);
        // A damaged end is reported, except where the cut happens to leave a well-formed shorter
        // file (the format has no length or check sum to tell).
        EXPECT_EQ(o.result != kOpenReadToEnd, o.messages == 1u);
        if (length % 8 != 0 || length < 8) {
            EXPECT_EQ(o.result, kOpenInvalidFormat);
        }
        // ECB: what deciphers is a true prefix of the plain file, so nothing but original records.
        ExpectOnlyOriginalRecords(o.Loaded() ? length - 8 : 0, length);
    }
}

TEST_F(DamagedFile, FlippedBitInEachBlock)
{
    const std::size_t blocks = good_.size() / 8;
    for (std::size_t block = 0; block < blocks; ++block) {
        for (int bit : {0, 37, 63}) {
            SCOPED_TRACE("block " + std::to_string(block) + " bit " + std::to_string(bit));
            Bytes bytes = good_;
            bytes[block * 8 + std::size_t(bit / 8)] ^= std::uint8_t(1u << (bit % 8));
            const Outcome o = Open(bytes);
            ASSERT_LE(o.messages, 1u);
            // Damaged family benefit answers are for the caller to explain, with the backup.
            EXPECT_EQ(o.result != kOpenReadToEnd && o.result != kOpenDamagedAnswers, o.messages == 1u);
            if (block * 8 < kSignature.size()) {
                EXPECT_EQ(o.result, kOpenBadSignature);
                EXPECT_TRUE(FilledTags().empty());
            }
            // The host's records after the garbled block may read as other values: only the module's
            // own carry a check value.
            ExpectOnlyOriginalRecords(o.Loaded() || o.result == kOpenDamagedAnswers ? block * 8 : 0, 0);
        }
    }
}

TEST_F(DamagedFile, FinalBlockClaimingTooMuchKeepsTheFullBlocks)
{
    // The full blocks of the good file, then a last block whose count byte says 8.
    DecipherResult plain = DecipherBytes(good_, MakeKey(kIdentity));
    ASSERT_EQ(plain.status, DecipherStatus::Ok);
    const std::size_t full = good_.size() - 8;
    Bytes blocks(plain.plain.begin(), plain.plain.begin() + std::ptrdiff_t(full));
    blocks.insert(blocks.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    Bytes enciphered = EncipherPlain(blocks, kIdentity);
    enciphered.resize(blocks.size());  // without the writer's own final block
    const Outcome o = Open(enciphered);
    EXPECT_EQ(o.result, kOpenBadRecord);
    EXPECT_EQ(OnlyMessage().rfind("Error reading file, field tag = ", 0), 0u);
    ExpectOnlyOriginalRecords(full, full);
}

TEST_F(DamagedFile, InvalidRecordsStopTheLoadAndKeepWhatWasRead)
{
    struct Case {
        const char* name;
        Bytes record;
        int tag;
    };
    auto rec = [](int tag, int type) { return std::move(PlainBuilder().I32(tag).Raw({type})); };
    auto row = [](int type) { return std::move(PlainBuilder().I32(773).Raw({8}).I32(1).I16(1).I32(1101).Raw({type, 0})); };
    const Case cases[] = {
        {"tag 0", rec(0, 5).Raw({1, 'x'}).bytes, 0},
        {"tag 2000", rec(2000, 5).Raw({1, 'x'}).bytes, 2000},
        {"negative tag", rec(-7, 5).Raw({1, 'x'}).bytes, -7},
        {"type 9", rec(500, 9).bytes, 500},
        {"type 255", rec(500, 255).Raw({0, 0, 0, 0}).bytes, 500},
        {"small string of 10", rec(500, 5).Raw({10}).Text("0123456789").bytes, 500},
        {"small string of 255", rec(500, 5).Raw({255}).Text(std::string(255, 'a')).bytes, 500},
        {"negative list size", rec(399, 7).I32(-1).bytes, 399},
        {"list beyond the end", rec(399, 7).I32(1000).Text("ab\r\n").bytes, 399},
        {"negative row count", rec(773, 8).I32(-5).bytes, 773},
        {"row count beyond the end", rec(773, 8).I32(1000000).I16(1).I32(1101).Raw({6, 0}).Raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).bytes, 773},
        {"row type 9", row(9).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).bytes, 773},
        {"row small string of 10", row(5).Raw({10, 1, 2, 3, 4, 5, 6, 7, 8, 9}).bytes, 773},
        {"row text cut", row(4).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Raw({30}).Text("short").bytes, 773},
        {"row list cut", row(7).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).I32(50).Text("x\r\n").bytes, 773},
        {"row check box without its repeat", row(6).Raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}).bytes, 773},
        {"row cut", rec(773, 8).I32(1).I16(1).I32(1101).bytes, 773},
        {"number cut", rec(96, 2).Raw({1, 2, 3}).bytes, 96},
        {"text cut", rec(301, 4).Raw({40}).Text("only a part").bytes, 301},
        {"type missing", PlainBuilder().I32(500).bytes, 500},
        {"tag cut", PlainBuilder().Raw({0xF4, 1}).bytes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainBuilder plain = PlainBuilder().Header(78, 3, {7803});
        plain.I32(1).Raw({5, 9}).Text(kIdentity);
        plain.I32(20).Raw({2}).Number(42);
        plain.bytes.insert(plain.bytes.end(), c.record.begin(), c.record.end());
        const Outcome o = Open(EncipherPlain(plain.bytes, kIdentity));
        EXPECT_EQ(o.result, kOpenBadRecord);
        EXPECT_EQ(OnlyMessage(), "Error reading file, field tag = " + std::to_string(c.tag) + " last tag = 20" + kCutShort);
        EXPECT_EQ(FilledTags(), (std::vector<int>{1, 20}));
        EXPECT_EQ(GetFieldVal(20), 42.0L);
        EXPECT_EQ(ScreenHistory, std::vector<std::int32_t>{7803});
        EXPECT_TRUE(FileLoaded);
    }
}

TEST_F(DamagedFile, HeaderCutBeforeTheHistoryIsReported)
{
    for (std::size_t keep : {55u, 57u, 59u, 63u, 66u, 69u}) {
        SCOPED_TRACE(keep);
        Bytes plain = PlainBuilder().Header(78, 3, {7803, 7804}).bytes;
        plain.resize(keep);
        const Outcome o = Open(EncipherPlain(plain, kIdentity));
        EXPECT_EQ(o.result, kOpenBadRecord);
        EXPECT_EQ(OnlyMessage(), "Error reading file, field tag = 0 last tag = 0" + std::string(kCutShort));
        EXPECT_FALSE(FileLoaded);
    }
}

}  // namespace
