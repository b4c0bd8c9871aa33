// The spouse worksheets (7818), the another-spouse question (7819) and the single-spouse questions
// (7820), driven through the real frame; how every screen of the spouse section registers and
// shows itself.
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "deletion_integrity.h"
#include "qtest_suites.h"
#include "screen_common.h"
#include "screen_factory.h"
#include "screen_fixture.h"
#include "spouse_sheets.h"
#include "tax_edit.h"
#include "tqftb_06.h"
#include "validation.h"

namespace {

// Tests the spouse section screens through ScreenRun, which gives each test the production table,
// a fresh store and a prompt recorder. Most tests seed the store first: spouse worksheets through
// AddSpouse, fields through SetFieldStr and tables through SetTable. They then call Start on a
// screen number and drive it with widget clicks, key presses and Next/Yes/No. Prompts are answered
// in advance through Answer or Expect. Each test then checks which screen is shown, which prompts
// appeared and what the store holds afterwards. DisplayName and StateCodeForKey are pure
// functions, so they are checked directly without a screen.
constexpr int kMaritalTable = 1250;
constexpr int kHadSpouse = 1269;
constexpr int kAllSpousesEntered = 1271;
// Decides which worksheet 7818 opens. As the opensTheSpouseOfTheIndex rows show, an unset field
// opens the first spouse, "1" opens the second (the index is zero-based) and "-2" starts a new
// worksheet.
constexpr int kSpouseIndexTag = 1279;

// Without other names both blanks stay.
const QString kAnn = QStringLiteral("Ann  Lee (876 543 210)");
const QString kBob = QStringLiteral("Bob  Stone (565 051 603)");
// These details carry the same parts as kAnn, so DisplayName("Ann", "", "Lee", "876 543 210",
// false) gives exactly kAnn, as the "no other names" row shows; the list and the tables then name
// the spouse the same way.
const SpouseDetails kAnnDetails{.given = "Ann", .family = "Lee", .tfn = "876 543 210"};
const SpouseDetails kBobDetails{.given = "Bob", .family = "Stone", .tfn = "565 051 603"};

// Adds Ann as worksheet 1 and Bob as worksheet 2, so Ann is row 0 and Bob is row 1 of the frame's
// pick list.
void AddAnnAndBob()
{
    AddSpouse(1, kAnn.toStdString(), kAnnDetails);
    AddSpouse(2, kBob.toStdString(), kBobDetails);
}

// Everything a spouse with a tax file number needs, entered as a user leaves it.
void FillSpouse(ScreenRun& f, const QString& given, const QString& family, const QString& tfn)
{
    // The object names are used exactly as the form defines them, including the lower-case
    // "TaxeditTFN".
    f.Find<TTaxEdit>("TaxEditGiven1")->setText(given);
    f.Find<TTaxEdit>("TaxEditFamily")->setText(family);
    f.Find<TTaxEdit>("TaxeditTFN")->setText(tfn);
    f.Find<TTaxEdit>("TaxEdit3")->setText(QStringLiteral("12/03/1970"));
    // Clicks only when the box is unticked, because a click toggles it; exemptionAndSexBoxes shows
    // that a second click on female leaves it unticked.
    if (!f.Find<QCheckBox>("chbSexFemale")->isChecked())
        f.Find<QCheckBox>("chbSexFemale")->click();
    for (const char* income : {"TaxEdit7", "TaxEdit8", "TaxEdit9", "TaxEdit10", "TaxEdit11", "TaxEdit12"})
        f.Find<TTaxEdit>(income)->setText(QStringLiteral("0"));
}

// Reads column 710 of the spouse worksheet group in worksheet order, so tests can compare which
// spouses the store still holds after a screen is left.
QStringList WorksheetNames()
{
    QStringList names;
    for (const std::string& name : WorksheetColumn(kSpouseWorksheetGroup, 710))
        names << QString::fromStdString(name);
    return names;
}

}  // namespace

class TestSpouseScreens : public QObject {
    Q_OBJECT

private slots:
    void registersAndShowsEachScreen_data();
    void registersAndShowsEachScreen();

    void displayName_data();
    void displayName();
    void opensTheSpouseOfTheIndex_data();
    void opensTheSpouseOfTheIndex();
    void exemptionAndSexBoxes();
    void stateKeys_data();
    void stateKeys();
    void stateKeyAfterAnN_data();
    void stateKeyAfterAnN();
    void rolloverNoticeShowsOnce();
    void emptyNewSpouseLeavesNoWorksheet();
    void resizingKeepsTheSpouseBeingEntered();
    void renamingFollowsIntoTheTables();
    void aSpouseEnteredTwiceIsRefused();
    void deletingANamedSpouse_data();
    void deletingANamedSpouse();

