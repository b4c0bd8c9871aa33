// 7820: the three questions asked when there was one spouse: a spouse on 1 July, separated or
// widowed since, a blended family.
#pragma once

#include "child_form.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TTextLbl;

class TQFTB_06b : public TChildForm {
    Q_OBJECT
public:
    TQFTB_06b();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    QGroupBox* GroupBoxAtStart = nullptr;
    QGroupBox* GroupBoxSep = nullptr;
    QGroupBox* GroupBoxBld = nullptr;
    QRadioButton* RadioButtonInAtStartYes = nullptr;
    QRadioButton* RadioButtonInatStartNo = nullptr;
    QRadioButton* RadioButtonYesSep = nullptr;
    QRadioButton* RadioButtonNoSep = nullptr;
    QRadioButton* RadioButtonYesBld = nullptr;
    QRadioButton* RadioButtonNoBld = nullptr;
    // Hidden carriers of the separated and blended answers under their tags; RadioButtonYesSep,
    // RadioButtonNoSep, RadioButtonYesBld and RadioButtonNoBld only show them.
    QCheckBox* CheckBoxSeparated = nullptr;
    QCheckBox* CheckBoxSeparatedNo = nullptr;
    QCheckBox* CheckBoxBlended = nullptr;
    QCheckBox* CheckBoxBlendedNo = nullptr;

private:
    // Copies the separated and blended buttons into the check boxes after each radio click.
    void RadioClick();
    TAnswer Answer(QObject* Sender) override;
    bool CanLeave() override;
    // True when each of the three pairs has one button checked.
    bool AllAnswered() const;
};
