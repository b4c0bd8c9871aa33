/*
 * Collects six income and expenditure amounts for the current dependant. The screen is built from
 * kAmounts, whose entries tie each member edit to its object name, field tag and label. CanLeave
 * requires every amount, and Answer adds them into an adjusted taxable income. When that income is
 * over the limit, Answer routes to the not-qualifying screen unless the dependant is known to be
 * under 16 at the start of the year.
 */
#include "tqftb_11.h"

#include "control_binding.h"
#include "dependant_common.h"
#include "dependant_rules.h"
#include "engine_types.h"
#include "personalise.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"

using namespace dependants;

namespace {

const char* const kFieldsMissing =
    "Please fill in all the fields on this screen. Where there is no income or expenditure enter \"0\"";

// The member pointer lets one loop create, store, check and name every edit, so adding an amount
// needs only a new row in kAmounts.
struct Amount {
    TTaxEdit* TQFTB_11::*edit;
    const char* name;
    int tag;
    const char* label;
};
// Row order sets the order on screen, top to bottom. The rental label's trailing space is trimmed
// away for its accessible name.
constexpr Amount kAmounts[] = {
    {&TQFTB_11::TaxEdit4, "TaxEdit4", tags::dependant::kTaxableIncome, "Taxable income"},
    {&TQFTB_11::TaxEdit6, "TaxEdit6", tags::dependant::kFringeBenefits, "Reportable fringe benefits"},
    {&TQFTB_11::TaxEdit1, "TaxEdit1", tags::dependant::kRentalLosses, "Net rental property losses "},
    {&TQFTB_11::TaxEdit2, "TaxEdit2", tags::dependant::kPensions, "Tax free pensions or benefits"},
    {&TQFTB_11::TaxEdit3, "TaxEdit3", tags::dependant::kForeignIncome, "Target foreign income"},
    {&TQFTB_11::TaxEdit5, "TaxEdit5", tags::dependant::kMaintenanceExpenditure, "Deductible child maintenance expenditure"},
};

// An entered zero holds the zero-entered marker: it counts as nothing.
long double Dollars(const TTaxEdit* edit)
{
    // A value within a cent of zero counts as 0; for example, 0.005 gives 0.
    const long double value = edit->NumValue();
    return value > -0.01L && value < 0.01L ? 0 : value;
}

}  // namespace

TQFTB_11::TQFTB_11()
{
    setObjectName(QStringLiteral("TQFTB_11"));
    common::SetUpForm(this, 522, kIconForm);
    SetStoredWhenLeft(true);
    OpenCurrentDependant(this);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 60),
        {R"(<T1>Income details for DName<.><L14>)",
         R"(<L10>Enter this dependant's income for the income year 1 July <V99998> to 30 June <V99999>. Where an)",
         R"(amount is zero enter "0".)"});
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});
    PersonaliseForDependant(TextLbl1);

    // Whole dollars only, digits only, at most 8 characters.
    TaxEditSettings money;
    money.NumericType = TNumericType::ntCurrency;
    money.Decimals = 0;
    money.MaxLength = 8;
    money.ValidChars = "0..9";
    // The six rows sit 32 pixels apart, starting at 84 and ending at 244.
    int top = 84;
    for (const Amount& amount : kAmounts) {
        build::Label(this, qPrintable(QStringLiteral("Label_%1").arg(QLatin1String(amount.name))),
                     QRect(8, top + 2, 400, 20), QString::fromLatin1(amount.label));
        TTaxEdit* edit = build::TaxEdit(this, amount.name, QRect(420, top, 110, 21), amount.tag, money);
        edit->setAccessibleName(QString::fromLatin1(amount.label).trimmed());
        // Fills the named member, so TaxEdit1 to TaxEdit6 are all set by the end of the
        // constructor.
        this->*amount.edit = edit;
        top += 32;
    }
}

bool TQFTB_11::AllFilled() const
{
    for (const Amount& amount : kAmounts) {
        if (TaxEditIsEmpty(this->*amount.edit))
            return false;
    }
    return true;
}

bool TQFTB_11::CanLeave()
{
    if (common::Backtracking())
        return true;
    // Each amount goes through RequireEdit with the same message; the result is read back from
    // MayLeave.
    for (const Amount& amount : kAmounts)
        RequireEdit(this->*amount.edit, kFieldsMissing, true);
    return MayLeave;
}

TAnswer TQFTB_11::Answer(QObject*)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    // A blank field is refused by the leave check, which runs only when the screen changes.
    if (!AllFilled()) {
        ScreenItem = kItemInitial;
        return TAnswer::Go;
    }
    // Everything is added except maintenance, which is subtracted. For example, taxable 9000 with
    // maintenance 1000 and the rest zero gives 8000.
    const long double ati = Dollars(TaxEdit1) + Dollars(TaxEdit2) + Dollars(TaxEdit3) + Dollars(TaxEdit4) -
                            Dollars(TaxEdit5) + Dollars(TaxEdit6);
    // Without a reason to divert, the route stays at the initial item.
    ScreenItem = kItemInitial;
    if (!BelowDependantIncomeLimit(ati)) {
        const std::optional<int> birth = BirthDate();
        // Over the limit, a missing birth date or an age of 16 or more at the year start gives the
        // income reason. An age of 15 keeps the initial item.
        if (!birth || AgeAtYearStart(*birth) >= 16) {
            SetIndexField(kNotQualifyingReason, kReasonIncome);
            ScreenItem = kItemNotQualifying;
        }
    }
    return TAnswer::Go;
}
