/*
 * Validates a two-column table of departure and return dates and reads open-ended periods from it.
 * CheckOverseasPeriods runs three stages in order: the first absence, each row, then overlaps.
 * Every failure goes through Refuse, which clears the shared MayLeave flag, and later stages run
 * only while it is still true, so only the first failure is shown. The same column indexes serve
 * both the grid and the stored field list, which OpenDeparture reads pair by pair without a grid.
 */
#include "overseas_periods.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "date_text.h"
#include "field_store.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_protocol.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Column indexes in the grid, and also the offsets within each departure/return pair of the stored
// field list.
constexpr int kDeparture = 0;
constexpr int kReturn = 1;
// The absence of 26 weeks: counted from 1 July 1999, departure and return days not counted.
constexpr int kRuleStart = 36342;  // 01/07/1999
constexpr int kMinimumAbsenceDays = 182;
// The end of a period still open (no return yet).
constexpr int kOpenEnd = 401769;  // 01/01/3000

// Puts the focus and the caret on the offending row's departure cell before the error shows;
// CheckOverseasPeriods tests MayLeave after each stage.
void Refuse(TXGrid* grid, const std::string& message, int row)
{
    grid->setFocus(Qt::OtherFocusReason);
    grid->EnterCell(kDeparture, row);
    ShowError(message);
    MayLeave = false;
}

void CheckFirstAbsence(TXGrid* grid, const OverseasPeriodTexts& texts)
{
    // Only row 1 is checked, and only when both of its dates parse; a departure before kRuleStart
    // counts from kRuleStart.
    const std::optional<int> departure = common::CellDate(grid->CellText(kDeparture, 1));
    const std::optional<int> arrival = common::CellDate(grid->CellText(kReturn, 1));
    if (!departure || !arrival)
        return;
    // E.g. departure 37000, return 37150: 37150 - 37000 - 1 = 149 < 182, refused. Departure 36000,
    // return 36530: 36530 - 36342 - 1 = 187, accepted.
    if (*arrival - std::max(*departure, kRuleStart) - 1 < kMinimumAbsenceDays)
        Refuse(grid, texts.firstAbsenceTooShort, 1);
}

// True when some period touches the income year: a departure before its last day, and no return
// or a return after its first day.
bool CheckRowsAndFindThisYear(TXGrid* grid, const OverseasPeriodTexts& texts)
{
    bool thisYear = false;
    for (int row = 1; row < grid->RowCount(); ++row) {
        const std::string departureText = grid->CellText(kDeparture, row);
        const std::string arrivalText = grid->CellText(kReturn, row);
        const bool noDeparture = common::CellBlank(departureText);
        const bool noReturn = common::CellBlank(arrivalText);
        // Empty rows may sit anywhere in the table and are skipped.
        if (noDeparture && noReturn)
            continue;
        if (noDeparture) {
            Refuse(grid, texts.returnWithoutDeparture, row);
            return false;
        }
        // Cells only take real dates; a file written elsewhere may still hold something else.
        const std::optional<int> departure = common::CellDate(departureText);
        const std::optional<int> arrival = common::CellDate(arrivalText);
        // A blank return means the period is still open, but a return that is present must parse;
        // the message quotes the failing cell, checking the departure first.
        if (!departure || (!noReturn && !arrival)) {
            Refuse(grid, InvalidDateMessage(departure ? arrivalText : departureText), row);
            return false;
        }
        // A return on the departure day itself is accepted.
        if (arrival && *arrival < *departure) {
            Refuse(grid, texts.returnBeforeDeparture, row);
            return false;
        }
        // The comparisons are strict: a departure on kIncomeYearLastDay, or a return on
        // kIncomeYearFirstDay, does not make the period touch the year.
        if (*departure < kIncomeYearLastDay && (!arrival || *arrival > kIncomeYearFirstDay))
            thisYear = true;
    }
    // Every early return gives false with MayLeave already cleared, so callers test MayLeave
    // before using this result.
    return thisYear;
}

