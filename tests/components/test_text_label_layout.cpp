// Layout of the mark-up label: lines, sections, alignment, positions, scaling and size rules.
#include <QFontInfo>
#include <QTest>

#include "label_test_support.h"
#include "paint_counter.h"
#include "qtest_suites.h"
#include "scripted_prompts.h"

// Qt runs init before each test slot and cleanup after it, so every slot gets a fresh parent
// widget and label.
class TextLabelLayoutTest : public QObject {
    Q_OBJECT

private:
    // The parent owns the label through Qt parenting, so deleting the parent in cleanup also
    // deletes the label.
    QWidget* parent_ = nullptr;
    TTextLbl* label_ = nullptr;

    // The section is set before the text, and the label is then painted. The tests read Runs()
    // only after this call, so the runs they check are those of this paint.
    TTextLbl& Label(const QStringList& text, int currentSection = 1)
    {
        label_->SetCurrentSection(currentSection);
        label_->SetText(text);
        Paint(*label_);
        return *label_;
    }

private slots:
    void init()
    {
        parent_ = new QWidget;
        parent_->resize(630, 477);
        label_ = new TTextLbl(parent_);
        label_->setObjectName("TextLbl1");
        // A height of 200 is the h that positions_data measures bottom-relative rows from.
        label_->setGeometry(0, 0, 600, 200);
    }
    void cleanup() { delete parent_; }

