// A dependant's initial circumstances (7832), the change-of-circumstance table (7833) and the
// shared-care calculator (7834), in the real frame.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "dependant_fixture.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tax_edit.h"
#include "xgrid.h"
#include "xgrid_parts.h"

using namespace dependant_fixture;

namespace {

// The warning for an answer that leaves the dependant ineligible from the start: no residence,
// income support, a scheme at 16 or more on the first day, or not in care.
const QString kIneligible = QStringLiteral(
    "This dependant will be ineligible for FTB unless this circumstance changes at some time during the income year.");
// Shown instead of kIneligible for a scheme answer when the child is 15 at the start and turns 16
// within the year. For example, a child born 01/01/1987 is 15 on 1/7/2002 and 16 on 1/1/2003.
const QString kAtSixteen = QStringLiteral(
    "After this dependant's sixteenth birthday, this dependant will be ineligible for FTB unless this circumstance "
    "changes at some time during the income year.");
// Event texts as the change table and its drop-down show them. Rows in Child::changes use these
// exact strings, so a row must match them letter for letter.
const QString kCareChange = QStringLiteral("Change of shared care %");
const QString kSupportStart =
    QStringLiteral("Commenced receiving pension / benefit / payment under labour market program");
const QString kStudyStart = QStringLiteral("Commenced or resumed full time education");

// Sends the key to whichever widget holds focus, because the grid's cell editor, not a named
// widget, takes the keys once a cell is entered.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}
void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

}  // namespace

// Every test builds its own ScreenRun, stores a child with StoreChild and then starts at a screen
// number. Nothing carries from one test to the next except what that setup writes.
class TestDependantCircumstanceScreens : public QObject {
    Q_OBJECT

private slots:
    // Tests for 7832, the initial circumstances screen.
    void initialHeadingFollowsTheBirth_data();
    void initialHeadingFollowsTheBirth();
    void initialAnswersWarn_data();
    void initialAnswersWarn();
    void careRadiosFollowThePercentage_data();
    void careRadiosFollowThePercentage();
    void initialRefusals_data();
    void initialRefusals();
    void calculateButtonSkipsTheCheck();
    void withoutADependantTheDetailsComeFirst_data();
    void withoutADependantTheDetailsComeFirst();

    // Tests for 7833, the change table. The grid is addressed as (column, row): column 0 is the
    // date, 1 the event and 2 the percentage, and row 1 is the first change.
    void changesTableWaitsForTheInitialAnswers();
    void changesRefuseADateOutsideTheYear();
    void changesCareTypedOnAnotherEventIsPutBack();
    void changesDropDownFollowsEarlierRows();
    void changesEventNeedsADate();
    void changesLeadOn_data();
    void changesLeadOn();

    // Tests for 7834, the shared-care calculator.
    void sharedCare_data();
    void sharedCare();
    void sharedCareBecomesTheInitialPercentage_data();
    void sharedCareBecomesTheInitialPercentage();
};

// --- 7832 -----------------------------------------------------------------------------------------

void TestDependantCircumstanceScreens::initialHeadingFollowsTheBirth_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<bool>("studyAllYear");
    // atStart is the date in the heading. It is the first day of the year, or the birth date when
    // the child is born later than that.
    QTest::addColumn<QString>("atStart");
    // The message section to expect: 0 for a child born before the year, 1 for one born during it.
    QTest::addColumn<int>("section");
    QTest::newRow("born before the year") << "10/05/1990" << false << "01/07/2002" << 0;
    QTest::newRow("born during the year") << "15/03/2003" << false << "15/03/2003" << 1;
    QTest::newRow("studying all year") << "10/05/1990" << true << "01/07/2002" << 0;
}

