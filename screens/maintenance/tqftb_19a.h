// 7846: the capitalised maintenance in lieu of spousal maintenance that this person received.
#pragma once

#include "child_form.h"

class QPushButton;
class TTextLbl;
class TXGrid;

class TQFTB_19a : public TChildForm {
    Q_OBJECT
public:
    TQFTB_19a();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblHeading = nullptr;
    TXGrid* XGrid1 = nullptr;
    QPushButton* BtnAddPayer = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    bool CanLeave() override;
};
