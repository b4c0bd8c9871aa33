// The dependant-maintenance screens (7851 to 7857) driven through the real frame: the dependants
// the question names, the person picker, the action test's notes and pick lists, the clearing
// confirmation of 7854 and the checks of the two maintenance tables.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "deletion_integrity.h"
#include "maintenance_people.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "validation.h"
#include "xgrid_parts.h"

namespace {

// Gathers the texts of the grid's open pick list in display order so a whole list can be compared
// in one step; each call here comes between DropDown and CloseUp, while the list is open.
QStringList PopupEntries(TXGrid* grid)
{
    QStringList entries;
    for (int i = 0; i < grid->PopupList()->count(); ++i)
        entries << grid->PopupList()->item(i)->text();
    return entries;
}

}  // namespace

// Each private slot runs as one Qt test case; a slot ending in _data supplies rows that QFETCH
// reads in the slot of the same name, which then runs once per row.
class TestMaintenanceDependants : public QObject {
    Q_OBJECT
private slots:
    void questionNamesTheDependants();
    void actionTestNotesAndExemptions();
    void capitalisedNoAsksBeforeClearing_data();
    void capitalisedNoAsksBeforeClearing();
    void capitalisedTableChecksItsDates();
    void pickerRefusesNewWorksheets();
    void allCollectedNoStartsAgain();
};

void TestMaintenanceDependants::questionNamesTheDependants()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{}, {"Cy Lee", "Di Lee"}, {"Old Lee"}});
    f.Start(7851);
    auto* text = f.Find<QTextEdit>("RichEdit1");
    // The text is only for reading, so it must never become a focus stop between the frame's
    // buttons.
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1, 2), (QStringList{QStringLiteral("  •   Cy Lee"), QStringLiteral("  •   Di Lee")}));
    QVERIFY(!text->toPlainText().contains(QStringLiteral("Old Lee")));
    // find selects the first match and charFormat reports the character just before the cursor,
    // the last letter of "Di Lee", so the colour and weight checked are those of the name itself.
    QTextCursor cursor = text->document()->find(QStringLiteral("Di Lee"));
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    // Screenshots are written only when FTB_SCREENSHOT_DIR is set, so an ordinary run leaves no
    // files.
    if (!qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7851")));
}

void TestMaintenanceDependants::actionTestNotesAndExemptions()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{"Ann Lee"}, {"Cy Lee"}, {}});
    SetFieldStr(1280, "0");
    // Dependant 1's table gets one filled row, which leaves the grid's next row empty for the
    // second selection below.
    fixture::Family::Dependant(1).Table(745, {"You", "01/01/2000", "01/03/2000", "", "Ann Lee", "01/01/2001", "", ""});
    f.Start(7853);
    // The heading names Cy Lee, the one name in Write's second list, while Ann Lee from the first
    // list turns up only in the pick list of the first column.
    QVERIFY(LabelText(f.Find<TTextLbl>("TextLblHeading")).contains(QStringLiteral("Maintenance action test for Cy Lee")));
    auto* grid = f.Find<TXGrid>("XGrid1");
    auto* notes = f.Find<TTextLbl>("TextLblYellowBox");
    grid->setFocus();
    // The note follows the selected cell: in the same column, the filled row shows the exemption
    // text without the Part A base rate paragraph, and the empty row below adds it.
    QVERIFY(grid->SelectCell(3, 1));
    QVERIFY(LabelText(notes).startsWith(QStringLiteral("If you or your spouse were exempt")));
    QVERIFY(!LabelText(notes).contains(QStringLiteral("Part A base rate")));
    QVERIFY(grid->SelectCell(3, 2));
    QVERIFY(LabelText(notes).contains(QStringLiteral("Part A base rate")));
    QVERIFY(grid->SelectCell(0, 2));
    grid->DropDown();
    // The first column offers "You" followed by the name from Write's first list, in that order.
    QCOMPARE(PopupEntries(grid), (QStringList{"You", "Ann Lee"}));
    grid->CloseUp(false);
    QVERIFY(grid->SelectCell(3, 2));
    grid->DropDown();
    // The reasons column must offer exactly these six entries in this order; any change of wording
    // or order fails the comparison.
    QCOMPARE(PopupEntries(grid), (QStringList{"Violence or fear of violence", "Harmful disruptive effect",
                                              "Trauma associated with proving paternity",
                                              "Unsuccessfully tried to prove paternity",
                                              "Conception through artificial insemination",
                                              "Other exceptional circumstances"}));
    // The screenshot is taken while the pick list is still open and is handed that list, so the
    // picture shows it dropped down; CloseUp comes only afterwards.
    if (!qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7853"), grid->PopupList()));
    grid->CloseUp(false);
}

void TestMaintenanceDependants::capitalisedNoAsksBeforeClearing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("cleared");
    // Each row gives the answer to the clearing confirmation, the screen expected after No, and
    // whether table 743 is empty afterwards: confirming goes on to 7856, while refusing lands on
    // 7855 with the row kept.
    QTest::newRow("confirmed") << "Y" << 7856 << true;
    QTest::newRow("refused") << "N" << 7855 << false;
}

