// 7848: all spousal maintenance has been collected; go on, or back to the claimant.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_57 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_57();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
