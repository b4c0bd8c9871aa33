/*
 * Asks whether the current person, the claimant or a spouse, received capitalised maintenance in
 * lieu of spousal maintenance. Yes leads to the capitalised table. No first offers to clear that
 * person's capitalised field and then leads to the non-capitalised table. If ConfirmClearFields
 * returns false, it leads back to the capitalised table instead.
 */
#include "tqftb_30.h"

#include "data_clearing.h"
#include "deletion_integrity.h"
#include "personalise.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "spousal_person.h"
#include "text_label.h"
#include "validation.h"

namespace {

const char* const kClearCaption = "Deleting capitalised maintenance information for xxx";
const char* const kClearClaimantText =
    "Capitalised maintenance information has been entered for xxx . Are you sure you want to continue with this "
    "deletion?";
const char* const kClearSpouseText =
    "Capitalised maintenance information has been entered for xxx you. Are you sure you want to continue with this "
    "deletion?";

}  // namespace

TQFTB_30::TQFTB_30()
{
    setObjectName(QStringLiteral("TQFTB_30"));
    common::SetUpForm(this, 579, kIconQuestion);
    SetCaption(QStringLiteral("Capitalised Spousal Maintenance"));

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 30), {"<S12;T1>SName<.>"});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 48, 614, 60),
        {R"(<T1>Did the above individual receive any <C12;T5;J580>capitalised maintenance<.;T1> in lieu of <C12;T5;J583>spousal maintenance<.;T1> for)",
         R"(any period within the income year 1 July <V99998> to 30 June <V99999>?<.>)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 330, 614, 84),
        {R"(<s0;y6;X8><T1>Capitalised maintenance<.> is maintenance given as a capital item, such as a car, a house or a lump)",
         R"(<X8>sum, in place of regular maintenance payments over a specified period. It is counted only when the)",
         R"(<X8>amount or value of the item is more than $1,500. Include it here if any part of the period it covers)",
         R"(<X8>falls within the income year.)"});
    TextLblYellowBox->SetCurrentSection(0);
}

void TQFTB_30::FormShow()
{
    spousal::Personalise(TextLblHeading);
    common::ShowYesNo();
}

TAnswer TQFTB_30::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kSpousalCapitalised;
    } else {
        bool cleared = true;
        // The claimant's field is cleared directly, with the person named as "you".
        if (spousal::ForClaimant()) {
            cleared = ConfirmClearFields({spousal::kClaimantCapitalised}, kClearCaption, "you", true,
                                         kClearClaimantText);
        } else if (TScreenHost* host = Host()) {
            const int number = SpouseIndex() + 1;
            host->LoadWorksheetDirect(kSpouseWorksheetGroup, number);
            cleared = ConfirmClearFields({spousal::kSpouseCapitalised}, kClearCaption, CurrentSpouseName(), true,
                                         kClearSpouseText);
            host->SaveWorksheetDirect(kSpouseWorksheetGroup, number);
        }
        // A spouse with no host leaves cleared true, so the flow moves on to the non-capitalised
        // table without anything being cleared.
        ScreenItem = cleared ? items::kSpousalNonCapitalised : items::kSpousalCapitalised;
    }
    // Every answer except going back moves on.
    return TAnswer::Go;
}
