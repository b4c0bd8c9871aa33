// Progress through the maintenance questions, read from the field store.
#include "maintenance_progress.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "field_store.h"
#include "maintenance.h"
#include "run_state.h"
#include "screen_items.h"
#include "tags.h"
#include "text_functions.h"
#include "validation.h"

namespace {

using groups::kDependants;
using groups::kSpouses;
// Field 1106 of both worksheets: "1" once the person's maintenance was answered.
constexpr int kMaintenanceAnswered = tags::spouse::kMaintenanceAnswered;
// One constant reads both worksheet groups, so the field number must be the same in each.
static_assert(kMaintenanceAnswered == tags::dependant::kMaintenanceAnswered);

// Only the text "1" or the number 1 counts as answered; a bool or any other held type reads as not
// answered.
bool ReadsOne(const WorksheetVariant& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text == "1";
    if (const auto* number = std::get_if<long double>(&value))
        return *number == 1;
    return false;
}

// Non-blank text, a number at least 0.001 from zero, or a true check counts as an answer; for
// example, 0.0004 or "  " is no answer.
bool HoldsValue(const WorksheetVariant& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return !Trim(*text).empty();
    if (const auto* number = std::get_if<long double>(&value))
        return std::fabs(*number) >= 0.001L;
    if (const auto* checked = std::get_if<bool>(&value))
        return *checked;
    return false;
}

// The worksheet indexes of maintenance-relevant dependants, in list order; lines not of the form
// index=name are dropped.
std::vector<int> RelevantDependants()
{
    FieldList lines;
    MaintenanceRelevantDependants(lines);
    std::vector<int> indexes;
    for (const IndexedPerson& person : IndexedPeople(lines))
        indexes.push_back(person.index);
    return indexes;
}

}  // namespace

std::vector<IndexedPerson> IndexedPeople(const std::vector<std::string>& lines)
{
    std::vector<IndexedPerson> people;
    for (const std::string& line : lines) {
        int index = -1;
        const char* end = line.data() + line.size();
        // from_chars stops at the first non-digit, so "3=Ann" gives index 3 with `at` on '='.
        // "=Ann", "3" and "-1=X" are skipped.
        const auto [at, ec] = std::from_chars(line.data(), end, index);
        if (ec == std::errc() && at != end && *at == '=' && index >= 0)
            people.push_back({index, std::string(at + 1, end)});
    }
    return people;
}

MaintenanceCheck SpousalMaintenanceCheck()
{
    // With no payer data there is nothing spousal to ask, so the default (complete, -1) is
    // returned.
    if (!PayersListHasData())
        return {};
    // The claimant's own answer is checked before any spouse's; index -1 names the claimant as the
    // one not yet done.
    if (GetFieldText(tags::claimant::kSpousalMaintenanceAnswered) != "1")
        return {false, -1};
    for (int i = 0, n = HighestWorksheetNumber(kSpouses); i < n; ++i) {
        // A spouse not yet asked has no answer at all, and is not done either.
        if (!ReadsOne(WorksheetValue(kSpouses, i, kMaintenanceAnswered)))
            return {false, i};
    }
    return {};
}

MaintenanceCheck DependantMaintenanceCheck()
{
    for (int index : RelevantDependants()) {
        if (!HoldsValue(WorksheetValue(kDependants, index, kMaintenanceAnswered)))
            return {false, index};
    }
    return {};
}

int NextDependantMaintenanceItem()
{
    const MaintenanceCheck check = DependantMaintenanceCheck();
    int item = items::kValidate;
    if (!check.complete) {
        SetDependantIndex(check.index);
        item = items::kDependantPerson;
    } else {
        // Everyone has answered: step to the next relevant dependant after the current index, so
        // the answered ones are revisited one at a time. Once past the last one, validation
        // follows.
        const int current = DependantIndex();
        for (int index : RelevantDependants()) {
            if (index > current) {
                SetDependantIndex(index);
                item = items::kDependantPerson;
                break;
            }
        }
    }
    ScreenItem = item;
    return item;
}

int NextSpousalMaintenanceItem()
{
    const MaintenanceCheck check = SpousalMaintenanceCheck();
    if (check.complete) {
        SetIndexField(tags::interview::kSpousalRestart, 0);
        ScreenItem = items::kSpousalAllCollected;
    } else {
        SetSpouseIndex(check.index);
        ScreenItem = items::kSpousalPerson;
    }
    return ScreenItem;
}

bool FirstColumnWithoutSecond(const CellGrid& grid)
{
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (!grid.Cell(0, row).empty() && grid.Cell(1, row).empty())
            return true;
    }
    return false;
}

// A null grid has no such row, so the result is false.
bool FirstColumnWithoutSecond(const TXGrid* grid) { return grid && FirstColumnWithoutSecond(GridCells(*grid)); }
