/*
 * Lets the user enter periods of blind-rate pension receipt in a three-column grid: a recipient
 * picked from a list, a start date and an end date. Moving between cells switches the yellow box
 * to the hint for that column. Answer always moves on to the waiver, and CanLeave checks the date
 * order of each row before the screen can be left.
 */
#include "tqftb_43.h"

#include "deletion_integrity.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "tags.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Column indexes, which double as yellow-box section numbers: entering column 2 shows section s2,
// the end-date hint.
constexpr int kRecipient = 0;
constexpr int kStart = 1;
constexpr int kEnd = 2;

}  // namespace

TQFTB_43::TQFTB_43()
{
    setObjectName(QStringLiteral("TQFTB_43"));
    common::SetUpForm(this, 544, kIconForm);
    SetStoredWhenLeft(true);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 100),
        {R"(<T1>Enter the periods throughout the income year 1 July <V99998> to 30 June <V99999> in which you )",
         R"(or your spouse were in receipt of: <.>)",
         R"()",
         R"(<X20>•   the blind rate of social security pension, or)",
         R"(<X20>•   the blind rate of service pension or income support supplement from the Department of)",
         R"(<X36>Veterans' Affairs.)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // No length limit on the recipient, so that a cell always equals the spouse name it was picked as.
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 116, 453, 119), kBlindRateTable,
                          {"Recipient|2|0|0|0|F|T|0||||6|1|1|You|", "Start Date|2|2|10||F|F||-1|0|",
                           "End Date|2|2|10||F|F||-1|0|"},
                          6);
    // The three widths total 450, just inside the grid's 453.
    XGrid1->SetColWidths(kRecipient, 230);
    XGrid1->SetColWidths(kStart, 110);
    XGrid1->SetColWidths(kEnd, 110);
    XGrid1->setAccessibleName(QStringLiteral("Periods of receipt of a blind rate of pension"));
    XGrid1->OnPicklistDropdown = [](QObject*, int col, int, std::vector<std::string>& list) {
        // Only the recipient column gets a list; other columns leave it untouched.
        if (col == kRecipient)
            list = RecipientPickList();
    };

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 262, 614, 44),
        {R"(<s0;y6;X8>Select the recipient from the drop down list.)",
         R"(<s1;y6;X8>Enter the latest of the beginning of the income year or the beginning of receipt of this allowance.)",
         R"(<s2;y6;X8>Enter the earliest of the end of the income year or the end of the receipt of this allowance.)"});
    XGrid1->OnEnterCell = [this](QObject*, int col, int) { TextLblYellowBox->SetCurrentSection(col); };
}

std::vector<std::string> TQFTB_43::RecipientPickList()
{
    // You comes first so the claimant is offered even with no spouses; the spouse entries are the
    // display names held in each spouse worksheet's name column.
    std::vector<std::string> list{"You"};
    for (const std::string& name : WorksheetColumn(kSpouseWorksheetGroup, tags::spouse::kName))
        list.push_back(name);
    return list;
}

void TQFTB_43::FormShow()
{
    // Starts on the recipient hint, matching the cell that takes the focus next.
    TextLblYellowBox->SetCurrentSection(0);
    XGrid1->setFocus(Qt::OtherFocusReason);
    XGrid1->EnterCell(kRecipient, 1);
}

TAnswer TQFTB_43::Answer(QObject*)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    // Every forward answer goes to the waiver screen.
    ScreenItem = items::kWaiver;
    return TAnswer::Go;
}

// The periods need not cover the year, nor each other; each one must run forwards, on Prev too.
bool TQFTB_43::CanLeave() { return CheckDateOrder(XGrid1, kStart, kEnd, true); }
