// The picture of "Your year at a glance": months along the top, the family income per period
// under them, one row per lane of the year model with its bands, and a legend of the kinds shown.
// The same drawing serves the module's window, ftbtool's PNG and the printed summary; it needs a
// QGuiApplication (fonts) but no display.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

#include "year_model.h"

class QPainter;

inline constexpr const char* kYearGlanceTitle = "Your year at a glance";

// One band of the picture by lane and position in its lane.
struct BandIndex {
    int lane = -1;
    int band = -1;
    bool operator==(const BandIndex&) const = default;
};

class YearPicture {
public:
    explicit YearPicture(YearModel model);

    const YearModel& Model() const { return model_; }

    // Lays the picture out for `width` pixels; Height() is then what it needs, nothing clipped.
    void Layout(int width);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws the laid-out picture at the painter's origin; `focus` gets a focus frame.
    void Paint(QPainter& painter, BandIndex focus = {}) const;
    // The picture at `width` on white, of its own height.
    QImage Render(int width);

    // Geometry of the laid-out picture.
    QRect Plot() const { return plot_; }             // the days of the year, all lanes
    QRect LaneRect(int lane) const;                  // the lane's row within the plot
    QRect TitleRect(int lane) const;                 // where its title is written
    QRect BandRect(BandIndex index) const;
    int DayLeft(int day) const;                      // the first pixel column of a day
    int DayCentre(int day) const;
    std::optional<BandIndex> BandAt(QPoint point) const;
    QRect LegendRect() const { return legend_; }

    // "01/03/2003 to 31/03/2003 - Child counted: in your care 40% of the time"
    QString BandText(BandIndex index) const;
    // Every band in lane order: the order of the keyboard.
    std::vector<BandIndex> Bands() const;

    static QColor KindColour(BandKind kind);
    // Dark text on light kinds, light text on dark ones.
    static bool IsDark(BandKind kind);

private:
    QFont Font(int pixels, bool bold = false) const;

    YearModel model_;
    int width_ = 0;
    int height_ = 0;
    int labelWidth_ = 0;
    QRect title_;
    QRect months_;
    QRect income_;
    QRect plot_;
    QRect legend_;
    std::vector<QRect> laneRects_;   // full rows: title column and plot
    std::vector<QRect> titleRects_;
    std::vector<BandKind> legendKinds_;
};

// The words of the picture's text alternative, for its accessible description.
QString YearPictureAlternative();
