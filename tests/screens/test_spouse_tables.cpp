// The marital-status table (7821), the blind-rate question and periods (7823, 7824) and the
// waiver information (7825), driven through the real frame; and the screenshots of the spouse
// section.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "deletion_integrity.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "spouse_sheets.h"
#include "tax_edit.h"
#include "validation.h"
#include "xgrid_parts.h"

namespace {

// Store tag of the 7821 grid. SetTable and TableCells treat it as a flat list of four cells per
// row: status, start date, end date and percentage. The two blind-rate tags are the 7823 answers
// that FieldChecked reads.
constexpr int kMaritalTable = 1250;
constexpr int kBlindYes = 1290;
constexpr int kBlindNo = 1299;

// The strings given to AddSpouse are the same ones the pick lists are expected to show, so entries
// are compared character for character against these constants.
const QString kAnn = QStringLiteral("Ann Lee (876 543 210)");
const QString kBob = QStringLiteral("Bob Stone (565 051 603)");
// The Information box that follows every leave-check error on 7821; the tests expect it as the
// second of the two prompts shown.
const QString kCompleteOrClear =
    QStringLiteral("You should complete this table or completly clear this table before moving off this screen.");
const QString kDateOrder = QString::fromLatin1(kDateOrderMessage);

// Fills spouse slots 1 and 2. Each test that calls it does so before f.Start, so the screen opens
// with both spouses present.
void AddAnnAndBob()
{
    AddSpouse(1, kAnn.toStdString());
    AddSpouse(2, kBob.toStdString());
}

// Types `text` into a cell and moves on to the first cell of the next row, as the user would.
void TypeIntoCell(TXGrid* grid, int col, int row, const QString& text)
{
    grid->setFocus();
    QVERIFY(grid->SelectCell(col, row));
    QTest::keyClicks(reinterpret_cast<QWidget*>(grid->InplaceEditor()), text);
    // Moving to the next row ends the edit of the typed cell. statusCells checks the prompts only
    // after this move, so any box the cell raises must have appeared by then.
    grid->SelectCell(0, row + 1);
}

QStringList PopupEntries(TXGrid* grid)
{
    // Reads every popup row in list order, so a comparison checks order as well as membership.
    QStringList entries;
    for (int i = 0; i < grid->PopupList()->count(); ++i)
        entries << grid->PopupList()->item(i)->text();
    return entries;
}

}  // namespace

// Data-driven Qt tests: each foo_data slot supplies the rows for foo, and every test builds its
// own ScreenRun over ProductionScreenTable.
class TestSpouseTables : public QObject {
    Q_OBJECT

private slots:
    void statusPickListNamesTheSpouses();
    void statusCells_data();
    void statusCells();
    void noteFollowsTheCell_data();
    void noteFollowsTheCell();
    void maritalTableLeaveCheck_data();
    void maritalTableLeaveCheck();
    void emptyTableMayBeLeftGoingBack();

    void blindRateQuestion_data();
    void blindRateQuestion();
    void blindRatePeriods_data();
    void blindRatePeriods();
    void blindRateNotes_data();
    void blindRateNotes();
    void waiverHidesMore();

    void screenshots();
};

// --- 7821: the marital-status table ---------------------------------------------------------------

void TestSpouseTables::statusPickListNamesTheSpouses()
{
    {
        // The inner braces end the 7821 fixture before the 7824 one is built, so the two never
        // exist at once.
        ScreenRun f(ProductionScreenTable());
        AddAnnAndBob();
        f.Start(7821);
        auto* grid = f.Find<TXGrid>("XGrid1");
        // Row 1 holds the first line of the table; dropping down column 0 shows the status
        // choices.
        QVERIFY(grid->SelectCell(0, 1));
        grid->DropDown();
        QVERIFY(grid->ListVisible());
        // Single comes first, then the spouses in slot order, then Widowed.
        QCOMPARE(PopupEntries(grid), (QStringList{"Single", kAnn, kBob, "Widowed"}));
        grid->CloseUp(false);
    }
    // The recipients of 7824: the claimant and the same spouses.
    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    f.Start(7824);
    auto* grid = f.Find<TXGrid>("XGrid1");
    QVERIFY(grid->SelectCell(0, 1));
    grid->DropDown();
    // On 7824 the choices start with You and offer neither Single nor Widowed.
    QCOMPARE(PopupEntries(grid), (QStringList{"You", kAnn, kBob}));
    grid->CloseUp(false);
}