void TestDependantCircumstanceScreens::initialHeadingFollowsTheBirth()
{
    QFETCH(QString, birth);
    QFETCH(bool, studyAllYear);
    QFETCH(QString, atStart);
    QFETCH(int, section);

    // With studyAllYear set, the education question is not asked. The label replaces the panel and
    // RadioButton5 comes pre-checked.
    ScreenRun f(DependantScreens());
    Child c;
    c.birth = birth.toStdString();
    c.studyAllYear = studyAllYear;
    c.study = 1;
    StoreChild(c);
    f.Start(7832);
    QCOMPARE(LabelText(f.Find<TTextLbl>("TextLblHeading")),
             QStringLiteral("Initial circumstance (%1) for %2").arg(atStart, QString::fromStdString(c.name)));
    QCOMPARE(f.Find<TTextLbl>("TextLblMessage")->CurrentSection(), section);
    QCOMPARE(f.Find<QWidget>("PanelFullTimeEd")->isVisible(), !studyAllYear);
    QCOMPARE(f.Find<QWidget>("LabelFullTimeEd")->isVisible(), studyAllYear);
    QCOMPARE(f.Find<QRadioButton>("RadioButton5")->isChecked(), studyAllYear);
    f.Next();
    QCOMPARE(f.Shown(), 7833);
    // Value 728 is stored as 2 for study all year and 1 otherwise, with c.study held at 1 in every
    // row.
    QCOMPARE(WorksheetNumber(1, 728), studyAllYear ? 2.0 : 1.0);
}

void TestDependantCircumstanceScreens::initialAnswersWarn_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("texts");
    // tag is the field read back after the screen is stored, and stored is the value expected in
    // it.
    QTest::addColumn<int>("tag");
    QTest::addColumn<double>("stored");

    const QString child = QStringLiteral("10/05/1990");
    // Value 715 holds 1 after the No-residence radio and 2 after the Yes radio.
    QTest::newRow("not resident") << child << "RadioButton9" << QStringList{kIneligible} << 715 << 1.0;
    QTest::newRow("resident") << child << "RadioButton7" << QStringList{} << 715 << 2.0;
    QTest::newRow("income support") << child << "RadioButton3" << QStringList{kIneligible} << 730 << 2.0;
    // Born 01/06/1986, the child is already 16 on 1/7/2002, so the plain ineligible text is shown
    // rather than kAtSixteen.
    QTest::newRow("scheme at 16") << "01/06/1986" << "RadioButton11" << QStringList{kIneligible} << 1104 << 2.0;
    QTest::newRow("scheme, turning 16") << "01/01/1987" << "RadioButton11" << QStringList{kAtSixteen} << 1104 << 2.0;
    QTest::newRow("scheme at 12") << child << "RadioButton11" << QStringList{} << 1104 << 2.0;
    QTest::newRow("absent") << child << "RadioButton1" << QStringList{} << 731 << 2.0;
}

void TestDependantCircumstanceScreens::initialAnswersWarn()
{
    QFETCH(QString, birth);
    QFETCH(QString, radio);
    QFETCH(QStringList, texts);
    QFETCH(int, tag);
    QFETCH(double, stored);

    ScreenRun f(DependantScreens());
    Child c;
    c.birth = birth.toStdString();
    // Every answer starts unanswered, so only the radio clicked in the row decides the message and
    // the stored value.
    c.study = 0;
    c.support = 0;
    c.resident = 0;
    c.scheme = 0;
    c.absent = 0;
    StoreChild(c);
    f.Start(7832);
    QVERIFY(f.Find<QRadioButton>("RadioButton2")->isChecked());  // absence defaults to No
    QVERIFY(!f.Find<TTaxEdit>("tedAWOLDate")->isEnabled());
    // Replies are queued before the click because the message comes up during the click itself.
    // The queue holds one 'O' for each message expected.
    f.Answer(QString(texts.size(), QLatin1Char('O')));
    f.Find<QRadioButton>(qPrintable(radio))->click();
    QCOMPARE(f.PromptTexts(), texts);
    // The absence date is open only after the Yes-absent radio, RadioButton1.
    QCOMPARE(f.Find<TTaxEdit>("tedAWOLDate")->isEnabled(), radio == QLatin1String("RadioButton1"));
    // StoreScreen writes the answers without leaving the screen, so the refusal checks made by
    // Next are not run.
    f.frame->StoreScreen();
    QCOMPARE(double(GetFieldVal(tag)), stored);
}

