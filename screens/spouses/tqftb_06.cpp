/*
 * Builds the worksheet screen for one spouse: names, birth and death dates, sex, tax file number
 * or exemption, postal address and six income amounts, each edit paired with a caption label. A
 * hidden read-only field holds a display name derived from the names and the number or exemption;
 * it is bound to the spouse name tag, which other screens such as the blind-rate recipient list
 * read. The constructor picks which spouse worksheet opens, FormShow follows the one on show and
 * remembers its name, and NameChanged recomputes the display name as the user types. CanLeave, run
 * on Prev too, validates, reopens the worksheet list on refusal and renames references only when
 * leaving is allowed.
 */
#include "tqftb_06.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>

#include "control_binding.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "identifiers.h"
#include "personalise.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "screen_protocol.h"
#include "tags.h"
#include "tax_edit.h"
#include "text_functions.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

namespace {

namespace spouse = tags::spouse;
// The rollover key is this prefix plus the display name loaded with the screen, as built in
// FormShow.
const char* const kRolloverPrefix = "FTB Spouse details - ";
// Stands in the display name in place of a number when exemption is checked and no digits are
// entered.
const char* const kTFNExempt = "TFN Exempt";
// Caption of the worksheet panel, shown on load and again whenever leaving is refused.
const char* const kSpouseList = "Existing spouses";  // the worksheet list beside the screen

// Compared on digits only against the file's own identity field.
const char* const kSameTFN = "Your spouse's tax file number can not be the same as your tax file number.";
const char* const kSameSpouseTwice =
    "You have already entered a spouse with the same name and tax file number. Please check the details you have "
    "entered, or delete one of the two spouses.";
const char* const kFamilyNameMissing = "Please enter the \"Family Name\" for this spouse.";
const char* const kBirthMissing = "Please enter the \"Date of Birth\" for this spouse.";
const char* const kSexMissing = "Please enter the \"Sex\" of this spouse.";
const char* const kIncomeMissing =
    "Please fill in all your spouse's income details (enter \"0\" where there was no income or expenditure).";
const char* const kTFNAndExemption =
    "There is no need to specify a TFN exemption when you have entered a tax file number. \rYou should uncheck TFN "
    "exemption.";
const char* const kBirthTooLate =
    "Check spouse's date of birth. Date of birth must be before the start of the income year.";
const char* const kDeathOutsideYear =
    "Check spouse's date of death. If your spouse did not die within this income year leave this field blank.";
const char* const kTFNOrExemption = "You must specify your spouse's tax file number or check TFN exemption.";
const char* const kEmptiedSpouseQuestion =
    "Every detail of this spouse has been removed. Are you sure you want to delete the selected worksheet?";

// Captions stand left of their fields; the field takes the caption as its accessible name.
constexpr int kRowHeight = 26;
// Edits are 21 high in rows 26 apart (24 in the income block), leaving a small gap between rows.
constexpr int kEditHeight = 21;

// Every emptiness test and comparison below reads fields through this converted, trimmed text.
std::string Text(const TTaxEdit* edit) { return Trim(ToWin1252Lossy(edit->text())); }

// Keeps only ASCII digits, so a number typed as "123 456 789" yields "123456789" and spacing never
// affects comparisons or emptiness.
std::string Digits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

TTaxEdit* CaptionedEdit(QWidget* parent, const char* name, const QString& caption, QRect captionRect,
                        QRect editRect, int tag, const TaxEditSettings& settings)
{
    // The label is named after the edit plus Lbl, which lets BuildAddress find the country caption
    // later by that name.
    QLabel* label = build::Label(parent, (std::string(name) + "Lbl").c_str(), captionRect, caption);
    TTaxEdit* edit = build::TaxEdit(parent, name, editRect, tag, settings);
    edit->setAccessibleName(caption);
    label->setBuddy(edit);
    return edit;
}

TaxEditSettings NameText(int length)
{
    TaxEditSettings s;
    s.OvelDataType = TOvelDataType::odRestrictedNameText;
    s.MaxLength = length;
    return s;
}

TaxEditSettings AddressText(int length)
{
    TaxEditSettings s;
    s.OvelDataType = TOvelDataType::odAddressText;
    s.MaxLength = length;
    return s;
}

TaxEditSettings DateField()
{
    TaxEditSettings s;
    s.NumericType = TNumericType::ntDate;
    s.MaxLength = 10;
    s.ValidChars = "0..9,/";
    return s;
}

TaxEditSettings Dollars()
{
    TaxEditSettings s;
    s.NumericType = TNumericType::ntCurrency;
    s.Decimals = 0;
    s.MaxLength = 8;
    s.ValidChars = "0..9";
    s.OvelDataType = TOvelDataType::odDollar;
    return s;
}

}  // namespace

