/*
 * Asks whether the claimant's open-ended absence overseas was a permanent departure, answered with
 * the frame's Yes and No. The constructor finds the first stored overseas period without a return.
 * It keeps that departure's day number in departure_ and writes its text into the question in
 * place of the date placeholder. The answer is stored through a hidden check box bound to
 * kPermanentDeparture. Answer then routes the interview: a permanent departure before the income
 * year starts can end the claim, and any other answer goes on to items::kYourDetailsDone.
 */
#include "tqftb_41.h"

#include <QCheckBox>

#include "data_clearing.h"
#include "field_store.h"
#include "overseas_periods.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"
#include "tags.h"
#include "screen_items.h"

namespace {

using tags::claimant::kOverseasTable;
using tags::claimant::kPermanentDeparture;

const char* const kQuestion =
    R"(<T1>Was the departure by you on 00/00/0000 a <C12;T5;J514>permanent departure<.;T1>?)";
const char* const kDatePlaceholder = "00/00/0000";
const char* const kIneligibleWarning =
    "You have entered a permanent departure date before the start of the income year, consequently you are not "
    "eligible to claim FTB for this income year.\r\r"
    "If this permanent departure date is correct click \"Yes\" and Vorn will take you to the next topic. Otherwise "
    "select \"No\" and correct your departure date.";


}  // namespace

TQFTB_41::TQFTB_41()
{
    setObjectName(QStringLiteral("TQFTB_41"));
    common::SetUpForm(this, 529, kIconQuestion);

    QString question = QString::fromLatin1(kQuestion);
    // With no stored period lacking a return, departure_ stays empty and the question keeps its
    // placeholder text unchanged.
    if (const std::optional<std::string> departure = OpenDeparture(kOverseasTable)) {
        departure_ = common::CellDate(*departure);
        question.replace(QLatin1String(kDatePlaceholder), FromWin1252(*departure));
    }
    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 26), {});
    TextLbl1->SetText(QStringList{question});

    TextLbl2 = build::TextLabel(
        this, "TextLbl2", QRect(8, 48, 614, 80),
        {R"(Answer "Yes" if you left Australia to live overseas permanently.)",
         R"(Answer "No" if you are overseas only for a time and intend to return to live in Australia.)",
         R"()",
         R"(You cannot claim FTB for any part of the income year after a permanent departure.)"});

    CheckBoxPermanentDeparture = build::CheckBox(this, "CheckBoxPermanentDeparture", QRect(8, 440, 200, 17),
                                                 QStringLiteral("Permanent departure"), kPermanentDeparture);
    // The check box stays hidden: it only carries the Yes/No answer into the kPermanentDeparture
    // field, which ButtonAnswer reads back.
    CheckBoxPermanentDeparture->hide();
}

void TQFTB_41::FormShow()
{
    common::ShowYesNo();
}

std::optional<bool> TQFTB_41::ButtonAnswer() const { return common::StoredCheck(kPermanentDeparture); }

TAnswer TQFTB_41::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    const bool permanent = common::AnsweredYes(Sender);
    CheckBoxPermanentDeparture->setChecked(permanent);
    // The warning comes only for a Yes with a known departure day before kIncomeYearFirstDay; a
    // No, or no open period, skips it.
    if (permanent && departure_ && *departure_ < kIncomeYearFirstDay) {
        // Gone for good before the year began: nothing of the year can be claimed.
        if (!AskWarningYesNo(kIneligibleWarning, "Ineligible for FTB")) {
            // No in the warning returns to the overseas table, so the departure date can be
            // corrected.
            ScreenItem = items::kOverseasTable;
        } else if (DeleteAllFTBData()) {
            ScreenItem = 1;
            ScreenSection += 1;
        } else {
            // The user kept the data: stay on the question.
            return TAnswer::Stay;
        }
    } else {
        ScreenItem = items::kYourDetailsDone;
    }
    return TAnswer::Go;
}
