// 7806: do the claimant and at least one child meet the basic eligibility criteria?
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_01 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_01();

    void FormShow() override;
    TAnswer Answer(QObject* Sender) override;

    TTextLbl* TextLbl1 = nullptr;           // the question and the criteria
    TTextLbl* TextLblYellowBox = nullptr;   // what Yes and No mean
};
