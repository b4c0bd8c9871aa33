// 7811: the periods of the income year for which FTB was, or will be, paid directly through the FAO.
#pragma once

#include "child_form.h"

class TTextLbl;
class TXGrid;

class TQFTB_21 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_21();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
