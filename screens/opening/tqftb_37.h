// 7810: the claimant's residency over the income year, as periods of residency status.
#pragma once

#include <string>

#include "child_form.h"

class QCheckBox;
class TTextLbl;
class TXGrid;

class TQFTB_37 : public TChildForm {
    Q_OBJECT
public:
    TQFTB_37();
    void FormShow() override;

    TTextLbl* TextLbl1 = nullptr;
    TXGrid* XGrid1 = nullptr;
    TTextLbl* TextLblYellowBox = nullptr;
    QCheckBox* CheckBoxNotOz = nullptr;

    // The residency table's column of the status that keeps a claim possible.
    static constexpr const char* kResident = "Australian resident";

private:
    TAnswer Answer(QObject* Sender) override;
    // Some period of the table is one of residency and touches the income year.
    bool ResidentDuringYear() const;
    // The claimant was never a resident: confirmed, every FTB answer goes and the interview leaves
    // for the next section. False when the user kept the answers.
    bool ConfirmNotResident(const std::string& warning);
};
