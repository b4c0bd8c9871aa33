// The dependant's details (7827), income (7830), the "does not qualify" notice (7831), the
// multiple-birth question (7835) and the next-child question (7836), in the real frame.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <vector>

#include "dependant_fixture.h"
#include "qtest_suites.h"
#include "screen_fixture.h"
#include "tax_edit.h"
#include "validation.h"
#include "frame.h"

using namespace dependant_fixture;

namespace {

// Asked when the overseas answers are not both "Yes" while periods are stored; "Y" deletes the
// periods and moves on, "N" keeps them and leaves the user on the details screen, as the last two
// rows of detailsLeadByAge_data show.
const QString kClearOverseas = QStringLiteral(
    "As you have not answered \"Yes\" to both the questions relating to overseas travel, any time you spent overseas "
    "by this dependant will not affect your FTB claim. The information you have allreay entered in the overseas "
    "travel table (on the next screen) will be deleted. \r\rIf you wish to continue with this deletion select "
    "\"Yes\". Select \"No\" and set the answer to both overseas questions to \"Yes\" before proceeding if you wish to "
    "save the information you have already entered in the overseas periods table.");
// The income screen's refusal when any of its six amounts is blank; the test answers it with "O"
// and expects the focus in the blank edit.
const QString kIncomeMissing = QStringLiteral(
    "Please fill in all the fields on this screen. Where there is no income or expenditure enter \"0\"");

// One set of answers for the details screen; the defaults, as used by Details{}, make a complete
// and valid 12-year-old girl who did not study all year and answers "No" to both overseas
// questions.
struct Details {
    QString family = QStringLiteral("Smith");
    QString given = QStringLiteral("Anna");
    QString birth = QStringLiteral("10/05/1990");
    char sex = 'F';           // 'M', 'F' or '-'
    char study = 'N';         // whole-year study: 'Y', 'N' or '-'
    // Each character is 'Y', 'N' or '-', as for sex and study; '-' leaves both boxes of that
    // question unticked.
    QString overseas = "NN";  // the two overseas answers
};

// Sets the names and the date of birth in their edits and ticks at most one box of each yes/no
// pair, without pressing Next.
void Fill(ScreenRun& f, const Details& d)
{
    f.Find<TTaxEdit>("TaxEdit1")->setText(d.family);
    f.Find<TTaxEdit>("TaxEdit2")->setText(d.given);
    f.Find<TTaxEdit>("TaxEditDOB")->setText(d.birth);
    // 'Y' and 'M' both pick the first box named, so a sex of 'M' ticks the male box and 'F' the
    // female one; '-' ticks neither, which is how the refusal rows leave a question unanswered.
    const auto check = [&](char answer, const char* yes, const char* no) {
        if (answer != '-')
            f.Find<QCheckBox>(answer == 'Y' || answer == 'M' ? yes : no)->setChecked(true);
    };
    check(d.sex, "chbSexMale", "chbSexFemale");
    check(d.study, "chbEducYes", "chbEducNo");
    // The first overseas character goes to the chbOS pair and the second to the chbOSThisYear
    // pair.
    check(d.overseas[0].toLatin1(), "chbOSYes", "chbOSNo");
    check(d.overseas[1].toLatin1(), "chbOSThisYearYes", "chbOSThisYearNo");
}

// The notice's yellow box and the section it shows; -1 when it is hidden.
int NoticeSection(ScreenRun& f)
{
    // A missing box and a hidden one both give -1, matching the -1 the data tables use for "not
    // shown".
    TTextLbl* box = f.Find<TTextLbl>("TextLblYellowBox");
    return box && !box->isHidden() ? box->CurrentSection() : -1;
}

}  // namespace

// Registers Details so that it can be the type of a QTest data column.
Q_DECLARE_METATYPE(Details)

