// TXGrid: moving the current cell, the cell check of each column kind, and the grid's focus.
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

#include "date_text.h"
#include "focus_settle.h"
#include "identifiers.h"
#include "number_format.h"
#include "prompts.h"
#include "win1252.h"
#include "xgrid.h"
#include "xgrid_parts.h"

// Goes through MoveCurrent with the check on, so the cell being left is validated and its exit
// handler runs first. Returns false when the check fails and the current cell stays.
bool TXGrid::SelectCell(int col, int row) { return MoveCurrent(col, row, true); }

// Unlike MoveCurrent, skips the check, the exit handler, the tab-stop search and the pick-list
// refresh. Targets are clamped, so row 0 becomes row 1 because the title row cannot be current.
void TXGrid::EnterCell(int col, int row)
{
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    if (OnEnterCell) {
        OnEnterCell(this, col, row);
    }
    col_ = col;
    row_ = row;
    current_ = Column(col);
    // A non-empty character set strips the characters it does not accept before the editor shows
    // the text. An empty set accepts everything, so the text is left unchanged.
    if (current_.chars.any()) {
        SetCells(col, row, FromWin1252(FilterBySet(CellText(col, row), current_.chars)));
    }
    // The view's rows start at the first data row, so grid row r is view row r - 1.
    setCurrentCell(row - 1, col);
    ShowCurrentInEditor();
}

// Shared by every move. Clamps the target, checks the cell being left when asked, and lets
// OnEnterCell see the target. It then steps right to a tab-stop column, wrapping to column 0,
// copies that column's record into current_ and refreshes the editor.
bool TXGrid::MoveCurrent(int col, int row, bool check)
{
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    // While the grid is taking the focus there is no cell being left, so the check is skipped.
    if (check && !entering_) {
        // Reselecting the current cell reports success without running the check or any handler.
        if (col == col_ && row == row_) {
            return true;
        }
        int toCol = col;
        int toRow = row;
        if (!CheckCell(toCol, toRow)) {
            return false;
        }
        // The exit handler may send the user elsewhere.
        col = std::clamp(toCol, 0, ColCount() - 1);
        row = std::clamp(toRow, FixedRows(), RowCount() - 1);
    }
    if (OnEnterCell) {
        OnEnterCell(this, col, row);
    }
    // The guard is needed because the loop cannot end when no column is a tab stop. Example: with
    // 3 columns, column 2 read-only and target 2, col goes from 2 to 0.
    if (HasTabStop()) {
        while (!Column(col).TabStop()) {
            col = col + 1 >= ColCount() ? FixedCols() : col + 1;
        }
    }
    col_ = col;
    row_ = row;
    current_ = Column(col);
    // Columns that must match their list get fresh entries on entry, so the list offered is the
    // one the check will require.
    if (current_.MustMatchPickList()) {
        RefreshPickList(col, row);
    }
    if (current_.chars.any()) {
        SetCells(col, row, FromWin1252(FilterBySet(CellText(col, row), current_.chars)));
    }
    setCurrentCell(row - 1, col);
    ShowCurrentInEditor();
    return true;
}

// The handler may rewrite the list in place. The result is stored in the column record and, for
// the current column, also in current_, which otherwise changes only on the next move.
void TXGrid::RefreshPickList(int col, int row)
{
    if (!OnPicklistDropdown) {
        return;
    }
    std::vector<std::string> entries = Column(col).pickList;
    OnPicklistDropdown(this, col, row, entries);
    columns_[static_cast<std::size_t>(col)].pickList = entries;
    if (col == col_) {
        current_.pickList = std::move(entries);
    }
}

void TXGrid::Complain(const std::string& message)
{
    CurrentPrompts().Beep();
    ShowError(message);
}

// With no handler the move is allowed. The handler may redirect the move through toCol and toRow,
// or cancel it by clearing the flag.
bool TXGrid::RaiseExitCell(int& toCol, int& toRow)
{
    if (!OnExitCell) {
        return true;
    }
    bool enterExitCell = true;
    OnExitCell(this, col_, row_, toCol, toRow, enterExitCell);
    return enterExitCell;
}

