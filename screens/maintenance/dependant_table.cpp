/*
 * Shared construction and checks for a dependant's maintenance grids. Build makes the grid with
 * recipient and payer pick lists, adds the "Add Payer" panel and ties the note box to the current
 * column, then opens the dependant's worksheet. Leaving is allowed at once when backtracking;
 * otherwise the grid must pass its required-column check and then its start/end date order check.
 */
#include "dependant_table.h"

#include "dependant_person.h"
#include "maintenance_common.h"
#include "personalise.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Column positions that every subclass's column list must keep: recipient and payer first, then
// the start and end dates that TablePasses compares.
constexpr int kRecipient = 0;
constexpr int kPayer = 1;
constexpr int kStart = 2;
constexpr int kEnd = 3;

}  // namespace

void TDependantMaintenanceTable::Build(int tag, std::initializer_list<const char*> columns, int noteOffset)
{
    SetStoredWhenLeft(true);
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 80, 614, 180), tag, columns, 21);
    XGrid1->SetTitleLines(2);
    XGrid1->OnPicklistDropdown = [](QObject*, int col, int, std::vector<std::string>& list) {
        // Columns other than 0 and 1 get no list from this handler, so their list stays as it came
        // in.
        if (col == kRecipient)
            list = maintenance::RecipientPickList();
        else if (col == kPayer)
            list = maintenance::PayerPickList();
    };
    BtnAddPayer = maintenance::BuildPayerPanel(this, QRect(8, 266, 614, 44), XGrid1, false);
    // The note section is the column shifted by noteOffset. With offset 1, entering column 0 shows
    // section 1.
    XGrid1->OnEnterCell = [this, noteOffset](QObject*, int col, int) {
        TextLblYellowBox->SetCurrentSection(col + noteOffset);
    };
    dependant::OpenWorksheet();
}

void TDependantMaintenanceTable::FormShow()
{
    PersonaliseForDependant(TextLblHeading);
    XGrid1->setFocus(Qt::OtherFocusReason);
    // Focus starts on the recipient column of row 1.
    XGrid1->EnterCell(kRecipient, 1);
}

bool TDependantMaintenanceTable::TablePasses()
{
    return CheckRequiredColumns(XGrid1, "", true) && CheckDateOrder(XGrid1, kStart, kEnd, true);
}

bool TDependantMaintenanceTable::CanLeave()
{
    if (common::Backtracking())
        return true;
    return TablePasses();
}
