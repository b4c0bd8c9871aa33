/*
 * Capitalised maintenance grid for one dependant. It is built on the same base as the
 * non-capitalised grid, but has six columns, the last being the percentage allocated to this
 * dependant. Its note sections are numbered from 1, so the help box's sections s1 to s6 follow the
 * columns.
 */
#include "tqftb_18.h"

#include "dependant_person.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "xgrid.h"

TQFTB_18::TQFTB_18()
{
    setObjectName(QStringLiteral("TQFTB_18"));
    common::SetUpForm(this, 581, kIconForm);
    SetCaption(QStringLiteral("Capitalised Maintenance"));

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 24),
                                      {"<S12;T1>Capitalised maintenance for DName<.>"});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 38, 614, 36),
        {R"(If you, your spouse or the dependant listed has received capitalised maintenance in lieu of maintenance for)",
         R"(this dependant enter the details below.)"});
    // The note offset of 1 makes column c show section c + 1. Recipient column 0 shows s1 and
    // percentage column 5 shows s6.
    Build(dependant::kCapitalised,
          {"Recipient|2|0|150|0|F|T|0||||6|0|0|", "Payer|2|0|100|0|F|T|0||||10|0|0|",
           "Start Date of Period Covered\rby this Capital Item|2|2|10||F|F||-1|0|",
           "End Date of Period Covered\rby this Capital Item |2|2|10||F|F||-1|0|",
           "Value of Capital\rItem Received|2|1|8|0|F|F|0|F|0|0||-1|0|F|",
           "% Allocated for this Dependant|2|1|3|0|F|F|0|F|0|100||-1|0|F|"},
          1);
    // The widths total 95 + 95 + 110 + 110 + 85 + 95 = 590 px, inside the 614-px grid.
    XGrid1->SetColWidths(0, 95);
    XGrid1->SetColWidths(1, 95);
    XGrid1->SetColWidths(2, 110);
    XGrid1->SetColWidths(3, 110);
    XGrid1->SetColWidths(4, 85);
    XGrid1->SetColWidths(5, 95);
    XGrid1->setAccessibleName(QStringLiteral("Capitalised maintenance received for this dependant"));

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 316, 614, 48),
        {R"(<s1;y6;X8>Select who received this capital item. For maintenance paid to the dependant, choose the dependant's)",
         R"(<X8>natural or adoptive parent.)",
         R"(<s2;y6;X8>Select the payer from the drop down list, or use the "Add Payer" button to add a payer who is not listed.)",
         R"(<s3;y6;X8>Enter the start date of the period covered by this capital item. It may be before the income year.)",
         R"(<s4;y6;X8>Enter the end date of the period covered by this capital item. It may be after the income year.)",
         R"(<s5;y6;X8>Enter the value of this capital item. Do not include cents.)",
         R"(<s6;y6;X8>Enter the percentage of this capital item allocated to this dependant (100 when all of it).)"});
    // The box starts at section 1, not 0, because of the offset of 1: that is the recipient
    // column's note.
    TextLblYellowBox->SetCurrentSection(1);
}
