// Fuzzes the reading of data files: plain bytes into the store, and deciphering followed by the
// same. Whatever the reader accepts, the writer must write back so that it reads the same again,
// with a check value of the family benefit answers that the next open finds matching.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "cipher.h"
#include "data_format.h"
#include "family_check.h"
#include "field_store.h"
#include "prompts.h"
#include "run_state.h"

namespace {

class SilentPrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer answer, const std::string&, const std::string&) override
    {
        return answer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

void Load(std::span<const std::uint8_t> plain, bool tailLost)
{
    CreateFieldStore();
    ScreenHistory.clear();
    if (LoadPlainData(plain, tailLost).status == PlainLoadStatus::BadSignature)
        return;
    StampFamilyCheck(0);
    // A check value under another tag (only damage puts one there) is an alarm of its own.
    bool displaced = false;
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) {
        const FieldValue& v = FieldRecord(tag);
        displaced = displaced || (tag != kFamilyCheckTag && v.type == dtString && v.text.starts_with("FTBCHECK1 "));
    }
    const SecureBytes once = BuildPlainData();
    CreateFieldStore();
    ScreenHistory.clear();
    if (LoadPlainData(once).status != PlainLoadStatus::Complete)
        std::abort();  // the reader refuses what the writer wrote
    if (BuildPlainData() != once)
        std::abort();  // writing what was read does not give the same file
    if (!displaced && VerifyFamilyCheck().state != FamilyCheckState::Match)
        std::abort();  // a save's own check value fails on the next open
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static SilentPrompts prompts;
    SetPrompts(&prompts);
    CreateFieldStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    Load(input, false);

    static const FileKey key = MakeKey("123456782");
    const DecipherResult plain = DecipherBytes(input, key);
    if (plain.status != DecipherStatus::InvalidFormat)
        Load(plain.plain, plain.status == DecipherStatus::BadFinalBlock);

    // Any bytes encipher and decipher back to themselves.
    const DecipherResult back = DecipherBytes(EncipherBytes(input, key), key);
    if (back.status != DecipherStatus::Ok || !std::equal(back.plain.begin(), back.plain.end(), input.begin(), input.end()))
        std::abort();
    return 0;
}
