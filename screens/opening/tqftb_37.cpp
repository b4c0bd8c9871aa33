/*
 * Collects the residency periods of a claimant who was not resident all year, as rows of status,
 * start date and end date under kResidencyTable, stored only when the screen is left. Answer runs
 * the checks. An empty table, or one with no resident period touching the income year, goes to
 * ConfirmNotResident, which on Yes deletes all FTB data, ticks the hidden kNeverResident box and
 * leaves for the next section. Otherwise CheckDateTable must pass before moving on to kFaoPeriods.
 * ResidentDuringYear scans the rows for a resident period that overlaps the year.
 */
#include "tqftb_37.h"

#include <QCheckBox>

#include "data_clearing.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"
#include "tags.h"
#include "screen_items.h"

namespace {

using tags::claimant::kNeverResident;
using tags::claimant::kResidencyTable;

const char* const kNotResidentWarning =
    "The data you have entered indicates you were not an Australian resident at any stage throughout the income "
    "year. Are you sure you wish to continue?\r\n\r\n"
    "If this information is correct and you were not an Australian resident for social security purposes you will "
    "not be eligible for family tax benefit.\r\n\r\n"
    "If this is correct and you wish to continue select \"Yes\". All FTB data will be deleted and you will be taken "
    "to the next section of Vorn. If this is incorrect (you were an Australian resident for social security purposes "
    "at some stage) select \"No\" and enter your residency information in the table.";

const char* const kEmptyTableWarning =
    "You have not entered any data in the residency grid. Are you sure you wish to continue?\r\n\r\n"
    "Leaving this grid blank indicates you were not an Australian resident for social security purposes at any time "
    "during the income year 1 July 2002 to 30 June 2003. This being the case you will not be eligible for family tax "
    "benefit.\r\n\r\n"
    "If this is correct and you wish to continue select \"Yes\". All FTB data will be deleted and you will be taken "
    "to the next section of Vorn. If this is incorrect (you were an Australian resident for social security purposes) "
    "select \"No\" and enter your residency information in the table.";

}  // namespace

TQFTB_37::TQFTB_37()
{
    setObjectName(QStringLiteral("TQFTB_37"));
    common::SetUpForm(this, 552, kIconForm);
    // Its check runs as the answer to Next; until then its answers are not stored.
    SetStoredWhenLeft(true);

    // A table from an older file may hold something else under the tag; it cannot be shown.
    if (GetFieldType(kResidencyTable) != dtList)
        ClearField(kResidencyTable);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 118),
        {R"(<T1>You have indicated that you were not an Australian resident for social security )",
         R"(purposes or the holder of an approved visa for the whole income year.<.>)",
         R"()",
         R"(Use the table below to show when you were an <C12;T4;J512>Australian resident for social security purposes<.>)",
         R"((or the holder of an approved visa) and when you were not, during the income year 1 July <V99998> to)",
         R"(30 June <V99999>. Enter one row for each period. The periods must not overlap, and together they must)",
         R"(cover the whole income year.)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // The status column is a drop-down whose two choices end its descriptor. The second choice
    // must equal kResident exactly for ResidentDuringYear to count a row.
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 134, 522, 192), kResidencyTable,
                          {"Residency Status|2|0|30|0|F|T|0||||2|1|2|Not Australian resident|Australian resident|",
                           "Start of Period|2|2|10||F|F||-1|0|", "End of Period|2|2|10||F|F||-1|0|"},
                          9);
    XGrid1->SetTitleLines(2);
    XGrid1->setAccessibleName(QStringLiteral("When you were an Australian resident for social security purposes during the income year"));
    XGrid1->SetColWidths(0, 250);
    XGrid1->SetColWidths(1, 135);
    XGrid1->SetColWidths(2, 135);

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 372, 614, 48),
        {R"(<s0;y6;X8>Select your residency status for this period of residency from the drop down list.)",
         R"(<s1;y6;X8>Enter the date on which this period of residency started. If it started before 1 July <V99998>,)",
         R"(enter 01/07/<V99998>.)",
         R"(<s2;y6;X8>Enter the date on which this period of residency ended. If it ended after 30 June <V99999>,)",
         R"(enter 30/06/<V99999>.)"});
    common::AnswerYearTags(TextLblYellowBox, {common::kYearFirst, common::kYearSecond});
    // The column index picks the help section, so s0 covers the status, s1 the start date and s2
    // the end date.
    XGrid1->OnEnterCell = [this](QObject*, int col, int) { TextLblYellowBox->SetCurrentSection(col); };

    CheckBoxNotOz = build::CheckBox(this, "CheckBoxNotOz", QRect(8, 440, 200, 17), QStringLiteral("Not resident"),
                                    kNeverResident);
    // Hidden; it is ticked only by ConfirmNotResident, after all FTB data has been deleted.
    CheckBoxNotOz->hide();
}

void TQFTB_37::FormShow()
{
    TextLblYellowBox->SetCurrentSection(0);
    // Puts the cursor in the status cell of row 1; ResidentDuringYear also starts at row 1 and
    // skips row 0.
    XGrid1->EnterCell(0, 1);
}

TAnswer TQFTB_37::Answer(QObject*)
{
    // Going back skips every check and keeps the table as it is.
    if (common::Backtracking())
        return TAnswer::Stay;
    // Set before the checks, so it is already in place on the paths that return Go.
    ScreenItem = items::kFaoPeriods;
    if (!GridHasData(XGrid1))
        return ConfirmNotResident(kEmptyTableWarning) ? TAnswer::Go : TAnswer::Stay;
    // Columns 1 and 2 are checked as start and end dates against the income year's bounds, and any
    // failure keeps the user here.
    if (!CheckDateTable(XGrid1, 1, 2, true, "", kIncomeYearLastDay, kIncomeYearFirstDay))
        return TAnswer::Stay;
    // Runs only after the dates are valid, so the resident scan sees rows that passed the date
    // checks.
    if (!ResidentDuringYear() && !ConfirmNotResident(kNotResidentWarning))
        return TAnswer::Stay;
    return TAnswer::Go;
}

bool TQFTB_37::ResidentDuringYear() const
{
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        // Any other status, including "Not Australian resident", is skipped.
        if (XGrid1->CellText(0, row) != kResident)
            continue;
        // CellDate is optional, so a blank or unreadable date gives no value and the row cannot
        // count.
        const auto start = common::CellDate(XGrid1->CellText(1, row));
        const auto end = common::CellDate(XGrid1->CellText(2, row));
        // A period touches the year when it starts on or before the last day and ends on or after
        // the first. For example, a period ending the day before 1 July fails because its end is
        // before the first day, while 15 June to 2 July passes.
        if (start && end && *start <= kIncomeYearLastDay && *end >= kIncomeYearFirstDay)
            return true;
    }
    return false;
}

bool TQFTB_37::ConfirmNotResident(const std::string& warning)
{
    // DeleteAllFTBData runs only after a Yes. If the deletion fails, false is returned and the
    // screen stays.
    if (!AskWarningYesNo(warning, "Warning") || !DeleteAllFTBData())
        return false;
    // Stored with the screen after the deletion: it tells why this return makes no claim.
    CheckBoxNotOz->setChecked(true);
    // Moves past the FTB item, since no claim remains to be made.
    common::LeaveForNextSection();
    return true;
}
