/*
 * Holds the table of marital-status periods over the income year: a status or spouse name, start
 * and end dates, and an agreed percentage. Entering a cell switches the yellow box to that
 * column's help section. Leaving a cell refuses dates or percentages that have no status in their
 * row, refuses percentages on a single or widowed row, and asks the user to confirm any split.
 * CanLeave lets the user go only with a table that is complete, covers the whole year without
 * overlaps and has its dates in order, or with an empty table when going back.
 */
#include "tqftb_08.h"

#include "deletion_integrity.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "tags.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Column indices, in the order of the column specifications given to build::Table below.
constexpr int kStatus = 0;
constexpr int kStart = 1;
constexpr int kEnd = 2;
constexpr int kAgreed = 3;
// Compared exactly with the status cell by SingleRow, so they must stay the same as the pick list
// entries built from them.
const char* const kSingle = "Single";
const char* const kWidowed = "Widowed";

const char* const kNoStatusYet =
    "You cannot enter values in this field without first specifying a \"Spouse Name\"";
const char* const kNotForSingle = "Leave this field blank. This field is not relevant for single parent families.";
const char* const kSplitWarning =
    "Are you sure you wish to split your FTB entitlement with your spouse?\r\n\r\n"
    "By entering a value in this field you are indicating that you wish to split your FTB with your spouse during "
    "this period. This will result in a reduction in your entitlement. The other person can claim the balance of the "
    "entitlement. Splitting your FTB entitlement in this manner is only permitted if your family - during this period "
    "- was a blended family or if you have separated from your spouse since this period.\r\n\r\n"
    "Note: The \"Agreed Percentage\" of FTB entitlement referred to here is entirely different to the \"Shared Care "
    "Percentage\" for individual dependants.";
const char* const kCompleteOrClear =
    "You should complete this table or completly clear this table before moving off this screen.";

}  // namespace

TQFTB_08::TQFTB_08()
{
    setObjectName(QStringLiteral("TQFTB_08"));
    common::SetUpForm(this, 555, kIconForm);
    SetStoredWhenLeft(true);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 110),
        {R"(<T1>Indicate your <C12;T5;J555>marital status<.;T1> throughout the income year. The period(s) you enter must cover )",
         R"(the entire income year from 1 July <V99998> to 30 June <V99999>.<.>)",
         R"(<Y40>Information for periods in which you are not eligible for FTB is not forwarded to Ovel. Entering)",
         R"(your marital status for the whole income year lets Vorn make data entry easier for you on later)",
         R"(screens.)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // The status column may hold a whole spouse name with its tax file number: no length limit, so
    // that a cell always equals the name it was picked as.
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 122, 423, 213), kMaritalStatusTable,
                          {"Marital status OR spouse name|2|0|0|0|F|T|0||||10|1|1|Single|",
                           "Start\rdate|2|2|10||F|F||-1|0|", "End\rdate|2|2|10||F|F||-1|0|",
                           "Agreed percentage|2|1|3|0|F|F|0|F|0|100||-1|0|F|"},
                          10);
    XGrid1->SetTitleLines(2);
    // 150 + 3 × 90 = 420, inside the grid's width of 423.
    XGrid1->SetColWidths(kStatus, 150);
    XGrid1->SetColWidths(kStart, 90);
    XGrid1->SetColWidths(kEnd, 90);
    XGrid1->SetColWidths(kAgreed, 90);
    XGrid1->setAccessibleName(QStringLiteral("Marital status throughout the income year"));
    // Only the status column gets a list; for the other columns the list passed in is left
    // untouched.
    XGrid1->OnPicklistDropdown = [](QObject*, int col, int, std::vector<std::string>& list) {
        if (col == kStatus)
            list = StatusPickList();
    };
    XGrid1->OnEnterCell = [this](QObject*, int col, int row) { XGrid1EnterCell(col, row); };
    XGrid1->OnExitCell = [this](QObject*, int col, int row, int&, int&, bool& enter) { XGrid1ExitCell(col, row, enter); };

    TextLblBox = common::YellowBox(
        this, "TextLblBox", QRect(8, 346, 614, 84),
        {R"(<s1;y6;X8>Select "Single", "Widowed" or the name of the spouse you were with from the drop down list.)",
         R"(Start a new row each time your marital status changed.)",
         R"(<s2;y6;X8>Enter the date on which this period started. For a period that began before the income year)",
         R"(enter 01/07/<V99998>.)",
         R"(<s3;y6;X8>Enter the date on which this period ended. For a period that continued past the end of the)",
         R"(income year enter 30/06/<V99999>.)",
         R"(<s4;y6;X8>Leave this column blank unless you and your spouse agreed to split the FTB entitlement for this)",
         R"(period. A split is only permitted if your family was a blended family during the period, or if you)",
         R"(separated from this spouse after the period. Enter the percentage of the entitlement you are)",
         R"(claiming.)",
         R"(<s5;y6;X8>Leave this column blank. This field is not relevant for single parent families.)"});
    common::AnswerYearTags(TextLblBox, {common::kYearFirst, common::kYearSecond});
}

