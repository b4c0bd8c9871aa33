// Registration of the opening screens.
#include "screen_table.h"

TScreenTable OpeningScreens() { return {}; }
