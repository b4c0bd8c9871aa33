// TXGrid: the in-place editor, typing rules, the keys of the grid and the pick list.
#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

#include "prompts.h"
#include "win1252.h"
#include "win1252_validator.h"
#include "xgrid.h"
#include "xgrid_parts.h"

namespace {

// The number of rows a pick list shows when the column's definition gives none.
constexpr int kDefaultDropDownRows = 8;

// True for exactly one character above space that is not DEL.
bool IsPrintable(const QString& text)
{
    return text.size() == 1 && text[0].unicode() > 32 && text[0].unicode() != 127;
}

// Keys that only move between cells or between controls.
bool MovesOnly(int key)
{
    // The keys still allowed in a read-only row.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default: return false;
    }
}

}  // namespace

// ---- the in-place editor ----

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid* grid) : QLineEdit(grid->viewport()), grid_(grid)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setValidator(new Win1252Validator(this));
    button_ = new QToolButton(this);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    button_->hide();
    // The button never takes the focus, so clicking it keeps the focus in the grid; its clicks go
    // to ButtonClicked.
    connect(button_, &QToolButton::clicked, grid_, &TXGrid::ButtonClicked);
    // textEdited fires only for the user's edits, so each keystroke reaches the cell through
    // EditorEdited while programmatic setText does not.
    connect(this, &QLineEdit::textEdited, grid_, &TXGrid::EditorEdited);
}

void TXGridInplaceEdit::SetButton(Button kind)
{
    kind_ = kind;
    button_->setVisible(kind != Button::None);
    button_->setArrowType(kind == Button::DropDown ? Qt::DownArrow : Qt::NoArrow);
    button_->setText(kind == Button::Ellipsis ? QStringLiteral("...") : QString());
    PlaceButton();
}

// The button takes one scroll-bar width at the right edge, or no width when hidden, and the text
// margin keeps the text clear of it.
void TXGridInplaceEdit::PlaceButton()
{
    const int width = kind_ == Button::None ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    button_->setGeometry(this->width() - width, 0, width, height());
    // The text keeps 2 pixels from the edges and clear of the button.
    setTextMargins(0, 0, width, 0);
}

void TXGridInplaceEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

