/*
 * Turns the field store and the run state (ScreenSection, ScreenItem, ScreenHistory) into ordered
 * JSON and back. Writing walks every tag from kMinFieldTag to kMaxFieldTag, skips records with no
 * type, and writes worksheet rows itself while PutValue writes each plain value. Reading checks
 * the top object and run state first, then rebuilds each field through TagOf and ValueOf, which
 * recurses once for worksheet rows. Every reading helper reports a problem by throwing Bad with a
 * location string such as "field 12 row 3", and only StoreFromJson catches it, turning it into the
 * error text.
 */
#include "store_json.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "cp1252_utf8.h"
#include "field_store.h"
#include "run_state.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Two lowercase digits per byte, high nibble first: a byte 0x3F becomes "3f", so 10 value bytes
// give the 20 digits NumberBytes expects back.
std::string HexOf(const ValueBytes& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

bool IsNumberType(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }

// The first byte is the length and the text follows it; the length is clamped to kMaxSmallStr, so
// a length byte of 255 still yields at most kMaxSmallStr characters.
std::string SmallText(const ValueBytes& bytes)
{
    const std::size_t n = std::min<std::size_t>(bytes[0], kMaxSmallStr);
    return std::string(reinterpret_cast<const char*>(bytes.data() + 1), n);
}

// The type and value members of one record or row.
void PutValue(ordered_json& out, const FieldValue& v)
{
    // Number types keep both a double and their raw bytes; other types write only "value", and a
    // type the switch does not handle writes "type" alone.
    out["type"] = DataTypeName(v.type);
    if (IsNumberType(v.type)) {
        // Converting to double can lose precision; "hex" keeps the exact bytes so a round trip
        // restores them.
        const long double x = BytesToExtended(v.bytes);
        // JSON has no infinities or NaN: those read as null, and "hex" keeps them.
        if (std::isfinite(static_cast<double>(x)))
            out["value"] = static_cast<double>(x);
        else
            out["value"] = nullptr;
        out["hex"] = HexOf(v.bytes);
        return;
    }
    switch (v.type) {
    case dtString: out["value"] = Cp1252ToUtf8(v.text); break;
    case dtSmallStr: out["value"] = Cp1252ToUtf8(SmallText(v.bytes)); break;
    // Any non-zero first byte reads as true.
    case dtCheckbox: out["value"] = v.bytes[0] != 0; break;
    case dtList: {
        ordered_json lines = ordered_json::array();
        // A list record with no list behind it is written as an empty array.
        if (v.list)
            for (const std::string& line : *v.list)
                lines.push_back(Cp1252ToUtf8(line));
        out["value"] = std::move(lines);
        break;
    }
    default: break;
    }
}

// --- Reading ---------------------------------------------------------------------------------------

struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each type value from dtNone through dtWorksheet is tried by its name in turn; the first match
// wins.
TDataType TypeNamed(const json& j, const std::string& where)
{
    if (!j.contains("type") || !j["type"].is_string())
        throw Bad(where + ": \"type\" is missing");
    const std::string name = j["type"];
    for (int t = dtNone; t <= dtWorksheet; ++t)
        if (name == DataTypeName(static_cast<TDataType>(t)))
            return static_cast<TDataType>(t);
    throw Bad(where + ": unknown type \"" + name + "\"");
}

// Floating JSON numbers are rejected even when whole, so 3.0 fails. An unsigned value above the
// long long range is caught by the second test, where reading it as long long alone could not be
// trusted; for Int = int16_t, 40000 is out of range.
template <class Int>
Int IntegerOf(const json& j, const std::string& where)
{
    if (!j.is_number_integer())
        throw Bad(where + " must be an integer");
    const auto wide = j.get<long long>();
    if (wide < std::numeric_limits<Int>::min() || wide > std::numeric_limits<Int>::max() ||
        (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<Int>::max())))
        throw Bad(where + " is out of range");
    return static_cast<Int>(wide);
}

// The presence check comes first because operator[] on a const json requires the key to exist.
const json& Member(const json& j, const char* key, const std::string& where)
{
    if (!j.contains(key))
        throw Bad(where + ": \"" + key + "\" is missing");
    return j[key];
}

// The limit applies to the converted Windows-1252 text, one byte per character; text that does not
// convert fails with the converter's own message.
std::string TextOf(const json& j, const std::string& where, std::size_t limit)
{
    if (!j.is_string())
        throw Bad(where + ": \"value\" must be a string");
    std::string text, error;
    if (!Utf8ToCp1252(j.get<std::string>(), text, error))
        throw Bad(where + ": " + error);
    if (text.size() > limit)
        throw Bad(where + ": longer than " + std::to_string(limit) + " characters");
    return text;
}

