// The editable table: column definitions, titles, typing and the cell checks.
#include <QScrollBar>

#include "qtest_suites.h"
#include "xgrid_test_support.h"

using namespace xgridtest;

// Exercises TXGrid: parsing of column definition lines, the title row, scroll bar painting, the
// in-place editor's key filter and the checks that run when the user leaves a cell.
class TestXGrid : public QObject {
    Q_OBJECT

private slots:
    // ---- column definitions ----

    void columnDefinitions_data()
    {
        // Each row pairs a pipe-separated definition line with the column it must give. Fields
        // missing from a line keep zero or empty values, as the title-only and unreadable rows
        // show.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("flags");  // R read-only, P drop-down button, N no total, L locked
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("dropDownRows");
        QTest::addColumn<int>("pickStyle");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("accepted");  // "*" for no restriction
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("bad");
        QTest::newRow("date example") << kStartDate << 2 << 10 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList()
                                      << "0123456789/" << "-.a" << false;
        QTest::newRow("care example") << kCare << 1 << 3 << "" << 0 << 0.0 << 100.0 << 0 << 0 << QStringList() << "09"
                                      << "-.a" << false;
        QTest::newRow("residency example")
            << kResidency << 0 << 30 << "P" << 0 << 0.0 << 0.0 << 2 << 1
            << QStringList{"Not Australian resident", "Australian resident"} << "*" << "" << false;
        QTest::newRow("default line") << QString::fromLatin1(kDefaultColumnDefinition.data(), kDefaultColumnDefinition.size())
                                      << 0 << 30 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList() << "*" << ""
                                      << false;
        // A line holding only a title gives maxLength 0, unlike the default line's 30.
        QTest::newRow("title only") << "Name" << 0 << 0 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList() << "*" << ""
                                    << false;
        // A date column gets maxLength 10 whatever its line says, here 5.
        QTest::newRow("short date widened") << "D|0|2|5" << 2 << 10 << "" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList()
                                            << "09/" << "-" << false;
        // The business number kind is held to 11 characters and the tax file number kind, in the
        // next row, to 9. Both ignore the 20 in the line and accept digits only.
        QTest::newRow("business number") << "A|0|3|20|0|F|F|2" << 3 << 11 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                         << QStringList() << "09" << " -" << false;
        QTest::newRow("tax file number") << "T|0|4|20|0|F|F|2" << 4 << 9 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                         << QStringList() << "09" << " " << false;
        // The trailing -5 and 5 become the minimum and maximum. With two decimals, the accepted
        // characters gain - and . beside the digits.
        QTest::newRow("number with minus and decimals") << "N|0|1|8|0|F|F|2|T|-5|5" << 1 << 8 << "" << 2 << -5.0 << 5.0
                                                        << 0 << 0 << QStringList() << "-.09" << "a," << false;
        QTest::newRow("text with a set") << "C|0|0|5|0|F|F|0|A..Z" << 0 << 5 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                         << QStringList() << "AZ" << "a1" << false;
        // The set "ab" cannot be read, so badCharSet is set and the set stays empty. maxLength and
        // the pick-button flag before the set are kept, while the minimum, maximum and pick-list
        // fields after it stay zero.
        QTest::newRow("bad set keeps the fields before it")
            << "B|0|0|5|0|F|T|1|ab|1|2|3|1|1|x" << 0 << 5 << "P" << 0 << 0.0 << 0.0 << 0 << 0 << QStringList() << "*"
            << "" << true;
        // Empty fields read as zero. The pick style is 2, and the trailing F|F leave no-total and
        // locked off.
        QTest::newRow("ellipsis") << "E|0|0|10|0|F|T|0||||0|2|0|F|F" << 0 << 10 << "P" << 0 << 0.0 << 0.0 << 0 << 2
                                  << QStringList() << "*" << "" << false;
        // The count says 5 but only a and b follow, so the list holds two entries and no flags are
        // read after them.
        QTest::newRow("count beyond the entries") << "P|0|0|10|0|F|T|0||||3|1|5|a|b" << 0 << 10 << "P" << 0 << 0.0
                                                  << 0.0 << 3 << 1 << QStringList{"a", "b"} << "*" << "" << false;
        // The T in the read-only field and the T in the pick-button field give R and P. The two
        // T's after the single entry give N and L.
        QTest::newRow("flags after the entries") << "P|0|0|10|0|T|T|0||||3|1|1|x|T|T" << 0 << 10 << "RPNL" << 0 << 0.0
                                                 << 0.0 << 3 << 1 << QStringList{"x"} << "*" << "" << false;
        // Unreadable numbers become zero without marking the line bad.
        QTest::newRow("unreadable numbers") << "U|x|y|z|w|F|F|q||a|b|c" << 0 << 0 << "" << 0 << 0.0 << 0.0 << 0 << 0
                                            << QStringList() << "*" << "" << false;
    }