TQFTB_06::TQFTB_06()
{
    setObjectName(QStringLiteral("TQFTB_06"));
    common::SetUpForm(this, 506, kIconForm);
    SetEmptyWorksheetGoes(true);
    SetStoredWhenLeft(true);

    TitleLbl = build::TextLabel(this, "TitleLbl", QRect(8, 6, 614, 22), {R"(<T1>Enter your spouse's details below<.>)"});
    RolloverLbl = build::TextLabel(
        this, "RolloverLbl", QRect(8, 28, 614, 30),
        {"Data on this screen has been rolled over from your 2002 tax return and needs to be reviewed.",
         "Please check that these details are complete and correct before proceeding."});
    // Red and hidden until FormShow finds rollover data for this spouse.
    RolloverLbl->SetFontColor(QColor(255, 0, 0));
    RolloverLbl->hide();

    BuildNames();
    BuildAddress();
    BuildIncome();
    // Built last, so that the family name is the first field in the tab order and takes the focus.
    TaxEditCalcedName = build::TaxEdit(this, "TaxEditCalcedName", QRect(8, 450, 200, kEditHeight), spouse::kName,
                                       AddressText(0));
    // Set only by NameChanged from the other fields, so the user never edits it.
    TaxEditCalcedName->setReadOnly(true);
    TaxEditCalcedName->hide();

    // The worksheet opens while the screen is built, so its fields are ready for the frame to load.
    const int index = SpouseIndex();
    // An unset index opens the first spouse when spouses exist; the another-spouse index, set by
    // Yes on the another-spouse question, becomes a new worksheet.
    if (index == kNewWorksheetIndex && HighestWorksheetNumber(kSpouseWorksheetGroup) > 0)
        SetSpouseIndex(0);
    else if (index == kAnotherWorksheetIndex)
        SetSpouseIndex(kNewWorksheetIndex);
    if (TScreenHost* host = Host()) {
        host->ShowWorksheetPanel(QString::fromLatin1(kSpouseList));
        // The index counts from 0 and worksheet numbers from 1, so index 0 opens worksheet 1.
        if (SpouseIndex() == kNewWorksheetIndex)
            host->OpenWorksheetGroup(kSpouseWorksheetGroup);
        else
            host->OpenWorksheetGroupAt(kSpouseWorksheetGroup, SpouseIndex() + 1);
    }
}

void TQFTB_06::BuildNames()
{
    int y = 62;
    // Each row places its caption and edit at y, then moves y down 26: family name at 62, given
    // 88, other names 114, birth 140, death 166.
    const auto row = [&](const char* name, const char* caption, int width, int tag, const TaxEditSettings& s) {
        TTaxEdit* edit = CaptionedEdit(this, name, QString::fromLatin1(caption), QRect(8, y + 3, 108, 16),
                                       QRect(118, y, width, kEditHeight), tag, s);
        y += kRowHeight;
        return edit;
    };
    TaxEditFamily = row("TaxEditFamily", "Family Name", 180, spouse::kFamilyName, NameText(30));
    TaxEditGiven1 = row("TaxEditGiven1", "Given Name", 120, spouse::kGivenName, NameText(15));
    TaxEditGiven2 = row("TaxEditGiven2", "Other Names", 180, spouse::kOtherNames, NameText(30));
    TaxEdit3 = row("TaxEdit3", "Date of birth", 90, spouse::kBirthDate, DateField());
    TaxEdit6 = row("TaxEdit6", "Date of death", 90, spouse::kDeathDate, DateField());
    TaxEdit6->setToolTip(QStringLiteral("Leave blank unless your spouse died during the income year."));

    build::Label(this, "SexLbl", QRect(8, y + 3, 108, 16), QStringLiteral("Sex"));
    chbSexMale = build::CheckBox(this, "chbSexMale", QRect(118, y + 2, 60, 18), QStringLiteral("Male"), spouse::kMale);
    chbSexFemale = build::CheckBox(this, "chbSexFemale", QRect(184, y + 2, 70, 18), QStringLiteral("Female"), spouse::kFemale);
    // After the sex row y is 218, so the number sits at 218 and its exemption box just below at
    // 246.
    y += kRowHeight;

    TaxEditSettings tfn;
    tfn.NumericType = TNumericType::ntTFN;
    tfn.MaxLength = 11;
    tfn.Validate = true;
    TaxeditTFN = row("TaxeditTFN", "Tax file number", 100, spouse::kTFN, tfn);
    CheckBoxTFNExemption = build::CheckBox(this, "CheckBoxTFNExemption", QRect(118, y + 2, 180, 18),
                                           QStringLiteral("TFN exemption claimed"), spouse::kTFNExempt);

    connect(chbSexMale, &QCheckBox::clicked, this, [this] {
        // Both boxes route through the host with the clicked one first; without a host they are
        // not coupled.
        if (TScreenHost* host = Host())
            host->MakeCheckBoxesExclusive(chbSexMale, chbSexFemale);
    });
    connect(chbSexFemale, &QCheckBox::clicked, this, [this] {
        if (TScreenHost* host = Host())
            host->MakeCheckBoxesExclusive(chbSexFemale, chbSexMale);
    });
    // textEdited fires only on user typing, not on setText, so loading a worksheet does not
    // rebuild the name; FormShow does that through TFNExemptionClick.
    for (TTaxEdit* edit : {TaxEditFamily, TaxEditGiven1, TaxEditGiven2, TaxeditTFN})
        connect(edit, &QLineEdit::textEdited, this, [this] { NameChanged(); });
    connect(CheckBoxTFNExemption, &QCheckBox::clicked, this, [this] { TFNExemptionClick(); });
}

