/*
 * Asks whether a claim through the tax system is excluded for the whole income year, listing the
 * three situations and a note on FAO direct payments. The year placeholders are filled from the
 * answer's year tags. The whole Yes/No decision is handed to common::YesEndsTheClaim, together
 * with items::kBasicEligibility as the item it is given.
 */
#include "tqftb_02.h"

#include "run_state.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"

TQFTB_02::TQFTB_02()
{
    setObjectName(QStringLiteral("QFTB_02"));
    // 584 is passed to the shared form setup with a question icon.
    common::SetUpForm(this, 584, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 200), {
        R"(<T1>Does the following apply for the whole of the <V99998>-<V99999> income year?<.;L14>)",
        R"(<L12><X10>•<X25>You, or another person, have already claimed 100% of the FTB for your children)",
        R"(as a <C12;T4;J524>direct payment through the Family Assistance Office<.> (FAO);)",
        R"(<X10>•<X25>another person (for example a former spouse) claims, or intends to claim, 100% of)",
        R"(the FTB for your children through the tax system; or)",
        R"(<X10>•<X25>you have waived your eligibility for FTB for all of your dependants.)",
        R"()",
        R"(<X0>If any of these applies for the whole income year, answer <T1>Yes<.>. You then cannot complete)",
        R"(an FTB claim through the tax system, and Vorn will take you to the next section of your return.)",
        R"()",
        R"(If none of them applies for the whole year, answer <T1>No<.> to go on with your claim.)",
    });
    // Fills <V99998> and <V99999> with the first and second year of the income year, in that
    // order.
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // Placed ten pixels below the main label, which ends at 216.
    TextLbl2 = common::FittedYellowBox(this, "TextLbl2", QRect(8, 226, 614, 62), {
        R"(<X8;y6;T1>Note<.>)",
        R"(<X8>FTB paid to you directly by the FAO for a period cannot also be claimed through the tax)",
        R"(<X8>system for that same period.)",
    });
}

void TQFTB_02::FormShow()
{
    // Shows the Yes/No buttons; Answer passes the pressed one on as Sender.
    common::ShowYesNo();
}

// Yes: no claim can be made through the tax system this year, so nothing entered for it is kept.
TAnswer TQFTB_02::Answer(QObject* Sender) { return common::YesEndsTheClaim(Sender, items::kBasicEligibility); }
