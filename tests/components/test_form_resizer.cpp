// Proportional resizing of a form's controls.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "control_scaling.h"
#include "form_resizer.h"
#include "qtest_suites.h"
#include "text_label.h"

// QtTest runs init before and cleanup after each test slot. Every test therefore starts from a
// fresh 400 by 300 form with five named controls, one of them a line edit nested inside the panel.
class FormResizerTest : public QObject {
    Q_OBJECT

private:
    // The form owns these widgets, so deleting form_ in cleanup deletes them all, and the pointers
    // stay stale until the next init.
    QWidget* form_ = nullptr;
    QPushButton* button_ = nullptr;
    QLabel* label_ = nullptr;
    TTextLbl* textLbl_ = nullptr;
    QWidget* panel_ = nullptr;
    QLineEdit* inner_ = nullptr;

private slots:
    void init()
    {
        form_ = new QWidget;
        form_->resize(400, 300);
        button_ = new QPushButton("Next", form_);
        button_->setObjectName("BtnNext");
        button_->setGeometry(100, 50, 75, 25);
        button_->setFont(QFont("Arial", 10));
        label_ = new QLabel("Title", form_);
        label_->setObjectName("TitleLabel");
        label_->setGeometry(10, 10, 120, 17);
        textLbl_ = new TTextLbl(form_);
        textLbl_->setObjectName("TextLbl1");
        textLbl_->setGeometry(20, 100, 201, 41);
        panel_ = new QWidget(form_);
        panel_->setObjectName("ActionPanel");
        panel_->setGeometry(200, 150, 150, 101);
        inner_ = new QLineEdit(panel_);
        inner_->setObjectName("TEPB");
        inner_->setGeometry(5, 7, 133, 21);
    }
    void cleanup() { delete form_; }

