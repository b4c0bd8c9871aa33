// 7825: the waiver of a share of FTB by a parent with a small share of a child's care.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_58 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_58();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
