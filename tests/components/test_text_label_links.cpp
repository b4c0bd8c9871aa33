// The mark-up label's links, values, check tags and colour tags.
#include <QTest>

#include "label_test_support.h"
#include "qtest_suites.h"
#include "scripted_prompts.h"

// Drives a TTextLbl placed in a parent widget and records the ids its jump and screen click
// handlers raise, so each test can compare them in order.
class TextLabelLinksTest : public QObject {
    Q_OBJECT

private:
    // Owns label_ as a Qt child, so deleting it in cleanup also deletes the label.
    QWidget* parent_ = nullptr;
    TTextLbl* label_ = nullptr;
    // Ids raised by OnJumpClick, in the order raised; screens_ does the same for OnScreenClick.
    QList<int> jumps_;
    QList<int> screens_;

    // Sets the text, then paints once. Every check of runs and hot spots in this suite comes after
    // a paint, and colourTagZeroRestoresTheBaseColour shows that SetText alone has not yet applied
    // the colour tags.
    void Show(const QStringList& text)
    {
        label_->SetText(text);
        Paint(*label_);
    }

    // Integer midpoint of a hot spot: a spot from left 10 to right 21 gives x 15. Right and bottom
    // lie one past the run's last pixel, as linkInABoldSentence checks.
    static QPoint Centre(const LabelHotSpot& s) { return QPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2); }

    // Moves the pointer to the point before pressing, so hover and press happen at the same place,
    // as in a real click.
    void Click(QPoint at)
    {
        MoveTo(*label_, at);
        PressAt(*label_, at);
    }