    void anotherSpouse_data();
    void anotherSpouse();
    void singleSpouseQuestions_data();
    void singleSpouseQuestions();
};

// --- Registration and what each screen shows -------------------------------------------------------

void TestSpouseScreens::registersAndShowsEachScreen_data()
{
    // One row per spouse-section screen: the class the table must name, its help context, its icon
    // kind, whether it shows yes/no buttons, and phrases that must appear on it. Only 7819 and
    // 7823 are yes/no screens, and both use the question icon.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("help");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QStringList>("phrases");

    QTest::newRow("7818") << 7818 << "TQFTB_06" << 506 << kIconForm << false
                          << QStringList{"Enter your spouse's details below", "Postal address",
                                         "Your spouse's income for the income year 1 July 2002 to 30 June 2003"};
    QTest::newRow("7819") << 7819 << "TQFTB_06a" << 506 << kIconQuestion << true
                          << QStringList{"Did you have another spouse at any time from 1 July 2002 to 30 June 2003?"};
    QTest::newRow("7820") << 7820 << "TQFTB_06b" << 539 << kIconForm << false
                          << QStringList{"Did you have a spouse on 1 July 2002?",
                                         "Were you widowed or did you separate from your spouse",
                                         "at any time after 1 July 2002 (including the period",
                                         "Was your family a blended family at any time during the",
                                         "period from 1 July 2002 to 30 June 2003?"};
    QTest::newRow("7821") << 7821 << "TQFTB_08" << 555 << kIconForm << false
                          << QStringList{"Indicate your marital status throughout the income year.",
                                         "the entire income year from 1 July 2002 to 30 June 2003.",
                                         "is not forwarded to Ovel"};
    QTest::newRow("7823") << 7823 << "TQFTB_42" << 544 << kIconQuestion << true
                          << QStringList{"Did you or your spouse receive:", "the blind rate of social security pension",
                                         "If you are unsure ring FAO on 13 6150"};
    QTest::newRow("7824") << 7824 << "TQFTB_43" << 544 << kIconForm << false
                          << QStringList{"Enter the periods throughout the income year 1 July 2002 to 30 June 2003 in "
                                         "which you",
                                         "Select the recipient from the drop down list."};
    QTest::newRow("7825") << 7825 << "TQFTB_58" << 542 << kIconInformation << false
                          << QStringList{"Waiver", "10 per cent but less than 30 per cent",
                                         "Application to waive Family Tax Benefit/cancel a current waiver (FAO13)"};
}

void TestSpouseScreens::registersAndShowsEachScreen()
{
    QFETCH(int, number);
    QFETCH(QString, className);
    QFETCH(int, help);
    QFETCH(int, icon);
    QFETCH(bool, yesNo);
    QFETCH(QStringList, phrases);

    // The table entry is checked before anything is started, so a wrong class name fails here
    // rather than inside the frame.
    const TScreenClass* entry = FindScreenClass(ProductionScreenTable(), number);
    QVERIFY(entry);
    QCOMPARE(QString::fromLatin1(entry->className), className);

    ScreenRun f(ProductionScreenTable());
    f.Start(number);
    CheckScreenLook(*f.frame, {number, className, help, icon, yesNo, phrases});
}

// --- 7818: the spouse worksheet ---------------------------------------------------------------------

void TestSpouseScreens::displayName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("tfn");
    QTest::addColumn<bool>("exempt");
    QTest::addColumn<QString>("name");

    // A TFN typed without blanks comes back grouped in threes: "876543210" shows as "876 543 210".
    QTest::newRow("all names, TFN") << "Ann" << "Maree" << "Lee" << "876543210" << false
                                    << "Ann Maree Lee (876 543 210)";
    // An empty part keeps both blanks around it, as names stored by earlier runs have them.
    QTest::newRow("no other names") << "Ann" << "" << "Lee" << "876 543 210" << false << "Ann  Lee (876 543 210)";
    QTest::newRow("exempt") << "Ann" << "" << "Lee" << "" << true << "Ann  Lee (TFN Exempt)";
    QTest::newRow("a TFN wins over the exemption") << "Ann" << "" << "Lee" << "876543210" << true
                                                   << "Ann  Lee (876 543 210)";
    QTest::newRow("names only") << "Ann" << "" << "Lee" << "" << false << "Ann  Lee";
    // Each empty part still gives its blank, so empty given and other names leave two blanks
    // before "Lee".
    QTest::newRow("family name only") << "" << "" << "Lee" << "" << false << "  Lee";
    // Parts are trimmed before joining, and an empty TFN with the exemption ticked gives "(TFN
    // Exempt)".
    QTest::newRow("blanks around parts") << " Ann " << "" << "Lee  " << "" << true << "Ann  Lee (TFN Exempt)";
}

