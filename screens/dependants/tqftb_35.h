// 7834: the shared care percentage worked out from nights in care.
#pragma once

#include "child_form.h"

class QLabel;
class QPushButton;
class TTaxEdit;
class TTextLbl;

// Button1Click, ResetResult and the event filter keep LabelResult current while the user types;
// Answer and CanLeave run as the screen is left.
class TQFTB_35 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_35();

    TTextLbl* TextLbl1 = nullptr;
    TTaxEdit* TaxEditInCare = nullptr;
    TTaxEdit* TaxEditWholeTime = nullptr;
    TTaxEdit* TaxEditCarePer = nullptr;
    QLabel* LabelResult = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    // Watches TaxEditInCare for focus so that the result is reset.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click();
    void ResetResult();
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
