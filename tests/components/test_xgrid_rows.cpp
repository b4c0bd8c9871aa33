// The editable table: its keys, rows, pick list, sort, load and save, focus and scaling.
#include <QScrollBar>

#include "paint_counter.h"
#include "qtest_suites.h"
#include "xgrid_test_support.h"

using namespace xgridtest;

// Qt Test case that drives a TXGrid hosted in a GridForm through its keys, pick list,
// load/save/sort, focus handling, scaling and column hints. Most slots follow one pattern: queue
// prompt answers with Expect on a ScriptedPrompts, build a form from column-definition lines and
// an optional row count, Show it, EnterGrid, send keys or clicks, then check Col, Row, Cells,
// RowCount, Modified, the in-place editor and focus. Row 0 holds the titles and data rows start at
// 1, so RowCount includes the title row. Each *_data slot declares the columns that its partner
// slot QFETCHes, in the same order and with the same types.
class TestXGridRows : public QObject {
    Q_OBJECT

private slots:
    // ---- keys ----

    void tabAndDownAddRows_data()
    {
        // RowCount counts the title row, so a form built with 3 rows has data rows 1 and 2; col
        // and row give the expected current cell after the key.
        QTest::addColumn<bool>("rowAutoInc");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // With RowAutoInc on, Tab past the last tab stop of the last row appends row 3 and moves
        // to its first column.
        QTest::newRow("tab adds a row") << true << int(Qt::Key_Tab) << 4 << 0 << 3;
        // With RowAutoInc off, Tab wraps to the first data row rather than to row 0, which holds
        // the titles.
        QTest::newRow("tab wraps without RowAutoInc") << false << int(Qt::Key_Tab) << 3 << 0 << 1;
        QTest::newRow("down adds a row") << true << int(Qt::Key_Down) << 4 << 1 << 3;
        // Down keeps the column and, with no row to add, stays on the last row.
        QTest::newRow("down stays without RowAutoInc") << false << int(Qt::Key_Down) << 3 << 1 << 2;
    }

    void tabAndDownAddRows()
    {
        QFETCH(bool, rowAutoInc);
        QFETCH(int, key);
        QFETCH(int, rowCount);
        QFETCH(int, col);
        QFETCH(int, row);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // Column 2 is read-only, so column 1 is the last tab stop in each row.
        GridForm form({kStartDate, kEndDate, kReadOnly}, 3);
        form.grid->SetRowAutoInc(rowAutoInc);
        QVERIFY(form.Show());
        form.EnterGrid();
        QVERIFY(form.grid->SelectCell(1, 2));  // the last tab-stop column of the last row
        // Qt::Key(key) turns the int stored in the data row back into the key code.
        form.Key(Qt::Key(key));
        QCOMPARE(form.grid->RowCount(), rowCount);
        QCOMPARE(form.grid->Col(), col);
        QCOMPARE(form.grid->Row(), row);
    }

