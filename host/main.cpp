#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "qt_prompts.h"
#include "vorn_window.h"

int main(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!platform || !*platform) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "vorn: no graphical display. Start it from a desktop session, or set DISPLAY "
                     "(for example under xvfb-run).\n");
        return 1;
    }
    // The first argument is left for the module to read (its developer keyword).
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorn"));
    InstallQtPromptsIfNone();
    int result = 0;
    {
        VornWindow window;
        window.show();
        // --demo: straight into the interview on the demo return.
        if (QApplication::arguments().contains(QStringLiteral("--demo")))
            QTimer::singleShot(0, &window, &VornWindow::StartInterview);
        result = app.exec();
    }  // the window unloads the module before the application goes
    return result;
}
