// 7844: did this person (the claimant or one spouse) receive spousal maintenance; once everyone
// has answered, any of them can be picked from the side panel.
#pragma once

#include "child_form.h"

class TTextLbl;

class TQFTB_48 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_48();
    ~TQFTB_48() override;
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLbl1 = nullptr;

private:
    void SetUpPerson();
    void PickListClick(QObject* Sender);
    void ChildFormYesNoClick(QObject* Sender);
    void SelectCurrentPerson();

    bool picking_ = false;  // the side panel offers the people
};