    void arialIsLiberationSans()
    {
        const CanvasFont f{QStringLiteral("Arial"), 10, 0, Qt::black};
        // The Width and Advance expectations depend on this font substitution. 10 points at 96
        // pixels per inch is 13.33 pixels, which becomes 13.
        QCOMPARE(QFontInfo(f.ToQFont()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(f.ToQFont().pixelSize(), 13);  // 10 points at 96 pixels per inch
    }

    void newLabelDefaults()
    {
        TTextLbl fresh;
        QCOMPARE(fresh.size(), QSize(80, 40));
        QCOMPARE(fresh.font().family(), QStringLiteral("Arial"));
        QCOMPARE(fresh.font().pointSize(), 10);
        QCOMPARE(fresh.LineSpacing(), 10);
        QCOMPARE(fresh.BottomMargin(), 3);
        QCOMPARE(fresh.ParentBottomMargin(), -1);
        QCOMPARE(fresh.Section(), 1);
        QCOMPARE(fresh.CurrentSection(), 1);
        QCOMPARE(fresh.focusPolicy(), Qt::NoFocus);
        QVERIFY(!fresh.Transparent());
    }

    // Rows are in line advances of the label's 10-point font.
    void lines_data()
    {
        // rows gives each drawn run's top edge in line advances, and is compared with Advance()
        // multiples.
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("currentSection");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QList<int>>("rows");
        // A line starting with ';' draws nothing and takes no row. An empty line still takes one
        // advance. L20 doubles the spacing, so rows run 0, 2, 4. An unreadable L or s number falls
        // back to 10 or to 1. A section that is not current, or s-1, draws nothing and adds no
        // space; s999 shows in any section. Text after an unclosed '<' is not drawn. "<" and "<>"
        // draw nothing but still take a row, so ">" lands on row 2.
        QTest::newRow("comment leaves no trace") << QStringList{"A", ";<X8>\u2022<X20>", "B"} << 1
                                                 << QStringList{"A", "B"} << QList<int>{0, 1};
        QTest::newRow("empty line is one advance") << QStringList{"A", "", "B"} << 1 << QStringList{"A", "B"}
                                                   << QList<int>{0, 2};
        QTest::newRow("L20 doubles later line ends") << QStringList{"<L20>A", "B", "C"} << 1
                                                     << QStringList{"A", "B", "C"} << QList<int>{0, 2, 4};
        QTest::newRow("bad L reads as 10") << QStringList{"<Lx>A", "B"} << 1 << QStringList{"A", "B"}
                                           << QList<int>{0, 1};
        QTest::newRow("hidden section line gives no space") << QStringList{"<s2>A", "<s1>B", "C"} << 1
                                                            << QStringList{"B", "C"} << QList<int>{0, 1};
        QTest::newRow("s-1 hides the rest") << QStringList{"A", "<s-1;C10;T1>B", "C", "<s1>D"} << 1
                                            << QStringList{"A", "D"} << QList<int>{0, 1};
        QTest::newRow("s-1 shown when current is -1") << QStringList{"<s-1;C10;T1>B"} << -1 << QStringList{"B"}
                                                      << QList<int>{0};
        QTest::newRow("999 shown in any section") << QStringList{"<s999>A", "<s4>B", "<s999>C"} << 7
                                                  << QStringList{"A", "C"} << QList<int>{0, 1};
        QTest::newRow("bad s reads as 1") << QStringList{"<s2>A", "<sx>B"} << 1 << QStringList{"B"}
                                          << QList<int>{0};
        QTest::newRow("unclosed tag draws once") << QStringList{"abc<T1 def", "next"} << 1
                                                 << QStringList{"abc", "next"} << QList<int>{0, 1};
        QTest::newRow("> before a tag is text") << QStringList{"a>b<T1>c"} << 1 << QStringList{"a>b", "c"}
                                                << QList<int>{0, 0};
        QTest::newRow("lone brackets") << QStringList{"<", "<>", ">"} << 1 << QStringList{">"} << QList<int>{2};
    }

    void lines()
    {
        QFETCH(QStringList, text);
        QFETCH(int, currentSection);
        QFETCH(QStringList, runs);
        QFETCH(QList<int>, rows);
        // None of these layouts may beep, including the rows with unreadable numbers.
        ScriptedPrompts prompts;
        Label(text, currentSection);
        QCOMPARE(RunTexts(*label_), runs);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(label_->Runs()[i].rect.top(), rows[i] * Advance());
        }
        QCOMPARE(prompts.Beeps(), 0);
    }

    void textSplitsAtLineBreaks()
    {
        // LF, CR and CRLF all split lines. A final line break adds no empty line, but an empty
        // line before it is kept, so "a\r\n\r\n" gives "a" and "".
        label_->SetText(QStringLiteral("a\r\nb\nc\rd\r\n"));
        QCOMPARE(label_->Text(), (QStringList{"a", "b", "c", "d"}));
        label_->SetText(QStringLiteral("a\r\n\r\n"));
        QCOMPARE(label_->Text(), (QStringList{"a", ""}));
    }

    void emptyTextShowsTheName()
    {
        // With no text the label draws its object name.
        Label({});
        QCOMPARE(RunTexts(*label_), QStringList{"TextLbl1"});
    }

    // The message label of the question screens: four lines, one message per section.
    void sectionMessage_data()
    {
        // advances is the number of line advances counted into the computed height.
        QTest::addColumn<int>("currentSection");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<int>("advances");
        // The drawing pass starts in section 3, where the evaluating pass left off, so the
        // unsectioned first line belongs to section 3.
        QTest::newRow("section 1") << 1 << QStringList{} << 1;
        QTest::newRow("section 2")
            << 2 << QStringList{"Any periods that you are overseas may affect your FTB entitlement."} << 1;
        // In section 3, both the unsectioned first line and the "<s3>" line count, which gives two
        // advances.
        QTest::newRow("section 3") << 3 << QStringList{} << 2;
    }

    void sectionMessage()
    {
        QFETCH(int, currentSection);
        QFETCH(QStringList, runs);
        QFETCH(int, advances);
        label_->SetCalculateHeight(true);
        label_->SetBevelOuter(TBevelCut::bvRaised);
        // The bevel offset shifts the runs right and down and also adds to the computed height.
        const int b = label_->BevelOffset();
        Label({"<T0>", "<s1>", "<s2><X10><T0>Any periods that you are overseas may affect your FTB entitlement.<.>",
               "<s3>"},
              currentSection);
        QCOMPARE(RunTexts(*label_), runs);
        if (!runs.isEmpty()) {
            QCOMPARE(label_->Runs()[0].rect.topLeft(), QPoint(10 + b, b));
        }
        // For section 3 this is the bottom margin of 3, plus 2 advances, plus the bevel offset.
        QCOMPARE(label_->height(), label_->BottomMargin() + advances * Advance() + b);
        // Section() reports 3 after the pass for every current section, because the last section
        // tag read is s3.
        QCOMPARE(label_->Section(), 3);
    }

    void alignment_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        const QString sentence = QStringLiteral("Enter the number of nights during your assessment period");
        // With AR the X value is the right end. "two" ends at 300 after "one", and the second line
        // stays right-aligned at 100. With AC the left edge is 200 minus half the width, using
        // integer division: a width of 41 gives 180 to 221. Lower-case "Al" and an unknown letter
        // both align left.
        QTest::newRow("right ends at the column") << QStringList{"<S10;AR;X420>" + sentence} << 0
                                                  << 420 - Width(sentence) << 420;
        QTest::newRow("right runs share the end") << QStringList{"<AR;X300>one<T1>two"} << 1
                                                  << 300 - Width("two", 10, fsBold) << 300;
        QTest::newRow("right kept on the next line") << QStringList{"<AR;X100>a", "bb"} << 1 << 100 - Width("bb")
                                                     << 100;
        QTest::newRow("centre") << QStringList{"<AC;X200>Centre"} << 0 << 200 - Width("Centre") / 2
                                << 200 - Width("Centre") / 2 + Width("Centre");
        QTest::newRow("Al aligns left") << QStringList{"<AR;X300>r", "<Al;X0;T1>Left"} << 1 << 0
                                        << Width("Left", 10, fsBold);
        QTest::newRow("unknown letter aligns left") << QStringList{"<AR;X300>r", "<AQ;X5>q"} << 1 << 5
                                                    << 5 + Width("q");
    }

