// 7808: what the interview will ask for; go on now or come back later.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_27 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_27();

    void FormShow() override;
    TAnswer Answer(QObject* Sender) override;

    TTextLbl* TextLbl1 = nullptr;          // the question and the information needed
    TTextLbl* TextLblYellowBox = nullptr;  // what Yes and No mean
};
