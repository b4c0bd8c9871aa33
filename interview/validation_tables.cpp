/*
 * Applies the table rules to a CellGrid, a text copy of a table whose row 0 holds the column
 * titles and whose later rows hold data. Each date check first gathers, through DatedRows, the
 * periods of rows with both dates filled, stopping at the first cell that is no date, then applies
 * its own rule; with `show` set, each failure shows its message. CheckDateTable shares one
 * DatedRows pass among the three date rules.
 */
#include "validation_tables.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include "date_text.h"
#include "prompts.h"
#include "text_functions.h"

const char* const kDateOrderMessage =
    "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from or "
    "start date is later than to or end date) please edit the table to correct this error before moving on.";

namespace {

// Static, so Cell can return a reference to it for any cell outside the grid.
const std::string kNoCell;

struct Period {
    int from = 0;
    int to = 0;
};

// Pieces that are not all digits or have ten or more digits are dropped, which keeps atoi within
// int: "0, 3,x" gives {0, 3}.
std::set<int> ExemptColumns(const std::string& exempt)
{
    std::set<int> columns;
    for (const std::string& piece : Split(exempt, ',')) {
        const std::string number = Trim(piece);
        if (!number.empty() && AllDigits(number) && number.size() < 10)
            columns.insert(std::atoi(number.c_str()));
    }
    return columns;
}

// The dated rows of the table, in row order. A date cell that does not read as a date cannot come
// from the table's own editor; it refuses the table (with its message) instead of being guessed at.
bool DatedRows(const CellGrid& grid, int fromCol, int toCol, bool show, std::vector<Period>& periods)
{
    periods.clear();
    for (int row = 1; row < grid.RowCount(); ++row) {
        const std::string& fromText = grid.Cell(fromCol, row);
        const std::string& toText = grid.Cell(toCol, row);
        // A row missing either date is not dated and is left to the required-column check.
        if (fromText.empty() || toText.empty())
            continue;
        const std::optional<int> from = ParseDateText(fromText);
        const std::optional<int> to = ParseDateText(toText);
        if (!from || !to) {
            // Names the cell that failed to read; when both fail, the from cell is named.
            if (show)
                ShowError(InvalidDateMessage(from ? toText : fromText));
            return false;
        }
        periods.push_back({*from, *to});
    }
    return true;
}

bool OrderPasses(const std::vector<Period>& periods, bool show)
{
    for (const Period& p : periods) {
        if (p.to < p.from) {
            if (show)
                ShowError(kDateOrderMessage);
            return false;
        }
    }
    return true;
}

bool CoveragePasses(const std::vector<Period>& periods, bool show, int periodEnd, int periodStart)
{
    // An empty range fails without a message.
    if (periodStart > periodEnd)
        return false;
    // Walks the days from the start, jumping to the end of the furthest period that holds the day.
    int day = periodStart;
    // With start 1, end 10 and periods 1-4, 3-7, 8-10, day 1 reaches 4, day 5 reaches 7, day 8
    // reaches 10 and the walk passes; with 1-4 and 6-10 alone, day 5 reaches only 4 and is
    // reported missing.
    while (day <= periodEnd) {
        int reach = day - 1;
        for (const Period& p : periods) {
            if (p.from <= day && day <= p.to)
                reach = std::max(reach, p.to);
        }
        if (reach < day) {
            if (show)
                ShowError(WholePeriodMessage(periodStart, periodEnd, day));
            return false;
        }
        if (reach >= periodEnd)
            break;
        day = reach + 1;
    }
    return true;
}

// Tests each period's two ends against every other period, inclusively, so 1-5 and 5-9 overlap on
// day 5; a period inside another is caught by its own ends.
bool NoOverlapPasses(const std::vector<Period>& periods, bool show)
{
    for (std::size_t q = 0; q < periods.size(); ++q) {
        for (const int day : {periods[q].from, periods[q].to}) {
            for (std::size_t i = 0; i < periods.size(); ++i) {
                if (i != q && periods[i].from <= day && day <= periods[i].to) {
                    if (show)
                        ShowError(OverlapMessage(day));
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

CellGrid::CellGrid(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows))
{
    // Rows may differ in length; the widest sets the column count and Cell gives the rest as
    // empty.
    for (const auto& row : rows_)
        colCount_ = std::max(colCount_, static_cast<int>(row.size()));
}

const std::string& CellGrid::Cell(int col, int row) const
{
    // An index outside the grid reads as an empty cell, so a date column beyond the table makes
    // every row undated.
    if (row < 0 || row >= RowCount() || col < 0)
        return kNoCell;
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : kNoCell;
}

std::string RequiredColumnMessage(const std::string& title)
{
    return "At least one instance of required field \"" + title +
           "\" is blank. Please fill in this field before moving on.";
}

std::string WholePeriodMessage(int periodStart, int periodEnd, int missingDay)
{
    return "Information regarding the whole period from " + DateText(periodStart) + " to " + DateText(periodEnd) +
           " has not been entered.\r\n\r\nAt least one date " + DateText(missingDay) +
           " is missing. Please check this table covers the whole period before moving on.";
}

std::string OverlapMessage(int day)
{
    return "You have at least one overlapping date in a table on this screen (" + DateText(day) +
           ") please edit the table so there are no overlapping dates before moving on. "
           "Note date periods are inclusive of the from and to dates.";
}

std::string InvalidDateMessage(const std::string& cell) { return "'" + cell + "' is not a valid date"; }

bool CheckRequiredColumns(const CellGrid& grid, const std::string& exempt, bool show)
{
    const std::set<int> exempted = ExemptColumns(exempt);
    bool passed = true;
    // Each row with some cell filled reports its first non-exempt empty column by its row-0 title;
    // all-blank rows are ignored, and every offending row shows its own message.
    for (int row = 1; row < grid.RowCount(); ++row) {
        int missing = -1;
        bool anyFilled = false;
        for (int col = 0; col < grid.ColCount(); ++col) {
            const bool empty = grid.Cell(col, row).empty();
            anyFilled = anyFilled || !empty;
            if (empty && missing < 0 && !exempted.contains(col))
                missing = col;
        }
        if (missing >= 0 && anyFilled) {
            passed = false;
            if (show)
                ShowError(RequiredColumnMessage(grid.Cell(missing, 0)));
        }
    }
    return passed;
}

bool CheckDateOrder(const CellGrid& grid, int fromCol, int toCol, bool show)
{
    std::vector<Period> periods;
    return DatedRows(grid, fromCol, toCol, show, periods) && OrderPasses(periods, show);
}

bool CheckWholePeriod(const CellGrid& grid, int fromCol, int toCol, bool show, int periodEnd, int periodStart)
{
    std::vector<Period> periods;
    return DatedRows(grid, fromCol, toCol, show, periods) && CoveragePasses(periods, show, periodEnd, periodStart);
}

bool CheckNoOverlap(const CellGrid& grid, int fromCol, int toCol, bool show)
{
    std::vector<Period> periods;
    return DatedRows(grid, fromCol, toCol, show, periods) && NoOverlapPasses(periods, show);
}

bool CheckDateTable(const CellGrid& grid, int fromCol, int toCol, bool show, const std::string& exempt,
                    int periodEnd, int periodStart)
{
    // Runs first and on its own, so its messages show even when a date cell then fails to read.
    const bool required = CheckRequiredColumns(grid, exempt, show);
    std::vector<Period> periods;
    // A cell that is no date is reported once, not by each of the three date checks.
    if (!DatedRows(grid, fromCol, toCol, show, periods))
        return false;
    // The three rules are kept apart rather than joined with &&, so each failing rule shows its
    // message.
    const bool order = OrderPasses(periods, show);
    const bool whole = CoveragePasses(periods, show, periodEnd, periodStart);
    const bool apart = NoOverlapPasses(periods, show);
    return required && order && whole && apart;
}