// status goes into column 0 of row 1 before the screen starts. col and typed are the cell and the
// text entered, answer is the reply to the prompt, caption and text are the prompt expected, and
// kept is what the cell holds afterwards.
void TestSpouseTables::statusCells_data()
{
    QTest::addColumn<QString>("status");  // column 0 of row 1
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    const QString notForSingle =
        QStringLiteral("Leave this field blank. This field is not relevant for single parent families.");
    const QString split = QStringLiteral(
        "Are you sure you wish to split your FTB entitlement with your spouse?\r\n\r\nBy entering a value in this "
        "field you are indicating that you wish to split your FTB with your spouse during this period. This will "
        "result in a reduction in your entitlement. The other person can claim the balance of the entitlement. "
        "Splitting your FTB entitlement in this manner is only permitted if your family - during this period - was a "
        "blended family or if you have separated from your spouse since this period.\r\n\r\nNote: The \"Agreed "
        "Percentage\" of FTB entitlement referred to here is entirely different to the \"Shared Care Percentage\" "
        "for individual dependants.");
    const QString noStatus =
        QStringLiteral("You cannot enter values in this field without first specifying a \"Spouse Name\"");

    // Traces: a percentage on a Single or Widowed row is refused with an Error and cleared. On a
    // spouse row a Warning asks first, so Y keeps 50 and N clears it. With no status at all, both
    // a date and a percentage are refused.
    QTest::newRow("50 on a Single row") << "Single" << 3 << "50" << "O" << "Error" << notForSingle << "";
    QTest::newRow("50 on a Widowed row") << "Widowed" << 3 << "50" << "O" << "Error" << notForSingle << "";
    QTest::newRow("50 with a spouse, agreed") << kAnn << 3 << "50" << "Y" << "Warning" << split << "50";
    QTest::newRow("50 with a spouse, withdrawn") << kAnn << 3 << "50" << "N" << "Warning" << split << "";
    QTest::newRow("a date without a status") << "" << 1 << "01/07/2002" << "O" << "Error" << noStatus << "";
    QTest::newRow("a percentage without a status") << "" << 3 << "50" << "O" << "Error" << noStatus << "";
}

void TestSpouseTables::statusCells()
{
    QFETCH(QString, status);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, kept);

    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    SetTable(kMaritalTable, {status, "", "", ""});
    f.Start(7821);
    auto* grid = f.Find<TXGrid>("XGrid1");
    // The reply is queued before typing because the prompt appears during TypeIntoCell.
    f.Answer(answer);
    TypeIntoCell(grid, col, 1, typed);
    QCOMPARE(f.PromptCaptions(), QStringList{caption});
    QCOMPARE(f.PromptTexts(), QStringList{text});
    QCOMPARE(grid->Cells(col, 1), kept);
}

// Each row names the TextLblBox section expected once that cell of row 1 is selected. The
// percentage column picks section 4 or 5 by the row's status, so the same column gives different
// notes.
void TestSpouseTables::noteFollowsTheCell_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("section");

    QTest::newRow("status") << kAnn << 0 << 1;
    QTest::newRow("start") << kAnn << 1 << 2;
    QTest::newRow("end") << kAnn << 2 << 3;
    QTest::newRow("percentage with a spouse") << kAnn << 3 << 4;
    QTest::newRow("percentage when single") << "Single" << 3 << 5;
    QTest::newRow("percentage when widowed") << "Widowed" << 3 << 5;
}

void TestSpouseTables::noteFollowsTheCell()
{
    QFETCH(QString, status);
    QFETCH(int, col);
    QFETCH(int, section);

    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    SetTable(kMaritalTable, {status, "", "", ""});
    f.Start(7821);
    auto* box = f.Find<TTextLbl>("TextLblBox");
    // Before any cell is chosen the box shows section 1, the same section as the status column, so
    // the status row checks that selecting keeps it there.
    QCOMPARE(box->CurrentSection(), 1);
    QVERIFY(f.Find<TXGrid>("XGrid1")->SelectCell(col, 1));
    QCOMPARE(box->CurrentSection(), section);
    // The section must also carry visible text; trimmed() stops whitespace alone from passing.
    QVERIFY(!LabelText(box).trimmed().isEmpty());
}

