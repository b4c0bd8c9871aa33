/*
 * Lays out and paints the year picture from a YearModel. The constructor picks the band kinds that
 * appear, in kind order, for the legend. Layout(width) computes every rectangle and the total
 * height: the title, the month strip, the income strip, one row per lane sized to its wrapped
 * title, and the legend's rows. The geometry queries and Paint read those rectangles, so Layout
 * must run before them. Days map to pixel columns through DayLeft, and bands are hit-tested,
 * described and listed in lane order. Render lays the picture out and paints it into an image.
 */
#include "year_picture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "amount_text.h"
#include "date_text.h"
#include "win1252.h"

namespace {

constexpr int kMargin = 8;
constexpr int kTitlePixels = 15;
constexpr int kTextPixels = 12;
constexpr int kBandTextPixels = 11;
constexpr int kMinLaneHeight = 24;
constexpr int kMinPlotWidth = 180;
constexpr int kSwatch = 12;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Model and formatter strings are converted from Windows-1252 here before anything measures or
// draws them.
QString Text(const std::string& text) { return FromWin1252(text); }

// Word wrap, or wrap anywhere when one word alone is wider than the column (a long name).
int WrapFlags(const QFontMetrics& metrics, const QString& text, int width)
{
    // With a 100-pixel column, a title holding one 130-pixel word gets TextWrapAnywhere. Layout
    // and Paint call this with the same width, so the height measured is the height drawn.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > width) return Qt::TextWrapAnywhere;
    }
    return Qt::TextWordWrap;
}

}  // namespace

YearPicture::YearPicture(YearModel model) : model_(std::move(model))
{
    // Kinds are listed in enum order, not in the order bands appear, and only kinds that some band
    // uses are kept. Layout and Paint both walk this list.
    for (int k = 0; k < kBandKindCount; ++k) {
        const auto kind = static_cast<BandKind>(k);
        const bool shown = std::any_of(model_.lanes.begin(), model_.lanes.end(), [&](const YearLane& lane) {
            return std::any_of(lane.bands.begin(), lane.bands.end(), [&](const YearBand& b) { return b.kind == kind; });
        });
        if (shown) legendKinds_.push_back(kind);
    }
}

