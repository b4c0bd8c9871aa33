// The check of a periods-overseas table (the claimant's and each dependant's): the first row is
// the absence of 26 weeks or more since 1 July 1999, every return has a departure after or on the
// same day, some period touches the income year, and no two periods share a day. The screens
// differ only in their words.
#pragma once

#include <optional>
#include <string>

#include <QRect>

class QWidget;
class TXGrid;

struct OverseasPeriodTexts {
    const char* firstAbsenceTooShort;
    const char* returnWithoutDeparture;
    const char* returnBeforeDeparture;
    const char* nothingThisYear;
    // The overlap message: overlapStart, the period's "dd/mm/yyyy to dd/mm/yyyy", overlapMiddle, the
    // other period's cells joined by " to ", and a full stop.
    const char* overlapStart;
    const char* overlapMiddle;
};

// The table of departure and return dates, nine rows, bound to `tag`; the two column definitions
// differ between the screens only in their titles.
TXGrid* BuildOverseasTable(QWidget* parent, QRect geometry, int tag, const char* departureColumn,
                           const char* returnColumn);
// The note-box section for a cell: the first absence (first row), another departure, a return.
int OverseasNoteSection(int col, int row);

// Leaves MayLeave false after showing the first failure, the user put back in its row. Going back
// (`backtracking`), a table without a period in the year is let through: the way out of that rule
// is to answer No on the screen before.
void CheckOverseasPeriods(TXGrid* grid, const OverseasPeriodTexts& texts, bool backtracking);

// The departure of the first stored period of the table `tag` that has no return, in row order.
std::optional<std::string> OpenDeparture(int tag);

// Some row has a departure and no return: a departure that may have been permanent.
bool HasOpenEndedPeriod(const TXGrid* grid);
