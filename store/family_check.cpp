/*
 * Keeps a SHA-256 check value over the covered answers as one text record in kFamilyCheckTag.
 * Canonical turns each covered record into length-prefixed bytes, and Digest hashes the prefix,
 * the save time and each written record. StampFamilyCheck stores prefix, time and hex digest.
 * VerifyFamilyCheck takes that text apart and recomputes the digest over the store as loaded.
 * Stamping hashes records as they will read back after the save, so the value agrees with what the
 * next open loads. A check-value prefix found under any other tag forces a mismatch.
 */
#include "family_check.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "cipher.h"
#include "data_format.h"
#include "field_store.h"

namespace {

// "FTBCHECK1 dd/mm/yyyy hh:mm:ss " and 64 hexadecimal digits.
constexpr std::string_view kPrefix = "FTBCHECK1 ";
constexpr std::size_t kTimeSize = 19;
constexpr std::size_t kHexSize = 64;
// The whole value is 10 + 19 + 1 + 64 = 94 characters: prefix, time, one space, digest.
constexpr std::size_t kValueSize = kPrefix.size() + kTimeSize + 1 + kHexSize;

class Canonical {
public:
    explicit Canonical(SecureBytes& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    // Little-endian, so 0x01020304 is written as 04 03 02 01.
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Text(std::string_view s)
    {
        U32(static_cast<std::uint32_t>(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Every part of a normalized record, each with its length, so no two records read alike.
    void Value(const FieldValue& v)
    {
        U8(v.type);
        // The value bytes go in raw, without a length, unlike every other part.
        out_.insert(out_.end(), v.bytes.begin(), v.bytes.end());
        Text(v.text);
        U8(v.list.has_value());
        if (v.list) {
            U32(static_cast<std::uint32_t>(v.list->size()));
            for (const std::string& line : *v.list)
                Text(line);
        }
        U8(v.rows.has_value());
        if (v.rows) {
            U32(static_cast<std::uint32_t>(v.rows->size()));
            for (const WorksheetRow& row : *v.rows) {
                // The int16 row number is widened through uint16, so row -1 is written as 65535.
                U32(static_cast<std::uint16_t>(row.number));
                U32(static_cast<std::uint32_t>(row.tag));
                Value(row.value);
            }
        }
    }

private:
    SecureBytes& out_;
};

// SHA-256 over the save time and the covered records. `asSaved` takes each record as the file
// will hold it after this save, so the value matches what the next open loads.
std::string Digest(std::string_view savedTime, bool asSaved)
{
    SecureBytes input;
    input.reserve(8192);
    Canonical c(input);
    c.Text(kPrefix);
    c.Text(savedTime);
    for (int tag : FamilyCheckedTags()) {
        FieldValue scratch;
        // The reference may point into scratch, so scratch has to live until this record is
        // written.
        const FieldValue& value = asSaved ? AsReadBack(FieldRecord(tag), scratch) : FieldRecord(tag);
        // Unwritten records are skipped, so an empty record and an absent one give the same
        // digest.
        if (!RecordIsWritten(value))
            continue;
        // The tag comes before each record, so a value moved to another tag changes the digest.
        c.U32(static_cast<std::uint32_t>(tag));
        c.Value(value);
    }
    std::array<unsigned char, 32> hash{};
    unsigned int size = 0;
    if (EVP_Digest(input.data(), input.size(), hash.data(), &size, EVP_sha256(), nullptr) != 1 || size != hash.size())
        throw std::runtime_error("SHA-256 is not available");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Lowercase, two digits per byte: 64 characters, matching kHexSize.
    for (unsigned char b : hash) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

bool Digits(std::string_view s, std::size_t at, std::size_t count)
{
    for (std::size_t i = at; i < at + count; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// "dd/mm/yyyy hh:mm:ss" -> "dd/mm/yyyy at hh:mm"; empty when it is not in that form.
std::string ShownTime(std::string_view t)
{
    // For example, "05/03/2004 14:07:09" passes and becomes "05/03/2004 at 14:07". The seconds are
    // dropped.
    const bool form = t.size() == kTimeSize && Digits(t, 0, 2) && t[2] == '/' && Digits(t, 3, 2) && t[5] == '/' &&
                      Digits(t, 6, 4) && t[10] == ' ' && Digits(t, 11, 2) && t[13] == ':' && Digits(t, 14, 2) &&
                      t[16] == ':' && Digits(t, 17, 2);
    if (!form)
        return {};
    return std::string(t.substr(0, 10)) + " at " + std::string(t.substr(11, 5));
}

// Some tag besides its own holds a check value: a damaged tag number has moved it there.
bool CheckValueDisplaced()
{
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) {
        const FieldValue& v = FieldRecord(tag);
        if (tag != kFamilyCheckTag && v.type == dtString && std::string_view(v.text).starts_with(kPrefix))
            return true;
    }
    return false;
}

}  // namespace

const std::vector<int>& FamilyCheckedTags()
{
    static const std::vector<int> tags = [] {
        std::vector<int> t;
        // This gives 57 tags from the range without the check tag, then the 4 worksheet group
        // tags.
        for (int tag = 1242; tag <= 1299; ++tag)
            if (tag != kFamilyCheckTag)
                t.push_back(tag);
        for (int group : {19, 20, 22, 26})
            t.push_back(kWorksheetTagBase + group);
        return t;
    }();
    return tags;
}

void StampFamilyCheck(std::time_t now)
{
    std::tm local{};
    char time[kTimeSize + 1];
    // strftime counts characters without the terminator. Any result other than 19 characters falls
    // back to an all-zero time, so the value keeps its fixed length.
    if (!::localtime_r(&now, &local) || std::strftime(time, sizeof time, "%d/%m/%Y %H:%M:%S", &local) != kTimeSize)
        std::strcpy(time, "00/00/0000 00:00:00");
    // Whatever the tag held before is replaced; the value is no answer, so DataChanged stays.
    FieldValue value;
    value.type = dtString;
    // The digest covers the same time text that is stored, so verification can recompute it from
    // the stored value.
    value.text = std::string(kPrefix) + time + " " + Digest(time, true);
    PutFieldRecord(kFamilyCheckTag, std::move(value));
}

FamilyCheckResult VerifyFamilyCheck()
{
    FamilyCheckResult result;
    const FieldValue& v = FieldRecord(kFamilyCheckTag);
    const bool displaced = CheckValueDisplaced();
    // With no value of its own, a prefix found elsewhere still counts as a mismatch rather than an
    // older file.
    if (!RecordIsWritten(v)) {
        result.state = displaced ? FamilyCheckState::Mismatch : FamilyCheckState::Absent;
        return result;
    }
    // Mismatch is the default, so any malformed value returns it, with savedAt still empty.
    result.state = FamilyCheckState::Mismatch;
    const std::string_view text = v.text;
    if (v.type != dtString || text.size() != kValueSize || !text.starts_with(kPrefix) ||
        text[kPrefix.size() + kTimeSize] != ' ')
        return result;
    const std::string_view time = text.substr(kPrefix.size(), kTimeSize);
    result.savedAt = ShownTime(time);
    // savedAt is already filled, so even a mismatch reports when the value was written.
    if (!displaced && text.substr(kValueSize - kHexSize) == Digest(time, false))
        result.state = FamilyCheckState::Match;
    return result;
}
