#include "field_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "prompts.h"
#include "tags.h"

bool DataChanged = false;
int CurrentWorksheetGroup = 0;
int CurrentWorksheetNumber = 0;
bool DeveloperMode = false;
std::vector<std::int32_t> ScreenHistory;

namespace {

// Counts changes of the store's contents; never goes back, so a reading keyed on an old value can
// never match a later store, even one made afresh.
std::uint64_t g_generation = 1;
void Changed() { ++g_generation; }

constexpr int kNameTag = tags::spouse::kName;  // every worksheet's name

// Worksheet fields: 710-749 and 1100-1199 are emptied between worksheets; 750 is saved but kept;
// rows of 1200 (written by the frame) are restored too.
bool IsEmptiedWorksheetField(int tag) { return (tag >= 710 && tag <= 749) || (tag >= 1100 && tag <= 1199); }
bool IsRestorableWorksheetField(int tag) { return (tag >= 710 && tag <= 750) || (tag >= 1100 && tag <= 1200); }

std::array<FieldValue, kMaxFieldTag>& Store()
{
    // A function-local static: other units' static initialisers may already use the store.
    static std::array<FieldValue, kMaxFieldTag> store;
    return store;
}

FieldValue& Rec(int tag) { return Store()[static_cast<std::size_t>(tag - 1)]; }

bool IsKnownType(TDataType type) { return type <= dtWorksheet; }
bool IsNumberType(TDataType type) { return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt; }
bool IsTextType(TDataType type) { return type == dtString || type == dtSmallStr; }
// Types whose value lives in the 10 bytes; the others keep their bytes zero.
bool HoldsBytes(TDataType type) { return IsNumberType(type) || type == dtSmallStr || type == dtCheckbox; }

long double NumberOf(const FieldValue& f) { return f.type == dtNone ? 0.0L : BytesToExtended(f.bytes); }

bool CheckedOf(const FieldValue& f) { return f.type == dtCheckbox && f.bytes[0] != 0; }

void SetChecked(FieldValue& f, bool checked)
{
    ValueBytes bytes{};
    bytes[0] = checked ? 1 : 0;
    if (f.type != dtCheckbox || f.bytes != bytes) Changed();
    f.type = dtCheckbox;
    f.bytes = bytes;
}

// The length byte is clamped: bytes that came from another type never make us read past the value.
std::string TextOf(const FieldValue& f)
{
    if (f.type == dtString) return f.text;
    if (f.type != dtSmallStr) return {};
    const std::size_t length = std::min<std::size_t>(f.bytes[0], kMaxSmallStr);
    return std::string(reinterpret_cast<const char*>(f.bytes.data() + 1), length);
}

FieldValue TextValue(const std::string& text)
{
    FieldValue f;
    if (text.size() <= kMaxSmallStr) {
        f.type = dtSmallStr;
        f.bytes[0] = static_cast<std::uint8_t>(text.size());
        std::memcpy(f.bytes.data() + 1, text.data(), text.size());
    } else {
        f.type = dtString;
        f.text = text;
    }
    return f;
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

long double RoundHalfEven(long double v)
{
    long double r = std::round(v);  // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5L) r = 2.0L * std::round(v / 2.0L);
    return r + 0.0L;  // no negative zero
}

std::int64_t ToInt64(long double v)
{
    if (std::isnan(v)) return 0;
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    if (v >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (v < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::string NonFiniteText(long double v)
{
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// Fixed-point text with `decimals` decimals, halves rounded away from zero. The value is first taken
// to 18 significant decimal digits, so that an amount typed as 1.005 shows as 1.01 although its
// binary value lies just below. All integer digits are shown: a large amount never turns into
// scientific notation or loses its units.
std::string FixedText(long double v, int decimals)
{
    if (!std::isfinite(v)) return NonFiniteText(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(v));  // d.ddddddddddddddddde±x
    std::string digits(1, buf[0]);
    digits.append(buf + 2, 17);
    int intDigits = std::atoi(std::strchr(buf, 'e') + 1) + 1;  // digits before the point
    if (intDigits < 0) {
        digits.insert(0, static_cast<std::size_t>(-intDigits), '0');
        intDigits = 0;
    }
    const std::size_t keep = static_cast<std::size_t>(intDigits + decimals);
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            std::size_t i = keep;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++intDigits;
            } else {
                ++digits[i - 1];
            }
        }
    }
    digits.resize(static_cast<std::size_t>(intDigits + decimals), '0');
    std::string text = intDigits == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(intDigits));
    if (decimals > 0) text += "." + digits.substr(static_cast<std::size_t>(intDigits));
    if (v < 0 && digits.find_first_not_of('0') != std::string::npos) text.insert(0, "-");
    return text;
}

std::string NumericText(long double v)
{
    if (!std::isfinite(v)) return NonFiniteText(v);
    const long double rounded = RoundHalfEven(v);
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.0Lf", rounded)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.0Lf", rounded);
    return text;
}

// Rows hold values, never worksheets of their own; texts fit the file's length byte.
bool Normalize(FieldValue& f, bool inRow)
{
    if (!IsKnownType(f.type)) return false;
    if (f.type != dtString) f.text.clear();
    if (f.text.size() > kMaxFieldText) f.text.resize(kMaxFieldText);
    if (f.type != dtList) f.list.reset();
    if (f.type != dtWorksheet || inRow) f.rows.reset();
    if (!HoldsBytes(f.type)) f.bytes.fill(0);
    if (f.rows) {
        std::erase_if(*f.rows, [](WorksheetRow& row) { return !Normalize(row.value, true); });
    }
    return true;
}

// The tag of a worksheet group's rows; 0 when the group has none (the tag does not exist or is
// itself a worksheet field, which is emptied while worksheets are opened and saved).
int GroupTag(int group)
{
    const long long tag = static_cast<long long>(group) + kWorksheetTagBase;
    if (tag < kMinFieldTag || tag > kMaxFieldTag || IsRestorableWorksheetField(static_cast<int>(tag))) return 0;
    return static_cast<int>(tag);
}

}  // namespace

