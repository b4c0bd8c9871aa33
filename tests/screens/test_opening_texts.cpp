// What the opening screens show: their title lines, the years in their texts, the help links,
// and texts that fit their labels and the screen. With FTB_SCREENSHOT_DIR set, each screen is
// also saved as it appears in the frame.
#include <QTest>

#include "qtest_suites.h"
#include "screen_fixture.h"

namespace {

// Gathers the drawn lines of every TTextLbl under the screen, in findChildren order, so a phrase
// can be searched for without knowing which label draws it.
QStringList AllDrawnLines(const TChildForm* screen)
{
    QStringList lines;
    for (const TTextLbl* label : screen->findChildren<TTextLbl*>())
        lines << DrawnLines(label);
    return lines;
}

void MoveAndClick(TTextLbl* label, const LabelHotSpot& spot)
{
    // Aims at the middle of the hot spot, with integer division rounding down; a spot from left 65
    // to right 200 and top 40 to bottom 56 is clicked at (132, 48), well inside the link on every
    // side.
    const QPoint centre((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
    // The move comes before the press, so the label sees the pointer over the link before the
    // click, as a real pointer would give it.
    QTest::mouseMove(label, centre);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, centre);
}

}  // namespace

class OpeningTextsTest : public QObject {
    Q_OBJECT

private slots:
    // The title lines as the forms hold them, and as they are drawn with the years filled in.
    void titles_data()
    {
        // Each row holds the screen number, the title lines as stored in the label with their
        // tags, and the same lines as drawn with tags removed and values filled in.
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("markup");
        QTest::addColumn<QStringList>("drawn");
        // In this fixture <V99998> and <V99999> draw as 2002 and 2003, so the tagged year range
        // reads 2002-2003 once drawn.
        QTest::newRow("7805") << 7805
                              << QStringList{"<T1>Does the following apply for the whole of the <V99998>-<V99999> "
                                             "income year?<.;L14>"}
                              << QStringList{"Does the following apply for the whole of the 2002-2003 income year?"};
        QTest::newRow("7806") << 7806
                              << QStringList{"<T1>Do you and your children satisfy the basic FTB eligibility "
                                             "criteria?<.>"}
                              << QStringList{"Do you and your children satisfy the basic FTB eligibility criteria?"};
        QTest::newRow("7807") << 7807 << QStringList{"<T1>Did any of the following apply to you?<.>"}
                              << QStringList{"Did any of the following apply to you?"};
        QTest::newRow("7808") << 7808
                              << QStringList{"<T1>Do you wish to proceed with the Vorn FTB data collection "
                                             "interview?<.><L14>"}
                              << QStringList{"Do you wish to proceed with the Vorn FTB data collection interview?"};
        // The title runs over two stored lines, and the J512 run in the middle is the link that
        // questionLinks later expects to open topic 512.
        QTest::newRow("7809")
            << 7809
            << QStringList{"<T1>Were you an <C12;T5;J512>Australian resident for social security purposes<.;T1> or "
                           "the holder of an approved visa",
                           "for the purposes of FTB for the whole income year 1 July <V99998> to 30 June <V99999>?<.>"}
            << QStringList{"Were you an Australian resident for social security purposes or the holder of an approved "
                           "visa",
                           "for the purposes of FTB for the whole income year 1 July 2002 to 30 June 2003?"};
        // An empty markup list leaves only the drawn line to check, because titles skips the
        // markup comparison for empty lists.
        QTest::newRow("7803") << 7803 << QStringList{}
                              << QStringList{"Completing the family tax benefit (FTB) item in Vorn"};
    }
    void titles()
    {
        QFETCH(int, number);
        QFETCH(QStringList, markup);
        QFETCH(QStringList, drawn);
        ScreenRun run(OpeningScreens());
        run.Start(number);
        auto* label = run.Find<TTextLbl>("TextLbl1");
        QVERIFY(label);
        if (!markup.isEmpty())
            QCOMPARE(label->Text().mid(0, markup.size()), markup);
        run.frame->grab();  // lays the labels out
        // Only the leading drawn lines are compared; for 7809 the two expected lines are checked
        // against the first two drawn.
        QCOMPARE(DrawnLines(label).mid(0, drawn.size()), drawn);
    }

