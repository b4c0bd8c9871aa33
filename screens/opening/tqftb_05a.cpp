/*
 * Asks whether the claimant had a spouse at any time in the income year and routes the interview
 * on the answer. The constructor lays out the question, a hidden rollover notice, a help box and a
 * hidden edit bound to kHadSpouse. FormShow shows the notice only for a spouse-details rollover,
 * and ButtonAnswer reads the stored yes/no back for the buttons. Answer writes 1 or 0 into the
 * hidden edit and chooses the next screen item, but refuses a No while spouse worksheets exist.
 */
#include "tqftb_05a.h"

#include <QColor>

#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"
#include "tags.h"
#include "screen_items.h"

namespace {

using tags::claimant::kHadSpouse;

// Shown when No is given while spouse worksheets exist; \r breaks the message into lines.
const char* const kSpousesEntered =
    "You have already entered spouse information.\r\rYou should delete these spouses individually from the next "
    "screen.";

}  // namespace

TQFTB_05a::TQFTB_05a()
{
    setObjectName(QStringLiteral("TQFTB_05a"));
    common::SetUpForm(this, 506, kIconQuestion);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 44),
        {R"(<T1>Did you have a <C12;T5;J517>spouse<.;T1> at any time during the period from 1 July <V99998> to 30 June <V99999>?<.>)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    RolloverLbl = build::TextLabel(this, "RolloverLbl", QRect(8, 60, 614, 40),
                                   {"Data on this screen has been rolled over from your 2002 tax return and needs to be "
                                    "reviewed.",
                                    "Please check that these details are complete and correct before proceeding."});
    RolloverLbl->SetFontColor(QColor(255, 0, 0));
    // Starts hidden; FormShow decides its visibility each time the screen is shown.
    RolloverLbl->hide();

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 340, 614, 94),
        {R"(<y6;X8>A spouse is a person to whom you were married, or with whom you lived in a de facto)",
         R"(relationship. Answer "Yes" if you had a spouse at any time during the income year, even for part of it.)",
         R"()",
         R"(You will be asked about every person who was your spouse during the income year. Enter all of them,)",
         R"(even if you have already given details of a spouse elsewhere in Vorn.)"});

    // Hidden edit that carries the kHadSpouse answer; Answer writes 1 or 0 into it.
    TaxEditAnswer = build::TaxEdit(this, "TaxEditAnswer", QRect(8, 440, 40, 21), kHadSpouse);
    TaxEditAnswer->hide();
}

void TQFTB_05a::FormShow()
{
    RolloverLbl->setVisible(RolloverHasPrefix("FTB Spouse details - "));
    common::ShowYesNo();
}

std::optional<bool> TQFTB_05a::ButtonAnswer() const { return common::StoredYesNo(kHadSpouse); }

TAnswer TQFTB_05a::Answer(QObject* Sender)
{
    // Going back leaves both the stored answer and the next item untouched.
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        TaxEditAnswer->setText(QStringLiteral("1"));
        ScreenItem = items::kSpouseDetails;
    } else if (HighestWorksheetNumber(groups::kSpouses) <= 0) {
        TaxEditAnswer->setText(QStringLiteral("0"));
        ScreenItem = items::kSpousesDone;
    } else {
        // Spouses already entered cannot be answered away: they are deleted one by one on the
        // spouse screen, which checks what else refers to each of them.
        ShowError(kSpousesEntered);
        // The hidden edit is not changed here, so the stored answer keeps its earlier value.
        ScreenItem = items::kSpouseDetails;
    }
    return TAnswer::Go;
}
