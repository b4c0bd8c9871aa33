// The entry fields keep Windows-1252 texts: this refuses any text (typed or pasted) that holds a
// character without a Windows-1252 code.
#pragma once

#include <QValidator>

#include "win1252.h"

class Win1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (QChar c : input) {
            if (!IsWin1252(c)) {
                return Invalid;
            }
        }
        return Acceptable;
    }
};
