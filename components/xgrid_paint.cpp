// TXGrid: the title row, the painting of data cells and of the scroll bars.
#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include "xgrid.h"
#include "xgrid_parts.h"

namespace {

// The raster engine splits a fill of more than about 95 spans over worker threads and waits for
// them; on a busy machine each handover costs far more than the fill. A span is a row of a fill,
// or, without a clip of the painter's own, a single pixel of a translucent line. The style draws a
// scroll bar's edges with translucent lines along its length and its groove with a gradient over
// its length, so: the bar is clipped to itself, a rectangle, under which the engine writes lines
// straight into the picture; and a bar taller than a band is painted band by band into pictures of
// its own, which hold the same pixels as long as the style covers each band opaquely (else the bar
// is painted directly).
constexpr int kBand = 64;

class ClippedScrollBarStyle final : public QProxyStyle {
public:
    explicit ClippedScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ScrollBar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        if (option->rect.height() > kBand && DrawnInBands(option, painter, widget))
            return;
        painter->save();
        painter->setClipRect(option->rect, Qt::IntersectClip);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }

private:
    bool DrawnInBands(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
    {
        if (painter->opacity() < 1 || !painter->transform().isIdentity())
            return false;
        const qreal ratio = painter->device()->devicePixelRatio();
        const QRect all = option->rect;
        std::vector<std::pair<QPoint, QImage>> bands;
        for (int y = all.top(); y <= all.bottom(); y += kBand) {
            const QRect band = QRect(all.left(), y, all.width(), kBand) & all;
            QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter bandPainter(&image);
                bandPainter.setFont(painter->font());
                bandPainter.setPen(painter->pen());
                bandPainter.setBrush(painter->brush());
                bandPainter.setRenderHints(painter->renderHints());
                bandPainter.setLayoutDirection(painter->layoutDirection());
                bandPainter.translate(-band.topLeft());
                QProxyStyle::drawComplexControl(CC_ScrollBar, option, &bandPainter, widget);
            }
            for (int row = 0; row < image.height(); ++row) {
                const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(row));
                if (!std::all_of(pixel, pixel + image.width(), [](QRgb p) { return qAlpha(p) == 255; }))
                    return false;
            }
            bands.emplace_back(band.topLeft(), std::move(image));
        }
        for (const auto& [at, image] : bands)
            painter->drawImage(at, image);
        return true;
    }
};

// One for all grids, on a style of the application's kind; made anew if the application's style
// changes. Nothing when that style cannot be made by name.
QStyle* ClippedScrollBars()
{
    static QPointer<ClippedScrollBarStyle> style;
    const QString name = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != name) {
        QStyle* base = QStyleFactory::create(name);
        if (!base)
            return nullptr;
        style = new ClippedScrollBarStyle(base);
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void ClipScrollBarPainting(QAbstractScrollArea* view)
{
    if (QStyle* style = ClippedScrollBars()) {
        view->horizontalScrollBar()->setStyle(style);
        view->verticalScrollBar()->setStyle(style);
    }
}

TXGridTitleRow::TXGridTitleRow(TXGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setMouseTracking(true);
}

// The grid fixes the height; the base class would measure every title's contents for a width that
// nothing reads, each time a title changes.
QSize TXGridTitleRow::sizeHint() const { return QSize(length(), grid_->TitleRowHeight()); }

// Titles sit 4 pixels in from the sides and 2 from the top and bottom, word-wrapped, with a
// carriage return starting a new line; "&" is drawn as it stands.
void TXGridTitleRow::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, grid_->FixedColor());
    painter->setPen(grid_->palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    QString title = grid_->Cells(logicalIndex, 0);
    title.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int alignment = Qt::AlignLeft;
    switch (grid_->Column(logicalIndex).titleAlignment) {
    case 1: alignment = Qt::AlignRight; break;
    case 2: alignment = Qt::AlignHCenter; break;
    default: break;
    }
    painter->setFont(grid_->font());
    painter->setPen(grid_->FixedFontColor());
    painter->drawText(rect.adjusted(4, 2, -4, -2), alignment | Qt::AlignTop | Qt::TextWordWrap, title);
    painter->restore();
}

void TXGridTitleRow::mouseMoveEvent(QMouseEvent* event)
{
    grid_->TitleHover(logicalIndexAt(event->position().toPoint()));
    QHeaderView::mouseMoveEvent(event);
}

TXGridCellPainter::TXGridCellPainter(TXGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void TXGridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TXGridColumn& column = grid_->Column(index.column());
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, grid_->palette().brush(QPalette::Base));
    QRect text = cell.adjusted(3, 0, -3, 0);
    if (column.IsPickListColumn()) {
        // An inactive drop-down button: the cell's list opens only in the editor.
        const int width = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
        QStyleOptionButton button;
        button.rect = QRect(cell.right() - width + 1, cell.top(), width, cell.height());
        button.state = QStyle::State_Raised;
        button.palette = grid_->palette();
        grid_->style()->drawControl(QStyle::CE_PushButtonBevel, &button, painter, grid_);
        QStyleOption arrow;
        arrow.rect = button.rect.adjusted(3, 3, -3, -3);
        arrow.state = QStyle::State_None;
        arrow.palette = grid_->palette();
        grid_->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, grid_);
        text.setRight(button.rect.left() - 3);
    }
    const int alignment = Qt::AlignVCenter | Qt::TextWordWrap |
                          (column.kind == TXGridKind::Number ? Qt::AlignRight : Qt::AlignLeft);
    painter->setFont(grid_->font());
    painter->setPen(grid_->palette().color(QPalette::Text));
    painter->drawText(text, alignment, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
