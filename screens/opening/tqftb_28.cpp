/*
 * Collects the claimant's periods overseas in a departure and return date table tied to
 * kOverseasTable. The first row holds the first absence of 26 weeks or more, and later rows hold
 * the other periods in the income year. The help box follows the entered cell through
 * OverseasNoteSection. CanLeave passes the table and this screen's messages to
 * CheckOverseasPeriods and returns MayLeave, which it does not set itself, so that call decides
 * it. Answer goes to kPermanentDeparture when some period has no return date, otherwise to
 * kYourDetailsDone.
 */
#include "tqftb_28.h"

#include "overseas_periods.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_protocol.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"
#include "screen_items.h"
#include "tags.h"

namespace {

using tags::claimant::kOverseasTable;

const char* const kFirstAbsenceTooShort =
    "The first period overseas you enter should be of a duration greater or equal to 26 weeks and at least 26 weeks "
    "of this period should occur after 1 July 1999. Note that the date of your deprture and the date of your return "
    "are not included in the period you spent overseas.\r\r"
    "You should enter a period of at least 26 weeks in the first row (use the <Ctrl><Insert> key) and if you have "
    "already entered this period in a different place in the table delete the entry form its old position. If you "
    "have not been overseas for a period of greater than 26 weeks since 1 July 1999, clear all the records in this "
    "table, go back to the previous screen and answer \"No\" to the question relating to periods overseas for more "
    "than 26 weeks.";
const char* const kReturnWithoutDeparture = "You must enter a departure date for every arrival date.";
const char* const kReturnBeforeDeparture =
    "The arrival date for a period overseas can not occur prior to the departure date.";
const char* const kNothingThisYear =
    "You must enter at least one period that occurs during this income year.\r\r"
    "Note that the date of your deprture and the date of your return are not included in the period you spent "
    "overseas. If you have not been overseas this income year you should delete the entries in this table, go back "
    "to the previous screen and answer \"No\" to the question relating to periods overseas this income year.";

// Bundles the messages in the order OverseasPeriodTexts takes them. The last two strings are the
// pieces that frame the overlap message, with the two clashing periods placed after each.
const OverseasPeriodTexts kTexts{kFirstAbsenceTooShort, kReturnWithoutDeparture, kReturnBeforeDeparture,
                                 kNothingThisYear, "Dates for periods oversaes are can not overlap.\rThe period ",
                                 " overlaps with\rthe period "};

}  // namespace

TQFTB_28::TQFTB_28()
{
    setObjectName(QStringLiteral("TQFTB_28"));
    common::SetUpForm(this, 529, kIconForm);
    SetStoredWhenLeft(true);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 126),
        {R"(<T1>Periods overseas<.><L14>)",
         R"(<L10>In the first row enter your first absence from Australia of 26 weeks or more since 1 July <V99997>; at least)",
         R"(26 weeks of it must fall after that date. In the rows that follow enter every other period you spent)",
         R"(overseas during the income year 1 July <V99998> to 30 June <V99999>.)",
         R"()",
         R"(The days on which you left and returned are not counted as days overseas. Leave the return date blank)",
         R"(if you are still overseas, or if your departure was <C12;T4;J514>permanent<.>.)"});
    // Three year tags are given here, because this text uses V99997 as well as V99998 and V99999.
    common::AnswerYearTags(TextLbl1, {common::kYearRuleStart, common::kYearFirst, common::kYearSecond});

    // BuildOverseasTable receives the tag and the two column descriptors, with departure first and
    // return second.
    XGrid1 = BuildOverseasTable(this, QRect(8, 140, 262, 192), kOverseasTable, "Departure Date|2|2|10||F|F||-1|0|",
                                "Return Date|2|2|10||F|F||-1|0|");
    // The handler reads TextLblYellowBox when it runs, not when it is set, so the box built below
    // is in place as long as no cell is entered during construction.
    XGrid1->OnEnterCell = [this](QObject*, int col, int row) {
        TextLblYellowBox->SetCurrentSection(OverseasNoteSection(col, row));
    };

    // Sections run from 1 to 3 with no section 0. Section 1 is the first-absence note, 2 the
    // departure note and 3 the return note.
    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 372, 614, 48),
        {R"(<s1;y6;X8>Enter the date you left Australia for your first absence of 26 weeks or more. Only the)",
         R"(weeks after 1 July <V99997> count towards the 26 weeks.)",
         R"(<s2;y6;X8>Enter your departure date.)",
         R"(<s3;y6;X8>Enter the date you returned to Australia. Leave it blank if you are still overseas or if you)",
         R"(left Australia permanently.)"});
    // The help text uses only the V99997 placeholder, so only the rule-start year is tagged.
    common::AnswerYearTags(TextLblYellowBox, {common::kYearRuleStart});
}

void TQFTB_28::FormShow()
{
    // Starts on section 1, the first-absence note, which matches the table's first row.
    TextLblYellowBox->SetCurrentSection(1);
}


// A departure without a return is a possible permanent departure, which the next screen asks about.
TAnswer TQFTB_28::Answer(QObject*)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    // An empty return date in any row makes the period open-ended.
    ScreenItem = HasOpenEndedPeriod(XGrid1) ? items::kPermanentDeparture : items::kYourDetailsDone;
    return TAnswer::Go;
}

// Runs going back as well, so that a table that breaks the rules is not left behind.
bool TQFTB_28::CanLeave()
{
    // Passing Backtracking() lets the check know the direction; it runs in both directions, and
    // its outcome reaches MayLeave.
    CheckOverseasPeriods(XGrid1, kTexts, common::Backtracking());
    return MayLeave;
}