// Both ends of a period count, and a period without a return runs on; the rows were checked above.
void CheckOverlaps(TXGrid* grid, const OverseasPeriodTexts& texts)
{
    struct Period {
        int row;
        int start;
        int end;
    };
    std::vector<Period> periods;
    for (int row = 1; row < grid->RowCount(); ++row) {
        const std::optional<int> departure = common::CellDate(grid->CellText(kDeparture, row));
        if (!departure)
            continue;
        const std::optional<int> arrival = common::CellDate(grid->CellText(kReturn, row));
        // Only rows with a parseable departure enter; after the row check, that is every non-empty
        // row. An open period runs to kOpenEnd, so it overlaps any later period.
        periods.push_back({row, *departure, arrival.value_or(kOpenEnd)});
    }
    for (const Period& i : periods) {
        for (const Period& j : periods) {
            if (j.row == i.row)
                continue;
            // Each ordered pair is tested both ways, so a period inside another is caught from the
            // inner one. End days are shared: for [10,20] and [20,30], i.end 20 lies within j.
            const bool startInside = j.start <= i.start && i.start <= j.end;
            const bool endInside = j.start <= i.end && i.end <= j.end;
            if (startInside || endInside) {
                // Only the first overlap found is reported, on the row of i.
                Refuse(grid,
                       texts.overlapStart + DateText(i.start) + " to " + DateText(i.end) + texts.overlapMiddle +
                           grid->CellText(kDeparture, j.row) + " to " + grid->CellText(kReturn, j.row) + ".",
                       i.row);
                return;
            }
        }
    }
}

}  // namespace

void CheckOverseasPeriods(TXGrid* grid, const OverseasPeriodTexts& texts, bool backtracking)
{
    // MayLeave starts true for each check; any stage may clear it.
    MayLeave = true;
    CheckFirstAbsence(grid, texts);
    if (!MayLeave)
        return;
    const bool thisYear = CheckRowsAndFindThisYear(grid, texts);
    if (!MayLeave)
        return;
    // Going back, a table with no period in the year is allowed, and the overlap check still runs.
    if (!thisYear && !backtracking) {
        ShowError(texts.nothingThisYear);
        MayLeave = false;
        return;
    }
    CheckOverlaps(grid, texts);
}

bool HasOpenEndedPeriod(const TXGrid* grid)
{
    for (int row = 1; row < grid->RowCount(); ++row) {
        // A row with neither date, or with both dates, does not count as open-ended.
        if (!common::CellBlank(grid->CellText(kDeparture, row)) && common::CellBlank(grid->CellText(kReturn, row)))
            return true;
    }
    return false;
}

std::optional<std::string> OpenDeparture(int tag)
{
    const std::optional<FieldList> cells = GetFieldLst(tag);
    if (!cells)
        return std::nullopt;
    // The stored cells come in departure/return pairs in row order; a trailing odd cell is
    // ignored, and a missing list gives nothing.
    for (std::size_t i = 0; i + 1 < cells->size(); i += 2) {
        if (!common::CellBlank((*cells)[i + kDeparture]) && common::CellBlank((*cells)[i + kReturn]))
            return (*cells)[i + kDeparture];
    }
    return std::nullopt;
}

TXGrid* BuildOverseasTable(QWidget* parent, QRect geometry, int tag, const char* departureColumn,
                           const char* returnColumn)
{
    TXGrid* grid = build::Table(parent, "XGrid1", geometry, tag, {departureColumn, returnColumn}, 9);
    grid->SetTitleLines(2);
    grid->SetColWidths(kDeparture, 130);
    grid->SetColWidths(kReturn, 130);
    grid->setAccessibleName(QStringLiteral("Periods overseas"));
    return grid;
}

int OverseasNoteSection(int col, int row)
{
    // E.g. (kReturn, 4) gives 3, (kDeparture, 1) gives 1, and (kDeparture, 5) gives 2.
    if (col == kReturn)
        return 3;
    return row == 1 ? 1 : 2;
}
