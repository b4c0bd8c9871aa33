/*
 * Implements the label's state and input side. Setters store a property and schedule a paint.
 * Scaling keeps positions and font size proportional to the builder's scale. Mouse handling maps
 * the pointer onto the link hot spots the last drawing pass recorded. Loaded fixes the base font
 * and cursor, called by the builder or through EnsureLoaded, and runs before the first scaling so
 * the base size is the unscaled one.
 */
#include "text_label.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

#include "markup_tag.h"

TTextLbl::TTextLbl(QWidget* owner) : QWidget(owner)
{
    resize(80, 40);
    setFont(QFont(QStringLiteral("Arial"), 10));
    fontColor_ = palette().color(QPalette::WindowText);
    baseFontColor_ = fontColor_;
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Painting is opaque by default; SetTransparent turns this off when the parent should show
    // through.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

TTextLbl::~TTextLbl() = default;

void TTextLbl::SetText(const QStringList& lines)
{
    if (lines == lines_) {
        // Values the label asks its owner for may have changed; they can wait for the next paint.
        update();
        return;
    }
    lines_ = lines;
    RepaintAtOnce();
}

void TTextLbl::SetText(const QString& text) { SetText(SplitLines(text)); }

void TTextLbl::SetLineSpacing(int tenths)
{
    if (tenths != lineSpacing_) {
        lineSpacing_ = tenths;
        RepaintAtOnce();
    }
}

// What the user sees changes at once. A label not painted since it was shown is still waiting for
// its first paint; repainting it now would also paint everything else pending in its window (the
// whole screen being shown), so it is left to that paint.
void TTextLbl::RepaintAtOnce()
{
    if (paintedSinceShown_) {
        repaint();
    } else {
        update();
    }
}

void TTextLbl::showEvent(QShowEvent* event)
{
    // The flag is cleared on both show and hide, so the next RepaintAtOnce waits for the first
    // paint after showing.
    paintedSinceShown_ = false;
    QWidget::showEvent(event);
}

void TTextLbl::hideEvent(QHideEvent* event)
{
    paintedSinceShown_ = false;
    QWidget::hideEvent(event);
}

void TTextLbl::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
}

QColor TTextLbl::Color() const { return palette().color(QPalette::Window); }

void TTextLbl::SetColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

void TTextLbl::SetFontColor(const QColor& colour)
{
    fontColor_ = colour;
    update();
}

void TTextLbl::SetBevelInner(TBevelCut cut)
{
    bevelInner_ = cut;
    update();
}

void TTextLbl::SetBevelOuter(TBevelCut cut)
{
    bevelOuter_ = cut;
    update();
}

void TTextLbl::SetBevelWidth(int width)
{
    bevelWidth_ = width;
    update();
}

int TTextLbl::BevelOffset() const
{
    // The comparisons count as 0 or 1: width 2 with both bevels set gives 4, and with one bevel
    // gives 2.
    return bevelWidth_ * ((bevelInner_ != TBevelCut::bvNone) + (bevelOuter_ != TBevelCut::bvNone));
}

void TTextLbl::SetCurrentSection(int section)
{
    if (section != currentSection_) {
        currentSection_ = section;
        update();
    }
}

void TTextLbl::SetCalculateHeight(bool on)
{
    if (on != calculateHeight_) {
        calculateHeight_ = on;
        update();
    }
}

void TTextLbl::SetBottomMargin(int pixels)
{
    if (pixels != bottomMargin_) {
        bottomMargin_ = pixels;
        update();
    }
}

void TTextLbl::SetParentBottomMargin(int pixels)
{
    if (pixels != parentBottomMargin_) {
        parentBottomMargin_ = pixels;
        update();
    }
}

void TTextLbl::Loaded()
{
    loaded_ = true;
    baseFontSize_ = FontPoints(font());
    baseFontColor_ = fontColor_;
    restingCursor_ = cursor();
}

void TTextLbl::EnsureLoaded()
{
    if (!loaded_) {
        Loaded();
    }
}

void TTextLbl::ChangeScale(int M, int D)
{
    // A zero or negative factor is ignored rather than applied.
    if (M <= 0 || D <= 0) {
        return;
    }
    EnsureLoaded();
    scaleM_ = M;
    scaleD_ = D;
    // Truncated to hundredths: 3/2 gives 150 and 2/3 gives 66.
    fontScaleHundredths_ = static_cast<int>(static_cast<long long>(M) * 100 / D);
    ScaleControlBounds(this, M, D);
}

// For n = 10 with scale 3/2, the product 30 is divided by 2 through RoundHalfEven, giving 15.
int TTextLbl::Scaled(int n) const { return RoundHalfEven(static_cast<long long>(n) * scaleM_, scaleD_); }

void TTextLbl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // When nothing is hit, hoverJump_ and hoverScreen_ keep their last values; mousePressEvent
    // therefore goes by the cursor shape, not by these fields.
    bool hit = false;
    for (const LabelHotSpot& spot : jumpSpots_) {
        if (spot.Contains(at)) {
            hoverJump_ = spot.id;
            hoverScreen_ = 0;
            hit = true;
            break;
        }
    }
    // Tested second so that a screen link wins where the two overlap.
    for (const LabelHotSpot& spot : screenSpots_) {
        if (spot.Contains(at)) {
            hoverScreen_ = spot.id;
            hoverJump_ = 0;
            hit = true;
            break;
        }
    }
    if (hit) {
        setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(restingCursor_);
    }
}

void TTextLbl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Only a click while the pointing hand is shown follows a link.
    if (cursor().shape() != Qt::PointingHandCursor) {
        return;
    }
    // Either handler may replace the screen and so destroy this label.
    QPointer<TTextLbl> self(this);
    // The IDs are copied first so the second handler reads no member of a label the first one
    // destroyed.
    const int jump = hoverJump_;
    const int screen = hoverScreen_;
    if (OnJumpClick && jump > 0) {
        OnJumpClick(this, jump);
    }
    if (self && OnScreenClick && screen > 0) {
        OnScreenClick(this, screen);
    }
}

QStringList TTextLbl::DrawnLines() const
{
    QStringList lines;
    int top = -1;
    for (const PlacedRun& run : runs_) {
        // A new line starts whenever a run's top differs from the previous run's, e.g. runs with
        // tops 0, 0 and 16 give two lines.
        if (lines.isEmpty() || run.rect.top() != top) {
            lines << QString();
            top = run.rect.top();
        }
        lines.back() += run.text;
    }
    return lines;
}
