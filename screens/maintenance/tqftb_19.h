// 7853: the maintenance action test for this dependant: who was entitled to apply, when, and when
// action was first taken or why the claimant was exempt.
#pragma once

#include "child_form.h"

class TTextLbl;
class TXGrid;

class TQFTB_19 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_19();
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

private:
    void XGrid1EnterCell(int col, int row);
    bool CanLeave() override;
    bool TablePasses(bool& done, int& next);
    bool TableHasAction() const;
};