void TQFTB_06::BuildAddress()
{
    build::TextLabel(this, "AddressLbl", QRect(330, 62, 292, 20), {R"(<T1>Postal address<.>)"});
    // Address rows start at 88 in the right column: state lands at 166, postcode 192 and country
    // 218.
    int y = 88;
    const auto row = [&](const char* name, const char* caption, int width, int tag, const TaxEditSettings& s) {
        TTaxEdit* edit = CaptionedEdit(this, name, QString::fromLatin1(caption), QRect(330, y + 3, 90, 16),
                                       QRect(424, y, width, kEditHeight), tag, s);
        y += kRowHeight;
        return edit;
    };
    TaxEditLine1 = row("TaxEditLine1", "Line 1", 198, spouse::kAddressFirst, AddressText(38));
    TaxEditLine2 = row("TaxEditLine2", "Line 2", 198, spouse::kAddressFirst + 1, AddressText(38));
    TaxEditSuburb = row("TaxEditSuburb", "Suburb/Town", 160, spouse::kAddressFirst + 2, AddressText(27));
    TaxEditState = row("TaxEditState", "State", 44, spouse::kAddressFirst + 3, AddressText(3));
    common::InstallStateCodeFilter(TaxEditState);
    TaxEditState->setToolTip(QStringLiteral("Type the first letter of the state: A, N, NT, Q, S, T, V or W."));
    TaxEditSettings postcode;
    postcode.NumericType = TNumericType::ntPCode;
    postcode.MaxLength = 4;
    postcode.ValidChars = "0..9";
    TaxEditPostcode = row("TaxEditPostcode", "Postcode", 44, spouse::kAddressFirst + 4, postcode);
    TaxEditCountry = CaptionedEdit(this, "TaxEditCountry", QStringLiteral("Country, if not Australia"),
                                   QRect(330, y + 3, 90, 30), QRect(424, y, 140, kEditHeight), spouse::kAddressFirst + 5, AddressText(20));
    // The longest caption takes two lines.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("TaxEditCountryLbl"))) {
        // The country caption is given 30 pixels of height instead of 16 for its second line; if
        // the lookup fails it stays one line.
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void TQFTB_06::BuildIncome()
{
    TTextLbl* heading = build::TextLabel(
        this, "IncomeLbl", QRect(8, 284, 614, 20),
        {R"(<T1>Your spouse's income for the income year 1 July <V99998> to 30 June <V99999><.>)"});
    common::AnswerYearTags(heading, {common::kYearFirst, common::kYearSecond});
    int y = 306;
    // Income rows step 24: six rows from 306 end with the last at 426, just above the hidden name
    // field at 450.
    const auto row = [&](const char* name, const char* caption, int tag) {
        TTaxEdit* edit = CaptionedEdit(this, name, QString::fromLatin1(caption), QRect(8, y + 3, 400, 16),
                                       QRect(412, y, 100, kEditHeight), tag, Dollars());
        y += 24;
        return edit;
    };
    TaxEdit7 = row("TaxEdit7", "Taxable income", spouse::kTaxableIncome);
    TaxEdit8 = row("TaxEdit8", "Reportable fringe benefits", spouse::kFringeBenefits);
    TaxEdit9 = row("TaxEdit9", "Net rental property losses", spouse::kRentalLosses);
    TaxEdit10 = row("TaxEdit10", "Tax free pensions or benefits", spouse::kPensions);
    TaxEdit11 = row("TaxEdit11", "Target foreign income", spouse::kForeignIncome);
    TaxEdit12 = row("TaxEdit12", "Deductible child maintenance expenditure", spouse::kMaintenanceExpenditure);
}

void TQFTB_06::FormShow()
{
    // The index follows the spouse on show, so that the screen re-created at another size (or
    // after any other re-show) opens this spouse again, not the first one.
    if (Host() && Host()->GetWorksheetNumber() > 0)
        SetSpouseIndex(Host()->GetWorksheetNumber() - 1);
    // Captured before any editing, this name is both the rollover key and the old name CanLeave
    // renames from.
    loadedName_ = Text(TaxEditCalcedName);
    const std::string rollover = kRolloverPrefix + loadedName_;
    RolloverLbl->setVisible(RolloverHas(rollover));
    if (RolloverLbl->isVisible())
        RolloverTake(rollover);
    // Applies the stored exemption state to the number field and rebuilds the display name.
    TFNExemptionClick();
}

std::string TQFTB_06::DisplayName(const std::string& given, const std::string& other, const std::string& family,
                                  const std::string& tfn, bool exempt)
{
    const std::string digits = Digits(tfn);
    // Digits decide first: any digits give the formatted number, else exemption gives TFN Exempt,
    // else nothing follows the names.
    return StoredPersonName(given, other, family, !digits.empty() ? DisplayTFN(digits) : exempt ? kTFNExempt : "");
}

bool TQFTB_06::NamesAndTFNEmpty() const
{
    // Only names and number count; a worksheet with just an address or income still reads as empty
    // here and is left to ScreenHasData in CanLeave.
    return Text(TaxEditGiven1).empty() && Text(TaxEditGiven2).empty() && Text(TaxEditFamily).empty() &&
           Digits(Text(TaxeditTFN)).empty();
}

// The tables name a spouse by this name, so two spouses that share it could not be told apart.
bool TQFTB_06::NameTakenByAnotherSpouse(const std::string& name) const
{
    const std::vector<std::string> names = WorksheetColumn(kSpouseWorksheetGroup, spouse::kName);
    // Worksheet numbers count from 1 and the loop compares i + 1, so the spouse's own row is
    // skipped; with no host nothing is skipped.
    const std::size_t own = Host() ? std::size_t(Host()->GetWorksheetNumber()) : 0;  // from 1
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i + 1 != own && !name.empty() && names[i] == name)
            return true;
    }
    return false;
}

