// 7817: whether the claimant had a spouse at any time in the income year.
#pragma once

#include "child_form.h"

class TTaxEdit;
class TTextLbl;

class TQFTB_05a : public TChildForm {
    Q_OBJECT
public:
    TQFTB_05a();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* RolloverLbl = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    TTaxEdit* TaxEditAnswer = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
