// 7833: the dated changes of a dependant's circumstances after the initial ones.
#pragma once

#include <string>
#include <vector>

#include "child_form.h"
#include "circumstance_table.h"

class QLabel;
class QWidget;
class TTaxEdit;
class TTextLbl;
class TXGrid;

class TQFTB_13_Alternative : public TChildForm {
    Q_OBJECT
public:
    TQFTB_13_Alternative();
    void FormShow() override;

    TTextLbl* LabelName = nullptr;
    TTextLbl* TextLblMessage = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    TTaxEdit* TaxEditAgreedPer = nullptr;
    TTaxEdit* TaxEditFTEd = nullptr;
    TTaxEdit* TaxEditSS = nullptr;
    TTaxEdit* TaxEditAWOL = nullptr;
    TTaxEdit* TaxEditAussie = nullptr;
    TTaxEdit* TaxEditPE = nullptr;
    // Catches clicks on the table while it is disabled.
    QWidget* DisabledTableCover = nullptr;

private:
    circumstances::Initial InitialAnswers() const;
    std::vector<circumstances::Row> Rows() const;
    void PutRows(const std::vector<circumstances::Row>& rows);
    // Puts the table right after row `row` (1-based grid row; 0: none) changed, showing why.
    void NormaliseRows(int row);
    void XGrid1EnterCell(int col, int row);
    void XGrid1ExitCell(int col, int row, int& toCol, int& toRow, bool& enterExitCell);
    void XGrid1PicklistDropdown(int col, int row, std::vector<std::string>& picklist);
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;

    // Shown without an open dependant, the screen only passes the user on to the details screen:
    // it answers nothing and checks nothing.
    bool answering_ = false;
    std::string remembered_;
    bool deathReported_ = false;
};
