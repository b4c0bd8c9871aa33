/*
 * First eligibility question: it shows the claimant and child criteria with the year placeholders
 * filled in, and a yellow box explaining what Yes and No lead to. Yes moves on to the question
 * about claiming through the FAO. No goes through common::EndClaim, and the form stays on the
 * question if that call reports the user kept their data.
 */
#include "tqftb_01.h"

#include "run_state.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"

TQFTB_01::TQFTB_01()
{
    setObjectName(QStringLiteral("QFTB_01"));
    // 511 is passed to the shared form setup with a question icon.
    common::SetUpForm(this, 511, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 282), {
        R"(<T1>Do you and your children satisfy the basic FTB eligibility criteria?<.>)",
        R"(<L6>)",
        R"(<L12><T1>You<.> must:)",
        R"(<X10>•<X25>be an <C12;T4;J512>Australian resident for social security purposes<.> or the holder of an)",
        R"(approved visa for the purposes of FTB;)",
        R"(<X10>•<X25>not have resided outside Australia for the whole period from 1 July <V99997>)",
        R"(to 30 June <V99999>; and)",
        R"(<X10>•<X25>have cared for a dependent child at some time during the income year.)",
        R"(<X0;L6>)",
        R"(<L12>Your <T1>dependent child<.> must:)",
        R"(<X10>•<X25>be under 21 years of age, or aged 21 to 24 and studying full-time;)",
        R"(<X10>•<X25>be in your care;)",
        R"(<X10>•<X25>be an Australian resident, or live with you;)",
        R"(<X10>•<X25>not have been overseas for the whole period from 1 July <V99997>)",
        R"(to 30 June <V99999>; and)",
        R"(<X10>•<X25>not be your spouse.)",
    });
    // The label uses <V99997> and <V99999>; the tags given here are the rule-start year and the
    // second year, in that order.
    common::AnswerYearTags(TextLbl1, {common::kYearRuleStart, common::kYearSecond});

    // Sits just below the criteria label, which ends at 298, so the two do not overlap.
    TextLblYellowBox = common::FittedYellowBox(this, "TextLblYellowBox", QRect(8, 306, 614, 62), {
        R"(<X8;y6>Click <T1>Yes<.> if you and at least one of your dependent children may satisfy these criteria.)",
        R"(<X8>Click <T1>No<.> if none of your children does: you then cannot complete an FTB claim, and)",
        R"(<X8>Vorn will take you to the next item of your return.)",
    });
}

void TQFTB_01::FormShow()
{
    // Shows the Yes/No buttons that Answer receives as Sender.
    common::ShowYesNo();
}

// No: there is nobody to claim for, so nothing entered for the claim is kept.
TAnswer TQFTB_01::Answer(QObject* Sender)
{
    // While backtracking, the press is not acted on and the form stays.
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kClaimThroughFao;
    } else if (!common::EndClaim()) {
        return TAnswer::Stay;  // the user kept the data: stay on the question
    }
    return TAnswer::Go;
}
