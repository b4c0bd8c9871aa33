// 7852: maintenance received or due for one dependant; once every dependant has answered, any of
// them can be picked from the side panel.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_46 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_46();
    ~TQFTB_46() override;
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    void SetHeading();
    void SelectCurrent();
    TAnswer Answer(QObject* Sender) override;
    // The picker goes with the screen.
    bool CanLeave() override;
    // A pick in the person picker brings that dependant's worksheet.
    void ListPicked() override;

    bool picking_ = false;
};
