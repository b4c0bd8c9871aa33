// The window of "Your year at a glance": the picture as a widget a person can explore. Hovering a
// band shows its dates and reason; Tab and Shift+Tab move through the bands, Return or a click
// leads to the band's screen. The account of the claim is its text alternative.
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

#include "year_picture.h"

using TJumpToScreen = std::function<void(const ScreenLink&)>;

class TYearGlance : public QWidget {
    Q_OBJECT
public:
    explicit TYearGlance(YearModel model, QWidget* parent = nullptr);

    const YearPicture& Picture() const { return picture_; }
    // The band the keyboard is on; lane -1 before the first Tab.
    BandIndex Current() const { return current_; }
    // Called with the screen of a band the user picks.
    TJumpToScreen OnJump;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetCurrent(BandIndex index);
    void Activate(BandIndex index);

    YearPicture picture_;
    std::vector<BandIndex> order_;
    BandIndex current_;
};

// The window holding the picture, with a Close button; deleted when closed. Picking a band closes
// it and then calls `jump`.
class TYearGlanceDialog : public QDialog {
    Q_OBJECT
public:
    TYearGlanceDialog(YearModel model, TJumpToScreen jump, QWidget* parent = nullptr);
    TYearGlance* Glance() const { return glance_; }

private:
    TYearGlance* glance_;
};