std::vector<std::string> TQFTB_08::StatusPickList()
{
    // Rebuilt on each dropdown, so it follows the spouse worksheet as it stands at that moment.
    std::vector<std::string> list{kSingle};
    for (const std::string& name : WorksheetColumn(kSpouseWorksheetGroup, tags::spouse::kName))
        list.push_back(name);
    list.emplace_back(kWidowed);
    return list;
}

void TQFTB_08::FormShow()
{
    // Section 1 is the status column's help, matching the status cell entered below.
    TextLblBox->SetCurrentSection(1);
    XGrid1->setFocus(Qt::OtherFocusReason);
    XGrid1->EnterCell(kStatus, 1);
}

bool TQFTB_08::SingleRow(int row) const
{
    // A blank or spouse-name status is not single; only these two exact texts are.
    const std::string status = XGrid1->CellText(kStatus, row);
    return status == kSingle || status == kWidowed;
}

void TQFTB_08::XGrid1EnterCell(int col, int row)
{
    // The help sections run 1 to 5 in yellow box order: status, start, end, agreed percentage, and
    // the single-family note. The percentage column picks 4 or 5 by the row's status, and the
    // other columns map to col + 1, so the end date column (2) shows section 3.
    if (col == kAgreed)
        TextLblBox->SetCurrentSection(SingleRow(row) ? 5 : 4);
    else
        TextLblBox->SetCurrentSection(col + 1);
}

void TQFTB_08::XGrid1ExitCell(int col, int row, bool&)
{
    // Leaving a blank cell is never refused, so clearing a cell always works.
    if (common::CellBlank(XGrid1->CellText(col, row)))
        return;
    const auto refuse = [&](const char* message) {
        ShowError(message);
        XGrid1->SetCells(col, row, QString());
    };
    // Dates and percentages need a status in their row first; the status column itself is never
    // refused here.
    if (col != kStatus && common::CellBlank(XGrid1->CellText(kStatus, row))) {
        refuse(kNoStatusYet);
        return;
    }
    // Only the percentage column goes on to the single-row and split checks.
    if (col != kAgreed)
        return;
    if (SingleRow(row)) {
        refuse(kNotForSingle);
        return;
    }
    // Answering No to the warning blanks the percentage without a message.
    if (!AskWarningYesNo(kSplitWarning, "Warning"))
        XGrid1->SetCells(col, row, QString());
}

TAnswer TQFTB_08::Answer(QObject*)
{
    ScreenItem = items::kSpousesDone;
    return TAnswer::Go;
}

// Prev passes an empty table only: a table begun is finished or cleared first.
bool TQFTB_08::CanLeave()
{
    // Going back with any row started still runs the full checks, so a half-filled table cannot be
    // left in either direction.
    if (common::Backtracking() && GridIsEmpty(XGrid1))
        return true;
    // The checks run in this order and stop at the first failure, so overlap and date order are
    // checked only on a table that covers the whole year.
    const bool complete = CheckRequiredColumns(XGrid1, "3", true) &&
                          CheckWholePeriod(XGrid1, kStart, kEnd, true, kIncomeYearLastDay, kIncomeYearFirstDay) &&
                          CheckNoOverlap(XGrid1, kStart, kEnd, true) && CheckDateOrder(XGrid1, kStart, kEnd, true);
    if (!complete)
        ShowInfo(kCompleteOrClear);
    return complete;
}
