// The side bar of the frame's image panel: a title button over a flat list of entries, each with
// a text and a screen number (-1 leads nowhere). It lists the interview's sections while a section
// screen shows, and the worksheets of an open group when the frame puts them there.
#pragma once

#include <QListWidget>
#include <QString>
#include <QWidget>

class QPushButton;

// The list reports the entry under the mouse when the button is released (-1: none).
class TNavigatorTree : public QListWidget {
    Q_OBJECT
public:
    explicit TNavigatorTree(QWidget* parent = nullptr);

signals:
    void entryMouseUp(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TNavigatorBar : public QWidget {
    Q_OBJECT
public:
    explicit TNavigatorBar(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);

    void Clear();
    void AddEntry(const QString& text, int screen);
    int Count() const;
    QString EntryText(int index) const;
    int EntryScreen(int index) const;

    // -1 when nothing is selected.
    int Selected() const;
    void SetSelected(int index);
    void ClearSelection();

    QPushButton* TitleButton() const { return title_; }
    TNavigatorTree* Tree() const { return tree_; }

signals:
    // The mouse was released over entry `index`.
    void entryMouseUp(int index);

private:
    QPushButton* title_ = nullptr;
    TNavigatorTree* tree_ = nullptr;
};
