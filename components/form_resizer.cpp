/*
 * Keeps a form's controls proportional to the form. Initialise records the owner's size and builds
 * one TSingleResizer per designed control; each resizer captures that control's geometry and font
 * size in points at that moment. ResizeAll computes the owner's width and height ratios to that
 * initial size and asks each resizer to place its control again. It skips controls that have been
 * destroyed or that a layout manages. Nothing happens until Initialise has run, and OnPostResize
 * is called for each control after it is placed.
 */
#include "form_resizer.h"

#include <algorithm>

#include <QLabel>
#include <QLayout>

#include "control_scaling.h"
#include "text_label.h"

bool IsLabelFamily(const QWidget* control)
{
    // TTextLbl counts as a label just like QLabel, so it also keeps its width and gets a repaint.
    return qobject_cast<const QLabel*>(control) || qobject_cast<const TTextLbl*>(control);
}

namespace {

// The port's client alignment: a control whose geometry a layout manages fills its place there.
bool FillsParent(QWidget* control)
{
    QWidget* parent = control->parentWidget();
    // ResizeAll skips such controls, because their layout sets their geometry.
    return parent && parent->layout() && parent->layout()->indexOf(control) >= 0;
}

}  // namespace

TSingleResizer::TSingleResizer(QWidget* control, QWidget* owner, bool resizeFonts, int minFontSize,
                               int maxFontSize)
    : control_(control),
      owner_(owner),
      resizeFonts_(resizeFonts),
      minFontSize_(minFontSize),
      maxFontSize_(maxFontSize)
{
    if (!control) {
        throw EResizerException("TSingleResizer created without a component link");
    }
    if (!owner) {
        throw EResizerException("TSingleResizer created without a parent form link");
    }
    const QRect g = control->geometry();
    height_ = g.height();
    left_ = g.x();
    top_ = g.y();
    width_ = g.width();
    // The size is stored in points whatever unit the font uses, so the scaling below works on
    // points.
    fontSize_ = FontPoints(control->font());
    ownerHeight_ = owner->height();
    ownerWidth_ = owner->width();
    // Labels keep their initial width; their position and height still scale.
    resizeWidth_ = !IsLabelFamily(control);
}

void TSingleResizer::Resize(double widthRatio, double heightRatio, bool exact)
{
    // The QPointer reads as null once the control is destroyed, and then nothing is done.
    QWidget* control = control_.data();
    if (!control) {
        return;
    }
    QRect g = control->geometry();
    int fontSize = fontSize_;
    // At the initial owner size the stored values are restored directly, with no rounding drift.
    // The font goes back to the stored size without clamping.
    if (exact) {
        if (moveLeft_) g.moveLeft(left_);
        if (moveTop_) g.moveTop(top_);
        if (resizeWidth_) g.setWidth(width_);
        if (resizeHeight_) g.setHeight(height_);
    } else {
        // Example: left 25 at width ratio 0.5 gives 12.5, which rounds to 12 (half to even).
        if (moveLeft_) g.moveLeft(RoundHalfEven(left_ * widthRatio));
        if (moveTop_) g.moveTop(RoundHalfEven(top_ * heightRatio));
        if (resizeWidth_) g.setWidth(RoundHalfEven(width_ * widthRatio));
        if (resizeHeight_) g.setHeight(RoundHalfEven(height_ * heightRatio));
        // Only height scales the font. Example: 10 points at ratio 1.5 gives 15, which is then
        // held within [minFontSize_, maxFontSize_]. std::clamp requires the minimum not to exceed
        // the maximum.
        fontSize = std::clamp(RoundHalfEven(fontSize_ * heightRatio), minFontSize_, maxFontSize_);
    }
    control->setGeometry(g);
    if (resizeFonts_) {
        QFont font = control->font();
        // The font is set only when its size changes, so an unchanged control gets no font change.
        if (FontPoints(font) != fontSize) {
            SetFontPoints(font, fontSize);
            control->setFont(font);
        }
    }
    if (IsLabelFamily(control)) {
        control->update();
    }
}

TFormResizer::TFormResizer(QObject* owner) : QObject(owner)
{
    if (!owner) {
        throw EResizerException("TFormResizer created without an owner");
    }
    // The throw comes after the null check, so the two failures give different messages.
    owner_ = qobject_cast<QWidget*>(owner);
    if (!owner_) {
        throw EResizerException("TFormResizer owner must be a panel or form");
    }
}

TFormResizer::~TFormResizer() = default;

void TFormResizer::Initialise()
{
    // Later calls keep the first snapshot, even if controls were added since.
    if (initialised_) {
        return;
    }
    initialised_ = true;
    initialHeight_ = owner_->height();
    initialWidth_ = owner_->width();
    for (QWidget* control : DesignedControls(owner_)) {
        resizers_.push_back(std::make_unique<TSingleResizer>(control, owner_, ResizeFonts, MinFontSize, MaxFontSize));
    }
}

void TFormResizer::ResizeAll()
{
    // This guard also prevents a division by zero in the ratios below.
    if (!initialised_ || initialWidth_ <= 0 || initialHeight_ <= 0) {
        return;
    }
    if (EnforceMinSize && (owner_->width() < initialWidth_ || owner_->height() < initialHeight_)) {
        // The ratios below use the size after this correction, so with EnforceMinSize they are
        // never below 1.
        owner_->resize(std::max(owner_->width(), initialWidth_), std::max(owner_->height(), initialHeight_));
    }
    const double xr = static_cast<double>(owner_->width()) / initialWidth_;
    const double yr = static_cast<double>(owner_->height()) / initialHeight_;
    // When the size is exactly the initial one, each resizer restores its stored values rather
    // than multiplying by 1.0.
    const bool exact = owner_->width() == initialWidth_ && owner_->height() == initialHeight_;
    for (const auto& resizer : resizers_) {
        QWidget* control = resizer->Control();
        if (!control || FillsParent(control)) {
            continue;
        }
        resizer->Resize(xr, yr, exact);
        if (OnPostResize) {
            // The height ratio is passed before the width ratio, following the TPostResizeEvent
            // parameter order.
            OnPostResize(this, control, yr, xr);
        }
    }
}
