// 7856: the non-capitalised maintenance received for this dependant, period by period.
#pragma once

#include "dependant_table.h"

class TQFTB_17 : public TDependantMaintenanceTable {
    Q_OBJECT
public:
    TQFTB_17();

private:
    TAnswer Answer(QObject* Sender) override;
};