// In a read-only row the context menu is refused, and so is every key except those in MovesOnly.
// Each refused key calls OnReadOnlyKey.
bool TXGridInplaceEdit::event(QEvent* event)
{
    // A read-only row: moving on is all the editor allows, not even its menu's paste or cut.
    if (grid_->RowIsReadOnly(grid_->Row())) {
        if (event->type() == QEvent::ContextMenu)
            return true;
        if (event->type() == QEvent::KeyPress && !MovesOnly(static_cast<QKeyEvent*>(event)->key())) {
            if (grid_->OnReadOnlyKey)
                grid_->OnReadOnlyKey(grid_, grid_->Col(), grid_->Row());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Focus navigation would otherwise take Tab before keyPressEvent sees it, so Tab is routed
        // to keyPressEvent here.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);  // the grid moves between cells instead of leaving
            return true;
        }
    }
    // Accepting the override for Ctrl+Insert, Ctrl+Delete, Ctrl+Return and Ctrl+Enter, and for
    // Alt+Up and Alt+Down, keeps window shortcuts from taking these keys. They then arrive as key
    // presses for the grid.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers();
        const bool ctrl = mods & Qt::ControlModifier;
        const bool alt = mods & Qt::AltModifier;
        if ((ctrl && (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Return ||
                      key->key() == Qt::Key_Enter)) ||
            (alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

// Printable characters with Ctrl, Alt or Meta are ignored so they reach the parents as shortcuts.
// Otherwise the grid decides: true means it handled or refused the key. A replacement character,
// such as "a" turned into "A" in an upper-case column, is fed to the line edit as a new event with
// the same key.
void TXGridInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (IsPrintable(typed) && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();  // a shortcut, not a character
        return;
    }
    QString insert;
    if (grid_->EditorKeyPress(event, insert)) {
        return;
    }
    if (!insert.isEmpty() && insert != typed) {
        QKeyEvent converted(event->type(), event->key(), event->modifiers(), insert, event->isAutoRepeat(),
                            event->count());
        QLineEdit::keyPressEvent(&converted);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TXGridInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    // The grid acts on Ctrl+Insert and Ctrl+Delete when they are released.
    QLineEdit::keyReleaseEvent(event);
    grid_->EditorKeyRelease(event);
}

void TXGridInplaceEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    grid_->EditorFocusIn(event->reason());
}

void TXGridInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    grid_->EditorFocusOut(event->reason());
}

// ---- typing and keys ----

void TXGrid::EditorEdited(const QString& text)
{
    // Ignores edits made while the editor is being filled, so only the user's typing marks the
    // grid modified.
    if (syncing_) {
        return;
    }
    syncing_ = true;
    SetCells(col_, row_, text);
    syncing_ = false;
    modified_ = true;
}

// Decides whether a typed character may enter the current cell and in what form. Characters
// without a Windows-1252 code, and any typing into a read-only or locked column, beep and are
// refused.
bool TXGrid::FilterTyped(QChar ch, QString& insert)
{
    const auto code = CharToWin1252(ch);
    const TXGridColumn& column = current_;
    if (!code || column.readOnly || column.locked) {
        CurrentPrompts().Beep();
        return false;
    }
    char c = static_cast<char>(*code);
    const QString text = editor_->text();
    const bool selected = editor_->hasSelectedText();
    const int decimals = column.Decimals();
    const int maxLength = column.maxLength;
    bool refused = false;
    // Example: with maxLength 8 and 2 decimals, once "12345" is typed with no point, the next
    // place is kept for the point, so a digit is refused and only "." passes.
    if (column.kind == TXGridKind::Number && decimals > 0 && maxLength > 0 && !selected &&
        text.size() == maxLength - decimals - 1 && !text.contains(QLatin1Char('.')) && c != '.') {
        refused = true;  // the last place before the decimals is the decimal separator's
    }
    // A leading minus does not count towards the length, matching the extra place
    // ShowCurrentInEditor adds to the editor's limit.
    const int counted = static_cast<int>(text.size()) - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
    // With a selection the typed character replaces it, so the length tests are skipped.
    if (maxLength > 0 && counted >= maxLength && !selected) {
        refused = true;
    }
    if (!refused) {
        switch (column.kind) {
        case TXGridKind::Number:
            // A second minus or point is refused; where the minus stands in the text is not
            // tested.
            refused = !InSet(column.chars, c) || ((c == '-' || c == '.') && text.contains(QLatin1Char(c)));
            break;
        case TXGridKind::Date: refused = !InSet(column.chars, c); break;
        case TXGridKind::Text:
        case TXGridKind::BusinessNumber:
        case TXGridKind::TaxFileNumber: {
            // The case conversion is kept only when the converted character still has a
            // Windows-1252 code. The character set is then tested on that converted character.
            QChar converted = ch;
            if (column.LetterCase() == TXGridCase::Upper) {
                converted = ch.toUpper();
            } else if (column.LetterCase() == TXGridCase::Lower) {
                converted = ch.toLower();
            }
            if (const auto convertedCode = CharToWin1252(converted)) {
                ch = converted;
                c = static_cast<char>(*convertedCode);
            }
            refused = column.chars.any() && !InSet(column.chars, c);
            break;
        }
        }
    }
    if (refused) {
        CurrentPrompts().Beep();
        return false;
    }
    insert = QString(ch);
    return true;
}

// Returns true when the grid consumes the key and false to let the line edit handle it. When
// false, insert may hold a replacement character.
bool TXGrid::EditorKeyPress(QKeyEvent* event, QString& insert)
{
    const auto mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool fixed = current_.readOnly || current_.locked;
    const QString text = editor_->text();
    // With the caret at either end of the text (or everything selected) the arrows move between
    // cells, as they do in the grid.
    const int length = static_cast<int>(text.size());
    const int selLength = static_cast<int>(editor_->selectedText().size());
    const int selStart = selLength > 0 ? editor_->selectionStart() : editor_->cursorPosition();
    // Example: with text "abc", the caret at 3 and no selection give rightSide but not leftSide.
    // With all three characters selected both sides hold, so either arrow leaves the cell.
    const bool leftSide = selStart == 0 && (selLength == 0 || selLength == length);
    const bool rightSide = (selStart == 0 || selLength == 0) && selStart + selLength == length;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab leaves the grid for the next or previous control, while plain Tab moves between
        // cells.
        if (ctrl) {
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !shift);
        } else {
            TabMove(event->key() == Qt::Key_Tab && !shift);
        }
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Alt+Up and Alt+Down open the pick list, or close it accepting the choice, only in
        // pick-list columns; elsewhere they are swallowed.
        if (alt) {
            if (current_.IsPickListColumn()) {
                if (ListVisible()) {
                    CloseUp(true);
                } else {
                    DropDown();
                }
            }
            return true;
        }
        VerticalMove(event->key() == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // A page is as many default-height rows as fit in the viewport, at least one. Example: a
        // viewport 200 pixels high with 20-pixel rows gives 10 rows.
        const int page = std::max(1, viewport()->height() / std::max(1, defaultRowHeight_));
        VerticalMove(event->key() == Qt::Key_PageDown ? page : -page);
        return true;
    }
    case Qt::Key_Left:
        if (leftSide && !shift) {
            MoveCurrent(std::max(FixedCols(), col_ - 1), row_, true);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (rightSide && !shift) {
            MoveCurrent(std::min(ColCount() - 1, col_ + 1), row_, true);
            return true;
        }
        return false;
    case Qt::Key_Home:
        if (ctrl) {
            MoveCurrent(FixedCols(), FixedRows(), true);
            return true;
        }
        if (leftSide && !shift) {
            MoveCurrent(FixedCols(), row_, true);
            return true;
        }
        return false;
    case Qt::Key_End:
        if (ctrl) {
            MoveCurrent(ColCount() - 1, RowCount() - 1, true);
            return true;
        }
        if (rightSide && !shift) {
            MoveCurrent(ColCount() - 1, row_, true);
            return true;
        }
        return false;
    case Qt::Key_Backspace:
        // In a pick-list column, Backspace clears the whole cell rather than one character, since
        // its value comes from the list.
        if (current_.IsPickListColumn() && !ListVisible()) {
            editor_->clear();
            SetCells(col_, row_, QString());
            modified_ = true;
            return true;
        }
        // In read-only or locked columns Backspace is swallowed.
        if (fixed) {
            return true;
        }
        modified_ = true;
        return false;
    case Qt::Key_Insert:
        if (ctrl) {
            return true;  // acts when the key is released
        }
        modified_ = true;
        return false;
    case Qt::Key_Delete:
        // Ctrl+Delete acts on release. Plain Delete goes to the line edit unless the column is
        // read-only or locked.
        return ctrl || fixed;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl && current_.IsEllipsisColumn()) {
            if (OnElippsisclicked) {
                OnElippsisclicked(this, col_, row_);
            }
            return true;
        }
        return false;
    default: break;
    }
    const QString typed = event->text();
    // Keys without a single character, and DEL, go to the line edit unchanged.
    if (typed.size() != 1 || typed[0].unicode() == 127) {
        return false;
    }
    if (typed[0].unicode() <= 32) {
        return fixed;  // control characters and space pass, except into a locked column
    }
    return !FilterTyped(typed[0], insert);
}

