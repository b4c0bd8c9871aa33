// 7835: whether a child was born as one of a multiple birth.
#pragma once

#include "child_form.h"

class QRadioButton;
class TTaxEdit;
class TTextLbl;

class TQFTB_14 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_14();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLbl2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    TTaxEdit* TaxEditMultiBirth = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
