// Pictures of widgets for FTB_SCREENSHOT_DIR, which a run of the suites may set to look at the
// screens; without it nothing is written.
#pragma once

#include <QString>

class QWidget;

// Saves `widget` as shown under `name`.png, with `over` (an open pop-up list or a window of its
// own, absent from the widget's own picture) painted where it stands. False when nothing was saved.
bool SaveScreenshot(QWidget& widget, const QString& name, QWidget* over = nullptr);
