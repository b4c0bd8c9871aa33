/*
 * Provides integer scaling arithmetic and the walk that scales a form's controls by a ratio M/D.
 * MulDiv does a rounded multiply-divide in 64 bits, which the point/pixel conversions and
 * ScaleControlBounds both use. ScaleBy gathers named descendant widgets through DesignedControls.
 * It hands each one to its own ChangeScale when it implements ScalableControl, and otherwise to
 * ScaleControlBounds. Font sizes move between points and pixels at kDesignDpi.
 */
#include "control_scaling.h"

#include <cmath>
#include <cstdlib>

#include <QFont>
#include <QWidget>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) {
        return -1;
    }
    // The product is formed in 64 bits, so int × int cannot overflow before the division. For
    // example, MulDiv(7, 3, 2): product 21, q 10, r 1; since 2 × 1 ≥ 2, q becomes 11. MulDiv(-7,
    // 3, 2): q -10, r -1, the signs differ, so the result is -11.
    const long long product = static_cast<long long>(number) * numerator;
    long long q = product / denominator;
    const long long r = product % denominator;
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(denominator))) {
        // The step follows the sign of the true quotient, so halves always move away from zero.
        q += (product < 0) != (denominator < 0) ? -1 : 1;
    }
    return static_cast<int>(q);
}

int RoundHalfEven(long long numerator, long long denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long long q = numerator / denominator;
    long long r = numerator % denominator;
    if (r < 0) {  // floor division, so that the remainder lies in [0, denominator)
        q -= 1;
        r += denominator;
    }
    // Example 25/2: q 12, r 1, 2r equals 2 and q is even, so the result stays 12; 27/2 gives q 13,
    // odd, so 14. For -25/2, floor division gives q -13 and r 1, and -13 is odd, so the result is
    // -12.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) {
        q += 1;
    }
    return static_cast<int>(q);
}

// std::nearbyint rounds in the current floating-point rounding mode, which by default sends halves
// to even.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Example: 10 points is 10 × 96 / 72 = 13.33, so 13 pixels.
int PointsToPixels(int points) { return MulDiv(points, kDesignDpi, 72); }

int FontPoints(const QFont& font)
{
    // A font sized in pixels reports a pointSize of -1, and a font sized in points reports a
    // pixelSize of -1, so the positive one names the unit.
    if (font.pointSize() > 0) {
        return font.pointSize();
    }
    if (font.pixelSize() > 0) {
        // Example: 16 pixels is 16 × 72 / 96 = 12 points.
        return MulDiv(font.pixelSize(), 72, kDesignDpi);
    }
    return RoundHalfEven(font.pointSizeF());
}

void SetFontPoints(QFont& font, int points)
{
    // No size below 1 ever reaches the font.
    if (points < 1) {
        points = 1;
    }
    if (font.pixelSize() > 0) {
        font.setPixelSize(PointsToPixels(points));
    } else {
        font.setPointSize(points);
    }
}

void ScaleControlBounds(QWidget* control, int M, int D)
{
    if (!control || M == D || D == 0) {
        return;
    }
    const QRect g = control->geometry();
    const int left = MulDiv(g.x(), M, D);
    const int top = MulDiv(g.y(), M, D);
    // Width and height come from the scaled right and bottom edges minus the scaled left and top,
    // so controls that touch stay touching. Example: x 10, width 15, M/D 3/2 gives left 15 and
    // right MulDiv(25) = 38, so the width is 23.
    const int width = MulDiv(g.x() + g.width(), M, D) - left;
    const int height = MulDiv(g.y() + g.height(), M, D) - top;
    control->setGeometry(left, top, width, height);
    // Only a font set on the control itself is scaled; a font it inherits from its parent is left
    // unchanged here.
    if (control->testAttribute(Qt::WA_SetFont)) {
        QFont font = control->font();
        SetFontPoints(font, MulDiv(FontPoints(font), M, D));
        control->setFont(font);
    }
}

namespace {

void CollectControls(QWidget* parent, std::vector<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Windows such as dialogs are skipped together with everything inside them.
        if (!w || w->isWindow()) {
            continue;
        }
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            out.push_back(w);
        }
        // The walk recurses even into unnamed or "qt_" widgets, so named controls inside them are
        // still collected.
        CollectControls(w, out);
    }
}

}  // namespace

std::vector<QWidget*> DesignedControls(QWidget* owner)
{
    std::vector<QWidget*> out;
    if (owner) {
        CollectControls(owner, out);
    }
    return out;
}

void ScaleBy(QWidget* root, int M, int D)
{
    for (QWidget* control : DesignedControls(root)) {
        // ScalableControl is not a QObject, so qobject_cast cannot find it and dynamic_cast is
        // used.
        if (auto* own = dynamic_cast<ScalableControl*>(control)) {
            own->ChangeScale(M, D);
        } else {
            ScaleControlBounds(control, M, D);
        }
    }
}
