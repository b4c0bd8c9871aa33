// 7836: whether the claimant cared for another child during the year.
#pragma once

#include "child_form.h"

class TTaxEdit;
class TTextLbl;

class TQFTB_15 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_15();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTaxEdit* TaxEditAllDependants = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