// Validates and normalises the current cell and writes the normalised text back, then lets
// OnExitCell decide. False keeps the user in the cell. After the pick-list test, empty cells and
// text columns go straight to the exit handler.
bool TXGrid::CheckCell(int& toCol, int& toRow)
{
    const int c = col_;
    const int r = row_;
    // A current cell beyond the grid's shape, left over after the grid shrank, has nothing to
    // check.
    if (c >= ColCount() || r >= RowCount()) {
        return true;
    }
    // An empty cell passes. A filled cell must equal some entry after that entry is cut to the
    // column's maximum length, which is how a chosen entry is stored.
    if (Column(c).MustMatchPickList()) {
        RefreshPickList(c, r);
        const TXGridColumn& column = Column(c);
        const std::string cell = CellText(c, r);
        if (!cell.empty() && std::none_of(column.pickList.begin(), column.pickList.end(), [&](const std::string& entry) {
                return column.CutToLength(entry) == cell;
            })) {
            Complain("Entry must match one of the picklist entries");
            return false;
        }
    }
    // Fetched again because RefreshPickList may have replaced the column's list.
    const TXGridColumn& column = Column(c);
    const std::string cell = CellText(c, r);
    if (Trim(cell).empty() || column.kind == TXGridKind::Text) {
        return RaiseExitCell(toCol, toRow);
    }
    // Equal minimum and maximum, both 0 by default, mean the column has no range.
    const bool ranged = column.minimum != column.maximum;
    const auto inRange = [&](long double v) { return !ranged || (v >= column.minimum && v <= column.maximum); };
    switch (column.kind) {
    case TXGridKind::BusinessNumber:
        if (!IsValidABN(cell)) {
            Complain("Invalid Australian Business Number (ABN)");
            return false;
        }
        SetCells(c, r, FromWin1252(DisplayABN(cell)));
        return RaiseExitCell(toCol, toRow);
    case TXGridKind::TaxFileNumber:
        if (!IsValidTFN(cell)) {
            Complain("Invalid Tax File Number (TFN)");
            return false;
        }
        SetCells(c, r, FromWin1252(DisplayTFN(cell)));
        return RaiseExitCell(toCol, toRow);
    case TXGridKind::Date: {
        std::string entry = Trim(cell);
        // Six or eight bare digits are first expanded into date text. The expansion is written to
        // the cell before parsing, so the user sees it even when parsing then fails.
        if ((entry.size() == 6 || entry.size() == 8) && AllDigits(entry)) {
            entry = ExpandDigitDate(entry);
            SetCells(c, r, FromWin1252(entry));
        }
        const auto day = ParseDateText(entry);
        if (!day) {
            Complain("Enter date in dd/mm/yyyy format");
            return false;
        }
        lastDate_ = *day;
        SetCells(c, r, FromWin1252(DateCellText(*day)));
        return RaiseExitCell(toCol, toRow);
    }
    case TXGridKind::Number: {
        // This first range test reads the raw text, with unreadable text counting as 0. The test
        // is repeated below on the value read from the filtered text.
        if (!inRange(NumberOrDefault(cell, 0))) {
            Complain("Value must be between " + FormatGeneral(column.minimum) + " and " + FormatGeneral(column.maximum));
            return false;
        }
        const int decimals = column.Decimals();
        const std::size_t point = cell.find('.');
        // This is only a warning and the value is still accepted. Example: maxLength 8 with 2
        // decimals allows the point up to index 5; "123456.78" has it at index 6, so 7 > 6 warns.
        if (decimals > 0 && column.maxLength > 0 && point != std::string::npos &&
            static_cast<int>(point) + 1 > column.maxLength - decimals) {
            CurrentPrompts().Beep();
            CurrentPrompts().Message(PromptIcon::Warning, PromptButtons::Ok, PromptAnswer::Ok, "Warning",
                                     "Value of \"" + cell + "\" with two decimal places\rexceeds allowed number of digits (" +
                                         std::to_string(column.maxLength) + ")");
        }
        // Characters the column does not accept are dropped before the value is read; text reduced
        // to nothing reads as 0.
        const std::string reduced = FilterBySet(cell, column.chars);
        long double value = 0;
        if (!reduced.empty()) {
            value = NumberOrDefault(reduced, std::nanl(""));
            // An unreadable entry is emptied and the focus is pulled back to the editor, because
            // the check may run while the focus is already elsewhere.
            if (std::isnan(value)) {
                Complain(cell + " is an invalid numeric entry. Please re-enter amount before continuing.");
                SetCells(c, r, QString());
                TakeFocusBack();
                return false;
            }
        }
        // Any magnitude up to the zero-entered marker, 0 included, is stored as the marker. This
        // keeps a typed zero apart from an empty cell.
        if (std::fabs(value) <= kZeroEntered) {
            value = kZeroEntered;
        }
        if (!inRange(value)) {
            Complain("Invalid numeric entry");
            return false;
        }
        // lastNumber_ changes only here, after every test has passed.
        lastNumber_ = value;
        SetCells(c, r, FromWin1252(NumberCellText(value, column)));
        return RaiseExitCell(toCol, toRow);
    }
    case TXGridKind::Text: break;
    }
    return RaiseExitCell(toCol, toRow);
}

