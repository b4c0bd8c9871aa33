// 7827: a dependant's details: names, sex, date of birth, whole-year study and time overseas.
#pragma once

#include <optional>
#include <string>

#include "child_form.h"

class QCheckBox;
class QLabel;
class TTaxEdit;
class TTextLbl;

class TQFTB_09 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_09();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TTaxEdit* TaxEdit1 = nullptr;  // family name
    TTaxEdit* TaxEdit2 = nullptr;  // first given name
    TTaxEdit* TaxEdit5 = nullptr;  // other names
    TTaxEdit* TaxEditDOB = nullptr;
    TTaxEdit* ID = nullptr;  // display name
    QCheckBox* chbSexMale = nullptr;
    QCheckBox* chbSexFemale = nullptr;
    QCheckBox* chbEducYes = nullptr;
    QCheckBox* chbEducNo = nullptr;
    QCheckBox* chbOSYes = nullptr;
    QCheckBox* chbOSNo = nullptr;
    QCheckBox* chbOSThisYearYes = nullptr;
    QCheckBox* chbOSThisYearNo = nullptr;
    QLabel* RolloverLbl = nullptr;

private:
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    // The first thing the screen lacks before it may be left, or nothing: its message and the
    // control that takes the focus (none leaves the focus where it is).
    struct Problem {
        const char* message;
        QWidget* focus = nullptr;
    };
    std::optional<Problem> FirstProblem() const;
    bool HoldsData() const;
    void RebuildDisplayName();
    void LeaveAllowed();
    bool SpouseBirthConfirmed();
    std::string confirmedBirth_;  // the birth date the user confirmed against a spouse's
};
