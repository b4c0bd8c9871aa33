// 7855: the capitalised maintenance received for this dependant.
#pragma once

#include "dependant_table.h"

class TQFTB_18 : public TDependantMaintenanceTable {
    Q_OBJECT
public:
    TQFTB_18();
};
