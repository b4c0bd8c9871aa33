// 7821: the marital-status table, single, widowed or with which spouse over the whole income year,
// with the percentage of the entitlement agreed with a spouse.
#pragma once

#include <string>
#include <vector>

#include "child_form.h"

class TTextLbl;
class TXGrid;

class TQFTB_08 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_08();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblBox = nullptr;

    // The entries of the status column: "Single", the spouses in record order, "Widowed".
    static std::vector<std::string> StatusPickList();

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    void XGrid1EnterCell(int col, int row);
    void XGrid1ExitCell(int col, int row, bool& enterExitCell);
    bool SingleRow(int row) const;
};
