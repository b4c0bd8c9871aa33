// Resizing the frame re-creates the screen at the new scale with its values and the focus kept;
// the first focus of a screen follows the tab order.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

#include "control_scaling.h"
#include "navigator_bar.h"
#include "qtest_suites.h"
#include "screen_builder.h"
#include "test_screens.h"

namespace {

// Three entry fields and a group of two check boxes; the leave check always refuses, which a
// re-creation for a new size must not run.
void FieldsScreen(int number, int& checks)
{
    Scripts()[number].build = [](TChildForm* s) {
        build::TaxEdit(s, "TE1", QRect(300, 100, 120, 21), 1101);
        build::TaxEdit(s, "TE2", QRect(300, 130, 120, 21), 1102);
        QGroupBox* box = build::GroupBox(s, "GroupBox1", QRect(20, 200, 200, 80), "Sex");
        build::CheckBox(box, "CheckBoxMale", QRect(10, 20, 80, 17), "Male", 1103);
        build::CheckBox(box, "CheckBoxFemale", QRect(10, 45, 80, 17), "Female", 1104);
        build::TaxEdit(s, "TE3", QRect(300, 160, 120, 21), 1105);
    };
    Scripts()[number].canLeave = [&checks] {
        ++checks;
        return false;
    };
}

}  // namespace

class FrameResizeTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstFocusFollowsTheTabOrder()
    {
        FrameFixture f;
        int checks = 0;
        FieldsScreen(7810, checks);
        f.Start(7810);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Find<TTaxEdit>("TE1")));
        QVERIFY(f.frame->BtnNext->isVisible());
    }

    void aScreenWithoutControlsFocusesNext()
    {
        FrameFixture f;
        Scripts()[7803].build = [](TChildForm* s) { build::Label(s, "Label2", QRect(10, 10, 200, 17), "Welcome"); };
        f.Start(7803);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.frame->BtnNext));
    }

    void resizeKeepsValuesAndFocus_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("an entry field") << "TE3";
        QTest::newRow("inside a group") << "CheckBoxFemale";
    }
    void resizeKeepsValuesAndFocus()
    {
        QFETCH(QString, focused);
        FrameFixture f;
        int checks = 0;
        FieldsScreen(7810, checks);
        f.Start(7803);
        f.frame->BtnNextClick();
        ScreenItem = 10;
        f.frame->ShowScreen();
        QCOMPARE(f.ShownNumber(), 7810);
        const std::vector<std::int32_t> history = ScreenHistory;
        const QSize before = f.frame->ClientPanel->size();

        f.Find<TTaxEdit>("TE2")->setText(QStringLiteral("typed, not stored"));
        f.Find<QCheckBox>("CheckBoxMale")->setChecked(true);
        QWidget* target = f.frame->CurrentScreen()->findChild<QWidget*>(focused);
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);

        f.frame->resize(1000, 700);
        FrameFixture::Settle();
        QCOMPARE(TTestScreen::created, 4);  // created again
        QCOMPARE(TTestScreen::freed, 3);
        QCOMPARE(checks, 0);
        QCOMPARE(f.Find<TTaxEdit>("TE2")->text(), QStringLiteral("typed, not stored"));
        QVERIFY(f.Find<QCheckBox>("CheckBoxMale")->isChecked());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(ScreenHistory, history);

        // The screen is scaled by the smaller of the two ratios.
        const QSize after = f.frame->ClientPanel->size();
        QVERIFY(after.width() > before.width() && after.height() > before.height());
        int m = after.width(), d = before.width();
        if (static_cast<long long>(after.width()) * before.height() > static_cast<long long>(after.height()) * before.width()) {
            m = after.height();
            d = before.height();
        }
        const QRect te1 = f.Find<TTaxEdit>("TE1")->geometry();
        const auto scaled = [&](int v) { return int(std::floor(double(v) * m / d + 0.5)); };
        QCOMPARE(te1.topLeft(), QPoint(scaled(300), scaled(100)));
        QCOMPARE(f.frame->CurrentScreen()->geometry(), f.frame->ClientPanel->rect());
    }

    void resizeScalesTheFrame()
    {
        FrameFixture f;
        f.Start(7803);
        const int titleFont = FontPoints(f.frame->TitleLabel->font());
        f.frame->resize(1200, 800);
        FrameFixture::Settle();
        // Every button takes the Close button's size; Label1 sits at the bottom of the side panel.
        for (QPushButton* b : {f.frame->BtnIntHelp, f.frame->BtnPrev, f.frame->BtnNext, f.frame->BtnYes})
            QCOMPARE(b->size(), f.frame->BtnCancel->size());
        QVERIFY(f.frame->BtnCancel->width() > 75);
        QCOMPARE(f.frame->Label1->geometry().left(), 10);
        QCOMPARE(f.frame->Label1->geometry().bottom() + 1, f.frame->ImagePanel->height() - 10);
        QVERIFY(FontPoints(f.frame->TitleLabel->font()) > titleFont);
        QCOMPARE(f.frame->ClientPanel->geometry().right() + 1, 1200);
        QCOMPARE(f.frame->ButtonPanel->geometry().bottom() + 1, 800);

        // Back to the first size: the screen as designed and the fonts as they were.
        f.frame->resize(800, 539);
        FrameFixture::Settle();
        QCOMPARE(FontPoints(f.frame->TitleLabel->font()), titleFont);
        QCOMPARE(f.frame->CurrentScreen()->size(), f.frame->ClientPanel->size());
    }

    void anUnchangedScaleKeepsTheScreen()
    {
        FrameFixture f;
        f.Start(7803);
        TChildForm* screen = f.frame->CurrentScreen();
        f.frame->RescaleClient();
        FrameFixture::Settle();
        QCOMPARE(f.frame->CurrentScreen(), screen);
        QCOMPARE(TTestScreen::created, 1);
    }

    void resizingBeforeTheFirstScreenShowsNothing()
    {
        FrameFixture f;
        f.frame->resize(1000, 700);
        FrameFixture::Settle();
        QVERIFY(!f.frame->CurrentScreen());
        QVERIFY(f.closes.empty());
        // The first screen then comes at the scale of the new size.
        f.Start(7803);
        QCOMPARE(f.frame->CurrentScreen()->size(), f.frame->ClientPanel->size());
    }
};

FTB_TEST_SUITE(FrameResizeTest)
#include "test_frame_resize.moc"
