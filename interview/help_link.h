// Opening a help topic by its context number. The module installs its help viewer; tests install
// a recorder. Without a viewer nothing opens.
#pragma once

#include <functional>

using THelpViewer = std::function<void(int context)>;

// Installs `viewer` and returns the previous one.
THelpViewer SetHelpViewer(THelpViewer viewer);
void ShowHelpContext(int context);
