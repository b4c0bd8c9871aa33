// "Your year at a glance" from the completion page, through the exports: the couple's claim with
// Tom's income over the limit; picking his "not counted" band opens his income screen.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "deletion_integrity.h"
#include "qtest_suites.h"
#include "validation.h"
#include "whole_claims.h"
#include "year_glance.h"

using namespace whole_claims;

class TestYearGlanceEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // The couple's claim, entered through the interview, with Tom's taxable income raised to $9,000.
    std::string TomOverTheLimit()
    {
        // Builds the couple's claim through the interview, then edits the saved file directly.
        const std::string file = dir_.filePath(QStringLiteral("GLANCE.TAX")).toStdString();
        EnterCoupleClaim(file);
        // Returning an empty path when entering failed makes the caller's QVERIFY stop the test.
        if (QTest::currentTestFailed())
            return {};
        CreateFieldStore();
        IdentityText = kIdentity;
        if (OpenDataFile(file) != kOpenReadToEnd)
            return {};
        // Loads the dependant worksheet at index 2, sets 725 to 9000 and saves the worksheet
        // before the file.
        LoadWorksheetQuiet(kDependantWorksheetGroup, 2);
        SetFieldVal(725, 9000);
        SaveWorksheetQuiet(kDependantWorksheetGroup, 2);
        SaveDataFile(file);
        FreeFieldStore();
        // Resetting lets the harness open the edited file as a fresh run.
        ResetRunState();
        return file;
    }

private slots:
    void notCountedBandOpensTheChildsScreen()
    {
        const std::string file = TomOverTheLimit();
        QVERIFY(!file.empty());
        InterviewHarness run(file, kIdentity);
        run.Start(7858);
        QCOMPARE(run.Shown(), 7858);
        // The link on the completion page at 7858 must be visible and carry its accessible name.
        auto* link = run.Find<QPushButton>("LinkYearGlance");
        QVERIFY(link && link->isVisible());
        QCOMPARE(link->accessibleName(), QStringLiteral("Your year at a glance"));
        QTest::mouseClick(link, Qt::LeftButton);
        InterviewHarness::Settle();

        auto* window = run.Screen()->findChild<TYearGlanceDialog*>();
        QVERIFY(window && window->isVisible());
        TYearGlance* glance = window->Glance();
        const YearPicture& picture = glance->Picture();
        std::optional<BandIndex> tomOut;
        // Looks for a NotCounted band in Tom's lane. If none is found, the whole model's text is
        // printed.
        for (const BandIndex& b : picture.Bands()) {
            const YearLane& lane = picture.Model().lanes[std::size_t(b.lane)];
            const bool notCounted = lane.bands[std::size_t(b.band)].kind == BandKind::NotCounted;
            if (QString::fromStdString(lane.title) == kTom && notCounted) {
                tomOut = b;
                break;
            }
        }
        QVERIFY2(tomOut, YearModelText(picture.Model()).c_str());
        QVERIFY(glance->Picture().BandText(*tomOut).contains(QStringLiteral("$8,347 limit")));

        // A click at the centre of the band's rectangle must open 7830 on worksheet 2, with
        // dependant index 1, and show no prompt.
        QTest::mouseClick(glance, Qt::LeftButton, {}, picture.BandRect(*tomOut).center());
        InterviewHarness::Settle();
        QCOMPARE(run.Shown(), 7830);  // the dependant's income
        QCOMPARE(CurrentWorksheetNumber, 2);
        QCOMPARE(DependantIndex(), 1);
        QVERIFY(run.Find<QWidget>("TaxEdit4"));
        QCOMPARE(run.prompts.Shown().size(), std::size_t{0});
        QCOMPARE(run.End(), 1);
    }
};

FTB_TEST_SUITE(TestYearGlanceEndToEnd)
#include "test_e2e_year_glance.moc"
