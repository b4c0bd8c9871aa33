/*
 * Runs the maintenance action test for the current dependant. It uses a table of who was entitled
 * to apply for maintenance, from when, when action was first taken, or which exemption applied.
 * The constructor builds the labels and the four-column table and wires the cell callbacks.
 * FormShow personalises the heading and puts the cursor on the first data row, and entering any
 * cell picks the matching help section. CanLeave runs TablePasses, which fills the done flag and
 * the next item. Only after that does CanLeave write ScreenItem and, for a finished dependant,
 * mark it answered and choose what follows.
 */
#include "tqftb_19.h"

#include "dependant_person.h"
#include "field_store.h"
#include "maintenance_common.h"
#include "personalise.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Column indices into XGrid1, in the same order as the column definitions passed to build::Table.
constexpr int kClaimant = 0;
constexpr int kEntitled = 1;
constexpr int kFirstAction = 2;
constexpr int kExemption = 3;

const char* const kEmptyTable =
    "You must enter the date on which you or your spouse were first entitled to claim or apply for maintenance for "
    "this dependant.\r\rIf you or your spouse were not entitled to receive or apply for maintenance for this "
    "dependant you should click \"Prev\" and answer \"No\" to the question on the previous screen.";
const char* const kBaseRateWarning =
    "Are you sure you wish to continue?\r\n\r\nAs you have not entered a date on which maintenance action was taken or "
    "a maintenance exemption condition you will only be entitled to Part A base rate for this dependant.\r\n\r\nIf you "
    "select \"Yes\" you will not be required to provide further maintenance income information for this dependant.";
const char* const kActionBeforeEntitlement =
    "The date when first maintenance action is taken must be on or after the date you were entitled to apply for "
    "maintenance.";

}  // namespace

TQFTB_19::TQFTB_19()
{
    setObjectName(QStringLiteral("TQFTB_19"));
    common::SetUpForm(this, 577, kIconForm);
    SetStoredWhenLeft(true);

    // A negative dependant index is raised to 0 before the worksheet is opened at the end of the
    // constructor.
    if (DependantIndex() < 0)
        SetDependantIndex(0);
    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 24),
                                      {"<S12;T1>Maintenance action test for DName<.>"});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 38, 614, 50),
        {R"(Give details of any time when you or your spouse were entitled to claim or apply for <C12;T5;J577>maintenance<.> for this)",
         R"(dependant. If maintenance action has been taken for more than one period of entitlement use additional)",
         R"(rows as necessary.)"});
    XGrid1 = build::Table(
        this, "XGrid1", QRect(8, 94, 614, 160), dependant::kActionTest,
        {"Claimant|2|0|100|0|F|T|0||||6|1|1|You|", "Date Entitled to Apply\rfor Maintenance|2|2|10||F|F||-1|0|",
         "Date When First\rAction Taken|2|2|10||F|F||-1|0|",
         "Exemption\rConditions|2|0|52|0|F|T|0||||6|1|6|Violence or fear of violence|Harmful disruptive effect|"
         "Trauma associated with proving paternity|Unsuccessfully tried to prove paternity|"
         "Conception through artificial insemination|Other exceptional circumstances|"},
        21);
    XGrid1->SetTitleLines(2);
    XGrid1->SetColWidths(kClaimant, 150);
    XGrid1->SetColWidths(kEntitled, 120);
    XGrid1->SetColWidths(kFirstAction, 110);
    XGrid1->SetColWidths(kExemption, 210);
    XGrid1->setAccessibleName(QStringLiteral("Maintenance action test"));
    // The claimant list is fetched each time the dropdown opens, so it follows the current
    // recipients. The exemption column keeps the fixed list written into its definition.
    XGrid1->OnPicklistDropdown = [](QObject*, int col, int, std::vector<std::string>& list) {
        if (col == kClaimant)
            list = maintenance::RecipientPickList();
    };
    XGrid1->OnEnterCell = [this](QObject*, int col, int row) { XGrid1EnterCell(col, row); };

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 262, 614, 80),
        {R"(<s1;y6;X8>Select "You" or your spouse: the person who was entitled to take maintenance action for this dependant.)",
         R"(<s2;y6;X8>Enter the date on which you or your spouse were first entitled to apply for maintenance: the latest of)",
         R"(<X8>the dependant's birth, the dependant coming into your care, or your separation from the other parent.)",
         R"(<s3;y6;X8>Enter the date on which maintenance action was first taken. Without this date or an exemption)",
         R"(<X8>condition only the Part A base rate of FTB is paid for this dependant.)",
         R"(<s4;y6;X8>If you or your spouse were exempt from taking maintenance action, choose the reason from the list.)",
         R"(<s5;y6;X8>If you or your spouse were exempt from taking maintenance action, choose the reason from the list.)",
         R"(<X8><C10>Without an exemption or a date of first action only the Part A base rate is paid for this dependant.<.>)",
         R"(<X8>See <C12;T5;J578>exempt from taking maintenance action<.>.)"});
    TextLblYellowBox->SetCurrentSection(1);

    dependant::OpenWorksheet();
}