class TestDependantDetails : public QObject {
    Q_OBJECT

private slots:
    void detailsLeadByAge_data();
    void detailsLeadByAge();
    void detailsRefusals_data();
    void detailsRefusals();
    void storedNameFollowsTheParts_data();
    void storedNameFollowsTheParts();
    void sameBirthDateAsASpouseAsks_data();
    void sameBirthDateAsASpouseAsks();
    void anEmptyDetailsScreenGoesToTheNextChild();
    void rolledOverDetailsAreFlaggedOnce();
    void deletingADependantAsksAboutItsMaintenance_data();
    void deletingADependantAsksAboutItsMaintenance();

    void income_data();
    void income();

    void noticeShowsTheReason_data();
    void noticeShowsTheReason();

    void multipleBirth_data();
    void multipleBirth();
    void anotherChild_data();
    void anotherChild();
};

// --- 7827 -----------------------------------------------------------------------------------------

void TestDependantDetails::detailsLeadByAge_data()
{
    // In order: what is typed on the screen, whether periods are stored beforehand, the replies
    // queued for prompts, the screen expected after Next, the notice section, the prompt texts
    // expected and whether the stored periods survive.
    QTest::addColumn<Details>("details");
    QTest::addColumn<bool>("tableHeld");  // the overseas table holds a period
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("section");  // of the notice; -1: not shown
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("tableKept");

    // d supplies only the default names; each row sets its own birth date, sex, study and overseas
    // answers.
    Details d;
    // Over 24 at the start of the year with both overseas answers "Yes": age decides, and the
    // notice 7831 comes up in section 1, the age section.
    QTest::newRow("25 when the year begins, overseas") << Details{d.family, d.given, "15/03/1977", 'F', 'N', "YY"}
                                                       << false << "" << 7831 << 1 << QStringList{} << true;
    // A year younger passes the age test and, not studying all year, goes to the income screen
    // 7830.
    QTest::newRow("24 when the year begins") << Details{d.family, d.given, "15/03/1978", 'F', 'N', "NN"} << false << ""
                                             << 7830 << -1 << QStringList{} << true;
    // Studying all year skips the income screen and goes to 7832.
    QTest::newRow("12, studying all year") << Details{d.family, d.given, "10/05/1990", 'F', 'Y', "NN"} << false << ""
                                           << 7832 << -1 << QStringList{} << true;
    // A school-age child who did not study all year may need the income test.
    QTest::newRow("12, not studying all year") << Details{d.family, d.given, "10/05/1990", 'F', 'N', "NN"} << false
                                               << "" << 7830 << -1 << QStringList{} << true;
    // A child this young goes to 7832 without having studied all year.
    QTest::newRow("4 at the end of the year") << Details{d.family, d.given, "01/07/1998", 'M', 'N', "NN"} << false << ""
                                              << 7832 << -1 << QStringList{} << true;
    // At 17, studying all year still leads to the income screen, unlike the 12-year-old in the
    // same case.
    QTest::newRow("17") << Details{d.family, d.given, "01/02/1985", 'M', 'Y', "NN"} << false << "" << 7830 << -1
                        << QStringList{} << true;
    // Both overseas answers "Yes" with periods stored leads to the overseas periods screen 7828.
    QTest::newRow("overseas both years") << Details{d.family, d.given, "10/05/1990", 'F', 'Y', "YY"} << true << ""
                                         << 7828 << -1 << QStringList{} << true;
    // Only the first overseas answer is "Yes": the clearing question is asked, "Y" confirms it,
    // the stored periods are deleted and the run goes on to 7832.
    QTest::newRow("periods deleted") << Details{d.family, d.given, "10/05/1990", 'F', 'Y', "YN"} << true << "Y"
                                     << 7832 << -1 << QStringList{kClearOverseas} << false;
    // "N" to the same question keeps the user on 7827 and leaves the periods stored.
    QTest::newRow("periods kept") << Details{d.family, d.given, "10/05/1990", 'F', 'Y', "NY"} << true << "N" << 7827
                                  << -1 << QStringList{kClearOverseas} << true;
}

