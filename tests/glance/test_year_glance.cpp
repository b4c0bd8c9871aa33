// The window of the picture used as a person would: the mouse over a band shows its dates and
// reason, Tab and Shift+Tab move through the bands, Return and a click lead to the band's screen,
// and the accessible description names the account of the claim as the text alternative.
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "family_builder.h"
#include "qtest_suites.h"
#include "scenarios.h"
#include "scripted_prompts.h"
#include "year_glance.h"

using namespace fixture;

class TestYearGlance : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prompts.onUnexpected = [](const std::string& m) { QFAIL(m.c_str()); };
        Family f;
        SeparatedFamily(f);
        jumps.clear();
        window = new TYearGlanceDialog(BuildYearModel(), [this](const ScreenLink& link) { jumps.push_back(link); });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        glance = window->Glance();
    }
    void cleanup() { delete window.data(); }

    void tabWalksTheBandsAndReturnJumps()
    {
        glance->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(glance->hasFocus());
        const std::vector<BandIndex> order = glance->Picture().Bands();
        QCOMPARE(glance->Current(), order[0]);
        QTest::keyClick(glance, Qt::Key_Tab);
        QCOMPARE(glance->Current(), order[1]);
        QVERIFY(glance->hasFocus());
        QTest::keyClick(glance, Qt::Key_Tab);
        QTest::keyClick(glance, Qt::Key_Backtab);
        QCOMPARE(glance->Current(), order[1]);
        QVERIFY(glance->accessibleDescription().startsWith(glance->Picture().BandText(order[1])));

        // To Cat's first band, "not yet born": its screen is her details, with her worksheet.
        const YearModel& model = glance->Picture().Model();
        while (model.lanes[std::size_t(glance->Current().lane)].title != "Cat") QTest::keyClick(glance, Qt::Key_Tab);
        QCOMPARE(model.lanes[std::size_t(glance->Current().lane)].bands[std::size_t(glance->Current().band)].kind,
                 BandKind::NotCounted);
        QTest::keyClick(glance, Qt::Key_Return);
        QCOMPARE(jumps.size(), std::size_t(1));
        QCOMPARE(jumps[0], (ScreenLink{27, -1, 2}));
        QTRY_VERIFY(window.isNull() || !window->isVisible());  // the window makes way for the screen
    }

    // Shift+Tab from the Close button comes to the last band; past it, Tab leaves for the button.
    void tabLeavesAfterTheLastBand()
    {
        auto* close = window->findChild<QPushButton*>(QStringLiteral("BtnClose"));
        QVERIFY(close);
        close->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(close->hasFocus());
        QTest::keyClick(close, Qt::Key_Backtab);
        QTRY_VERIFY(glance->hasFocus());
        QCOMPARE(glance->Current(), glance->Picture().Bands().back());
        QTest::keyClick(glance, Qt::Key_Tab);
        QTRY_VERIFY(close->hasFocus());
        QVERIFY(jumps.empty());
    }

    void hoverShowsDatesAndReasonAndClickJumps()
    {
        const YearPicture& picture = glance->Picture();
        int dan = -1;
        for (std::size_t l = 0; l < picture.Model().lanes.size(); ++l)
            if (picture.Model().lanes[l].title == "Dan") dan = int(l);
        QVERIFY(dan >= 0);
        const BandIndex absent{dan, 1};
        const QPoint centre = picture.BandRect(absent).center();
        QHelpEvent help(QEvent::ToolTip, centre, glance->mapToGlobal(centre));
        QApplication::sendEvent(glance, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Dan: 08/12/2002 to 31/03/2003 - Child not counted: absent without "
                                                  "your consent for more than 14 weeks (since 01/09/2002)"));

        QTest::mouseClick(glance, Qt::LeftButton, {}, centre);
        QCOMPARE(jumps.size(), std::size_t(1));
        QCOMPARE(jumps[0], (ScreenLink{33, -1, 3}));  // the changes of circumstance, Dan's worksheet
    }

    void clickOutsideABandDoesNothing()
    {
        QTest::mouseClick(glance, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(jumps.empty());
        QVERIFY(window->isVisible());
    }

    void namedForScreenReaders()
    {
        QCOMPARE(glance->accessibleName(), QStringLiteral("Your year at a glance"));
        QVERIFY(glance->accessibleDescription().contains(QStringLiteral("How your claim is assessed")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Your year at a glance"));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->focusPolicy() != Qt::NoFocus && w->isVisible())
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
    }

private:
    ScriptedPrompts prompts;
    QPointer<TYearGlanceDialog> window;
    TYearGlance* glance = nullptr;
    std::vector<ScreenLink> jumps;
};

FTB_TEST_SUITE(TestYearGlance)
#include "test_year_glance.moc"
