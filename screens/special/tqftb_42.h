// 7823: whether the claimant or a spouse received a blind rate of pension in the income year.
#pragma once

#include "child_form.h"

class QCheckBox;
class TTextLbl;

class TQFTB_42 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_42();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    QCheckBox* CheckBoxBlindY = nullptr;
    QCheckBox* CheckBoxBlindN = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
