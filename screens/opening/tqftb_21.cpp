/*
 * Collects the periods of the income year for which FTB was paid directly through the FAO, as a
 * start and end date table tied to kFaoPaidTable. The help box shows the note for whichever column
 * the user enters. Answers are stored only when the screen is left. CanLeave validates the rows
 * and, when they cover the whole year, asks for confirmation and sets the next item to
 * kExcludedWholeYear. Answer sets the next item to kResidencyDone.
 */
#include "tqftb_21.h"

#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_protocol.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"
#include "tags.h"
#include "screen_items.h"

namespace {

using tags::claimant::kFaoPaidTable;

const char* const kWholeYearWarning =
    "The dates entered indicate that you have claimed or intended to claim a direct payment through FAO for the "
    "entire year\r\nAre you sure that this is correct? \r\n\r\n"
    "If you answer Yes, you will be taken back to the question regarding claiming through FAO earlier in the "
    "interview.";

}  // namespace

TQFTB_21::TQFTB_21()
{
    setObjectName(QStringLiteral("TQFTB_21"));
    common::SetUpForm(this, 524, kIconForm);
    SetStoredWhenLeft(true);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 150),
        {R"(<T1>Periods during the income year for which you or another person claimed or intend claiming a)",
         R"(direct payment of FTB through the FAO.<.>)",
         R"()",
         R"(Enter each period during the income year 1 July <V99998> to 30 June <V99999> for which you, or another)",
         R"(person such as your spouse or former spouse, received or will receive FTB for your children as a)",
         R"(<C12;T4;J524>direct payment through the Family Assistance Office<.> (FAO).)",
         R"()",
         R"(FTB paid directly through the FAO cannot also be claimed through the tax system for the same)",
         R"(period. If there were no direct payments, or you are not sure, leave the table blank.)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // Columns are described by pipe-separated strings that build::Table interprets; both here are
    // date columns.
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 168, 262, 172), kFaoPaidTable,
                          {"Start Date|2|2|10||F|F||-1|0|", "End Date|2|2|10||F|F||-1|0|"}, 8);
    XGrid1->SetTitleLines(2);
    XGrid1->setAccessibleName(QStringLiteral("Periods during the income year for which you or another person claimed or intend claiming a direct payment of FTB through the FAO"));
    XGrid1->SetColWidths(0, 130);
    XGrid1->SetColWidths(1, 130);

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 372, 614, 44),
        {R"(<s0;y6;X8>Enter the date you started receiving payments through the FAO.)",
         R"(<s1;y6;X8>Enter the date you finished receiving payments through the FAO.)"});
    // The column index selects the help section, so column 0 shows the s0 start-date note and
    // column 1 the s1 end-date note.
    XGrid1->OnEnterCell = [this](QObject*, int col, int) { TextLblYellowBox->SetCurrentSection(col); };
}

void TQFTB_21::FormShow()
{
    // Resets the help to the start-date note, since the last cell entered may have left it on
    // another section.
    TextLblYellowBox->SetCurrentSection(0);
}

TAnswer TQFTB_21::Answer(QObject*)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    ScreenItem = items::kResidencyDone;
    return TAnswer::Go;
}

// An empty table is an answer too: no direct payments, or the user is not sure.
bool TQFTB_21::CanLeave()
{
    // Going back is never blocked, and the table is not checked.
    if (common::Backtracking())
        return true;
    // Each check runs only if the one before passed, so the user meets one problem at a time.
    MayLeave = CheckRequiredColumns(XGrid1, "", true);
    if (MayLeave)
        MayLeave = CheckNoOverlap(XGrid1, 0, 1, true);
    if (MayLeave)
        MayLeave = CheckDateOrder(XGrid1, 0, 1, true);
    // Returns here either when a check failed (MayLeave false) or when the periods do not cover
    // the whole year (MayLeave true).
    if (!MayLeave || !CheckWholePeriod(XGrid1, 0, 1, false, kIncomeYearLastDay, kIncomeYearFirstDay))
        return MayLeave;
    // Paid directly for the whole year: no claim through the tax system is left to make.
    MayLeave = AskWarningYesNo(kWholeYearWarning, "Warning");
    // Only Yes reroutes. No leaves MayLeave false, so the user stays to change the dates.
    if (MayLeave)
        ScreenItem = items::kExcludedWholeYear;
    return MayLeave;
}
