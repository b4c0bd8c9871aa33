/*
 * Tells the user that a child does not qualify as a dependant. FormShow reads the stored
 * kNotQualifyingReason and shows the matching section of the yellow box. The other dependant
 * screens store the age, income or never-dependant reason before routing here. Answer always moves
 * on to the another-child item.
 */
#include "tqftb_12.h"

#include "dependant_rules.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "validation.h"

using namespace dependants;

TQFTB_12::TQFTB_12()
{
    setObjectName(QStringLiteral("TQFTB_12"));
    common::SetUpForm(this, 522, kIconInformation);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 24),
                                {R"(<T1>This  dependant does not qualify for family tax benefit<.>)"});
    TextLblYellowBox = common::FittedYellowBox(
        this, "TextLblYellowBox", QRect(8, 48, 614, 80),
        {R"(<s1;X8>This child was over the age of 24 at the start of the income year and is not considered a)",
         R"(dependant for FTB purposes. The child is left out of every family profile.)",
         R"(<s2;X8>This child's adjusted taxable income is greater than the maximum income threshold of $8,347, so)",
         R"(the child is not considered a dependant for FTB purposes. The threshold does not apply to children)",
         R"(under 5, or to children aged 5 to 15 in full time study.)",
         R"(<s3;X8>The information you have provided shows that this child was not a dependant for FTB purposes at)",
         R"(any time in the income year.)"});
}

void TQFTB_12::FormShow()
{
    // Any other stored value hides the whole box. The reason is passed straight to
    // SetCurrentSection, so each reason constant must equal its section number, s1 to s3, in the
    // box text.
    const int reason = GetIndexField(kNotQualifyingReason);
    const bool known = reason == kReasonAge || reason == kReasonIncome || reason == kReasonNeverDependant;
    TextLblYellowBox->setVisible(known);
    if (known)
        TextLblYellowBox->SetCurrentSection(reason);
}

TAnswer TQFTB_12::Answer(QObject*)
{
    // Taken whatever the reason was.
    ScreenItem = kItemAnotherChild;
    return TAnswer::Go;
}
