/*
 * Asks whether capitalised maintenance was received for the current dependant. Yes leads to the
 * dependant's capitalised table. No offers to clear the dependant's capitalised field and then
 * leads to the non-capitalised screen. If ConfirmClearFields returns false, it leads back to the
 * capitalised table instead.
 */
#include "tqftb_31.h"

#include "data_clearing.h"
#include "dependant_person.h"
#include "deletion_integrity.h"
#include "personalise.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "text_label.h"
#include "validation.h"

TQFTB_31::TQFTB_31()
{
    setObjectName(QStringLiteral("TQFTB_31"));
    common::SetUpForm(this, 579, kIconForm);
    SetCaption(QStringLiteral("Capitalised Maintenance"));

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 30),
                                      {"<S12;T1>Capitalised maintenance for DName<.>"});
    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 48, 614, 60),
        {R"(<T1>Did you, your spouse or the dependant listed receive <C12;T5;J580>capitalised maintenance<.;T1> in lieu of maintenance for)",
         R"(this dependant?<.>)"});
    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 330, 614, 84),
        {R"(<s0;y6;X8><T1>Capitalised maintenance<.> is maintenance given as a capital item, such as a car, a house or a lump)",
         R"(<X8>sum, in place of regular maintenance payments over a specified period. It is counted only when the)",
         R"(<X8>amount or value of the item is more than $1500. Include it here if any part of the period it covers falls)",
         R"(<X8>within the income year.)"});
    // The help box has a single section, 0.
    TextLblYellowBox->SetCurrentSection(0);
}

void TQFTB_31::FormShow()
{
    PersonaliseForDependant(TextLblHeading);
    common::ShowYesNo();
}

TAnswer TQFTB_31::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kDependantCapitalised;
    } else {
        bool cleared = true;
        // The field sits in the dependant's own worksheet. It is loaded by its 1-based number
        // before the clear and saved after, so dependant index 2 uses worksheet 3. With no host
        // nothing is loaded and cleared stays true.
        if (TScreenHost* host = Host()) {
            const int number = DependantIndex() + 1;
            host->LoadWorksheetDirect(kDependantWorksheetGroup, number);
            cleared = ConfirmClearFields({dependant::kCapitalised}, "Deleting capitalised maintenance information for xxx",
                                         CurrentDependantName(), true,
                                         "Capitalised maintenance information has been entered for xxx are you sure "
                                         "you want to continue with this deletion?");
            host->SaveWorksheetDirect(kDependantWorksheetGroup, number);
        }
        // A cleared value of false leads to kDependantCapitalised, the same item as answering Yes.
        ScreenItem = cleared ? items::kDependantNonCapitalised : items::kDependantCapitalised;
    }
    return TAnswer::Go;
}
