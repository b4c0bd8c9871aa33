// The library's code lives in the ftbmodule archive, linked whole; this unit only anchors it.
#include "ftb_exports.h"
