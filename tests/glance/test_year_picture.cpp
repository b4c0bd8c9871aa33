// The picture of the year at a fixed size: the colour of the band on the day before and the day of
// a birth, a separation and a change of care, and a long name among twelve lanes drawn whole.
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "family_builder.h"
#include "qtest_suites.h"
#include "scenarios.h"
#include "scripted_prompts.h"
#include "year_picture.h"

using namespace fixture;

namespace {

constexpr int kWidth = 1000;

// The lane of that title.
int LaneOf(const YearModel& model, const std::string& title)
{
    for (std::size_t l = 0; l < model.lanes.size(); ++l) {
        if (model.lanes[l].title == title) return static_cast<int>(l);
    }
    return -1;
}

}  // namespace

class TestYearPicture : public QObject {
    Q_OBJECT

private slots:
    void init() { prompts.onUnexpected = [](const std::string& m) { QFAIL(m.c_str()); }; }

    void bandColoursAroundChanges_data()
    {
        QTest::addColumn<QString>("lane");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("kind");  // -1: no band on that day
        const auto row = [](const char* name, const char* lane, int day, int kind) {
            QTest::newRow(name) << QString::fromLatin1(lane) << day << kind;
        };
        const int notCounted = static_cast<int>(BandKind::NotCounted);
        const int counted = static_cast<int>(BandKind::Counted);
        row("day before the birth", "Baby", Day(19, 1, 2003), notCounted);
        row("day of the birth", "Baby", Day(20, 1, 2003), counted);
        row("last day with a partner", "Jo", Day(31, 10, 2002), static_cast<int>(BandKind::Partner));
        row("day of the separation, partner's lane", "Jo", Day(1, 11, 2002), -1);
        row("day before the separation, no-partner lane", "You: no partner", Day(31, 10, 2002), -1);
        row("day of the separation, no-partner lane", "You: no partner", Day(1, 11, 2002),
            static_cast<int>(BandKind::Single));
        row("day before care falls to 5%", "Tom", Day(31, 3, 2003), counted);
        row("day care falls to 5%", "Tom", Day(1, 4, 2003), notCounted);
        row("day of the death", "Lou", Day(15, 9, 2002), counted);
        row("day after the death", "Lou", Day(16, 9, 2002), notCounted);
    }
    void bandColoursAroundChanges()
    {
        QFETCH(QString, lane);
        QFETCH(int, day);
        QFETCH(int, kind);
        Family f;
        LifeEventsFamily(f);
        f.Child("Tom", Day(5, 3, 1995)).Str(1106, "1").Event(Day(1, 4, 2003), events::CareChange, "5");
        YearPicture picture(BuildYearModel());
        const QImage image = picture.Render(kWidth);
        QCOMPARE(image.width(), kWidth);

        const int l = LaneOf(picture.Model(), lane.toStdString());
        QVERIFY2(l >= 0, qPrintable(lane));
        // A day is at least two pixels wide at this size, so its centre is its own.
        QVERIFY(picture.DayLeft(day + 1) - picture.DayLeft(day) >= 2);
        const QPoint probe(picture.DayCentre(day), picture.LaneRect(l).top() + 4);
        const QColor seen = image.pixelColor(probe);
        if (kind < 0) {
            QVERIFY(!picture.BandAt(probe));
            for (int k = 0; k < kBandKindCount; ++k)
                QVERIFY2(seen != YearPicture::KindColour(static_cast<BandKind>(k)), qPrintable(seen.name()));
        } else {
            QCOMPARE(seen, YearPicture::KindColour(static_cast<BandKind>(kind)));
        }
    }

    // A long name and twelve lanes at a narrow width: every title is wrapped inside its own row, the
    // rows follow each other, and the legend ends inside the picture.
    void longNameAndTwelveLanesAreNotClipped()
    {
        Family f;
        f.Income(30000).Str(1269, "1");
        const std::string longName = "Maximiliana-Josephine Wolfeschlegelsteinhausenbergerdorff";
        f.Spouse(longName).SpouseIncome(20000);
        f.Marital(longName, kIncomeYearFirstDay, kIncomeYearLastDay);
        const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ivy", "Jem"};
        for (int d = 0; d < 10; ++d) f.Child(names[d], Day(1, 1, 1995 + d));
        YearPicture picture(BuildYearModel());
        QCOMPARE(picture.Model().lanes.size(), std::size_t(12));
        const QImage image = picture.Render(640);
        QCOMPARE(image.height(), picture.Height());

        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        int previousBottom = picture.Plot().top() - 1;
        for (int l = 0; l < 12; ++l) {
            const QRect row = picture.LaneRect(l);
            const QRect title = picture.TitleRect(l);
            QCOMPARE(row.top(), previousBottom + 1);
            previousBottom = row.bottom();
            QVERIFY(title.top() >= row.top() && title.bottom() <= row.bottom());
            QVERIFY(title.left() >= 0 && title.right() < picture.Plot().left());
            const QString text = QString::fromStdString(picture.Model().lanes[static_cast<std::size_t>(l)].title);
            const QRect needed = metrics.boundingRect(title, Qt::TextWrapAnywhere | Qt::AlignLeft, text);
            QVERIFY2(title.contains(needed), qPrintable(text));
        }
        QCOMPARE(picture.LaneRect(1).height() > picture.LaneRect(0).height(), true);  // the long name wraps
        QVERIFY(picture.LegendRect().bottom() < image.height());
        QVERIFY(previousBottom < picture.LegendRect().top());
        // The last lane's title and the legend are drawn: dark pixels in both.
        const auto hasInk = [&](const QRect& area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixelColor(x, y).lightness() < 100) return true;
            return false;
        };
        QVERIFY(hasInk(picture.TitleRect(11)));
        QVERIFY(hasInk(picture.LegendRect()));
    }

    // Neighbouring kinds stay apart when printed in grey.
    void kindsDifferInGrey()
    {
        const BandKind pairs[][2] = {{BandKind::Counted, BandKind::NotCounted}, {BandKind::NotCounted, BandKind::NoClaim},
                                     {BandKind::Resident, BandKind::NotResident}, {BandKind::Partner, BandKind::Single},
                                     {BandKind::Maintenance, BandKind::Capitalised}};
        for (const auto& pair : pairs) {
            const int a = qGray(YearPicture::KindColour(pair[0]).rgb());
            const int b = qGray(YearPicture::KindColour(pair[1]).rgb());
            QVERIFY2(std::abs(a - b) >= 40, BandKindText(pair[0]));
        }
    }

private:
    ScriptedPrompts prompts;
};

FTB_TEST_SUITE(TestYearPicture)
#include "test_year_picture.moc"