void TestSpouseScreens::displayName()
{
    QFETCH(QString, given);
    QFETCH(QString, other);
    QFETCH(QString, family);
    QFETCH(QString, tfn);
    QFETCH(bool, exempt);
    QFETCH(QString, name);
    // DisplayName is called as a static function on plain strings, so no screen or store is
    // needed.
    QCOMPARE(QString::fromStdString(TQFTB_06::DisplayName(given.toStdString(), other.toStdString(),
                                                          family.toStdString(), tfn.toStdString(), exempt)),
             name);
}

void TestSpouseScreens::opensTheSpouseOfTheIndex_data()
{
    QTest::addColumn<QString>("index");  // field 1279 as stored
    QTest::addColumn<QString>("given");  // shown on the screen
    QTest::addColumn<int>("selected");   // row of the worksheet list

    // The last column is the selected list row: 0 for Ann, 1 for Bob, and 2 for the
    // create-worksheet entry, whose form opens with an empty given name.
    QTest::newRow("no index: the first") << "" << "Ann" << 0;
    QTest::newRow("index 1: the second") << "1" << "Bob" << 1;
    QTest::newRow("another spouse: a new one") << "-2" << "" << 2;
}

void TestSpouseScreens::opensTheSpouseOfTheIndex()
{
    QFETCH(QString, index);
    QFETCH(QString, given);
    QFETCH(int, selected);

    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    // The field is written only for non-empty rows, so the first row tests a store where the index
    // was never set.
    if (!index.isEmpty())
        SetFieldStr(kSpouseIndexTag, index.toStdString());
    f.Start(7818);
    QCOMPARE(f.Find<TTaxEdit>("TaxEditGiven1")->text(), given);
    QVERIFY(f.frame->ActionPanel->isVisible());
    // The list holds both spouses plus the create-worksheet entry, which makes 3 rows with the
    // entry last.
    QCOMPARE(f.frame->lstPickList->count(), 3);
    QCOMPARE(f.frame->lstPickList->item(0)->text(), kAnn);
    QCOMPARE(f.frame->lstPickList->item(1)->text(), kBob);
    QCOMPARE(f.frame->lstPickList->item(2)->text(), QString::fromLatin1(kCreateWorksheetEntry));
    QCOMPARE(f.frame->lstPickList->currentRow(), selected);

    // Picking another spouse in the list shows that spouse.
    f.frame->PickListClick(selected == 0 ? 1 : 0);
    // Lets queued events run, so the form shows the picked spouse before it is read.
    ScreenRun::Settle();
    QCOMPARE(f.Find<TTaxEdit>("TaxEditGiven1")->text(), selected == 0 ? QStringLiteral("Bob") : QStringLiteral("Ann"));
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
}

void TestSpouseScreens::exemptionAndSexBoxes()
{
    ScreenRun f(ProductionScreenTable());
    f.Start(7818);
    auto* tfn = f.Find<TTaxEdit>("TaxeditTFN");
    auto* exemption = f.Find<QCheckBox>("CheckBoxTFNExemption");
    auto* given = f.Find<TTaxEdit>("TaxEditGiven1");
    given->setFocus();
    QTest::keyClicks(given, QStringLiteral("Ann"));
    tfn->setFocus();
    QTest::keyClicks(tfn, QStringLiteral("876543210"));
    // Typed into an empty form, the calculated name has three blanks: one after "Ann", one for the
    // empty other names and one for the empty family name before the bracket.
    QCOMPARE(f.Find<TTaxEdit>("TaxEditCalcedName")->text(), QStringLiteral("Ann   (876 543 210)"));

    // Ticking the exemption clears and disables the TFN and switches the name to "(TFN Exempt)".
    // Unticking it enables the TFN edit again.
    exemption->click();
    QVERIFY(tfn->text().isEmpty());
    QVERIFY(!tfn->isEnabled());
    QCOMPARE(f.Find<TTaxEdit>("TaxEditCalcedName")->text(), QStringLiteral("Ann   (TFN Exempt)"));
    exemption->click();
    QVERIFY(tfn->isEnabled());

    auto* male = f.Find<QCheckBox>("chbSexMale");
    auto* female = f.Find<QCheckBox>("chbSexFemale");
    // Ticking female unticks male, and a second click on female leaves both unticked, so unlike a
    // radio pair the boxes allow no sex to be chosen.
    male->click();
    female->click();
    QVERIFY(!male->isChecked() && female->isChecked());
    female->click();
    QVERIFY(!male->isChecked() && !female->isChecked());
}