// "hex" takes precedence over "value" when both are present. A "hex" that is not a string counts
// as empty and is rejected. Each digit pair becomes one byte, "3f" giving 63. Without "hex", the
// double is widened, so only "hex" restores bits a double cannot hold.
ValueBytes NumberBytes(const json& j, const std::string& where)
{
    if (j.contains("hex")) {
        const json& h = j["hex"];
        const std::string hex = h.is_string() ? h.get<std::string>() : std::string();
        ValueBytes bytes{};
        if (hex.size() != 20 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            throw Bad(where + ": \"hex\" must be 20 hexadecimal digits");
        for (std::size_t i = 0; i < 10; ++i)
            bytes[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
        return bytes;
    }
    const json& v = Member(j, "value", where);
    if (!v.is_number())
        throw Bad(where + ": \"value\" must be a number");
    return ExtendedToBytes(static_cast<long double>(v.get<double>()));
}

// The row value is read before its "ws" and "tag", so a bad value is reported first. Rows are
// numbered from 1 in messages. inRow stops a worksheet nesting inside a row.
FieldValue ValueOf(const json& j, const std::string& where, bool inRow)
{
    if (!j.is_object())
        throw Bad(where + " must be an object");
    FieldValue v;
    v.type = TypeNamed(j, where);
    switch (v.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: v.bytes = NumberBytes(j, where); break;
    case dtString: v.text = TextOf(Member(j, "value", where), where, kMaxFieldText); break;
    case dtSmallStr: {
        const std::string text = TextOf(Member(j, "value", where), where, kMaxSmallStr);
        // Length byte first, then the characters; TextOf has already capped them at kMaxSmallStr.
        v.bytes[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), v.bytes.begin() + 1);
        break;
    }
    case dtCheckbox: {
        const json& b = Member(j, "value", where);
        if (!b.is_boolean())
            throw Bad(where + ": \"value\" must be true or false");
        v.bytes[0] = b.get<bool>() ? 1 : 0;
        break;
    }
    case dtList: {
        const json& lines = Member(j, "value", where);
        if (!lines.is_array())
            throw Bad(where + ": \"value\" must be an array of strings");
        FieldList list;
        for (const json& line : lines)
            list.push_back(TextOf(line, where, std::numeric_limits<std::size_t>::max()));
        v.list = std::move(list);
        break;
    }
    case dtWorksheet: {
        if (inRow)
            throw Bad(where + ": a worksheet row cannot hold a worksheet");
        const json& rows = Member(j, "rows", where);
        if (!rows.is_array())
            throw Bad(where + ": \"rows\" must be an array");
        std::vector<WorksheetRow> list;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string at = where + " row " + std::to_string(i + 1);
            WorksheetRow row;
            row.value = ValueOf(rows[i], at, true);
            row.number = IntegerOf<std::int16_t>(Member(rows[i], "ws", at), at + " \"ws\"");
            row.tag = IntegerOf<std::int32_t>(Member(rows[i], "tag", at), at + " \"tag\"");
            list.push_back(std::move(row));
        }
        v.rows = std::move(list);
        break;
    }
    // A dtNone value comes back carrying only its type.
    default: break;
    }
    return v;
}

// Only one to four decimal digits without a leading zero pass, so each tag has a single key
// spelling ("012" is refused) and stoi cannot overflow. A key such as "2000" passes the text check
// and is then left to ValidFieldTag.
int TagOf(const std::string& key)
{
    if (key.empty() || key.size() > 4 || key.find_first_not_of("0123456789") != std::string::npos || key[0] == '0')
        throw Bad("field \"" + key + "\": a tag is a number from 1 to 1999");
    const int tag = std::stoi(key);
    if (!ValidFieldTag(tag))
        throw Bad("field \"" + key + "\": a tag is a number from 1 to 1999");
    return tag;
}

}  // namespace

// ordered_json keeps insertion order, so fields appear by ascending tag and "2" comes before "10".
ordered_json StoreToJson()
{
    ordered_json out;
    out["section"] = ScreenSection;
    out["item"] = ScreenItem;
    out["history"] = ScreenHistory;
    ordered_json fields = ordered_json::object();
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) {
        const FieldValue& v = FieldRecord(tag);
        if (v.type == dtNone)
            continue;
        ordered_json field;
        // Worksheets are written here rather than in PutValue because only the record, not a row,
        // has rows; each row gets "ws" and "tag" before its value.
        if (v.type == dtWorksheet) {
            field["type"] = DataTypeName(v.type);
            ordered_json rows = ordered_json::array();
            if (v.rows) {
                for (const WorksheetRow& row : *v.rows) {
                    ordered_json r;
                    r["ws"] = row.number;
                    r["tag"] = row.tag;
                    PutValue(r, row.value);
                    rows.push_back(std::move(r));
                }
            }
            field["rows"] = std::move(rows);
        } else {
            PutValue(field, v);
        }
        fields[std::to_string(tag)] = std::move(field);
    }
    out["fields"] = std::move(fields);
    return out;
}

// Section and item default to 0 and the history is cleared first. An error part-way through leaves
// whatever was already set. Fields are stored in the input object's key order, which is string
// order, so "10" is stored before "2".
bool StoreFromJson(const json& j, std::string& error)
{
    try {
        if (!j.is_object())
            throw Bad("the input must be a JSON object");
        ScreenSection = j.contains("section") ? IntegerOf<std::int32_t>(j["section"], "\"section\"") : 0;
        ScreenItem = j.contains("item") ? IntegerOf<std::int32_t>(j["item"], "\"item\"") : 0;
        ScreenHistory.clear();
        if (j.contains("history")) {
            if (!j["history"].is_array())
                throw Bad("\"history\" must be an array of screen numbers");
            for (const json& screen : j["history"])
                ScreenHistory.push_back(IntegerOf<std::int32_t>(screen, "a history entry"));
        }
        const json& fields = Member(j, "fields", "the input");
        if (!fields.is_object())
            throw Bad("\"fields\" must be an object");
        for (const auto& [key, value] : fields.items()) {
            const int tag = TagOf(key);
            PutFieldRecord(tag, ValueOf(value, "field " + key, false));
        }
        return true;
    } catch (const Bad& e) {
        error = e.what();
        return false;
    }
}
