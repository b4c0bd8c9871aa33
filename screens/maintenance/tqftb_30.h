// 7845: did this person receive capitalised maintenance in lieu of spousal maintenance.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_30 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_30();
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
