// 7832: a dependant's circumstances at the start of the year (or at birth), and the initial care.
#pragma once

#include "child_form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TTaxEdit;
class TTextLbl;

class TQFTB_49 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_49();
    void FormShow() override;

    TTextLbl* TextLblHeading = nullptr;
    TTextLbl* TextLblMessage = nullptr;
    QWidget* PanelFullTimeEd = nullptr;
    QLabel* LabelFullTimeEd = nullptr;
    QRadioButton* RadioButton5 = nullptr;  // study Yes
    QRadioButton* RadioButton6 = nullptr;  // study No
    QRadioButton* RadioButton3 = nullptr;  // income support Yes
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton7 = nullptr;  // resident Yes
    QRadioButton* RadioButton9 = nullptr;
    QRadioButton* RadioButton11 = nullptr;  // prescribed education scheme Yes
    QRadioButton* RadioButton10 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // absent without consent Yes
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RBFullCareYes = nullptr;
    QRadioButton* RBFullCareNo = nullptr;
    QRadioButton* RadioButton8 = nullptr;  // shared care
    TTaxEdit* TaxEditAgreedPer = nullptr;
    TTaxEdit* tedAWOLDate = nullptr;
    QPushButton* Button1 = nullptr;
    // The answers as the store holds them: 2 Yes, 1 No.
    TTaxEdit* TaxEditFTEd = nullptr;
    TTaxEdit* TaxEditSS = nullptr;
    TTaxEdit* TaxEditAussie = nullptr;
    TTaxEdit* TaxEditPE = nullptr;
    TTaxEdit* TaxEditAWOL = nullptr;

private:
    struct Question {
        QRadioButton* yes;
        QRadioButton* no;
        TTaxEdit* answer;
    };
    Question Questions(int i) const;
    void Answered(int question, bool yes);
    void CareChosen(QRadioButton* care);
    void PercentTyped();
    void UpdateAbsenceDate();
    void Button1Click();
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    void CheckAbsenceDate();

    // Shown without an open dependant, the screen only passes the user on to the details screen.
    bool answering_ = false;
    // False once the user went to work out the shared care percentage: the screen goes unchecked.
    bool checked_ = true;
};
