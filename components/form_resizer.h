// Keeps a form or panel proportional: remembers the geometry of its controls at first layout and
// on each resize moves and sizes them by the ratio of the owner's size to its initial size.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QWidget>

class TFormResizer;

class EResizerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TPostResizeEvent =
    std::function<void(TFormResizer* Sender, QWidget* Comp, double HeightRatio, double WidthRatio)>;

// Labels keep their width when a form is resized: their text does not grow with it.
bool IsLabelFamily(const QWidget* control);

// The remembered geometry of one control.
class TSingleResizer {
public:
    TSingleResizer(QWidget* control, QWidget* owner, bool resizeFonts, int minFontSize, int maxFontSize);

    // The control, or null once it has been destroyed.
    QWidget* Control() const { return control_.data(); }
    // Geometry and font for the owner's current size; `exact` restores the initial values.
    void Resize(double widthRatio, double heightRatio, bool exact);

    int InitialLeft() const { return left_; }
    int InitialTop() const { return top_; }
    int InitialWidth() const { return width_; }
    int InitialHeight() const { return height_; }

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> owner_;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int fontSize_ = 0;  // points
    int ownerHeight_ = 0;
    int ownerWidth_ = 0;
    bool resizeHeight_ = true;
    bool moveLeft_ = true;
    bool moveTop_ = true;
    bool resizeWidth_ = true;
    bool resizeFonts_ = false;
    int minFontSize_ = 8;
    int maxFontSize_ = 48;
};

class TFormResizer : public QObject {
    Q_OBJECT

public:
    // `owner` must be a widget; throws EResizerException otherwise.
    explicit TFormResizer(QObject* owner);
    ~TFormResizer() override;

    bool ResizeFonts = false;
    int MinFontSize = 8;
    int MaxFontSize = 48;
    bool EnforceMinSize = false;
    TPostResizeEvent OnPostResize;

    // Remembers the owner's size and every designed control's geometry (see DesignedControls).
    // Only the first call counts.
    void Initialise();
    bool Initialised() const { return initialised_; }
    // Call from the owner's resize handling.
    void ResizeAll();

    const std::vector<std::unique_ptr<TSingleResizer>>& Resizers() const { return resizers_; }

private:
    QWidget* owner_ = nullptr;
    int initialHeight_ = 0;
    int initialWidth_ = 0;
    bool initialised_ = false;
    std::vector<std::unique_ptr<TSingleResizer>> resizers_;
};
