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
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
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
constexpr int kFinalCheck = 7858;
constexpr int kProblemsPage = 7859;

// The details of a worksheet that the engine's families leave out because no rule reads them,
// written over what the worksheet already holds.
void AddDetails(int group, int number, std::initializer_list<std::pair<int, std::string>> texts, int checked)
{
    LoadWorksheetQuiet(group, number);
    for (const auto& [tag, text] : texts)
        SetFieldStr(tag, text);
    SetFieldChecked(checked);
    SaveWorksheetQuiet(group, number);
}

// The separated family of the engine's scenarios with names, dates of birth and addresses, and an
// absence of the claimant and of the first child still open at the end of the year, so that every
// screen has something of its own to show; the worksheet pointers at the first spouse and child.
void LoadSampleFamily()
{
    CurrentWorksheetGroup = 0;
    CurrentWorksheetNumber = 0;
    {
        fixture::Family family;  // a fresh store and run state
        fixture::SeparatedFamily(family);
        family.Away(fixture::Day(20, 5, 2003), std::nullopt);
    }
    constexpr int kSpouses = 19;
    constexpr int kDependants = 22;
    AddDetails(kSpouses, 1, {{712, "Citizen"}, {713, "Jo"}, {715, "14/02/1968"}, {723, "123 456 782"},
                             {1100, "12 Wattle Street"}, {1102, "Ballarat"}, {1103, "VIC"}, {1104, "3350"}}, 725);
    AddDetails(kSpouses, 2, {{712, "Nguyen"}, {713, "Sam"}, {715, "30/09/1971"}, {723, "876 543 216"},
                             {1100, "4 Banksia Court"}, {1102, "Geelong"}, {1103, "VIC"}, {1104, "3220"}}, 726);
    const char* const givenNames[] = {"Ann", "Ben", "Cat", "Dan", "Eve"};
    for (int child = 1; child <= 5; ++child)
        AddDetails(kDependants, child, {{741, "Citizen"}, {711, givenNames[child - 1]}}, child % 2 ? 736 : 735);
    LoadWorksheetQuiet(kDependants, 1);
    SetFieldLst(747, FieldList{fixture::Text(fixture::Day(2, 6, 2003)), ""});
    SaveWorksheetQuiet(kDependants, 1);
    SetFieldStr(1279, "0");
    SetFieldStr(1280, "0");
}

// A claim with gaps, so that the final check finds problems to list.
void LoadIncompleteFamily()
{
    fixture::Family family;
    fixture::IncompleteFamily(family);
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Screen `number` in the frame, in a window of the module's size.
QImage RenderScreen(int number)
{
    TInterviewScope interview;
    LoadSampleFamily();
    QWidget main;
    main.resize(800, 575);
    auto* frame = new TFrameWnd(&main, ProductionScreenTable());
    frame->setGeometry(0, 36, 800, 539);
    main.show();
    // The list of problems is filled only on the way from the final check, so that page is
    // reached through it, on a claim with gaps.
    const bool problems = number == kProblemsPage;
    if (problems)
        LoadIncompleteFamily();
    ScreenSection = number / 100;
    ScreenItem = (problems ? kFinalCheck : number) % 100;
    frame->ShowScreen();
    Settle();
    // The first picture lets labels that size themselves settle; the second is kept.
    (void)main.grab();
    QImage image = main.grab().toImage();
    delete frame;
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
