// Registration of the section and completion pages: one class serves them all.
#include "screen_table.h"
#include "tqftb_38.h"

// Ten screen numbers all map to the same class, TQFTB_38. The array is static, so the table
// returned from it stays valid after the call.
TScreenTable CompletionScreens()
{
    static const TScreenClass screens[] = {
        {7804, "TQFTB_38", &NewScreen<TQFTB_38>}, {7812, "TQFTB_38", &NewScreen<TQFTB_38>},
        {7816, "TQFTB_38", &NewScreen<TQFTB_38>}, {7822, "TQFTB_38", &NewScreen<TQFTB_38>},
        {7826, "TQFTB_38", &NewScreen<TQFTB_38>}, {7837, "TQFTB_38", &NewScreen<TQFTB_38>},
        {7842, "TQFTB_38", &NewScreen<TQFTB_38>}, {7849, "TQFTB_38", &NewScreen<TQFTB_38>},
        {7858, "TQFTB_38", &NewScreen<TQFTB_38>}, {7859, "TQFTB_38", &NewScreen<TQFTB_38>},
    };
    return screens;
}
