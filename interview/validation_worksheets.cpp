// The interview's bookkeeping fields and the values of saved worksheets that screens read without
// opening a worksheet group.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "field_store.h"
#include "text_functions.h"
#include "validation.h"

namespace {

// The long long sum cannot overflow for any group; a tag outside kMinFieldTag..kMaxFieldTag yields
// 0, which callers treat as no group.
int GroupTag(int group)
{
    const long long tag = static_cast<long long>(group) + kWorksheetTagBase;
    return tag >= kMinFieldTag && tag <= kMaxFieldTag ? static_cast<int>(tag) : 0;
}

// Callers get rows only from a worksheet record that has them, so they need not check the type
// again.
const std::vector<WorksheetRow>* GroupRows(int group)
{
    const int tag = GroupTag(group);
    if (tag == 0)
        return nullptr;
    const FieldValue& field = FieldRecord(tag);
    return field.type == dtWorksheet && field.rows ? &*field.rows : nullptr;
}

// Indexes are zero-based and row numbers one-based: index 0 finds row number 1. The cap keeps
// index + 1 within std::int16_t, the type SetWorksheetList gives row numbers. The first row
// matching both number and tag is returned.
const FieldValue* RowValue(int group, int index, int tag)
{
    const std::vector<WorksheetRow>* rows = GroupRows(group);
    if (!rows || index < 0 || index >= std::numeric_limits<std::int16_t>::max())
        return nullptr;
    for (const WorksheetRow& row : *rows) {
        if (row.number == index + 1 && row.tag == tag)
            return &row.value;
    }
    return nullptr;
}

bool IsNumber(TDataType type) { return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt; }

// Text that is not dtString is read from the bytes as a length byte and then the characters, with
// the length capped at kMaxSmallStr: {3,'a','b','c'} gives "abc".
std::string TextOf(const FieldValue& value)
{
    if (value.type == dtString)
        return value.text;
    const std::size_t length = std::min<std::size_t>(value.bytes[0], kMaxSmallStr);
    return std::string(reinterpret_cast<const char*>(value.bytes.data() + 1), length);
}

// Any nonzero first byte counts as checked.
bool CheckedOf(const FieldValue& value) { return value.bytes[0] != 0; }

// Only 'a' to 'z' change; every other byte, including bytes above 127, is left as it is.
std::string UpperAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

// --- Bookkeeping fields ------------------------------------------------------------------------------

int GetIndexField(int tag)
{
    // A numeric field gives its value if it fits in int. A text field is trimmed and may start
    // with one '-': " -12 " gives -12, while "", "1e3" and "-" give -1. Every other type gives -1.
    const TDataType type = GetFieldType(tag);
    if (IsNumber(type)) {
        const std::int64_t value = GetFieldInt(tag);
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                   ? static_cast<int>(value)
                   : -1;
    }
    if (type != dtString && type != dtSmallStr)
        return -1;
    const std::string text = Trim(GetFieldStr(tag));
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // At most 9 digits keeps the value below 1,000,000,000, within int.
    if (digits.empty() || digits.size() > 9 || !AllDigits(digits))
        return -1;
    const int value = std::stoi(digits);
    return negative ? -value : value;
}

void SetIndexField(int tag, int value)
{
    // A field that already holds a number keeps its type.
    if (IsNumber(GetFieldType(tag)))
        SetFieldInt(tag, value);
    else
        SetFieldStr(tag, std::to_string(value));
}

// Each index goes through GetIndexField, so an unreadable field reads as -1.
int SpouseIndex() { return GetIndexField(kTagSpouseIndex); }
void SetSpouseIndex(int index) { SetIndexField(kTagSpouseIndex, index); }
int DependantIndex() { return GetIndexField(kTagDependantIndex); }
void SetDependantIndex(int index) { SetIndexField(kTagDependantIndex, index); }
int PrevRefusedItem() { return GetIndexField(kTagPrevRefusedItem); }
void SetPrevRefusedItem(int item) { SetIndexField(kTagPrevRefusedItem, item); }
bool ReachedThroughList() { return FieldChecked(kTagReachedThroughList); }

void SetReachedThroughList(bool reached)
{
    if (reached)
        SetFieldChecked(kTagReachedThroughList);
    else
        SetFieldUnchecked(kTagReachedThroughList);
}

// --- Worksheet values ------------------------------------------------------------------------------------

WorksheetVariant WorksheetValue(int group, int index, int tag)
{
    // A missing row, or a record of a type other than number, text or checkbox, gives the empty
    // variant.
    const FieldValue* value = RowValue(group, index, tag);
    if (!value)
        return {};
    if (IsNumber(value->type))
        return BytesToExtended(value->bytes);
    if (value->type == dtString || value->type == dtSmallStr)
        return TextOf(*value);
    if (value->type == dtCheckbox)
        return CheckedOf(*value);
    return {};
}

// Keeps four decimals, then drops trailing zeros and a bare point: 12.5 gives "12.5000" and then
// "12.5", and 100 gives "100". The point always stays in the text, so zeros before it are never
// erased. A tiny negative value ends as "-0", which becomes "0". Values that are not finite give
// "0".
std::string WorksheetCurrencyText(long double value)
{
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4Lf", value);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// Every matching row of every worksheet in the group adds exactly one entry, in stored order; a
// value of another type adds an empty string.
std::vector<std::string> WorksheetColumn(int group, int tag)
{
    std::vector<std::string> column;
    const std::vector<WorksheetRow>* rows = GroupRows(group);
    if (!rows)
        return column;
    for (const WorksheetRow& row : *rows) {
        if (row.tag != tag)
            continue;
        const FieldValue& value = row.value;
        if (IsNumber(value.type))
            column.push_back(WorksheetCurrencyText(BytesToExtended(value.bytes)));
        else if (value.type == dtString || value.type == dtSmallStr)
            column.push_back(TextOf(value));
        else if (value.type == dtCheckbox)
            column.push_back(CheckedOf(value) ? "True" : "False");
        else
            column.emplace_back();
    }
    return column;
}

// 0 when the group does not exist or has no rows.
int HighestWorksheetNumber(int group)
{
    const std::vector<WorksheetRow>* rows = GroupRows(group);
    int highest = 0;
    if (rows) {
        for (const WorksheetRow& row : *rows)
            highest = std::max<int>(highest, row.number);
    }
    return highest;
}

// A copy of the list; empty when the row is missing or holds no list.
std::vector<std::string> WorksheetList(int group, int index, int tag)
{
    const FieldValue* value = RowValue(group, index, tag);
    if (!value || value->type != dtList || !value->list)
        return {};
    return *value->list;
}

// Works on a copy of the group's record and writes it back only after a change. A missing group,
// an index out of range, a row of another type or a worksheet that does not exist leaves the store
// untouched.
void SetWorksheetList(int group, int index, int tag, const std::vector<std::string>& list)
{
    const int groupTag = GroupTag(group);
    const std::vector<WorksheetRow>* current = GroupRows(group);
    if (!current || index < 0 || index >= std::numeric_limits<std::int16_t>::max())
        return;
    FieldValue field = FieldRecord(groupTag);
    // GroupRows just found rows in this record, so the copy has them.
    std::vector<WorksheetRow>& rows = *field.rows;
    const auto number = static_cast<std::int16_t>(index + 1);
    FieldValue listValue;
    listValue.type = dtList;
    listValue.list = list;

    const auto same = [&](const WorksheetRow& row) { return row.number == number && row.tag == tag; };
    if (auto it = std::find_if(rows.begin(), rows.end(), same); it != rows.end()) {
        // A record of another type is not ours to overwrite.
        if (it->value.type != dtList && it->value.type != dtNone)
            return;
        it->value = std::move(listValue);
    } else {
        // The list joins an existing worksheet after its last row; a worksheet that does not exist
        // is not created for it.
        const auto last = std::find_if(rows.rbegin(), rows.rend(), [&](const WorksheetRow& row) { return row.number == number; });
        if (last == rows.rend())
            return;
        // last.base() points just past that worksheet's last row: with rows numbered 1, 1, 2, a
        // list for worksheet 1 goes between the second 1 and the 2.
        rows.insert(last.base(), WorksheetRow{number, tag, std::move(listValue)});
    }
    // The only write; every early return above leaves the stored record as it was.
    PutFieldRecord(groupTag, std::move(field));
}

// Compares ASCII-uppercased copies byte by byte as unsigned, so bytes above 127 sort after ASCII
// letters: "apple", "Banana", "APPLE" becomes "apple", "APPLE", "Banana".
void SortListCaseInsensitive(std::vector<std::string>& list)
{
    // A stable sort leaves equal texts in order, as the repeated pass of adjacent swaps does.
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpperAscii(a);
        const std::string ub = UpperAscii(b);
        return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
}