void TestDependantDetails::detailsLeadByAge()
{
    QFETCH(Details, details);
    QFETCH(bool, tableHeld);
    QFETCH(QString, answers);
    QFETCH(int, shown);
    QFETCH(int, section);
    QFETCH(QStringList, texts);
    QFETCH(bool, tableKept);

    ScreenRun f(DependantScreens());
    // Two periods, each a departure followed by its return; stored in the child's field 747 only
    // when tableHeld.
    const std::vector<std::string> periods{"01/01/2000", "31/12/2000", "01/08/2002", "20/08/2002"};
    // The child is stored before Start, so the screen opens on worksheet 1 with its periods
    // already in place.
    if (tableHeld) {
        Child child;
        child.overseas = periods;
        StoreChild(child);
    }
    f.Start(7827);
    Fill(f, details);
    // An empty string queues no reply; the rows that expect the clearing question queue their
    // single answer.
    f.Answer(answers);
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    // Every queued reply must have been used, so a prompt that was expected but never asked fails
    // the row here.
    QCOMPARE(f.prompts.Pending(), std::size_t{0});
    if (shown == 7831)
        QCOMPARE(NoticeSection(f), section);
    QCOMPARE(DependantIndex(), 0);
    // The stored worksheet is read only after the frame has been closed.
    f.frame->CloseFrame();
    // Worksheet 1 keeps the typed date of birth in field 713 and, in field 710, the given name,
    // two blanks for the absent other names, the family name and the date in brackets.
    QCOMPARE(WorksheetText(1, 713), details.birth.toStdString());
    QCOMPARE(WorksheetText(1, 710), (details.given + "  " + details.family + " (" + details.birth + ")").toStdString());
    // The comma operator loads worksheet 1 of kGroup first and then reads field 747 from it; an
    // absent list counts as empty.
    const std::optional<FieldList> kept = (LoadWorksheetQuiet(kGroup, 1), GetFieldLst(747));
    // Periods survive only where they were stored and the clearing question was not confirmed; in
    // every other row field 747 must be empty.
    QCOMPARE(kept.value_or(FieldList{}), tableHeld && tableKept ? periods : FieldList{});
}

void TestDependantDetails::detailsRefusals_data()
{
    QTest::addColumn<Details>("details");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onBirth");  // the date of birth takes the focus; otherwise it stays put

    const Details d;
    // Each row blanks or unsets exactly one item of an otherwise valid dependant, and the error
    // names that item.
    QTest::newRow("family name") << Details{"", d.given, d.birth, 'F', 'N', "NN"}
                                 << "Please enter this dependant's \"Family Name\"." << false;
    QTest::newRow("given name") << Details{d.family, "", d.birth, 'F', 'N', "NN"}
                                << "Please enter this dependant's \"Given Name\"." << false;
    QTest::newRow("sex") << Details{d.family, d.given, d.birth, '-', 'N', "NN"}
                         << "Please enter this dependant's \"Sex\"." << false;
    QTest::newRow("date of birth") << Details{d.family, d.given, "", 'F', 'N', "NN"}
                                   << "Please enter this dependant's \"Date of Birth\"" << false;
    QTest::newRow("study") << Details{d.family, d.given, d.birth, 'F', '-', "NN"}
                           << "Please enter whether this dependant was in full time education for the whole year." << false;
    // Either overseas answer left unset gives the same message.
    QTest::newRow("first overseas question") << Details{d.family, d.given, d.birth, 'F', 'N', "-N"}
                                             << "Please answer both questions pertaining to travel overseas." << false;
    QTest::newRow("second overseas question") << Details{d.family, d.given, d.birth, 'F', 'N', "Y-"}
                                              << "Please answer both questions pertaining to travel overseas." << false;
    // The only refusal that moves the focus: a birth date after the end of the year sends the
    // focus to the date of birth edit.
    QTest::newRow("born after the year")
        << Details{d.family, d.given, "01/07/2003", 'F', 'N', "NN"}
        << "Check dependant's date of birth. Date of birth cannot be later than the end of the year."
        << true;
}