    void alignment()
    {
        QFETCH(QStringList, text);
        QFETCH(int, run);
        QFETCH(int, left);
        QFETCH(int, right);
        Label(text);
        const QRect r = label_->Runs()[run].rect;
        QCOMPARE(r.left(), left);
        // The right edge is computed as left plus width, so it is the exclusive end of the run.
        QCOMPARE(r.left() + r.width(), right);
    }

    void alignmentOutlivesThePass()
    {
        // The alignment stays in force after the pass ends, so the next text, which has no A
        // command, still ends its run at X50.
        Label({"<AR;X300>r"});
        QCOMPARE(label_->AlignmentInForce(), TextAlignment::Right);
        Label({"<X50>x"});
        QCOMPARE(label_->Runs()[0].rect.left() + label_->Runs()[0].rect.width(), 50);
    }

    // A bad number beeps once per pass and the rest of the tag still applies.
    void badNumbers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<int>("style");
        // Each bad number beeps twice, once in each of the two passes. Y and C give 2 beeps; C, S
        // and T with letters give 6; four moves with no number give 8. X reads at most four
        // characters, so X12345 moves to 1234. T is a bit mask: T5 gives bold and underline, and
        // T9 keeps only bold. Colours outside the table leave black without a beep, and commands
        // inside a hidden section never beep.
        QTest::newRow("Y without a number") << "<S10;Y;AL;X10>t" << 2 << QPoint(10, 0) << 0;
        QTest::newRow("C without a number") << "<C;T1>t" << 2 << QPoint(0, 0) << int(fsBold);
        QTest::newRow("letters in C, S, T") << "<Cx1;Sab;T1x;X7>t" << 6 << QPoint(7, 0) << 0;
        QTest::newRow("moves without numbers") << "<x;y;X;Y;x3>t" << 8 << QPoint(3, 0) << 0;
        QTest::newRow("X reads four characters") << "<X12345>t" << 0 << QPoint(1234, 0) << 0;
        QTest::newRow("lenient commands never beep") << "<G;J;V;c;v;L;s;T5>t" << 0 << QPoint(0, 0)
                                                     << int(fsBold | fsUnderline);
        QTest::newRow("hidden section does not beep") << "<s2;S;T;Y><s1>t" << 0 << QPoint(0, 0) << 0;
        QTest::newRow("unknown and empty commands") << "<Q5;;Z;T2>t" << 0 << QPoint(0, 0) << int(fsItalic);
        QTest::newRow("T ignores higher bits") << "<T9>t" << 0 << QPoint(0, 0) << int(fsBold);
        QTest::newRow("C outside the table") << "<C0;C19;C-1>t" << 0 << QPoint(0, 0) << 0;
    }

    void badNumbers()
    {
        QFETCH(QString, line);
        QFETCH(int, beeps);
        QFETCH(QPoint, topLeft);
        QFETCH(int, style);
        ScriptedPrompts prompts;
        // The wider label leaves room for the run moved to x=1234.
        label_->setGeometry(0, 0, 1400, 200);
        Label({line});
        QCOMPARE(prompts.Beeps(), beeps);
        // Each row must produce exactly one run, so bad or ignored commands never split the text.
        QCOMPARE(label_->Runs().size(), std::size_t(1));
        QCOMPARE(label_->Runs()[0].rect.topLeft(), topLeft);
        QCOMPARE(label_->Runs()[0].font.style, style);
        QCOMPARE(label_->Runs()[0].font.colour, QColor(Qt::black));
    }

    void positions_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("bevelWidth");
        QTest::addColumn<int>("run");
        QTest::addColumn<QPoint>("topLeft");
        const int h = 200;
        // Y-0 puts the line's top one advance above the bottom, and Y-10 puts it 10 pixels higher.
        // Two bevels of width 2 shift x and y by 4: X10;Y5 lands at 14,9, and Y-0 moves up by 4
        // from the bottom. The lower-case x and y move relative to the end of the previous run.
        QTest::newRow("Y row") << "<Y20>A" << 0 << 0 << QPoint(0, 20);
        QTest::newRow("Y-0 is the last line") << "<Y-0>A" << 0 << 0 << QPoint(0, h - Advance());
        QTest::newRow("Y-10 from the bottom") << "<Y-10>A" << 0 << 0 << QPoint(0, h - 10 - Advance());
        QTest::newRow("Y-0 with bevels") << "<Y-0>A" << 2 << 0 << QPoint(4, h - 4 - Advance());
        QTest::newRow("X with two bevels of 2") << "<X10;Y5>A" << 2 << 0 << QPoint(14, 9);
        QTest::newRow("relative moves") << "<X10>a<x5;y3>b" << 0 << 1 << QPoint(10 + Width("a") + 5, 3);
        QTest::newRow("negative relative move") << "<X10>a<x-4>b" << 0 << 1 << QPoint(10 + Width("a") - 4, 0);
    }

    void positions()
    {
        QFETCH(QString, line);
        QFETCH(int, bevelWidth);
        QFETCH(int, run);
        QFETCH(QPoint, topLeft);
        // Setting both the outer and inner bevel makes the offset twice the bevel width.
        if (bevelWidth > 0) {
            label_->SetBevelOuter(TBevelCut::bvLowered);
            label_->SetBevelInner(TBevelCut::bvRaised);
            label_->SetBevelWidth(bevelWidth);
        }
        Label({line});
        QCOMPARE(label_->Runs()[run].rect.topLeft(), topLeft);
    }

    void indentHoldsForLaterLines()
    {
        // X10 after the bullet sets the indent used by later lines, so the second line starts at
        // x=10 on row 1 rather than at 0.
        Label({"<L10><X0>\u2022<X10>have been an <C12;T4;J512>Australian resident<.> or", "purposes of FTB"});
        QCOMPARE(RunTexts(*label_), (QStringList{"\u2022", "have been an ", "Australian resident", " or",
                                                 "purposes of FTB"}));
        QCOMPARE(label_->Runs()[0].rect.left(), 0);
        QCOMPARE(label_->Runs()[1].rect.left(), 10);
        QCOMPARE(label_->Runs()[4].rect.topLeft(), QPoint(10, Advance()));
    }

    void fontCommands()
    {
        // F takes the name up to the next ';'. T3 is bold plus italic, and C5 picks the colour
        // 0,0,128 from the table. "<.>" restores the label's own font: Arial, 10 points, black.
        Label({"<FCourier New;S14;T3;C5>a<.>b"});
        const CanvasFont a = label_->Runs()[0].font;
        QCOMPARE(a.name, QStringLiteral("Courier New"));
        QCOMPARE(a.size, 14);
        QCOMPARE(a.style, int(fsBold | fsItalic));
        QCOMPARE(a.colour, QColor(0, 0, 128));
        const CanvasFont b = label_->Runs()[1].font;
        QCOMPARE(b.name, QStringLiteral("Arial"));
        QCOMPARE(b.size, 10);
        QCOMPARE(b.style, 0);
        QCOMPARE(b.colour, QColor(Qt::black));
    }

    void lineAdvanceUsesTheFontInForce()
    {
        // The advance after a line uses the font in force at the end of that line, which here is
        // 20 points.
        Label({"<S20>big", "next"});
        QCOMPARE(label_->Runs()[1].rect.top(), Advance(20));
    }

    void scaling_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("size");
        // Positions are scaled by m/d and rounded, with halves going to the even neighbour in
        // these rows: 12.5 to 12, 1.5 to 2, -4.5 to -4. S sizes are truncated, so 10 becomes 12
        // and 9 x 0.5 = 4.5 becomes 4. A run with no S uses the label's font as scaled by
        // ChangeScale: 13 at 1.25 and 15 at 1.5. For 251/200 the font scale is 1.25 while X10
        // becomes 12.55, which rounds to 13.
        QTest::newRow("1.25: X10 rounds 12.5 to 12") << 5 << 4 << "<X10>t" << 12 << 13;
        QTest::newRow("1.25: S10 is 12") << 5 << 4 << "<S10>t" << 0 << 12;
        QTest::newRow("1.25: reset is trunc(10 x 1.25)") << 5 << 4 << "<S30><.>t" << 0 << 12;
        QTest::newRow("1.255: font scale 1.25") << 251 << 200 << "<S10;X10>t" << 13 << 12;
        QTest::newRow("0.5: X3 rounds 1.5 to 2") << 1 << 2 << "<X3;S9>t" << 2 << 4;
        QTest::newRow("1.5: x-3 rounds -4.5 to -4") << 3 << 2 << "<X10;x-3>t" << 11 << 15;
    }

    void scaling()
    {
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(QString, line);
        QFETCH(int, left);
        QFETCH(int, size);
        // ChangeScale scales the geometry too, so the geometry is reset to a known size before
        // each row.
        label_->setGeometry(0, 0, 600, 200);
        label_->ChangeScale(m, d);
        Label({line});
        QCOMPARE(label_->Runs()[0].rect.left(), left);
        QCOMPARE(label_->Runs()[0].font.size, size);
    }

    void scalingMovesTheLabelAndItsFont()
    {
        label_->setGeometry(8, 16, 80, 40);
        label_->ChangeScale(5, 4);
        // Every coordinate is multiplied by 1.25: 8,16,80,40 becomes 10,20,100,50.
        QCOMPARE(label_->geometry(), QRect(10, 20, 100, 50));
        QCOMPARE(label_->font().pointSize(), 13);  // MulDiv rounds 12.5 up
        QCOMPARE(label_->PositionScale(), 1.25);
    }

    void calculateHeight()
    {
        label_->SetCalculateHeight(true);
        label_->SetBottomMargin(5);
        // The relative move y7 on the last line adds 7 beyond its three advances.
        Label({"one", "two", "<y7>"});
        QCOMPARE(label_->height(), 5 + 3 * Advance() + 7);
    }

    void referenceHeight_data()
    {
        QTest::addColumn<bool>("unitScale");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("expected");
        // With unit scale, a 768-pixel display gives 482 instead of the 300 passed in. A 600-pixel
        // display, or a scaled label, returns the 300 that was passed.
        QTest::newRow("unit scale, tall display") << true << 768 << 482;
        QTest::newRow("unit scale, 600 display") << true << 600 << 300;
        QTest::newRow("scaled, tall display") << false << 1024 << 300;
    }

    void referenceHeight()
    {
        QFETCH(bool, unitScale);
        QFETCH(int, display);
        QFETCH(int, expected);
        QCOMPARE(TTextLbl::ReferenceHeight(unitScale, display, 300), expected);
    }

    void parentBottomMargin()
    {
        // The offscreen display is 800 pixels high.
        label_->SetCalculateHeight(true);
        label_->SetParentBottomMargin(10);
        label_->move(20, 0);
        Label({"one", "two"});
        // The label's bottom sits 10 pixels above 482, the unit-scale reference height for a tall
        // display, and x is left unchanged.
        QCOMPARE(label_->y(), 482 - label_->height() - 10);
        QCOMPARE(label_->x(), 20);

        // After scaling by 2 and resizing the parent to twice its size, the label's bottom is
        // measured from the parent's new height of 954.
        label_->ChangeScale(2, 1);
        parent_->resize(1260, 954);
        Paint(*label_);
        QCOMPARE(label_->y(), 954 - label_->height() - 10);
    }

    void transparency()
    {
        QPalette p = parent_->palette();
        p.setColor(QPalette::Window, QColor(10, 200, 30));
        parent_->setPalette(p);
        parent_->setAutoFillBackground(true);
        label_->SetColor(QColor(250, 250, 200));
        // The text is moved down to Y100 so that pixel 5,5 shows background, not glyphs.
        label_->SetText(QStringList{"<Y100>x"});
        QCOMPARE(parent_->grab().toImage().pixelColor(5, 5), QColor(250, 250, 200));
        label_->SetTransparent(true);
        // Once the label is transparent, the parent's window colour shows through at the same
        // pixel.
        QCOMPARE(parent_->grab().toImage().pixelColor(5, 5), QColor(10, 200, 30));
    }

    // New text shows at once on a label the user sees. A label shown but not painted yet (its
    // screen is being shown) gets it in that first paint: painting it now would paint its whole
    // window early. The same text again waits for the next paint, which still asks for values.
    void settingTextRepaints_data()
    {
        QTest::addColumn<bool>("paintedFirst");
        QTest::addColumn<bool>("sameText");
        QTest::addColumn<int>("paintsAtOnce");
        QTest::addColumn<QString>("shown");
        QTest::newRow("on screen, new text") << true << false << 1 << "New two";
        QTest::newRow("on screen, same text") << true << true << 0 << "Old two";
        QTest::newRow("not painted since shown") << false << false << 0 << "New two";
    }
    void settingTextRepaints()
    {
        QFETCH(bool, paintedFirst);
        QFETCH(bool, sameText);
        QFETCH(int, paintsAtOnce);
        QFETCH(QString, shown);
        PaintCounter counter;
        // The counter sees every paint event the label receives.
        label_->installEventFilter(&counter);
        QString value = "one";
        // The value is captured by reference, so each paint that asks for V1 gets the value
        // current at that moment.
        label_->OnScreenTag = [&value](QObject*, int, QString& tag) { tag = value; };
        label_->SetText(QStringList{"Old <V1>"});
        // The label is hidden while the parent is exposed, so showing it afterwards leaves it
        // shown but not yet painted.
        label_->hide();
        parent_->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent_));
        label_->show();
        if (paintedFirst) {
            QTRY_VERIFY(counter.paints > 0);
            QCOMPARE(RunTexts(*label_).join(""), QString("Old one"));
        }
        // The count is cleared so that only paints caused by SetText are counted.
        counter.paints = 0;
        value = "two";
        label_->SetText(QStringList{sameText ? "Old <V1>" : "New <V1>"});
        // The count is taken straight after SetText, before the event loop runs, so it counts only
        // synchronous paints.
        QCOMPARE(counter.paints, paintsAtOnce);
        QTRY_COMPARE(RunTexts(*label_).join(""), shown);
    }
};

FTB_TEST_SUITE(TextLabelLayoutTest)
#include "test_text_label_layout.moc"
