// The two maintenance tables of a dependant (7855 capitalised, 7856 non-capitalised): the recipient
// and payer pick lists, "Add Payer", the note box by column and the checks of both.
#pragma once

#include "child_form.h"

class QPushButton;
class TTextLbl;
class TXGrid;

class TDependantMaintenanceTable : public TChildForm {
    Q_OBJECT
public:
    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    QPushButton* BtnAddPayer = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

protected:
    // `columns` as TXGrid column definitions; the note section of column c is c + `noteOffset`.
    void Build(int tag, std::initializer_list<const char*> columns, int noteOffset);
    void FormShow() override;
    // The required columns, then the order of the start and end dates (columns 2 and 3).
    bool TablePasses();

private:
    bool CanLeave() override;
};
