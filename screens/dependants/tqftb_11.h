// 7830: a dependant's income for the year.
#pragma once

#include "child_form.h"

class TTaxEdit;
class TTextLbl;

class TQFTB_11 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_11();

    TTextLbl* TextLbl1 = nullptr;
    TTaxEdit* TaxEdit4 = nullptr;  // taxable income
    TTaxEdit* TaxEdit6 = nullptr;  // reportable fringe benefits
    TTaxEdit* TaxEdit1 = nullptr;  // net rental property losses
    TTaxEdit* TaxEdit2 = nullptr;  // tax free pensions or benefits
    TTaxEdit* TaxEdit3 = nullptr;  // target foreign income
    TTaxEdit* TaxEdit5 = nullptr;  // deductible child maintenance expenditure

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    bool AllFilled() const;
};