void TQFTB_19::FormShow()
{
    PersonaliseForDependant(TextLblHeading);
    XGrid1->setFocus(Qt::OtherFocusReason);
    // Row 0 holds the titles, so row 1 is the first data row.
    XGrid1->EnterCell(kClaimant, 1);
}

void TQFTB_19::XGrid1EnterCell(int col, int row)
{
    // Columns 0 to 2 map to help sections 1 to 3. The exemption column shows section 5, which adds
    // the base-rate note, when that row has no first-action date, and section 4 otherwise. For
    // example, entering row 2's exemption cell with its date blank shows section 5.
    if (col == kExemption)
        TextLblYellowBox->SetCurrentSection(common::CellBlank(XGrid1->CellText(kFirstAction, row)) ? 5 : 4);
    else
        TextLblYellowBox->SetCurrentSection(col + 1);
}

// The messages come in a fixed order: the required columns, the empty table, the base-rate
// warning, then the order of the two dates. What the answers decide (the dependant done, the next
// screen) is kept only once every check has passed.
bool TQFTB_19::CanLeave()
{
    // Going back skips every check, so a half-filled table can be left backwards.
    if (common::Backtracking())
        return true;
    bool done = false;
    // Whether the table is left by Next or otherwise, an unfinished dependant goes on to the
    // capitalised-maintenance question; TablePasses says when.
    int next = items::kDependantCapitalisedQuestion;
    if (!TablePasses(done, next))
        return false;
    ScreenItem = next;
    if (!done)
        return true;
    // Only a finished dependant is marked and saved. The item tested on the next line is the one
    // ChooseNextAfterDone leaves in ScreenItem.
    dependant::MarkAnsweredAndSave();
    dependant::ChooseNextAfterDone();
    // With an action or exemption and nobody paying, the dependant is complete: validation next.
    if (ScreenItem == items::kDependantAllCollected && TableHasAction())
        ScreenItem = items::kValidate;
    return true;
}

bool TQFTB_19::TableHasAction() const
{
    // Scans the data rows from row 1. A row counts when it has a first-action date or an
    // exemption, and the first such row ends the scan.
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        if (!common::CellBlank(XGrid1->CellText(kFirstAction, row)) || !common::CellBlank(XGrid1->CellText(kExemption, row)))
            return true;
    return false;
}

// `done`: the dependant's maintenance is answered here; `next`: the screen after this one.
bool TQFTB_19::TablePasses(bool& done, int& next)
{
    if (!CheckRequiredColumns(XGrid1, "2,3", true))
        return false;
    const bool acted = TableHasAction();
    // With no action and no exemption, an empty table is refused outright. A filled one needs the
    // user to accept the Part A base rate, and answering No keeps them on the screen.
    if (!acted) {
        if (GridIsEmpty(XGrid1)) {
            ShowError(kEmptyTable);
            return false;
        }
        if (!AskWarningYesNo(kBaseRateWarning, "Warning"))
            return false;
        done = true;
    } else if (PayersListHasData()) {
        next = items::kDependantCapitalisedQuestion;
    } else {
        done = true;
    }
    // The date order is checked last, after the base-rate prompt. A user who accepts that warning
    // can still be held here by a first-action date that comes before the entitlement date.
    if (!CheckDateOrder(XGrid1, kEntitled, kFirstAction, false)) {
        ShowError(kActionBeforeEntitlement);
        return false;
    }
    return true;
}