void TestDependantCircumstanceScreens::careRadiosFollowThePercentage_data()
{
    QTest::addColumn<QString>("stored");  // the percentage when the screen is shown
    QTest::addColumn<QString>("shownRadio");
    // A value starting with '=' is typed; any other value names a radio to click.
    QTest::addColumn<QString>("action");  // a radio clicked, or "=text" typed into the percentage
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("texts");

    const QString shared = QStringLiteral(
        "You have indicated that this dependant is in shared care. Please enter a shared care % between 1 and 99. If "
        "you need help to work out the percentage, click the \"Calculate Shared Care\" button.");
    QTest::newRow("full care clicked") << "" << "" << "RBFullCareYes" << "100" << "RBFullCareYes" << QStringList{};
    QTest::newRow("not in care clicked") << "" << "" << "RBFullCareNo" << "0" << "RBFullCareNo"
                                         << QStringList{kIneligible};
    // Changing from full care to shared care empties the percentage and asks for a value between 1
    // and 99.
    QTest::newRow("shared care from full care") << "100" << "RBFullCareYes" << "RadioButton8" << "" << "RadioButton8"
                                                << QStringList{shared};
    QTest::newRow("shared care kept") << "40" << "RadioButton8" << "RadioButton8" << "40" << "RadioButton8"
                                      << QStringList{};
    QTest::newRow("100 typed") << "" << "" << "=100" << "100" << "RBFullCareYes" << QStringList{};
    QTest::newRow("55 typed") << "100" << "RBFullCareYes" << "=55" << "55" << "RadioButton8" << QStringList{};
    // Typing 0 moves the radio to RBFullCareNo with no message. Clicking that radio, as in the
    // second row, does give kIneligible.
    QTest::newRow("0 typed") << "55" << "RadioButton8" << "=0" << "0" << "RBFullCareNo" << QStringList{};
}

void TestDependantCircumstanceScreens::careRadiosFollowThePercentage()
{
    QFETCH(QString, stored);
    QFETCH(QString, shownRadio);
    QFETCH(QString, action);
    QFETCH(QString, percent);
    QFETCH(QString, radio);
    QFETCH(QStringList, texts);

    ScreenRun f(DependantScreens());
    Child c;
    c.care = stored.toStdString();
    StoreChild(c);
    f.Start(7832);
    for (const char* name : {"RBFullCareYes", "RBFullCareNo", "RadioButton8"})
        QCOMPARE(f.Find<QRadioButton>(name)->isChecked(), shownRadio == QLatin1String(name));
    auto* edit = f.Find<TTaxEdit>("TaxEditAgreedPer");
    f.Answer(QString(texts.size(), QLatin1Char('O')));
    if (action.startsWith('=')) {
        // Selecting all the text and deleting it first leaves only the typed digits in the edit,
        // whatever percentage was stored.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, action.mid(1));
    } else {
        f.Find<QRadioButton>(qPrintable(action))->click();
    }
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(edit->text(), percent);
    QVERIFY(f.Find<QRadioButton>(qPrintable(radio))->isChecked());
    // When shared care is chosen and the percentage is cleared, focus goes to the percentage edit
    // so the user can type the value asked for.
    if (!texts.isEmpty() && percent.isEmpty())
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
}