// isAncestorOf covers the in-place editor and any other child of the grid, but not the pick list,
// which opens as a popup window.
bool TXGrid::InsideGrid(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

// syncing_ is held while the editor is filled so EditorEdited does not write back into the cell.
// The editor then takes the cell's place and the view scrolls to it.
void TXGrid::ShowCurrentInEditor()
{
    if (!editor_) {
        return;
    }
    syncing_ = true;
    const bool fixed = current_.readOnly || current_.locked;
    editor_->setReadOnly(fixed);
    int limit = current_.maxLength;
    if (limit > 0 && current_.kind == TXGridKind::Number && InSet(current_.chars, '-')) {
        ++limit;  // a leading minus does not count
    }
    // A column without a limit gets 32767, the line edit's own default maximum length.
    editor_->setMaxLength(limit > 0 ? limit : 32767);
    editor_->SetButton(current_.IsEllipsisColumn()   ? TXGridInplaceEdit::Button::Ellipsis
                       : current_.IsPickListColumn() ? TXGridInplaceEdit::Button::DropDown
                                                     : TXGridInplaceEdit::Button::None);
    editor_->setText(Cells(col_, row_));
    editor_->selectAll();
    // A screen reader names the cell being typed into as a sighted user reads it: by the title
    // above it and its row.
    editor_->setAccessibleName(QStringLiteral("%1, row %2").arg(Cells(col_, 0).simplified()).arg(row_));
    syncing_ = false;
    PlaceEditor();
    // scrollTo needs a valid index, and a view with no rows or columns has none.
    if (rowCount() > 0 && columnCount() > 0) {
        scrollTo(model()->index(row_ - 1, col_));
    }
}

void TXGrid::PlaceEditor()
{
    // The editor is placed only while the focus is in the grid and the current row exists in the
    // view.
    if (!editor_ || !inside_ || row_ < 1 || row_ > rowCount()) {
        return;
    }
    QRect cell = visualRect(model()->index(row_ - 1, col_));
    // With grid lines shown, the editor stays one pixel inside the cell so the right and bottom
    // lines remain visible.
    if (showGrid()) {
        cell.adjust(0, 0, -1, -1);
    }
    editor_->setGeometry(cell);
}

void TXGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    GridReceivingFocus(event->reason());
}

// refocusing_ and an active exit check both mean the focus returned because of a check, so the
// current cell must not be reset.
void TXGrid::GridReceivingFocus(Qt::FocusReason reason)
{
    if (refocusing_ || ExitCheckScope::Active()) {
        return;
    }
    // When the focus comes in from outside, the move runs with entering_ set. That skips the check
    // of the old cell but still calls OnEnterCell and searches for a tab stop.
    if (!inside_) {
        // The grid starts in the first tab-stop column of the first data row.
        inside_ = true;
        entering_ = true;
        MoveCurrent(FirstTabStop(), FixedRows(), true);
        entering_ = false;
    }
    editor_->show();
    PlaceEditor();
    if (!editor_->hasFocus()) {
        editor_->setFocus(reason == Qt::MouseFocusReason ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    }
}

void TXGrid::EditorFocusIn(Qt::FocusReason reason)
{
    if (!inside_) {
        GridReceivingFocus(reason);
    }
}

// Losing the focus to a popup or another window, or during a refocus or an exit check, does not
// count as leaving the grid. The check runs only when the focus settles outside both the grid and
// its pick list.
void TXGrid::EditorFocusOut(Qt::FocusReason reason)
{
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || refocusing_ ||
        ExitCheckScope::Active() || !inside_) {
        return;
    }
    const QWidget* now = QApplication::focusWidget();
    if (InsideGrid(now) || (now && now->window() == popup_)) {
        return;
    }
    GridLosingFocus();
}

// inside_ is cleared before the check so a TakeFocusBack during the check can set it again; in
// that case the editor stays visible. ExitCheckScope tells the focus handlers a check is running.
void TXGrid::GridLosingFocus()
{
    inside_ = false;
    ExitCheckScope scope;
    int toCol = col_;
    int toRow = row_;
    if (!CheckCell(toCol, toRow)) {
        SetCells(col_, row_, QString());  // a cell that fails on leaving the grid is emptied
    }
    if (!inside_) {
        editor_->hide();
    }
}

// refocusing_ is held only around setFocus, so GridReceivingFocus ignores the focus events that
// call produces.
void TXGrid::TakeFocusBack()
{
    if (editor_->hasFocus()) {
        return;
    }
    inside_ = true;
    refocusing_ = true;
    editor_->show();
    PlaceEditor();
    editor_->setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
}

// Only left clicks on cells count. A click from outside first gives the grid the focus, which may
// run the entry move, and only then moves to the clicked cell with the check.
void TXGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        return;
    }
    if (!inside_) {
        setFocus(Qt::MouseFocusReason);
    }
    // Tested again because taking the focus is what may set inside_.
    if (inside_) {
        MoveCurrent(index.column(), index.row() + 1, true);
        editor_->setFocus(Qt::MouseFocusReason);
    }
}

// Drag selection and double-click editing of the base class are switched off, leaving the in-place
// editor as the only way to edit.
void TXGrid::mouseMoveEvent(QMouseEvent*) {}

void TXGrid::mouseReleaseEvent(QMouseEvent*) {}

void TXGrid::mouseDoubleClickEvent(QMouseEvent*) {}

void TXGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the grid itself only in the moment it takes the focus; the editor handles them.
    // Keys the editor ignores pass on to the grid's parents.
    if (QApplication::focusWidget() == this && inside_ && editor_->isVisible()) {
        editor_->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    event->ignore();
}