// Only a release with Ctrl held and no auto-repeat acts, so holding the keys inserts or deletes a
// single row.
void TXGrid::EditorKeyRelease(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->isAutoRepeat()) {
        return;
    }
    if (event->key() == Qt::Key_Insert) {
        InsertRow(row_);
    } else if (event->key() == Qt::Key_Delete) {
        DeleteCurrentRow();
    }
}

void TXGrid::AddRow() { SetRowCount(RowCount() + 1); }

// A forward Tab from lastTabStop_ in the last row first adds a row when rowAutoInc_ is on. The
// search below then continues onto the new row rather than wrapping to the top.
void TXGrid::TabMove(bool forward)
{
    if (forward && rowAutoInc_ && row_ == RowCount() - 1 && col_ == lastTabStop_) {
        AddRow();
    }
    if (!HasTabStop()) {
        return;
    }
    int c = col_;
    int r = row_;
    // Steps one cell at a time, wrapping columns into the next or previous row and rows around the
    // grid. It stops at a tab-stop column or back at the starting column. Example: with 3 columns
    // and column 2 read-only, a forward step from (1, r) skips column 2 and lands on (0, r+1).
    do {
        if (forward) {
            if (++c >= ColCount()) {
                c = FixedCols();
                if (++r >= RowCount()) {
                    r = FixedRows();
                }
            }
        } else if (--c < FixedCols()) {
            c = ColCount() - 1;
            if (--r < FixedRows()) {
                r = RowCount() - 1;
            }
        }
    } while (!Column(c).TabStop() && c != col_);
    MoveCurrent(c, r, true);
}

