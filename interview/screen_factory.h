// The screen factory: one table from screen number to the class that shows it. Several numbers
// may share a class; such a class reads ScreenItem in its constructor to tell its pages apart.
#pragma once

#include <span>

class TChildForm;

struct TScreenClass {
    int number;                 // section * 100 + item
    const char* className;      // "TQFTB_51", ...
    TChildForm* (*create)();    // a new screen without a parent; the caller owns it
};

using TScreenTable = std::span<const TScreenClass>;

// The module's own screens, as installed by the module (empty until then).
TScreenTable ModuleScreenTable();
void SetModuleScreenTable(TScreenTable table);

// A new screen for `number`, or nullptr when the table has none (any number outside the module,
// or a screen not built yet).
TChildForm* CreateScreen(TScreenTable table, int number);
TChildForm* CreateScreen(int number);  // from ModuleScreenTable()
// The table's entry for `number`, or nullptr.
const TScreenClass* FindScreenClass(TScreenTable table, int number);

// Creator functions for the table: `&NewScreen<TQFTB_51>`.
template <class Screen>
TChildForm* NewScreen()
{
    return new Screen();
}
