/*
 * Shows the waiver information, which asks nothing; Next simply moves on to the end of the
 * special-circumstances screens unless the run is backtracking.
 */
#include "tqftb_58.h"

#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "text_label.h"

TQFTB_58::TQFTB_58()
{
    setObjectName(QStringLiteral("TQFTB_58"));
    common::SetUpForm(this, 542, kIconInformation);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 300),
        {R"(<T1>Waiver<.><L14>)",
         R"(<L10>If you care for a dependent child for at least 10 per cent but less than 30 per cent of the time, you)",
         R"(may waive your share of FTB for that child in favour of the child's other parent. To do so, lodge the)",
         R"(<C12;T4;J591>Application to waive Family Tax Benefit/cancel a current waiver (FAO13)<.> with the Family)",
         R"(Assistance Office before you lodge your tax return.)",
         R"()",
         R"(Even if you waive your share of FTB, you must still give the details of all your dependants on the)",
         R"(following screens.)",
         R"()",
         R"(The Family Assistance Office calculates your actual entitlement, taking any waiver into account.)",
         R"()",
         R"(Click <T1>Next<.> to continue.)"});
}

void TQFTB_58::FormShow()
{
    // Without a host there is no More button to hide, so the step is skipped.
    if (TScreenHost* host = Host())
        host->HideMoreButton();
}

TAnswer TQFTB_58::Answer(QObject*)
{
    // While backtracking the screen stays and sets no next item.
    if (common::Backtracking())
        return TAnswer::Stay;
    // Every forward exit leads to the item that closes the special-circumstances group.
    ScreenItem = items::kSpecialCircumstancesDone;
    return TAnswer::Go;
}
