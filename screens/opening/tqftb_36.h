// 7809: resident (or holder of an approved visa) for the whole income year? No leads to the residency table.
#pragma once

#include "child_form.h"

class TTextLbl;
class TTaxEdit;

class TQFTB_36 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_36();

    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;
    TAnswer Answer(QObject* Sender) override;

    TTextLbl* TextLbl1 = nullptr;          // the question
    TTextLbl* TextLbl2 = nullptr;          // what Yes and No lead to
    TTextLbl* TextLblYellowBox = nullptr;  // visas: ask the FAO
    TTaxEdit* TaxEditResQuetionAnswered = nullptr;  // hidden, field 1268: 1 resident all year, 0 not

    // Asked before Yes clears a residency table already filled in.
    static const char* const kResidencyDeletionCaption;
    static const char* const kResidencyDeletionText;
};