void TestDependantCircumstanceScreens::initialRefusals_data()
{
    QTest::addColumn<QString>("birth");
    // The columns list the checks Next makes. Each refusal row breaks just one of them and keeps
    // the screen at 7832.
    QTest::addColumn<int>("support");  // 0: unanswered
    QTest::addColumn<QString>("care");
    QTest::addColumn<QString>("absentSince");  // empty: not absent; "-": absent, no date
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("texts");

    const QString child = QStringLiteral("10/05/1990");
    const QString afterStart = QStringLiteral(
        "The date a dependant went absent without consent must be on or before the start of the income year (1/7/2002) "
        "or, if the child was born after the start of the income year, the child's date of birth.");
    const QString sameDay = QStringLiteral(
        "You have entered the date the dependant went absent as being the same as the dependant's date of "
        "birth.\rAre you sure this is correct?");
    QTest::newRow("a question unanswered") << child << 0 << "100" << "" << "O" << 7832
                                           << QStringList{"Please make a selection for all Yes / No answers before "
                                                          "moving on."};
    QTest::newRow("no percentage") << child << 1 << "" << "" << "O" << 7832
                                   << QStringList{"Please enter a \"Shared care %\" before moving on."};
    QTest::newRow("absent, no date")
        << child << 1 << "100" << "-" << "O" << 7832
        << QStringList{"As this dependant has been recorded with an initial circumstance \"Absent without consent\" "
                       "you must enter the date they went absent. If this dependant was not initially absent without "
                       "consent you should select \"No\" for this option."};
    QTest::newRow("absent before the birth")
        << child << 1 << "100" << "09/05/1990" << "O" << 7832
        << QStringList{"The date a dependant went absent without consent must be on or after the child's date of "
                       "birth (10/05/1990)."};
    // One day past 1/7/2002 is refused. The next row shows 1/7/2002 itself is let through to 7833
    // with no message.
    QTest::newRow("absent after the start") << child << 1 << "100" << "02/07/2002" << "O" << 7832
                                            << QStringList{afterStart};
    QTest::newRow("absent at the start") << child << 1 << "100" << "01/07/2002" << "" << 7833 << QStringList{};
    // An absence dated on the birth day asks for a confirmation. 'Y' moves on to 7833 and 'N'
    // stays at 7832.
    QTest::newRow("absent from the birth, confirmed") << "15/03/2003" << 1 << "100" << "15/03/2003" << "Y" << 7833
                                                      << QStringList{sameDay};
    QTest::newRow("absent from the birth, to correct") << "15/03/2003" << 1 << "100" << "15/03/2003" << "N" << 7832
                                                       << QStringList{sameDay};
    // For a child born during the year the limit is the birth date, so one day after it is refused
    // with the same afterStart text.
    QTest::newRow("absent after a birth in the year") << "15/03/2003" << 1 << "100" << "16/03/2003" << "O" << 7832
                                                      << QStringList{afterStart};
}

void TestDependantCircumstanceScreens::initialRefusals()
{
    QFETCH(QString, birth);
    QFETCH(int, support);
    QFETCH(QString, care);
    QFETCH(QString, absentSince);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(QStringList, texts);

    ScreenRun f(DependantScreens());
    Child c;
    c.birth = birth.toStdString();
    c.support = support;
    c.care = care.toStdString();
    c.absent = absentSince.isEmpty() ? 1 : 2;
    StoreChild(c);
    f.Start(7832);
    // "-" marks the dependant absent but leaves the date empty, so the missing-date refusal is
    // reached.
    if (!absentSince.isEmpty() && absentSince != QLatin1String("-"))
        f.Find<TTaxEdit>("tedAWOLDate")->setText(absentSince);
    f.Answer(answers);
    f.Next();
    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    // No reply may be left over. An unused 'Y' or 'N' would mean the confirmation never came up.
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    // After a refusal about the absence, focus is put back on the date edit.
    if (shown == 7832 && !absentSince.isEmpty())
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Find<TTaxEdit>("tedAWOLDate")));
}

// Support is unanswered and care is empty, which Next refuses (see initialRefusals). Button1 still
// reaches 7834 with no message at all.
void TestDependantCircumstanceScreens::calculateButtonSkipsTheCheck()
{
    ScreenRun f(DependantScreens());
    Child c;
    c.support = 0;
    c.care = "";
    StoreChild(c);
    f.Start(7832);
    f.Find<QRadioButton>("RadioButton7")->click();
    f.Click(f.Find<QPushButton>("Button1"));
    QCOMPARE(f.Shown(), 7834);
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
    // Name and residence are written before the calculator opens, so the answers on 7832 are kept
    // while 7834 is shown.
    QCOMPARE(WorksheetNumber(1, 715), 2.0);  // saved before the calculator showed
    QCOMPARE(WorksheetText(1, 710), c.name);
}

// Reached with no dependant open (field 1280 empty), the circumstance screens pass the user on to
// the details screen at once: nothing there was answered, so nothing is checked on the way.
void TestDependantCircumstanceScreens::withoutADependantTheDetailsComeFirst_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("initial circumstances") << 7832;
    QTest::newRow("changes of circumstance") << 7833;
}

void TestDependantCircumstanceScreens::withoutADependantTheDetailsComeFirst()
{
    QFETCH(int, screen);
    ScreenRun f(DependantScreens());
    SetDependantIndex(-1);
    f.Start(screen);
    QCOMPARE(f.Shown(), 7827);
    QCOMPARE(f.PromptTexts(), QStringList{});
}

