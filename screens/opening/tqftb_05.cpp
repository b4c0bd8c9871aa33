/*
 * Collects three dollar amounts not on the tax return and two Yes/No answers about time overseas,
 * with every field bound to a claimant tag. CanLeave refuses to leave until all three amounts and
 * both questions are answered, except while backtracking. Answer then sends the user to the
 * overseas periods table only when both answers are Yes. Otherwise it asks to delete that table's
 * data and routes on the user's choice.
 */
#include "tqftb_05.h"

#include <QGroupBox>
#include <QRadioButton>

#include "data_clearing.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"
#include "tags.h"
#include "screen_items.h"

namespace {

using tags::claimant::kForeignIncome;
using tags::claimant::kMaintenancePaid;
using tags::claimant::kOverseasLongNo;
using tags::claimant::kOverseasLongYes;
using tags::claimant::kOverseasTable;
using tags::claimant::kOverseasThisYearNo;
using tags::claimant::kOverseasThisYearYes;
using tags::claimant::kPensions;

// Shared by all three amount checks, so one message covers whichever field is empty.
const char* const kAmountsMissing = "Please enter a value (which may be zero) in all income and expenditure fields.";
// Shared by both radio pair checks.
const char* const kOverseasUnanswered = "Please answer both Yes / No questions regarding overseas travel";
// Shown by ConfirmClearFields before the overseas table is cleared; No on that prompt keeps the
// data.
const char* const kClearOverseasWarning =
    "As you have not answered \"Yes\" to both the questions relating to overseas travel, any time you spent overseas "
    "will not affect your FTB claim. The information you have allreay entered in the overseas travel table (on the "
    "next screen) will be deleted. \r\r"
    "If you wish to continue with this deletion select \"Yes\". Select \"No\" and set the answer to both overseas "
    "questions to \"Yes\" before proceeding if you wish to save the information you have already entered in the "
    "overseas periods table.";

// Builds a whole-dollar amount field at column 512 and width 100: currency type, no decimals, at
// most 8 characters and digits only. The top is passed in, so the three fields stack 30 pixels
// apart, each 2 pixels above its label.
TTaxEdit* DollarEdit(QWidget* parent, const char* name, int top, int tag, const char* hint)
{
    TaxEditSettings settings;
    settings.NumericType = TNumericType::ntCurrency;
    settings.Decimals = 0;
    settings.MaxLength = 8;
    settings.ValidChars = "0..9";
    settings.OvelDataType = TOvelDataType::odDollar;
    TTaxEdit* edit = build::TaxEdit(parent, name, QRect(512, top, 100, 21), tag, settings);
    // The hint is read as Latin-1 and used for both the tooltip and the accessible description, so
    // screen readers hear the same guidance.
    edit->setToolTip(QString::fromLatin1(hint));
    edit->setAccessibleDescription(QString::fromLatin1(hint));
    return edit;
}

}  // namespace

