// 7840: confirms that nobody in the family received maintenance (no payer was listed).
#pragma once

#include "child_form.h"

class QCheckBox;
class TTextLbl;

class TQFTB_34 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_34();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    QCheckBox* CheckBoxNoPayers = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