void TQFTB_06::NameChanged()
{
    // With nothing to name, the previous display name is left as is; CanLeave clears it itself.
    if (NamesAndTFNEmpty())
        return;
    TaxEditCalcedName->setText(FromWin1252(DisplayName(Text(TaxEditGiven1), Text(TaxEditGiven2),
                                                       Text(TaxEditFamily), Text(TaxeditTFN),
                                                       CheckBoxTFNExemption->isChecked())));
}

// An exemption leaves no number to give: the field empties and greys.
void TQFTB_06::TFNExemptionClick()
{
    const bool exempt = CheckBoxTFNExemption->isChecked();
    // Only checking clears the number; unchecking re-enables the field but does not bring the old
    // number back.
    if (exempt)
        TaxeditTFN->clear();
    TaxeditTFN->setEnabled(!exempt);
    QPalette palette = TaxeditTFN->palette();
    // The disabled field's background takes the inactive window colour, so it reads as greyed out.
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Inactive, QPalette::Window));
    TaxeditTFN->setPalette(palette);
    NameChanged();
}

TAnswer TQFTB_06::Answer(QObject*)
{
    // The leave check that follows decides whether the spouse is complete, and brings the list
    // back when it is not.
    ScreenItem = items::kAnotherSpouse;
    if (TScreenHost* host = Host())
        host->HideWorksheetPanel();
    return TAnswer::Go;
}