void TestDependantDetails::detailsRefusals()
{
    QFETCH(Details, details);
    QFETCH(QString, message);
    QFETCH(bool, onBirth);

    ScreenRun f(DependantScreens());
    f.Start(7827);
    Fill(f, details);
    // "O" answers the single error box.
    f.Answer("O");
    f.Next();

    // After a refusal the screen does not move on.
    QCOMPARE(f.Shown(), 7827);
    QCOMPARE(f.PromptTexts(), QStringList{message});
    QCOMPARE(f.prompts.Shown().front().caption, std::string("Error"));
    // What was typed stays on the screen.
    QCOMPARE(f.Find<TTaxEdit>("TaxEdit2")->text(), details.given);
    // Only the date check moves the focus; every other refusal must leave it somewhere other than
    // the date of birth edit.
    QCOMPARE(QApplication::focusWidget() == f.Find<TTaxEdit>("TaxEditDOB"), onBirth);
}

// The name the dependant is stored and listed under, rebuilt as the user types.
void TestDependantDetails::storedNameFollowsTheParts_data()
{
    // The four parts go into TaxEdit1, TaxEdit2, TaxEdit5 and TaxEditDOB in that order, and name
    // is what the ID edit must then hold.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("name");
    QTest::newRow("every part") << "Smith" << "Anna" << "Jane" << "10/05/1990" << "Anna Jane Smith (10/05/1990)";
    // With no other names, the blanks before and after them both remain, giving two blanks between
    // the given and family names.
    QTest::newRow("no other names: both blanks") << "Smith" << "Anna" << "" << "10/05/1990"
                                                 << "Anna  Smith (10/05/1990)";
    // Without a date of birth, or without a family name, ID stays empty even though the other
    // parts are typed.
    QTest::newRow("no date of birth") << "Smith" << "Anna" << "Jane" << "" << "";
    QTest::newRow("no family name") << "" << "Anna" << "Jane" << "10/05/1990" << "";
}

void TestDependantDetails::storedNameFollowsTheParts()
{
    QFETCH(QString, family);
    QFETCH(QString, given);
    QFETCH(QString, other);
    QFETCH(QString, birth);
    QFETCH(QString, name);

    ScreenRun f(DependantScreens());
    f.Start(7827);
    const std::pair<const char*, QString> parts[] = {
        {"TaxEdit1", family}, {"TaxEdit2", given}, {"TaxEdit5", other}, {"TaxEditDOB", birth}};
    // A click gives each edit the focus before its keystrokes, so the screen receives the text as
    // typed rather than set.
    for (const auto& [edit, text] : parts) {
        QTest::mouseClick(f.Find<TTaxEdit>(edit), Qt::LeftButton);
        QTest::keyClicks(f.Find<TTaxEdit>(edit), text);
    }
    // ID must already be rebuilt from the parts, since Next is never pressed.
    QCOMPARE(f.Find<TTaxEdit>("ID")->text(), name);
}

void TestDependantDetails::sameBirthDateAsASpouseAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("shown");
    // "Y" accepts the shared date and moves on to income, where the default Details lead; "N"
    // stays on the screen so the date can be corrected.
    QTest::newRow("correct") << "Y" << 7830;
    QTest::newRow("to be checked") << "N" << 7827;
}

void TestDependantDetails::sameBirthDateAsASpouseAsks()
{
    QFETCH(QString, answer);
    QFETCH(int, shown);

    ScreenRun f(DependantScreens());
    // A spouse record is saved as worksheet 1 of group 19, with a name in field 710 and, in field
    // 715, the same date of birth as Details{}; the fields are emptied again so the dependant
    // screen starts blank.
    EmptyWorksheetFields();
    SetFieldStr(710, "Pat Smith");
    SetFieldStr(715, "10/05/1990");
    SaveWorksheetQuiet(19, 1);
    EmptyWorksheetFields();
    f.Start(7827);
    Fill(f, Details{});
    f.Answer(answer);
    f.Next();

    QCOMPARE(f.Shown(), shown);
    // Exactly one prompt, a warning that names the spouse stored in field 710.
    QCOMPARE(f.PromptCaptions(), QStringList{"Warning"});
    QCOMPARE(f.PromptTexts(),
             QStringList{"This dependant has the same date of birth as a spouse already entered Pat Smith.\rAre you "
                         "sure this dependant's date of birth is correct?\r\rIf there is an error spouse's record you "
                         "should go back to the spouse screen and fix this after entering all this dependant's "
                         "details."});
}

