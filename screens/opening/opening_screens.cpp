// Registration of the opening screens.
#include "screen_table.h"

#include "tqftb_01.h"
#include "tqftb_02.h"
#include "tqftb_03.h"
#include "tqftb_27.h"
#include "tqftb_36.h"
#include "tqftb_51.h"

TScreenTable OpeningScreens()
{
    // Each entry pairs a screen number with a class name and a factory, in ascending screen
    // number. The array is static, so it outlives each call and the returned table can refer to
    // it.
    static const TScreenClass screens[] = {
        {7803, "TQFTB_51", &NewScreen<TQFTB_51>},
        {7805, "TQFTB_02", &NewScreen<TQFTB_02>},
        {7806, "TQFTB_01", &NewScreen<TQFTB_01>},
        {7807, "TQFTB_03", &NewScreen<TQFTB_03>},
        {7808, "TQFTB_27", &NewScreen<TQFTB_27>},
        {7809, "TQFTB_36", &NewScreen<TQFTB_36>},
    };
    return screens;
}
