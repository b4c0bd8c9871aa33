// The module's screen table is installed by the module (its screens live above this layer); a
// number without an entry ends the interview like any number outside the module.
#include "screen_factory.h"

namespace {
TScreenTable g_moduleScreens;
}

TScreenTable ModuleScreenTable() { return g_moduleScreens; }

void SetModuleScreenTable(TScreenTable table) { g_moduleScreens = table; }