void TestDependantDetails::anEmptyDetailsScreenGoesToTheNextChild()
{
    ScreenRun f(DependantScreens());
    f.Start(7827);
    // Next on a screen with nothing entered raises no prompt and goes straight to the next-child
    // question.
    f.Next();
    QCOMPARE(f.Shown(), 7836);
    QCOMPARE(f.prompts.Shown().size(), std::size_t{0});
    QCOMPARE(HighestWorksheetNumber(kGroup), 0);  // an empty worksheet is not kept
}

void TestDependantDetails::rolledOverDetailsAreFlaggedOnce()
{
    ScreenRun f(DependantScreens());
    StoreChild(Child{});
    // Table 1390 lists one spouse entry and one entry under this dependant's stored name.
    SetTable(1390, {"FTB Spouse details - Pat Smith", "FTB Dependant details - Anna  Smith (10/05/1990)"});
    f.Start(7827);
    // Opening the screen shows the rollover label, removes the dependant's own entry from table
    // 1390 while keeping the spouse's, and leaves field 1283 checked.
    QVERIFY(f.Find<QLabel>("RolloverLbl")->isVisible());
    QCOMPARE(TableCells(1390), QStringList{"FTB Spouse details - Pat Smith"});
    QVERIFY(FieldChecked(1283));
    // Opened a second time, with the entry already gone, the label stays hidden.
    f.Start(7827);
    QVERIFY(!f.Find<QLabel>("RolloverLbl")->isVisible());
}

void TestDependantDetails::deletingADependantAsksAboutItsMaintenance_data()
{
    QTest::addColumn<QString>("answers");  // the confirmation, then the maintenance warning
    QTest::addColumn<int>("left");
    // "YY" confirms both prompts and leaves one worksheet; "YN" refuses at the maintenance warning
    // and "N" at the first question, and both keep the two.
    QTest::newRow("deleted") << "YY" << 1;
    QTest::newRow("kept at the warning") << "YN" << 2;
    QTest::newRow("not confirmed") << "N" << 2;
}

// The frame's worksheet list deletes a dependant only after the deletion-integrity warning.
void TestDependantDetails::deletingADependantAsksAboutItsMaintenance()
{
    QFETCH(QString, answers);
    QFETCH(int, left);

    ScreenRun f(DependantScreens());
    // Two worksheets: Anna as 1 and Ben as 2.
    StoreChild(Child{}, 1);
    Child second;
    second.name = "Ben  Smith (01/02/1985)";
    StoreChild(second, 2);
    // Worksheet 2 is given a list in field 744, which brings up the maintenance warning when it is
    // deleted.
    LoadWorksheetQuiet(kGroup, 2);
    SetFieldLst(744, FieldList{"Pat Smith", "01/07/2002", "30/06/2003", "1200", ""});
    SaveWorksheetQuiet(kGroup, 2);
    EmptyWorksheetFields();
    // With the index reset to -1, opening the screen loads the first stored dependant.
    SetDependantIndex(-1);
    f.Start(7827);
    QCOMPARE(DependantIndex(), 0);  // the first of the dependants entered
    QVERIFY(f.frame->ActionPanel->isVisible());
    QCOMPARE(f.Find<TTaxEdit>("TaxEdit2")->text(), QStringLiteral("Anna"));

    // Anna stays on the screen, so she must be complete before another dependant can go.
    for (const char* box : {"chbSexFemale", "chbEducNo", "chbOSNo", "chbOSThisYearNo"})
        f.Find<QCheckBox>(box)->click();
    // Row 1 of the pick list is the second worksheet, Ben.
    f.frame->lstPickList->setCurrentRow(1);
    f.Answer(answers);
    f.Click(f.frame->btnRemove);
    // The first question is always asked; the maintenance warning is expected only when two
    // answers are queued, that is, when the first one confirms.
    QStringList texts{"Are you sure you want to delete the selected worksheet?"};
    if (answers.size() > 1)
        texts << "Maintenance information has already entered, are you sure you want to proceed with this "
                 "deletion?\n\rThe receipt of non-capitalised maintenance has been recorded for this dependant.";
    QCOMPARE(f.PromptTexts(), texts);
    QCOMPARE(HighestWorksheetNumber(kGroup), left);
    // Whatever the answers, worksheet 1 still holds Anna's name.
    QCOMPARE(WorksheetText(1, 710), Child{}.name);
}

