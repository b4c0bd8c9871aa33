// 7828: the periods a dependant spent overseas, the first of them the absence of 26 weeks or more.
#pragma once

#include "child_form.h"

class TTextLbl;
class TXGrid;

class TQFTB_39 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_39();
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
