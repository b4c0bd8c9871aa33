// 7815: whether the claimant's open-ended absence overseas is a permanent departure.
#pragma once

#include <optional>

#include "child_form.h"

class QCheckBox;
class TTextLbl;

class TQFTB_41 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_41();
    void FormShow() override;
    std::optional<bool> ButtonAnswer() const override;

    TTextLbl* TextLbl1 = nullptr;
    TTextLbl* TextLbl2 = nullptr;
    QCheckBox* CheckBoxPermanentDeparture = nullptr;

    // The departure of the first period overseas without a return, as a day number.
    std::optional<int> DepartureDate() const { return departure_; }

private:
    TAnswer Answer(QObject* Sender) override;

    std::optional<int> departure_;
};