// --- 7830 -----------------------------------------------------------------------------------------

void TestDependantDetails::income_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QStringList>("amounts");  // 725, 718, 719, 720, 723, 724
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("texts");

    // The limit is 8347: 8346 passes to 7832, while 8347 itself fails and shows notice section 2.
    QTest::newRow("17, a dollar below the limit") << "01/02/1985" << QStringList{"8346", "0", "0", "0", "0", "0"}
                                                  << 7832 << -1 << QStringList{};
    // At exactly the limit the child fails, as the engine's income test has it.
    QTest::newRow("17, at the limit") << "01/02/1985" << QStringList{"8347", "0", "0", "0", "0", "0"} << 7831 << 2
                                      << QStringList{};
    // Every amount counts, the maintenance paid against the rest.
    QTest::newRow("17, the sum over the limit") << "01/02/1985" << QStringList{"5000", "1000", "1000", "1000", "500", "152"}
                                                << 7831 << 2 << QStringList{};
    QTest::newRow("17, maintenance brings it below") << "01/02/1985"
                                                     << QStringList{"5000", "1000", "1000", "1000", "500", "154"}
                                                    << 7832 << -1 << QStringList{};
    // With the third amount blank the income error comes first, and the screen stays, even though
    // 8348 alone is over the limit.
    QTest::newRow("a field left blank") << "01/02/1985" << QStringList{"8348", "0", "", "0", "0", "0"} << 7830 << -1
                                        << QStringList{kIncomeMissing};
}

void TestDependantDetails::income()
{
    QFETCH(QString, birth);
    QFETCH(QStringList, amounts);
    QFETCH(int, shown);
    QFETCH(int, section);
    QFETCH(QStringList, texts);

    ScreenRun f(DependantScreens());
    Child child;
    // The birth date is stored with the child before 7830 opens.
    child.birth = birth.toStdString();
    StoreChild(child);
    f.Start(7830);
    // The edits follow the order of the amounts column, so TaxEdit4 takes field 725 and TaxEdit5
    // takes field 724.
    const char* edits[] = {"TaxEdit4", "TaxEdit6", "TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit5"};
    for (int i = 0; i < 6; ++i)
        f.Find<TTaxEdit>(edits[i])->setText(amounts[i]);
    // A single "O" for the error box, queued only when an error is expected.
    f.Answer(texts.isEmpty() ? "" : "O");
    f.Next();

    QCOMPARE(f.Shown(), shown);
    QCOMPARE(f.PromptTexts(), texts);
    if (shown == 7831)
        QCOMPARE(NoticeSection(f), section);
    // After a refusal the focus is in TaxEdit1, the edit that was given the blank third amount;
    // otherwise field 725 of worksheet 1 holds the first amount as typed.
    if (!texts.isEmpty())
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Find<TTaxEdit>("TaxEdit1")));
    else
        QCOMPARE(WorksheetNumber(1, 725), amounts[0].toDouble());
}

// --- 7831 -----------------------------------------------------------------------------------------

