/*
 * Writes a spouse worksheet through the field store, starting and ending with emptied fields so
 * nothing carries between worksheets.
 */
#include "spouse_sheets.h"

#include "field_store.h"
#include "run_state.h"
#include "tags.h"

void AddSpouse(int number, const std::string& name, const std::optional<SpouseDetails>& details)
{
    EmptyWorksheetFields();
    SetFieldStr(710, name);
    if (details) {
        SetFieldStr(712, details->family);
        SetFieldStr(713, details->given);
        SetFieldStr(714, details->other);
        SetFieldStr(715, "12/03/1970");
        SetFieldStr(723, details->tfn);
        SetFieldChecked(726);
        for (int income = 717; income <= 722; ++income)
            SetFieldVal(income, 0.0011L);  // an entered zero
    }
    SaveWorksheetQuiet(groups::kSpouses, number);
    EmptyWorksheetFields();
    // Zeroing the current group and number is what leaves no worksheet open.
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
}
