/*
 * Asks whether there was another spouse and keeps the answer inverted in a hidden field: 0 when
 * another spouse follows, 1 when all are entered. Yes opens a fresh spouse worksheet; No routes by
 * how many spouse worksheets exist. Both answers store the screen through the host when there is
 * one.
 */
#include "tqftb_06a.h"

#include "deletion_integrity.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "tags.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"

namespace {

using tags::claimant::kAllSpousesEntered;
using tags::claimant::kHadSpouse;

}  // namespace

TQFTB_06a::TQFTB_06a()
{
    setObjectName(QStringLiteral("TQFTB_06a"));
    common::SetUpForm(this, 506, kIconQuestion);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 44),
        {R"(<T1>Did you have another <C12;T5;J517>spouse<.;T1> at any time from 1 July <V99998> to 30 June <V99999>?<.>)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 340, 614, 66),
        {R"(<y6;X8>Answer "Yes" to enter the details of another person who was your spouse at some time during)",
         R"(the income year. Answer "No" when you have entered every spouse; the spouses already entered)",
         R"(are listed on the spouse details screen, where you can also correct or delete them.)"});

    TaxEditAllSpouses = build::TaxEdit(this, "TaxEditAllSpouses", QRect(8, 440, 40, 21), kAllSpousesEntered);
    TaxEditAllSpouses->hide();
}

void TQFTB_06a::FormShow()
{
    common::ShowYesNo();
}

// The question asks for another spouse; the file keeps whether every spouse has been entered.
std::optional<bool> TQFTB_06a::ButtonAnswer() const
{
    const std::optional<bool> allEntered = common::StoredYesNo(kAllSpousesEntered);
    // Inverted back for the buttons: a stored all-entered answer shows as No, and nothing stored
    // shows no answer.
    return allEntered ? std::optional<bool>(!*allEntered) : std::nullopt;
}


TAnswer TQFTB_06a::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        ScreenItem = items::kSpouseDetails;
        // The spouse screen's constructor turns this index into a new worksheet instead of
        // reopening an existing one.
        SetSpouseIndex(kAnotherWorksheetIndex);
        TaxEditAllSpouses->setText(QStringLiteral("0"));
    } else {
        TaxEditAllSpouses->setText(QStringLiteral("1"));
        const int spouses = HighestWorksheetNumber(kSpouseWorksheetGroup);
        // Two or more spouses need the marital table, exactly one gets the single-spouse
        // questions, none skips both.
        if (spouses > 1) {
            ScreenItem = items::kMaritalTable;
        } else if (spouses == 1) {
            ScreenItem = items::kSingleSpouseQuestions;
        } else {
            // With no spouses, the marital status table is emptied and the claimant marked as
            // having had none.
            ClearField(kMaritalStatusTable);
            SetFieldStr(kHadSpouse, "0");
            ScreenItem = items::kSpousesDone;
        }
    }
    if (TScreenHost* host = Host())
        host->StoreScreen();
    return TAnswer::Go;
}