void TestDependantDetails::noticeShowsTheReason_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("words");  // what the shown section speaks of
    // Field 1292 set to 1, 2 or 3 shows the notice section with the same number; when it is left
    // unset, the yellow box is hidden.
    QTest::newRow("age") << 1 << 1 << "over the age of 24";
    QTest::newRow("income") << 2 << 2 << "threshold of $8,347, so";
    QTest::newRow("never a dependant") << 3 << 3 << "not a dependant for FTB purposes at";
    QTest::newRow("none") << 0 << -1 << "";
}

void TestDependantDetails::noticeShowsTheReason()
{
    QFETCH(int, reason);
    QFETCH(int, section);
    QFETCH(QString, words);

    ScreenRun f(DependantScreens());
    // Reason 0 writes nothing, so the field keeps the value the fresh run gives it.
    if (reason != 0)
        SetIndexField(1292, reason);
    f.Start(7831);
    QCOMPARE(NoticeSection(f), section);
    // The heading text is shown in every row, whether or not a section is.
    QVERIFY(ShownText(f.Screen()).contains(QStringLiteral("does not qualify for family tax benefit")));
    if (!words.isEmpty())
        QVERIFY2(ShownText(f.Screen()).contains(words), qPrintable(ShownText(f.Screen())));
    // Next from the notice always leads to the next-child question.
    f.Next();
    QCOMPARE(f.Shown(), 7836);
}

// --- 7835, 7836 -----------------------------------------------------------------------------------

void TestDependantDetails::multipleBirth_data()
{
    QTest::addColumn<QString>("pick");  // the radio button clicked; empty: none
    QTest::addColumn<double>("stored");
    // Without a click RadioButton1 stays chosen and 1 is stored; each other button stores its own
    // count.
    QTest::newRow("a new child") << "" << 1.0;
    QTest::newRow("twins") << "RadioButton2" << 2.0;
    QTest::newRow("triplets") << "RadioButton3" << 3.0;
    QTest::newRow("quadruplets") << "RadioButton4" << 4.0;
}

void TestDependantDetails::multipleBirth()
{
    QFETCH(QString, pick);
    QFETCH(double, stored);

    ScreenRun f(DependantScreens());
    Child baby;
    baby.birth = "01/09/2002";
    StoreChild(baby);
    f.Start(7835);
    QVERIFY(f.Find<QRadioButton>("RadioButton1")->isChecked());
    if (!pick.isEmpty())
        f.Find<QRadioButton>(qPrintable(pick))->click();
    f.Next();
    QCOMPARE(f.Shown(), 7836);
    // The count is stored in field 1136 of worksheet 1.
    QCOMPARE(WorksheetNumber(1, 1136), stored);
    QCOMPARE(WorksheetText(1, 710), baby.name);  // the worksheet itself is kept
}

void TestDependantDetails::anotherChild_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("allEntered");
    QTest::newRow("yes") << true << 7827 << -2 << 0.0011;
    QTest::newRow("no") << false << 7837 << 0 << 1.0;
}

// Only 7836 is in the table, so the run stops where the answer leads.
void TestDependantDetails::anotherChild()
{
    QFETCH(bool, yes);
    QFETCH(int, failed);
    QFETCH(int, index);
    QFETCH(double, allEntered);

    // Only 7836 is copied from the table, so any move off it fails, and FailedScreenIndex reports
    // the screen the answer chose.
    std::vector<TScreenClass> only;
    for (const TScreenClass& screen : DependantScreens()) {
        if (screen.number == 7836)
            only.push_back(screen);
    }
    ScreenRun f(only);
    StoreChild(Child{});
    f.Start(7836);
    // 7836 is answered through the frame's Yes and No buttons, not Next.
    QVERIFY(f.frame->BtnYes->isVisible());
    yes ? f.Yes() : f.No();
    QCOMPARE(f.frame->FailedScreenIndex(), failed);
    QCOMPARE(DependantIndex(), index);
    QCOMPARE(double(GetFieldVal(1273)), allEntered);
}

FTB_TEST_SUITE(TestDependantDetails)
#include "test_dependant_details.moc"
