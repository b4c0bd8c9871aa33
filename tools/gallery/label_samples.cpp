// Mark-up labels with the texts the question screens use.
#include <QPainter>
#include <QPaintEvent>

#include "gallery.h"
#include "text_label.h"

namespace {

// The screens' values: three years before the income year, and its first and last years.
void ScreenYears(QObject*, int id, QString& tag)
{
    // Any id other than these three leaves `tag` as it was given.
    switch (id) {
    case 99997: tag = "1999"; break;
    case 99998: tag = "2002"; break;
    case 99999: tag = "2003"; break;
    default: break;
    }
}

// Each sample label is built the same way: white background, the screen-year handler, the text,
// and then Loaded(). Callers change the colour, bevels or handlers after it returns.
TTextLbl* SampleLabel(QWidget* panel, const QString& name, QRect geometry, const QStringList& text)
{
    auto* label = new TTextLbl(panel);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->SetColor(Qt::white);
    label->OnScreenTag = ScreenYears;
    label->SetText(text);
    label->Loaded();
    return label;
}

// A thin guide line, to check that right-aligned text ends at its column.
class ColumnGuide : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws a one-pixel dashed magenta line down the widget's left edge; the widget is placed one
    // pixel wide at the column it marks.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
        p.drawLine(0, 0, 0, height());
    }
};

// Two lines of text. The <V99998> and <V99999> tags take their text from ScreenYears.
QWidget* BoldQuestion()
{
    QWidget* panel = SamplePanel("Bold question, link in the middle, values from the screen", 90);
    SampleLabel(panel, "TextLbl1", QRect(8, kSampleTop + 8, 610, 50),
                {"<T1>Have you <C12;T5;J528>travelled overseas<.;T1> at any time during this income",
                 "year (1 July <V99998> to 30 June <V99999>?)<.>"});
    return panel;
}

QWidget* BulletIndent()
{
    // The empty string in the text gives a blank line between the heading and the bullets.
    QWidget* panel = SamplePanel("Bullets at column 0, text and continuation lines at column 10", 130);
    SampleLabel(panel, "TextLbl1", QRect(8, kSampleTop + 8, 610, 90),
                {"<T1>To be eligible for FTB you must:<.>", "",
                 "<L10><X0>\u2022<X10>have been an <C12;T4;J512>Australian resident for social security "
                 "purposes<.> or the holder of an approved visa for the",
                 "purposes of FTB; and",
                 "<X0>\u2022<X10>have had a dependent child in your care."});
    return panel;
}

QWidget* Sections()
{
    // The three labels share one four-section text and differ only in their current section, to
    // show what each section alone displays.
    QWidget* panel = SamplePanel("Four-section message shown with CurrentSection 1, 2 and 3 (yellow boxes)", 150);
    const QStringList text{"<T0>", "<s1>", "<s2><X10><T0>Any periods that you are overseas may affect your FTB entitlement.<.>",
                           "<s3>"};
    for (int section = 1; section <= 3; ++section) {
        // The labels are stacked 38 pixels apart from y 36 (kSampleTop 28 plus 8), so section 1 is
        // at 36, section 2 at 74 and section 3 at 112.
        TTextLbl* label = SampleLabel(panel, QString("TextLblYellowBox%1").arg(section),
                                      QRect(8, kSampleTop + 8 + (section - 1) * 38, 610, 30), text);
        label->SetColor(QColor(255, 255, 192));
        label->SetBevelOuter(TBevelCut::bvLowered);
        // Lets each label's height follow its section instead of the 30 pixels in its geometry.
        label->SetCalculateHeight(true);
        label->SetCurrentSection(section);
    }
    return panel;
}

QWidget* RightAligned()
{
    QWidget* panel = SamplePanel("Right alignment ending at column 420 (dashed guide), then left again", 110);
    SampleLabel(panel, "TextLbl1", QRect(8, kSampleTop + 8, 610, 70),
                {"<S10;AR;X420>Enter the number of nights during your assessment period",
                 "<X420>that the child was in your care",
                 "<Al;X0;T1>Left again<.> and <C10>red<.>, <T2>italic<.>, <S14>large<.>"});
    auto* guide = new ColumnGuide(panel);
    // The label starts at x 8, so the guide at 8 + 420 = 428 in panel coordinates falls on the
    // label's column 420.
    guide->setGeometry(8 + 420, kSampleTop + 2, 1, 76);
    return panel;
}