void TestSpouseScreens::stateKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("state");

    // A letter picks the state that starts with it. An "n" followed at once by "t" or "s" gives NT
    // or NSW, other keys are swallowed and a later letter replaces the whole code. For "ntt", the
    // second "t" comes after the complete code NT, so it gives TAS.
    QTest::newRow("n then t") << "nt" << "NT";
    QTest::newRow("n then s") << "ns" << "NSW";
    QTest::newRow("n") << "n" << "NSW";
    QTest::newRow("s") << "s" << "SA";
    QTest::newRow("t") << "t" << "TAS";
    QTest::newRow("a") << "a" << "ACT";
    QTest::newRow("w") << "W" << "WA";
    QTest::newRow("q") << "q" << "QLD";
    QTest::newRow("v") << "v" << "VIC";
    QTest::newRow("x is swallowed") << "x" << "";
    QTest::newRow("a digit is swallowed") << "q1" << "QLD";
    QTest::newRow("a later key replaces") << "vq" << "QLD";
    QTest::newRow("t after a whole code") << "ntt" << "TAS";
}

void TestSpouseScreens::stateKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, state);

    ScreenRun f(ProductionScreenTable());
    f.Start(7818);
    auto* edit = f.Find<TTaxEdit>("TaxEditState");
    edit->setFocus();
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), state);
    // A single Backspace empties the whole code, not just one letter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(edit->text().isEmpty());
}

// S and T complete an N only where the N is the one just typed: the caret right after it, or the
// N alone selected.
void TestSpouseScreens::stateKeyAfterAnN_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("state");

    // Text NSW, caret 1, selection start -1 (no selection) and key t give NT. The same key with
    // the caret at 0 gives TAS.
    QTest::newRow("caret after the N, t") << "NSW" << 1 << -1 << 0 << QChar('t') << "NT";
    QTest::newRow("N selected, s") << "NSW" << 1 << 0 << 1 << QChar('s') << "NSW";
    QTest::newRow("caret before the N, t") << "NSW" << 0 << -1 << 0 << QChar('t') << "TAS";
    QTest::newRow("caret at the end, s") << "NSW" << 3 << -1 << 0 << QChar('S') << "SA";
    QTest::newRow("whole code selected, t") << "NSW" << 3 << 0 << 3 << QChar('t') << "TAS";
    QTest::newRow("after NT, s") << "NT" << 2 << -1 << 0 << QChar('s') << "SA";
}

void TestSpouseScreens::stateKeyAfterAnN()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QChar, key);
    QFETCH(QString, state);
    // Passes the edit's text, caret and selection with the key, and returns the code to show and
    // whether to select its first letter. Every row here expects a code and no first-letter
    // selection.
    const std::optional<common::StateCodeEntry> entry =
        common::StateCodeForKey(text, caret, selectionStart, selectionLength, key);
    QVERIFY(entry);
    QCOMPARE(entry->text, state);
    QVERIFY(!entry->selectFirst);
}

void TestSpouseScreens::rolloverNoticeShowsOnce()
{
    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    // Seeds table 1390 with a line whose text names Ann and a line that does not. Opening Ann
    // shows the rollover label and removes only her line, so the notice is not shown again.
    SetTable(1390, {"FTB Spouse details - " + kAnn, "Other line"});
    f.Start(7818);
    QVERIFY(f.Find<TTextLbl>("RolloverLbl")->isVisible());
    QCOMPARE(TableCells(1390), QStringList{"Other line"});

    f.frame->PickListClick(1);
    ScreenRun::Settle();
    // Switching to Bob hides the label, because no line names him.
    QVERIFY(!f.Find<TTextLbl>("RolloverLbl")->isVisible());
}

