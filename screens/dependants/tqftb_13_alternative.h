// 7833: the dated changes of a dependant's circumstances after the initial ones.
#pragma once

#include <string>
#include <vector>

#include "child_form.h"
#include "circumstance_table.h"
#include "screen_protocol.h"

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
    void ChildFormYesNoClick(QObject* Sender);
    void CheckValid(QObject* Sender, TCloseAction& Action);

    std::string remembered_;
    bool deathReported_ = false;
};