TQFTB_05::TQFTB_05()
{
    setObjectName(QStringLiteral("TQFTB_05"));
    common::SetUpForm(this, 525, kIconForm);
    // Passed true for this screen, as on the per-person maintenance screens.
    SetStoredWhenLeft(true);

    // The heading is centred on column 70 of its label, which sits centred over the screen.
    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(245, 8, 160, 22), {R"(<AC;X70><T1>Your personal details<.>)"});
    // Starts the left-aligned section for income not on the return, under the centred heading.
    TextLbl2 = build::TextLabel(this, "TextLbl2", QRect(8, 38, 614, 22),
                                {R"(<Al;X0;T1>Income details not included on your tax return<.>)"});

    TextLblPB = build::TextLabel(this, "TextLblPB", QRect(8, 68, 490, 22),
                                 {R"(Tax free <C12;T4;J525>pensions or benefits<.> received during the income year)"});
    // The pensions field is at top 66 beside its label at 68; the next two follow at 96 and 126.
    TEPB = DollarEdit(this, "TEPB", 66, kPensions,
                      "Enter the amount of tax free pensions and benefits received or if none were received enter \"0\"");
    TEPB->setAccessibleName(QStringLiteral("Tax free pensions or benefits received during the income year"));
    TextLblFI = build::TextLabel(this, "TextLblFI", QRect(8, 98, 490, 22),
                                 {R"(<C12;T4;J525>Target foreign income<.> received during the income year)"});
    TEFI = DollarEdit(this, "TEFI", 96, kForeignIncome,
                      "Enter the amount of target foreign income received or if none was received enter \"0\"");
    TEFI->setAccessibleName(QStringLiteral("Target foreign income received during the income year"));
    TextLblME = build::TextLabel(this, "TextLblME", QRect(8, 128, 490, 22),
                                 {R"(Deductible <C12;T4;J525>child maintenance expenditure<.> paid during the income year)"});
    TEME = DollarEdit(this, "TEME", 126, kMaintenancePaid,
                      "Enter the amount of maintenance expenditure, or if there was no maintenance expenditure enter \"0\"");
    TEME->setAccessibleName(QStringLiteral("Deductible child maintenance expenditure paid during the income year"));

    TextLblOverseas = build::TextLabel(this, "TextLblOverseas", QRect(8, 174, 614, 22),
                                       {R"(<T1>Time spent overseas<.>)"});
    TextLblOS = build::TextLabel(this, "TextLblOS", QRect(8, 204, 490, 40),
                                 {R"(Have you been overseas for a continuous period of 26 weeks or more at any)",
                                  R"(time since 1 July <V99997>?)"});
    // Only <V99997> appears in this label, so a single rule-start tag is passed.
    common::AnswerYearTags(TextLblOS, {common::kYearRuleStart});
    // Builds the pair at the same top as its question and fills RadioButtonOSYes and
    // RadioButtonOSNo, which CanLeave and Answer read later.
    GroupBoxOS = common::YesNoPair(this, "GroupBoxOS", 204, "RadioButtonOSYes", kOverseasLongYes, "RadioButtonOSNo",
                           kOverseasLongNo, RadioButtonOSYes, RadioButtonOSNo);

    TextLblOSThisYear = build::TextLabel(
        this, "TextLblOSThisYear", QRect(8, 254, 490, 40),
        {R"(Have you <C12;T4;J528>travelled overseas<.> at any time during this income year)",
         R"((1 July <V99998> to 30 June <V99999>)?)"});
    // This question spans the income year, so it takes the first and second year for <V99998> and
    // <V99999>.
    common::AnswerYearTags(TextLblOSThisYear, {common::kYearFirst, common::kYearSecond});
    // Fills the this-year radio pair read by CanLeave and Answer.
    GroupBoxOSThisYear = common::YesNoPair(this, "GroupBoxOSThisYear", 254, "RadioButtonOSThisYearYes", kOverseasThisYearYes,
                                   "RadioButtonOSThisYearNo", kOverseasThisYearNo, RadioButtonOSThisYearYes,
                                   RadioButtonOSThisYearNo);

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 372, 614, 32),
        {R"(<T0>)", R"(<s1>)", R"(<s2;y6><X10><T0>Any periods that you are overseas may affect your FTB entitlement.<.>)",
         R"(<s3>)"});
    // Shows the section marked <s2>, the only one of the box's sections with text.
    TextLblYellowBox->SetCurrentSection(2);
}

bool TQFTB_05::CanLeave()
{
    // While backtracking, nothing is checked, so the user can go back with fields still empty.
    if (common::Backtracking())
        return true;
    // All five checks run in turn, and the result is MayLeave as those calls leave it.
    RequireEdit(TEPB, kAmountsMissing, true);
    RequireEdit(TEFI, kAmountsMissing, true);
    RequireEdit(TEME, kAmountsMissing, true);
    RequireOneOfTwoRadios(RadioButtonOSYes, RadioButtonOSNo, kOverseasUnanswered, true);
    RequireOneOfTwoRadios(RadioButtonOSThisYearYes, RadioButtonOSThisYearNo, kOverseasUnanswered, true);
    return MayLeave;
}

TAnswer TQFTB_05::Answer(QObject*)
{
    // While backtracking, the answers are not acted on and the form stays.
    if (common::Backtracking())
        return TAnswer::Stay;
    // Time overseas matters only when both answers are Yes; otherwise the periods table goes.
    if (RadioButtonOSYes->isChecked() && RadioButtonOSThisYearYes->isChecked()) {
        ScreenItem = items::kOverseasTable;
        return TAnswer::Go;
    }
    // Reached when either answer is No or unset, for example long absence Yes but this year No. If
    // the user confirms the deletion, this section ends; if they decline, the flow returns to the
    // personal details item so the answers can be changed to keep the table.
    ScreenItem = ConfirmClearFields({kOverseasTable}, "Data deletion pending", "", false, kClearOverseasWarning)
                     ? items::kYourDetailsDone
                     : items::kPersonalDetails;
    return TAnswer::Go;
}
