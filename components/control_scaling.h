// Arithmetic and helpers for laying out controls on the fixed design surface: the screens are
// designed in pixels at 96 pixels per inch and scaled as whole forms.
#pragma once

#include <vector>

class QFont;
class QWidget;

// number × numerator / denominator rounded half away from zero (the platform's MulDiv); -1 when
// the denominator is 0.
int MulDiv(int number, int numerator, int denominator);
// numerator / denominator rounded to the nearest integer, halves to the even neighbour; exact,
// so that 12.5 always gives 12. The denominator must not be 0.
int RoundHalfEven(long long numerator, long long denominator);
int RoundHalfEven(double value);

inline constexpr int kDesignDpi = 96;
// A font size in points as pixels at the design resolution.
int PointsToPixels(int points);
// The size of `font` in points, whether it was given in points or in pixels.
int FontPoints(const QFont& font);
// Sets the size of `font` in points, or in the matching pixels when it was sized in pixels.
void SetFontPoints(QFont& font, int points);

// A control with its own rule for scaling by M/D; others get ScaleControlBounds.
class ScalableControl {
public:
    virtual ~ScalableControl() = default;
    virtual void ChangeScale(int M, int D) = 0;
};

// The default scaling of one control: its left and top, its right and bottom edges and, when it
// has a font of its own, the font size, each multiplied by M/D with MulDiv.
void ScaleControlBounds(QWidget* control, int M, int D);

// The controls a form or panel was built with: its descendant widgets that carry a name. Parts
// that Qt widgets make for themselves (viewports, scroll bars, unnamed or "qt_" children) are
// not controls of the form. Depth first, in creation order.
std::vector<QWidget*> DesignedControls(QWidget* owner);

// Scales every designed control of `root` by M/D, each by its own rule when it has one.
void ScaleBy(QWidget* root, int M, int D);