void TXGrid::VerticalMove(int delta)
{
    // Only a single step down from the last row adds a row; a page down is clamped to the last
    // row.
    if (delta == 1 && rowAutoInc_ && row_ == RowCount() - 1) {
        AddRow();
    }
    MoveCurrent(col_, std::clamp(row_ + delta, FixedRows(), RowCount() - 1), true);
}

void TXGrid::DeleteCurrentRow()
{
    if (doNotDelete_) {
        ShowError("Row deletion not allowed on this grid");
        return;
    }
    if (RowCount() <= FixedRows()) {
        return;
    }
    if (CurrentPrompts().Message(PromptIcon::Question, PromptButtons::OkCancel, PromptAnswer::Ok, "Confirm",
                                 "Are you sure you want to delete this row?") != PromptAnswer::Ok) {
        return;
    }
    // When a single data row is left, an empty row is appended first and the current row then
    // deleted, so one data row remains.
    if (RowCount() == FixedRows() + 1) {
        InsertRow(RowCount());  // the grid keeps one data row
    }
    DeleteRow(row_);
    modified_ = true;
}

// Handles the editor's button. An ellipsis column raises OnElippsisclicked; other columns toggle
// the pick list, and closing it this way takes no entry.
void TXGrid::ButtonClicked()
{
    if (current_.IsEllipsisColumn()) {
        if (OnElippsisclicked) {
            OnElippsisclicked(this, col_, row_);
        }
    } else if (ListVisible()) {
        CloseUp(false);
    } else {
        DropDown();
    }
}

// ---- the pick list ----

bool TXGrid::ListVisible() const { return popup_ && popup_->isVisible(); }

TPopupListbox* TXGrid::PopupList()
{
    if (!popup_) {
        popup_ = new TPopupListbox(this);
    }
    return popup_;
}

// The handler may replace the entries, and the result is stored in both the column record and
// current_. An empty list opens nothing.
void TXGrid::DropDown()
{
    if (!current_.IsPickListColumn() || ListVisible()) {
        return;
    }
    std::vector<std::string> entries = Column(col_).pickList;
    if (OnPicklistDropdown) {
        OnPicklistDropdown(this, col_, row_, entries);
        columns_[static_cast<std::size_t>(col_)].pickList = entries;
        current_.pickList = entries;
    }
    if (entries.empty()) {
        return;
    }
    QStringList items;
    for (const std::string& entry : entries) {
        items << FromWin1252(entry);
    }
    // Shows the column's dropDownRows, or kDefaultDropDownRows when that is 0, but never more rows
    // than there are entries.
    const int rows = std::min<int>(static_cast<int>(items.size()),
                                   current_.dropDownRows > 0 ? current_.dropDownRows : kDefaultDropDownRows);
    // The editor's rectangle in screen coordinates, since the list opens as a popup window.
    const QRect cell(editor_->mapToGlobal(QPoint(0, 0)), editor_->size());
    TPopupListbox* popup = PopupList();
    popup->setFont(editor_->font());
    popup->setPalette(editor_->palette());
    popup->Open(items, editor_->text(), cell, rows, editor_->width());
}