    void columnDefinitions()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(int, maxLength);
        QFETCH(QString, flags);
        QFETCH(int, decimals);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, dropDownRows);
        QFETCH(int, pickStyle);
        QFETCH(QStringList, picks);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        QFETCH(bool, bad);
        const ColumnDefinition d = ParseColumnDefinition(line.toStdString());
        const TXGridColumn& c = d.column;
        QCOMPARE(d.badCharSet, bad);
        // The title is the text before the first pipe, kept exactly as written.
        QCOMPARE(QString::fromStdString(c.title), line.section('|', 0, 0));
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.maxLength, maxLength);
        QCOMPARE(c.readOnly, flags.contains('R'));
        QCOMPARE(c.pickButton, flags.contains('P'));
        QCOMPARE(c.noTotal, flags.contains('N'));
        QCOMPARE(c.locked, flags.contains('L'));
        QCOMPARE(c.Decimals(), decimals);
        QCOMPARE(double(c.minimum), minimum);
        QCOMPARE(double(c.maximum), maximum);
        QCOMPARE(c.dropDownRows, dropDownRows);
        QCOMPARE(int(c.pickStyle), pickStyle);
        QCOMPARE(Strings(c.pickList), picks);
        // An empty set means any character is accepted.
        if (accepted == "*") {
            QVERIFY(c.chars.none());
        } else {
            for (QChar ch : accepted) {
                // Characters are tested against the set as Latin-1 bytes.
                QVERIFY2(InSet(c.chars, char(ch.toLatin1())), qPrintable(QString("refuses ") + ch));
            }
        }
        for (QChar ch : refused) {
            QVERIFY2(!InSet(c.chars, char(ch.toLatin1())), qPrintable(QString("accepts ") + ch));
        }
    }

    void titlesAndBadCharacterSets()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        TXGrid grid;
        grid.SetColCount(4);
        // Three lines for four columns. The bad set in the middle line raises the only prompt, and
        // the grid carries on setting the columns up.
        grid.SetDisplay({kStartDate, "Bad|0|0|5|0|F|F|0|xy", kCare});
        QCOMPARE(Texts(prompts), QStringList{"Bad character set !"});
        // A carriage return in a title stays in the title cell's text.
        QCOMPARE(grid.Cells(0, 0), QString("Start\rdate"));
        QCOMPARE(grid.Cells(1, 0), QString("Bad"));
        QCOMPARE(grid.Cells(2, 0), QString("% Care"));
        QCOMPARE(grid.Cells(3, 0), QString("Title"));  // a column without a line
        // The column without a line also takes the default definition's length of 30.
        QCOMPARE(grid.Column(3).maxLength, 30);
        QCOMPARE(double(grid.Column(2).maximum), 100.0);
    }

    // The title row is as high as TitleLines lines of text plus 4, and a carriage return starts a
    // new line of the title.
    void titleRowOnTwoLines()
    {
        GridForm form({kStartDate, kEndDate});
        form.grid->SetTitleLines(2);
        QVERIFY(form.Show());
        const int lineHeight = QFontMetrics(form.grid->font()).height();
        QCOMPARE(form.grid->TitleRowHeight(), lineHeight * 2 + 4);
        QCOMPARE(form.grid->horizontalHeader()->height(), lineHeight * 2 + 4);
        QCOMPARE(form.grid->RowHeights(0), lineHeight * 2 + 4);
        const QImage image = form.grid->horizontalHeader()->grab().toImage();
        // Scans the left part of the header image (x from 4 to 119) for dark pixels, keeping the
        // highest and lowest row found. Ink spanning more than one line height shows that the
        // carriage return drew a second title line.
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 4; x < 120; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QVERIFY2(bottom - top > lineHeight, qPrintable(QString("title ink %1..%2").arg(top).arg(bottom)));
    }

    // The grid paints its scroll bars its own way, for speed; they must look exactly as the
    // application's style draws any scroll bar in the same state, pixel for pixel.
    void scrollBarsLookAsTheStyleDrawsThem_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("scrolledToEnd");
        QTest::newRow("at the start") << true << false;
        QTest::newRow("scrolled to the end") << true << true;
        QTest::newRow("disabled") << false << false;
    }

    void scrollBarsLookAsTheStyleDrawsThem()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, scrolledToEnd);
        // The five columns, together with the extra argument, must overflow the form in both
        // directions; otherwise the visibility check below fails before any image is compared.
        GridForm form({kStartDate, kEndDate, kCare, kResidency, kText}, 20);
        form.grid->setEnabled(enabled);
        QVERIFY(form.Show());
        for (QScrollBar* bar : {form.grid->horizontalScrollBar(), form.grid->verticalScrollBar()}) {
            QVERIFY2(bar->isVisible() && bar->maximum() > 0, "the grid's contents need both scroll bars");
            if (scrolledToEnd)
                bar->setValue(bar->maximum());
            const QImage painted = bar->grab().toImage();
            // The first grab is the grid's own painting. Once the bar has the application's style,
            // the second grab is the reference it must match exactly.
            bar->setStyle(nullptr);  // back to the application's style
            QCOMPARE(painted, bar->grab().toImage());
        }
    }

    // The cell editor tells a screen reader which cell it edits: the column's title (its lines
    // joined) and the row, following the user through the grid.
    void editorCarriesItsCellName()
    {
        GridForm form({kStartDate, kEndDate});
        QVERIFY(form.Show());
        form.EnterGrid();
        QWidget* editor = GridForm::Focus();
        QVERIFY(editor && qobject_cast<QLineEdit*>(editor));
        // The two title lines of "Start\rdate" are joined with a space. The row in the name
        // matches Row(), which is 1 on the first data row because row 0 holds the titles.
        QCOMPARE(editor->accessibleName(), QStringLiteral("Start date, row 1"));
        form.Type("01072002");
        form.Key(Qt::Key_Tab);
        QCOMPARE(GridForm::Focus()->accessibleName(), QStringLiteral("End date, row 1"));
        form.Key(Qt::Key_Down);
        QCOMPARE(GridForm::Focus()->accessibleName(), QStringLiteral("End date, row 2"));
    }

    // A title that wraps in a narrow column, or after scaling, still shows every line: the row
    // grows past the TitleLines height rather than cut the last line off.
    void titleRowFitsWrappedTitles()
    {
        // Three forced lines in a 60 pixel column must also wrap, so the title needs more than
        // three line heights.
        GridForm form({"Start Date of\rPeriod Covered\rby this Capital Item|2|2|10||F|F||-1|0|", kEndDate});
        form.grid->SetTitleLines(3);
        form.grid->SetColWidths(0, 60);
        QVERIFY(form.Show());
        const QFontMetrics metrics(form.grid->font());
        QString title = form.grid->Cells(0, 0);
        title.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Measures the wrapped title at the column's current width less 8, with each \r turned
        // into a line break, so the measurement follows every width or scale change.
        const auto needed = [&] {
            return QFontMetrics(form.grid->font())
                       .boundingRect(QRect(0, 0, form.grid->columnWidth(0) - 8, 10000), Qt::AlignTop | Qt::TextWordWrap, title)
                       .height();
        };
        QVERIFY(needed() > metrics.height() * 3);
        QVERIFY(form.grid->TitleRowHeight() >= needed() + 4);
        QCOMPARE(form.grid->horizontalHeader()->height(), form.grid->TitleRowHeight());
        // Scaling by 3/2 changes the font and the widths. needed() measures again with the new
        // font, and the row must still fit it.
        form.grid->ChangeScale(3, 2);
        QVERIFY(form.grid->TitleRowHeight() >= needed() + 4);
        // Widened, the column needs fewer lines and the row shrinks back.
        const int narrow = form.grid->TitleRowHeight();
        form.grid->SetColWidths(0, 600);
        QVERIFY(form.grid->TitleRowHeight() < narrow);
        QVERIFY(form.grid->TitleRowHeight() >= needed() + 4);
    }

    // ---- typing ----

    void typing_data()
    {
        // Each row types its keys into the first data cell. Refused keys beep and are dropped, so
        // cell holds only the accepted keys and beeps counts the refusals.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("beeps");
        QTest::newRow("care") << kCare << "150" << "150" << 0;
        // The care column holds 3 characters, as its definition row shows, so the fourth key is
        // refused.
        QTest::newRow("care too long") << kCare << "1000" << "100" << 1;
        // The care column does not accept a minus.
        QTest::newRow("care without minus") << kCare << "-5" << "5" << 1;
        QTest::newRow("place kept for the separator") << kAmount << "123456" << "12345" << 1;
        QTest::newRow("amount with cents") << kAmount << "12345.67" << "12345.67" << 0;
        // The minus takes no place within maxLength 3: "-123" is kept and the fourth digit is
        // refused.
        QTest::newRow("minus not counted in the length") << "N|0|1|3|0|F|F|0|T" << "-1234" << "-123" << 1;
        QTest::newRow("minus counted before the separator") << kAmount << "-12345.67" << "-1234.67" << 1;
        // Only one decimal separator is allowed: the second . is refused and the 3 joins the
        // decimals. The next row likewise refuses a second minus.
        QTest::newRow("second separator") << kAmount << "1.2.3" << "1.23" << 1;
        QTest::newRow("second minus") << kAmount << "-1-" << "-1" << 1;
        QTest::newRow("date characters") << kStartDate << "01a/07" << "01/07" << 1;
        // The name column upper-cases letters as they are typed, and the next row stops it at ten
        // characters.
        QTest::newRow("upper case") << kName << "abc" << "ABC" << 0;
        QTest::newRow("text too long") << kName << "abcdefghijk" << "ABCDEFGHIJ" << 1;
        QTest::newRow("capitals only") << kCapitals << "aB" << "B" << 1;
        // A locked column refuses all three keys, and the cell stays empty and unmodified.
        QTest::newRow("locked column") << kLocked << "abc" << "" << 3;
        // ā lies outside Windows-1252 and is refused.
        QTest::newRow("outside Windows-1252") << kName << QString("a\u0101") << "A" << 1;
        // A space is accepted even in the care column's digits-only set.
        QTest::newRow("space passes") << kCare << "1 2" << "1 2" << 0;
        QTest::newRow("digits only in ABN") << kAbn << "5a1" << "51" << 1;
    }

    void typing()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        QFETCH(int, beeps);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({line, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        // Entering the grid puts focus on the in-place editor at column 0, row 1; row 0 is the
        // title row.
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->Row(), 1);
        form.Type(keys);
        QCOMPARE(form.grid->Cells(0, 1), cell);
        QCOMPARE(prompts.Beeps(), beeps);
        // Any accepted key sets Modified. Every row starts with an empty cell, so an empty result
        // means no key was accepted.
        QCOMPARE(form.grid->Modified(), !cell.isEmpty());
    }

    void modifiedFlag()
    {
        // Modified follows real changes to the text, not key presses; ClearModified resets it
        // between the steps.
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText});
        QVERIFY(form.Show());
        form.grid->LoadFromList({"a", "b"});
        form.EnterGrid();
        form.grid->ClearModified();
        // Backspace removes the loaded "a", leaving the first cell empty.
        form.Key(Qt::Key_Backspace);
        QVERIFY(form.grid->Modified());
        QCOMPARE(form.grid->Cells(0, 1), QString());
        form.Type("xy");
        form.grid->ClearModified();
        // Moves the caret to the end without selecting, so Delete has nothing to remove.
        form.grid->InplaceEditor()->end(false);
        form.Key(Qt::Key_Delete);  // nothing after the caret: the text stays
        QVERIFY(!form.grid->Modified());
        form.Key(Qt::Key_Home);
        form.Key(Qt::Key_Delete);
        QVERIFY(form.grid->Modified());
        form.grid->ClearModified();
        // Inserting a row also counts as a change.
        form.grid->InsertRow(2);
        QVERIFY(form.grid->Modified());
    }

    // ---- cell checks ----

    void cellCheck_data()
    {
        // Each row types into the first cell and presses Tab. messages lists the error boxes
        // expected, cell the text left after the check, and moved whether the cursor reached
        // column 1.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("moved");
        const QStringList none;
        // A six-digit date takes a two-digit year, so 02 becomes 2002.
        QTest::newRow("date of six digits") << kStartDate << "010702" << none << "01/07/2002" << true;
        QTest::newRow("date of eight digits") << kStartDate << "01072002" << none << "01/07/2002" << true;
        QTest::newRow("date with separators") << kStartDate << "1/7/02" << none << "01/07/2002" << true;
        // The impossible date gets its separators in the cell but keeps the two-digit year, and
        // the cursor stays put.
        QTest::newRow("impossible date") << kStartDate << "310203" << QStringList{"Enter date in dd/mm/yyyy format"}
                                         << "31/02/03" << false;
        QTest::newRow("care above range") << kCare << "150" << QStringList{"Value must be between 0 and 100"} << "150"
                                          << false;
        QTest::newRow("care zero") << kCare << "0" << none << "0" << true;
        QTest::newRow("care blank") << kCare << "" << none << "" << true;
        // A cell of spaces counts as blank and is left exactly as typed.
        QTest::newRow("care of spaces stays blank") << kCare << "  " << none << "  " << true;
        QTest::newRow("zero with decimals") << kAmount << "0" << none << "0.00" << true;
        // Halves round to even. 1.125 lies exactly between 1.12 and 1.13, and is exact in binary,
        // so the even 1.12 is kept.
        QTest::newRow("fraction to even") << kAmount << "1.125" << none << "1.12" << true;
        QTest::newRow("negative amount") << kAmount << "-12.5" << none << "-12.50" << true;
        // An unreadable number is the one failure that also empties the cell.
        QTest::newRow("minus inside a number")
            << kAmount << "1-2"
            << QStringList{"1-2 is an invalid numeric entry. Please re-enter amount before continuing."} << "" << false;
        // A valid ABN is regrouped 2-3-3-3 and a valid TFN 3-3-3. A wrong check digit gives the
        // error and leaves the digits ungrouped.
        QTest::newRow("ABN") << kAbn << "51824753524" << none << "51 824 753 524" << true;
        QTest::newRow("bad ABN") << kAbn << "51824753525" << QStringList{"Invalid Australian Business Number (ABN)"}
                                 << "51824753525" << false;
        QTest::newRow("TFN") << kTfn << "123456782" << none << "123 456 782" << true;
        QTest::newRow("bad TFN") << kTfn << "123456781" << QStringList{"Invalid Tax File Number (TFN)"} << "123456781"
                                 << false;
        // A pick-list column accepts only a whole entry, so a prefix of one fails.
        QTest::newRow("pick-list mismatch") << kResidency << "Australian"
                                            << QStringList{"Entry must match one of the picklist entries"}
                                            << "Australian" << false;
        QTest::newRow("pick-list entry") << kResidency << "Australian resident" << none << "Australian resident" << true;
        QTest::newRow("text as typed") << kText << " free text " << none << " free text " << true;
    }

    // Tab leaves the cell through its check: a pass normalises the cell and moves on, a failure
    // beeps, shows one error box and keeps the cell (emptying it only for an unreadable number).
    void cellCheck()
    {
        QFETCH(QString, line);
        QFETCH(QString, keys);
        QFETCH(QStringList, messages);
        QFETCH(QString, cell);
        QFETCH(bool, moved);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // Queues one Ok answer for each expected box.
        for (int i = 0; i < messages.size(); ++i) {
            prompts.Expect(PromptAnswer::Ok);
        }
        GridForm form({line, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Type(keys);
        form.Key(Qt::Key_Tab);
        QCOMPARE(Texts(prompts), messages);
        for (const RecordedPrompt& p : prompts.Shown()) {
            QCOMPARE(p.icon, PromptIcon::Error);
        }
        // Each failure beeps once alongside its box.
        QCOMPARE(prompts.Beeps(), int(messages.size()));
        QCOMPARE(form.grid->Cells(0, 1), cell);
        QCOMPARE(form.grid->Col(), moved ? 1 : 0);
        QCOMPARE(form.grid->Row(), 1);
        QCOMPARE(GridForm::Focus(), static_cast<QWidget*>(form.grid->InplaceEditor()));
        // The editor shows the normalised text of whichever cell it now sits on.
        QCOMPARE(form.grid->InplaceEditor()->text(), form.grid->Cells(form.grid->Col(), 1));
    }

    // A passing check keeps the value it read. "0" in the care column leaves LastNumber at
    // kZeroEntered, and the date leaves LastDate as the day number of 1 July 2002.
    void checkedValuesAreKept()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kCare, kStartDate, kText});
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Type("0");
        form.Key(Qt::Key_Tab);
        QVERIFY(form.grid->LastNumber() == kZeroEntered);
        form.Type("010702");
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.grid->LastDate(), *DayNumber(2002, 7, 1));
    }

    void tooManyDigitsWarns()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        // Length 6 with two decimals. SetCells fills the cell before Show, so the text never
        // passes the key filter.
        GridForm form({"Amt|0|1|6|0|F|F|2|F", kText});
        form.grid->SetCells(0, 1, "1234.5");
        QVERIFY(form.Show());
        form.EnterGrid();
        form.Key(Qt::Key_Tab);
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        // This overflow raises a warning, not an error: there is one beep, yet the cell is
        // formatted to two decimals and the cursor moves on.
        QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Warning);
        QCOMPARE(prompts.Shown()[0].text,
                 std::string("Value of \"1234.5\" with two decimal places\rexceeds allowed number of digits (6)"));
        QCOMPARE(prompts.Beeps(), 1);
        QCOMPARE(form.grid->Col(), 1);  // the check goes on
        QCOMPARE(form.grid->Cells(0, 1), QString("1234.50"));
    }

    void exitCellMayVetoOrRedirect()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kText, kText});
        QVERIFY(form.Show());
        QList<QList<int>> exits;
        bool allow = false;
        // The handler gets the cell being left and the target (acol, arow), which it may change.
        // Setting enter to false keeps the cursor where it is.
        form.grid->OnExitCell = [&](QObject* sender, int col, int row, int& acol, int& arow, bool& enter) {
            QCOMPARE(sender, form.grid);
            exits.append({col, row, acol, arow});
            enter = allow;
            if (allow) {
                acol = 2;
                arow = 3;
            }
        };
        form.EnterGrid();
        form.Type("x");
        form.Key(Qt::Key_Tab);
        // Tab from (0,1) targets (1,1), and the veto keeps the cursor on column 0.
        QCOMPARE(exits, (QList<QList<int>>{{0, 1, 1, 1}}));
        QCOMPARE(form.grid->Col(), 0);  // vetoed
        allow = true;
        // The second Tab is allowed, and the handler sends the cursor to (2,3) instead of the cell
        // to the right.
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.grid->Col(), 2);  // redirected
        QCOMPARE(form.grid->Row(), 3);
    }

    // OnEnterCell sees the target; a column that is no tab stop passes the user on to the right.
    void enterCellSkipsReadOnlyColumns()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kReadOnly, kText});
        QVERIFY(form.Show());
        QList<QList<int>> enters;
        form.grid->OnEnterCell = [&](QObject*, int col, int row) { enters.append({col, row}); };
        form.EnterGrid();
        // Selecting the read-only cell succeeds and OnEnterCell still reports (1,2), but the
        // cursor ends on column 2.
        QVERIFY(form.grid->SelectCell(1, 2));
        QCOMPARE(enters.last(), (QList<int>{1, 2}));
        QCOMPARE(form.grid->Col(), 2);
        form.Key(Qt::Key_Tab);  // wraps to the next row's first column
        QCOMPARE(form.grid->Col(), 0);
        QCOMPARE(form.grid->Row(), 3);
        form.Key(Qt::Key_Tab);
        QCOMPARE(form.grid->Col(), 2);  // the read-only column is skipped
    }

    void enterCellFiltersTheCell()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        GridForm form({kText, kAbn});
        // EnterCell removes the ABN's group spaces, the reverse of the grouping the check adds,
        // and it works without the form being shown.
        form.grid->SetCells(1, 2, "51 824 753 524");
        form.grid->EnterCell(1, 2);
        QCOMPARE(form.grid->Col(), 1);
        QCOMPARE(form.grid->Row(), 2);
        QCOMPARE(form.grid->Cells(1, 2), QString("51824753524"));
    }
};

FTB_TEST_SUITE(TestXGrid)
#include "test_xgrid.moc"
