/*
 * Asks whether the departure that opened a period overseas with no return date was permanent, with
 * that departure's date written into the question. The answer is kept in a hidden check box bound
 * to kPermanentDeparture, which also gives the Yes/No buttons their starting state. A permanent
 * departure before the income year starts raises a warning, whose answer decides between moving to
 * the next child and going back to the overseas table. Any other answer goes where ApplyAgeRule
 * sends it.
 */
#include "tqftb_40.h"

#include <QCheckBox>

#include "dependant_common.h"
#include "dependant_rules.h"
#include "field_store.h"
#include "overseas_periods.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

using namespace dependants;

namespace {

const char* const kQuestion =
    R"(<T1>Was the departure by this dependant on 00/00/0000 a <C12;T5;J557>permanent<.;T1> departure?)";
const char* const kDatePlaceholder = "00/00/0000";
const char* const kIneligibleWarning =
    "You have entered a permanent departure date before the start of the income year, consequently this child will "
    "not be regarded as a dependant for FTB purposes this income year.\r\r"
    "If this permanent departure date is correct click \"Yes\", otherwise select \"No\" and correct your departure "
    "date.";

}  // namespace

TQFTB_40::TQFTB_40()
{
    setObjectName(QStringLiteral("TQFTB_40"));
    common::SetUpForm(this, 557, kIconQuestion);
    OpenCurrentDependant(this);

    // Reached without an open period (Prev after the return was filled in), the label keeps its
    // empty date and a Yes is not taken for a departure before the year.
    QString question = QString::fromLatin1(kQuestion);
    // Read once, at construction. departure_ keeps the day number for Answer's comparison with the
    // first day of the year.
    const std::optional<std::string> departure = OpenDeparture(kOverseasTable);
    if (departure)
        departure_ = common::CellDate(*departure);
    question.replace(QLatin1String(kDatePlaceholder), departure ? FromWin1252(*departure) : QString());
    // Created with no text, then given the question with the date already in place.
    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 26), {});
    TextLbl1->SetText(QStringList{question});

    TextLbl2 = build::TextLabel(
        this, "TextLbl2", QRect(8, 372, 614, 40),
        {R"(<X10><s1>If this was a permanent departure select <T1>Yes<.>. If this was a non-permanent departure with an unknown)",
         R"(return date select <T1>No<.>.)"});

    CheckBoxPermanentDeparture = build::CheckBox(this, "CheckBoxPermanentDeparture", QRect(8, 440, 200, 17),
                                                 QStringLiteral("Permanent departure"), kPermanentDeparture);
    CheckBoxPermanentDeparture->hide();
}

void TQFTB_40::FormShow()
{
    common::ShowYesNo();
    PersonaliseCaption(this, "Periods overseas for DName");
}

std::optional<bool> TQFTB_40::ButtonAnswer() const { return common::StoredCheck(kPermanentDeparture); }


TAnswer TQFTB_40::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    const bool permanent = common::AnsweredYes(Sender);
    CheckBoxPermanentDeparture->setChecked(permanent);
    // Yes to the warning accepts the date and goes on to the question about another child. No
    // returns to the overseas table so the date can be corrected.
    if (permanent && departure_ && *departure_ < kIncomeYearFirstDay)
        ScreenItem = AskWarningYesNo(kIneligibleWarning, "Ineligible for FTB") ? kItemAnotherChild : kItemOverseas;
    else
        ApplyAgeRule();
    return TAnswer::Go;
}