// The selection is read before the list is hidden, and the focus returns to the editor in both
// cases. An accepted entry is cut to the column's length and stored. The user then moves to the
// next cell, wrapping to the first column of the next row, and a row is added when that was the
// last row.
void TXGrid::CloseUp(bool accept)
{
    if (!ListVisible()) {
        return;
    }
    const QList<QListWidgetItem*> selected = popup_->selectedItems();
    const QListWidgetItem* chosen = selected.isEmpty() ? nullptr : selected.first();
    const QString entry = accept && chosen ? chosen->text() : QString();
    popup_->hide();
    if (!editor_->hasFocus()) {
        editor_->setFocus(Qt::PopupFocusReason);
    }
    if (!accept || !chosen) {
        return;
    }
    SetCells(col_, row_, FromWin1252(current_.CutToLength(ToWin1252Lossy(entry))));
    modified_ = true;
    int nextCol = col_ + 1;
    int nextRow = row_;
    if (nextCol >= ColCount()) {
        nextCol = FixedCols();
        if (++nextRow >= RowCount()) {
            AddRow();
        }
    }
    MoveCurrent(nextCol, nextRow, true);
}

TPopupListbox::TPopupListbox(TXGrid* grid) : QListWidget(grid), grid_(grid)
{
    setWindowFlags(Qt::Popup);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Milliseconds of a steady clock, used to time the pauses between search keys.
    Clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

void TPopupListbox::Open(const QStringList& entries, const QString& cellText, QRect cell, int rows, int minWidth)
{
    clear();
    addItems(entries);
    search_.clear();
    pressedInside_ = false;
    // Every entry that begins with the cell's text is selected in turn: the last one stays.
    setCurrentRow(-1);
    clearSelection();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(cellText)) {
            setCurrentRow(i);
        }
    }
    const int rowHeight = std::max(1, sizeHintForRow(0));
    const int frame = 2 * frameWidth();
    int width = minWidth;
    for (const QString& entry : entries) {
        // The list is at least as wide as the cell and wide enough for each entry plus 10 pixels
        // and the frame. A scroll bar's width is added when not every entry fits.
        width = std::max(width, fontMetrics().horizontalAdvance(entry) + 10 + frame);
    }
    if (rows < entries.size()) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    }
    const int height = rows * rowHeight + frame;
    const QScreen* screen = QGuiApplication::screenAt(cell.center());
    const QRect bounds = (screen ? screen : QGuiApplication::primaryScreen())->geometry();
    int top = cell.bottom() + 1;
    // The list opens below the cell and moves above it when it would pass the bottom of the cell's
    // screen.
    if (top + height > bounds.bottom() + 1) {
        top = cell.top() - height;  // no room below the cell
    }
    setGeometry(cell.left(), top, width, height);
    show();
    setFocus(Qt::PopupFocusReason);
    if (currentItem()) {
        scrollToItem(currentItem());
    }
}

// Each key typed within kSearchPause milliseconds of the previous one extends the search text, up
// to kMaxSearch characters; a longer pause starts over. The first entry that begins with the text,
// ignoring case, becomes current.
void TPopupListbox::Search(QChar ch)
{
    const qint64 now = Clock();
    if (now - lastKey_ > kSearchPause) {
        search_.clear();
    }
    lastKey_ = now;
    if (search_.size() < kMaxSearch) {
        search_ += ch;
    }
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text().startsWith(search_, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
    }
}

void TPopupListbox::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: grid_->CloseUp(true); return;
    case Qt::Key_Escape:
        search_.clear();
        grid_->CloseUp(false);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            grid_->CloseUp(true);
            return;
        }
        QListWidget::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: QListWidget::keyPressEvent(event); return;
    // Backspace only restarts the search.
    case Qt::Key_Backspace: search_.clear(); return;
    default: break;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() != 127) {
        Search(typed[0]);
    }
}

// Records whether the press fell inside the list, so the release that follows the click that
// opened it is not taken as a choice.
void TPopupListbox::mousePressEvent(QMouseEvent* event)
{
    pressedInside_ = viewport()->rect().contains(event->position().toPoint());
    QListWidget::mousePressEvent(event);
}

// A release over an entry chooses it. A release anywhere else closes the list without a choice.
void TPopupListbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressedInside_) {
        return;  // the release of the click that opened the list
    }
    pressedInside_ = false;
    const QPoint at = event->position().toPoint();
    QListWidgetItem* under = itemAt(at);
    if (viewport()->rect().contains(at) && under) {
        setCurrentItem(under);
        grid_->CloseUp(true);
    } else {
        grid_->CloseUp(false);
    }
}
