// Registration of the residency, FAO and overseas screens.
#include "screen_table.h"
#include "tqftb_05.h"
#include "tqftb_05a.h"
#include "tqftb_21.h"
#include "tqftb_28.h"
#include "tqftb_37.h"
#include "tqftb_41.h"

TScreenTable ResidencyAndFaoScreens()
{
    // Same layout as the opening table, two entries per source line, ascending by screen number.
    // The static storage keeps the array valid after the function returns.
    static const TScreenClass screens[] = {
        {7810, "TQFTB_37", &NewScreen<TQFTB_37>},  {7811, "TQFTB_21", &NewScreen<TQFTB_21>},
        {7813, "TQFTB_05", &NewScreen<TQFTB_05>},  {7814, "TQFTB_28", &NewScreen<TQFTB_28>},
        {7815, "TQFTB_41", &NewScreen<TQFTB_41>},  {7817, "TQFTB_05a", &NewScreen<TQFTB_05a>},
    };
    return screens;
}
