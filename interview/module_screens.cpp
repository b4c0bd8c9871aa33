// The module's screen table. It names every screen class, so once the first screen exists this
// unit belongs with the screens (screens/); the engine needs only its declaration. A number
// without an entry ends the interview like any number outside the module.
#include "screen_factory.h"

TScreenTable ModuleScreenTable() { return {}; }