// A spouse begun and left empty is no spouse: Next goes on and no worksheet is kept.
void TestSpouseScreens::emptyNewSpouseLeavesNoWorksheet()
{
    ScreenRun f(ProductionScreenTable());
    AddSpouse(1, kAnn.toStdString(), kAnnDetails);
    // "-2" opens a new worksheet after Ann's, and the family name is checked to confirm the form
    // starts empty.
    SetFieldStr(kSpouseIndexTag, "-2");
    f.Start(7818);
    QVERIFY(f.Find<TTaxEdit>("TaxEditFamily")->text().isEmpty());
    f.Next();
    QCOMPARE(f.Shown(), 7819);
    QCOMPARE(WorksheetNames(), QStringList{kAnn});
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
}

// The screen is built again at the new size: the spouse being entered comes back, not the first.
void TestSpouseScreens::resizingKeepsTheSpouseBeingEntered()
{
    ScreenRun f(ProductionScreenTable());
    AddSpouse(1, kAnn.toStdString(), kAnnDetails);
    SetFieldStr(kSpouseIndexTag, "-2");
    f.Start(7818);
    FillSpouse(f, QStringLiteral("Bob"), QStringLiteral("Stone"), QStringLiteral("565051603"));
    // Resizes the window and the frame. QTRY_VERIFY then waits until the given-name edit is wider
    // than 130, which means the screen has been rebuilt, before the entered values are read.
    f.main.resize(1000, 720);
    f.frame->setGeometry(0, 36, 1000, 684);
    QTRY_VERIFY(f.Find<TTaxEdit>("TaxEditGiven1") && f.Find<TTaxEdit>("TaxEditGiven1")->width() > 130);
    QCOMPARE(f.Find<TTaxEdit>("TaxEditGiven1")->text(), QStringLiteral("Bob"));
    // Worksheet number 2 is the new spouse after Ann, not Ann's worksheet 1.
    QCOMPARE(f.frame->GetWorksheetNumber(), 2);
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
}

void TestSpouseScreens::renamingFollowsIntoTheTables()
{
    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    // Marital table rows have four cells (name, from, to, blank); the blind rate row has three.
    // Renaming Ann to Anne must rewrite her name cells in both tables and leave Bob's untouched.
    SetTable(kMaritalTable, {kAnn, "01/07/2002", "31/12/2002", "", kBob, "01/01/2003", "30/06/2003", ""});
    SetTable(kBlindRateTable, {kAnn, "01/07/2002", "31/12/2002"});
    f.Start(7818);
    FillSpouse(f, QStringLiteral("Anne"), QStringLiteral("Lee"), QStringLiteral("876543210"));
    f.Next();
    QCOMPARE(f.Shown(), 7819);
    const QString anne = QStringLiteral("Anne  Lee (876 543 210)");
    QCOMPARE(WorksheetNames(), (QStringList{anne, kBob}));
    QCOMPARE(TableCells(kMaritalTable),
             (QStringList{anne, "01/07/2002", "31/12/2002", "", kBob, "01/01/2003", "30/06/2003", ""}));
    QCOMPARE(TableCells(kBlindRateTable), (QStringList{anne, "01/07/2002", "31/12/2002"}));
    // The index field then holds "0", the zero-based position of the worksheet just left.
    QCOMPARE(GetFieldStr(kSpouseIndexTag), std::string("0"));
}

// Bob's worksheet changed into a second Ann: the tables could no longer tell the two apart.
void TestSpouseScreens::aSpouseEnteredTwiceIsRefused()
{
    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    SetTable(kMaritalTable, {kAnn, "01/07/2002", "31/12/2002", "", kBob, "01/01/2003", "30/06/2003", ""});
    // Index 1 opens Bob's worksheet. Filling it with Ann's details gives the same display name as
    // worksheet 1, so Next must refuse with one prompt, stay on 7818 and change nothing in the
    // store.
    SetFieldStr(kSpouseIndexTag, "1");
    f.Start(7818);
    FillSpouse(f, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("876543210"));
    // Answers the refusal prompt in advance, so Next does not block waiting for it.
    f.prompts.Expect(PromptAnswer::Ok);
    f.Next();
    QCOMPARE(f.Shown(), 7818);
    QCOMPARE(f.prompts.Shown().size(), std::size_t{1});
    QCOMPARE(f.prompts.Shown()[0].text,
             std::string("You have already entered a spouse with the same name and tax file number. Please check the "
                         "details you have entered, or delete one of the two spouses."));
    QCOMPARE(WorksheetNames(), (QStringList{kAnn, kBob}));
    QCOMPARE(TableCells(kMaritalTable),
             (QStringList{kAnn, "01/07/2002", "31/12/2002", "", kBob, "01/01/2003", "30/06/2003", ""}));
}

