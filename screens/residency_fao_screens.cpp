// Registration of the residency, FAO and overseas screens.
#include "screen_table.h"

TScreenTable ResidencyAndFaoScreens() { return {}; }
