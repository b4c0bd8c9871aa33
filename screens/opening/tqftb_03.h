// 7807: income support, rent assistance or a low family income: a claim through the FAO.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_03 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_03();

    void FormShow() override;
    TAnswer Answer(QObject* Sender) override;

    TTextLbl* TextLbl1 = nullptr;          // the question and the three situations
    TTextLbl* TextLblYellowBox = nullptr;  // what Yes and No mean
};
