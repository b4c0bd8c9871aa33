// 7814: the claimant's periods overseas, the first of them the absence of 26 weeks or more.
#pragma once

#include "child_form.h"

class TTextLbl;
class TXGrid;

class TQFTB_28 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_28();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
