// 7803: how the FTB item is completed, step by step, each step a link to its help topic.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_51 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_51();

    TAnswer Answer(QObject* Sender) override;

    TTextLbl* TextLbl1 = nullptr;      // title and introduction
    TTextLbl* TextLblSteps = nullptr;  // the nine steps
};
