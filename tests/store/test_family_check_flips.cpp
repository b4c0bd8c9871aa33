// Every single-bit flip inside the family benefit records of a couple's claim is either refused
// by the reader or caught by the check value: none opens quietly with other answers.
#include "data_file_fixture.h"
#include "family_file.h"

#include <cstdio>
#include <map>

using namespace testdata;

namespace {

constexpr const char* kIdentity = "314 159 262";

// Answers every box with its default, counting them.
class CountingPrompts final : public Prompts {
public:
    CountingPrompts() : previous_(SetPrompts(this)) {}
    ~CountingPrompts() override { SetPrompts(previous_); }
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer answer, const std::string&, const std::string&) override
    {
        ++shown;
        return answer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    int shown = 0;

private:
    Prompts* previous_;
};

class FamilyFileFlips : public DataFileTest {
protected:
    int Open(const Bytes& bytes)
    {
        // A new file each time: replacing one file's contents makes the file system flush it.
        const std::string path = Path("FLIP" + std::to_string(++opened_) + ".TAX");
        WriteBytes(path, bytes);
        CreateFieldStore();
        ResetRunState();
        ScreenHistory.clear();
        IdentityText = kIdentity;
        const int result = OpenDataFile(path);
        std::filesystem::remove(path);
        return result;
    }
    int opened_ = 0;

    // [start, end) of each family record in the plain file, which ECB keeps at the same offsets in
    // the enciphered one.
    std::vector<std::pair<std::size_t, std::size_t>> FamilyRecordSpans()
    {
        std::vector<int> written;
        for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag)
            if (RecordIsWritten(FieldRecord(tag)))
                written.push_back(tag);
        std::map<int, std::size_t> end;
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            end[*it] = BuildPlainData().size();
            PutFieldRecord(*it, FieldValue{});
        }
        const std::size_t header = BuildPlainData().size();
        const std::vector<int> family = FamilyTags();
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        std::size_t start = header;
        for (int tag : written) {
            if (std::find(family.begin(), family.end(), tag) != family.end())
                spans.emplace_back(start, end[tag]);
            start = end[tag];
        }
        return spans;
    }
};

TEST_F(FamilyFileFlips, EveryBitOfTheFamilyRecords)
{
    FillCouplesClaim(kIdentity);
    ASSERT_EQ(SaveDataFile(Path("GOOD.TAX")), 0);
    const Bytes good = ReadBytes(Path("GOOD.TAX"));
    CountingPrompts prompts;
    ASSERT_EQ(Open(good), kOpenReadToEnd);
    const std::vector<FieldValue> answers = FamilyRecords();
    const auto spans = FamilyRecordSpans();
    ASSERT_FALSE(spans.empty());

    int flips = 0, refused = 0, caught = 0, same = 0, different = 0;
    std::size_t familyBytes = 0;
    for (const auto& [start, end] : spans) {
        familyBytes += end - start;
        for (std::size_t at = start; at < end; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                Bytes bytes = good;
                bytes[at] ^= std::uint8_t(1u << bit);
                const int result = Open(bytes);
                ++flips;
                if (result == kOpenDamagedAnswers)
                    ++caught;
                else if (result != kOpenReadToEnd)
                    ++refused;
                else if (FamilyRecords() == answers)
                    ++same;
                else {
                    ++different;
                    ADD_FAILURE() << "byte " << at << " bit " << bit << " opened with other answers";
                }
            }
        }
    }
    std::printf("file %zu bytes, family records %zu bytes; %d flips: %d refused by the reader, %d caught by "
                "the check value, %d opened with the same answers, %d opened with other answers\n",
                good.size(), familyBytes, flips, refused, caught, same, different);
    EXPECT_EQ(different, 0);
    EXPECT_GE(flips, 5000);
}

}  // namespace
