// Registration of the maintenance screens: payers, spousal maintenance and dependant maintenance.
#include "screen_table.h"
#include "tqftb_17.h"
#include "tqftb_18.h"
#include "tqftb_19.h"
#include "tqftb_19a.h"
#include "tqftb_20.h"
#include "tqftb_30.h"
#include "tqftb_32.h"
#include "tqftb_33.h"
#include "tqftb_31.h"
#include "tqftb_34.h"
#include "tqftb_45.h"
#include "tqftb_46.h"
#include "tqftb_47.h"
#include "tqftb_48.h"
#include "tqftb_56.h"
#include "tqftb_57.h"

// The array is function-static, so it is built once and lasts for the whole run.
TScreenTable MaintenanceScreens()
{
    // Some screen numbers share one form class: TQFTB_33 serves 7838, 7841 and 7850. The dependant
    // tables are 7855 (TQFTB_18) and 7856 (TQFTB_17), with 7857 (TQFTB_56) as the screen that
    // follows once every relevant dependant has answered.
    static const TScreenClass screens[] = {
        {7838, "TQFTB_33", &NewScreen<TQFTB_33>},   {7839, "TQFTB_32", &NewScreen<TQFTB_32>},
        {7840, "TQFTB_34", &NewScreen<TQFTB_34>},   {7841, "TQFTB_33", &NewScreen<TQFTB_33>},
        {7843, "TQFTB_47", &NewScreen<TQFTB_47>},   {7844, "TQFTB_48", &NewScreen<TQFTB_48>},
        {7845, "TQFTB_30", &NewScreen<TQFTB_30>},   {7846, "TQFTB_19a", &NewScreen<TQFTB_19a>},
        {7847, "TQFTB_20", &NewScreen<TQFTB_20>},   {7848, "TQFTB_57", &NewScreen<TQFTB_57>},
        {7850, "TQFTB_33", &NewScreen<TQFTB_33>},   {7851, "TQFTB_45", &NewScreen<TQFTB_45>},
        {7852, "TQFTB_46", &NewScreen<TQFTB_46>},   {7853, "TQFTB_19", &NewScreen<TQFTB_19>},
        {7854, "TQFTB_31", &NewScreen<TQFTB_31>},   {7855, "TQFTB_18", &NewScreen<TQFTB_18>},
        {7856, "TQFTB_17", &NewScreen<TQFTB_17>},   {7857, "TQFTB_56", &NewScreen<TQFTB_56>},
    };
    return screens;
}