    // Each screen fills in exactly the years its texts ask for: no value is left out and nothing
    // of the mark-up shows.
    void yearsInTheTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("phrases");
        // Each phrase takes in the words around a filled-in year, so a year drawn in the wrong
        // place still fails.
        QTest::newRow("7805") << 7805 << QStringList{"2002-2003 income year"};
        // 7806 is the only screen here whose period starts before the income year, in 1999.
        QTest::newRow("7806") << 7806 << QStringList{"period from 1 July 1999", "to 30 June 2003; and"};
        QTest::newRow("7807") << 7807 << QStringList{"the income year 1 July 2002 to 30 June 2003;"};
        QTest::newRow("7808") << 7808 << QStringList{"(1 July 2002 to 30 June 2003);"};
        QTest::newRow("7809") << 7809 << QStringList{"1 July 2002 to 30 June 2003?"};
    }
    void yearsInTheTexts()
    {
        QFETCH(int, number);
        QFETCH(QStringList, phrases);
        ScreenRun run(OpeningScreens());
        run.Start(number);
        run.frame->grab();
        // Joining with a newline keeps a phrase from matching across two lines.
        const QString text = AllDrawnLines(run.frame->CurrentScreen()).join(QLatin1Char('\n'));
        for (const QString& phrase : phrases)
            QVERIFY2(text.contains(phrase), qPrintable(phrase));
        // A leftover '<' or '>' would mean a tag drawn as text instead of being read.
        QVERIFY(!text.contains(QLatin1Char('<')));
        QVERIFY(!text.contains(QLatin1Char('>')));
        QVERIFY(!text.contains(QStringLiteral("  ")));  // a value that drew nothing leaves a gap
    }

    // The overview's nine steps: labels at column 15, texts at column 65, each text a link to its
    // help topic.
    void overviewSteps()
    {
        ScreenRun run(OpeningScreens());
        run.Start(7803);
        auto* steps = run.Find<TTextLbl>("TextLblSteps");
        QVERIFY(steps);
        run.frame->grab();
        // Topic ids are collected in the order of the hot spots, which is the order the steps are
        // drawn.
        std::vector<int> ids;
        for (const LabelHotSpot& spot : steps->JumpHotSpots())
            ids.push_back(spot.id);
        QCOMPARE(ids, (std::vector<int>{530, 523, 525, 506, 539, 544, 550, 545, 546}));
        int labels = 0;
        // Runs starting with "Step " are the step labels at x 15; every other run is a step text
        // at x 65 and has to carry a jump id.
        for (const PlacedRun& r : steps->Runs()) {
            if (r.text.startsWith(QStringLiteral("Step "))) {
                ++labels;
                QCOMPARE(r.rect.left(), 15);
            } else {
                QCOMPARE(r.rect.left(), 65);
                QVERIFY(r.jumpID > 0);
            }
        }
        QCOMPARE(labels, 9);
        // The drawn line of step 4 holds its label and its text with nothing between them.
        QCOMPARE(DrawnLines(steps).at(3), QStringLiteral("Step 4Your spouse/former spouse(s) details"));

        // The third hot spot belongs to topic 525, the third id in the list above, and exactly one
        // help request is expected.
        MoveAndClick(steps, steps->JumpHotSpots().at(2));
        QCOMPARE(run.helpShown, std::vector<int>{525});
    }

