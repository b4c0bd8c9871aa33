// The field checks, the grid checks on real grids and the "holds data" tests of the screens.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "child_form.h"
#include "control_binding.h"
#include "field_store.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "text_functions.h"
#include "validation.h"
#include "win1252.h"
#include "xgrid.h"

const char* const kNotAScreenMessage = "Object not a form function screen has data";

namespace {

// Whitespace alone counts as blank, since the text is trimmed first.
bool IsBlank(const std::string& text) { return Trim(text).empty(); }

// The cells are joined before trimming, so a row of cells holding only spaces is blank: " ", ""
// and "  " join to three spaces, which trim to nothing.
bool DataRowBlank(const TXGrid& grid, int row)
{
    std::string joined;
    for (int col = 0; col < grid.ColCount(); ++col)
        joined += grid.CellText(col, row);
    return IsBlank(joined);
}

bool EditHoldsAnswer(const TTaxEdit& edit)
{
    // Trimming comes first so the mask comparisons below ignore blanks around the separators.
    const std::string text = Trim(ToWin1252Lossy(edit.text()));
    // An untouched date or phone field shows only its separators.
    return !text.empty() && text != "/  /" && text != "()";
}

}  // namespace

void RequireEdit(TTaxEdit* edit, const std::string& message, bool show)
{
    // A null edit returns without touching MayLeave, so it neither fails nor passes the check.
    if (!MayLeave || !edit)
        return;
    if (!TaxEditIsEmpty(edit))
        return;
    MayLeave = false;
    if (show) {
        edit->setFocus(Qt::OtherFocusReason);
        ShowError(message);
    }
}

void RequireOneOfTwoRadios(QRadioButton* a, QRadioButton* b, const std::string& message, bool show)
{
    if (!MayLeave)
        return;
    // The result replaces MayLeave directly: a null button counts as unchecked, so with `a` null
    // and `b` unchecked the screen may not be left.
    MayLeave = (a && a->isChecked()) || (b && b->isChecked());
    if (!MayLeave && show)
        ShowError(message);
}

void RequireOneOfTwoChecks(QCheckBox* a, QCheckBox* b, const std::string& message, bool show)
{
    if (!MayLeave)
        return;
    MayLeave = (a && a->isChecked()) || (b && b->isChecked());
    if (!MayLeave && show)
        ShowError(message);
}

// Copies every row, title row 0 included, as text, so the table rules run on a plain CellGrid that
// holds no widget.
CellGrid GridCells(const TXGrid& grid)
{
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(grid.RowCount()));
    for (int row = 0; row < grid.RowCount(); ++row) {
        auto& cells = rows[static_cast<std::size_t>(row)];
        cells.reserve(static_cast<std::size_t>(grid.ColCount()));
        for (int col = 0; col < grid.ColCount(); ++col)
            cells.push_back(grid.CellText(col, row));
    }
    return CellGrid(std::move(rows));
}

namespace {
// A null grid becomes an empty CellGrid: the required, order and overlap checks then pass on no
// rows, while the whole-period check fails because no period holds the start day.
CellGrid CellsOf(const TXGrid* grid) { return grid ? GridCells(*grid) : CellGrid(); }
}  // namespace

bool CheckRequiredColumns(const TXGrid* grid, const std::string& exempt, bool show)
{
    return CheckRequiredColumns(CellsOf(grid), exempt, show);
}

bool CheckDateOrder(const TXGrid* grid, int fromCol, int toCol, bool show)
{
    return CheckDateOrder(CellsOf(grid), fromCol, toCol, show);
}

bool CheckWholePeriod(const TXGrid* grid, int fromCol, int toCol, bool show, int periodEnd, int periodStart)
{
    return CheckWholePeriod(CellsOf(grid), fromCol, toCol, show, periodEnd, periodStart);
}

bool CheckNoOverlap(const TXGrid* grid, int fromCol, int toCol, bool show)
{
    return CheckNoOverlap(CellsOf(grid), fromCol, toCol, show);
}

bool CheckDateTable(const TXGrid* grid, int fromCol, int toCol, bool show, const std::string& exempt,
                    int periodEnd, int periodStart)
{
    return CheckDateTable(CellsOf(grid), fromCol, toCol, show, exempt, periodEnd, periodStart);
}

bool GridIsEmpty(const TXGrid* grid)
{
    if (!grid)
        return true;
    // Row 0 holds the titles and is skipped; a null grid counts as empty.
    for (int row = 1; row < grid->RowCount(); ++row) {
        if (!DataRowBlank(*grid, row))
            return false;
    }
    return true;
}

bool GridHasData(const TXGrid* grid)
{
    if (!grid)
        return false;
    for (int row = 1; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col) {
            // No trimming here, unlike GridIsEmpty: a cell of spaces counts as data, so a grid can
            // be both empty and holding data.
            if (!grid->CellText(col, row).empty())
                return true;
        }
    }
    return false;
}

bool ScreenHasData(const QObject* screen)
{
    // A null `screen` also fails the cast, so it too shows the message and holds nothing.
    if (!qobject_cast<const TChildForm*>(screen)) {
        ShowError(kNotAScreenMessage);
        return false;
    }
    // findChildren searches recursively, so controls inside group boxes and panels are checked
    // too; controls with no bound tag are skipped.
    for (const QObject* child : screen->findChildren<QObject*>()) {
        if (BoundTag(child) == 0)
            continue;
        if (const auto* edit = qobject_cast<const TTaxEdit*>(child)) {
            if (EditHoldsAnswer(*edit))
                return true;
        } else if (const auto* combo = qobject_cast<const QComboBox*>(child)) {
            // Empty text is how ComboBox in screen_builder leaves a box with no choice made.
            if (!combo->currentText().isEmpty())
                return true;
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(child)) {
            if (radio->isChecked())
                return true;
        } else if (const auto* check = qobject_cast<const QCheckBox*>(child)) {
            if (check->isChecked())
                return true;
        } else if (const auto* grid = qobject_cast<const TXGrid*>(child)) {
            if (!GridIsEmpty(grid))
                return true;
        }
    }
    return false;
}

bool PayersListHasData()
{
    const std::optional<FieldList> payers = GetFieldLst(kTagPayersList);
    // A missing list, or one whose names are all blank, names nobody.
    if (!payers)
        return false;
    for (const std::string& payer : *payers) {
        if (!IsBlank(payer))
            return true;
    }
    return false;
}
