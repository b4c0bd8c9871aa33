// 7838, 7841 and 7850: maintenance information is not required (all of it, the spousal part, or
// the dependants' part); one form, its message chosen by the screen number.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_33 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_33();

    TTextLbl* TextLblMessage = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
