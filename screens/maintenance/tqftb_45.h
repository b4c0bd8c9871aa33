// 7851: did anyone receive, or were they entitled to, maintenance for any of the dependants whose
// maintenance counts.
#pragma once

#include "child_form.h"

class QTextEdit;
class TTextLbl;

class TQFTB_45 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_45();
    void FormShow() override;

    QTextEdit* RichEdit1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;

    // The question with the dependants it is about, red and bold.
    static QString QuestionHtml();

private:
    TAnswer Answer(QObject* Sender) override;
};