// Asked on Prev as well: a spouse is never left half entered.
bool TQFTB_06::CanLeave()
{
    TScreenHost* host = Host();
    // Keeps the index on the worksheet being left.
    if (host)
        SetSpouseIndex(host->GetWorksheetNumber() - 1);
    std::string name;
    if (NamesAndTFNEmpty()) {
        TaxEditCalcedName->clear();
    } else {
        NameChanged();
        name = Text(TaxEditCalcedName);
        // Matching display names mean the same names and the same number or exemption, as
        // DisplayName builds them.
        if (NameTakenByAnotherSpouse(name)) {
            TaxEditFamily->setFocus(Qt::OtherFocusReason);
            ShowError(kSameSpouseTwice);
            if (host)
                host->ShowWorksheetPanel(QString::fromLatin1(kSpouseList));
            return false;
        }
    }
    // Three cases: a number or exemption leads to full checks, other data without either is
    // refused, and a blank worksheet asks to be deleted.
    if (!Digits(Text(TaxeditTFN)).empty() || CheckBoxTFNExemption->isChecked()) {
        // Starts permissive; CheckIdentifiedSpouse clears it on any failure.
        MayLeave = true;
        CheckIdentifiedSpouse();
    } else if (ScreenHasData(this)) {
        ShowError(kTFNOrExemption);
        MayLeave = false;
    } else {
        // Nothing entered: the worksheet goes when the frame saves it.
        MayLeave = EmptiedSpouseMayGo();
    }
    if (!MayLeave) {
        if (host)
            host->ShowWorksheetPanel(QString::fromLatin1(kSpouseList));
        return false;
    }
    // Only answers that are kept rename what refers to the spouse.
    if (!name.empty() && !loadedName_.empty() && name != loadedName_) {
        RenameSpouseReferences(loadedName_, name);
        loadedName_ = name;
    }
    return true;
}

// Refused, the spouse comes back on the screen as stored.
bool TQFTB_06::EmptiedSpouseMayGo()
{
    if (common::EmptiedPersonMayGo(kSpouseWorksheetGroup, kEmptiedSpouseQuestion))
        return true;
    // Reapplies the exemption state and rebuilds the display name from the fields as they now
    // stand.
    TFNExemptionClick();
    TaxEditFamily->setFocus(Qt::OtherFocusReason);
    return false;
}

void TQFTB_06::CheckIdentifiedSpouse()
{
    // Each refusal moves the focus to the offending field, shows its message and blocks leaving.
    const auto refuse = [this](QWidget* focus, const char* message) {
        focus->setFocus(Qt::OtherFocusReason);
        ShowError(message);
        MayLeave = false;
    };
    const std::string tfn = Digits(Text(TaxeditTFN));
    // Tested before the required fields, so a number equal to the claimant's own is reported
    // alone.
    if (!tfn.empty() && tfn == Digits(GetFieldStr(tags::file::kIdentity))) {
        refuse(CheckBoxTFNExemption, kSameTFN);
        return;
    }
    // The Require calls may clear MayLeave; all of them run before the result is tested.
    RequireEdit(TaxEditFamily, kFamilyNameMissing, true);
    RequireEdit(TaxEdit3, kBirthMissing, true);
    RequireOneOfTwoChecks(chbSexMale, chbSexFemale, kSexMissing, true);
    for (TTaxEdit* income : {TaxEdit7, TaxEdit8, TaxEdit9, TaxEdit10, TaxEdit11, TaxEdit12})
        RequireEdit(income, kIncomeMissing, true);
    // Any missing field stops here, before the exemption and date checks.
    if (!MayLeave)
        return;
    // A number and a checked exemption together are refused even though each alone is accepted.
    if (!tfn.empty() && CheckBoxTFNExemption->isChecked()) {
        refuse(CheckBoxTFNExemption, kTFNAndExemption);
        return;
    }
    const std::optional<int> birth = common::CellDate(Text(TaxEdit3));
    // An unreadable birth date is refused too, as is one on the first day of the year: it must
    // fall strictly before.
    if (!birth || *birth >= kIncomeYearFirstDay) {
        refuse(TaxEdit3, kBirthTooLate);
        return;
    }
    const std::string deathText = Text(TaxEdit6);
    if (!common::CellBlank(deathText)) {
        const std::optional<int> death = common::CellDate(deathText);
        // Death is optional; when given it must fall within the year, both ends included, so a
        // death on the last day passes.
        if (!death || *death < kIncomeYearFirstDay || *death > kIncomeYearLastDay)
            refuse(TaxEdit6, kDeathOutsideYear);
    }
}
