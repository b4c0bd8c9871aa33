/*
 * Collects the capitalised maintenance in lieu of spousal maintenance that one person, the
 * claimant or a spouse, received. Each row gives the payer, the period start and end, the value
 * and the share allocated. The constructor decides once, from spousal::ForClaimant, which person's
 * field backs the table. The help box follows the cell being entered. Leaving forward needs the
 * required columns filled and the start and end dates in order.
 */
#include "tqftb_19a.h"

#include "maintenance_common.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "spousal_person.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

namespace {

// Column indices of the payer and the two period dates. The value and percentage columns, 3 and 4,
// are only reached through the width loop.
constexpr int kPayer = 0;
constexpr int kStart = 1;
constexpr int kEnd = 2;

}  // namespace

TQFTB_19a::TQFTB_19a()
{
    setObjectName(QStringLiteral("TQFTB_19a"));
    common::SetUpForm(this, 581, kIconForm);
    SetStoredWhenLeft(true);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 50),
        {R"(Enter any capitalised maintenance in lieu of spousal maintenance this individual received for any period)",
         R"(within the income year 1 July <V99998> to 30 June <V99999>. If this individual did not receive any capitalised)",
         R"(spousal maintenance leave this table blank.)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});
    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 62, 614, 40),
                                      {"Capitalised spousal maintenance received by", "<T1>SName<.>"});

    // The tag picks the claimant's or the spouse's capitalised field, so the same screen serves
    // either person.
    const int tag = spousal::ForClaimant() ? spousal::kClaimantCapitalised : spousal::kSpouseCapitalised;
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 106, 614, 160), tag,
                          {"\rPayer|2|0|30|0|F|T|0||||10|0|0|",
                           "Start Date of\rPeriod Covered\rby this Capital Item|2|2|10||F|F||-1|0|",
                           "End Date of\rPeriod Covered\rby this Capital Item |2|2|10||F|F||-1|0|",
                           "Value of\rCapital Item\rReceived|2|1|8|0|F|F|0|F|0|0||-1|0|F|",
                           "% Allocated for this Individual|2|1|3|0|F|F|0|F|0|100||-1|0|F|"},
                          21);
    XGrid1->SetTitleLines(3);
    for (int col = 0; col < 5; ++col)
        XGrid1->SetColWidths(col, col == kPayer ? 150 : col <= kEnd ? 120 : 100);
    XGrid1->setAccessibleName(QStringLiteral("Capitalised spousal maintenance received"));
    XGrid1->OnPicklistDropdown = [](QObject*, int col, int, std::vector<std::string>& list) {
        if (col == kPayer)
            list = maintenance::PayerPickList();
    };
    // The returned button is the Add Payers button that the help text points to for a payer not
    // yet in the dropdown.
    BtnAddPayer = maintenance::BuildPayerPanel(this, QRect(8, 272, 614, 44), XGrid1, true);

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 322, 614, 64),
        {R"(<s0;y6;X8>Select the name of the payer from the drop down list. If the payer's name is not in the drop down)",
         R"(<X8>list use the "Add Payers" button to add it.)",
         R"(<s1;y6;X8>Enter the start date of the period covered by this capital item. The period may start before the)",
         R"(<X8>beginning of the income year (1 July <V99998>).)",
         R"(<s2;y6;X8>Enter the end date of the period covered by this capital item. The period may end after the end of)",
         R"(<X8>the income year (30 June <V99999>).)",
         R"(<s3;y6;X8>Enter the value of this capital item. Do not include cents.)",
         R"(<s4;y6;X8>Enter the percentage of this capital item that was allocated to this individual. If all of it was)",
         R"(<X8>for this individual enter 100.)"});
    common::AnswerYearTags(TextLblYellowBox, {common::kYearFirst, common::kYearSecond});
    // Help sections are numbered from 0 like the columns, so the column index selects the section
    // directly.
    XGrid1->OnEnterCell = [this](QObject*, int col, int) { TextLblYellowBox->SetCurrentSection(col); };

    spousal::OpenPersonWorksheet();
}

void TQFTB_19a::FormShow()
{
    spousal::Personalise(TextLblHeading);
    TextLblYellowBox->SetCurrentSection(0);
    XGrid1->setFocus(Qt::OtherFocusReason);
    XGrid1->EnterCell(kPayer, 1);
}

bool TQFTB_19a::CanLeave()
{
    if (common::Backtracking())
        return true;
    // Going back skips the checks. Going forward, the date order check runs only once the required
    // columns pass.
    return CheckRequiredColumns(XGrid1, "", true) && CheckDateOrder(XGrid1, kStart, kEnd, true);
}
