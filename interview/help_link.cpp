/*
 * Keeps one help viewer: installing swaps it out, and requests call it only when one is set.
 */
#include "help_link.h"

#include <utility>

namespace {
THelpViewer g_viewer;
}

THelpViewer SetHelpViewer(THelpViewer viewer)
{
    std::swap(viewer, g_viewer);
    return viewer;
}

void ShowHelpContext(int context)
{
    if (g_viewer)
        g_viewer(context);
}
