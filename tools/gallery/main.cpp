// gallery: shows the screen components with typical texts. With --png DIR it writes one picture
// per sample to DIR instead of opening a window (no display needed).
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

QWidget* SamplePanel(const QString& caption, int height)
{
    auto* panel = new QWidget;
    panel->setObjectName("SamplePanel");
    panel->resize(630, height);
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

int main(int argc, char** argv)
{
    QString pngDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: gallery [--png DIR]\n");
                return 2;
            }
            pngDir = QString::fromLocal8Bit(argv[++i]);
        }
    }
    if (!pngDir.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    std::vector<GallerySample> samples;
    AddLabelSamples(samples);
    AddWidgetSamples(samples);

    if (!pngDir.isEmpty()) {
        if (!QDir().mkpath(pngDir)) {
            std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(pngDir));
            return 1;
        }
        int failures = 0;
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
            delete panel;
        }
        return failures == 0 ? 0 : 1;
    }

    QScrollArea window;
    window.setWindowTitle("Component gallery");
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    for (const GallerySample& sample : samples) {
        layout->addWidget(sample.build());
    }
    window.setWidget(column);
    window.resize(680, 800);
    window.show();
    return app.exec();
}
