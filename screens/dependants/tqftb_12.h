// 7831: the notice that a child does not qualify as a dependant, and why.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_12 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_12();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
