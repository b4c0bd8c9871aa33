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
    TAnswer Answer(QObject* Sender) override;
    // The picker goes with the screen.
    bool CanLeave() override;
    // A pick in the person picker brings that person's answers.
    void ListPicked() override;
    void SelectCurrentPerson();

    bool picking_ = false;  // the side panel offers the people
};
