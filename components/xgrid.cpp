// TXGrid: construction, shape, cells, column definitions, load/save, sort, rows and scaling.
// Selection and checks are in xgrid_cells.cpp, keys and the pick list in xgrid_keys.cpp,
// painting in xgrid_paint.cpp.
#include "xgrid.h"

#include <algorithm>
#include <optional>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "prompts.h"
#include "win1252.h"
#include "xgrid_parts.h"

namespace {

// One hint source shared by every grid, set through SetHintSource; until it is set, ColumnHint
// answers empty.
std::function<std::string(int)>& HintSource()
{
    static std::function<std::string(int)> source;
    return source;
}

// Parsed once on first use. It serves columns that have no Display line and Column calls outside
// the column range.
const TXGridColumn& DefaultColumn()
{
    static const TXGridColumn column = ParseColumnDefinition(kDefaultColumnDefinition).column;
    return column;
}

}  // namespace

// Grid row 0 is the title row, held in the horizontal header, so grid row r is table row r - 1 and
// the vertical header is hidden.
TXGrid::TXGrid(QWidget* owner) : QTableWidget(owner)
{
    fixedFontColor_ = QColor(Qt::black);
    fixedColor_ = palette().color(QPalette::Button);

    titleRow_ = new TXGridTitleRow(this);
    setHorizontalHeader(titleRow_);
    titleRow_->setMinimumSectionSize(1);
    titleRow_->setDefaultSectionSize(defaultColWidth_);
    titleRow_->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    ClipScrollBarPainting(this);

    setItemDelegate(new TXGridCellPainter(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(true);
    viewport()->setMouseTracking(true);

    // A single in-place editor, shown over the current cell by PlaceEditor.
    editor_ = new TXGridInplaceEdit(this);
    editor_->hide();

    SetColCount(5);
    // Five grid rows: the title row and four table rows.
    SetRowCount(5);
    UpdateTitleHeight();
    // Resizing a column moves the editor with it.
    connect(titleRow_, &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
}

TXGrid::~TXGrid() = default;

void TXGrid::SetColCount(int count)
{
    // At least one column is kept. New columns take the Display definition at their index, or the
    // default one, while existing columns keep theirs.
    count = std::max(1, count);
    const int old = columnCount();
    setColumnCount(count);
    columns_.resize(static_cast<std::size_t>(count));
    for (int c = old; c < count; ++c) {
        columns_[static_cast<std::size_t>(c)] =
            static_cast<std::size_t>(c) < parsed_.size() ? parsed_[static_cast<std::size_t>(c)].column : DefaultColumn();
        ApplyColumnTitle(c);
    }
    // The title row is refitted only when columns were added, since only new titles can need a
    // taller row.
    if (count > old) {
        FitTitleRow(ruleTitleHeight_);
    }
    RebuildColumns();
}

void TXGrid::SetRowCount(int count)
{
    // The count includes the title row, so a count of 3 leaves 2 table rows. If the current row no
    // longer exists, the last row becomes current.
    count = std::max(FixedRows() + 1, count);
    setRowCount(count - 1);
    if (row_ > count - 1) {
        row_ = count - 1;
        ShowCurrentInEditor();
    }
    PlaceEditor();
}

int TXGrid::ColWidths(int col) const { return columnWidth(col); }

void TXGrid::SetColWidths(int col, int width)
{
    {
        // Only blocks signals while the grid is hidden; the title row is refitted afterwards
        // because a title's wrapping depends on its column's width.
        const QSignalBlocker quiet(QuietWhileHidden(titleRow_));
        setColumnWidth(col, std::max(0, width));
    }
    FitTitleRow(ruleTitleHeight_);
}

// A view told of each section resized lays itself out, and repaints, on a timer: for a grid being
// built that comes after its first paint and paints it all again. Until the grid shows, its
// headers keep quiet and the caller lays the view out once.
QHeaderView* TXGrid::QuietWhileHidden(QHeaderView* header) const { return isVisible() ? nullptr : header; }

// Every column is reset to the new default, so widths set one by one are lost.
void TXGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = std::max(0, width);
    titleRow_->setDefaultSectionSize(defaultColWidth_);
    for (int c = 0; c < columnCount(); ++c) {
        setColumnWidth(c, defaultColWidth_);
    }
    PlaceEditor();
}

void TXGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(1, height);
    {
        const QSignalBlocker quiet(QuietWhileHidden(verticalHeader()));
        verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
        for (int r = 0; r < rowCount(); ++r) {
            setRowHeight(r, defaultRowHeight_);
        }
    }
    // Called directly because, while the grid is hidden, the header's resize signals were blocked
    // above.
    updateGeometries();
    PlaceEditor();
}

// Row 0 answers the title row's height; other rows are offset by one into the table.
int TXGrid::RowHeights(int row) const { return row == 0 ? titleHeight_ : rowHeight(row - 1); }

void TXGrid::SetRowHeights(int row, int height)
{
    // Fixed rows, the title row among them, and rows outside the grid are left unchanged.
    if (row >= FixedRows() && row < RowCount()) {
        setRowHeight(row - 1, std::max(1, height));
        PlaceEditor();
    }
}

QString TXGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) {
        return {};
    }
    // Row 0 is read from the header item; a missing item reads as an empty string.
    if (row == 0) {
        const QTableWidgetItem* title = horizontalHeaderItem(col);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

// Characters without a Windows-1252 code come out as '?'.
std::string TXGrid::CellText(int col, int row) const { return ToWin1252Lossy(Cells(col, row)); }

void TXGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) {
        return;
    }
    // Writing a title repaints the title row but does not refit it; ApplyColumnTitle's callers fit
    // it once all titles are set.
    if (row == 0) {
        if (QTableWidgetItem* title = horizontalHeaderItem(col)) {
            title->setText(text);
        } else {
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        }
        titleRow_->viewport()->update();
        return;
    }
    // No item is created for empty text, and an item is only rewritten when its text changes.
    if (QTableWidgetItem* cell = item(row - 1, col)) {
        if (cell->text() != text) {
            cell->setText(text);
        }
    } else if (!text.isEmpty()) {
        setItem(row - 1, col, new QTableWidgetItem(text));
    }
    // The current cell's text is echoed to the editor; while syncing_ is set, a nested SetCells
    // does not write to the editor again.
    if (col == col_ && row == row_ && !syncing_ && editor_->text() != text) {
        syncing_ = true;
        editor_->setText(text);
        syncing_ = false;
    }
}

