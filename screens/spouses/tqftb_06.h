// 7818: one spouse or former spouse, a worksheet of the spouse group: names, dates, sex, tax file
// number, postal address and income.
#pragma once

#include <string>

#include "child_form.h"

class QCheckBox;
class TTaxEdit;
class TTextLbl;

class TQFTB_06 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_06();
    void FormShow() override;

    TTextLbl* TitleLbl = nullptr;
    TTextLbl* RolloverLbl = nullptr;
    TTaxEdit* TaxEditCalcedName = nullptr;
    TTaxEdit* TaxEditFamily = nullptr;
    TTaxEdit* TaxEditGiven1 = nullptr;
    TTaxEdit* TaxEditGiven2 = nullptr;
    TTaxEdit* TaxEdit3 = nullptr;  // date of birth
    TTaxEdit* TaxEdit6 = nullptr;  // date of death
    QCheckBox* chbSexMale = nullptr;
    QCheckBox* chbSexFemale = nullptr;
    TTaxEdit* TaxeditTFN = nullptr;
    QCheckBox* CheckBoxTFNExemption = nullptr;
    TTaxEdit* TaxEditLine1 = nullptr;
    TTaxEdit* TaxEditLine2 = nullptr;
    TTaxEdit* TaxEditSuburb = nullptr;
    TTaxEdit* TaxEditState = nullptr;
    TTaxEdit* TaxEditPostcode = nullptr;
    TTaxEdit* TaxEditCountry = nullptr;
    TTaxEdit* TaxEdit7 = nullptr;   // taxable income
    TTaxEdit* TaxEdit8 = nullptr;   // reportable fringe benefits
    TTaxEdit* TaxEdit9 = nullptr;   // net rental property losses
    TTaxEdit* TaxEdit10 = nullptr;  // tax free pensions or benefits
    TTaxEdit* TaxEdit11 = nullptr;  // target foreign income
    TTaxEdit* TaxEdit12 = nullptr;  // deductible child maintenance expenditure

    // The display name: given name, other names and family name, then the tax file number or
    // "TFN Exempt" in brackets.
    static std::string DisplayName(const std::string& given, const std::string& other, const std::string& family,
                                   const std::string& tfn, bool exempt);

private:
    void BuildNames();
    void BuildIncome();
    void BuildAddress();
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    void CheckIdentifiedSpouse();
    bool EmptiedSpouseMayGo();
    void NameChanged();
    void TFNExemptionClick();
    bool NamesAndTFNEmpty() const;
    bool NameTakenByAnotherSpouse(const std::string& name) const;

    // The worksheet's name when the screen was loaded: a new name renames what refers to it.
    std::string loadedName_;
};
