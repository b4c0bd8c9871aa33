/*
 * Collects a dependant's periods overseas in a table of departure and return dates, starting with
 * the first absence of 26 weeks or more. Entering a cell switches the yellow help box to the note
 * chosen for that cell. CanLeave hands the table and the messages in kTexts to
 * CheckOverseasPeriods. Answer picks the next screen: the permanent-departure question when a
 * period has no return date, and otherwise whatever ApplyAgeRule chooses.
 */
#include "tqftb_39.h"

#include "dependant_common.h"
#include "dependant_rules.h"
#include "overseas_periods.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_protocol.h"
#include "text_label.h"
#include "validation.h"
#include "xgrid.h"

using namespace dependants;

namespace {

const char* const kFirstAbsenceTooShort =
    "The first period overseas you enter should be of a duration greater or equal to 26 weeks and at least 26 weeks "
    "of this period should occur after 1 July 1999. Note that the date of this dependant's departure and return are "
    "not included in the period you spent overseas.\r\r"
    "You should enter a period of at least 26 weeks in the first row (use the <Ctrl><Insert> key) and if you have "
    "already entered this period in a different place in the table delete the entry from its old position. If you "
    "have not been overseas for a period of greater than 26 weeks since 1 July 1999, clear all the records in this "
    "table, go back to the previous screen and answer \"No\" to the question relating to periods overseas for more "
    "than 26 weeks.";
const char* const kReturnWithoutDeparture = "You must enter a departure date for every arrival date.";
const char* const kReturnBeforeDeparture =
    "The arrival date for a period overseas can not occur prior to the departure date.";
const char* const kNothingThisYear =
    "You must enter at least one period that occurs during this income year. Note that the date of this dependant's "
    "departure and return are not included in the period you spent overseas.\r\r"
    "If this dependant has not been overseas this income year you should delete the entries in this table, go back "
    "to the previous screen and answer \"No\" to the question relating to periods overseas this income year.";

// The overlap message is given as two pieces: the text before the first period and the text
// between the two periods.
const OverseasPeriodTexts kTexts{kFirstAbsenceTooShort, kReturnWithoutDeparture, kReturnBeforeDeparture,
                                 kNothingThisYear, "Dates for periods overseas cannot overlap.\rThe period ",
                                 " overlaps with\rthe period "};

}  // namespace

TQFTB_39::TQFTB_39()
{
    setObjectName(QStringLiteral("TQFTB_39"));
    common::SetUpForm(this, 557, kIconForm);
    SetStoredWhenLeft(true);
    OpenCurrentDependant(this);

    TextLblHeading = build::TextLabel(
        this, "TextLblHeading", QRect(8, 8, 614, 60),
        {R"(Enter <T1>all<.> the periods (including those of less than 26 weeks) this dependant has spent overseas since)",
         R"(1 July <V99997>, starting with the period this dependant was first overseas for more than 26 weeks. i.e. Do not )",
         R"(include any overseas travel prior to this dependant's first absence of 26 weeks or more.)"});
    // Fills the heading's <V99997> tags with the year the rule starts from.
    common::AnswerYearTags(TextLblHeading, {common::kYearRuleStart});

    XGrid1 = BuildOverseasTable(this, QRect(8, 80, 262, 192), kOverseasTable, "Departure\rDate|2|2|10||F|F||-1|0|",
                                "Return\rDate|2|2|10||F|F||-1|0|");
    // OverseasNoteSection turns the entered cell into a section of the yellow box.
    // TextLblYellowBox is created only after this handler is set, which works because no cell can
    // be entered before the constructor finishes.
    XGrid1->OnEnterCell = [this](QObject*, int col, int row) {
        TextLblYellowBox->SetCurrentSection(OverseasNoteSection(col, row));
    };

    TextLblYellowBox = common::FittedYellowBox(
        this, "TextLblYellowBox", QRect(8, 300, 614, 48),
        {R"(<s1;X8>Enter the date this dependant left Australia for the first absence of more than 26 weeks since)",
         R"(1 July <V99997>. Only the weeks after 1 July <V99997> count towards the 26 weeks.)",
         R"(<s2;X8>Enter this dependant's departure date.)",
         R"(<s3;X8>Enter the date this dependant returned to Australia. Leave it blank if this dependant is still)",
         R"(overseas or departed permanently.)"});
    common::AnswerYearTags(TextLblYellowBox, {common::kYearRuleStart});
}

void TQFTB_39::FormShow()
{
    PersonaliseCaption(this, "Periods overseas for DName");
    // Opens on section 1, the note about the first absence of more than 26 weeks.
    TextLblYellowBox->SetCurrentSection(1);
}

TAnswer TQFTB_39::Answer(QObject*)
{
    // Going back does not pick a next screen.
    if (common::Backtracking())
        return TAnswer::Stay;
    // A period with no return date leads to the question of whether that departure was permanent.
    if (HasOpenEndedPeriod(XGrid1))
        ScreenItem = kItemPermanent;
    else
        ApplyAgeRule();
    return TAnswer::Go;
}

// Runs going back as well, so that a table that breaks the rules is not left behind.
bool TQFTB_39::CanLeave()
{
    CheckOverseasPeriods(XGrid1, kTexts, common::Backtracking());
    return MayLeave;
}
