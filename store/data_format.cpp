/*
 * Converts the store's screen position, screen history and field records to and from the plain
 * byte layout of a data file. Writer appends little-endian integers and length-prefixed texts.
 * Reader takes the same layout back and returns false rather than read past the end.
 * BuildPlainData writes the signature, the screen state and each written record in tag order;
 * LoadPlainData checks the signature, clears the store and puts records back one at a time,
 * stopping at the first damaged one. AsReadBack runs the same write and read on one value to show
 * what a save and load would leave of it.
 */
#include "data_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "run_state.h"

namespace {

constexpr std::uint8_t kCr = 13, kLf = 10;

// Appends to `out` in place; integers go low byte first, mirroring Reader::Raw, so the two must
// change together.
class Writer {
public:
    explicit Writer(SecureBytes& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void I16(std::int16_t v) { Raw(static_cast<std::uint16_t>(v), 2); }
    void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }

    // Length byte, then at most 255 characters.
    void ShortText(const std::string& text)
    {
        // Longer text is cut at kMaxFieldText, so a save loses the rest; ReadsBackAsItIs treats
        // such text as one that changes.
        const std::size_t n = std::min(text.size(), kMaxFieldText);
        U8(static_cast<std::uint8_t>(n));
        Bytes(text.data(), n);
    }

