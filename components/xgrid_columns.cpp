/*
 * Reads the "|"-separated column definitions into TXGridColumn records and fixes the accepted
 * characters and lengths of each kind. It also supplies the cell formatting and the sort
 * comparison the grid uses for these columns. ParseColumnDefinition reads one line at a time.
 * NumberCellText and DateCellText turn a checked value back into cell text. CompareCells orders
 * two cells by their column's kind.
 */
#include "xgrid_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "date_text.h"
#include "number_format.h"
#include "valid_chars.h"

namespace {

constexpr int kMaxEntryLength = 255;

// Reads the whole trimmed field, allowing one leading plus. Empty, partial or overflowing text
// reads as 0: " +12 " gives 12, while "12a" gives 0.
int IntegerField(std::string_view field)
{
    const std::string s = Trim(field);
    int value = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [at, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && at == end && !s.empty() ? value : 0;
}

// Only an exact "T" is true; "t", "F" and an empty field are all false.
bool FlagField(std::string_view field) { return field == "T"; }

CharSet Digits() { return CharRange('0', '9'); }

std::optional<int> CellDate(const std::string& text)
{
    return ParseDateText(ExpandDigitDate(Trim(text)));
}

int Sign(long double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// Folds only ASCII a to z to upper case and compares bytes as unsigned, so bytes above 127 sort
// after ASCII letters. When one text is a prefix of the other, the shorter sorts first.
int CompareCaseless(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto upper = [](char c) {
            return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : static_cast<unsigned char>(c);
        };
        const unsigned char x = upper(a[i]);
        const unsigned char y = upper(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// Field 7 is the decimals of number and date columns, so those keep the text as typed. Business
// and tax file numbers have it reset to 0 by the parser, so they keep it as typed too.
TXGridCase TXGridColumn::LetterCase() const
{
    if (kind == TXGridKind::Number || kind == TXGridKind::Date) {
        return TXGridCase::AsTyped;
    }
    switch (caseOrDecimals) {
    case 1: return TXGridCase::Upper;
    case 2: return TXGridCase::Lower;
    default: return TXGridCase::AsTyped;
    }
}

std::string TXGridColumn::CutToLength(std::string_view entry) const
{
    if (maxLength > 0 && entry.size() > static_cast<std::size_t>(maxLength)) {
        entry = entry.substr(0, static_cast<std::size_t>(maxLength));
    }
    return std::string(entry);
}

ColumnDefinition ParseColumnDefinition(std::string_view line)
{
    // Short lines are padded to kMinColumnFields empty fields, so fields 0 to 15 always exist; the
    // field helper covers the pick-list indexes beyond them.
    std::vector<std::string> f = Split(line, '|');
    if (f.size() < kMinColumnFields) {
        f.resize(kMinColumnFields);
    }
    const auto field = [&f](std::size_t i) -> const std::string& {
        static const std::string empty;
        return i < f.size() ? f[i] : empty;
    };

    ColumnDefinition result;
    TXGridColumn& c = result.column;
    c.title = field(0);
    c.titleAlignment = std::clamp(IntegerField(field(1)), 0, 2);
    const int kind = IntegerField(field(2));
    // Kind numbers outside 0 to 4 fall back to a text column.
    c.kind = kind >= 0 && kind <= 4 ? static_cast<TXGridKind>(kind) : TXGridKind::Text;
    c.maxLength = std::clamp(IntegerField(field(3)), 0, kMaxEntryLength);
    c.hintId = IntegerField(field(4));
    c.readOnly = FlagField(field(5));
    c.pickButton = FlagField(field(6));
    c.caseOrDecimals = std::max(0, IntegerField(field(7)));

    switch (c.kind) {
    case TXGridKind::Text:
        if (!field(8).empty()) {
            const auto set = ParseValidChars(field(8));
            // On a bad set the record keeps only fields 0 to 7; the range, pick list and trailing
            // flags stay at their defaults.
            if (!set) {
                result.badCharSet = true;
                return result;
            }
            c.chars = *set;
        }
        break;
    case TXGridKind::Number:
        c.chars = Digits();
        if (FlagField(field(8))) {
            c.chars.set('-');
        }
        if (c.caseOrDecimals > 0) {
            c.chars.set(static_cast<unsigned char>('.'));
        }
        break;
    case TXGridKind::Date:
        c.chars = Digits();
        c.chars.set('/');
        // A date column is widened to at least 10 characters, the length of "dd/mm/yyyy".
        c.maxLength = std::max(c.maxLength, 10);
        break;
    case TXGridKind::BusinessNumber:
        c.chars = Digits();
        c.caseOrDecimals = 0;
        c.maxLength = 11;
        break;
    case TXGridKind::TaxFileNumber:
        c.chars = Digits();
        c.caseOrDecimals = 0;
        c.maxLength = 9;
        break;
    }

    c.minimum = NumberOrDefault(field(9), 0);
    c.maximum = NumberOrDefault(field(10), 0);
    c.dropDownRows = std::max(0, IntegerField(field(11)));
    const int style = IntegerField(field(12));
    c.pickStyle = style == 1 ? TXGridPickStyle::PickList : style == 2 ? TXGridPickStyle::Ellipsis : TXGridPickStyle::Plain;
    // A count larger than the entries present takes the entries there are.
    const int count = std::max(0, IntegerField(field(13)));
    // The entries start at field 14 and the two flags follow them, so the flags' positions shift
    // with the count. Example: with count 2 the entries are fields 14 and 15, noTotal is field 16
    // and locked is field 17.
    const std::size_t available = f.size() > 14 ? f.size() - 14 : 0;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), available);
    // Follows the declared count even when fewer entries are present.
    c.hasPickList = count > 0;
    for (std::size_t i = 0; i < n; ++i) {
        c.pickList.push_back(field(14 + i));
    }
    c.noTotal = FlagField(field(14 + n));
    c.locked = FlagField(field(15 + n));
    return result;
}

std::string NumberCellText(long double value, const TXGridColumn& column)
{
    const int decimals = column.Decimals();
    // Only values larger than the zero-entered marker are rounded. A value below the marker gives
    // empty text; the marker itself is still formatted.
    if (decimals > 0 && std::fabs(value) > kZeroEntered) {
        value = RoundFraction(value, decimals, true);
    }
    if (std::fabs(value) < kZeroEntered) {
        return {};
    }
    return FormatFixed(value, column.maxLength, decimals);
}

std::string DateCellText(int dayNumber) { return DateText(dayNumber); }

// Equal texts return 0 at once. Blank cells are equal to each other and sort after every filled
// cell.
int CompareCells(const std::string& a, const std::string& b, const TXGridColumn& column)
{
    if (a == b) {
        return 0;
    }
    const bool aEmpty = Trim(a).empty();
    const bool bEmpty = Trim(b).empty();
    if (aEmpty || bEmpty) {
        return aEmpty == bEmpty ? 0 : (aEmpty ? 1 : -1);
    }
    switch (column.kind) {
    case TXGridKind::Number:
        // Unreadable numbers count as 0. Sign keeps fractional differences from being truncated to
        // 0, so a difference of 0.5 gives 1.
        return Sign(NumberOrDefault(a, 0) - NumberOrDefault(b, 0));
    case TXGridKind::Date: {
        // A text that is no date sorts after the dates.
        const auto x = CellDate(a);
        const auto y = CellDate(b);
        if (x && y) {
            return *x < *y ? -1 : *x > *y ? 1 : 0;
        }
        return x ? -1 : y ? 1 : 0;
    }
    case TXGridKind::Text: return CompareCaseless(a, b);
    case TXGridKind::BusinessNumber:
    case TXGridKind::TaxFileNumber: return 0;
    }
    return 0;
}
