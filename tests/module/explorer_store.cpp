/*
 * Helpers turn the module's field store into facts the explorer checks can compare. Snap copies
 * records 1 to 1999 into a Snapshot. Differences compares two snapshots by the answer each record
 * holds rather than by its bytes, and compares worksheet fields row by row after dropping ignored
 * tags; TagList prints the result. The person helpers read the current worksheet globals.
 * Answered, WorksheetsWithAnswers and StrayReferences derive check facts from the store, and
 * ListedIndex reads the number before '=' in a list entry.
 */
#include "explorer_store.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <variant>

#include "deletion_integrity.h"
#include "validation.h"

namespace explorer {

namespace {

// The answer a record holds, whatever its bytes: a record that holds none (an unticked box, a zero
// amount, an empty text or list) reads as nothing, so that a field emptied in the store and one the
// data file left out compare equal.
std::optional<std::string> Answer(const FieldValue& v)
{
    switch (v.type) {
    case dtString: return v.text.empty() ? std::nullopt : std::optional<std::string>(v.text);
    case dtSmallStr: {
        // The first byte holds the length and the text follows it. A length byte larger than
        // kMaxSmallStr is cut down to kMaxSmallStr.
        const std::size_t length = std::min<std::size_t>(v.bytes[0], kMaxSmallStr);
        return length == 0 ? std::nullopt
                           : std::optional<std::string>(std::string(reinterpret_cast<const char*>(v.bytes.data() + 1), length));
    }
    case dtCheckbox: return v.bytes[0] ? std::optional<std::string>("ticked") : std::nullopt;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        // A zero plain numeric still counts as an answer; only the two currency types treat zero
        // as nothing. The type name is prefixed, so equal bytes of different types differ.
        if (v.type != dtNumeric && BytesToExtended(v.bytes) == 0)
            return std::nullopt;
        return std::string(DataTypeName(v.type)) + std::string(reinterpret_cast<const char*>(v.bytes.data()), v.bytes.size());
    case dtList: {
        if (!v.list || v.list->empty())
            return std::nullopt;
        // Lines are joined with the 0x1f separator, so a list compares equal only with one holding
        // the same lines in the same order.
        std::string lines = "list";
        for (const std::string& line : *v.list)
            lines += '\x1f' + line;
        return lines;
    }
    default: return std::nullopt;
    }
}

bool Same(const FieldValue& a, const FieldValue& b) { return Answer(a) == Answer(b); }

std::vector<WorksheetRow> RowsWithout(const FieldValue& v, const std::set<int>& ignored)
{
    std::vector<WorksheetRow> rows;
    // Rows holding no answer, and rows of ignored tags, are dropped. Sorting by worksheet number
    // and then by tag makes the order in which rows were stored irrelevant.
    for (const WorksheetRow& r : v.rows.value_or(std::vector<WorksheetRow>{}))
        if (!ignored.count(r.tag) && Answer(r.value))
            rows.push_back(r);
    std::sort(rows.begin(), rows.end(),
              [](const WorksheetRow& a, const WorksheetRow& b) { return std::pair(a.number, a.tag) < std::pair(b.number, b.tag); });
    return rows;
}

bool SameRows(const std::vector<WorksheetRow>& a, const std::vector<WorksheetRow>& b)
{
    // Lists of different lengths are never equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WorksheetRow& x, const WorksheetRow& y) {
        return x.number == y.number && x.tag == y.tag && Same(x.value, y.value);
    });
}

std::string ValueText(const FieldValue& v)
{
    if (v.type == dtNone)
        return "none";
    if (v.rows)
        return std::to_string(v.rows->size()) + " worksheet rows";
    if (v.list)
        return std::to_string(v.list->size()) + " lines";
    if (v.type == dtString)
        return '"' + v.text + '"';
    // Byte-typed values are shown in hex; for example, the bytes 0x0a 0xff read as "0aff".
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (std::uint8_t b : v.bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return std::string(DataTypeName(v.type)) + " " + hex;
}

}  // namespace

QString Fold(const std::string& s) { return QString::fromStdString(s).trimmed().toLower(); }

Snapshot Snap()
{
    // Index 0 is left default-built; every reader here starts at tag 1.
    Snapshot s(2000);
    for (int tag = 1; tag < 2000; ++tag)
        s[tag] = FieldRecord(tag);
    return s;
}

std::vector<int> Differences(const Snapshot& a, const Snapshot& b, const std::set<int>& ignored)
{
    std::vector<int> tags;
    for (int tag = 1; tag < 2000; ++tag) {
        if (ignored.count(tag))
            continue;
        // When either side holds worksheet rows, the two are compared row by row; otherwise they
        // are compared as single answers.
        if (a[tag].rows || b[tag].rows) {
            if (!SameRows(RowsWithout(a[tag], ignored), RowsWithout(b[tag], ignored)))
                tags.push_back(tag);
        } else if (!Same(a[tag], b[tag])) {
            tags.push_back(tag);
        }
    }
    return tags;
}