QFont YearPicture::Font(int pixels, bool bold) const
{
    // Sizes are in pixels rather than points, so the layout does not change with screen
    // resolution.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QColor YearPicture::KindColour(BandKind kind)
{
    // Lightness differs between neighbouring kinds, so a grey print still tells them apart.
    switch (kind) {
    case BandKind::Resident: return QColor(0xc6, 0xdb, 0xef);
    case BandKind::NotResident: return QColor(0x52, 0x52, 0x52);
    case BandKind::Overseas: return QColor(0xfd, 0x8d, 0x3c);
    case BandKind::FaoPaid: return QColor(0x75, 0x6b, 0xb1);
    case BandKind::BlindRate: return QColor(0xbc, 0xbd, 0xdc);
    case BandKind::Partner: return QColor(0x3b, 0x7d, 0xb8);
    case BandKind::Single: return QColor(0xd0, 0xd0, 0xd0);
    case BandKind::Counted: return QColor(0x23, 0x8b, 0x45);
    case BandKind::NotCounted: return QColor(0xfc, 0xbb, 0xa1);
    case BandKind::NoClaim: return QColor(0xa5, 0x0f, 0x15);
    case BandKind::Maintenance: return QColor(0xff, 0xd9, 0x2f);
    case BandKind::Capitalised: return QColor(0x8c, 0x51, 0x0a);
    }
    // Reached only for a value outside the listed kinds.
    return Qt::gray;
}

// Lightness below 128 of 255 counts as dark, which makes the band's reason text white.
bool YearPicture::IsDark(BandKind kind) { return KindColour(kind).lightness() < 128; }

void YearPicture::Layout(int width)
{
    // Never narrower than 316 pixels: two 8-pixel margins, 120 for labels and the 180-pixel plot
    // minimum.
    width_ = std::max(width, 2 * kMargin + 120 + kMinPlotWidth);
    const int inner = width_ - 2 * kMargin;
    const QFontMetrics text(Font(kTextPixels));

    int widest = text.horizontalAdvance(QStringLiteral("Family income"));
    for (const YearLane& lane : model_.lanes) widest = std::max(widest, text.horizontalAdvance(Text(lane.title)));
    // The label column is the widest lane title (or "Family income") plus 12. It is at least 100,
    // and at most two fifths of the inner width while still leaving 180 for the plot. At 900
    // pixels the inner width is 884, so the cap is min(353, 704) = 353; at the 316 floor the inner
    // width is 300 and the cap is 120.
    labelWidth_ = std::clamp(widest + 12, 100, std::max(100, std::min(inner * 2 / 5, inner - kMinPlotWidth)));
    const int plotLeft = kMargin + labelWidth_;
    const int plotWidth = inner - labelWidth_;

    title_ = QRect(kMargin, kMargin, inner, kTitlePixels + 8);
    months_ = QRect(plotLeft, title_.bottom() + 4, plotWidth, kTextPixels + 6);
    income_ = QRect(plotLeft, months_.bottom() + 3, plotWidth, kTextPixels + 8);

    laneRects_.clear();
    titleRects_.clear();
    int y = income_.bottom() + 6;
    const int titleWidth = labelWidth_ - 8;
    for (const YearLane& lane : model_.lanes) {
        const QString title = Text(lane.title);
        const QRect needed =
            text.boundingRect(QRect(0, 0, titleWidth, 100000), WrapFlags(text, title, titleWidth), title);
        // A lane is at least 24 pixels high, and taller when its title wraps; the title is then
        // centred vertically in the row.
        const int height = std::max(kMinLaneHeight, needed.height() + 6);
        laneRects_.emplace_back(kMargin, y, inner, height);
        titleRects_.emplace_back(kMargin + 2, y + (height - needed.height()) / 2, titleWidth, needed.height());
        y += height;
    }
    // The plot spans every lane row; with no lanes its height is zero.
    plot_ = QRect(plotLeft, income_.bottom() + 6, plotWidth, std::max(0, y - income_.bottom() - 6));

    // The legend flows in rows across the whole width.
    int x = kMargin;
    int rows = legendKinds_.empty() ? 0 : 1;
    for (BandKind kind : legendKinds_) {
        const int item = kSwatch + 6 + text.horizontalAdvance(QString::fromLatin1(BandKindText(kind))) + 16;
        // Same break rule as the legend loop in Paint, so the rows counted here are the rows
        // drawn. The x > kMargin test puts an item wider than a whole row on a row of its own
        // instead of adding an empty row.
        if (x + item > kMargin + inner && x > kMargin) {
            ++rows;
            x = kMargin;
        }
        x += item;
    }
    // With no kinds the legend has zero height, and height_ still keeps the margin below it.
    legend_ = QRect(kMargin, y + 10, inner, rows * (kTextPixels + 8));
    height_ = legend_.bottom() + 1 + kMargin;
}

QRect YearPicture::LaneRect(int lane) const
{
    const QRect row = laneRects_.at(static_cast<std::size_t>(lane));
    // The lane's row with its title column cut off: the plot's left and width, and the row's top
    // and height.
    return QRect(plot_.left(), row.top(), plot_.width(), row.height());
}

QRect YearPicture::TitleRect(int lane) const { return titleRects_.at(static_cast<std::size_t>(lane)); }

int YearPicture::DayLeft(int day) const
{
    const long long days = model_.last - model_.first + 1;
    // Rounded to the nearest pixel by adding half the day count. With first 0, last 364 and a plot
    // at x 200 that is 730 wide, day 10 gives (7300 + 182) / 365 = 20, so column 220. Day 365, one
    // past the end, gives 930, one past the plot's right edge.
    return plot_.left() + static_cast<int>((static_cast<long long>(day - model_.first) * plot_.width() + days / 2) / days);
}

// With two pixels a day, day 10 at 220 and day 11 at 222 give 221.
int YearPicture::DayCentre(int day) const { return (DayLeft(day) + DayLeft(day + 1)) / 2; }

QRect YearPicture::BandRect(BandIndex index) const
{
    const YearBand& band = model_.lanes.at(static_cast<std::size_t>(index.lane)).bands.at(static_cast<std::size_t>(index.band));
    const QRect lane = LaneRect(index.lane);
    const int left = DayLeft(band.first);
    // The max gives every band at least one pixel, however short it is at this width.
    const int right = std::max(left + 1, DayLeft(band.last + 1));
    // Inset 3 pixels at the top and bottom of the row, so bands in neighbouring lanes stay apart.
    return QRect(left, lane.top() + 3, right - left, lane.height() - 6);
}

std::optional<BandIndex> YearPicture::BandAt(QPoint point) const
{
    // The lane row is checked first, then its bands in order, and the first band holding the point
    // wins. A point in the title column or in a gap returns nothing.
    for (int l = 0; l < static_cast<int>(model_.lanes.size()); ++l) {
        if (!LaneRect(l).contains(point)) continue;
        for (int b = 0; b < static_cast<int>(model_.lanes[static_cast<std::size_t>(l)].bands.size()); ++b) {
            if (BandRect({l, b}).contains(point)) return BandIndex{l, b};
        }
    }
    return std::nullopt;
}

QString YearPicture::BandText(BandIndex index) const
{
    const YearLane& lane = model_.lanes.at(static_cast<std::size_t>(index.lane));
    const YearBand& band = lane.bands.at(static_cast<std::size_t>(index.band));
    // Joined as bytes and converted once, so the title, the dates, the kind and the reason all
    // pass through the Windows-1252 conversion.
    return Text(lane.title + ": " + DateText(band.first) + " to " + DateText(band.last) + " - " +
                BandKindText(band.kind) + ": " + band.reason);
}

std::vector<BandIndex> YearPicture::Bands() const
{
    std::vector<BandIndex> all;
    for (int l = 0; l < static_cast<int>(model_.lanes.size()); ++l) {
        for (int b = 0; b < static_cast<int>(model_.lanes[static_cast<std::size_t>(l)].bands.size()); ++b)
            all.push_back({l, b});
    }
    return all;
}

void YearPicture::Paint(QPainter& p, BandIndex focus) const
{
    // save and restore hand the caller's painter back with its pen, brush and font unchanged.
    p.save();
    // Paint fills its own background, so the widget and the rendered image get the same white
    // ground.
    p.fillRect(QRect(0, 0, width_, height_), Qt::white);

    p.setPen(Qt::black);
    p.setFont(Font(kTitlePixels, true));
    p.drawText(title_, Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromLatin1(kYearGlanceTitle) + QStringLiteral(": ") + Text(DateText(model_.first)) + QStringLiteral(" to ") +
                   Text(DateText(model_.last)));

    // Alternate rows shaded, then the month lines over them, then the bands.
    for (std::size_t l = 0; l < laneRects_.size(); ++l) {
        if (l % 2 == 1) p.fillRect(laneRects_[l], QColor(0xf4, 0xf4, 0xf4));
    }
    p.setFont(Font(kTextPixels));
    // Walks every day of the range but draws only on the first of a month, or on the range's first
    // day. A range starting mid-month still gets a line and a label for its first month.
    for (int x = model_.first; x <= model_.last; ++x) {
        const std::optional<CivilDate> date = CivilFromDayNumber(x);
        // A day number with no calendar date is skipped.
        if (!date || (date->day != 1 && x != model_.first)) continue;
        // The last day of this month inside the range: starting on 15 March, 31 - 15 = 16 more
        // days reach 31 March, unless the range ends sooner.
        const int end = std::min(model_.last, x + DaysInMonth(date->year, date->month) - date->day);
        const int left = DayLeft(x);
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        p.drawLine(left, months_.top(), left, plot_.bottom());
        p.setPen(Qt::black);
        QString label = QString::fromLatin1(kMonths[date->month - 1]);
        // The year is added in January and on the first label, so a range starting mid-year still
        // shows its year.
        if (date->month == 1 || x == model_.first) label += QStringLiteral(" %1").arg(date->year);
        const QRect cell(left, months_.top(), DayLeft(end + 1) - left, months_.height());
        // Shorter forms where the month is narrow: without the year, then its initial.
        if (QFontMetrics(p.font()).horizontalAdvance(label) > cell.width()) label = label.left(3);
        if (QFontMetrics(p.font()).horizontalAdvance(label) > cell.width()) label = label.left(1);
        p.drawText(cell, Qt::AlignCenter, label);
    }
    p.drawLine(plot_.left(), months_.bottom(), plot_.right(), months_.bottom());

    // The family income of each assessed period.
    p.drawText(QRect(kMargin + 2, income_.top(), labelWidth_ - 8, income_.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Family income"));
    for (const IncomePeriod& period : model_.income) {
        // The box runs from the period's first day to the column after its last day.
        const QRect box(DayLeft(period.first), income_.top() + 1, DayLeft(period.last + 1) - DayLeft(period.first),
                        income_.height() - 2);
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setBrush(QColor(0xfa, 0xfa, 0xfa));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        const QString amount = Text(AmountText(period.income));
        // The amount is written only with room to spare; otherwise the box stays empty.
        if (QFontMetrics(p.font()).horizontalAdvance(amount) < box.width() - 2)
            p.drawText(box, Qt::AlignCenter, amount);
    }
    // Reset so the focus frame and the swatch outlines drawn later are not filled with the income
    // boxes' brush.
    p.setBrush(Qt::NoBrush);

    for (int l = 0; l < static_cast<int>(model_.lanes.size()); ++l) {
        const YearLane& lane = model_.lanes[static_cast<std::size_t>(l)];
        const QString title = Text(lane.title);
        p.setFont(Font(kTextPixels));
        p.setPen(Qt::black);
        // Same wrap flags and width that Layout measured with, so the title fits the rectangle
        // made for it.
        p.drawText(TitleRect(l), WrapFlags(QFontMetrics(p.font()), title, TitleRect(l).width()) | Qt::AlignLeft, title);
        p.setFont(Font(kBandTextPixels));
        const QFontMetrics metrics(p.font());
        for (int b = 0; b < static_cast<int>(lane.bands.size()); ++b) {
            const YearBand& band = lane.bands[static_cast<std::size_t>(b)];
            const QRect rect = BandRect({l, b});
            p.fillRect(rect, KindColour(band.kind));
            // A change between two bands that touch shows as a white line at the first day's edge.
            if (b > 0 && lane.bands[static_cast<std::size_t>(b - 1)].last + 1 == band.first && rect.width() > 2)
                p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), Qt::white);
            // The reason where it fits, kept clear of the band's top and bottom rows.
            const QRect inside = rect.adjusted(4, 4, -4, -4);
            // The reason is written only when the inset box is over 40 pixels wide and about one
            // text line high; otherwise the band shows its colour alone.
            if (inside.width() > 40 && inside.height() >= metrics.height() - 2) {
                p.setPen(IsDark(band.kind) ? Qt::white : Qt::black);
                p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(Text(band.reason), Qt::ElideRight, inside.width()));
            }
        }
    }

    // Drawn after all the bands so no neighbour covers it, and it sits 2 pixels outside the band.
    if (focus.lane >= 0) {
        QPen pen(Qt::black, 2, Qt::DashLine);
        p.setPen(pen);
        p.drawRect(BandRect(focus).adjusted(-2, -2, 1, 1));
    }

    // The legend: a swatch and the kind's words.
    p.setFont(Font(kTextPixels));
    const QFontMetrics metrics(p.font());
    int x = legend_.left();
    int y = legend_.top();
    for (BandKind kind : legendKinds_) {
        const QString words = QString::fromLatin1(BandKindText(kind));
        const int item = kSwatch + 6 + metrics.horizontalAdvance(words) + 16;
        // Same break as in Layout, where legend_.right() + 1 equals the margin plus the inner
        // width.
        if (x + item > legend_.right() + 1 && x > legend_.left()) {
            x = legend_.left();
            y += kTextPixels + 8;
        }
        // The 12-pixel swatch is centred in a legend row of 12 + 8 = 20 pixels, so it sits 4
        // pixels down.
        const QRect swatch(x, y + (kTextPixels + 8 - kSwatch) / 2, kSwatch, kSwatch);
        p.fillRect(swatch, KindColour(kind));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(QRect(x + kSwatch + 6, y, item, kTextPixels + 8), Qt::AlignLeft | Qt::AlignVCenter, words);
        x += item;
    }
    p.restore();
}

QImage YearPicture::Render(int width)
{
    // Layout runs first, so width_ and height_ are the size for this width and nothing is clipped.
    Layout(width);
    QImage image(width_, height_, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter);
    // end() finishes the painting before the image is handed back.
    painter.end();
    return image;
}

QString YearPictureAlternative()
{
    return QStringLiteral("A picture of your income year, one row for each person and each maintenance payer. Its "
                          "text alternative is the account \"How your claim is assessed\", which says the same in "
                          "words.");
}
