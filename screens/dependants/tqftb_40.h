// 7829: whether a dependant's open-ended departure overseas was permanent.
#pragma once

#include <optional>

#include "child_form.h"

class QCheckBox;
class TTextLbl;

class TQFTB_40 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_40();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLbl2 = nullptr;
    QCheckBox* CheckBoxPermanentDeparture = nullptr;

    // The departure of the first period without a return, as a day number.
    std::optional<int> DepartureDate() const { return departure_; }

private:
    TAnswer Answer(QObject* Sender) override;

    std::optional<int> departure_;
};
