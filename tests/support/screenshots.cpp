/*
 * Writes a widget's picture as PNG into FTB_SCREENSHOT_DIR, with an optional pop-up painted over
 * it at its own place.
 */
#include "screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

bool SaveScreenshot(QWidget& widget, const QString& name, QWidget* over)
{
    const QString folder = qEnvironmentVariable("FTB_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    // Lets pending paints finish before the grab.
    QCoreApplication::processEvents();
    QPixmap picture = widget.grab();
    if (over) {
        QPainter painter(&picture);
        // Maps the pop-up's corner through screen coordinates into the widget's.
        painter.drawPixmap(widget.mapFromGlobal(over->mapToGlobal(QPoint(0, 0))), over->grab());
    }
    return picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