// --- 7833 -----------------------------------------------------------------------------------------

void TestDependantCircumstanceScreens::changesTableWaitsForTheInitialAnswers()
{
    // With support unanswered, the grid is disabled and a cover widget takes the clicks meant for
    // it.
    ScreenRun f(DependantScreens());
    Child c;
    c.support = 0;
    StoreChild(c);
    f.Start(7833);
    auto* grid = f.Find<TXGrid>("XGrid1");
    QVERIFY(!grid->isEnabled());
    f.Answer("O");
    QTest::mouseClick(f.Find<QWidget>("DisabledTableCover"), Qt::LeftButton, {}, QPoint(40, 60));
    QCOMPARE(f.PromptTexts(), QStringList{"Fill out all the initial circumstance fields first."});
}

void TestDependantCircumstanceScreens::changesRefuseADateOutsideTheYear()
{
    ScreenRun f(DependantScreens());
    StoreChild(Child{});
    f.Start(7833);
    // Change dates run from the day after the year starts to its last day, since the first day
    // belongs to the initial circumstances.
    QVERIFY(ShownText(f.Screen()).contains(QStringLiteral("02/07/2002 and 30/06/2003")));
    auto* grid = f.Find<TXGrid>("XGrid1");
    grid->setFocus(Qt::TabFocusReason);
    // Settle lets the focus change be processed before a cell is entered. Without it the keys may
    // reach the wrong widget.
    ScreenRun::Settle();
    grid->EnterCell(0, 1);
    Type(QStringLiteral("30/06/2002"));
    f.Answer("O");
    Key(Qt::Key_Tab);
    QCOMPARE(f.PromptTexts(), QStringList{"Please enter a date between 02/07/2002 and 30/06/2003."});
    // The refused date keeps the cursor in the date column and leaves the typed text in place for
    // the user to correct.
    QCOMPARE(grid->Col(), 0);
    QCOMPARE(grid->Cells(0, 1), QStringLiteral("30/06/2002"));
}

void TestDependantCircumstanceScreens::changesCareTypedOnAnotherEventIsPutBack()
{
    ScreenRun f(DependantScreens());
    Child c;
    c.changes = {"01/03/2003", kCareChange.toStdString(), "50", "01/04/2003", kSupportStart.toStdString(), ""};
    StoreChild(c);
    f.Start(7833);
    auto* grid = f.Find<TXGrid>("XGrid1");
    // Row 2 stores no percentage but shows 50, carried down from row 1's change of shared care.
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("50"));  // carried down when shown
    grid->setFocus(Qt::TabFocusReason);
    ScreenRun::Settle();
    grid->EnterCell(2, 2);
    QCOMPARE(f.Find<TTextLbl>("TextLblYellowBox")->CurrentSection(), 3);
    // Two backspaces remove the carried "50" before 70 is typed.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("70"));
    f.Answer("O");
    Key(Qt::Key_Tab);
    QCOMPARE(f.PromptTexts(),
             QStringList{"You can only change this value when the event you have just entered is Change of shared "
                         "care %. This value has been changed back to 50"});
    // A percentage is taken only on a shared-care change row. On row 2, a support event, the
    // carried value comes back.
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("50"));
}

