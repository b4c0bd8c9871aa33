/*
 * Opens the FTB interview by listing what it will ask for and offering Yes or No. Yes sets the
 * next item to kResidentAllYear. No calls LeaveForNextSection, so the user moves on past the FTB
 * item. Going back stays on the screen and changes nothing.
 */
#include "tqftb_27.h"

#include "run_state.h"
#include "screen_common.h"
#include "text_label.h"
#include "screen_items.h"

TQFTB_27::TQFTB_27()
{
    setObjectName(QStringLiteral("QFTB_27"));
    common::SetUpForm(this, 542, kIconQuestion);

    // The year placeholders in this text are filled by the AnswerYearTags call below.
    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 226), {
        R"(<T1>Do you wish to proceed with the Vorn FTB data collection interview?<.><L14>)",
        R"(<L12>During the interview Vorn will ask you for:)",
        R"(<X10>•<X25>your marital status over the whole income year (1 July <V99998> to 30 June <V99999>);)",
        R"(<X10>•<X25>any of your income that you have not already entered in your tax return;)",
        R"(<X10>•<X25>any deductible child maintenance that you paid;)",
        R"(<X10>•<X25>the income and maintenance of your spouse; and)",
        R"(<X10>•<X25>details of your dependants.)",
        R"(<X0;L6>)",
        R"(<L12>Depending on your circumstances, you may also be asked for:)",
        R"(<X10>•<X25>your dependants' income;)",
        R"(<X10>•<X25>maintenance received for your dependants; and)",
        R"(<X10>•<X25>periods that your dependants spent overseas.)",
    });
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    TextLblYellowBox = common::FittedYellowBox(this, "TextLblYellowBox", QRect(8, 252, 614, 62), {
        R"(<X8;y6>If you have this information on hand, click <T1>Yes<.> to start the interview.)",
        R"(<X8>Otherwise click <T1>No<.>: Vorn will take you to the next section of your return, and you can)",
        R"(<X8>come back to the FTB item later. Nothing that you have already entered is lost.)",
    });
}

void TQFTB_27::FormShow()
{
    // Shows the Yes and No buttons each time the screen appears; the screen has no ButtonAnswer
    // override.
    common::ShowYesNo();
}

// No postpones the interview: the user leaves the item and keeps every answer.
TAnswer TQFTB_27::Answer(QObject* Sender)
{
    // Going back neither sets a next item nor leaves the section.
    if (common::Backtracking())
        return TAnswer::Stay;
    // Yes leads to the question about residency for the whole year.
    if (common::AnsweredYes(Sender))
        ScreenItem = items::kResidentAllYear;
    else
        common::LeaveForNextSection();
    return TAnswer::Go;
}
