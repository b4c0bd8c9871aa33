/*
 * Shows one of three messages saying that some maintenance information is not needed, then moves
 * the flow on. The kPages table ties each screen item to a message section and to the item Next
 * leads to. The constructor picks the section from ScreenItem, and Answer advances ScreenItem
 * using the same table.
 */
#include "tqftb_33.h"

#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"

namespace {

// item is the screen this page stands for, section is the message section shown, and next is the
// item that Next sets.
struct Page {
    int item;
    int section;
    int next;
};
constexpr Page kPages[] = {{items::kNoMaintenanceNeeded, 2, items::kValidate},
                            {items::kNoSpousalNeeded, 0, items::kSpousalDone},
                            {items::kNoDependantNeeded, 1, items::kValidate}};

// A linear search that returns null when the item has no page.
const Page* PageOf(int item)
{
    for (const Page& page : kPages)
        if (page.item == item)
            return &page;
    return nullptr;
}

}  // namespace

TQFTB_33::TQFTB_33()
{
    setObjectName(QStringLiteral("TQFTB_33"));
    common::SetUpForm(this, 574, kIconInformation);
    SetCaption(QStringLiteral("Maintenance Information not Required"));

    TextLblMessage = build::TextLabel(
        this, "TextLblMessage", QRect(8, 8, 614, 200),
        {R"(<s0><T1>Spousal maintenance information is not required<.>)",
         R"()",
         R"(Spousal maintenance received by you, your spouse or your former spouse(s) does not affect your FTB)",
         R"(entitlement for the income year 1 July <V99998> to 30 June <V99999>, so you do not need to give any)",
         R"(details of it.)",
         R"()",
         R"(Click <T1>Next<.> to continue.)",
         R"(<s1><T1>Dependant maintenance information is not required<.>)",
         R"()",
         R"(Maintenance received by you, your spouse or your dependants for your dependants does not affect your)",
         R"(FTB entitlement for the income year 1 July <V99998> to 30 June <V99999>, so you do not need to give any)",
         R"(details of it.)",
         R"()",
         R"(Click <T1>Next<.> to continue.)",
         R"(<s2><T1>Maintenance information is not required<.>)",
         R"()",
         R"(Maintenance received by you, your spouse(s) or your dependants does not affect your FTB entitlement for)",
         R"(the income year 1 July <V99998> to 30 June <V99999>. You do not need to give any maintenance or)",
         R"(maintenance payer information.)",
         R"()",
         R"(Click <T1>Next<.> to continue.)"});
    common::AnswerYearTags(TextLblMessage, {common::kYearFirst, common::kYearSecond});
    // The section is chosen once, at construction. An item without a page leaves the section unset
    // here.
    if (const Page* page = PageOf(ScreenItem))
        TextLblMessage->SetCurrentSection(page->section);
}

// Shown for an item it has no page for, Next shows the screen again.
TAnswer TQFTB_33::Answer(QObject*)
{
    // For example, kNoSpousalNeeded shows section 0 and Next leads to kSpousalDone, while both
    // other pages lead to kValidate.
    if (const Page* page = PageOf(ScreenItem))
        ScreenItem = page->next;
    return TAnswer::Go;
}