// cells is the table as flat four-cell rows. error is the first prompt expected on Next, and
// kCompleteOrClear follows it.
void TestSpouseTables::maritalTableLeaveCheck_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");  // empty: the table passes

    QTest::newRow("single, then a spouse")
        << QStringList{"Single", "01/07/2002", "31/12/2002", "", kAnn, "01/01/2003", "30/06/2003", "40"} << "";
    QTest::newRow("two spouses and widowed")
        << QStringList{kAnn, "01/07/2002", "30/09/2002", "", kBob, "01/10/2002", "31/03/2003", "",
                       "Widowed", "01/04/2003", "30/06/2003", ""}
        << "";
    QTest::newRow("a date missing")
        << QStringList{"Single", "01/07/2002", "", ""}
        << "At least one instance of required field \"End\rdate\" is blank. Please fill in this field before moving on.";
    // The first row ends on 31/12/2002 and the second starts on 02/01/2003, so 01/01/2003 belongs
    // to no period and the whole-year check fails.
    QTest::newRow("a day missing")
        << QStringList{"Single", "01/07/2002", "31/12/2002", "", kAnn, "02/01/2003", "30/06/2003", ""}
        << QString::fromStdString(WholePeriodMessage(kIncomeYearFirstDay, kIncomeYearLastDay, 37622));
    // A table with no rows fails the same check, with the year's first day as the third argument.
    QTest::newRow("empty") << QStringList{}
                           << QString::fromStdString(WholePeriodMessage(kIncomeYearFirstDay, kIncomeYearLastDay,
                                                                        kIncomeYearFirstDay));
    // 31/12/2002 ends one period and starts the next; the same day in two periods is an overlap,
    // not a gap.
    QTest::newRow("periods sharing a day")
        << QStringList{"Single", "01/07/2002", "31/12/2002", "", kAnn, "31/12/2002", "30/06/2003", ""}
        << QString::fromStdString(OverlapMessage(37621));
}

void TestSpouseTables::maritalTableLeaveCheck()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, error);

    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    SetTable(kMaritalTable, cells);
    f.Start(7821);
    // One O for each of the two boxes, Error then Information. A passing table gets no reply
    // because no box should appear.
    f.Answer(error.isEmpty() ? QString() : QStringLiteral("OO"));
    f.Next();
    if (error.isEmpty()) {
        // A passing table moves on to 7822 with no prompt at all.
        QCOMPARE(f.Shown(), 7822);
        QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
    } else {
        // A failing table keeps 7821 on screen, and MayLeave is still expected to be set after the
        // refusal.
        QCOMPARE(f.Shown(), 7821);
        QCOMPARE(f.PromptCaptions(), (QStringList{"Error", "Information"}));
        QCOMPARE(f.PromptTexts(), (QStringList{error, kCompleteOrClear}));
        QVERIFY(MayLeave);
    }
    // Whether the check passes or fails, the stored rows stay exactly as loaded: leaving neither
    // trims nor clears them.
    QCOMPARE(TableCells(kMaritalTable), cells);
}

// Going back, an empty table is no answer yet; a table begun must still be complete.
void TestSpouseTables::emptyTableMayBeLeftGoingBack()
{
    ScreenRun f(ProductionScreenTable());
    AddSpouse(1, kAnn.toStdString());
    f.Start(7820);
    // The three radio answers on 7820 that make Next lead to 7821.
    for (const char* name : {"RadioButtonInatStartNo", "RadioButtonNoSep", "RadioButtonNoBld"})
        f.Find<QRadioButton>(name)->click();
    f.Next();
    QCOMPARE(f.Shown(), 7821);
    // Going back with the table still empty is allowed and raises no prompt.
    f.Prev();
    QCOMPARE(f.Shown(), 7820);
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});

    f.Next();
    QCOMPARE(f.Shown(), 7821);
    // One incomplete row makes the table begun, so going back now fails the check and keeps 7821.
    // The Information box is the second of the two prompts answered with OO.
    FillGrid(f.Find<TXGrid>("XGrid1"), {kAnn, "01/07/2002", "31/12/2002", ""});
    f.Answer("OO");
    f.Prev();
    QCOMPARE(f.Shown(), 7821);
    QCOMPARE(f.PromptTexts().at(1), kCompleteOrClear);
}

// --- 7823 and 7824: the blind rate of pension -------------------------------------------------------

