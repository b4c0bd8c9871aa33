// 7813: income that the tax return does not hold, and the two questions about time overseas.
#pragma once

#include "child_form.h"

class QGroupBox;
class QRadioButton;
class TTaxEdit;
class TTextLbl;

// A TChildForm screen whose widgets are public pointers; each starts null and stays so until
// something assigns it.
class TQFTB_05 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_05();

    // The declaration order is two plain labels, then three label-and-edit pairs (PB, FI, ME),
    // then the two questions about time overseas, each as a label, a group box and a Yes/No radio
    // pair, and last the yellow help box.
    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLbl2 = nullptr;
    TTextLbl* TextLblPB = nullptr;
    TTaxEdit* TEPB = nullptr;
    TTextLbl* TextLblFI = nullptr;
    TTaxEdit* TEFI = nullptr;
    TTextLbl* TextLblME = nullptr;
    TTaxEdit* TEME = nullptr;
    TTextLbl* TextLblOverseas = nullptr;
    TTextLbl* TextLblOS = nullptr;
    QGroupBox* GroupBoxOS = nullptr;
    QRadioButton* RadioButtonOSYes = nullptr;
    QRadioButton* RadioButtonOSNo = nullptr;
    TTextLbl* TextLblOSThisYear = nullptr;
    QGroupBox* GroupBoxOSThisYear = nullptr;
    QRadioButton* RadioButtonOSThisYearYes = nullptr;
    QRadioButton* RadioButtonOSThisYearNo = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    // Both are private overrides, so they are reached only through TChildForm's virtual calls.
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