    void arrowsAndShiftTab()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // There are four rows, so the loaded text fills row 1 and rows 2 and 3 stay blank.
        GridForm form({kText, kText}, 4);
        // LoadFromList fills row by row, so "ab" goes to column 0 and "cd" to column 1 of row 1.
        form.grid->LoadFromList({"ab", "cd"});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Tab, Qt::ShiftModifier);  // wraps to the last cell
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 3);
        form.Key(Qt::Key_Up);
        form.Key(Qt::Key_Up);
        QCOMPARE(form.grid->Row(), 1);
        form.Key(Qt::Key_Up);  // no title row to go to
        QCOMPARE(form.grid->Row(), 1);
        form.Key(Qt::Key_Left);  // all selected: the caret counts as at both ends
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->InplaceEditor()->text(), QString("ab"));
        form.Key(Qt::Key_Right);
        QCOMPARE(form.grid->Col(), 1);
        // With the caret inside the text and nothing selected, Left must move the caret and not
        // the cell.
        form.grid->InplaceEditor()->setCursorPosition(1);
        form.Key(Qt::Key_Left);  // inside the text the caret moves
        QCOMPARE(form.grid->Col(), 1);
        // Only once the caret is at position 0 does the next Left leave the cell.
        QCOMPARE(form.grid->InplaceEditor()->cursorPosition(), 0);
        form.Key(Qt::Key_Left);
        QCOMPARE(form.grid->Col(), 0);
        // Ctrl+End jumps to the last column of the last row, here (1, 3).
        form.Key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 3);
    }

    void deleteRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("modified");
        // Deleting the only data row leaves one blank row, so the column reads {""} and not an
        // empty list.
        QTest::newRow("only row") << QStringList{"x"} << 1 << int(PromptAnswer::Ok) << QStringList{""} << true;
        // Cancelling the confirmation leaves the text and the modified flag as they were.
        QTest::newRow("only row, cancelled") << QStringList{"x"} << 1 << int(PromptAnswer::Cancel) << QStringList{"x"}
                                             << false;
        QTest::newRow("middle row") << QStringList{"a", "b", "c"} << 2 << int(PromptAnswer::Ok) << QStringList{"a", "c"}
                                    << true;
        QTest::newRow("last row") << QStringList{"a", "b", "c"} << 3 << int(PromptAnswer::Ok) << QStringList{"a", "b"}
                                  << true;
    }

    void deleteRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, current);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        QFETCH(bool, modified);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer(answer));
        // One row more than the data gives the title row plus exactly the loaded rows, with no
        // spare blank row.
        GridForm form({kText}, int(rows.size()) + 1);
        form.grid->LoadFromList(Strings(rows));
        QVERIFY(form.Show());
        form.EnterGrid();
        // Clearing here makes Modified report only the effect of the deletion, not the load.
        form.grid->ClearModified();
        QVERIFY(form.grid->SelectCell(0, current));
        form.Key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Question);
        QCOMPARE(prompts.Shown()[0].buttons, PromptButtons::OkCancel);
        QCOMPARE(prompts.Shown()[0].text, std::string("Are you sure you want to delete this row?"));
        QCOMPARE(form.Column(0), after);
        QCOMPARE(form.grid->Modified(), modified);
        // After a deletion the editor must show the text of whatever row is now current.
        QCOMPARE(form.grid->InplaceEditor()->text(), form.grid->Cells(0, form.grid->Row()));
    }

    void deletionRefused()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        GridForm form({kText}, 3);
        form.grid->LoadFromList({"a", "b"});
        // With deletion switched off, Ctrl+Delete shows an information prompt instead of the
        // confirmation; the Ok queued above answers it.
        form.grid->SetDoNotDelete(true);
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(Texts(prompts), QStringList{"Row deletion not allowed on this grid"});
        QCOMPARE(form.Column(0), (QStringList{"a", "b"}));
    }

    void ctrlInsertPushesTheRowDown()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText}, 3);
        form.grid->LoadFromList({"a", "b"});
        QVERIFY(form.Show());
        form.EnterGrid();
        QVERIFY(form.grid->SelectCell(0, 2));
        form.grid->ClearModified();
        // Ctrl+Insert puts a blank row at the current position and pushes the current row and
        // those below it down by one.
        form.Key(Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(form.Column(0), (QStringList{"a", "", "b"}));
        QCOMPARE(form.grid->Row(), 3);  // the current cell stays with its row
        QCOMPARE(form.grid->InplaceEditor()->text(), QString("b"));
        QVERIFY(form.grid->Modified());
    }

    void backspaceEmptiesAPickListCell()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // Without a row count the form uses its default; only row 1 is used here.
        GridForm form({kResidency, kStartDate});
        form.grid->LoadFromList({"Australian resident", "01/07/2002"});
        QVERIFY(form.Show());
        form.EnterGrid();
        // end(false) puts the caret after the last character without selecting, so Backspace is
        // not deleting a selection.
        form.grid->InplaceEditor()->end(false);
        // In a pick-list column Backspace empties the whole cell instead of removing one
        // character.
        form.Key(Qt::Key_Backspace);
        QCOMPARE(form.grid->Cells(0, 1), QString());
        QVERIFY(form.grid->Modified());
        form.Key(Qt::Key_Tab);
        form.grid->InplaceEditor()->end(false);
        form.Key(Qt::Key_Backspace);  // an ordinary column deletes one character
        QCOMPARE(form.grid->Cells(1, 1), QString("01/07/200"));
    }

    void ellipsisColumn()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"More|0|0|10|0|F|T|0||||0|2|0|F|F", kText});
        QList<QList<int>> clicks;
        // Each call records (col, row), so both triggers below must report cell (0, 1).
        form.grid->OnElippsisclicked = [&](QObject*, int col, int row) { clicks.append({col, row}); };
        QVERIFY(form.Show());
        form.EnterGrid();
        QCOMPARE(form.grid->InplaceEditor()->ButtonKind(), TXGridInplaceEdit::Button::Ellipsis);
        // Ctrl+Return and a click on the editor button each fire the handler once, which gives the
        // two entries compared below.
        form.Key(Qt::Key_Return, Qt::ControlModifier);
        QTest::mouseClick(form.grid->InplaceEditor()->ButtonWidget(), Qt::LeftButton);
        QCOMPARE(clicks, (QList<QList<int>>{{0, 1}, {0, 1}}));
        form.Key(Qt::Key_Down, Qt::AltModifier);  // no list in an ellipsis column
        QVERIFY(!form.grid->ListVisible());
    }

    // ---- the pick list ----

    void pickListOpensOnTheMatchingEntry_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("selected");
        // An empty cell opens the list on its last entry, index 2 of three.
        QTest::newRow("empty cell: the last entry") << "" << 2;
        // "S" matches Single and Sam, and the later match, Sam at index 1, is selected.
        QTest::newRow("last of two matches") << "S" << 1;
        QTest::newRow("one match") << "W" << 2;
        // A cell that matches no entry opens with nothing selected, shown as -1.
        QTest::newRow("no match") << "x" << -1;
    }

    void pickListOpensOnTheMatchingEntry()
    {
        QFETCH(QString, cell);
        QFETCH(int, selected);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"Status|0|0|20|0|F|T|0||||5|1|3|Single|Sam|Widowed|", kText});
        form.grid->SetCells(0, 1, cell);
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form.grid->ListVisible());
        // The list must be the application's active popup, which is why keys are sent to it
        // through PopupKey and not through the form.
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(form.grid->PopupList()));
        QCOMPARE(form.grid->PopupList()->count(), 3);
        const QList<QListWidgetItem*> chosen = form.grid->PopupList()->selectedItems();
        QCOMPARE(chosen.isEmpty() ? -1 : form.grid->PopupList()->row(chosen.first()), selected);
        QVERIFY(form.grid->PopupList()->width() >= form.grid->InplaceEditor()->width());
        const QRect cellRect(form.grid->InplaceEditor()->mapToGlobal(QPoint(0, 0)), form.grid->InplaceEditor()->size());
        // QRect::bottom() is top + height - 1, so the +1 puts the list directly under the editor
        // with no gap and no overlap.
        QCOMPARE(form.grid->PopupList()->geometry().top(), cellRect.bottom() + 1);
        // Escape closes the list without writing to the cell, and focus returns to the editor.
        GridForm::PopupKey(Qt::Key_Escape);
        QVERIFY(!form.grid->ListVisible());
        QCOMPARE(form.grid->Cells(0, 1), cell);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
    }

    void pickListAccepts()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kResidency, kStartDate, kEndDate});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form.grid->ListVisible());
        // The empty cell opens on the last entry, and Up moves one entry back.
        GridForm::PopupKey(Qt::Key_Up);
        // Return writes the entry, marks the grid modified and advances as Tab would.
        GridForm::PopupKey(Qt::Key_Return);
        QVERIFY(!form.grid->ListVisible());
        QCOMPARE(form.grid->Cells(0, 1), QString("Not Australian resident"));
        QVERIFY(form.grid->Modified());
        QCOMPARE(form.grid->Col(), 1);  // on to the next column
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));

        form.Key(Qt::Key_Tab, Qt::ShiftModifier);
        form.Key(Qt::Key_Up, Qt::AltModifier);  // opens as well
        QVERIFY(form.grid->ListVisible());
        GridForm::PopupKey(Qt::Key_Down);
        GridForm::PopupKey(Qt::Key_Down, Qt::AltModifier);  // closes, accepting
        QCOMPARE(form.grid->Cells(0, 1), QString("Australian resident"));
    }

    void pickListAcceptedInTheLastColumnAddsARow()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // Two rows means one data row, with the pick-list column last.
        GridForm form({kStartDate, kResidency}, 2);
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Tab);
        form.Key(Qt::Key_Down, Qt::AltModifier);
        // The empty cell opens on its last entry, and accepting it in the last column moves on as
        // Tab does, appending row 2 and going to its first column.
        GridForm::PopupKey(Qt::Key_Return);
        QCOMPARE(form.grid->Cells(1, 1), QString("Australian resident"));
        QCOMPARE(form.grid->RowCount(), 3);
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->Row(), 2);
    }

    void pickListMouse()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kResidency, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        QCOMPARE(form.grid->InplaceEditor()->ButtonKind(), TXGridInplaceEdit::Button::DropDown);
        // A click on the drop-down button opens the same list as Alt+Down.
        QTest::mouseClick(form.grid->InplaceEditor()->ButtonWidget(), Qt::LeftButton);
        QVERIFY(form.grid->ListVisible());
        TPopupListbox* list = form.grid->PopupList();
        const QRect first = list->visualItemRect(list->item(0));
        // item(0) is "Not Australian resident"; a single click both picks it and closes the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QVERIFY(!form.grid->ListVisible());
        QCOMPARE(form.grid->Cells(0, 1), QString("Not Australian resident"));
    }

    void incrementalSearch()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"Fruit|0|0|20|0|F|T|0||||4|1|5|Apple|Banana|Blueberry|Cherry|Cranberry|", kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        TPopupListbox* list = form.grid->PopupList();
        qint64 now = 100000;
        // Replacing the list's Clock with a counter makes the pause between keystrokes exact
        // instead of depending on real time.
        list->Clock = [&now] { return now; };
        const auto type = [&](char c, qint64 after) {
            now += after;
            QTest::keyClick(QApplication::activePopupWidget(), c);
        };
        // Each call first moves the fake clock by the given delay, so 'b' arrives 10 ms after the
        // previous key and matches Banana, the first entry starting with b.
        type('b', 10);
        QCOMPARE(list->currentItem()->text(), QString("Banana"));
        type('L', 2000);  // a pause of exactly 2000 ms goes on
        QCOMPARE(list->SearchText(), QString("bL"));
        QCOMPARE(list->currentItem()->text(), QString("Blueberry"));
        // 2001 ms is past the limit, so the search restarts with "c" and lands on Cherry, the
        // first c entry.
        type('c', 2001);  // a longer pause starts anew
        QCOMPARE(list->SearchText(), QString("c"));
        QCOMPARE(list->currentItem()->text(), QString("Cherry"));
        // "cr" skips Cherry and matches Cranberry.
        type('r', 5);
        QCOMPARE(list->currentItem()->text(), QString("Cranberry"));
        // Backspace clears the whole search text, not only its last character.
        GridForm::PopupKey(Qt::Key_Backspace);
        QCOMPARE(list->SearchText(), QString());
        // With an empty search text, 'a' starts a new search and finds Apple.
        type('a', 5);
        QCOMPARE(list->currentItem()->text(), QString("Apple"));
        // After 'a', forty more keys would make 41 characters; the search text stops growing at
        // 32.
        for (int i = 0; i < 40; ++i) {
            type('x', 1);
        }
        QCOMPARE(list->SearchText().size(), 32);
    }

    // The screen rebuilds the list when it drops down and when the cell is checked.
    void pickListFromTheScreen()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({"Marital status OR spouse name|0|0|30|0|F|T|0||||5|1|1|Single|", kStartDate});
        int calls = 0;
        // The handler replaces the list for cell (0, 1) with three entries, and the grid displays
        // and checks against this list rather than its own.
        form.grid->OnPicklistDropdown = [&](QObject*, int col, int row, std::vector<std::string>& list) {
            ++calls;
            QCOMPARE(col, 0);
            QCOMPARE(row, 1);
            list = {"Single", "Jane Smith", "Widowed"};
        };
        QVERIFY(form.Show());
        form.EnterGrid();
        // The handler already runs when the cell is entered, before any drop-down.
        QVERIFY(calls >= 1);  // on entering the cell
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(form.grid->PopupList()->count(), 3);
        QCOMPARE(form.grid->PopupList()->item(1)->text(), QString("Jane Smith"));
        GridForm::PopupKey(Qt::Key_Escape);
        // "Jane Smith" comes only from the handler's list, so Tab accepting it without a mismatch
        // prompt shows the check used the rebuilt list.
        form.Type("Jane Smith");
        form.Key(Qt::Key_Tab);
        QVERIFY(prompts.Shown().empty());
        QCOMPARE(form.grid->Col(), 1);
        // The handler's three entries stay stored in the column's pickList after the drop-down.
        QCOMPARE(form.grid->Column(0).pickList.size(), std::size_t(3));
    }

    // ---- load, save, sort ----

    void saveDropsBlankRows()
    {
        GridForm form({kText, kStartDate});
        // The second row holds " " and "", and a cell with only a space still counts as blank, so
        // SaveToList leaves that row out; the row "c","" is kept because "c" is filled.
        form.grid->LoadFromList({"a", "01/07/2002", " ", "", "c", ""});
        const std::vector<std::string> saved = form.grid->SaveToList();
        QCOMPARE(Strings(saved), (QStringList{"a", "01/07/2002", "c", ""}));

        GridForm again({kText, kStartDate});
        // Eight values fill four data rows with text, so the later load has cells to overwrite.
        again.grid->LoadFromList({"x", "y", "x", "y", "x", "y", "x", "y"});
        // Loading the two saved rows refills rows 1 and 2 and empties rows 3 and 4 instead of
        // deleting them.
        again.grid->LoadFromList(saved);
        QCOMPARE(again.Column(0), (QStringList{"a", "c", "", ""}));
        QCOMPARE(again.Column(1), (QStringList{"01/07/2002", "", "", ""}));
        QCOMPARE(again.grid->RowCount(), 5);  // clearing does not shrink the grid
    }

    void loadAddsRows()
    {
        GridForm form({kText, kText}, 2);
        // Five values over two columns need three data rows, so the one-row grid grows to RowCount
        // 4, and the last row's second cell stays empty.
        form.grid->LoadFromList({"1", "2", "3", "4", "5"});
        QCOMPARE(form.grid->RowCount(), 4);
        QCOMPARE(form.Column(0), (QStringList{"1", "3", "5"}));
        QCOMPARE(form.Column(1), (QStringList{"2", "4", ""}));
        QCOMPARE(form.grid->Cells(0, 0), QString("Note"));  // titles untouched
    }

    void sort_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("cells");  // name, number, date per row
        QTest::addColumn<QStringList>("order");  // the names after sorting
        // Cells hold triples for name, number and date; the names b, "", A, a, B come out as A, a,
        // b, B, "": case is ignored, equal names keep their load order, and the empty name sorts
        // last.
        QTest::newRow("text, case-insensitive and stable")
            << "0" << QStringList{"b", "1", "", "", "2", "", "A", "3", "", "a", "4", "", "B", "5", ""}
            << QStringList{"A", "a", "b", "B", ""};
        // Compared as text, "10" would sort before "9"; compared by value it gives 9, 9.5, 10, and
        // the empty number goes last.
        QTest::newRow("numbers by value, empty last")
            << "1" << QStringList{"ten", "10", "", "none", "", "", "nine", "9", "", "half", "9.5", ""}
            << QStringList{"nine", "half", "ten", "none"};
        // As text, "01/01/2003" would sort first; read as dates the order is 15/07/2002,
        // 31/12/2002, 01/01/2003, and the empty date goes last.
        QTest::newRow("dates by date")
            << "2"
            << QStringList{"new", "", "01/01/2003", "blank", "", "", "old", "", "15/07/2002", "mid", "", "31/12/2002"}
            << QStringList{"old", "mid", "new", "blank"};
        // Column 1 puts c and a (1) before d and b (2), and column 0 then orders each pair, giving
        // a, c, b, d.
        QTest::newRow("second key breaks ties")
            << "1,0" << QStringList{"d", "2", "", "c", "1", "", "b", "2", "", "a", "1", ""}
            << QStringList{"a", "c", "b", "d"};
        // Keys that are not column numbers, or that name a column that does not exist, are
        // skipped, so the load order stays.
        QTest::newRow("unknown keys ignored") << "x,9" << QStringList{"b", "", "", "a", "", ""}
                                              << QStringList{"b", "a"};
    }

    void sort()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, order);
        // The rows are sized to match the data exactly, so no extra blank rows take part in the
        // sort.
        GridForm form({kText, kCare, kStartDate}, int(order.size()) + 1);
        form.grid->LoadFromList(Strings(cells));
        // Keys is a comma-separated list of column indexes, applied in order.
        form.grid->SortByColumns(keys.toStdString());
        QCOMPARE(form.Column(0), order);
        // Rows move whole (the names are unique).
        for (int r = 1; r < form.grid->RowCount(); ++r) {
            // Walk the original triples three cells at a time to find the row that first held this
            // name, then check that its number and date moved with it.
            int at = 0;
            while (cells[at] != form.grid->Cells(0, r)) {
                at += 3;
            }
            QCOMPARE(form.grid->Cells(1, r), cells[at + 1]);
            QCOMPARE(form.grid->Cells(2, r), cells[at + 2]);
        }
    }

    // ---- focus ----

    void receivingFocusStartsAtTheFirstTabStop()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kReadOnly, kText, kText});
        QVERIFY(form.Show());
        // Moving to (2, 3) before focus arrives shows that entering the grid ignores the previous
        // cell.
        form.grid->EnterCell(2, 3);
        // Column 0 is read-only, so focus arriving from outside lands on (1, 1).
        form.EnterGrid();
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 1);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        QVERIFY(form.grid->InplaceEditor()->isVisible());
    }

    void leavingTheGrid_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("gridKeepsFocus");
        // Typing "010702" in a date column is stored as "01/07/2002" when the cell is left.
        QTest::newRow("good date") << kStartDate << "010702" << QStringList() << "01/07/2002" << false;
        QTest::newRow("bad date is emptied") << kStartDate << "99" << QStringList{"Enter date in dd/mm/yyyy format"}
                                             << "" << false;
        QTest::newRow("pick-list mismatch is emptied")
            << kResidency << "Nowhere" << QStringList{"Entry must match one of the picklist entries"} << "" << false;
        // Unlike the cases above, an unreadable amount is emptied and also keeps the focus in the
        // editor rather than letting it go to the next control.
        QTest::newRow("unreadable number takes the focus back")
            << kAmount << "1-2"
            << QStringList{"1-2 is an invalid numeric entry. Please re-enter amount before continuing."} << "" << true;
    }

    void leavingTheGrid()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QStringList, messages);
        QFETCH(QString, cell);
        QFETCH(bool, gridKeepsFocus);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // Each expected message is an information prompt, so one Ok is queued for each.
        for (int i = 0; i < messages.size(); ++i) {
            prompts.Expect(PromptAnswer::Ok);
        }
        GridForm form({line, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Type(keys);
        // Leave moves focus to the control after the grid, which triggers the cell check.
        form.Leave();
        QCOMPARE(Texts(prompts), messages);
        QCOMPARE(form.grid->Cells(0, 1), cell);
        if (gridKeepsFocus) {
            QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        } else {
            QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.after));
            QVERIFY(!form.grid->InplaceEditor()->isVisible());
        }
    }

    void clickSelectsACell()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText});
        QVERIFY(form.Show());
        // The title row is the horizontal header and not a model row, so model row 2 is grid row
        // 3.
        const QRect target = form.grid->visualRect(form.grid->model()->index(2, 1));
        QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, Qt::NoModifier, target.center());
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 3);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
    }

    // ---- scaling and hints ----

    void scaling()
    {
        GridForm form({kText, kText});
        form.grid->SetTitleLines(2);
        form.grid->SetColWidths(0, 33);
        form.grid->SetColWidths(1, 35);
        const int letterHeight = QFontMetrics(form.grid->font()).height();
        const int points = form.grid->font().pointSize();
        // ChangeScale(3, 2) multiplies sizes by 3/2 and rounds halves to even.
        form.grid->ChangeScale(3, 2);
        QCOMPARE(form.grid->ColWidths(0), 50);  // 49.5 to even
        QCOMPARE(form.grid->ColWidths(1), 52);  // 52.5 to even
        // The default row height and the height of each existing row both become 30.
        QCOMPARE(form.grid->DefaultRowHeight(), 30);
        QCOMPARE(form.grid->RowHeights(3), 30);
        QCOMPARE(form.grid->geometry(), QRect(10, 60, 840, 330));
        // One title line is the letter height scaled by 3/2 with integer division plus 4, doubled
        // for the two title lines; a letter height of 13 gives (19 + 4) * 2 = 46.
        QCOMPARE(form.grid->TitleRowHeight(), (3 * letterHeight / 2 + 4) * 2);
        // The point size goes through the same half-to-even rounding, computed in 64 bits.
        QCOMPARE(form.grid->font().pointSize(), RoundHalfEven(points * 3LL, 2LL));
    }

    // Screens size their grids before showing them in a window already on screen: such a grid
    // lays out once, scrolls as one sized on screen, and nothing repaints it after its first paint.
    void sizedBeforeShowing()
    {
        const QStringList display{"Start\rof a long period|2|2|10||F|F||-1|0|", kEndDate, kAmount};
        const auto size = [](TXGrid& grid) {
            grid.SetTitleLines(2);
            grid.SetDefaultRowHeight(28);
            grid.SetColWidths(0, 250);
            grid.SetColWidths(1, 200);
            grid.SetColWidths(2, 150);
        };
        GridForm early(display, 21);
        // Hiding the grid before the form is shown lets it be sized while the window is already on
        // screen.
        early.grid->hide();
        QVERIFY(early.Show());
        size(*early.grid);
        PaintCounter counter;
        // The counter is installed on the viewport, so it counts only the grid's cell-area paints.
        early.grid->viewport()->installEventFilter(&counter);
        early.grid->show();
        // QTRY_VERIFY waits until the first paint arrives once the grid is shown.
        QTRY_VERIFY(counter.paints > 0);
        const int firstPaints = counter.paints;
        // The extra 50 ms gives any queued relayout or repaint a chance to run; the count must not
        // change.
        QTest::qWait(50);
        QCOMPARE(counter.paints, firstPaints);

        // This grid is sized after being shown and serves as the reference for the checks that
        // follow.
        GridForm late(display, 21);
        QVERIFY(late.Show());
        size(*late.grid);
        QTest::qWait(50);
        // Both scroll ranges must be non-zero, so the comparisons below check a real layout and
        // not two empty ones.
        QVERIFY(early.grid->verticalScrollBar()->maximum() > 0);
        QVERIFY(early.grid->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(early.grid->verticalScrollBar()->maximum(), late.grid->verticalScrollBar()->maximum());
        QCOMPARE(early.grid->horizontalScrollBar()->maximum(), late.grid->horizontalScrollBar()->maximum());
        QCOMPARE(early.grid->viewport()->geometry(), late.grid->viewport()->geometry());
        // The header height of the grid sized while hidden must equal the title-row height the
        // grid sized on screen reports.
        QCOMPARE(early.grid->horizontalHeader()->height(), late.grid->TitleRowHeight());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(early.grid->columnViewportPosition(c), late.grid->columnViewportPosition(c));
        // Row 20 is the last of the 21 rows, so its position checks every row height above it.
        QCOMPARE(early.grid->rowViewportPosition(20), late.grid->rowViewportPosition(20));
    }

    // Scaling and resizing move the grid as one control, not its editor or title row.
    void partsAreNotFormControls()
    {
        GridForm form({kResidency, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(form.grid->ListVisible());
        // Even with the editor and the popup list showing, only the three designed widgets count
        // as controls of the window.
        QCOMPARE(DesignedControls(&form.window),
                 (std::vector<QWidget*>{form.before, form.grid, form.after}));
        // Closing the popup keeps it from staying as the active popup once the test ends.
        GridForm::PopupKey(Qt::Key_Escape);
    }

    void columnHints()
    {
        // The hint source is static and shared by all grids, so it is set before the form is
        // built.
        TXGrid::SetHintSource([](int id) { return "Hint " + std::to_string(id); });
        GridForm form({"First|0|0|10|7|F|F|", "Second|0|0|10|8|F|F|"});
        form.grid->SetShowColHints(true);
        QVERIFY(form.Show());
        QHeaderView* titles = form.grid->horizontalHeader();
        // columnViewportPosition(1) + 10 puts the pointer inside the second column's title,
        // halfway down the header.
        QTest::mouseMove(titles, QPoint(form.grid->columnViewportPosition(1) + 10, titles->height() / 2));
        QCOMPARE(form.grid->toolTip(), QString("Hint 8"));
        // Moving over the cells, away from the titles, must clear the tooltip.
        QTest::mouseMove(form.grid->viewport(), QPoint(10, 10));
        QCOMPARE(form.grid->toolTip(), QString());
        // Resetting the static source keeps it from affecting later tests.
        TXGrid::SetHintSource(nullptr);
    }
};

FTB_TEST_SUITE(TestXGridRows)
#include "test_xgrid_rows.moc"
