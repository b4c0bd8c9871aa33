// Painting of TTextLbl: the two passes, background, bevels and the size rules that follow a paint.
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "text_label.h"

QFont CanvasFont::ToQFont() const
{
    QFont f(name);
    // Sized in pixels at the design resolution, so that text keeps its place on the pixel grid
    // the screens are laid out on, whatever the display's resolution.
    f.setPixelSize(PointsToPixels(size > 0 ? size : 1));
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    f.setKerning(false);
    return f;
}

QColor TTextLbl::TableColour(int number, const QPalette& palette)
{
    static const QRgb table[16] = {
        qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),     qRgb(128, 128, 0),
        qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128),   qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0), qRgb(0, 255, 0),     qRgb(0, 0, 255),
        qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 0),
    };
    if (number >= 1 && number <= 16) {
        return QColor(table[number - 1]);
    }
    if (number == 17) {
        return palette.color(QPalette::Button);
    }
    if (number == 18) {
        return palette.color(QPalette::Base);
    }
    return QColor();
}

int TTextLbl::ReferenceHeight(bool unitScale, int displayHeight, int parentClientHeight)
{
    return unitScale && displayHeight > 600 ? 482 : parentClientHeight;
}

void TTextLbl::paintEvent(QPaintEvent*)
{
    EnsureLoaded();

    // The evaluating pass lets the handlers answer before anything is drawn.
    jumpSpots_.clear();
    screenSpots_.clear();
    RunPass(nullptr);

    QPainter painter(this);
    if (!transparent_) {
        painter.fillRect(rect(), Color());
    }
    jumpSpots_.clear();
    screenSpots_.clear();
    runs_.clear();
    painter.setBackgroundMode(Qt::TransparentMode);
    const int penY = RunPass(&painter);
    DrawBevels(painter);
    painter.end();
    paintedSinceShown_ = true;

    ApplyHeightRules(penY);
}

void TTextLbl::DrawComponentName(QPainter& painter, const CanvasFont& font)
{
    painter.setFont(font.ToQFont());
    painter.setPen(font.colour);
    painter.drawText(rect(), Qt::TextWordWrap, objectName());
    runs_.push_back({objectName(), rect(), font, 0, 0});
}

void TTextLbl::DrawBevels(QPainter& painter)
{
    QRect r = rect();
    auto frame = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone) {
            return;
        }
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor highlight = palette().color(QPalette::Light);
        const QColor topLeft = cut == TBevelCut::bvLowered ? shadow : highlight;
        const QColor bottomRight = cut == TBevelCut::bvLowered ? highlight : shadow;
        // Edges as one-pixel rectangles: a drawn line of a tall label is filled in slices on
        // other threads, and each handover costs more than the fill.
        for (int i = 0; i < bevelWidth_ && r.width() > 0 && r.height() > 0; ++i) {
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
            r.adjust(1, 1, -1, -1);
        }
    };
    frame(bevelOuter_);
    frame(bevelInner_);
}

void TTextLbl::ApplyHeightRules(int penY)
{
    if (calculateHeight_) {
        const int h = bottomMargin_ + penY;
        if (h != height()) {
            resize(width(), h);
        }
    }
    QWidget* parent = parentWidget();
    if (parentBottomMargin_ != -1 && parent) {
        const QScreen* display = screen();
        const int displayHeight = display ? display->geometry().height() : 0;
        const int reference = ReferenceHeight(scaleM_ == scaleD_, displayHeight, parent->rect().height());
        const int top = reference - height() - parentBottomMargin_;
        if (top != y()) {
            move(x(), top);
        }
    }
}
