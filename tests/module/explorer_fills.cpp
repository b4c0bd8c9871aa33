/*
 * Fills gives the interview screens answers through their real widgets: focus, typed keys, clicks
 * and drop-down lists. Fill first erases malformed dates, then runs the recipe for one of the
 * screens listed in Knows. Edits are written through Put and PutIfEmpty, which touch only visible,
 * enabled, writable edits. Boxes are clicked through ClickBox, and any unexpected change it
 * reports is kept in sideEffects. Tables are worked through Enter, PickEntry and TypeCell on the
 * grid named XGrid1. RandomValue and RandomCell give random valid or invalid input, and SetCell
 * replays one scripted cell action.
 */
#include "explorer_fills.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

#include "explorer_driver.h"
#include "interview_harness.h"
#include "tax_edit.h"
#include "xgrid.h"
#include "xgrid_parts.h"

namespace explorer {

namespace {

// Tax file numbers that pass the check digit.
const char* const kTfns[] = {"876543210", "565051603", "222222229", "333333338"};

// A tax file number of its own for spouse worksheet `number`: no two spouses share one.
QString SpouseTfn(int number)
{
    // The first eight weights apply to the eight digits built below. For number 1 the digits are
    // 40000001, the sum is 4*1 + 1*9 = 13, and 13 mod 11 = 2, so the result is 400000012.
    static const int weights[] = {1, 4, 3, 7, 5, 8, 6, 9, 10};
    // A sum of 10 modulo 11 has no single check digit, so k moves on by 97 and tries again until
    // one fits.
    for (int k = number;; k += 97) {
        // 40000000 + k stays eight digits while k is below 60000000, so first[0] to first[7] all
        // exist.
        const QString first = QString::number(40000000 + k);
        int sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += first[i].digitValue() * weights[i];
        // The last weight is 10, that is -1 modulo 11: the check digit is the sum modulo 11.
        if (sum % 11 <= 9)
            return first + QString::number(sum % 11);
    }
}

bool DateBetween(const QString& text, int firstYear, int lastYear)
{
    // Surrounding spaces are ignored. Text that does not parse in this form gives an invalid date,
    // so the function returns false whatever the years.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() && d.year() >= firstYear && d.year() <= lastYear;
}

template <std::size_t N>
QString OneOf(const QString (&values)[N], std::mt19937& random)
{
    // Both ends are inclusive, so each of the N entries can be drawn.
    return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Cells holding only spaces count as blank. Callers start at row 1 and never pass row 0.
bool RowBlank(const TXGrid* grid, int row)
{
    for (int c = 0; c < grid->ColCount(); ++c)
        if (!grid->Cells(c, row).trimmed().isEmpty())
            return false;
    return true;
}

void TypeCell(TXGrid* grid, const QString& text) { Fills::TypeInto(grid->InplaceEditor(), text); }

// Moves to a cell as the user does; when the cell being left refuses its text, that text is
// erased and the move tried again.
bool Enter(TXGrid* grid, int col, int row)
{
    // The grid gets the focus first so that the keys typed afterwards reach its in-place editor.
    // When the cell is already current, no move is needed.
    grid->setFocus();
    if (grid->Col() == col && grid->Row() == row)
        return true;
    if (grid->SelectCell(col, row))
        return true;
    // A refused move means the current cell rejects its text. Erasing it allows one retry, and a
    // second refusal returns false.
    TypeCell(grid, QString());
    return grid->SelectCell(col, row);
}

// Entry `entry` of the current cell's drop-down list (-1: any); false when the list offers nothing.
bool PickEntry(TXGrid* grid, int entry, std::mt19937* random = nullptr, QString* picked = nullptr)
{
    // DropDown can leave no list shown; that case and an empty list both return false without
    // choosing anything.
    grid->DropDown();
    if (!grid->ListVisible())
        return false;
    QListWidget* list = grid->PopupList();
    if (list->count() == 0) {
        grid->CloseUp(false);
        return false;
    }
    // An entry of -1 draws from the random generator, so a caller passing -1 must also pass
    // `random`.
    if (entry < 0)
        entry = std::uniform_int_distribution<int>(0, list->count() - 1)(*random);
    list->setCurrentRow(entry);
    list->item(entry)->setSelected(true);
    if (picked)
        *picked = list->item(entry)->text();
    // CloseUp(true) accepts the selected entry, while the CloseUp(false) above dismisses the list
    // without a choice.
    grid->CloseUp(true);
    return true;
}

void DeleteRow(TXGrid* grid)
{
    // Ctrl+Delete is sent to the in-place editor, which deletes the row of the current cell.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Delete, Qt::ControlModifier);
}

}  // namespace

bool Fills::Knows(int screen)
{
    // These are the screens Fill has recipes for; for any other screen Fill only erases bad dates.
    static const std::set<int> known{7813, 7818, 7820, 7821, 7827, 7830, 7832, 7833, 7846, 7847, 7853, 7855, 7856};
    return known.count(screen) > 0;
}

void Fills::EraseBadDates() const
{
    if (!run_.Screen())
        return;
    // Only edits that are children of the shown screen are looked at.
    QList<TTaxEdit*> edits = run_.Screen()->findChildren<TTaxEdit*>();
    // The edit holding the focus first: it would take the focus back from any other.
    std::stable_partition(edits.begin(), edits.end(), [](const TTaxEdit* e) { return e->hasFocus(); });
    for (TTaxEdit* edit : edits) {
        const QString text = edit->text().trimmed();
        // "/  /" is the empty mask of a date edit and is left alone, as is blank text. For
        // example, "31/02/2003" is invalid and "01/01/1750" falls before 1800, so both are erased.
        if (edit->NumericType() == TNumericType::ntDate && edit->isVisible() && edit->isEnabled() &&
            !edit->isReadOnly() && text != QLatin1String("/  /") && !text.isEmpty() && !DateBetween(text, 1800, 2100))
            TypeInto(edit, QString());
    }
}

void Fills::Fill(int screen)
{
    // This runs first because a malformed date edit would take the focus back from the edits typed
    // into below.
    EraseBadDates();
    switch (screen) {
    case 7813:
        for (const char* name : {"TEPB", "TEFI", "TEME"})
            Put(name, QStringLiteral("0"));
        Tick("RadioButtonOSNo");
        Tick("RadioButtonOSThisYearNo");
        break;
    case 7818: SpouseDetails(); break;
    case 7820:
        for (const char* name : {"RadioButtonInAtStartYes", "RadioButtonNoSep", "RadioButtonNoBld"})
            Tick(name);
        break;
    case 7821: {
        // One status for the whole year.
        ClearTable();
        TXGrid* grid = run_.Find<TXGrid>("XGrid1");
        // Row 1 is the first row callers work on. The dates are typed only when entry 0 of the
        // first column could be picked.
        if (grid && Enter(grid, 0, 1) && PickEntry(grid, 0)) {
            if (Enter(grid, 1, 1))
                TypeCell(grid, QStringLiteral("01/07/2002"));
            if (Enter(grid, 2, 1))
                TypeCell(grid, QStringLiteral("30/06/2003"));
        }
        break;
    }
    case 7827: ChildDetails(); break;
    case 7830:
        Put("TaxEdit4", QStringLiteral("3000"));
        for (const char* name : {"TaxEdit6", "TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit5"})
            Put(name, QStringLiteral("0"));
        break;
    case 7832:
        for (const char* name : {"RadioButton5", "RadioButton4", "RadioButton7", "RadioButton10", "RadioButton2", "RBFullCareYes"})
            Tick(name);
        break;
    case 7833: ClearTable(); break;
    case 7846:
    case 7847:
    case 7855:
    // These screens share one repair, with every date row set to 01/07/2002 and 30/06/2003.
    case 7856: RepairTable(QStringLiteral("01/07/2002"), QStringLiteral("30/06/2003")); break;
    case 7853: {
        TXGrid* grid = run_.Find<TXGrid>("XGrid1");
        bool blank = true;
        // blank stays true only when every row from 1 on is blank, and only then is row 1 given
        // its first list entry. This gives RepairTable a row to complete, while column 3 is left
        // as it stands.
        for (int r = 1; grid && r < grid->RowCount(); ++r)
            blank = blank && RowBlank(grid, r);
        if (grid && blank && Enter(grid, 0, 1))
            PickEntry(grid, 0);
        RepairTable(QStringLiteral("01/01/2000"), QStringLiteral("01/03/2000"), 3);
        break;
    }
    default: break;
    }
}

void Fills::SpouseDetails()
{
    PutIfEmpty("TaxEditGiven1", QStringLiteral("Ann"));
    PutIfEmpty("TaxEditFamily", QStringLiteral("Lee"));
    // A birth date outside 1930..1985, malformed or empty, is replaced.
    if (TTaxEdit* born = Edit("TaxEdit3"); born && !DateBetween(born->text(), 1930, 1985))
        Put("TaxEdit3", QStringLiteral("12/03/1970"));
    // Any death date other than the empty mask is erased, because Put with an empty text selects
    // and backspaces it.
    if (TTaxEdit* died = Edit("TaxEdit6"); died && died->text().trimmed() != QLatin1String("/  /"))
        Put("TaxEdit6", QString());
    TickOneOf("chbSexFemale", "chbSexMale");
    // A tax file number of its own, so that no two spouses share a name (an exemption would).
    if (QAbstractButton* exempt = run_.Find<QAbstractButton>("CheckBoxTFNExemption"); exempt && exempt->isChecked())
        if (std::optional<std::string> side = ClickBox(exempt))
            sideEffects.push_back(*side);
    // The number depends on the current worksheet number, so each spouse worksheet gets a
    // different first eight digits from the others tried with the same k step.
    Put("TaxeditTFN", SpouseTfn(CurrentWorksheetNumber));
    Put("TaxEdit7", QStringLiteral("31500"));
    for (const char* name : {"TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
        Put(name, QStringLiteral("0"));
}

void Fills::ChildDetails()
{
    PutIfEmpty("TaxEdit1", QStringLiteral("Lee"));
    PutIfEmpty("TaxEdit2", QStringLiteral("Mia"));
    if (TTaxEdit* born = Edit("TaxEditDOB"); born && !DateBetween(born->text(), 1985, 2002))
        Put("TaxEditDOB", QStringLiteral("10/05/1990"));
    TickOneOf("chbSexMale", "chbSexFemale");
    TickOneOf("chbEducYes", "chbEducNo");
    Tick("chbOSNo");
    Tick("chbOSThisYearNo");
}

// Within one pass, deleting a row ends the walk over rows, because the rows after it have moved.
// The next pass starts again from row 1.
void Fills::RepairTable(const QString& from, const QString& to, int optionalColumn) const
{
    TXGrid* grid = run_.Find<TXGrid>("XGrid1");
    if (!grid)
        return;
    // A row whose list offers nothing goes, and the rows are walked again.
    for (int pass = 0; pass < 25; ++pass) {
        bool removed = false;
        for (int r = 1; r < grid->RowCount() && !removed; ++r) {
            if (RowBlank(grid, r))
                continue;
            int dates = 0;
            for (int c = 0; c < grid->ColCount(); ++c) {
                const TXGridColumn& column = grid->Column(c);
                // Columns the user cannot tab into, and locked columns, are never entered.
                if (!column.TabStop() || grid->Locked(c))
                    continue;
                if (column.kind == TXGridKind::Date) {
                    if (Enter(grid, c, r))
                        TypeCell(grid, dates++ == 0 ? from : to);
                } else if (c == optionalColumn) {
                    continue;
                } else if (column.IsPickListColumn()) {
                    if (grid->Cells(c, r).trimmed().isEmpty() && Enter(grid, c, r) && !PickEntry(grid, 0)) {
                        // When an empty list cell offers nothing to pick, the row cannot be
                        // completed, so it is deleted.
                        DeleteRow(grid);
                        removed = true;
                        break;
                    }
                } else if (column.kind == TXGridKind::Number) {
                    if (Enter(grid, c, r))
                        TypeCell(grid, QStringLiteral("100"));
                } else if (grid->Cells(c, r).trimmed().isEmpty() && Enter(grid, c, r)) {
                    TypeCell(grid, QStringLiteral("Pat"));
                }
            }
        }
        // A pass that deletes nothing has walked every row, so the repair is done. After 25 passes
        // that each delete a row, it stops as it stands.
        if (!removed)
            return;
    }
}

void Fills::ClearTable() const
{
    TXGrid* grid = run_.Find<TXGrid>("XGrid1");
    if (!grid)
        return;
    // Working from the bottom up keeps the deletion of one row from moving the rows still to be
    // visited. Each non-blank row is deleted from the first tab-stop cell it can enter.
    for (int r = grid->RowCount() - 1; r >= 1; --r) {
        if (RowBlank(grid, r))
            continue;
        for (int c = 0; c < grid->ColCount(); ++c) {
            if (grid->Column(c).TabStop() && Enter(grid, c, r)) {
                DeleteRow(grid);
                break;
            }
        }
    }
}

// --- Random values ----------------------------------------------------------------------------------

QString Fills::RandomValue(const TTaxEdit* edit, bool valid, std::mt19937& random)
{
    // The kind of the edit picks a pair of value pools. An empty string in a bad pool reaches
    // TypeInto as an erase.
    switch (edit->NumericType()) {
    case TNumericType::ntDate: {
        static const QString good[] = {"12/03/1970", "10/05/1990", "01/07/2002", "15/11/2002", "01/01/2000"};
        static const QString bad[] = {"31/02/2003", "99/99/9999", "1/1/", "", "00/00/0000"};
        return valid ? OneOf(good, random) : OneOf(bad, random);
    }
    case TNumericType::ntCurrency:
    case TNumericType::ntCurrencyCnt:
    case TNumericType::ntNumeric: {
        static const QString good[] = {"0", "100", "3000", "31500"};
        static const QString bad[] = {"", "-5", "abc", "99999999999999"};
        return valid ? OneOf(good, random) : OneOf(bad, random);
    }
    case TNumericType::ntTFN: {
        static const QString good[] = {kTfns[0], kTfns[1], kTfns[2], kTfns[3]};
        static const QString bad[] = {"123456789", "", "12345"};
        return valid ? OneOf(good, random) : OneOf(bad, random);
    }
    case TNumericType::ntPercentage: {
        static const QString good[] = {"50", "100"};
        static const QString bad[] = {"150", ""};
        return valid ? OneOf(good, random) : OneOf(bad, random);
    }
    default: {
        // Any other edit is treated as text; its invalid values are empty, blank, or 60 characters
        // long.
        static const QString good[] = {"Ann", "Lee", "Sam", "Maree", "Bob"};
        static const QString bad[] = {"", "  ", QString(60, QLatin1Char('Z'))};
        return valid ? OneOf(good, random) : OneOf(bad, random);
    }
    }
}

void Fills::TypeInto(QLineEdit* edit, const QString& text)
{
    // All the text is selected so that the first typed key replaces it. With no text to type, one
    // Backspace erases the selection instead.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

std::string Fills::RandomCell(TXGrid* grid, std::mt19937& random)
{
    // pick(n) draws uniformly from 0..n-1.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<int> columns;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (grid->Column(c).TabStop() && !grid->Locked(c))
            columns.push_back(c);
    if (columns.empty())
        return "no cell to enter";
    const int col = columns[std::size_t(pick(int(columns.size())))];
    // Rows 1 to 3 are drawn, or fewer when the grid has fewer rows below row 0.
    const int row = 1 + pick(std::min(grid->RowCount() - 1, 3));
    const std::string where = grid->objectName().toStdString() + "[" + std::to_string(col) + "," + std::to_string(row) + "]";
    grid->setFocus();
    if (!grid->SelectCell(col, row))
        return "move to " + where + " refused";
    const TXGridColumn& column = grid->Column(col);
    // A roll below 8 deletes the row. For list columns, a roll from 8 to 74 picks a random entry
    // and anything higher erases the cell, as does a list that offers nothing. For other columns,
    // a roll below 60 types a valid value: a roll of 40 in a date column types one of the good
    // dates, and a roll of 70 types a bad one.
    const int roll = pick(100);
    if (roll < 8) {
        DeleteRow(grid);
        return "delete row " + std::to_string(row);
    }
    if (column.IsPickListColumn()) {
        QString picked;
        if (roll < 75 && PickEntry(grid, -1, &random, &picked))
            return where + " pick '" + picked.toStdString() + "'";
        TypeCell(grid, QString());
        return where + " erase";
    }
    const bool valid = roll < 60;
    QString text;
    if (column.kind == TXGridKind::Date) {
        static const QString good[] = {"01/07/2002", "15/11/2002", "30/06/2003", "01/01/2000", "01/03/2000"};
        static const QString bad[] = {"31/02/2003", "01/07/2004", "15/06/2002", "99/99/9999", ""};
        text = valid ? OneOf(good, random) : OneOf(bad, random);
    } else if (column.kind == TXGridKind::Number) {
        static const QString good[] = {"100", "50", "1840", "3650"};
        static const QString bad[] = {"-1", "101", "abc", "", "99999999999"};
        text = valid ? OneOf(good, random) : OneOf(bad, random);
    } else {
        static const QString good[] = {"Pat Payer", "Zoe Payer"};
        static const QString bad[] = {"", QString(40, QLatin1Char('X'))};
        text = valid ? OneOf(good, random) : OneOf(bad, random);
    }
    TypeCell(grid, text);
    return where + " '" + text.toStdString() + "'";
}

// For example, "pick:2" picks entry 2 of the cell's list and reports "offers nothing" when the
// list is empty. Any other text is typed into the cell as given.
std::string Fills::SetCell(TXGrid* grid, int col, int row, const QString& text) const
{
    const std::string where = "[" + std::to_string(col) + "," + std::to_string(row) + "]";
    if (!Enter(grid, col, row))
        return "move to " + where + " refused";
    if (text.startsWith(QLatin1String("pick:"))) {
        QString picked;
        return PickEntry(grid, text.mid(5).toInt(), nullptr, &picked) ? where + " pick '" + picked.toStdString() + "'"
                                                                     : where + " offers nothing";
    }
    TypeCell(grid, text);
    return where + " '" + text.toStdString() + "'";
}

// --- Named controls of the screen shown -----------------------------------------------------------------

TTaxEdit* Fills::Edit(const char* name) const
{
    // Returns null for a missing, hidden, disabled or read-only edit, so Put and PutIfEmpty skip
    // such fields without notice.
    TTaxEdit* edit = run_.Find<TTaxEdit>(name);
    return edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() ? edit : nullptr;
}

void Fills::Put(const char* name, const QString& text) const
{
    if (TTaxEdit* edit = Edit(name))
        TypeInto(edit, text);
}

void Fills::PutIfEmpty(const char* name, const QString& text) const
{
    if (TTaxEdit* edit = Edit(name); edit && edit->text().trimmed().isEmpty())
        TypeInto(edit, text);
}

bool Fills::Checked(const char* name) const
{
    const QAbstractButton* button = run_.Find<QAbstractButton>(name);
    return button && button->isChecked();
}

void Fills::Tick(const char* name)
{
    QAbstractButton* button = run_.Find<QAbstractButton>(name);
    // Only an unticked, visible, enabled button is clicked, so Tick never unticks anything.
    if (button && button->isVisible() && button->isEnabled() && !button->isChecked())
        if (std::optional<std::string> side = ClickBox(button))
            sideEffects.push_back(*side);
}

std::optional<std::string> Fills::ClickBox(QAbstractButton* box) const
{
    // Radio buttons keep hidden check boxes in step with them; a check box is seen beside the others.
    std::vector<std::pair<QPointer<QCheckBox>, bool>> before;
    // The other boxes are recorded only when the clicked button is a check box; for a radio button
    // `before` stays empty and nothing is reported.
    if (run_.Screen() && qobject_cast<QCheckBox*>(box))
        for (QCheckBox* other : run_.Screen()->findChildren<QCheckBox*>())
            if (other != box && other->isVisible())
                before.emplace_back(other, other->isChecked());
    const QString name = box->objectName();
    QString partner;
    // The partner is found from the name's ending, which is case-sensitive. "chbSexMale" pairs
    // with "chbSexFemale", and "RadioButtonOSNo" pairs with "RadioButtonOSYes".
    for (const auto& [a, b] : {std::pair("Male", "Female"), std::pair("Female", "Male"), std::pair("Yes", "No"),
                               std::pair("No", "Yes")}) {
        if (name.endsWith(QLatin1String(a))) {
            partner = name.chopped(int(qstrlen(a))) + QLatin1String(b);
            break;
        }
    }
    box->click();
    // A QPointer that is null because its box was destroyed by the click is skipped. Only the
    // first box that changed, other than the partner, is reported.
    for (const auto& [other, was] : before)
        if (other && other->isChecked() != was && other->objectName() != partner)
            return "ticking " + name.toStdString() + " changed " + other->objectName().toStdString();
    return std::nullopt;
}

void Fills::TickOneOf(const char* first, const char* second)
{
    // The first box is ticked only when neither is ticked, so a choice already made is kept.
    if (!Checked(first) && !Checked(second))
        Tick(first);
}

}  // namespace explorer
