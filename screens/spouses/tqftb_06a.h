// 7819: whether there was another spouse in the income year.
#pragma once

#include "child_form.h"

class TTaxEdit;
class TTextLbl;

class TQFTB_06a : public TChildForm {
    Q_OBJECT
public:
    TQFTB_06a();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    TTaxEdit* TaxEditAllSpouses = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
