/*
 * Wraps YearPicture in a focusable widget and puts that widget in a scrolling dialog. The widget
 * lays the picture out again for each width. It paints the picture with a frame on current_ while
 * it has focus, answers tooltips from BandAt and BandText, and walks order_ with Tab and
 * Shift+Tab. A click or Return goes through Activate, which calls OnJump with the band's screen.
 * The dialog sets OnJump to close itself and then pass the link to the jump function it was given.
 */
#include "year_glance.h"

#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kPreferredWidth = 900;
}

TYearGlance::TYearGlance(YearModel model, QWidget* parent) : QWidget(parent), picture_(std::move(model))
{
    setObjectName(QStringLiteral("YearGlance"));
    setAccessibleName(QString::fromLatin1(kYearGlanceTitle));
    setAccessibleDescription(YearPictureAlternative());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Laid out at 900 pixels before any resize, so sizeHint and the dialog's starting size have a
    // real height; resizeEvent lays it out again at the width the widget actually gets.
    picture_.Layout(kPreferredWidth);
    // The keyboard order, taken once from the model's lanes and bands.
    order_ = picture_.Bands();
    setMinimumHeight(picture_.Height());
}

QSize TYearGlance::sizeHint() const { return {picture_.Width(), picture_.Height()}; }

void TYearGlance::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picture_.Layout(width());
    // Inside the resizable scroll area this minimum makes the area scroll, rather than squeeze
    // lanes that the new width made taller.
    setMinimumHeight(picture_.Height());
}

void TYearGlance::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An empty BandIndex (lane -1) draws no frame, so the keyboard's band is framed only while the
    // widget has focus.
    picture_.Paint(painter, hasFocus() ? current_ : BandIndex{});
}

bool TYearGlance::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tooltip is given the band's rectangle, so it goes away once the pointer leaves that
        // band.
        if (const auto band = picture_.BandAt(help->pos())) {
            QToolTip::showText(help->globalPos(), picture_.BandText(*band), this, picture_.BandRect(*band));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void TYearGlance::SetCurrent(BandIndex index)
{
    current_ = index;
    // The band in words for screen readers, after the text alternative.
    setAccessibleDescription(index.lane < 0 ? YearPictureAlternative()
                                            : picture_.BandText(index) + QStringLiteral(". ") + YearPictureAlternative());
    update();
}

void TYearGlance::Activate(BandIndex index)
{
    SetCurrent(index);
    // at() throws for an index outside the model, so callers pass only indices from BandAt or
    // order_.
    const YearBand& band = picture_.Model().lanes.at(static_cast<std::size_t>(index.lane)).bands.at(static_cast<std::size_t>(index.band));
    if (OnJump) OnJump(band.screen);
}

void TYearGlance::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // A left release over empty space, a title or a gap between bands does nothing.
    if (const auto band = picture_.BandAt(event->position().toPoint())) Activate(*band);
}

void TYearGlance::keyPressEvent(QKeyEvent* event)
{
    // Return acts only once Tab or focus-in has chosen a band; before that it falls to the base
    // handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current_.lane >= 0) {
        Activate(current_);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Tab walks the bands; past the last (or before the first) it leaves the picture.
bool TYearGlance::focusNextPrevChild(bool next)
{
    const auto at = std::find(order_.begin(), order_.end(), current_);
    const long pos = at == order_.end() ? -1 : at - order_.begin();
    // With five bands and the third current (pos 2), Tab gives 3 and Shift+Tab gives 1. With no
    // band current (pos -1), Tab gives 0 and Shift+Tab gives 4, the last.
    const long target = next ? pos + 1 : (pos < 0 ? static_cast<long>(order_.size()) - 1 : pos - 1);
    if (target >= 0 && target < static_cast<long>(order_.size())) {
        SetCurrent(order_[static_cast<std::size_t>(target)]);
        return true;
    }
    // Clearing the band before leaving means the next focus-in picks the first or last band by
    // direction.
    SetCurrent({});
    return QWidget::focusNextPrevChild(next);
}

void TYearGlance::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Only when no band is held, so focus coming back from another window or a pop-up keeps its
    // band.
    if (current_.lane < 0 && !order_.empty()) {
        SetCurrent(event->reason() == Qt::BacktabFocusReason ? order_.back() : order_.front());
    }
}

// Leaving for another control forgets the band, so coming back starts at the end one comes from;
// another window or a pop-up keeps it.
void TYearGlance::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) SetCurrent({});
}

TYearGlanceDialog::TYearGlanceDialog(YearModel model, TJumpToScreen jump, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("YearGlanceWindow"));
    setWindowTitle(QString::fromLatin1(kYearGlanceTitle));
    setAttribute(Qt::WA_DeleteOnClose);

    glance_ = new TYearGlance(std::move(model));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("YearGlanceScroll"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(glance_);
    // The scroll area takes no focus, so Tab goes from the Close button straight into the bands.
    scroll->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* closeButton = buttons->button(QDialogButtonBox::Close);
    closeButton->setObjectName(QStringLiteral("BtnClose"));
    closeButton->setText(QStringLiteral("&Close"));
    closeButton->setAccessibleName(QStringLiteral("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);

    // The lambda owns the caller's jump function. The dialog closes first, then jump runs with the
    // link, and an empty jump is skipped.
    glance_->OnJump = [this, jump = std::move(jump)](const ScreenLink& link) {
        close();
        if (jump) jump(link);
    };
    const QSize hint = glance_->sizeHint();
    // Room for the scroll area's frame and the button row, capped at 640 high: a 900 by 500 hint
    // gives 940 by 580, and a 900 by 700 hint gives 940 by 640.
    resize(hint.width() + 40, std::min(hint.height() + 80, 640));
}