    // N, then the lines each closed by CR LF, a 0 byte and two filler bytes; N counts all of them.
    void ListText(const FieldList& lines)
    {
        // N starts at 3 for the closing 0 byte and the two filler bytes, then adds each line and
        // its CR LF: lines "ab" and "c" give 3 + 4 + 3 = 10.
        std::size_t n = 3;
        for (const std::string& line : lines)
            n += line.size() + 2;
        I32(static_cast<std::int32_t>(n));
        for (const std::string& line : lines) {
            Bytes(line.data(), line.size());
            U8(kCr);
            U8(kLf);
        }
        U8(0);
        U8(0);
        U8(0);
    }

private:
    void Raw(std::uint32_t v, int size)
    {
        for (int i = 0; i < size; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    SecureBytes& out_;
};

// A small string's value bytes with the length byte held to what fits in them.
ValueBytes BoundedSmallStr(const ValueBytes& bytes)
{
    // A length byte above kMaxSmallStr is lowered to it, so neither writing nor dumping takes
    // characters past the value bytes; the characters themselves are kept.
    ValueBytes out = bytes;
    out[0] = static_cast<std::uint8_t>(std::min<std::size_t>(out[0], kMaxSmallStr));
    return out;
}

std::string SmallStrText(const ValueBytes& bytes)
{
    const ValueBytes b = BoundedSmallStr(bytes);
    return std::string(reinterpret_cast<const char*>(b.data() + 1), b[0]);
}

std::string NumberText(const ValueBytes& bytes)
{
    char buf[64];
    // Up to 18 significant digits of the extended value, with trailing zeros dropped.
    std::snprintf(buf, sizeof buf, "%.18Lg", BytesToExtended(bytes));
    return buf;
}

// One line per record, "TAG Type value"; lists, worksheets and other types add nothing, and a
// check box shows no value.
void AppendDumpLine(std::string& dump, int tag, const FieldValue& v)
{
    std::string line;
    switch (v.type) {
    case dtNumeric: line = " Numeric " + NumberText(v.bytes); break;
    case dtCurrency:
    case dtCurrencyCnt: line = " Currency " + NumberText(v.bytes); break;
    case dtString: line = " string " + v.text.substr(0, kMaxFieldText); break;
    case dtSmallStr: line = " smallstring " + SmallStrText(v.bytes); break;
    case dtCheckbox: line = " Checkbox "; break;
    default: return;
    }
    dump += std::to_string(tag) + line + "\n";
}

// Each row has the same fixed part (number, tag, type, a 0 filler byte, the full value bytes),
// then an extra that depends on the type, in the order ReadRow takes them. String and list rows
// write zero value bytes, since their value lives in the extra; an absent or empty list writes a
// count of 0, which reads back as no lines.
void WriteRow(Writer& w, const WorksheetRow& row)
{
    const FieldValue& v = row.value;
    w.I16(row.number);
    w.I32(row.tag);
    w.U8(v.type);
    w.U8(0);
    static constexpr ValueBytes kZero{};
    switch (v.type) {
    case dtString:
    case dtList: w.Bytes(kZero.data(), kZero.size()); break;
    case dtSmallStr: w.Bytes(BoundedSmallStr(v.bytes).data(), kZero.size()); break;
    default: w.Bytes(v.bytes.data(), v.bytes.size()); break;
    }
    switch (v.type) {
    case dtString: w.ShortText(v.text); break;
    case dtList:
        if (v.list && !v.list->empty())
            w.ListText(*v.list);
        else
            w.I32(0);
        break;
    case dtCheckbox:
        // Repeated for every check box row, checked or not, because the reader always takes them.
        w.Bytes(v.bytes.data(), v.bytes.size());
        break;
    default: break;
    }
}

// Tag and type, then only what the type needs: a small string writes its length byte and that many
// characters, and a check box writes the checked value whatever it holds. A list record must hold
// a list; RecordIsWritten passes only those with lines. Types above dtWorksheet write tag and type
// alone.
void WriteRecord(Writer& w, int tag, const FieldValue& v)
{
    w.I32(tag);
    w.U8(v.type);
    switch (v.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: w.Bytes(v.bytes.data(), v.bytes.size()); break;
    case dtString: w.ShortText(v.text); break;
    case dtSmallStr: {
        const ValueBytes b = BoundedSmallStr(v.bytes);
        w.Bytes(b.data(), 1 + b[0]);
        break;
    }
    case dtCheckbox: {
        static constexpr ValueBytes kChecked{1};
        w.Bytes(kChecked.data(), kChecked.size());
        break;
    }
    case dtList: w.ListText(*v.list); break;
    case dtWorksheet: {
        // The count uses the same test as the loop below, so it matches the rows that follow.
        std::int32_t count = 0;
        for (const WorksheetRow& row : *v.rows)
            count += row.value.type <= dtWorksheet;
        w.I32(count);
        for (const WorksheetRow& row : *v.rows)
            if (row.value.type <= dtWorksheet)  // an unknown type has no defined extra
                WriteRow(w, row);
        break;
    }
    default: break;
    }
}

// --- Reading ---------------------------------------------------------------------------------------

class Reader {
public:
    // Reads `data` from the front without copying it; a false return means the data ran short, and
    // the position is then of no further use.
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    bool AtEnd() const { return pos_ == data_.size(); }
    std::size_t Left() const { return data_.size() - pos_; }

    bool U8(std::uint8_t& v)
    {
        if (Left() < 1)
            return false;
        v = data_[pos_++];
        return true;
    }
    bool I16(std::int16_t& v)
    {
        std::uint16_t u;
        if (!Raw(u, 2))
            return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    bool I32(std::int32_t& v)
    {
        std::uint32_t u;
        if (!Raw(u, 4))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool Bytes(void* out, std::size_t size)
    {
        if (Left() < size)
            return false;
        std::memcpy(out, data_.data() + pos_, size);
        pos_ += size;
        return true;
    }
    bool ShortText(std::string& text)
    {
        std::uint8_t n;
        if (!U8(n) || Left() < n)
            return false;
        text.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    // N and N bytes: the text up to its first 0 byte, split into lines at CR LF.
    bool ListText(FieldList& lines)
    {
        std::int32_t n;
        // A negative N, or one beyond the data left, is damage.
        if (!I32(n) || n < 0 || Left() < std::size_t(n))
            return false;
        const char* p = reinterpret_cast<const char*>(data_.data() + pos_);
        pos_ += std::size_t(n);
        // The text ends at the first 0 byte within the N bytes, dropping the writer's closing
        // zeros; a last line with no CR LF is still kept. "ab\r\nc\r\n" and three zeros, N = 10,
        // give "ab" and "c".
        const std::string_view text(p, ::strnlen(p, std::size_t(n)));
        lines.clear();
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            if (end == std::string_view::npos) {
                lines.emplace_back(text.substr(start));
                break;
            }
            lines.emplace_back(text.substr(start, end - start));
            start = end + 2;
        }
        return true;
    }

private:
    template <class U>
    bool Raw(U& v, int size)
    {
        if (Left() < std::size_t(size))
            return false;
        v = 0;
        // Low byte first, mirroring Writer::Raw.
        for (int i = 0; i < size; ++i)
            v = static_cast<U>(v | U(data_[pos_ + i]) << (8 * i));
        pos_ += std::size_t(size);
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// The filler byte is read and ignored, and a type above dtWorksheet is damage. String and list
// rows clear the value bytes just read, and a check box's repeated bytes overwrite them. A
// worksheet row has no extra and no rows of its own.
bool ReadRow(Reader& r, WorksheetRow& row)
{
    std::uint8_t type, filler;
    FieldValue& v = row.value;
    if (!r.I16(row.number) || !r.I32(row.tag) || !r.U8(type) || !r.U8(filler) || !r.Bytes(v.bytes.data(), v.bytes.size()))
        return false;
    if (type > dtWorksheet)
        return false;
    v.type = static_cast<TDataType>(type);
    switch (v.type) {
    case dtSmallStr: return v.bytes[0] <= kMaxSmallStr;
    case dtString: v.bytes = {}; return r.ShortText(v.text);
    case dtList: v.bytes = {}; return r.ListText(v.list.emplace());
    case dtCheckbox: return r.Bytes(v.bytes.data(), v.bytes.size());
    default: return true;
    }
}

// The payload of a record whose type has been read; false when it is damaged or cut off.
bool ReadPayload(Reader& r, FieldValue& v)
{
    switch (v.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
    case dtCheckbox: return r.Bytes(v.bytes.data(), v.bytes.size());
    case dtSmallStr: {
        std::uint8_t n;
        // The length byte, then exactly that many characters from index 1; the bytes past them are
        // not touched.
        if (!r.U8(n) || n > kMaxSmallStr)
            return false;
        v.bytes[0] = n;
        return r.Bytes(v.bytes.data() + 1, n);
    }
    case dtString: return r.ShortText(v.text);
    case dtList: return r.ListText(v.list.emplace());
    case dtWorksheet: {
        std::int32_t count;
        if (!r.I32(count) || count < 0)
            return false;
        auto& rows = v.rows.emplace();
        for (std::int32_t i = 0; i < count; ++i) {
            // Each row takes at least 18 bytes: a count beyond the data is damage, not a reservation.
            if (!ReadRow(r, rows.emplace_back()))
                return false;
        }
        return true;
    }
    default: return true;
    }
}

}  // namespace

// Decides which records BuildPlainData writes and AsReadBack keeps: numbers always, even zero,
// currencies only when non-zero, check boxes only when checked, and a small string when any of its
// first four bytes is non-zero. A record left out reads back as absent.
bool RecordIsWritten(const FieldValue& v)
{
    switch (v.type) {
    case dtNumeric: return true;
    case dtCurrency:
    case dtCurrencyCnt: return BytesToExtended(v.bytes) != 0;
    case dtString: return !v.text.empty();
    case dtSmallStr: return v.bytes[0] || v.bytes[1] || v.bytes[2] || v.bytes[3];
    case dtCheckbox: return v.bytes[0] != 0;
    case dtList: return v.list && !v.list->empty();
    case dtWorksheet: return v.rows && !v.rows->empty();
    default: return false;
    }
}

namespace {

bool ZeroBytes(const ValueBytes& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Lines the reader splits back as they are: none holds a 0 byte or a CR LF of its own.
bool ListReadsBack(const std::optional<FieldList>& list)
{
    if (!list)
        return false;
    for (const std::string& line : *list)
        if (line.find('\0') != std::string::npos || line.find("\r\n") != std::string::npos)
            return false;
    return true;
}

// True when writing `v` (a record, or a row with `inRow`) and reading it back gives `v` exactly,
// so the common case needs no copy; false when in doubt.
bool ReadsBackAsItIs(const FieldValue& v, bool inRow)
{
    // A member the type never writes (text outside strings, a list outside lists, rows outside
    // worksheets or inside a row) would not come back, nor would an unknown type.
    if (v.type > dtWorksheet || (v.type != dtString && !v.text.empty()) || (v.type != dtList && v.list) ||
        (v.type != dtWorksheet && v.rows) || (inRow && v.rows))
        return false;
    switch (v.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return true;
    // A string record writes no value bytes and a row writes zeros, so only all-zero bytes come
    // back unchanged.
    case dtString: return v.text.size() <= kMaxFieldText && ZeroBytes(v.bytes);
    case dtSmallStr:
        if (inRow)
            return v.bytes[0] <= kMaxSmallStr;
        // A record writes only the length byte and that many characters, so a zero length or a
        // non-zero byte after the characters would not come back; length 2 with "ab" and zeros
        // after does.
        return v.bytes[0] >= 1 && v.bytes[0] <= kMaxSmallStr &&
               std::all_of(v.bytes.begin() + 1 + v.bytes[0], v.bytes.end(), [](std::uint8_t b) { return b == 0; });
    case dtCheckbox: {
        static constexpr ValueBytes kChecked{1};
        // A record always writes the checked value, so only a value equal to it comes back; a row
        // writes its bytes as they are.
        return inRow || v.bytes == kChecked;
    }
    // An empty list record is not written, so it would come back absent.
    case dtList: return ZeroBytes(v.bytes) && ListReadsBack(v.list) && (inRow || !v.list->empty());
    case dtWorksheet:
        if (inRow)
            return ZeroBytes(v.bytes);
        // A worksheet record writes no value bytes, and an empty one is not written.
        if (!ZeroBytes(v.bytes) || !v.rows || v.rows->empty())
            return false;
        return std::all_of(v.rows->begin(), v.rows->end(),
                           [](const WorksheetRow& row) { return ReadsBackAsItIs(row.value, true); });
    default: return ZeroBytes(v.bytes);
    }
}

}  // namespace

// Returns `value` itself when ReadsBackAsItIs says it survives a save and load, otherwise
// `scratch` after writing the record and reading it back. The result may refer to `scratch`, so it
// stays valid only while `scratch` is unchanged. A value that is not written comes back empty, as
// a load would find no record.
const FieldValue& AsReadBack(const FieldValue& value, FieldValue& scratch)
{
    if (ReadsBackAsItIs(value, false))
        return value;
    scratch = FieldValue{};
    if (!RecordIsWritten(value))
        return scratch;
    SecureBytes bytes;
    Writer w(bytes);
    // The tag only fills the record's header; it is read back below and not used.
    WriteRecord(w, kMinFieldTag, value);
    Reader r(bytes);
    std::int32_t tag = 0;
    std::uint8_t type = 0;
    if (!r.I32(tag) || !r.U8(type))
        return scratch;
    scratch.type = static_cast<TDataType>(type);
    // A payload that fails to read back or to normalize gives an empty value.
    if (!ReadPayload(r, scratch) || !NormalizeFieldRecord(scratch))
        scratch = FieldValue{};
    return scratch;
}

SecureBytes BuildPlainData(std::string* dump)
{
    SecureBytes out;
    // Only a starting capacity; the buffer grows as records are added.
    out.reserve(4096);
    Writer w(out);
    // Signature, section, item, history count and entries, then records in rising tag order;
    // LoadPlainData reads them in this order.
    w.Bytes(kFileSignature.data(), kFileSignature.size());
    w.I32(ScreenSection);
    w.I32(ScreenItem);
    w.I32(static_cast<std::int32_t>(ScreenHistory.size()));
    for (std::int32_t screen : ScreenHistory)
        w.I32(screen);
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) {
        const FieldValue& v = FieldRecord(tag);
        if (!RecordIsWritten(v))
            continue;
        WriteRecord(w, tag, v);
        if (dump)
            AppendDumpLine(*dump, tag, v);
    }
    return out;
}

PlainLoadResult LoadPlainData(std::span<const std::uint8_t> plain, bool tailLost)
{
    PlainLoadResult result;
    // The signature is checked before anything is cleared, so a file of another kind leaves the
    // store as it was.
    if (plain.size() < kFileSignature.size() ||
        std::memcmp(plain.data(), kFileSignature.data(), kFileSignature.size()) != 0) {
        result.status = PlainLoadStatus::BadSignature;
        return result;
    }
    // From here any damage returns BadRecord with the records before it already in the store.
    ClearAllFields();
    ClearScreenHistory();

    Reader r(plain.subspan(kFileSignature.size()));
    // Returns a copy, keeping lastTag from the last good record: records 100 and 200 loaded and
    // damage at 300 give badTag 300, lastTag 200. A tag of 0 means the damage came before a
    // record's tag could be read.
    auto damaged = [&](int tag) {
        result.status = PlainLoadStatus::BadRecord;
        result.badTag = tag;
        return result;
    };

    std::int32_t section, item, count;
    if (!r.I32(section))
        return damaged(0);
    ScreenSection = section;
    if (!r.I32(item))
        return damaged(0);
    ScreenItem = item;
    if (!r.I32(count))
        return damaged(0);
    // The history also stops at the end of the data, so a count beyond it ends the history there
    // with no damage; a negative count reads none.
    for (std::int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        std::int32_t screen;
        if (!r.I32(screen))
            return damaged(0);
        ScreenHistory.push_back(screen);
    }

    while (!r.AtEnd()) {
        std::int32_t tag;
        if (!r.I32(tag))
            return damaged(0);
        std::uint8_t type;
        // An invalid tag, or a type above dtWorksheet, is damage at that tag.
        if (!ValidFieldTag(tag) || !r.U8(type) || type > dtWorksheet)
            return damaged(tag);
        FieldValue v;
        v.type = static_cast<TDataType>(type);
        if (!ReadPayload(r, v))
            return damaged(tag);
        PutFieldRecord(tag, std::move(v));
        // Set only once a record has been stored.
        FileLoaded = true;
        result.lastTag = tag;
    }
    // A lost tail is reported only after every readable record has been loaded, with badTag 0.
    if (tailLost)
        return damaged(0);
    return result;
}

// For example "Error reading file, field tag = 300 last tag = 200".
std::string BadRecordMessage(const PlainLoadResult& result)
{
    return "Error reading file, field tag = " + std::to_string(result.badTag) +
           " last tag = " + std::to_string(result.lastTag);
}