void TestSpouseScreens::deletingANamedSpouse_data()
{
    // One letter per prompt in order: Y confirms the frame's removal, then Y or N answers the
    // warning about recorded marital data.
    QTest::addColumn<QString>("answers");  // the frame's confirmation, then the integrity warning
    QTest::addColumn<QStringList>("spouses");
    QTest::addColumn<QStringList>("table");

    const QStringList table{kAnn, "01/07/2002", "31/12/2002", "", kBob, "01/01/2003", "30/06/2003", ""};
    // When confirmed, Bob's worksheet and his four marital cells go. When refused, the worksheets
    // and the table stay as seeded.
    QTest::newRow("confirmed") << "YY" << QStringList{kAnn} << QStringList{kAnn, "01/07/2002", "31/12/2002", ""};
    QTest::newRow("refused") << "YN" << QStringList{kAnn, kBob} << table;
}

void TestSpouseScreens::deletingANamedSpouse()
{
    QFETCH(QString, answers);
    QFETCH(QStringList, spouses);
    QFETCH(QStringList, table);

    ScreenRun f(ProductionScreenTable());
    AddAnnAndBob();
    SetTable(kMaritalTable, {kAnn, "01/07/2002", "31/12/2002", "", kBob, "01/01/2003", "30/06/2003", ""});
    SetFieldStr(kSpouseIndexTag, "1");
    f.Start(7818);
    // Index 1 makes Bob the selected row, so Remove acts on him.
    QCOMPARE(f.frame->lstPickList->currentRow(), 1);
    f.Answer(answers);
    f.Click(f.frame->btnRemove);
    QCOMPARE(f.PromptCaptions(), (QStringList{"Confirm", "Warning"}));
    QCOMPARE(f.PromptTexts().at(1),
             QStringLiteral("The following information has been recorded with regard to this spouse:\r\r"
                            "Marital status will be affected you will need to update the marital status screen\r\r"
                            "Are you sure you wish to continue with this deletion?"));
    // The screen stays; what the store holds once it is left is what counts.
    f.Next();
    QCOMPARE(f.Shown(), 7819);
    QCOMPARE(WorksheetNames(), spouses);
    QCOMPARE(TableCells(kMaritalTable), table);
}

// --- 7819: another spouse? ------------------------------------------------------------------------------

void TestSpouseScreens::anotherSpouse_data()
{
    QTest::addColumn<int>("spouses");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("allEntered");
    QTest::addColumn<QString>("hadSpouse");
    QTest::addColumn<bool>("tableKept");

    // Yes returns to 7818 and resets all-entered to "0". No goes to 7820 with one spouse, 7821
    // with two and 7822 with none; with none, had-spouse becomes "0" and the marital table is
    // emptied.
    QTest::newRow("yes: a new spouse") << 1 << true << 7818 << "0" << "1" << true;
    QTest::newRow("no, one spouse") << 1 << false << 7820 << "1" << "1" << true;
    QTest::newRow("no, two spouses") << 2 << false << 7821 << "1" << "1" << true;
    QTest::newRow("no, none") << 0 << false << 7822 << "1" << "0" << false;
}

void TestSpouseScreens::anotherSpouse()
{
    QFETCH(int, spouses);
    QFETCH(bool, yes);
    QFETCH(int, shown);
    QFETCH(QString, allEntered);
    QFETCH(QString, hadSpouse);
    QFETCH(bool, tableKept);

    ScreenRun f(ProductionScreenTable());
    // Both fields are preset, so each row shows only what its answer changes.
    SetFieldStr(kHadSpouse, "1");
    SetFieldStr(kSpouseIndexTag, "0");
    if (spouses >= 1)
        AddSpouse(1, kAnn.toStdString(), kAnnDetails);
    if (spouses >= 2)
        AddSpouse(2, kBob.toStdString(), kBobDetails);
    const QStringList table{"Single", "01/07/2002", "30/06/2003", ""};
    SetTable(kMaritalTable, table);
    f.Start(7819);
    if (yes)
        f.Yes();
    else
        f.No();
    QCOMPARE(f.Shown(), shown);
    QCOMPARE(QString::fromStdString(GetFieldStr(kAllSpousesEntered)), allEntered);
    QCOMPARE(QString::fromStdString(GetFieldStr(kHadSpouse)), hadSpouse);
    QCOMPARE(TableCells(kMaritalTable), tableKept ? table : QStringList{});
    if (yes) {
        // A new worksheet, after the ones there are.
        QVERIFY(f.Find<TTaxEdit>("TaxEditGiven1")->text().isEmpty());
        // The new worksheet follows the existing ones: with one spouse it is worksheet 2.
        QCOMPARE(f.frame->GetWorksheetNumber(), spouses + 1);
    }
}

