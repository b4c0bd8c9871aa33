// Registration of the special-circumstances screens: a blind rate of pension, and the waiver.
#include "screen_table.h"
#include "tqftb_42.h"
#include "tqftb_43.h"
#include "tqftb_58.h"

TScreenTable SpecialCircumstanceScreens()
{
    static const TScreenClass screens[] = {
        {7823, "TQFTB_42", &NewScreen<TQFTB_42>},
        {7824, "TQFTB_43", &NewScreen<TQFTB_43>},
        {7825, "TQFTB_58", &NewScreen<TQFTB_58>},
    };
    return screens;
}
