// 7843: did the claimant or any spouse receive spousal maintenance.
#pragma once

#include "child_form.h"

class QTextEdit;
class TTextLbl;

class TQFTB_47 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_47();
    void FormShow() override;

    QTextEdit* RichEdit1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

    // The question with the people it is about: "you" and every spouse, red and bold.
    static QString QuestionHtml();

private:
    TAnswer Answer(QObject* Sender) override;
};