void TXGrid::SetFixedFontColor(const QColor& colour)
{
    fixedFontColor_ = colour;
    titleRow_->viewport()->update();
}

void TXGrid::SetFixedColor(const QColor& colour)
{
    fixedColor_ = colour;
    titleRow_->viewport()->update();
}

void TXGrid::SetTempColCount(int count)
{
    // A count of zero or less is ignored.
    if (count > 0) {
        tempColCount_ = count;
    }
}

void TXGrid::SetTitleLines(int lines)
{
    titleLines_ = std::clamp(lines, 0, 255);
    UpdateTitleHeight();
}

// For example, with a font 15 pixels high and two title lines, the rule is 15 * 2 + 4 = 34.
void TXGrid::UpdateTitleHeight() { FitTitleRow(QFontMetrics(font()).height() * titleLines_ + 4); }

// The rule's height holds TitleLines lines of "W"; a title that wraps in a narrow column, or a
// font whose lines are spaced wider than "W" is high, needs more, and a cut-off title line hides
// what the column asks for.
void TXGrid::FitTitleRow(int ruleHeight)
{
    // Kept so that later refits, after a width or title change, use the same rule height.
    ruleTitleHeight_ = ruleHeight;
    int needed = 0;
    if (titleLines_ > 0) {
        // Word-wrapping a title is the dear part, and building a screen sets titles and widths
        // column by column: each column keeps what its title measured at its width.
        titleFits_.resize(static_cast<std::size_t>(ColCount()));
        std::optional<QFontMetrics> metrics;
        for (int c = 0; c < ColCount(); ++c) {
            QString title = Cells(c, 0);
            // CR LF and lone CR become LF, so all three break a line the same way and the cache
            // compares equal titles as equal.
            title.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            if (title.trimmed().isEmpty())
                continue;
            // Eight pixels are kept for margins, and at least one pixel is left so a zero-width
            // column can still be measured.
            const int room = std::max(1, columnWidth(c) - 8);
            TitleFit& fit = titleFits_[static_cast<std::size_t>(c)];
            if (fit.room != room || fit.title != title) {
                if (!metrics)
                    metrics.emplace(font());
                // The box is 65536 pixels high so the wrapped height is never cut off.
                const QRect box(0, 0, room, 1 << 16);
                fit = {title, room, metrics->boundingRect(box, Qt::AlignTop | Qt::TextWordWrap, title).height() + 4};
            }
            needed = std::max(needed, fit.height);
        }
    }
    // Never below the rule: a rule of 34 and a title that wraps to three lines of 15 give 49.
    titleHeight_ = std::max(ruleHeight, needed);
    titleRow_->setFixedHeight(titleHeight_);
    updateGeometries();
    PlaceEditor();
}