std::string TagList(const std::vector<int>& tags, const Snapshot& before, const Snapshot& after)
{
    std::string s;
    // Every tag is listed, but only the first three show their values before and after.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const int t = tags[i];
        s += (s.empty() ? "" : ", ") + std::to_string(t);
        if (i < 3)
            s += " (" + ValueText(before[t]) + " -> " + ValueText(after[t]) + ")";
    }
    return s;
}

Person PersonNow()
{
    if (CurrentWorksheetGroup == 0)
        return {};
    // The third member is set when the current number is above the highest numbered worksheet of
    // the group, as happens for a worksheet not yet counted there.
    return {CurrentWorksheetGroup, CurrentWorksheetNumber,
            CurrentWorksheetNumber > HighestWorksheetNumber(CurrentWorksheetGroup)};
}

std::string SheetText(int group, int number, int tag)
{
    // The worksheet being edited is read from the live field; any other worksheet is read from the
    // stored values, which are numbered from zero. A stored value that is not text reads as empty.
    if (group == CurrentWorksheetGroup && number == CurrentWorksheetNumber)
        return GetFieldStr(tag);
    const WorksheetVariant v = WorksheetValue(group, number - 1, tag);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

std::string Describe(const Person& p)
{
    if (p.group == 0)
        return "the claimant";
    return std::string(p.group == kSpouseWorksheetGroup ? "spouse" : "dependant") + " worksheet " +
           std::to_string(p.number) + " (" + SheetText(p.group, p.number, 710) + ")";
}

std::set<Person> Answered()
{
    std::set<Person> done;
    // The claimant counts as answered when field 1257 holds "1", and each worksheet counts when
    // its tag 1106 holds "1".
    if (GetFieldStr(1257) == "1")
        done.insert(Person{});
    for (int group : {kSpouseWorksheetGroup, kDependantWorksheetGroup})
        for (int n = 1; n <= HighestWorksheetNumber(group); ++n)
            if (SheetText(group, n, 1106) == "1")
                done.insert(Person{group, n});
    return done;
}

int WorksheetsWithAnswers(int group)
{
    std::set<int> numbers;
    // Tag 710 is left out of the count, so a worksheet holding only that field does not count as
    // having answers.
    for (const WorksheetRow& r : FieldRecord(group + kWorksheetTagBase).rows.value_or(std::vector<WorksheetRow>{}))
        if (r.tag != 710 && Answer(r.value))
            numbers.insert(r.number);
    return int(numbers.size());
}

std::set<std::string> StrayReferences()
{
    std::set<QString> folded;
    std::set<std::string> exact;
    for (const std::string& name : WorksheetColumn(kSpouseWorksheetGroup, 710)) {
        folded.insert(Fold(name));
        exact.insert(name);
    }
    std::set<std::string> stray;
    // Only the first cell of each row of `stride` cells is read. Empty entries and "you", "single"
    // and "widowed" are skipped. Caseless scans compare trimmed lower-case text, while exact scans
    // need the spouse's tag 710 text as stored.
    const auto scan = [&](const FieldList& cells, std::size_t stride, const std::string& where, bool caseless) {
        for (std::size_t i = 0; i < cells.size(); i += stride) {
            const std::string& who = cells[i];
            const QString f = Fold(who);
            if (f.isEmpty() || f == "you" || f == "single" || f == "widowed")
                continue;
            if (caseless ? !folded.count(f) : !exact.count(who))
                stray.insert(where + " names \"" + who + "\"");
        }
    };
    scan(GetFieldLst(1250).value_or(FieldList{}), 4, "1250", true);
    scan(GetFieldLst(1291).value_or(FieldList{}), 3, "1291", true);
    for (int n = 1; n <= HighestWorksheetNumber(kDependantWorksheetGroup); ++n)
        for (const auto& [tag, stride] : {std::pair(745, 4), std::pair(743, 6), std::pair(744, 5)})
            scan(WorksheetList(kDependantWorksheetGroup, n - 1, tag), std::size_t(stride),
                 "dependant " + std::to_string(n) + " table " + std::to_string(tag), false);
    return stray;
}

std::optional<int> ListedIndex(const FieldList& list, int entry)
{
    if (entry < 0 || entry >= int(list.size()))
        return std::nullopt;
    const std::string& line = list[std::size_t(entry)];
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    bool ok = false;
    const int index = QString::fromStdString(line.substr(0, eq)).toInt(&ok);
    return ok ? std::optional<int>(index) : std::nullopt;
}

}  // namespace explorer