    // Every scaled position and size goes through MulDiv: halves round away from zero, whatever the
    // signs, and a zero denominator gives -1.
    void mulDiv_data()
    {
        // Worked rows: 300 * 3 / 2 = 450, 7 / 3 = 2.33 gives 2, 8 / 3 = 2.67 gives 3, and 5 / 2 =
        // 2.5 gives 3. The product 2147483647 * 2 does not fit in an int, yet the expected result
        // is exact.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 300 << 3 << 2 << 450;
        QTest::newRow("below a half") << 7 << 1 << 3 << 2;
        QTest::newRow("above a half") << 8 << 1 << 3 << 3;
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("negative number, half") << -5 << 1 << 2 << -3;
        QTest::newRow("negative numerator, half") << 5 << -1 << 2 << -3;
        QTest::newRow("negative denominator, half") << 5 << 1 << -2 << -3;
        QTest::newRow("two negatives, half") << -5 << -1 << 2 << 3;
        QTest::newRow("negative, below a half") << -7 << 1 << 3 << -2;
        QTest::newRow("product past 32 bits") << 2147483647 << 2 << 2 << 2147483647;
        QTest::newRow("zero denominator") << 1 << 1 << 0 << -1;
    }
    void mulDiv()
    {
        QFETCH(int, number);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(number, numerator, denominator), expected);
    }

    void collectsTheNamedControls()
    {
        TFormResizer resizer(form_);
        resizer.Initialise();
        QList<QWidget*> controls;
        // Resizers lists one entry per collected control, and Control gives back its widget.
        for (const auto& r : resizer.Resizers()) {
            controls << r->Control();
        }
        // Depth first in creation order; the line edit's own parts are not controls of the form.
        QCOMPARE(controls, (QList<QWidget*>{button_, label_, textLbl_, panel_, inner_}));
    }

    void resize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("inner");
        // Positions scale by the width and height ratios, while both labels keep their widths. At
        // 500 by 450 the ratios are 1.25 and 1.5, so the button's 75 by 25 becomes 93.75 by 37.5,
        // expected as 94 by 38. The line edit is scaled by the form's ratios, not its panel's: 5
        // becomes 10 at double width.
        QTest::newRow("double width") << QSize(800, 300) << QRect(200, 50, 150, 25) << QRect(20, 10, 120, 17)
                                      << QRect(10, 7, 266, 21);
        QTest::newRow("halves round to even") << QSize(500, 450) << QRect(125, 75, 94, 38)  // 93.75, 37.5
                                              << QRect(12, 15, 120, 26)                      // 12.5, 25.5
                                              << QRect(6, 10, 166, 32);                      // 6.25, 10.5, 166.25, 31.5
        QTest::newRow("smaller") << QSize(200, 150) << QRect(50, 25, 38, 12) << QRect(5, 5, 120, 8)
                                 << QRect(2, 4, 66, 10);  // 37.5, 12.5, 2.5, 3.5, 66.5, 10.5
    }

    void resize()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, button);
        QFETCH(QRect, label);
        QFETCH(QRect, inner);
        TFormResizer resizer(form_);
        resizer.Initialise();
        form_->resize(size);
        resizer.ResizeAll();
        QCOMPARE(button_->geometry(), button);
        QCOMPARE(label_->geometry(), label);
        QCOMPARE(inner_->geometry(), inner);
        QCOMPARE(textLbl_->width(), 201);  // labels keep their width
    }

    // After four unrelated sizes and a return to 400 by 300, every geometry and the font must
    // match the start, so rounding must not build up from one resize to the next.
    void exactRestoreAfterManyResizes()
    {
        TFormResizer resizer(form_);
        resizer.ResizeFonts = true;
        resizer.Initialise();
        const QRect button = button_->geometry();
        const QRect inner = inner_->geometry();
        const QRect text = textLbl_->geometry();
        for (QSize s : {QSize(333, 251), QSize(777, 613), QSize(401, 299), QSize(123, 99)}) {
            form_->resize(s);
            resizer.ResizeAll();
        }
        form_->resize(400, 300);
        resizer.ResizeAll();
        QCOMPARE(button_->geometry(), button);
        QCOMPARE(inner_->geometry(), inner);
        QCOMPARE(textLbl_->geometry(), text);
        QCOMPARE(button_->font().pointSize(), 10);
    }

    void fonts_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        // Points follow the height ratio from 10 points at height 300. 150 gives 5, raised to the
        // minimum 8. 450 gives 15. 375 gives 12.5, expected as 12. 3000 gives 100, capped at 48.
        QTest::newRow("half: minimum 8, not 5") << 150 << 8;
        QTest::newRow("one and a half") << 450 << 15;
        QTest::newRow("1.25 rounds 12.5 to 12") << 375 << 12;
        QTest::newRow("ten times: maximum 48") << 3000 << 48;
    }

    void fonts()
    {
        QFETCH(int, height);
        QFETCH(int, points);
        TFormResizer resizer(form_);
        resizer.ResizeFonts = true;
        resizer.Initialise();
        form_->resize(400, height);
        resizer.ResizeAll();
        QCOMPARE(button_->font().pointSize(), points);
    }

    void fontsStayWithoutResizeFonts()
    {
        TFormResizer resizer(form_);
        resizer.Initialise();
        form_->resize(800, 600);
        resizer.ResizeAll();
        QCOMPARE(button_->font().pointSize(), 10);
    }

    // With the minimum at 4 during Initialise and 9 afterwards, half height gives 5 points. The
    // limit in force at Initialise is the one used.
    void fontLimitsAreTakenAtInitialisation()
    {
        TFormResizer resizer(form_);
        resizer.ResizeFonts = true;
        resizer.MinFontSize = 4;
        resizer.Initialise();
        resizer.MinFontSize = 9;
        form_->resize(400, 150);
        resizer.ResizeAll();
        QCOMPARE(button_->font().pointSize(), 5);
    }

    // A control deleted after Initialise is skipped: OnPostResize fires only for the other four.
    // The line edit still scales by 2 both ways, from 5, 7, 133, 21 to 10, 14, 266, 42.
    void destroyedControlIsSkipped()
    {
        TFormResizer resizer(form_);
        resizer.Initialise();
        delete button_;
        button_ = nullptr;
        QList<QWidget*> seen;
        resizer.OnPostResize = [&seen](TFormResizer*, QWidget* comp, double, double) { seen << comp; };
        form_->resize(800, 600);
        resizer.ResizeAll();
        QCOMPARE(seen, (QList<QWidget*>{label_, textLbl_, panel_, inner_}));
        QCOMPARE(inner_->geometry(), QRect(10, 14, 266, 42));
    }

    void postResizeGetsTheRatios()
    {
        TFormResizer resizer(form_);
        resizer.Initialise();
        QList<QPair<double, double>> ratios;
        // The height ratio comes before the width ratio. At 600 by 150 that is 150 / 300 = 0.5 and
        // 600 / 400 = 1.5, reported once for each of the five controls.
        resizer.OnPostResize = [&](TFormResizer* sender, QWidget*, double heightRatio, double widthRatio) {
            QCOMPARE(sender, &resizer);
            ratios << qMakePair(heightRatio, widthRatio);
        };
        form_->resize(600, 150);
        resizer.ResizeAll();
        QCOMPARE(ratios.size(), 5);
        QCOMPARE(ratios[0], qMakePair(0.5, 1.5));
    }

    // With EnforceMinSize the form cannot shrink below its size at Initialise. Width 200 is raised
    // back to 400, and the button then scales by 1 across and 2 down.
    void enforceMinSize()
    {
        TFormResizer resizer(form_);
        resizer.EnforceMinSize = true;
        resizer.Initialise();
        form_->resize(200, 600);
        resizer.ResizeAll();
        QCOMPARE(form_->size(), QSize(400, 600));
        QCOMPARE(button_->geometry(), QRect(100, 100, 75, 50));
    }

    // A control placed in a layout is left to that layout: the panel is still resized, but the
    // line edit inside it is not.
    void layoutManagedControlIsSkipped()
    {
        auto* box = new QVBoxLayout(panel_);
        box->addWidget(inner_);
        panel_->layout()->activate();
        TFormResizer resizer(form_);
        resizer.Initialise();
        QList<QWidget*> seen;
        resizer.OnPostResize = [&seen](TFormResizer*, QWidget* comp, double, double) { seen << comp; };
        form_->resize(800, 600);
        resizer.ResizeAll();
        QVERIFY(!seen.contains(inner_));
        QVERIFY(seen.contains(panel_));
    }

    // A second Initialise adds nothing, not even the named late button, so there are still five
    // entries. The button scales by 2 both ways for 800 by 600.
    void initialiseOnlyOnce()
    {
        TFormResizer resizer(form_);
        resizer.Initialise();
        form_->resize(800, 600);
        new QPushButton(form_);  // unnamed, and too late anyway
        auto* late = new QPushButton(form_);
        late->setObjectName("Late");
        resizer.Initialise();
        QCOMPARE(resizer.Resizers().size(), std::size_t(5));
        resizer.ResizeAll();
        QCOMPARE(button_->geometry(), QRect(200, 100, 150, 50));
    }

    void exceptions_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("form resizer without owner") << 0 << "TFormResizer created without an owner";
        QTest::newRow("form resizer on a non-control") << 1 << "TFormResizer owner must be a panel or form";
        QTest::newRow("single resizer without control") << 2 << "TSingleResizer created without a component link";
        QTest::newRow("single resizer without owner") << 3 << "TSingleResizer created without a parent form link";
    }

    // Each row builds one misconfigured resizer and expects an EResizerException with the given
    // message; finishing without one fails the row.
    void exceptions()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        QObject plain;
        try {
            switch (which) {
            case 0: TFormResizer(nullptr); break;
            // Braces are needed here, because TFormResizer(&plain); would parse as a declaration
            // of a reference named plain rather than as a temporary.
            case 1: TFormResizer{&plain}; break;
            case 2: TSingleResizer(nullptr, form_, false, 8, 48); break;
            case 3: TSingleResizer(button_, nullptr, false, 8, 48); break;
            }
            QFAIL("no exception");
        } catch (const EResizerException& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }
};

FTB_TEST_SUITE(FormResizerTest)
#include "test_form_resizer.moc"
