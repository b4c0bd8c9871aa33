// 7854: was capitalised maintenance received for this dependant.
#pragma once

#include "child_form.h"

// Declares the screen asking whether capitalised maintenance was received for a dependant, with
// its three labels and Yes/No handler.
class TTextLbl;

class TQFTB_31 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_31();
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
};
