// 7805: is a tax claim excluded for the whole income year (FAO direct payment, another claimant, waiver)?
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_02 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_02();

    void FormShow() override;
    TAnswer Answer(QObject* Sender) override;

    TTextLbl* TextLbl1 = nullptr;  // the question and the three situations
    TTextLbl* TextLbl2 = nullptr;  // note: a direct payment excludes a tax claim for that period
};
