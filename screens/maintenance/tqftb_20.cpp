/*
 * Collects the non-capitalised spousal maintenance one person received, one row per payer and
 * period with its total. The constructor chooses whether the claimant's or the spouse's field
 * backs the table. TablePasses runs the required-column, date-order and income-year checks in
 * turn. Answer hands its result to maintenance::AnswerWhenPassed together with steps that mark the
 * person answered, store them and pick the next spousal item. CanLeave reuses the same checks.
 */
#include "tqftb_20.h"

#include <algorithm>

#include "maintenance_common.h"
#include "maintenance_progress.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "spousal_person.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

constexpr int kPayer = 0;
constexpr int kStart = 1;
constexpr int kEnd = 2;

// A missing date counts as inside the year, so only a parsed day before the first or after the
// last income-year day is flagged.
bool OutsideYear(const std::optional<int>& day)
{
    return day && (*day < kIncomeYearFirstDay || *day > kIncomeYearLastDay);
}

}  // namespace

TQFTB_20::TQFTB_20()
{
    setObjectName(QStringLiteral("TQFTB_20"));
    common::SetUpForm(this, 582, kIconForm);
    SetStoredWhenLeft(true);
    SetCaption(QStringLiteral("Non-Capitalised Spousal Maintenance"));

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 50),
        {R"(Enter all the periods below for which this individual received non-capitalised spousal maintenance. Create)",
         R"(new periods to indicate any change in maintenance payments. If no non-capitalised maintenance was)",
         R"(received leave this table blank.)"});
    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 62, 614, 40),
                                      {"Non-capitalised maintenance received by", "<T1>SName<.>"});

    const int tag = spousal::ForClaimant() ? spousal::kClaimantNonCapitalised : spousal::kSpouseNonCapitalised;
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 106, 524, 160), tag,
                          {"\rPayer|2|0|30|0|F|T|0||||10|0|0|", "Start Date\rof Period|2|2|10||F|F||-1|0|",
                           "End Date\rof Period|2|2|10||F|F||-1|0|",
                           "Total Maintenance\rReceived|2|1|8|0|F|F|0|F|0|0||-1|0|F|"},
                          21);
    XGrid1->SetTitleLines(2);
    XGrid1->SetColWidths(kPayer, 190);
    // Columns 1 to 3, the two dates and the total, get 110 each beside the 190-wide payer column.
    for (int col = 1; col < 4; ++col)
        XGrid1->SetColWidths(col, 110);
    XGrid1->setAccessibleName(QStringLiteral("Non-capitalised spousal maintenance received"));
    XGrid1->OnPicklistDropdown = [](QObject*, int col, int, std::vector<std::string>& list) {
        if (col == kPayer)
            list = maintenance::PayerPickList();
    };
    BtnAddPayer = maintenance::BuildPayerPanel(this, QRect(8, 272, 614, 44), XGrid1, true);

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 322, 614, 48),
        {R"(<s0;y6;X8>Select the name of the payer from the drop down list. If the payer's name is not in the drop down)",
         R"(<X8>list use the "Add Payers" button to add it.)",
         R"(<s1;y6;X8>Enter the start date for this non-capitalised maintenance period. If the period covers the full year)",
         R"(<X8>then enter 01/07/2002.)",
         R"(<s2;y6;X8>Enter the end date for this non-capitalised maintenance period. If the period covers the full year)",
         R"(<X8>then enter 30/06/2003.)",
         R"(<s3;y6;X8>Enter the total value of non-capitalised maintenance received. Do not enter cents.)"});
    XGrid1->OnEnterCell = [this](QObject*, int col, int) { TextLblYellowBox->SetCurrentSection(col); };

    spousal::OpenPersonWorksheet();
}

void TQFTB_20::FormShow()
{
    spousal::Personalise(TextLblHeading);
    TextLblYellowBox->SetCurrentSection(0);
    XGrid1->setFocus(Qt::OtherFocusReason);
    XGrid1->EnterCell(kPayer, 1);
}

std::string TQFTB_20::IncomeYearProblem(const CellGrid& grid)
{
    // A row with no readable start date is skipped whole, even if its end date is outside the
    // year. A missing end date alone never fails a row.
    for (int row = 1; row < grid.RowCount(); ++row) {
        const std::optional<int> start = common::CellDate(grid.Cell(kStart, row));
        if (!start)
            continue;
        const std::optional<int> end = common::CellDate(grid.Cell(kEnd, row));
        if (!OutsideYear(start) && !OutsideYear(end))
            continue;
        // The end column's title is used whenever the end is outside, even if the start is too.
        // For example, a start inside the year and an end past the last day names "End Date of
        // Period", with the title's line break turned into a space.
        std::string title = grid.Cell(OutsideYear(end) ? kEnd : kStart, 0);
        std::replace(title.begin(), title.end(), '\r', ' ');
        return "At least one date for \"" + title +
               "\" is outside the income year.\rPlease ensure all dates entered are within the income year "
               "(01/07/2002 to 30/06/2003) before moving on.";
    }
    return {};
}

// The checks of Next and of leaving, each failure with its own message.
bool TQFTB_20::TablePasses()
{
    // Later checks run only after the earlier ones pass. The income-year message is shown here
    // because IncomeYearProblem only builds it.
    if (!CheckRequiredColumns(XGrid1, "", true) || !CheckDateOrder(XGrid1, kStart, kEnd, true))
        return false;
    const std::string problem = IncomeYearProblem(GridCells(*XGrid1));
    if (problem.empty())
        return true;
    ShowError(problem);
    return false;
}

TAnswer TQFTB_20::Answer(QObject*)
{
    // Going back answers Stay and runs no checks.
    if (common::Backtracking())
        return TAnswer::Stay;
    return maintenance::AnswerWhenPassed(TablePasses(), [] {
        spousal::MarkAnswered();
        spousal::StorePerson();
        NextSpousalMaintenanceItem();
    });
}

bool TQFTB_20::CanLeave()
{
    // Leaving by any route other than going back needs the same checks as Next.
    if (common::Backtracking())
        return true;
    return TablePasses();
}
