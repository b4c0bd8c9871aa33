/*
 * Builds the side bar as a title button stacked over a single-selection list, and stores each
 * entry's screen number in its item's user-role data. A mouse release in the list becomes a row
 * index and is passed on as the bar's own signal. Selection is read and set by row, and an
 * out-of-range row clears it.
 */
#include "navigator_bar.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each entry's screen number is stored under this data role, and EntryScreen reads it back from
// there.
constexpr int kScreenRole = Qt::UserRole;
}  // namespace

TNavigatorTree::TNavigatorTree(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
}

void TNavigatorTree::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, so the click's selection is already made when the signal fires.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A release over empty space below the entries gives -1.
    emit entryMouseUp(index.isValid() ? index.row() : -1);
}

TNavigatorBar::TNavigatorBar(QWidget* parent) : QWidget(parent)
{
    title_ = new QPushButton(QStringLiteral("FTB Navigator"), this);
    title_->setObjectName(QStringLiteral("fcNavTitle"));
    title_->setFocusPolicy(Qt::NoFocus);
    tree_ = new TNavigatorTree(this);
    tree_->setObjectName(QStringLiteral("fcNavigator"));
    tree_->setAccessibleName(QStringLiteral("FTB Navigator"));
    QPalette p = tree_->palette();
    p.setColor(QPalette::Base, QColor(0x00, 0x00, 0x80));  // navy
    p.setColor(QPalette::Text, Qt::white);
    tree_->setPalette(p);
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(true);
    tree_->setFont(f);
    connect(tree_, &TNavigatorTree::entryMouseUp, this, &TNavigatorBar::entryMouseUp);
    // A layout places the parts, so the frame's proportional resizing leaves them alone.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(tree_, 1);
}

QString TNavigatorBar::Title() const { return title_->text(); }
void TNavigatorBar::SetTitle(const QString& title) { title_->setText(title); }

void TNavigatorBar::Clear() { tree_->clear(); }

void TNavigatorBar::AddEntry(const QString& text, int screen)
{
    // Giving the list as parent appends the item and hands its ownership to the list.
    auto* item = new QListWidgetItem(text, tree_);
    item->setData(kScreenRole, screen);
}

int TNavigatorBar::Count() const { return tree_->count(); }

QString TNavigatorBar::EntryText(int index) const
{
    const QListWidgetItem* item = tree_->item(index);
    return item ? item->text() : QString();
}

int TNavigatorBar::EntryScreen(int index) const
{
    const QListWidgetItem* item = tree_->item(index);
    // A missing row gives -1, the same as an entry that leads nowhere.
    return item ? item->data(kScreenRole).toInt() : -1;
}

int TNavigatorBar::Selected() const
{
    const QList<QListWidgetItem*> items = tree_->selectedItems();
    return items.isEmpty() ? -1 : tree_->row(items.first());
}

void TNavigatorBar::SetSelected(int index)
{
    if (index < 0 || index >= tree_->count()) {
        ClearSelection();
        return;
    }
    // ClearAndSelect leaves this as the only selected row.
    tree_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TNavigatorBar::ClearSelection()
{
    tree_->clearSelection();
    // The current row is reset as well, not only the selection.
    tree_->setCurrentRow(-1, QItemSelectionModel::Clear);
}