private slots:
    // QTest calls init before every test function, so each test starts with a fresh 600 by 200
    // label and empty records.
    void init()
    {
        parent_ = new QWidget;
        parent_->resize(630, 477);
        label_ = new TTextLbl(parent_);
        label_->setGeometry(0, 0, 600, 200);
        jumps_.clear();
        screens_.clear();
        // Also checks that the label passes itself as the sender of every jump click.
        label_->OnJumpClick = [this](QObject* sender, int id) {
            QCOMPARE(sender, label_);
            jumps_ << id;
        };
        label_->OnScreenClick = [this](QObject*, int id) { screens_ << id; };
    }
    // QTest calls cleanup after every test function.
    void cleanup() { delete parent_; }

    void linkInABoldSentence()
    {
        // <C12;T5;J528> opens the link and <.;T1> closes it and returns to bold, so the expected
        // runs split exactly at those two tags.
        Show({"<T1>Have you <C12;T5;J528>travelled overseas<.;T1> at any time during this income"});
        const auto& runs = label_->Runs();
        QCOMPARE(RunTexts(*label_),
                 (QStringList{"Have you ", "travelled overseas", " at any time during this income"}));
        QCOMPARE(runs[0].font.style, int(fsBold));
        QCOMPARE(runs[1].font.style, int(fsBold | fsUnderline));
        QCOMPARE(runs[1].font.colour, QColor(0, 0, 255));
        QCOMPARE(runs[1].jumpID, 528);
        QCOMPARE(runs[2].font.style, int(fsBold));
        QCOMPARE(runs[2].font.colour, QColor(Qt::black));
        QCOMPARE(runs[2].jumpID, 0);
        // QRect's right edge is inclusive, so the next run starts at right plus one.
        QCOMPARE(runs[1].rect.left(), runs[0].rect.right() + 1);  // runs follow each other

        QCOMPARE(label_->JumpHotSpots().size(), std::size_t(1));
        const LabelHotSpot spot = label_->JumpHotSpots()[0];
        // The hot spot's right and bottom are exclusive: subtracting one from each gives back the
        // run's inclusive rectangle.
        QCOMPARE(QRect(QPoint(spot.left, spot.top), QPoint(spot.right - 1, spot.bottom - 1)), runs[1].rect);
        QVERIFY(label_->ScreenHotSpots().empty());
    }

    // Where the pointer is and what a click there raises.
    void pointer_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("spot");       // index into jump spots, or -1 - index into screen spots
        QTest::addColumn<QString>("where");  // centre, top-left or bottom-right corner
        QTest::addColumn<bool>("hand");
        QTest::addColumn<QList<int>>("jumps");
        QTest::addColumn<QList<int>>("screens");
        // The link opens on the first line and closes on the second, so it yields two jump spots,
        // index 0 and index 1, both raising 512.
        const QStringList split{"See <J512>the first half", "and the second<.> of it"};
        QTest::newRow("link split across lines, first part") << split << 0 << "centre" << true << QList<int>{512}
                                                             << QList<int>{};
        QTest::newRow("link split across lines, second part") << split << 1 << "centre" << true
                                                              << QList<int>{512} << QList<int>{};
        // "bottom-right" uses the spot's exclusive right and bottom, one pixel past the run, yet
        // still expects a hit, so the hit test includes those edges.
        QTest::newRow("edges are inside") << split << 0 << "bottom-right" << true << QList<int>{512}
                                          << QList<int>{};
        QTest::newRow("top-left edge") << split << 1 << "top-left" << true << QList<int>{512} << QList<int>{};
        // One run that carries both a jump id and a screen id raises only the screen click.
        QTest::newRow("screen link wins over jump link") << QStringList{"<J512;G7805>both<.>"} << -1 << "centre"
                                                         << true << QList<int>{} << QList<int>{7805};
        QTest::newRow("screen link alone") << QStringList{"go <G7810>there"} << -1 << "centre" << true
                                           << QList<int>{} << QList<int>{7810};
        // J0, J-5 and G0 create no spots. The 99 marks this row: the click goes to the fixed point
        // (5,5), no hand cursor shows and nothing is raised.
        QTest::newRow("zero and negative ids make no link") << QStringList{"<J0>a<J-5>b<G0>c"} << 99 << "centre"
                                                            << false << QList<int>{} << QList<int>{};
    }

    void pointer()
    {
        QFETCH(QStringList, text);
        QFETCH(int, spot);
        QFETCH(QString, where);
        QFETCH(bool, hand);
        QFETCH(QList<int>, jumps);
        QFETCH(QList<int>, screens);
        Show(text);
        QPoint at(5, 5);
        if (spot != 99) {
            // Negative spot values select screen spots: -1 gives index 0, and -2 would give index
            // 1.
            const LabelHotSpot s = spot >= 0 ? label_->JumpHotSpots().at(spot) : label_->ScreenHotSpots().at(-1 - spot);
            // Any value of where other than centre or top-left takes the bottom-right corner.
            at = where == "centre" ? Centre(s) : where == "top-left" ? QPoint(s.left, s.top) : QPoint(s.right, s.bottom);
        } else {
            // For the row with no links, first proves that no tag produced a spot at all.
            QVERIFY(label_->JumpHotSpots().empty());
            QVERIFY(label_->ScreenHotSpots().empty());
        }
        Click(at);
        // The hand cursor must show exactly when the click point falls inside a spot.
        QCOMPARE(label_->cursor().shape() == Qt::PointingHandCursor, hand);
        QCOMPARE(jumps_, jumps);
        QCOMPARE(screens_, screens);
    }

    void splitLinkHasTwoSpotsWithOneId()
    {
        // A link running across a line break becomes one spot per line. Both spots carry the
        // link's id, and the second spot is lower.
        Show({"See <J512>the first half", "and the second<.> of it"});
        const auto& spots = label_->JumpHotSpots();
        QCOMPARE(spots.size(), std::size_t(2));
        QCOMPARE(spots[0].id, 512);
        QCOMPARE(spots[1].id, 512);
        QVERIFY(spots[1].top > spots[0].top);
    }

    void movingOffRestoresTheRestingCursor()
    {
        // The cursor set before Loaded is the resting cursor, and the label returns to it when the
        // pointer leaves a link.
        label_->setCursor(Qt::IBeamCursor);
        label_->Loaded();
        Show({"<J512>link<.>", "", "plain"});
        Click(Centre(label_->JumpHotSpots()[0]));
        QCOMPARE(jumps_, QList<int>{512});
        const QPoint off(300, 150);
        Click(off);
        QCOMPARE(label_->cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(jumps_, QList<int>{512});      // no second click raised
        QCOMPARE(label_->CurrentJumpID(), 512);  // a miss keeps the ids
    }

    void hoveredLinkSurvivesARepaint()
    {
        // The last line leaves a link open at the end of the pass.
        Show({"<J512>first<.>", "<J77>open"});
        // Hovers first, repaints, then presses at the same point without moving. The press must
        // still raise 512, even though the paint pass ended with link 77 still open.
        MoveTo(*label_, Centre(label_->JumpHotSpots()[0]));
        Paint(*label_);
        PressAt(*label_, Centre(label_->JumpHotSpots()[0]));
        QCOMPARE(jumps_, QList<int>{512});
    }

    void clickWithoutHandlersIsHarmless()
    {
        // With both handlers cleared, the click must go through without error and still record the
        // screen id.
        label_->OnJumpClick = nullptr;
        label_->OnScreenClick = nullptr;
        Show({"<J512;G4>x"});
        Click(Centre(label_->ScreenHotSpots()[0]));
        QCOMPARE(label_->CurrentScreenID(), 4);
    }

    void values_data()
    {
        // <V…> tags ask OnScreenTag for text to put in their place. The runs column lists the run
        // texts expected once that text has been inserted.
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("years from the screen")
            << QStringList{"year (1 July <V99998> to 30 June <V99999>?)<.>"} << true
            << QStringList{"year (1 July ", "2002 to 30 June ", "2003?)"};  // a value joins the text after it
        // No handler, an empty answer, or id 0 (the next two rows) all leave the tag out with
        // nothing inserted.
        QTest::newRow("no handler inserts nothing") << QStringList{"a<V99998>b"} << false << QStringList{"a", "b"};
        QTest::newRow("empty answer inserts nothing") << QStringList{"a<V5>b"} << true << QStringList{"a", "b"};
        QTest::newRow("V0 asks nothing") << QStringList{"a<V0>b"} << true << QStringList{"a", "b"};
        // Tags inside inserted text are read too, so "<T1>bold<.> plain" splits into a bold run
        // and a plain one.
        QTest::newRow("inserted tags are read") << QStringList{"<V7>"} << true << QStringList{"bold", " plain"};
        // Id 8 answers "x<V8>", which inserts itself again each time. The 64 runs of "x" expected
        // here show that the nesting stops after 64 levels and the text then carries on with
        // "after".
        QTest::newRow("a value inserting itself ends")
            << QStringList{"<V8>", "after"} << true << (QStringList(64, "x") << "after");
    }

    void values()
    {
        QFETCH(QStringList, text);
        QFETCH(bool, handler);
        QFETCH(QStringList, runs);
        QList<int> asked;
        if (handler) {
            // The tag string arrives empty on every call. The handler fills it only for the ids it
            // knows, so any other id inserts nothing.
            label_->OnScreenTag = [&asked](QObject*, int id, QString& tag) {
                asked << id;
                QVERIFY(tag.isEmpty());
                switch (id) {
                case 99998: tag = "2002"; break;
                case 99999: tag = "2003"; break;
                case 7: tag = "<T1>bold<.> plain"; break;
                case 8: tag = "x<V8>"; break;
                default: break;
                }
            };
        }
        Show(text);
        QCOMPARE(RunTexts(*label_), runs);
        if (text[0].startsWith("year")) {
            QCOMPARE(asked, (QList<int>{99998, 99999, 99998, 99999}));  // both passes ask
            // The inserted "2002" takes the plain style in force (0), not a style of its own.
            QCOMPARE(label_->Runs()[1].font.style, 0);
        }
        if (text[0] == "<V7>") {
            QCOMPARE(label_->Runs()[0].font.style, int(fsBold));
        }
    }

    void checkTags_data()
    {
        // Lower-case v tags ask OnCheckTag whether to show the rest of their line. The rows column
        // gives the line index on which each run's top is expected.
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QList<int>>("rows");
        // On failure, "next" is expected on row 0 beside "before", so a hidden tail also keeps the
        // following line from moving down.
        QTest::newRow("failed check hides the rest of the line")
            << QStringList{"before<v5>after", "next"} << false << true << QStringList{"before", "next"}
            << QList<int>{0, 0};
        QTest::newRow("passed check shows it") << QStringList{"before<v5>after", "next"} << true << true
                                               << QStringList{"before", "after", "next"} << QList<int>{0, 0, 1};
        QTest::newRow("no handler shows it") << QStringList{"<v5>a", "b"} << false << false
                                             << QStringList{"a", "b"} << QList<int>{0, 1};
        // The handler here expects id 5 and would fail the test if it were asked, so v0 shows its
        // text without calling the handler.
        QTest::newRow("v0 shows it") << QStringList{"<v0>a", "b"} << false << true << QStringList{"a", "b"}
                                     << QList<int>{0, 1};
    }

    void checkTags()
    {
        QFETCH(QStringList, text);
        QFETCH(bool, pass);
        QFETCH(bool, handler);
        QFETCH(QStringList, runs);
        QFETCH(QList<int>, rows);
        if (handler) {
            // Checks that every call carries id 5, and answers with this row's pass value.
            label_->OnCheckTag = [pass](QObject*, int id, bool& Pass) {
                QCOMPARE(id, 5);
                Pass = pass;
            };
        }
        Show(text);
        QCOMPARE(RunTexts(*label_), runs);
        for (int i = 0; i < rows.size(); ++i) {
            // Each line sits Advance() pixels below the one before, so row 1 starts at Advance().
            QCOMPARE(label_->Runs()[i].rect.top(), rows[i] * Advance());
        }
    }

    void failedCheckKeepsThePen()
    {
        label_->OnCheckTag = [](QObject*, int, bool& Pass) { Pass = false; };
        // Runs()[1] is "next", expected to start where "before" ended.
        Show({"before<v5>after", "next"});
        // The hidden line neither advanced nor went back to the indent.
        QCOMPARE(label_->Runs()[1].rect.left(), Width("before"));
    }

    void colourTags()
    {
        // The handler receives the colour in force, blue after C12, and changes it only for id 3.
        // c4 is left alone, so "blue" stays blue.
        label_->OnColorTag = [](QObject*, int id, QColor& colour) {
            QCOMPARE(colour, QColor(0, 0, 255));  // starts as the colour in force
            if (id == 3) {
                colour = QColor(255, 0, 0);
            }
        };
        Show({"<C12;c3>red<C12;c4>blue"});
        QCOMPARE(label_->Runs()[0].font.colour, QColor(255, 0, 0));
        QCOMPARE(label_->Runs()[1].font.colour, QColor(0, 0, 255));

        // With no handler, a lower-case c tag leaves the colour as it was.
        label_->OnColorTag = nullptr;
        Show({"<C12;c3>unchanged"});
        QCOMPARE(label_->Runs()[0].font.colour, QColor(0, 0, 255));
    }

    void colourTagZeroRestoresTheBaseColour()
    {
        // The colour set before Loaded, (0,128,0), is the one c0 goes back to; the colour set
        // afterwards, (128,0,0), is not.
        label_->SetFontColor(QColor(0, 128, 0));
        label_->Loaded();
        label_->SetFontColor(QColor(128, 0, 0));
        label_->SetText(QStringList{"<C10>a<c0>b"});
        // SetText alone has not yet evaluated the tags, so the label's colour is unchanged at this
        // point.
        QCOMPARE(label_->FontColor(), QColor(128, 0, 0));
        Paint(*label_);
        QCOMPARE(label_->Runs()[0].font.colour, QColor(255, 0, 0));
        QCOMPARE(label_->Runs()[1].font.colour, QColor(0, 128, 0));
        // The label's own colour went back for good, already in the evaluating pass.
        QCOMPARE(label_->FontColor(), QColor(0, 128, 0));
    }

    void callbacksOnlyInVisibleSections()
    {
        int asked = 0;
        label_->OnScreenTag = [&asked](QObject*, int, QString&) { ++asked; };
        label_->OnCheckTag = [&asked](QObject*, int, bool&) { ++asked; };
        label_->OnColorTag = [&asked](QObject*, int, QColor&) { ++asked; };
        // Only section 2 is current and every tag sits in section 1, so none of the three handlers
        // may be asked.
        label_->SetCurrentSection(2);
        Show({"<s1><V1;v1;c1>", "<s2>"});
        QCOMPARE(asked, 0);
    }
};

FTB_TEST_SUITE(TextLabelLinksTest)
#include "test_text_label_links.moc"
