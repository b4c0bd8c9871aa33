/*
 * Asks whether income support, rent assistance or a low family income applies, since any of these
 * sends the FTB claim to the FAO. The year placeholders are filled from year tags. The answer is
 * handled by common::YesEndsTheClaim, and a yellow box explains both choices.
 */
#include "tqftb_03.h"

#include "run_state.h"
#include "screen_common.h"
#include "text_label.h"

TQFTB_03::TQFTB_03()
{
    setObjectName(QStringLiteral("QFTB_03"));
    // 504 is passed to the shared form setup with a question icon.
    common::SetUpForm(this, 504, kIconQuestion);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 200), {
        R"(<T1>Did any of the following apply to you?<.>)",
        R"(<L6>)",
        R"(<L12><X10>•<X25>You received an <C12;T4;J504>income support payment<.> from Centrelink at any time during)",
        R"(the income year 1 July <V99998> to 30 June <V99999>;)",
        R"(<X10>•<X25>you were entitled to rent assistance; or)",
        R"(<X10>•<X25>your family adjusted taxable income was less than $30,807.)",
        R"(<X0;L6>)",
        R"(<L12>If you received an income support payment you must answer <T1>Yes<.>: your FTB has to be)",
        R"(claimed through the Family Assistance Office (FAO).)",
        R"(<L6>)",
        R"(<L12>If you were entitled to rent assistance, or your family adjusted taxable income was less)",
        R"(than $30,807, you are advised to claim your FTB through the FAO as well, and to answer <T1>Yes<.>.)",
    });
    // Fills <V99998> and <V99999> with the first and second year of the income year, in that
    // order.
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // Placed ten pixels below the main label, which ends at 216.
    TextLblYellowBox = common::FittedYellowBox(this, "TextLblYellowBox", QRect(8, 226, 614, 48), {
        R"(<X8;y6>If you answer <T1>Yes<.>, Vorn will take you to the next section of your return.)",
        R"(<X8>Answer <T1>No<.> to claim FTB through the tax system.)",
    });
}

void TQFTB_03::FormShow()
{
    // Shows the Yes/No buttons; the one pressed reaches Answer as Sender.
    common::ShowYesNo();
}

// Yes: the claim belongs with the FAO, so nothing entered for a tax claim is kept.
TAnswer TQFTB_03::Answer(QObject* Sender) { return common::YesEndsTheClaim(Sender, 8); }