void TestSpouseTables::blindRateQuestion_data()
{
    // yes picks the button pressed, and periods preloads one row into the blind-rate table.
    // answers is the reply to the deletion prompt, shown is the screen reached, and kept says
    // whether the row survives.
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("periods");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("kept");

    // Traces: Yes goes on to 7824 with the row kept. No with nothing entered goes to 7825
    // silently. No over entered periods asks first: Y deletes them and moves on, while N keeps
    // them and stays on 7823.
    QTest::newRow("yes") << true << true << "" << 7824 << true;
    QTest::newRow("no, nothing entered") << false << false << "" << 7825 << false;
    QTest::newRow("no, periods deleted") << false << true << "Y" << 7825 << false;
    QTest::newRow("no, periods kept") << false << true << "N" << 7823 << true;
}

void TestSpouseTables::blindRateQuestion()
{
    QFETCH(bool, yes);
    QFETCH(bool, periods);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(bool, kept);

    ScreenRun f(ProductionScreenTable());
    // One recipient row of three cells: recipient, start and end.
    const QStringList table{"You", "01/07/2002", "31/10/2002"};
    if (periods)
        SetTable(kBlindRateTable, table);
    f.Start(7823);
    f.Answer(answers);
    if (yes)
        f.Yes();
    else
        f.No();
    QCOMPARE(f.Shown(), shown);
    QCOMPARE(TableCells(kBlindRateTable), kept ? table : QStringList{});
    // A reply is scripted exactly when a deletion box is expected, so an empty script means no box
    // at all.
    if (!answers.isEmpty()) {
        QCOMPARE(f.PromptCaptions(), QStringList{"Periods already entered"});
        QCOMPARE(f.PromptTexts(),
                 QStringList{"You have already entered periods in which you or your spouse were in receipt of the "
                             "blind rate of social security pension or the blind rate of service pension or income "
                             "support supplement. As you have selected \"No\", this information will now be "
                             "deleted.\r\rAre you sure you wish to continue?"});
    } else {
        QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
    }
    // Refusing the deletion leaves neither radio field checked, and a later Yes still reaches
    // 7824.
    if (shown == 7823) {
        // Nothing answered; the question can still be answered afresh.
        QVERIFY(MayLeave);
        QVERIFY(!FieldChecked(kBlindYes) && !FieldChecked(kBlindNo));
        f.Yes();
        QCOMPARE(f.Shown(), 7824);
        return;
    }
    // Otherwise exactly one of the two radio fields records the choice.
    QCOMPARE(FieldChecked(kBlindYes), yes);
    QCOMPARE(FieldChecked(kBlindNo), !yes);
}

void TestSpouseTables::blindRatePeriods_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("error");

    // Two periods for different recipients inside the year pass and move to 7825. A period ending
    // before it starts is refused with kDateOrder and the screen stays on 7824.
    QTest::newRow("part of the year") << QStringList{"You", "01/09/2002", "31/10/2002", kAnn, "01/01/2003", "28/02/2003"}
                                      << "";
    QTest::newRow("end before start") << QStringList{"You", "01/03/2003", "01/02/2003"} << kDateOrder;
}

void TestSpouseTables::blindRatePeriods()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, error);

    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    f.Start(7824);
    FillGrid(f.Find<TXGrid>("XGrid1"), cells);
    f.Answer(error.isEmpty() ? QString() : QStringLiteral("O"));
    f.Next();
    QCOMPARE(f.Shown(), error.isEmpty() ? 7825 : 7824);
    QCOMPARE(f.PromptTexts(), error.isEmpty() ? QStringList{} : QStringList{error});
    if (error.isEmpty())
        QCOMPARE(TableCells(kBlindRateTable), cells);
}

// The note follows the column; a period ends on the earlier of the year's end and the receipt's.
void TestSpouseTables::blindRateNotes_data()
{
    // Each column of the 7824 grid shows its own note in TextLblYellowBox. simplified() in the
    // test collapses line breaks and repeated spaces before the compare.
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("note");
    QTest::newRow("recipient") << 0 << "Select the recipient from the drop down list.";
    QTest::newRow("start") << 1
                           << "Enter the latest of the beginning of the income year or the beginning of receipt of "
                              "this allowance.";
    QTest::newRow("end") << 2
                         << "Enter the earliest of the end of the income year or the end of the receipt of this "
                            "allowance.";
}

