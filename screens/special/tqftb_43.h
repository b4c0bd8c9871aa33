// 7824: the periods in which the claimant or a spouse received a blind rate of pension.
#pragma once

#include <string>
#include <vector>

#include "child_form.h"

class TTextLbl;
class TXGrid;

class TQFTB_43 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_43();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

    // The entries of the recipient column: "You", then the spouses in record order.
    static std::vector<std::string> RecipientPickList();

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
