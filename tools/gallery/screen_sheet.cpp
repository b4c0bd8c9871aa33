// gallery --screens: every screen of the production table in the real frame, on the answers of a
// sample family, one picture each and one contact sheet of all of them, so that layout faults of
// one screen stand out against the rest.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <vector>

#include "child_form.h"
#include "field_store.h"
#include "frame.h"
#include "gallery.h"
#include "help_link.h"
#include "run_state.h"
#include "scenarios.h"
#include "screen_protocol.h"
#include "screen_table.h"

namespace {

constexpr int kColumns = 6;
constexpr int kThumbWidth = 320;
constexpr int kCaptionHeight = 22;
constexpr int kGap = 8;

// A fresh store with the sample family and the worksheet pointers at its first spouse and first
// dependant, so that every screen has something of its own to show.
void LoadSampleFamily()
{
    CreateFieldStore();
    ResetRunState();
    DeveloperMode = false;
    ScreenHistory.clear();
    DataChanged = false;
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
    NextHook = nullptr;
    LeaveHook = nullptr;
    ListHook = nullptr;
    MayLeave = true;
    ScreenShowing = false;
    {
        fixture::Family family;
        fixture::SeparatedFamily(family);
    }
    SetFieldStr(1279, "0");
    SetFieldStr(1280, "0");
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Screen `number` in the frame, in a window of the module's size.
QImage RenderScreen(int number)
{
    LoadSampleFamily();
    QWidget main;
    main.resize(800, 575);
    auto* frame = new TFrameWnd(&main, ProductionScreenTable());
    frame->setGeometry(0, 36, 800, 539);
    main.show();
    ScreenSection = number / 100;
    ScreenItem = number % 100;
    frame->ShowScreen();
    Settle();
    // The first picture lets labels that size themselves settle; the second is kept.
    (void)main.grab();
    QImage image = main.grab().toImage();
    delete frame;
    NextHook = nullptr;
    LeaveHook = nullptr;
    ListHook = nullptr;
    ScreenShowing = false;
    FreeFieldStore();
    return image;
}

QImage ContactSheet(const std::vector<std::pair<int, QImage>>& shots)
{
    const int thumbHeight = kThumbWidth * 575 / 800;
    const int cellWidth = kThumbWidth + kGap;
    const int cellHeight = thumbHeight + kCaptionHeight + kGap;
    const int rows = (int(shots.size()) + kColumns - 1) / kColumns;
    QImage sheet(kGap + kColumns * cellWidth, kGap + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 104));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int x = kGap + int(i % kColumns) * cellWidth;
        const int y = kGap + int(i / kColumns) * cellHeight;
        painter.setPen(Qt::white);
        painter.drawText(QRect(x, y, kThumbWidth, kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(shots[i].first));
        painter.drawImage(QRect(x, y + kCaptionHeight, kThumbWidth, thumbHeight), shots[i].second);
    }
    return sheet;
}

}  // namespace

int WriteScreenSheet(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const THelpViewer previousHelp = SetHelpViewer([](int) {});
    int failures = 0;
    std::vector<std::pair<int, QImage>> shots;
    for (const TScreenClass& entry : ProductionScreenTable()) {
        QImage image = RenderScreen(entry.number);
        const QString file = QDir(folder).filePath(QStringLiteral("screen_%1.png").arg(entry.number));
        if (image.isNull() || !image.save(file)) {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(file));
        shots.emplace_back(entry.number, std::move(image));
    }
    const QString sheet = QDir(folder).filePath(QStringLiteral("contact_sheet.png"));
    if (!ContactSheet(shots).save(sheet)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(sheet));
        ++failures;
    } else {
        std::printf("%s\n", qPrintable(sheet));
    }
    SetHelpViewer(previousHelp);
    return failures == 0 ? 0 : 1;
}