bool FieldValue::operator==(const FieldValue& other) const
{
    return type == other.type && bytes == other.bytes && text == other.text && list == other.list &&
           rows == other.rows;
}

// --- Lifecycle ------------------------------------------------------------------------------------

void CreateFieldStore()
{
    Changed();
    Store().fill(FieldValue{});
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
}

void FreeFieldStore()
{
    Changed();
    Store().fill(FieldValue{});
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
}

bool ValidFieldTag(int tag) { return tag >= kMinFieldTag && tag <= kMaxFieldTag; }

std::uint64_t StoreGeneration() { return g_generation; }

// --- Numbers --------------------------------------------------------------------------------------

long double BytesToExtended(const ValueBytes& bytes)
{
    long double value = 0.0L;  // the padding above the 10 bytes stays zero
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

ValueBytes ExtendedToBytes(long double value)
{
    ValueBytes bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return bytes;
}

void SetFieldVal(int tag, long double value)
{
    if (!ValidFieldTag(tag)) return;
    FieldValue& f = Rec(tag);
    if (f.type != dtNone && !IsNumberType(f.type)) {
        ReportBadFieldTag(tag, "SetFieldVal");
        return;
    }
    if (f.type == dtNone) {
        f.type = dtCurrency;
        Changed();
    }
    if (BytesToExtended(f.bytes) != value) DataChanged = true;
    const ValueBytes bytes = ExtendedToBytes(value);
    if (bytes != f.bytes) Changed();
    f.bytes = bytes;
}

void SetFieldInt(int tag, std::int64_t value) { SetFieldVal(tag, static_cast<long double>(value)); }

long double GetFieldVal(int tag, bool zeroTiny)
{
    if (!ValidFieldTag(tag)) return 0.0L;
    const FieldValue& f = Rec(tag);
    if (f.type != dtNone && !IsNumberType(f.type)) {
        ReportBadFieldTag(tag, "GetFieldVal");
        return 0.0L;
    }
    const long double value = NumberOf(f);
    if (zeroTiny && value > 0.0L && value < 0.005L) return 0.0L;
    return value;
}

std::int64_t GetFieldInt(int tag) { return ToInt64(RoundHalfEven(GetFieldVal(tag, false))); }

// --- Texts ----------------------------------------------------------------------------------------

void SetFieldStr(int tag, const std::string& text)
{
    if (!ValidFieldTag(tag)) return;
    FieldValue& f = Rec(tag);
    if (f.type != dtNone && !IsTextType(f.type)) {
        ReportBadFieldTag(tag, "SetFieldStr");
        return;
    }
    // Compared after the cut: storing the same over-long text again is no change.
    const std::string cut = text.substr(0, kMaxFieldText);
    if (cut != TextOf(f)) DataChanged = true;
    FieldValue next = TextValue(cut);
    if (!(next == f)) Changed();
    f = std::move(next);
}

std::string GetFieldStr(int tag)
{
    if (!ValidFieldTag(tag)) return {};
    const FieldValue& f = Rec(tag);
    if (f.type != dtNone && !IsTextType(f.type)) {
        ReportBadFieldTag(tag, "GetFieldStr");
        return {};
    }
    return TextOf(f);
}

// --- Lists ----------------------------------------------------------------------------------------

void SetFieldLst(int tag, std::optional<FieldList> list)
{
    if (!ValidFieldTag(tag)) return;
    FieldValue& f = Rec(tag);
    if (f.type != dtNone && f.type != dtList) {
        ReportBadFieldTag(tag, "SetFieldLst");
        return;
    }
    if (f.type != dtList || f.list != list) Changed();
    f.type = dtList;
    f.list = std::move(list);
}

std::optional<FieldList> GetFieldLst(int tag)
{
    if (!ValidFieldTag(tag)) return std::nullopt;
    const FieldValue& f = Rec(tag);
    if (f.type != dtNone && f.type != dtList) {
        ReportBadFieldTag(tag, "GetFieldLst");
        return std::nullopt;
    }
    return f.list;
}

// --- Check boxes ----------------------------------------------------------------------------------

int PairedCheckbox(int tag)
{
    static constexpr int kPairs[][2] = {{9, 10},    {17, 18},   {19, 20},   {33, 34},   {132, 133},
                                        {134, 135}, {136, 137}, {138, 139}, {140, 141}, {142, 143}};
    for (const auto& pair : kPairs) {
        if (tag == pair[0]) return pair[1];
        if (tag == pair[1]) return pair[0];
    }
    return 0;
}

// An unpaired box also marks the data changed when it changes: otherwise a new tick would wait for
// some other change before autosave keeps it.
void SetFieldChecked(int tag)
{
    if (!ValidFieldTag(tag)) return;
    FieldValue& f = Rec(tag);
    if (f.type != dtNone && f.type != dtCheckbox) {
        ReportBadFieldTag(tag, "SetFieldChecked");
        return;
    }
    if (!CheckedOf(f)) DataChanged = true;
    SetChecked(f, true);

    const int partner = PairedCheckbox(tag);
    if (partner == 0) return;
    FieldValue& other = Rec(partner);
    if (other.type == dtCheckbox) {
        if (CheckedOf(other)) DataChanged = true;
        SetChecked(other, false);
    } else if (other.type != dtNone) {  // dtNone already reads unchecked
        ReportBadFieldTag(partner, "SetFieldChecked");
    }
}

void SetFieldUnchecked(int tag)
{
    if (!ValidFieldTag(tag)) return;
    FieldValue& f = Rec(tag);
    if (f.type != dtNone && f.type != dtCheckbox) {
        ReportBadFieldTag(tag, "SetFieldUnchecked");
        return;
    }
    if (CheckedOf(f)) DataChanged = true;
    SetChecked(f, false);
}

bool FieldChecked(int tag)
{
    if (!ValidFieldTag(tag)) return false;
    const FieldValue& f = Rec(tag);
    if (f.type != dtNone && f.type != dtCheckbox) {
        ReportBadFieldTag(tag, "FieldChecked");
        return false;
    }
    return CheckedOf(f);
}

// --- Any type -------------------------------------------------------------------------------------

std::string GetFieldText(int tag)
{
    if (!ValidFieldTag(tag)) return {};
    const FieldValue& f = Rec(tag);
    if (IsNumberType(f.type) && std::fabs(NumberOf(f)) < 0.001L) return {};
    switch (f.type) {
    case dtNumeric: return NumericText(NumberOf(f));
    case dtCurrency: return FixedText(NumberOf(f), 0);
    case dtCurrencyCnt: return FixedText(NumberOf(f), 2);
    case dtString:
    case dtSmallStr: return TextOf(f);
    case dtCheckbox: return CheckedOf(f) ? "X" : "";
    case dtList: {
        std::string text;
        if (f.list) {
            for (const std::string& line : *f.list) text += line + "\r\n";
        }
        return text;
    }
    case dtNone:
    case dtWorksheet: break;
    }
    return {};
}

bool FieldEmpty(int tag)
{
    if (!ValidFieldTag(tag)) return true;
    const FieldValue& f = Rec(tag);
    switch (f.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return std::fabs(NumberOf(f)) < 0.001L;
    case dtString:
    case dtSmallStr: return IsBlank(TextOf(f));
    case dtCheckbox: return !CheckedOf(f);
    case dtList: return !f.list || f.list->empty();
    case dtWorksheet: return !f.rows || f.rows->empty();
    case dtNone: break;
    }
    return true;
}

bool FieldFilled(int tag) { return !FieldEmpty(tag); }

TDataType GetFieldType(int tag) { return ValidFieldTag(tag) ? Rec(tag).type : dtNone; }

// A number read as another type (or back) keeps its bytes; an owned value is dropped. Bytes that
// no longer belong to a byte-held value are zeroed, so dtNone reads as "all value bytes zero".
void SetFieldType(int tag, TDataType type)
{
    if (!ValidFieldTag(tag) || !IsKnownType(type)) return;
    FieldValue& f = Rec(tag);
    const FieldValue before = f;
    f.text.clear();
    f.list.reset();
    f.rows.reset();
    f.type = type;
    if (!HoldsBytes(type)) f.bytes.fill(0);
    if (!(f == before)) Changed();
}

void ClearField(int tag)
{
    if (!ValidFieldTag(tag)) return;
    FieldValue& f = Rec(tag);
    const FieldValue before = f;
    switch (f.type) {
    case dtNone:
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
    case dtCheckbox: f.bytes.fill(0); break;
    case dtSmallStr: f.bytes[0] = 0; break;
    case dtString:
    case dtList:
    case dtWorksheet: f = FieldValue{}; break;
    }
    if (!(f == before)) Changed();
}

void ClearAllFields()
{
    EmptyWorksheetFields();
    for (int tag = kMinFieldTag; tag <= kMaxFieldTag; ++tag) ClearField(tag);
}

const char* DataTypeName(TDataType type)
{
    switch (type) {
    case dtNone: return "dtNone";
    case dtNumeric: return "dtNumeric";
    case dtCurrency: return "dtCurrency";
    case dtCurrencyCnt: return "dtCurrencyCnt";
    case dtString: return "dtString";
    case dtSmallStr: return "dtSmallStr";
    case dtCheckbox: return "dtCheckbox";
    case dtList: return "dtList";
    case dtWorksheet: return "dtWorksheet";
    }
    return "unknown";
}

const FieldValue& FieldRecord(int tag)
{
    static const FieldValue kNone;
    return ValidFieldTag(tag) ? Rec(tag) : kNone;
}

bool NormalizeFieldRecord(FieldValue& value) { return Normalize(value, false); }

void PutFieldRecord(int tag, FieldValue value)
{
    if (!ValidFieldTag(tag) || !Normalize(value, false)) return;
    FieldValue& f = Rec(tag);
    if (!(f == value)) Changed();
    f = std::move(value);
}

// --- Worksheets -----------------------------------------------------------------------------------

void EmptyWorksheetFields()
{
    static const FieldValue kNone;
    for (int tag = 710; tag <= 1199; ++tag) {
        if (!IsEmptiedWorksheetField(tag)) continue;
        FieldValue& f = Rec(tag);
        if (f == kNone) continue;
        f = FieldValue{};
        Changed();
    }
}

void LoadWorksheetQuiet(int group, int number)
{
    const int groupTag = GroupTag(group);
    if (groupTag == 0) return;
    FieldValue& rows = Rec(groupTag);
    if (rows.type != dtNone && rows.type != dtWorksheet) {
        ReportBadFieldTag(groupTag, "LoadWorksheetQuiet");
        return;
    }
    CurrentWorksheetGroup = group;
    if (!rows.rows) {
        rows = FieldValue{};
        rows.type = dtWorksheet;
        rows.rows.emplace();
        Changed();
    }
    // Each field goes straight to its new value (the last row of its tag, or empty), so that
    // loading the worksheet that is already open is no change. Rows for tags outside the worksheet
    // fields come only from damaged files; they must not overwrite ordinary answers.
    constexpr int kFirst = 710;
    std::vector<const FieldValue*> target(1200 - kFirst + 1, nullptr);
    for (const WorksheetRow& row : *rows.rows) {
        if (row.number == number && IsRestorableWorksheetField(row.tag)) target[row.tag - kFirst] = &row.value;
    }
    static const FieldValue kNone;
    for (int tag = kFirst; tag <= 1200; ++tag) {
        const FieldValue* value = target[tag - kFirst];
        if (!value) {
            if (!IsEmptiedWorksheetField(tag)) continue;
            value = &kNone;
        }
        FieldValue& f = Rec(tag);
        if (f == *value) continue;
        f = *value;
        Changed();
    }
}

// Unlike the rows-or-nothing rule of old, a group without a row list gets one here: saving must
// never drop the values of the open worksheet.
void SaveWorksheetQuiet(int group, int number)
{
    const int groupTag = GroupTag(group);
    if (groupTag == 0 || number < std::numeric_limits<std::int16_t>::min() ||
        number > std::numeric_limits<std::int16_t>::max()) {
        return;
    }
    FieldValue& field = Rec(groupTag);
    if (field.type != dtNone && field.type != dtWorksheet) {
        ReportBadFieldTag(groupTag, "SaveWorksheetQuiet");
        return;
    }
    CurrentWorksheetGroup = group;
    CurrentWorksheetNumber = number;
    if (GetFieldText(kNameTag).empty()) SetFieldStr(kNameTag, "Worksheet No " + std::to_string(number));

    // Descending tag order, as inserting each ascending tag at one index leaves them.
    std::vector<WorksheetRow> fresh;
    const auto add = [&](int tag) {
        if (!GetFieldText(tag).empty()) fresh.push_back({static_cast<std::int16_t>(number), tag, Rec(tag)});
    };
    for (int tag = 1199; tag >= 1100; --tag) add(tag);
    for (int tag = 750; tag >= 710; --tag) add(tag);

    if (!field.rows) {
        field = FieldValue{};
        field.type = dtWorksheet;
        field.rows.emplace();
        Changed();
    }
    std::vector<WorksheetRow>& rows = *field.rows;
    // The worksheet takes the place of its last old row, or goes to the end when it had none.
    std::size_t insertAt = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].number == number) insertAt = i;
    }
    std::vector<WorksheetRow> merged;
    merged.reserve(rows.size() + fresh.size());
    for (std::size_t i = 0; i <= rows.size(); ++i) {
        if (i == insertAt) std::move(fresh.begin(), fresh.end(), std::back_inserter(merged));
        if (i < rows.size() && rows[i].number != number) merged.push_back(rows[i]);
    }
    if (merged != rows) Changed();
    rows = std::move(merged);

    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
    EmptyWorksheetFields();
}

