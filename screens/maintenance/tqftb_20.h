// 7847: the non-capitalised spousal maintenance that this person received, period by period.
#pragma once

#include <string>

#include "child_form.h"

class CellGrid;
class QPushButton;
class TTextLbl;
class TXGrid;

class TQFTB_20 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_20();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblHeading = nullptr;
    TXGrid* XGrid1 = nullptr;
    QPushButton* BtnAddPayer = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

    // The message for the first dated row with a date outside the income year; empty when none.
    static std::string IncomeYearProblem(const CellGrid& grid);

private:
    bool TablePasses();
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
};
