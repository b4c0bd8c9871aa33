// 7857: all dependant maintenance has been collected; go on, or back to the first dependant.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_56 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_56();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