bool WorksheetHasRows(int group)
{
    const long long tag = static_cast<long long>(group) + kWorksheetTagBase;
    if (tag < kMinFieldTag || tag > kMaxFieldTag) return false;
    const FieldValue& f = Rec(static_cast<int>(tag));
    return f.type == dtWorksheet && f.rows && !f.rows->empty();
}

// --- Small shared operations ---------------------------------------------------------------------

bool AskWarningYesNo(const std::string& message, const std::string& caption)
{
    return CurrentPrompts().Message(PromptIcon::Warning, PromptButtons::YesNo, PromptAnswer::No, caption, message) ==
           PromptAnswer::Yes;
}

void ClearScreenHistory()
{
    ScreenHistory.clear();
    ScreenHistory.shrink_to_fit();
}

void ReportBadFieldTag(int tag, const std::string& operation)
{
    if (!DeveloperMode) return;
    const std::string text = "DEBUG: bad field tag " + std::to_string(tag) + "  DataType = " +
                             DataTypeName(GetFieldType(tag)) + "  Contents = " + GetFieldText(tag) +
                             "  Worksheet = " + WorksheetGroupLabel(CurrentWorksheetGroup) + "  " + operation;
    CurrentPrompts().Message(PromptIcon::Error, PromptButtons::Ok, PromptAnswer::Ok, "Error", text);
}

std::string WorksheetGroupLabel(int group)
{
    switch (group) {
    case 1: return "1 - Salary & Wages / Lump Sum";
    case 2: return "2 - ETP Statements";
    case 3: return "3 - Item 7 / D8 / T3";
    case 4: return "4 - Rental Statements";
    case 5: return "5 - Other Deductions";
    case 7: return "7 - Motor Vehicle";
    case 10: return "10 - D5 Depreciation - Non WRE";
    case 11: return "11 - Business PP Depreciation";
    case 12: return "12 - Business NPP Depreciation";
    default: break;
    }
    const std::string number = std::to_string(group);
    if (group >= 180 && group <= 199) return number + " - Rental Depreciation";
    if (group >= 249 && group <= 253) return number + " - D5 Depreciation - WRE";
    return number + " - not defined";
}
