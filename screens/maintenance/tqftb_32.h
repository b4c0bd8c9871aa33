// 7839: the list of maintenance payers, under the people whose maintenance counts.
#pragma once

#include <string>
#include <vector>

#include "child_form.h"

class QScrollArea;
class TTextLbl;
class TXGrid;

class TQFTB_32 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_32();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TTextLbl* TextLblRecipients = nullptr;
    TTextLbl* TextLbl2 = nullptr;
    TXGrid* XGrid1 = nullptr;

    // "you", every spouse and every dependant whose maintenance counts, as bullet lines; a name
    // longer than 70 characters goes on with its remainder on the next line.
    static std::vector<std::string> RecipientLines();

private:
    void FillRecipients();
    TAnswer Answer(QObject* Sender) override;

    int enteredFilledRow_ = -1;  // the row whose payer was there when the user entered its cell
};
