/*
 * Shows how the FTB item is completed, as a title, an introduction and nine numbered steps, each
 * step's text carrying its own help link. The screen stores no answer: Answer only moves the
 * interview on to items::kEligibilityDone.
 */
#include "tqftb_51.h"

#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "screen_items.h"

TQFTB_51::TQFTB_51()
{
    setObjectName(QStringLiteral("QFTB_51"));
    common::SetUpForm(this, 542, kIconInformation);

    // The first line carries its own size and style mark-up; the remaining lines are plain
    // introduction text.
    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 84), {
        R"(<S12;T1>Completing the family tax benefit (FTB) item in Vorn<.>)",
        R"(<L6>)",
        R"(<L12>Vorn completes the FTB item in the following steps. You will only be asked to provide)",
        R"(the information that relates to your circumstances.)",
    });

    // Each step opens its help topic; the labels sit at column 15, the texts at column 65.
    TextLblSteps = build::TextLabel(this, "TextLblSteps", QRect(8, 108, 614, 300), {
        R"(<L22><X15;T1>Step 1<.><X65><C12;T4;J530>Are you eligible to claim through the tax system?<.>)",
        R"(<X15;T1>Step 2<.><X65><C12;T4;J523>Periods you are not eligible to claim during the income year<.>)",
        R"(<X15;T1>Step 3<.><X65><C12;T4;J525>Your personal details<.>)",
        R"(<X15;T1>Step 4<.><X65><C12;T4;J506>Your spouse/former spouse(s) details<.>)",
        R"(<X15;T1>Step 5<.><X65><C12;T4;J539>Marital status<.>)",
        R"(<X15;T1>Step 6<.><X65><C12;T4;J544>Special circumstances<.>)",
        R"(<X15;T1>Step 7<.><X65><C12;T4;J550>Dependant(s) details<.>)",
        R"(<X15;T1>Step 8<.><X65><C12;T4;J545>Maintenance income<.>)",
        R"(<X15;T1>Step 9<.><X65><C12;T4;J546>Your completed FTB tax claim<.>)",
    });
}

TAnswer TQFTB_51::Answer(QObject*)
{
    // While the frame walks back through its history, the handler stays and leaves ScreenItem as
    // it is.
    if (common::Backtracking())
        return TAnswer::Stay;
    // Next always leads to the same item, since there is nothing on this screen to branch on.
    ScreenItem = items::kEligibilityDone;
    return TAnswer::Go;
}