void TestDependantCircumstanceScreens::changesDropDownFollowsEarlierRows()
{
    ScreenRun f(DependantScreens());
    Child c;
    c.changes = {"01/03/2003", kStudyStart.toStdString(), "100", "01/04/2003", "", ""};
    StoreChild(c);
    f.Start(7833);
    auto* grid = f.Find<TXGrid>("XGrid1");
    grid->setFocus(Qt::TabFocusReason);
    ScreenRun::Settle();
    // Row 2 has a date but no event, so its event cell can open the list.
    grid->EnterCell(1, 2);
    // Alt+Down opens the event list of the current cell.
    Key(Qt::Key_Down, Qt::AltModifier);
    TPopupListbox* list = grid->PopupList();
    QVERIFY(list && list->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    // Row 1 has started full-time education. The list for row 2 therefore offers ceasing it first
    // and leaves out starting it again.
    QCOMPARE(entries,
             (QStringList{"Ceased full time education", kSupportStart,
                          "Commenced receiving payments under a prescribed education scheme",
                          "Went absent without claimant's consent",
                          "Ceased being an Australian resident / ceased living with the claimant", kCareChange,
                          "Deceased"}));
    grid->CloseUp(false);
}

void TestDependantCircumstanceScreens::changesEventNeedsADate()
{
    ScreenRun f(DependantScreens());
    Child c;
    // One row with an event but no date.
    c.changes = {"", kStudyStart.toStdString(), ""};
    StoreChild(c);
    f.Start(7833);
    auto* grid = f.Find<TXGrid>("XGrid1");
    grid->setFocus(Qt::TabFocusReason);
    ScreenRun::Settle();
    f.Answer("O");
    // Selecting the event cell of an undated row brings up the message and clears the stored event
    // from the cell.
    grid->SelectCell(1, 1);
    QCOMPARE(f.PromptTexts(), QStringList{"You can not enter a value unless a date is entered in the left column"});
    QCOMPARE(grid->Cells(1, 1), QString());
}

void TestDependantCircumstanceScreens::changesLeadOn_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("care");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("reason");

    QTest::newRow("older than 5") << "10/05/1990" << "100" << QStringList{} << 7836 << -1;
    // Born 01/09/1997, the child is 4 on 1/7/2002, so the multiple-birth screen 7835 follows. The
    // 12-year-old of the first row skips to 7836.
    QTest::newRow("5 or younger") << "01/09/1997" << "100" << QStringList{} << 7835 << -1;
    // A care change to 0 or from 0 during the year does not alter the next screen or the reason
    // (-1) for a child over 5.
    QTest::newRow("out of care from March")
        << "10/05/1990" << "100" << QStringList{"01/03/2003", kCareChange, "0"} << 7836 << -1;
    QTest::newRow("in care from March")
        << "10/05/1990" << "0" << QStringList{"01/03/2003", kCareChange, "60"} << 7836 << -1;
}

void TestDependantCircumstanceScreens::changesLeadOn()
{
    QFETCH(QString, birth);
    QFETCH(QString, care);
    QFETCH(QStringList, changes);
    QFETCH(int, shown);
    QFETCH(int, reason);

    ScreenRun f(DependantScreens());
    Child c;
    c.birth = birth.toStdString();
    c.care = care.toStdString();
    StoreChild(c);
    f.Start(7833);
    FillGrid(f.Find<TXGrid>("XGrid1"), changes);
    f.Next();
    QCOMPARE(f.Shown(), shown);
    QCOMPARE(GetIndexField(1292), reason);
    if (shown == 7831)
        QCOMPARE(f.Find<TTextLbl>("TextLblYellowBox")->CurrentSection(), 3);
    // The worksheet is reloaded so the list read below is what Next stored, not what the screen
    // holds.
    LoadWorksheetQuiet(kGroup, 1);
    // List 732 has one entry for each grid cell given, so one full row stores three entries and no
    // rows store none.
    QCOMPARE(GetFieldLst(732).value_or(FieldList{}).size(), std::size_t(changes.size()));
}

// --- 7834 -----------------------------------------------------------------------------------------

void TestDependantCircumstanceScreens::sharedCare_data()
{
    QTest::addColumn<QString>("inCare");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString fill = QStringLiteral("You must fill in both fields prior to calculating.");
    // The result is nights in care over nights in the period, as a whole percentage. For example,
    // 100/365 = 27.4, shown as 27.
    QTest::newRow("100 of 365") << "100" << "365" << "27" << "" << "";
    QTest::newRow("1 of 2") << "1" << "2" << "50" << "" << "";
    // Halves go to the even neighbour: 1/8 = 12.5 gives 12, while 3/8 = 37.5 gives 38.
    QTest::newRow("a half rounds down to even") << "1" << "8" << "12" << "" << "";
    QTest::newRow("a half rounds up to even") << "3" << "8" << "38" << "" << "";
    QTest::newRow("all nights") << "365" << "365" << "100" << "" << "";
    // Zero nights in care counts as an empty field, not as a result of 0.
    QTest::newRow("none in care") << "0" << "365" << "??" << fill << "";
    QTest::newRow("no total") << "100" << "" << "??" << fill << "";
    // Each limit check puts focus on the edit at fault: nights in care here, the period length in
    // the next row.
    QTest::newRow("too many in care") << "366" << "365" << "??"
                                      << "Number of nights in an assessment period cannot exceed 365" << "TaxEditInCare";
    QTest::newRow("too long a period") << "100" << "366" << "??"
                                       << "The maximum number of nights in an assessment period is 365"
                                       << "TaxEditWholeTime";
    QTest::newRow("more in care than in the period")
        << "200" << "100" << "??"
        << "The number of nights you cared for this dependant must be less than or equal to the number of nights in "
           "the assessment period."
        << "TaxEditInCare";
}

