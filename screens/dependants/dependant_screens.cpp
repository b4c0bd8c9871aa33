// Registration of the dependant screens.
#include "screen_table.h"
#include "tqftb_09.h"
#include "tqftb_11.h"
#include "tqftb_12.h"
#include "tqftb_13_alternative.h"
#include "tqftb_14.h"
#include "tqftb_15.h"
#include "tqftb_35.h"
#include "tqftb_39.h"
#include "tqftb_40.h"
#include "tqftb_49.h"

// Builds one table row for each dependant screen, pairing its number and class name with NewScreen
// for that class. The numbers run from 7827 to 7836, and each name matches the class's object
// name.
TScreenTable DependantScreens()
{
    // The array is static, so it is built once and lives for the whole program, after the function
    // has returned.
    static const TScreenClass screens[] = {
        {7827, "TQFTB_09", &NewScreen<TQFTB_09>},  {7828, "TQFTB_39", &NewScreen<TQFTB_39>},
        {7829, "TQFTB_40", &NewScreen<TQFTB_40>},  {7830, "TQFTB_11", &NewScreen<TQFTB_11>},
        {7831, "TQFTB_12", &NewScreen<TQFTB_12>},  {7832, "TQFTB_49", &NewScreen<TQFTB_49>},
        {7833, "TQFTB_13_Alternative", &NewScreen<TQFTB_13_Alternative>},
        {7834, "TQFTB_35", &NewScreen<TQFTB_35>},  {7835, "TQFTB_14", &NewScreen<TQFTB_14>},
        {7836, "TQFTB_15", &NewScreen<TQFTB_15>},
    };
    return screens;
}
