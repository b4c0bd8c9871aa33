// The payers' list (7839) with the people it concerns, the "no payers" confirmation (7840), the
// "not required" pages (7838, 7841, 7850) and "Add Payer", driven through the real frame.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "maintenance_common.h"
#include "maintenance_people.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tqftb_32.h"
#include "validation.h"
#include "xgrid_parts.h"

namespace {

// At 84 characters the name is longer than the 70 at which recipient lines are split, so it
// exercises the wrapping.
const std::string kLong =
    "Alexandra Catherine Montgomery-Fitzwilliam Beauchamp-Worthington Smythe (876 543 210)";  // 84 characters

}  // namespace

class TestMaintenancePayers : public QObject {
    Q_OBJECT
private slots:
    void recipientsAreEveryoneWhoseMaintenanceCounts();
    void nextSortsThePayersAndChoosesTheExit_data();
    void nextSortsThePayersAndChoosesTheExit();
    void aPayerAlreadyListedCannotBeChanged();
    void notRequiredPages_data();
    void notRequiredPages();
    void addPayer_data();
    void addPayer();
    void screenshots();
};

void TestMaintenancePayers::recipientsAreEveryoneWhoseMaintenanceCounts()
{
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{"Ann Lee", kLong}, {"Cy", "Di"}, {"Old"}});
    // RecipientLines starts with "you", then each name of Write's first and second lists, leaving
    // out the third; the long name is cut after 70 characters and its remaining 14 go on a line
    // indented by seven spaces with no bullet, six lines in all.
    QCOMPARE(TQFTB_32::RecipientLines(),
             (std::vector<std::string>{"  \x95   you", "  \x95   Ann Lee", "  \x95   " + kLong.substr(0, 70),
                                       "       " + kLong.substr(70), "  \x95   Cy", "  \x95   Di"}));
    f.Start(7839);
    // Six lines of 20 pixels between the two texts; the box scrolls over all of it.
    auto* recipients = f.Find<TTextLbl>("TextLblRecipients");
    auto* after = f.Find<TTextLbl>("TextLbl2");
    QCOMPARE(recipients->height(), 120);
    QCOMPARE(after->y(), recipients->y() + 120);
    auto* box = f.Find<QScrollArea>("ScrollBox1");
    QVERIFY(box->widget()->height() > box->viewport()->height());
    // The label holds the names themselves, not only the space reserved for them.
    QVERIFY(LabelText(recipients).contains(QStringLiteral("Ann Lee")));
}

void TestMaintenancePayers::nextSortsThePayersAndChoosesTheExit_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("stored");
    // Each row gives what is typed into the payer grid, the screen Next reaches and what the
    // payers list then holds; rows of blanks count as empty, so both no payer and blank rows lead
    // to 7840, while real names are stored sorted and lead to 7842.
    QTest::newRow("no payer") << QStringList{} << 7840 << QStringList{};
    QTest::newRow("blank rows only") << QStringList{"  ", ""} << 7840 << QStringList{};
    QTest::newRow("three payers") << QStringList{"zed", "Adam", "bob"} << 7842 << QStringList{"Adam", "bob", "zed"};
}

void TestMaintenancePayers::nextSortsThePayersAndChoosesTheExit()
{
    QFETCH(QStringList, typed);
    QFETCH(int, after);
    QFETCH(QStringList, stored);
    ScreenRun f(ProductionScreenTable());
    f.Start(7839);
    FillGrid(f.Find<TXGrid>("XGrid1"), typed);
    f.Next();
    QCOMPARE(f.Shown(), after);
    QCOMPARE(TableCells(kTagPayersList), stored);
    // None of the rows may raise a prompt on either path.
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
}

// Payers stored earlier, and one typed on this visit once its cell is left, are kept as they are;
// the arrows and Tab still move past them, and an empty row takes a new one.
void TestMaintenancePayers::aPayerAlreadyListedCannotBeChanged()
{
    ScreenRun f(ProductionScreenTable());
    SetTable(kTagPayersList, {"Adam"});
    f.Start(7839);
    auto* grid = f.Find<TXGrid>("XGrid1");
    // Keys go to the in-place editor because it, not the grid, holds the focus once the screen is
    // up; QTRY_VERIFY waits until that focus arrives.
    auto* editor = reinterpret_cast<QWidget*>(grid->InplaceEditor());
    QTRY_VERIFY(editor->hasFocus());
    // Two acknowledgements are queued, one for each refused key: Delete and B on Adam's cell each
    // raise the error, so two prompts are shown and Adam stays unchanged.
    f.Answer(QStringLiteral("OO"));
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_B);
    QCOMPARE(grid->Cells(0, 1), QStringLiteral("Adam"));
    QCOMPARE(f.prompts.Shown().size(), std::size_t{2});
    // Down moves to the empty row, where typing is accepted.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClicks(editor, QStringLiteral("Bea"));
    QCOMPARE(grid->Cells(0, 2), QStringLiteral("Bea"));
    // Up and Down leave Bea's cell and come back, which makes Bea a listed payer, so Backspace is
    // now refused with a third prompt captioned Error.
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Down);
    f.Answer(QStringLiteral("O"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(grid->Cells(0, 2), QStringLiteral("Bea"));
    QCOMPARE(f.prompts.Shown().size(), std::size_t{3});
    QCOMPARE(f.PromptCaptions().last(), QStringLiteral("Error"));
    QVERIFY(f.PromptTexts().last().startsWith(QStringLiteral("You cannot delete or edit records already in this table.")));
}

void TestMaintenancePayers::notRequiredPages_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("after");
    // Each row gives the screen started, the start of its message and the screen Next must lead
    // to.
    QTest::newRow("7838") << 7838 << "Maintenance information is not required" << 7858;
    QTest::newRow("7841") << 7841 << "Spousal maintenance information is not required" << 7849;
    QTest::newRow("7850") << 7850 << "Dependant maintenance information is not required" << 7858;
}

