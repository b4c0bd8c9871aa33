// TXGrid: the editable table of the question screens. Row 0 is the title row (drawn by the
// horizontal header), rows 1 .. RowCount-1 hold data; columns are declared by the lines of
// Display. The current cell is always edited in place; the grid filters keystrokes per column,
// checks a cell when the user leaves it, normalises dates and numbers, inserts and deletes rows
// from the keyboard and adds rows at the end as the user moves past it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QStringList>
#include <QTableWidget>

#include "control_scaling.h"
#include "xgrid_columns.h"

class TXGridInplaceEdit;
class TPopupListbox;
class TXGridTitleRow;
class QKeyEvent;

using TXGriddropdownEvent = std::function<void(QObject* Sender, int Col, int Row, std::vector<std::string>& Picklist)>;
using TXGridCellEvent = std::function<void(QObject* Sender, int Col, int Row)>;
using TXGridExitCellEvent =
    std::function<void(QObject* Sender, int Col, int Row, int& ACol, int& ARow, bool& EnterExitCell)>;

class TXGrid : public QTableWidget, public ScalableControl {
    Q_OBJECT

public:
    explicit TXGrid(QWidget* owner = nullptr);
    ~TXGrid() override;

    // Shape; rows count the title row, so a grid of RowCount r has r - 1 data rows (at least 1).
    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int count);
    static constexpr int FixedCols() { return 0; }
    static constexpr int FixedRows() { return 1; }
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    // Sets every data row to the new height.
    void SetDefaultRowHeight(int height);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);

    // Cells; row 0 is the title row.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    std::string CellText(int col, int row) const;  // Windows-1252

    // The current cell.
    int Col() const { return col_; }
    int Row() const { return row_; }

    bool RowAutoInc() const { return rowAutoInc_; }
    void SetRowAutoInc(bool on) { rowAutoInc_ = on; }
    bool DoNotDelete() const { return doNotDelete_; }
    void SetDoNotDelete(bool on) { doNotDelete_ = on; }
    QColor FixedFontColor() const { return fixedFontColor_; }
    void SetFixedFontColor(const QColor& colour);
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& colour);
    int TempColCount() const { return tempColCount_; }
    void SetTempColCount(int count);
    int TitleLines() const { return titleLines_; }
    void SetTitleLines(int lines);
    int TitleRowHeight() const { return titleHeight_; }
    bool ShowColHints() const { return showColHints_; }
    void SetShowColHints(bool on) { showColHints_ = on; }

    // Column definitions, one line per column. Each line is read at once: titles are written and
    // a bad list of accepted characters is reported.
    const QStringList& Display() const { return display_; }
    void SetDisplay(const QStringList& lines);
    const TXGridColumn& Column(int col) const;

    TXGriddropdownEvent OnPicklistDropdown;
    TXGridCellEvent OnElippsisclicked;
    TXGridCellEvent OnEnterCell;
    TXGridExitCellEvent OnExitCell;

    // The cells of the data rows, row by row, ColCount per row (Windows-1252 texts).
    void LoadFromList(const std::vector<std::string>& cells);
    // Rows that are blank after trimming are left out.
    std::vector<std::string> SaveToList() const;
    // Stable ascending sort of the data rows by a comma-separated list of column numbers.
    void SortByColumns(const std::string& keys);

    // Puts the user into a cell without checking the one being left.
    void EnterCell(int col, int row);
    // Moves the current cell as the user does: checks the cell being left first. False when the
    // check keeps the user where they are.
    bool SelectCell(int col, int row);

    void SetLocked(int col, bool locked);
    bool Locked(int col) const;
    // Rows the user may move through but not change: there the editor takes no key that would
    // change the text and offers no menu, and OnReadOnlyKey tells the user why. Unset: every row
    // may be changed.
    std::function<bool(int row)> RowReadOnly;
    TXGridCellEvent OnReadOnlyKey;
    bool RowIsReadOnly(int row) const { return RowReadOnly && RowReadOnly(row); }
    // Inserts an empty data row at `row` (RowCount appends one).
    void InsertRow(int row);
    // Removes a data row; the only data row is emptied instead.
    void DeleteRow(int row);
    bool Modified() const { return modified_; }
    void ClearModified() { modified_ = false; }

    // What the last successful check of a number or date cell read.
    long double LastNumber() const { return lastNumber_; }
    int LastDate() const { return lastDate_; }

    // The pick list of the current cell.
    void DropDown();
    void CloseUp(bool accept);
    bool ListVisible() const;
    // Made when first needed: most grids never open a list.
    TPopupListbox* PopupList();
    TXGridInplaceEdit* InplaceEditor() const { return editor_; }

    void ChangeScale(int M, int D) override;

    // The hint of a column: the resource string numbered by field 4 of its definition.
    QString ColumnHint(int col) const;
    static void SetHintSource(std::function<std::string(int id)> source);

    // Used by the in-place editor.
    bool EditorKeyPress(QKeyEvent* event, QString& insert);
    void EditorKeyRelease(QKeyEvent* event);
    void EditorFocusIn(Qt::FocusReason reason);
    void EditorFocusOut(Qt::FocusReason reason);
    void EditorEdited(const QString& text);
    void ButtonClicked();
    // Used by the title row.
    void TitleHover(int col);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RebuildColumns();
    void ApplyColumnTitle(int col);
    void UpdateTitleHeight();
    void FitTitleRow(int ruleHeight);
    QHeaderView* QuietWhileHidden(QHeaderView* header) const;
    int FirstTabStop() const;
    bool HasTabStop() const;
    void ClearRow(int row);
    void EnsureItems(int row);

    // Selection and checks (xgrid_cells.cpp).
    bool MoveCurrent(int col, int row, bool check);
    bool CheckCell(int& toCol, int& toRow);
    bool RaiseExitCell(int& toCol, int& toRow);
    void RefreshPickList(int col, int row);
    void Complain(const std::string& message);
    void ShowCurrentInEditor();
    void PlaceEditor();
    void GridReceivingFocus(Qt::FocusReason reason);
    void GridLosingFocus();
    void TakeFocusBack();
    bool InsideGrid(const QWidget* w) const;

    // Keys (xgrid_keys.cpp).
    void TabMove(bool forward);
    void VerticalMove(int delta);
    void AddRow();
    void DeleteCurrentRow();
    bool FilterTyped(QChar ch, QString& insert);

    std::vector<TXGridColumn> columns_;
    std::vector<ColumnDefinition> parsed_;  // one per Display line
    QStringList display_;
    TXGridColumn current_;  // copy of the current column's record
    int col_ = 0;
    int row_ = 1;
    bool rowAutoInc_ = true;
    bool doNotDelete_ = false;
    QColor fixedFontColor_;
    QColor fixedColor_;
    int tempColCount_ = 0;
    int titleLines_ = 1;
    int titleHeight_ = 0;
    int ruleTitleHeight_ = 0;  // the height the title lines give, before fitting the titles
    struct TitleFit {
        QString title;
        int room = -1;  // the width the title was wrapped to
        int height = 0;
    };
    std::vector<TitleFit> titleFits_;  // per column, in the grid's font
    bool showColHints_ = false;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 20;
    bool modified_ = false;
    long double lastNumber_ = 0;
    int lastDate_ = 0;
    int lastTabStop_ = 0;
    bool entering_ = false;   // the grid is receiving the focus
    bool inside_ = false;     // the focus is in the grid (editor or list)
    bool refocusing_ = false;  // a failed check takes the focus back
    bool syncing_ = false;    // the editor is being filled from the cell
    TXGridInplaceEdit* editor_ = nullptr;
    TPopupListbox* popup_ = nullptr;
    TXGridTitleRow* titleRow_ = nullptr;
};
