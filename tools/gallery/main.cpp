// gallery: shows the screen components with typical texts. With --png DIR it writes one picture
// per sample to DIR instead of opening a window (no display needed); with --screens DIR it writes
// every question screen and a contact sheet of them (no window either).
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "gallery.h"
#include "text_label.h"
#include "widgets_gallery.h"

// The panel has no parent, so whoever calls build() owns it. The caption strip fills the top 22
// pixels, which leaves 6 pixels of space above kSampleTop.
QWidget* SamplePanel(const QString& caption, int height)
{
    auto* panel = new QWidget;
    panel->setObjectName("SamplePanel");
    panel->resize(630, height);
    // A fixed size stops the layout in the window from stretching or squeezing panels away from
    // the size the PNG files use.
    panel->setFixedSize(630, height);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    auto* title = new TTextLbl(panel);
    title->setObjectName("CaptionLbl");
    title->setGeometry(0, 0, 630, 22);
    title->SetColor(QColor(230, 230, 240));
    title->SetText(QStringList{"<X6;y3;T2;C8>" + caption});
    return panel;
}

namespace {

const char* const kUsage =
    "usage: gallery [--png DIR] [--screens DIR]\n"
    "  (no option)    show the screen components in a window\n"
    "  --png DIR      write one picture per component sample to DIR\n"
    "  --screens DIR  write every question screen and a contact sheet of them to DIR\n";

// Exit status 2 means bad arguments, both for an unknown option and for an option without a
// directory.
int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QString pngDir;
    QString screensDir;
    for (int i = 1; i < argc; ++i) {
        const bool png = std::strcmp(argv[i], "--png") == 0;
        const bool screens = std::strcmp(argv[i], "--screens") == 0;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Each option needs a non-empty next argument. If an option is repeated, the later
        // directory replaces the earlier one.
        if ((!png && !screens) || i + 1 >= argc || argv[i + 1][0] == '\0') {
            if (!png && !screens)
                std::fprintf(stderr, "gallery: unknown option %s\n", argv[i]);
            return Usage();
        }
        (png ? pngDir : screensDir) = QString::fromLocal8Bit(argv[++i]);
    }
    // The offscreen platform is used only when files are written and no platform was already
    // chosen in the environment. It must be set before QApplication is constructed.
    if ((!pngDir.isEmpty() || !screensDir.isEmpty()) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    // Screens are written first. The program stops here if that fails, or if --png was not also
    // given.
    if (!screensDir.isEmpty()) {
        const int status = WriteScreenSheet(screensDir);
        if (status != 0 || pngDir.isEmpty())
            return status;
    }

    std::vector<GallerySample> samples;
    AddLabelSamples(samples);
    AddWidgetSamples(samples);

    if (!pngDir.isEmpty()) {
        if (!QDir().mkpath(pngDir)) {
            std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(pngDir));
            return 1;
        }
        int failures = 0;
        // A failed write is counted and the loop goes on, so the remaining samples are still
        // written. The exit status is 1 if any write failed.
        for (const GallerySample& sample : samples) {
            QWidget* panel = sample.build();
            const QString file = QDir(pngDir).filePath(sample.name + ".png");
            // The first picture lets labels that size themselves settle; the second is kept.
            panel->grab();
            if (!panel->grab().save(file)) {
                std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
            // Each panel is deleted as soon as its picture is saved.
            delete panel;
        }
        return failures == 0 ? 0 : 1;
    }

    QScrollArea window;
    window.setWindowTitle("Component gallery");
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    for (const GallerySample& sample : samples) {
        // The layout takes ownership of every panel, and the scroll area takes ownership of the
        // column in setWidget.
        layout->addWidget(sample.build());
    }
    window.setWidget(column);
    window.resize(680, 800);
    window.show();
    return app.exec();
}