// --- 7820: the single-spouse questions ------------------------------------------------------------------

void TestSpouseScreens::singleSpouseQuestions_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("tableKept");
    QTest::addColumn<QStringList>("texts");

    const QString pairMessage = QStringLiteral("Please make a selection from each radio button pair before moving on.");
    // Only the all-year spouse row, going to 7822, empties the marital table. Any Yes on
    // separation or blending, or No on 1 July, leads to 7821 and keeps it.
    QTest::newRow("spouse all year") << QStringList{"RadioButtonInAtStartYes", "RadioButtonNoSep", "RadioButtonNoBld"}
                                     << 7822 << false << QStringList{};
    QTest::newRow("no spouse on 1 July") << QStringList{"RadioButtonInatStartNo", "RadioButtonNoSep", "RadioButtonNoBld"}
                                         << 7821 << true << QStringList{};
    QTest::newRow("separated") << QStringList{"RadioButtonInAtStartYes", "RadioButtonYesSep", "RadioButtonNoBld"}
                               << 7821 << true << QStringList{};
    QTest::newRow("blended") << QStringList{"RadioButtonInAtStartYes", "RadioButtonNoSep", "RadioButtonYesBld"}
                             << 7821 << true << QStringList{};
    // Only two radio pairs are answered, so Next shows the pair message once and stays on 7820.
    QTest::newRow("a pair unanswered") << QStringList{"RadioButtonInAtStartYes", "RadioButtonNoSep"} << 7820 << true
                                       << QStringList{pairMessage};
}

void TestSpouseScreens::singleSpouseQuestions()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, shown);
    QFETCH(bool, tableKept);
    QFETCH(QStringList, texts);

    ScreenRun f(ProductionScreenTable());
    AddSpouse(1, kAnn.toStdString(), kAnnDetails);
    const QStringList table{kAnn, "01/07/2002", "30/06/2003", ""};
    SetTable(kMaritalTable, table);
    f.Start(7820);
    for (const QString& name : clicks)
        f.Find<QRadioButton>(name.toLatin1().constData())->click();
    // Queues one 'O' answer per expected prompt: an empty string when no prompt is expected, and
    // "O" for the unanswered-pair row.
    f.Answer(QString(texts.size(), QLatin1Char('O')));
    f.Next();
    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(TableCells(kMaritalTable), tableKept ? table : QStringList{});
    // The checks below need the screen to have been left, which a refused Next does not do.
    if (shown == 7820)
        return;
    // The hidden boxes keep the answers, and bring them back.
    QCOMPARE(FieldChecked(1253), clicks.contains("RadioButtonYesSep"));
    QCOMPARE(FieldChecked(1255), clicks.contains("RadioButtonNoSep"));
    QCOMPARE(FieldChecked(1254), clicks.contains("RadioButtonYesBld"));
    QCOMPARE(FieldChecked(1256), clicks.contains("RadioButtonNoBld"));
    QCOMPARE(FieldChecked(1275), clicks.contains("RadioButtonInAtStartYes"));
    QCOMPARE(FieldChecked(1276), clicks.contains("RadioButtonInatStartNo"));
    // Starting 7820 again must restore each radio button from the stored fields, matching the
    // clicks made before.
    f.Start(7820);
    for (const char* name : {"RadioButtonInAtStartYes", "RadioButtonInatStartNo", "RadioButtonYesSep",
                             "RadioButtonNoSep", "RadioButtonYesBld", "RadioButtonNoBld"})
        QCOMPARE(f.Find<QRadioButton>(name)->isChecked(), clicks.contains(QLatin1String(name)));
}

FTB_TEST_SUITE(TestSpouseScreens)
#include "test_spouse_screens.moc"