    // The links of the questions open their topics.
    void questionLinks_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<std::vector<int>>("topics");
        QTest::newRow("7805") << 7805 << "TextLbl1" << std::vector<int>{524};
        QTest::newRow("7806") << 7806 << "TextLbl1" << std::vector<int>{512};
        QTest::newRow("7807") << 7807 << "TextLbl1" << std::vector<int>{504};
        QTest::newRow("7809 question") << 7809 << "TextLbl1" << std::vector<int>{512};
        // The question and the yellow box of 7809 both link to topic 512, so each is checked on
        // its own.
        QTest::newRow("7809 visas") << 7809 << "TextLblYellowBox" << std::vector<int>{512};
    }
    void questionLinks()
    {
        QFETCH(int, number);
        QFETCH(QString, labelName);
        QFETCH(std::vector<int>, topics);
        ScreenRun run(OpeningScreens());
        run.Start(number);
        auto* label = run.Find<TTextLbl>(qPrintable(labelName));
        QVERIFY(label);
        run.frame->grab();
        std::vector<int> ids;
        for (const LabelHotSpot& spot : label->JumpHotSpots()) {
            if (ids.empty() || ids.back() != spot.id)  // a link broken over two lines is one link
                ids.push_back(spot.id);
        }
        QCOMPARE(ids, topics);
        // Only the first hot spot is clicked, so exactly one help topic, the first of the row, is
        // expected.
        MoveAndClick(label, label->JumpHotSpots().front());
        QCOMPARE(run.helpShown, std::vector<int>{topics.front()});
    }

    // Nothing is cut off or overlaps: every piece of text lies inside its label (inside the edge
    // of a yellow box), every label inside the screen, and no two labels share pixels.
    void textsFitTheScreen_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("picture");
        // The picture column names the screenshot file saved for each screen.
        QTest::newRow("7803") << 7803 << "7803_TQFTB_51";
        QTest::newRow("7805") << 7805 << "7805_TQFTB_02";
        QTest::newRow("7806") << 7806 << "7806_TQFTB_01";
        QTest::newRow("7807") << 7807 << "7807_TQFTB_03";
        QTest::newRow("7808") << 7808 << "7808_TQFTB_27";
        QTest::newRow("7809") << 7809 << "7809_TQFTB_36";
    }
    void textsFitTheScreen()
    {
        QFETCH(int, number);
        QFETCH(QString, picture);
        ScreenRun run(OpeningScreens());
        run.Start(number);
        // The screenshot is saved before the checks run, so a screen that fails a check still
        // leaves a picture.
        SaveScreenshot(*run.frame, picture);
        run.frame->grab();
        const QList<TTextLbl*> labels = run.frame->CurrentScreen()->findChildren<TTextLbl*>();
        QVERIFY(!labels.isEmpty());
        // Every label has to lie within the design size of the screen, counted from the origin.
        const QRect surface(0, 0, kScreenDesignWidth, kScreenDesignHeight);
        for (const TTextLbl* label : labels) {
            const QString name = label->objectName();
            QVERIFY2(surface.contains(label->geometry()), qPrintable(name));
            // A label with no placed runs drew nothing, and that counts as a failure.
            QVERIFY2(!label->Runs().empty(), qPrintable(name));
            // BevelOffset pixels are cut from each side of the label's own rectangle, so text may
            // not touch the edge of a yellow box; with an offset of zero the whole rectangle
            // counts.
            const int edge = label->BevelOffset();
            const QRect inside = label->rect().adjusted(edge, edge, -edge, -edge);
            // Runs are compared with rect(), in the label's own coordinates, while overlap between
            // labels below uses geometry(), in parent coordinates.
            for (const PlacedRun& r : label->Runs())
                QVERIFY2(inside.contains(r.rect), qPrintable(name + QStringLiteral(": ") + r.text));
            // Each pair of labels is checked in both orders, and the message names both labels.
            for (const TTextLbl* other : labels) {
                if (other != label)
                    QVERIFY2(!label->geometry().intersects(other->geometry()),
                             qPrintable(name + QStringLiteral(" / ") + other->objectName()));
            }
        }
    }
};

FTB_TEST_SUITE(OpeningTextsTest)
#include "test_opening_texts.moc"