void TestDependantCircumstanceScreens::sharedCare()
{
    QFETCH(QString, inCare);
    QFETCH(QString, total);
    QFETCH(QString, result);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    ScreenRun f(DependantScreens());
    StoreChild(Child{});
    f.Start(7834);
    QCOMPARE(f.Screen()->Caption(), QStringLiteral("Shared Care and Shared Care Percentage"));
    auto* label = f.Find<QLabel>("LabelResult");
    QCOMPARE(label->text(), QStringLiteral("??"));
    f.Find<TTaxEdit>("TaxEditInCare")->setText(inCare);
    f.Find<TTaxEdit>("TaxEditWholeTime")->setText(total);
    // One 'O' is queued when a message is expected, and none when the calculation should run
    // quietly.
    f.Answer(message.isEmpty() ? "" : "O");
    f.Click(f.Find<QPushButton>("Button1"));
    QCOMPARE(f.PromptTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(label->text(), result);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Find<TTaxEdit>(qPrintable(focus))));
    // A new total makes the result stale.
    f.Find<TTaxEdit>("TaxEditWholeTime")->setText(QStringLiteral("300"));
    QCOMPARE(label->text(), QStringLiteral("??"));
}

void TestDependantCircumstanceScreens::sharedCareBecomesTheInitialPercentage_data()
{
    QTest::addColumn<bool>("calculate");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<double>("stored");
    // 100 of 365 nights gives 27. 'Y' takes it as the initial percentage and 'N' keeps the stored
    // 100.
    QTest::newRow("taken") << true << "Y" << 27.0;
    QTest::newRow("declined") << true << "N" << 100.0;
    // With nothing calculated, Next asks nothing and returns with the percentage unchanged.
    QTest::newRow("nothing calculated") << false << "" << 100.0;
}

void TestDependantCircumstanceScreens::sharedCareBecomesTheInitialPercentage()
{
    QFETCH(bool, calculate);
    QFETCH(QString, answers);
    QFETCH(double, stored);

    ScreenRun f(DependantScreens());
    StoreChild(Child{});
    f.Start(7834);
    f.Find<TTaxEdit>("TaxEditInCare")->setText(QStringLiteral("100"));
    f.Find<TTaxEdit>("TaxEditWholeTime")->setText(QStringLiteral("365"));
    if (calculate)
        f.Click(f.Find<QPushButton>("Button1"));
    f.Answer(answers);
    // Next always returns to 7832, whether the result was taken, declined or never calculated.
    f.Next();
    QCOMPARE(f.Shown(), 7832);
    if (calculate)
        QCOMPARE(f.PromptTexts(),
                 QStringList{"You have calculated a shared care percentage of 27. Do you wish to make this value the "
                             "initial shared care percentage for Anna  Smith (10/05/1990)?"});
    QCOMPARE(f.Find<TTaxEdit>("TaxEditAgreedPer")->text(), QString::number(stored));
    // The shared-care radio follows the percentage: checked for 27, unchecked for 100.
    QCOMPARE(f.Find<QRadioButton>("RadioButton8")->isChecked(), stored != 100.0);
    QVERIFY(FieldEmpty(1468));  // the nights go with the screen
    QVERIFY(FieldEmpty(1469));
    // The percentage chosen is written to value 727 as well as being shown on 7832.
    QCOMPARE(WorksheetNumber(1, 727), stored);
}

FTB_TEST_SUITE(TestDependantCircumstanceScreens)
#include "test_dependant_circumstance_screens.moc"