QWidget* Values()
{
    QWidget* panel = SamplePanel("Values, colour tags and a check tag from handlers; a screen link", 110);
    TTextLbl* label = SampleLabel(panel, "TextLbl1", QRect(8, kSampleTop + 8, 610, 70),
                                  {"Income year <V99998>-<V99999>; the test looks back to <V99997>.",
                                   "<c1>This line's colour comes from the screen.<c0> This does not.",
                                   "<v1>This line is hidden by its check tag.",
                                   "<v2>Go to the <G7810;C12;T4>residency screen<.>."});
    // This handler gives every colour tag green, whatever its id.
    label->OnColorTag = [](QObject*, int, QColor& colour) { colour = QColor(0, 128, 0); };
    // Every check id passes except 1, so the "<v1>" line is the one the caption expects to be
    // hidden.
    label->OnCheckTag = [](QObject*, int id, bool& pass) { pass = id != 1; };
    return panel;
}

QWidget* ScaledLabel()
{
    // The caption states the expected result: X10 × 5 / 4 = 12.5, shown as 12.
    QWidget* panel = SamplePanel("Scaled by 5/4: X10 at 12 (12.5 to even); label font 10 -> 13 points, after a reset 12", 110);
    // This label sits at y 22, directly under the 22-pixel caption strip, not below kSampleTop
    // like the other samples.
    TTextLbl* label = SampleLabel(panel, "TextLbl1", QRect(6, 22, 488, 40),
                                  {"<T1>Have you <C12;T5;J528>travelled overseas<.;T1> at any time during this income",
                                   "<X10>year (1 July <V99998> to 30 June <V99999>?)<.>"});
    label->ChangeScale(5, 4);
    return panel;
}

QWidget* Bevels()
{
    QWidget* panel = SamplePanel("Bevels: lowered outer, raised inner, width 2; a transparent label on grey", 120);
    TTextLbl* bevelled = SampleLabel(panel, "TextLbl1", QRect(8, kSampleTop + 8, 300, 60),
                                     {"<X4>Text keeps clear of the bevels", "<Y-0;X4;C10>last line (Y-0)"});
    bevelled->SetBevelOuter(TBevelCut::bvLowered);
    bevelled->SetBevelInner(TBevelCut::bvRaised);
    bevelled->SetBevelWidth(2);
    bevelled->SetColor(QColor(240, 240, 240));
    // A grey widget with its own filled background, so a transparent label on it shows grey
    // instead of the panel's white.
    auto* grey = new QWidget(panel);
    grey->setGeometry(320, kSampleTop + 8, 300, 60);
    grey->setAutoFillBackground(true);
    QPalette p = grey->palette();
    p.setColor(QPalette::Window, QColor(200, 200, 200));
    grey->setPalette(p);
    // Its geometry is relative to the grey widget, not to the panel.
    TTextLbl* clear = SampleLabel(grey, "TextLbl2", QRect(10, 10, 280, 40), {"<T1>Transparent:<.> grey shows through"});
    clear->SetTransparent(true);
    return panel;
}

}  // namespace

// The push order sets the window order, and the numbered name prefixes make the PNG files sort the
// same way. Each build function is stored, not called, so panels are made only when they are
// needed.
void AddLabelSamples(std::vector<GallerySample>& samples)
{
    samples.push_back({"label-01-bold-question", "bold question with a link", BoldQuestion});
    samples.push_back({"label-02-bullet-indent", "bullets with a column indent", BulletIndent});
    samples.push_back({"label-03-sections", "four-section message", Sections});
    samples.push_back({"label-04-right-aligned", "right alignment at a column", RightAligned});
    samples.push_back({"label-05-values", "values from handlers", Values});
    samples.push_back({"label-06-scaled", "scaled label", ScaledLabel});
    samples.push_back({"label-07-bevels", "bevels and transparency", Bevels});
}