void TestSpouseTables::blindRateNotes()
{
    QFETCH(int, col);
    QFETCH(QString, note);
    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    f.Start(7824);
    QVERIFY(f.Find<TXGrid>("XGrid1")->SelectCell(col, 1));
    QCOMPARE(LabelText(f.Find<TTextLbl>("TextLblYellowBox")).simplified(), note);
}

// --- 7825: the waiver --------------------------------------------------------------------------------

void TestSpouseTables::waiverHidesMore()
{
    ScreenRun f(ProductionScreenTable());
    f.Start(7825);
    // 7825 hides BtnIntHelp, and the next screen, 7826, shows it again.
    QVERIFY(!f.frame->BtnIntHelp->isVisible());
    bool linked = false;
    // Some run of TextLbl1 must both carry jump 591 and contain FAO13. The OR across runs means
    // any one run is enough.
    for (const PlacedRun& run : f.Find<TTextLbl>("TextLbl1")->Runs())
        linked = linked || (run.jumpID == 591 && run.text.contains(QStringLiteral("FAO13")));
    QVERIFY(linked);
    f.Next();
    QCOMPARE(f.Shown(), 7826);
    QVERIFY(f.frame->BtnIntHelp->isVisible());
}

// --- Screenshots (FTB_SCREENSHOT_DIR) ----------------------------------------------------------------

void TestSpouseTables::screenshots()
{
    // Screenshots are optional: without FTB_SCREENSHOT_DIR the test is skipped rather than failed.
    if (qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QSKIP("FTB_SCREENSHOT_DIR is not set");
    {
        ScreenRun f(ProductionScreenTable());
        AddSpouse(1, kAnn.toStdString());
        SetFieldStr(1279, "-2");
        f.Start(7818);
        // Focuses the named TTaxEdit and types into it key by key, so each edit's own key handling
        // runs.
        const auto type = [&](const char* name, const QString& text) {
            auto* edit = f.Find<TTaxEdit>(name);
            edit->setFocus();
            QTest::keyClicks(edit, text);
        };
        type("TaxEditFamily", QStringLiteral("Stone"));
        type("TaxEditGiven1", QStringLiteral("Robert"));
        type("TaxEditGiven2", QStringLiteral("James"));
        type("TaxEdit3", QStringLiteral("04/11/1968"));
        f.Find<QCheckBox>("chbSexMale")->click();
        type("TaxeditTFN", QStringLiteral("565051603"));
        type("TaxEditLine1", QStringLiteral("12 Wattle Street"));
        type("TaxEditSuburb", QStringLiteral("Fitzroy"));
        type("TaxEditState", QStringLiteral("v"));
        type("TaxEditPostcode", QStringLiteral("3065"));
        type("TaxEdit7", QStringLiteral("48250"));
        // Four more edits each get a zero.
        for (const char* name : {"TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11"})
            type(name, QStringLiteral("0"));
        type("TaxEdit12", QStringLiteral("1200"));
        f.Find<TTaxEdit>("TaxEditFamily")->setFocus();
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7818")));
    }
    {
        ScreenRun f(ProductionScreenTable());
        AddAnnAndBob();
        SetTable(kMaritalTable, {kAnn, "01/07/2002", "30/09/2002", "", "Single", "01/10/2002", "31/12/2002", ""});
        f.Start(7821);
        auto* grid = f.Find<TXGrid>("XGrid1");
        // Row 3 is the blank line below the two loaded rows. Its open pick list is passed to the
        // capture along with the main window.
        QVERIFY(grid->SelectCell(0, 3));
        grid->DropDown();
        QVERIFY(grid->ListVisible());
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7821_picklist"), grid->PopupList()));
        grid->CloseUp(false);
    }
    {
        ScreenRun f(ProductionScreenTable());
        AddAnnAndBob();
        SetTable(kBlindRateTable, {"You", "01/07/2002", "30/11/2002", kBob, "01/02/2003", "30/06/2003"});
        f.Start(7824);
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7824")));
    }
    // The remaining screens are captured as they first open, each with a fresh fixture and only
    // spouse 1.
    for (int number : {7819, 7820, 7823, 7825}) {
        ScreenRun f(ProductionScreenTable());
        AddSpouse(1, kAnn.toStdString());
        f.Start(number);
        QVERIFY(SaveScreenshot(f.main, QString::number(number)));
    }
}

FTB_TEST_SUITE(TestSpouseTables)
#include "test_spouse_tables.moc"
