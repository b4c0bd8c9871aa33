// The table checks of the question screens, on a plain copy of a table's cells so that the rules
// hold without any widget: required columns and the date-period rules (order, whole-period
// coverage, inclusive overlap). Each check returns whether the table passes and, when `show` is
// set, tells the user why it does not. None of them touches MayLeave; the caller decides.
#pragma once

#include <string>
#include <vector>

#include "income_year.h"


// A table's cells, row 0 holding the column titles and rows 1.. the data rows. A cell outside the
// table reads as empty.
class CellGrid {
public:
    CellGrid() = default;
    explicit CellGrid(std::vector<std::vector<std::string>> rows);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColCount() const { return colCount_; }
    const std::string& Cell(int col, int row) const;

private:
    std::vector<std::vector<std::string>> rows_;
    int colCount_ = 0;
};

// Every data row that holds anything has text in every column not listed in `exempt` (column
// numbers separated by commas, e.g. "2,3"; empty: every column is required). Each failing row gives
// its own message, naming the first empty required column's title.
bool CheckRequiredColumns(const CellGrid& grid, const std::string& exempt, bool show);
// In every dated row (both date cells filled) the to-date is not before the from-date.
bool CheckDateOrder(const CellGrid& grid, int fromCol, int toCol, bool show);
// Every day from periodStart to periodEnd (both inclusive) lies in some dated row.
bool CheckWholePeriod(const CellGrid& grid, int fromCol, int toCol, bool show, int periodEnd, int periodStart);
// No date period shares a day with another (the periods include both their ends).
bool CheckNoOverlap(const CellGrid& grid, int fromCol, int toCol, bool show);
// All four checks above, every one of them, so that up to four messages can be shown.
bool CheckDateTable(const CellGrid& grid, int fromCol, int toCol, bool show, const std::string& exempt,
                    int periodEnd, int periodStart);

// The messages of the checks.
std::string RequiredColumnMessage(const std::string& title);
extern const char* const kDateOrderMessage;
std::string WholePeriodMessage(int periodStart, int periodEnd, int missingDay);
std::string OverlapMessage(int day);
std::string InvalidDateMessage(const std::string& cell);
