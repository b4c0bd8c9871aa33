// The parts of TXGrid: the in-place editor of the current cell, the drop-down list of a pick-list
// column, the title row and the painter of the data cells. They carry no object names: they are
// parts of the grid, not controls of the form that scaling and resizing would move on their own.
#pragma once

#include <functional>

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>

class QAbstractScrollArea;
class QToolButton;
class TXGrid;

// The view's scroll bars look as the application's style draws them, painted so that the raster
// engine draws them on the painting thread instead of handing parts to worker threads.
void ClipScrollBarPainting(QAbstractScrollArea* view);

class TXGridInplaceEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class Button { None, DropDown, Ellipsis };

    explicit TXGridInplaceEdit(TXGrid* grid);

    void SetButton(Button kind);
    Button ButtonKind() const { return kind_; }
    QToolButton* ButtonWidget() const { return button_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButton();

    TXGrid* grid_;
    QToolButton* button_;
    Button kind_ = Button::None;
};

class TPopupListbox : public QListWidget {
    Q_OBJECT

public:
    explicit TPopupListbox(TXGrid* grid);

    // Milliseconds of a steady clock; the incremental search starts anew after a pause.
    std::function<qint64()> Clock;
    static constexpr qint64 kSearchPause = 2000;
    static constexpr int kMaxSearch = 32;

    const QString& SearchText() const { return search_; }
    void Open(const QStringList& entries, const QString& cellText, QRect cellOnScreen, int rows, int minWidth);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Search(QChar ch);

    TXGrid* grid_;
    QString search_;
    qint64 lastKey_ = 0;
    bool pressedInside_ = false;
};

class TXGridTitleRow : public QHeaderView {
    Q_OBJECT

public:
    explicit TXGridTitleRow(TXGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TXGrid* grid_;
};

class TXGridCellPainter : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TXGridCellPainter(TXGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TXGrid* grid_;
};
