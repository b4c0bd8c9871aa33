// The dependant screens as the user sees them: every label inside the screen and clear of the
// others, every control named for a screen reader, and the screenshots of FTB_SCREENSHOT_DIR.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <functional>

#include "dependant_fixture.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tax_edit.h"
#include "xgrid.h"

using namespace dependant_fixture;

namespace {

// A child with a change of care, so that every screen has someone to speak of.
Child Sample()
{
    // Three changes of care, each a date, a kind and a percentage, and an overseas list whose last
    // period has no return.
    Child c;
    c.changes = {"01/09/2002", "Change of shared care %", "60", "15/11/2002",
                 "Commenced receiving pension / benefit / payment under labour market program", "60", "01/03/2003",
                 "Ceased receiving pension / benefit / payment under labour market program", "60"};
    c.overseas = {"01/01/2000", "02/07/2000", "01/08/2002", ""};
    return c;
}

}  // namespace

class TestDependantTexts : public QObject {
    Q_OBJECT

private slots:
    void textsFitTheScreen_data();
    void textsFitTheScreen();
    void screenshots();
};

void TestDependantTexts::textsFitTheScreen_data()
{
    QTest::addColumn<int>("number");
    // One row per screen from 7827 to 7836, named by its number.
    for (int number = 7827; number <= 7836; ++number)
        QTest::newRow(qPrintable(QString::number(number))) << number;
}

void TestDependantTexts::textsFitTheScreen()
{
    QFETCH(int, number);
    ScreenRun run(DependantScreens());
    StoreChild(Sample());
    // Reason 3 makes the notice show a section instead of hiding its box.
    SetIndexField(1292, 3);
    run.Start(number);
    QCOMPARE(run.Shown(), number);
    // The frame is rendered once before any geometry or text run is read.
    run.frame->grab();
    const QList<TTextLbl*> labels = run.Screen()->findChildren<TTextLbl*>();
    const QRect surface(0, 0, kScreenDesignWidth, kScreenDesignHeight);
    for (const TTextLbl* label : labels) {
        // Hidden labels, such as the notice sections not chosen, are skipped.
        if (label->isHidden())
            continue;
        const QString name = label->objectName();
        QVERIFY2(surface.contains(label->geometry()), qPrintable(name));
        // Each laid-out run must lie within the label once its bevel is taken off every side.
        const int edge = label->BevelOffset();
        const QRect inside = label->rect().adjusted(edge, edge, -edge, -edge);
        for (const PlacedRun& r : label->Runs())
            QVERIFY2(inside.contains(r.rect), qPrintable(name + QStringLiteral(": ") + r.text));
        // Overlap is checked only between visible labels that share a parent, so a label is never
        // compared with its container.
        for (const TTextLbl* other : labels) {
            if (other != label && !other->isHidden() && label->parentWidget() == other->parentWidget())
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(name + QStringLiteral(" / ") + other->objectName()));
        }
        // No label may still show DName in its text.
        QVERIFY2(!LabelText(const_cast<TTextLbl*>(label)).contains(QStringLiteral("DName")), qPrintable(name));
    }
    // Each focusable button, tax edit or grid visible on the screen needs an accessible name,
    // though a button may instead rely on its own text.
    for (QWidget* control : run.Screen()->findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(run.Screen()) &&
            (qobject_cast<QAbstractButton*>(control) || qobject_cast<TTaxEdit*>(control) ||
             qobject_cast<TXGrid*>(control)))
            QVERIFY2(!control->accessibleName().isEmpty() ||
                         (qobject_cast<QAbstractButton*>(control) &&
                          !static_cast<QAbstractButton*>(control)->text().isEmpty()),
                     qPrintable(control->objectName()));
    }
}

void TestDependantTexts::screenshots()
{
    // Skipped unless the variable is set.
    if (qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QSKIP("FTB_SCREENSHOT_DIR is not set");

    // A screen, the file name of its image, and an optional step run on the screen before the
    // image is taken.
    struct Shot {
        int number;
        QString name;
        std::function<void(ScreenRun&)> onScreen;
    };
    const std::vector<Shot> shots{
        {7827, "7827_TQFTB_09", nullptr},
        {7832, "7832_TQFTB_49", nullptr},
        {7833, "7833_TQFTB_13_Alternative",
         [](ScreenRun& f) {
             // 7833's image shows the drop-down of grid cell (1, 3): the grid is focused, events
             // settle, the cell is entered, and Alt+Down goes to whichever widget then has the
             // focus.
             auto* grid = f.Find<TXGrid>("XGrid1");
             grid->setFocus(Qt::TabFocusReason);
             ScreenRun::Settle();
             grid->EnterCell(1, 3);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
         }},
        {7834, "7834_TQFTB_35",
         [](ScreenRun& f) {
             // 7834 is captured after its two day counts are entered and Button1 is pressed.
             f.Find<TTaxEdit>("TaxEditInCare")->setText(QStringLiteral("100"));
             f.Find<TTaxEdit>("TaxEditWholeTime")->setText(QStringLiteral("365"));
             f.Click(f.Find<QPushButton>("Button1"));
         }},
    };
    for (const Shot& shot : shots) {
        // Each shot gets its own run and a freshly stored sample child.
        ScreenRun f(DependantScreens());
        Child c = Sample();
        // Only the details screen's image shows the whole-year study answered yes.
        c.studyAllYear = shot.number == 7827;
        StoreChild(c);
        EmptyWorksheetFields();
        f.Start(shot.number);
        QCOMPARE(f.Shown(), shot.number);
        if (shot.number == 7827) {  // the details as the user has filled them in
            f.Find<QCheckBox>("chbSexFemale")->setChecked(true);
            f.Find<QCheckBox>("chbOSYes")->setChecked(true);
            f.Find<QCheckBox>("chbOSThisYearYes")->setChecked(true);
            f.Find<TTaxEdit>("TaxEdit5")->setText(QStringLiteral("Louise"));
        }
        if (shot.onScreen)
            shot.onScreen(f);
        ScreenRun::Settle();
        // A popup opened by the step, such as the grid's drop-down, is saved with the screen and
        // then closed so it does not carry over into the next shot.
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(SaveScreenshot(f.main, shot.name, popup));
        if (popup)
            popup->close();
    }
}

FTB_TEST_SUITE(TestDependantTexts)
#include "test_dependant_texts.moc"
