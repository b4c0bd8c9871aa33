// Registration of the spouse and marital-status screens.
#include "screen_table.h"
#include "tqftb_06.h"
#include "tqftb_06a.h"
#include "tqftb_06b.h"
#include "tqftb_08.h"

TScreenTable SpouseScreens()
{
    // Screens 7818 to 7821 in number order; ProductionScreenTable sorts all groups together
    // anyway.
    static const TScreenClass screens[] = {
        {7818, "TQFTB_06", &NewScreen<TQFTB_06>},   {7819, "TQFTB_06a", &NewScreen<TQFTB_06a>},
        {7820, "TQFTB_06b", &NewScreen<TQFTB_06b>}, {7821, "TQFTB_08", &NewScreen<TQFTB_08>},
    };
    // The array is static, so it outlives each call that returns it.
    return screens;
}