void TestMaintenanceDependants::capitalisedNoAsksBeforeClearing()
{
    QFETCH(QString, answer);
    QFETCH(int, after);
    QFETCH(bool, cleared);
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{}, {"Cy Lee", "Di Lee"}, {}});
    // Dependant(2) holds the row and is read back below at index 1, and the prompt names Di Lee,
    // the second name given to Write.
    const std::vector<std::string> item{"You", "Adam", "01/07/2002", "30/06/2003", "5000", "100"};
    fixture::Family::Dependant(2).Table(743, item);
    SetFieldStr(1280, "1");
    f.Start(7854);
    QCOMPARE(f.frame->TitleLabel->text(), QStringLiteral("Capitalised Maintenance"));
    // The answer is queued before No is pressed because the confirmation opens while No is handled
    // and takes the queued answer.
    f.Answer(answer);
    f.No();
    // Exactly one prompt must appear, with this caption and text, whichever answer it then gets.
    QCOMPARE(f.PromptCaptions(), QStringList{QStringLiteral("Deleting capitalised maintenance information for Di Lee")});
    QCOMPARE(f.PromptTexts(), QStringList{QStringLiteral("Capitalised maintenance information has been entered for "
                                                         "Di Lee are you sure you want to continue with this deletion?")});
    QCOMPARE(f.Shown(), after);
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 1, 743).empty(), cleared);
}

// The required columns and the order of the period's dates hold the user; a payer's name of any
// length can be added here.
void TestMaintenanceDependants::capitalisedTableChecksItsDates()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{}, {"Cy Lee"}, {}});
    SetFieldStr(1280, "0");
    f.Start(7855);
    // ExpectInput queues the text that the name prompt returns when Add Payer is clicked; 40
    // characters show that a long name is stored whole.
    const std::string longName(40, 'P');
    f.prompts.ExpectInput(longName);
    f.Click(f.Find<QPushButton>("BtnAddPayer"));
    QCOMPARE(TableCells(kTagPayersList), QStringList{QString::fromStdString(longName)});
    auto* grid = f.Find<TXGrid>("XGrid1");
    // The period's dates are in reverse order, so Next stays on 7855; the queued "O" acknowledges
    // the error box, whose text must be kDateOrderMessage.
    FillGrid(grid, {"You", "PPPP", "30/06/2003", "01/07/2002", "5000", "100"});
    f.Answer(QStringLiteral("O"));
    f.Next();
    QCOMPARE(f.Shown(), 7855);
    QCOMPARE(f.PromptTexts().last(), QString::fromLatin1(kDateOrderMessage));
    // The dates are now in order but the last column is blank, a required column left empty, so
    // Next again stays on 7855 after the acknowledged error.
    FillGrid(grid, {"You", "PPPP", "01/07/2002", "30/06/2003", "5000", ""});
    f.Answer(QStringLiteral("O"));
    f.Next();
    QCOMPARE(f.Shown(), 7855);
    // A complete row in date order passes without a prompt, moves on to 7856 and is stored under
    // worksheet index 0, the only name in Write's second list.
    FillGrid(grid, {"You", "PPPP", "01/07/2002", "30/06/2003", "5000", "100"});
    f.Next();
    QCOMPARE(f.Shown(), 7856);
    QCOMPARE(WorksheetList(kDependantWorksheetGroup, 0, 743),
             (std::vector<std::string>{"You", "PPPP", "01/07/2002", "30/06/2003", "5000", "100"}));
    // This row is typed into 7856 only for the screenshot; nothing submits it.
    FillGrid(f.Find<TXGrid>("XGrid1"), {"You", "PPPP", "01/07/2002", "31/12/2002", "1200"});
    if (!qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QVERIFY(SaveScreenshot(f.main, QStringLiteral("7856")));
}

void TestMaintenanceDependants::pickerRefusesNewWorksheets()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{}, {"Cy Lee", "Di Lee"}, {}});
    fixture::Family::Dependant(1).Str(1106, "1");
    fixture::Family::Dependant(2).Str(1106, "1");
    SetFieldStr(1280, "1");
    f.Start(7852);
    QListWidget* list = f.frame->ListBoxFFS;
    QVERIFY(f.frame->PanelFreeFormSelect->isVisible());
    // Three entries for two names: the entry at row 2 lies past both and is the one the click
    // below is refused on.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Di Lee"));
    // "O" is queued before the click so the refusal box raised by that click is acknowledged.
    f.Answer(QStringLiteral("O"));
    f.frame->ListBoxFFSClick(2);
    QCOMPARE(f.PromptTexts(),
             QStringList{QStringLiteral("Worksheets cannot be added from this screen. Edit existing worksheets only.")});
    // The refused click leaves the dependant index at 1 and the selection on Di Lee, where the
    // picker opened.
    QCOMPARE(GetIndexField(kTagDependantIndex), 1);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Di Lee"));
    // Row 0 picks Cy Lee: the index becomes 0 and the heading switches to his name before any
    // answer.
    f.frame->ListBoxFFSClick(0);
    QCOMPARE(GetIndexField(kTagDependantIndex), 0);
    QVERIFY(LabelText(f.Find<TTextLbl>("TextLblHeading")).contains(QStringLiteral("Cy Lee")));
    f.Yes();
    QCOMPARE(f.Shown(), 7853);
    QVERIFY(!f.frame->PanelFreeFormSelect->isVisible());
}

void TestMaintenanceDependants::allCollectedNoStartsAgain()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{}, {"Cy Lee", "Di Lee"}, {}});
    SetFieldStr(1280, "1");
    f.Start(7857);
    // No on 7857 returns to the picker at index 0, so the round of dependants begins again with
    // the first one.
    f.No();
    QCOMPARE(f.Shown(), 7852);
    QCOMPARE(GetIndexField(kTagDependantIndex), 0);
}

FTB_TEST_SUITE(TestMaintenanceDependants)
#include "test_maintenance_dependants.moc"
