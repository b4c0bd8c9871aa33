/*
 * Non-capitalised maintenance grid for one dependant. The constructor lays out the heading and
 * intro, builds a five-column grid through the shared dependant-table base, sets column widths and
 * adds a yellow help box whose section follows the current column. On Next, a table that passes
 * marks the dependant answered, saves its worksheet and chooses the next screen. A table that
 * fails keeps the user on this screen.
 */
#include "tqftb_17.h"

#include "dependant_person.h"
#include "maintenance_common.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "xgrid.h"

TQFTB_17::TQFTB_17()
{
    setObjectName(QStringLiteral("TQFTB_17"));
    common::SetUpForm(this, 582, kIconForm);
    SetCaption(QStringLiteral("Non-Capitalised Maintenance"));

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 24),
                                      {"<S12;T1>Non-capitalised maintenance received for DName<.>"});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 38, 614, 36),
        {R"(If you, your spouse or the dependant listed has received <C12;T5;J582>non-capitalised maintenance<.> for this dependant)",
         R"(enter the details below.)"});
    // The note offset of 0 makes column c show section c, so the five columns match sections s0 to
    // s4 of the help box. Columns 0 and 1 get the recipient and payer lists, and columns 2 and 3
    // are the dates whose order is checked.
    Build(dependant::kNonCapitalised,
          {"Recipient|2|0|150|0|F|T|0||||6|0|0|", "Payer|2|0|100|0|F|T|0||||10|0|0|", "Start\rDate|2|2|10||F|F||-1|0|",
           "End\rDate|2|2|10||F|F||-1|0|", "Maintenance\rReceived|2|1|8|0|F|F|0|F|0|0||-1|0|F|"},
          0);
    // The widths total 150 + 150 + 3 × 95 = 585 px, inside the 614-px grid.
    XGrid1->SetColWidths(0, 150);
    XGrid1->SetColWidths(1, 150);
    for (int col = 2; col < 5; ++col)
        XGrid1->SetColWidths(col, 95);
    XGrid1->setAccessibleName(QStringLiteral("Non-capitalised maintenance received for this dependant"));

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 316, 614, 64),
        {R"(<s0;y6;X8>Select who received this maintenance: "You" or your spouse.)",
         R"(<s1;y6;X8>Select the payer from the drop down list, or use the "Add Payer" button to add a payer who is not listed.)",
         R"(<s2;y6;X8>Enter the start date of this period, or if this date was before the start of the income year)",
         R"(<X8>(1 July 2002), enter 1/7/2002.)",
         R"(<s3;y6;X8>Enter the end date of this period, or if this date is after the end of the income year (30/6/2003),)",
         R"(<X8>enter 30/6/2003. <C12;T5;J587>Special rules apply<.> to gaps between voluntary maintenance and a maintenance)",
         R"(<X8>liability.)",
         R"(<s4;y6;X8>Enter the value of maintenance received during this period. Do not include cents.)"});
    // Section 0 is the recipient column's note, the column where FormShow puts the focus.
    TextLblYellowBox->SetCurrentSection(0);
}

TAnswer TQFTB_17::Answer(QObject*)
{
    // When backtracking, Answer stays and marks nothing; the base CanLeave still lets the user go
    // back unchecked.
    if (common::Backtracking())
        return TAnswer::Stay;
    // The dependant is marked and its worksheet saved before ChooseNextAfterDone runs its
    // completeness check.
    return maintenance::AnswerWhenPassed(TablePasses(), [] {
        dependant::MarkAnsweredAndSave();
        dependant::ChooseNextAfterDone();
    });
}
