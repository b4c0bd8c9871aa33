// Keeping the tables that name spouses consistent with the spouse and dependant worksheets.
#include "deletion_integrity.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "field_store.h"
#include "text_functions.h"
#include "validation.h"

// The caption of both deletion warnings.
const char* const kDeletionWarningCaption = "Warning";

namespace {

// The spouse warning is this intro, then the recorded lines, a blank line and the question.
constexpr std::string_view kSpouseIntro = "The following information has been recorded with regard to this spouse:\r\r";
constexpr std::string_view kSpouseQuestion = "Are you sure you wish to continue with this deletion?";
constexpr std::string_view kMaritalLine =
    "Marital status will be affected you will need to update the marital status screen";
constexpr std::string_view kBlindRateLine =
    "Periods have been recorded in which this spouse was blind and receipt of a blind rate pension or blind "
    "rate of service pension or income support supplement.";
constexpr std::string_view kActionLine = "Maintenance action on behalf of a dependant taken taken";
constexpr std::string_view kCapitalisedLine = "Capitalised maintenance received";
constexpr std::string_view kNonCapitalisedLine = "Maintenance received";

// The dependant warning is this intro followed directly by its recorded lines, each one preceded
// by kLineBreak.
constexpr std::string_view kDependantIntro =
    "Maintenance information has already entered, are you sure you want to proceed with this deletion?";
constexpr std::string_view kDependantActionLine =
    "Maintenance action test information has been recorded for this dependant.";
constexpr std::string_view kDependantCapitalisedLine =
    "The receipt of capitalised maintenance has been recorded for this dependant.";
constexpr std::string_view kDependantNonCapitalisedLine =
    "The receipt of non-capitalised maintenance has been recorded for this dependant.";

// Lines after the first of a warning are set apart by line feed + carriage return, in that order.
constexpr std::string_view kLineBreak = "\n\r";

enum class Compare { Loose, Exact };

// Loose keys pass through Trim and LowerWin1252, so letter case does not matter; Exact keys
// compare byte for byte.
std::string Key(const std::string& text, Compare compare)
{
    return compare == Compare::Loose ? LowerWin1252(Trim(text)) : text;
}

// The first entry of every row of the list, as indexes into it.
template <typename F>
void ForEachRowStart(const FieldList& list, int start, int stride, F&& visit)
{
    // Example: a list of 7 entries with start 0 and stride 3 is visited at 0, 3 and 6, each the
    // first cell of a row. A stride under 1 or a negative start visits nothing.
    if (stride < 1 || start < 0)
        return;
    for (std::size_t i = static_cast<std::size_t>(start); i < list.size(); i += static_cast<std::size_t>(stride))
        visit(i);
}

int CountMatches(const FieldList& list, const std::string& name, int start, int stride, Compare compare)
{
    const std::string key = Key(name, compare);
    int count = 0;
    // Only the first cell of each row is compared, so a name anywhere else in a row never counts.
    ForEachRowStart(list, start, stride, [&](std::size_t i) {
        if (Key(list[i], compare) == key)
            ++count;
    });
    return count;
}

// Removes the matching rows in place; a short last row goes whole.
int DeleteMatches(FieldList& list, const std::string& name, int start, int stride, Compare compare)
{
    if (stride < 1 || start < 0)
        return 0;
    const std::string key = Key(name, compare);
    // Entries before start are copied unchanged and never tested.
    FieldList kept(list.begin(), list.begin() + std::min<std::size_t>(static_cast<std::size_t>(start), list.size()));
    int removed = 0;
    // Example: with 7 entries, start 0, stride 3 and the row at 3 matching, kept gets entries 0-2
    // and the one-entry row at 6, and 1 is returned.
    for (std::size_t i = kept.size(); i < list.size(); i += static_cast<std::size_t>(stride)) {
        const std::size_t end = std::min(list.size(), i + static_cast<std::size_t>(stride));
        if (Key(list[i], compare) == key)
            ++removed;
        else
            kept.insert(kept.end(), list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // When nothing is removed the list is left untouched, so callers can write back only on a
    // positive count.
    if (removed > 0)
        list = std::move(kept);
    return removed;
}

// Replacing always compares exactly, unlike counting and deleting in the field lists.
int ReplaceMatches(FieldList& list, const std::string& oldName, const std::string& newName, int start, int stride)
{
    int replaced = 0;
    ForEachRowStart(list, start, stride, [&](std::size_t i) {
        if (list[i] == oldName) {
            list[i] = newName;
            ++replaced;
        }
    });
    return replaced;
}

// The loops below visit worksheet indexes 0 to this value minus 1.
int WorksheetCount(int group) { return HighestWorksheetNumber(group); }

std::string WorksheetName(int group, int index)
{
    // Field 710 of the worksheet, when it holds text; any other value gives an empty name.
    const WorksheetVariant value = WorksheetValue(group, index, 710);
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

bool SpouseDeletionAllowed(int index)
{
    const std::string name = WorksheetName(kSpouseWorksheetGroup, index);
    // A blank name would match every row whose name cell is blank.
    if (Trim(name).empty())
        return true;

    std::string lines;
    // Every line is preceded by kLineBreak unless it is passed as first; only the marital-status
    // line is passed as first.
    const auto add = [&](std::string_view line, bool first) {
        if (!first)
            lines += kLineBreak;
        lines += line;
    };
    // The marital-status and blind-rate tables are searched loosely, and the dependant tables are
    // searched exactly, one dependant worksheet at a time.
    if (CountMatchesInFieldList(kMaritalStatusTable, name, 0, kMaritalStatusColumns) > 0)
        add(kMaritalLine, true);
    if (CountMatchesInFieldList(kBlindRateTable, name, 0, kBlindRateColumns) > 0)
        add(kBlindRateLine, false);
    if (CountWorksheetsWithMatches(kDependantWorksheetGroup, kMaintenanceActionTable, name, 0, kMaintenanceActionColumns) > 0)
        add(kActionLine, false);
    if (CountWorksheetsWithMatches(kDependantWorksheetGroup, kCapitalisedTable, name, 0, kCapitalisedColumns) > 0)
        add(kCapitalisedLine, false);
    if (CountWorksheetsWithMatches(kDependantWorksheetGroup, kNonCapitalisedTable, name, 0, kNonCapitalisedColumns) > 0)
        add(kNonCapitalisedLine, false);

    // When nothing is recorded, the deletion goes on without a question.
    if (!lines.empty()) {
        std::string text(kSpouseIntro);
        text += lines;
        text += "\r\r";
        text += kSpouseQuestion;
        // No keeps every table as it is and refuses the deletion.
        if (!AskWarningYesNo(text, kDeletionWarningCaption))
            return false;
    }

    // After consent, the spouse's rows are removed from all five tables here, using the same
    // comparisons as the counts above, before true is returned.
    DeleteMatchingRowsInFieldList(kMaritalStatusTable, name, 0, kMaritalStatusColumns);
    DeleteMatchingRowsInFieldList(kBlindRateTable, name, 0, kBlindRateColumns);
    DeleteMatchingRowsInWorksheets(kDependantWorksheetGroup, kMaintenanceActionTable, name, 0, kMaintenanceActionColumns);
    DeleteMatchingRowsInWorksheets(kDependantWorksheetGroup, kCapitalisedTable, name, 0, kCapitalisedColumns);
    DeleteMatchingRowsInWorksheets(kDependantWorksheetGroup, kNonCapitalisedTable, name, 0, kNonCapitalisedColumns);
    return true;
}

bool DependantDeletionAllowed(int index)
{
    // This checks only whether each maintenance table of the dependant holds anything, not whose
    // name it holds. Nothing is deleted here; the question alone decides.
    std::string lines;
    const auto addIfRecorded = [&](int tag, std::string_view line) {
        if (!WorksheetList(kDependantWorksheetGroup, index, tag).empty()) {
            lines += kLineBreak;
            lines += line;
        }
    };
    addIfRecorded(kMaintenanceActionTable, kDependantActionLine);
    addIfRecorded(kCapitalisedTable, kDependantCapitalisedLine);
    addIfRecorded(kNonCapitalisedTable, kDependantNonCapitalisedLine);
    if (lines.empty())
        return true;
    return AskWarningYesNo(std::string(kDependantIntro) + lines, kDeletionWarningCaption);
}

}  // namespace

std::string LowerWin1252(std::string text)
{
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Example: 'A' (0x41) becomes 'a' (0x61) and 0xC0 becomes 0xE0; 0xD7 and bytes outside
        // these ranges stay as they are.
        if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
            c = static_cast<char>(code + 0x20);
        else if (code == 0x8A || code == 0x8C || code == 0x8E)  // Š Œ Ž
            c = static_cast<char>(code + 0x10);
        else if (code == 0x9F)  // Ÿ
            c = static_cast<char>(0xFF);
    }
    return text;
}

bool ConfirmWorksheetDeletion(int group, int number)
{
    // Worksheet numbers count from 1, while the checks take a 0-based index.
    if (group == kSpouseWorksheetGroup)
        return SpouseDeletionAllowed(number - 1);
    if (group == kDependantWorksheetGroup)
        return DependantDeletionAllowed(number - 1);
    // Other groups have no references to check and are always allowed.
    return true;
}

void RenameSpouseReferences(const std::string& oldName, const std::string& newName)
{
    // A blank old name would claim every row whose name cell is blank.
    if (oldName == newName || Trim(oldName).empty())
        return;
    // Matching is exact in all five tables, so a name that differs only in letter case or
    // surrounding blanks is not renamed.
    ReplaceInFieldList(kMaritalStatusTable, oldName, newName, 0, kMaritalStatusColumns);
    ReplaceInFieldList(kBlindRateTable, oldName, newName, 0, kBlindRateColumns);
    ReplaceInWorksheets(kDependantWorksheetGroup, kCapitalisedTable, oldName, newName, 0, kCapitalisedColumns);
    ReplaceInWorksheets(kDependantWorksheetGroup, kNonCapitalisedTable, oldName, newName, 0, kNonCapitalisedColumns);
    ReplaceInWorksheets(kDependantWorksheetGroup, kMaintenanceActionTable, oldName, newName, 0, kMaintenanceActionColumns);
}

int CountMatchesInFieldList(int tag, const std::string& name, int start, int stride)
{
    const std::optional<FieldList> list = GetFieldLst(tag);
    // A missing list counts as 0 matches.
    return list ? CountMatches(*list, name, start, stride, Compare::Loose) : 0;
}

int CountWorksheetsWithMatches(int group, int tag, const std::string& name, int start, int stride)
{
    int count = 0;
    // The count is of worksheets that hold at least one matching row, not of rows.
    for (int i = 0, n = WorksheetCount(group); i < n; ++i) {
        if (CountMatches(WorksheetList(group, i, tag), name, start, stride, Compare::Exact) > 0)
            ++count;
    }
    return count;
}

int DeleteMatchingRowsInFieldList(int tag, const std::string& name, int start, int stride)
{
    std::optional<FieldList> list = GetFieldLst(tag);
    if (!list)
        return 0;
    const int removed = DeleteMatches(*list, name, start, stride, Compare::Loose);
    if (removed > 0) {
        // The list is written back, and the data marked changed, only when a row was removed.
        SetFieldLst(tag, std::move(list));
        DataChanged = true;
    }
    return removed;
}

int DeleteMatchingRowsInWorksheets(int group, int tag, const std::string& name, int start, int stride)
{
    int removed = 0;
    for (int i = 0, n = WorksheetCount(group); i < n; ++i) {
        // Each worksheet is rewritten only when it lost rows; DataChanged is set once after the
        // loop.
        FieldList list = WorksheetList(group, i, tag);
        const int gone = DeleteMatches(list, name, start, stride, Compare::Exact);
        if (gone > 0) {
            SetWorksheetList(group, i, tag, list);
            removed += gone;
        }
    }
    if (removed > 0)
        DataChanged = true;
    return removed;
}

void ReplaceInFieldList(int tag, const std::string& oldName, const std::string& newName, int start, int stride)
{
    std::optional<FieldList> list = GetFieldLst(tag);
    // No list, or no cell replaced, leaves both the store and DataChanged untouched.
    if (!list || ReplaceMatches(*list, oldName, newName, start, stride) == 0)
        return;
    SetFieldLst(tag, std::move(list));
    DataChanged = true;
}

void ReplaceInWorksheets(int group, int tag, const std::string& oldName, const std::string& newName, int start,
                         int stride)
{
    for (int i = 0, n = WorksheetCount(group); i < n; ++i) {
        FieldList list = WorksheetList(group, i, tag);
        // Each changed worksheet is written back and marks the data changed.
        if (ReplaceMatches(list, oldName, newName, start, stride) > 0) {
            SetWorksheetList(group, i, tag, list);
            DataChanged = true;
        }
    }
}