void TXGrid::SetDisplay(const QStringList& lines)
{
    display_ = lines;
    parsed_.clear();
    // A line with a bad character set is reported but its definition is still used.
    for (const QString& line : lines) {
        ColumnDefinition definition = ParseColumnDefinition(ToWin1252Lossy(line));
        if (definition.badCharSet) {
            ShowError("Bad character set !");
        }
        parsed_.push_back(std::move(definition));
    }
    // Every column takes its definition afresh, so any lock set through SetLocked is replaced by
    // the definition's.
    for (int c = 0; c < ColCount(); ++c) {
        columns_[static_cast<std::size_t>(c)] =
            static_cast<std::size_t>(c) < parsed_.size() ? parsed_[static_cast<std::size_t>(c)].column : DefaultColumn();
        ApplyColumnTitle(c);
    }
    FitTitleRow(ruleTitleHeight_);
    RebuildColumns();
}

// The caller fits the title row once all titles are written.
void TXGrid::ApplyColumnTitle(int col) { SetCells(col, 0, FromWin1252(Column(col).title)); }

void TXGrid::RebuildColumns()
{
    // With no tab stop, lastTabStop_ is 0.
    lastTabStop_ = 0;
    for (int c = 0; c < ColCount(); ++c) {
        if (columns_[static_cast<std::size_t>(c)].TabStop()) {
            lastTabStop_ = c;
        }
    }
    col_ = std::clamp(col_, 0, ColCount() - 1);
    // current_ is a copy of the current column's definition, refreshed here.
    current_ = Column(col_);
    ShowCurrentInEditor();
    viewport()->update();
}

const TXGridColumn& TXGrid::Column(int col) const
{
    if (col < 0 || static_cast<std::size_t>(col) >= columns_.size()) {
        return DefaultColumn();
    }
    return columns_[static_cast<std::size_t>(col)];
}

bool TXGrid::HasTabStop() const
{
    return std::any_of(columns_.begin(), columns_.end(), [](const TXGridColumn& c) { return c.TabStop(); });
}

int TXGrid::FirstTabStop() const
{
    for (int c = 0; c < ColCount(); ++c) {
        if (Column(c).TabStop()) {
            return c;
        }
    }
    // With no tab stop, the first non-fixed column is used.
    return FixedCols();
}

void TXGrid::SetLocked(int col, bool locked)
{
    if (col < 0 || col >= ColCount()) {
        return;
    }
    columns_[static_cast<std::size_t>(col)].locked = locked;
    if (col == col_) {
        // current_ is a copy, so it is updated too when the current column changes.
        current_.locked = locked;
        ShowCurrentInEditor();
    }
}

bool TXGrid::Locked(int col) const { return Column(col).locked; }

void TXGrid::ClearRow(int row)
{
    for (int c = 0; c < ColCount(); ++c) {
        SetCells(c, row, QString());
    }
}

void TXGrid::LoadFromList(const std::vector<std::string>& cells)
{
    // The list is row-major with ColCount cells per row, and a short last row is filled with empty
    // cells. For example, 3 columns and 7 cells make 3 rows, the last holding one cell and two
    // empty ones. Rows are added when needed but never removed; rows past the list are cleared.
    const std::size_t cols = static_cast<std::size_t>(ColCount());
    const int rows = static_cast<int>((cells.size() + cols - 1) / cols);
    if (rows > RowCount() - 1) {
        SetRowCount(rows + 1);
    }
    for (int r = 1; r <= rows; ++r) {
        for (std::size_t c = 0; c < cols; ++c) {
            const std::size_t at = static_cast<std::size_t>(r - 1) * cols + c;
            SetCells(static_cast<int>(c), r, at < cells.size() ? FromWin1252(cells[at]) : QString());
        }
    }
    for (int r = rows + 1; r < RowCount(); ++r) {
        ClearRow(r);
    }
}

std::vector<std::string> TXGrid::SaveToList() const
{
    std::vector<std::string> list;
    // A row whose cells are all blank after trimming is left out, so a save followed by a load
    // closes up blank rows.
    for (int r = 1; r < RowCount(); ++r) {
        bool blank = true;
        for (int c = 0; c < ColCount() && blank; ++c) {
            blank = Trim(CellText(c, r)).empty();
        }
        if (!blank) {
            for (int c = 0; c < ColCount(); ++c) {
                list.push_back(CellText(c, r));
            }
        }
    }
    return list;
}

void TXGrid::SortByColumns(const std::string& keys)
{
    std::vector<int> order;
    for (const std::string& key : Split(keys, ',')) {
        // A key that is negative, not whole, or past the last column is dropped, as is one
        // NumberOrDefault cannot read, since it then falls back to -1.
        const long double n = NumberOrDefault(key, -1);
        if (n >= 0 && n < ColCount() && n == static_cast<int>(n)) {
            order.push_back(static_cast<int>(n));
        }
    }
    if (order.empty()) {
        return;
    }
    // Blank rows are sorted too, and the sorted cells are written back through LoadFromList.
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < RowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < ColCount(); ++c) {
            row.push_back(CellText(c, r));
        }
        rows.push_back(std::move(row));
    }
    const auto compare = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (int key : order) {
            const std::size_t k = static_cast<std::size_t>(key);
            // The first key column whose cells differ decides, compared by that column's
            // definition.
            if (const int c = CompareCells(a[k], b[k], Column(key))) {
                return c;
            }
        }
        return 0;
    };
    // Bubble sort: only a strictly greater row moves down, so equal rows keep their order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (compare(rows[i], rows[i + 1]) > 0) {
                std::swap(rows[i], rows[i + 1]);
                swapped = true;
            }
        }
    }
    std::vector<std::string> cells;
    for (const auto& row : rows) {
        cells.insert(cells.end(), row.begin(), row.end());
    }
    LoadFromList(cells);
}