void TestMaintenancePayers::notRequiredPages()
{
    QFETCH(int, screen);
    QFETCH(QString, heading);
    QFETCH(int, after);
    ScreenRun f(ProductionScreenTable());
    f.Start(screen);
    QCOMPARE(f.frame->TitleLabel->text(), QStringLiteral("Maintenance Information not Required"));
    const QString shown = LabelText(f.Find<TTextLbl>("TextLblMessage"));
    QVERIFY2(shown.startsWith(heading), qPrintable(shown));
    QVERIFY(shown.endsWith(QStringLiteral("Click Next to continue.")));
    f.Next();
    // 7858 finds the empty claim incomplete and passes on to its problem list at once.
    QVERIFY(std::find(ScreenHistory.begin(), ScreenHistory.end(), after) != ScreenHistory.end());
    QCOMPARE(f.Shown(), after == 7858 ? 7859 : after);
}

void TestMaintenancePayers::addPayer_data()
{
    QTest::addColumn<QStringList>("answers");  // "<cancel>" cancels
    QTest::addColumn<QStringList>("payers");
    QTest::addColumn<int>("errors");
    // Each row gives the answers queued for the name prompt ("<cancel>" queues a cancelled
    // prompt), the payers expected after one click, and the number of error boxes; "adam" sorting
    // before "Bob" shows that letter case is ignored.
    QTest::newRow("cancelled") << QStringList{"<cancel>"} << QStringList{"Bob"} << 0;
    QTest::newRow("blank") << QStringList{"   "} << QStringList{"Bob"} << 0;
    QTest::newRow("sorted in") << QStringList{"adam"} << QStringList{"adam", "Bob"} << 0;
    QTest::newRow("31 characters, then cancelled") << QStringList{QString(31, 'x'), "<cancel>"} << QStringList{"Bob"}
                                                   << 1;
}

void TestMaintenancePayers::addPayer()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, payers);
    QFETCH(int, errors);
    ScreenRun f(ProductionScreenTable());
    SetTable(kTagPayersList, {"Bob"});
    SetFieldStr(1279, "-1");
    f.Start(7847);
    // Every answer is queued before the click; one longer than 30 characters also gets an "O" for
    // the error it raises, so the prompts shown number the inputs plus the errors, 2 + 1 = 3 in
    // the last row.
    for (const QString& answer : answers) {
        if (answer == QLatin1String("<cancel>"))
            f.prompts.ExpectInput(std::nullopt);
        else
            f.prompts.ExpectInput(answer.toStdString());
        if (answer.size() > 30)
            f.Answer(QStringLiteral("O"));
    }
    f.Click(f.Find<QPushButton>("BtnAddPayer"));
    QCOMPARE(TableCells(kTagPayersList), payers);
    QCOMPARE(int(f.prompts.Shown().size()), int(answers.size()) + errors);
    // The table takes the focus at the payer of its row, ready for the pick.
    auto* grid = f.Find<TXGrid>("XGrid1");
    QCOMPARE(grid->Col(), 0);
    // The focus may land on the grid or on a widget inside it, and QTRY waits for it to get there.
    QTRY_VERIFY(grid->isAncestorOf(QApplication::focusWidget()) || grid == QApplication::focusWidget());
}

void TestMaintenancePayers::screenshots()
{
    // Skipped unless FTB_SCREENSHOT_DIR is set, since this case only produces pictures.
    if (qEnvironmentVariable("FTB_SCREENSHOT_DIR").isEmpty())
        QSKIP("FTB_SCREENSHOT_DIR is not set");
    ScreenRun f(ProductionScreenTable());
    maintenance_people::Write({{"Ann Maree Lee (876 543 210)", kLong}, {"Cy Lee", "Di Lee", "Ed Lee"}, {}});
    SetTable(kTagPayersList, {"Bob Stone", "Charles Wu"});
    f.Start(7839);
    QVERIFY(SaveScreenshot(f.main, QStringLiteral("7839")));
    // The same run then starts 7838 and 7840 in turn, one picture each.
    for (int number : {7838, 7840}) {
        f.Start(number);
        QVERIFY(SaveScreenshot(f.main, QString::number(number)));
    }
}

FTB_TEST_SUITE(TestMaintenancePayers)
#include "test_maintenance_payers.moc"