void TXGrid::InsertRow(int row)
{
    // Clamped between the first non-fixed row and RowCount, so RowCount appends a row; the new row
    // gets the default height.
    row = std::clamp(row, FixedRows(), RowCount());
    insertRow(row - 1);
    setRowHeight(row - 1, defaultRowHeight_);
    if (row_ >= row) {
        ++row_;  // the current cell stays with its row
    }
    modified_ = true;
    PlaceEditor();
}

void TXGrid::DeleteRow(int row)
{
    if (row < FixedRows() || row >= RowCount()) {
        return;
    }
    // The last remaining data row is cleared rather than removed, so the grid always keeps
    // FixedRows() + 1 rows.
    if (RowCount() <= FixedRows() + 1) {
        ClearRow(row);
    } else {
        removeRow(row - 1);
        // The current cell stays with its row and is pulled back onto the last row if it falls
        // past it.
        if (row_ > row) {
            --row_;
        }
        row_ = std::min(row_, RowCount() - 1);
    }
    modified_ = true;
    ShowCurrentInEditor();
}

void TXGrid::ChangeScale(int M, int D)
{
    // M/D is the scale; an equal pair or a zero D changes nothing. For example, a width of 64 at
    // 3/2 becomes 96.
    if (M == D || D == 0) {
        return;
    }
    // Measured before the font is scaled, since the title rule below is computed from the old
    // height.
    const int letterHeight = QFontMetrics(font()).height();
    std::vector<int> widths;
    for (int c = 0; c < ColCount(); ++c) {
        widths.push_back(RoundHalfEven(static_cast<long long>(ColWidths(c)) * M, D));
    }
    // The header's default resizes sections itself, so it goes first.
    defaultColWidth_ = RoundHalfEven(static_cast<long long>(defaultColWidth_) * M, D);
    {
        const QSignalBlocker quiet(QuietWhileHidden(titleRow_));
        titleRow_->setDefaultSectionSize(defaultColWidth_);
        for (int c = 0; c < ColCount(); ++c) {
            setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        }
    }
    SetDefaultRowHeight(RoundHalfEven(static_cast<long long>(defaultRowHeight_) * M, D));
    const QRect g = geometry();
    // The left edge is not scaled; top, width and height are.
    setGeometry(g.x(), RoundHalfEven(static_cast<long long>(g.y()) * M, D),
                RoundHalfEven(static_cast<long long>(g.width()) * M, D),
                RoundHalfEven(static_cast<long long>(g.height()) * M, D));
    QFont scaled = font();
    SetFontPoints(scaled, RoundHalfEven(static_cast<long long>(FontPoints(scaled)) * M, D));
    // setFont sends a font change that refits the title row with the new font first, and the
    // FitTitleRow below then sets the scaled rule. With letters 16 high, 3/2 and two title lines,
    // that rule is (24 + 4) * 2 = 56.
    setFont(scaled);
    FitTitleRow((M * letterHeight / D + 4) * titleLines_);
}

void TXGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        editor_->setFont(font());
        // Cached title heights were measured in the old font, so they are all measured again.
        titleFits_.clear();
        UpdateTitleHeight();
    }
}

QString TXGrid::ColumnHint(int col) const
{
    const int id = Column(col).hintId;
    if (id == 0 || !HintSource()) {
        return {};
    }
    return FromWin1252(HintSource()(id));
}

void TXGrid::SetHintSource(std::function<std::string(int)> source) { HintSource() = std::move(source); }

void TXGrid::TitleHover(int col)
{
    if (showColHints_) {
        // A negative column clears the tooltip.
        setToolTip(col >= 0 ? ColumnHint(col) : QString());
    }
}

bool TXGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove && showColHints_) {
        // Cleared whenever the mouse moves over the cells, so a hint set over a title does not
        // stay on the cells.
        setToolTip(QString());  // hints belong to the title row only
    }
    return QTableWidget::viewportEvent(event);
}

void TXGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The editor follows the cell after a resize, and after a scroll in scrollContentsBy below.
    PlaceEditor();
}

void TXGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    PlaceEditor();
}
