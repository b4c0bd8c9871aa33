// The rules of the change-of-circumstance table without widgets: the events a row offers, the
// dates it accepts, and how the table is put right after a change.
#include <QtTest>

#include "circumstance_table.h"
#include "date_text.h"
#include "qtest_suites.h"

using circumstances::Initial;
using circumstances::Row;

namespace {

// These event texts are compared character for character with what circumstances::EventChoices,
// Normalise and Opposite return, so each must match the table's own event strings exactly; each
// Start/End pair is also checked as a pair of opposites in opposites().
const QString kStudyStart = QStringLiteral("Commenced or resumed full time education");
const QString kStudyEnd = QStringLiteral("Ceased full time education");
const QString kSupportStart =
    QStringLiteral("Commenced receiving pension / benefit / payment under labour market program");
const QString kSupportEnd = QStringLiteral("Ceased receiving pension / benefit / payment under labour market program");
const QString kSchemeStart = QStringLiteral("Commenced receiving payments under a prescribed education scheme");
const QString kSchemeEnd = QStringLiteral("Ceased receiving payments under a prescribed education scheme");
const QString kAbsentStart = QStringLiteral("Went absent without claimant's consent");
const QString kAbsentEnd = QStringLiteral("End of period of absence without consent");
const QString kResidentStart =
    QStringLiteral("Gained Australian residency for social security purposes / began living with the claimant");
const QString kResidentEnd =
    QStringLiteral("Ceased being an Australian resident / ceased living with the claimant");
const QString kCare = QStringLiteral("Change of shared care %");
const QString kDeceased = QStringLiteral("Deceased");

// Answers as "study support absent resident scheme", each 'Y', 'N' or '-'; 'A' for study: enrolled
// all year.
Initial Answers(const char* answers, const char* care = "100", const char* birth = "10/05/1990")
{
    // 'Y' and 'A' map to 2, 'N' to 1 and anything else, such as '-', to 0. For example, "NN-YN"
    // gives study 1, support 1, absence 0, resident 2 and scheme 1.
    const auto answer = [](char c) { return c == 'Y' || c == 'A' ? 2 : c == 'N' ? 1 : 0; };
    Initial initial;
    initial.study = answer(answers[0]);
    // 'A' sets studyAllYear as well as study = 2. The "enrolled all year" case shows that this
    // removes both study events from the offered choices.
    initial.studyAllYear = answers[0] == 'A';
    initial.support = answer(answers[1]);
    initial.absence = answer(answers[2]);
    initial.resident = answer(answers[3]);
    initial.scheme = answer(answers[4]);
    initial.care = care;
    // The parsed birth date is dereferenced without a check, so every birth string passed in,
    // including the default, must parse.
    initial.birth = *ParseDateText(birth);
    return initial;
}

// Rows as date, event, care triples.
std::vector<Row> Rows(const QStringList& cells)
{
    // Cells are read three at a time, and the loop needs i + 2 < size. A trailing group of fewer
    // than three cells is therefore dropped; seven cells give two rows.
    std::vector<Row> rows;
    for (int i = 0; i + 2 < cells.size(); i += 3)
        rows.push_back({cells[i].toStdString(), cells[i + 1].toStdString(), cells[i + 2].toStdString()});
    return rows;
}

// Cells is the inverse of Rows. It flattens each row back to date, event and care, so that results
// can be compared with the flat QStringList expectations.
QStringList Cells(const std::vector<Row>& rows)
{
    QStringList cells;
    for (const Row& row : rows)
        cells << QString::fromStdString(row.date) << QString::fromStdString(row.event)
              << QString::fromStdString(row.care);
    return cells;
}

// Order is kept, so QCOMPARE on the result checks the order of the choices as well as their
// contents.
QStringList Texts(const std::vector<std::string>& list)
{
    QStringList texts;
    for (const std::string& s : list)
        texts << QString::fromStdString(s);
    return texts;
}

// This builds the expected notice for an event repeated without its opposite in between. The
// leading "I:" matches the prefix that normalise() adds to notices that are not errors, and the
// text, \r included, is compared verbatim.
QString Redundant(const QString& event, const QString& expected)
{
    return "I:The changes you have made have caused some changes in circumstance to become redundant.\rThat is " +
           event + " has been entered twice without a " + expected +
           " event being entered in between them. The redundant row will now be deleted.";
}

// This builds the expected notice for opposite events on one date. The spacing and punctuation are
// part of the compared text and must stay exactly as written.
QString Opposite(const QString& event, const QString& opposite, const QString& date)
{
    return "I:Opposite change of circumstance events are not permitted to be entered for the same day.As you have "
           "recorded opposite events (" +
           event + "," + opposite + ") occurring on the same day (" + date + ").\"" + opposite +
           "\" will now be deleted.You should update the change of circumstance table to ensure the event you record "
           "for " +
           date + " is the latest event that occurred on that day.";
}

// The "E:" prefix marks an error notice. normalise() also uses the presence of this exact text to
// decide whether deathReported must come back true.
const QString kDeathNotice = QStringLiteral(
    "E:You have recorded dependant change of circumstances after \t\rthe date of the dependant's death.\t\rThese "
    "changes will be ignored by Vorn.");

}  // namespace

// Each *_data slot fills a table that QtTest runs, one row at a time, through the slot of the same
// name via QFETCH. opposites and screenTexts take no data.
class TestDependantCircumstances : public QObject {
    Q_OBJECT

private slots:
    void eventChoices_data();
    void eventChoices();
    void dateRefusal_data();
    void dateRefusal();
    void normalise_data();
    void normalise();
    void opposites();
    void screenTexts();
};

// The columns are the answers string for Answers(), the flattened rows, the index of the row whose
// choices are asked for, and the expected choices in order. Care and death always come last.
void TestDependantCircumstances::eventChoices_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("choices");

    // The expected list for "NNNYN": study, support, scheme and absence are not in their state, so
    // their Start events are offered; resident is, so its End is offered. The list order differs
    // from the answers order.
    const QStringList initial{kStudyStart, kSupportStart, kSchemeStart, kAbsentStart, kResidentEnd, kCare, kDeceased};
    QTest::newRow("from the initial answers") << "NNNYN" << QStringList{"01/03/2003", "", ""} << 0 << initial;
    QTest::newRow("in every state")
        << "YYYYY" << QStringList{"01/03/2003", "", ""} << 0
        << QStringList{kStudyEnd, kSupportEnd, kSchemeEnd, kAbsentEnd, kResidentEnd, kCare, kDeceased};
    QTest::newRow("enrolled all year: no study events")
        << "ANNNN" << QStringList{"01/03/2003", "", ""} << 0
        << QStringList{kSupportStart, kSchemeStart, kAbsentStart, kResidentStart, kCare, kDeceased};
    // Row 0 starts study on 01/03, before row 1's date of 01/04. Study is therefore in its state
    // for row 1, and kStudyEnd replaces kStudyStart.
    QTest::newRow("after an earlier start")
        << "NNNYN" << QStringList{"01/03/2003", kStudyStart, "100", "01/04/2003", "", ""} << 1
        << QStringList{kStudyEnd, kSupportStart, kSchemeStart, kAbsentStart, kResidentEnd, kCare, kDeceased};
    // Row 0 sits above row 1 but carries the later date 01/05, so it does not count; states follow
    // dates, not positions.
    QTest::newRow("a later row does not count")
        << "NNNYN" << QStringList{"01/05/2003", kStudyStart, "100", "01/04/2003", "", ""} << 1 << initial;
    // A row dated the same day as the asked row and placed above it is counted, so support is in
    // its state and kSupportEnd is offered.
    QTest::newRow("the same day counts")
        << "NNNYN" << QStringList{"01/04/2003", kSupportStart, "100", "01/04/2003", "", ""} << 1
        << QStringList{kStudyStart, kSupportEnd, kSchemeStart, kAbsentStart, kResidentEnd, kCare, kDeceased};
    // Ending and then restoring residency leaves the resident state as answered, so row 2 gets the
    // same choices as the initial state.
    QTest::newRow("a start and an end")
        << "NNNYN"
        << QStringList{"01/02/2003", kResidentEnd, "100", "01/03/2003", kResidentStart, "100", "01/04/2003", "", ""}
        << 2 << initial;
    // On one day the row further down is applied first.
    QTest::newRow("equal dates from the bottom up")
        << "NNNYN" << QStringList{"01/03/2003", kStudyStart, "100", "01/03/2003", kStudyEnd, "100", "01/03/2003", "", ""}
        << 2 << QStringList{kStudyEnd, kSupportStart, kSchemeStart, kAbsentStart, kResidentEnd, kCare, kDeceased};
    // Care and death rows change no start/end state, so the choices for row 2 stay as in the
    // initial state.
    QTest::newRow("care and death stay offered")
        << "NNNYN" << QStringList{"01/03/2003", kCare, "50", "02/03/2003", kDeceased, "50", "03/03/2003", "", ""} << 2
        << initial;
    // Row 1 has no date, so row 0's study start is not counted for it and the initial choices come
    // back.
    QTest::newRow("a row without a date")
        << "NNNYN" << QStringList{"01/03/2003", kStudyStart, "100", "", "", ""} << 1 << initial;
}

// Builds the Initial from the answers and the rows from the flat cells, then asks EventChoices for
// the given row index.
void TestDependantCircumstances::eventChoices()
{
    QFETCH(QString, answers);
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    QFETCH(QStringList, choices);
    QCOMPARE(Texts(circumstances::EventChoices(Answers(qPrintable(answers)), Rows(rows), row)), choices);
}

// An empty refusal means the date is accepted. The cases show the accepted range runs from
// 02/07/2002 to 30/06/2003 inclusive, so 01/07/2002 is refused. With a birth of 15/03/2003 the
// range starts on 16/03/2003, so the birthday itself is refused.
void TestDependantCircumstances::dateRefusal_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("refusal");

    const QString year = QStringLiteral("Please enter a date between 02/07/2002 and 30/06/2003.");
    QTest::newRow("before the year") << "10/05/1990" << "30/06/2002" << year;
    QTest::newRow("the first day") << "10/05/1990" << "01/07/2002" << year;
    QTest::newRow("the day after") << "10/05/1990" << "02/07/2002" << "";
    QTest::newRow("the last day") << "10/05/1990" << "30/06/2003" << "";
    QTest::newRow("after the year") << "10/05/1990" << "01/07/2003" << year;
    const QString born = QStringLiteral("Please enter a date between 16/03/2003 and 30/06/2003.");
    QTest::newRow("the birthday") << "15/03/2003" << "15/03/2003" << born;
    QTest::newRow("the day after the birth") << "15/03/2003" << "16/03/2003" << "";
    QTest::newRow("before the birth") << "15/03/2003" << "01/08/2002" << born;
}

void TestDependantCircumstances::dateRefusal()
{
    QFETCH(QString, birth);
    QFETCH(QString, date);
    QFETCH(QString, refusal);
    // Both dates are dereferenced without a check, so every date in the table must parse. value_or
    // turns "no refusal" into "" to compare with the empty expected column.
    const std::optional<std::string> got =
        circumstances::DateRefusal(*ParseDateText(date.toStdString()), *ParseDateText(birth.toStdString()));
    QCOMPARE(QString::fromStdString(got.value_or("")), refusal);
}

// edited is the index of the row just changed, or -1 when no row was edited. remembered is the
// care value held before the edit, and deathReported says whether the death notice was already
// given.
void TestDependantCircumstances::normalise_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("deathReported");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QStringList>("notices");

    // Study is answered N, so kStudyEnd has nothing to end; the row is deleted, leaving an empty
    // result.
    QTest::newRow("an end while not in the state")
        << "NNNYN" << QStringList{"01/03/2003", kStudyEnd, "100"} << 0 << "" << false << QStringList{}
        << QStringList{Redundant(kStudyEnd, kStudyStart)};
    // Support is answered Y. The first kSupportEnd ends it, and the edited second one repeats it
    // without a start in between, so that row is removed.
    QTest::newRow("a start twice")
        << "NYNYN" << QStringList{"01/02/2003", kSupportEnd, "100", "01/03/2003", kSupportEnd, "100"} << 1 << ""
        << false << QStringList{"01/02/2003", kSupportEnd, "100"} << QStringList{Redundant(kSupportEnd, kSupportStart)};
    QTest::newRow("starts and ends in turn")
        << "NNNYN" << QStringList{"01/03/2003", kStudyStart, "100", "01/04/2003", kStudyEnd, "100"} << 1 << "" << false
        << QStringList{"01/03/2003", kStudyStart, "100", "01/04/2003", kStudyEnd, "100"} << QStringList{};
    // Absence is '-', which maps to 0, so kAbsentEnd is not checked against any state and stays.
    QTest::newRow("an unanswered question is not checked")
        << "NN-YN" << QStringList{"01/03/2003", kAbsentEnd, "100"} << 0 << "" << false
        << QStringList{"01/03/2003", kAbsentEnd, "100"} << QStringList{};
    // The edited row 1 holds the opposite event on the same date and is the one deleted; row 0 is
    // kept.
    QTest::newRow("opposite events on one day")
        << "NNNYN" << QStringList{"01/03/2003", kStudyStart, "100", "01/03/2003", kStudyEnd, "100"} << 1 << "" << false
        << QStringList{"01/03/2003", kStudyStart, "100"}
        << QStringList{Opposite(kStudyStart, kStudyEnd, QStringLiteral("01/03/2003"))};
    QTest::newRow("the same event twice on one day")
        << "NNNYN" << QStringList{"01/03/2003", kDeceased, "100", "01/03/2003", kDeceased, "100"} << 1 << "" << false
        << QStringList{"01/03/2003", kDeceased, "100"}
        << QStringList{"I:There are two identical events (Deceased) occurring on the same day (01/03/2003). One of "
                       "these events will now be deleted."};
    // A blank care cell takes the 50 set by the earlier care change.
    QTest::newRow("care carried down")
        << "NNNYN" << QStringList{"01/03/2003", kCare, "50", "01/04/2003", kSupportStart, ""} << 1 << "" << false
        << QStringList{"01/03/2003", kCare, "50", "01/04/2003", kSupportStart, "50"} << QStringList{};
    // Care was typed on the edited row, whose event is not a care change, so it is reset to the
    // remembered 50 and an error notice is raised.
    QTest::newRow("care typed on another event")
        << "NNNYN" << QStringList{"01/03/2003", kCare, "50", "01/04/2003", kSupportStart, "70"} << 1 << "50" << false
        << QStringList{"01/03/2003", kCare, "50", "01/04/2003", kSupportStart, "50"}
        << QStringList{"E:You can only change this value when the event you have just entered is Change of shared "
                       "care %. This value has been changed back to 50"};
    // The care change to 40 also rewrites the earlier row of the same day and carries down to the
    // later support end.
    QTest::newRow("a care change sets its whole day")
        << "NNNYN" << QStringList{"01/03/2003", kSupportStart, "100", "01/03/2003", kCare, "40", "01/05/2003", kSupportEnd, "100"}
        << 1 << "100" << false
        << QStringList{"01/03/2003", kSupportStart, "40", "01/03/2003", kCare, "40", "01/05/2003", kSupportEnd, "40"}
        << QStringList{};
    // With edited = -1, the 70 is replaced by the answered care of 100 without any notice.
    QTest::newRow("shown again: care brought up to date silently")
        << "NNNYN" << QStringList{"01/04/2003", kSupportStart, "70"} << -1 << "" << false
        << QStringList{"01/04/2003", kSupportStart, "100"} << QStringList{};
    // The row after the death is kept, not deleted; only the error notice is given.
    QTest::newRow("changes after the death")
        << "NNNYN" << QStringList{"01/03/2003", kDeceased, "100", "01/04/2003", kSupportStart, "100"} << 1 << "" << false
        << QStringList{"01/03/2003", kDeceased, "100", "01/04/2003", kSupportStart, "100"} << QStringList{kDeathNotice};
    // deathReported is already true, so the same rows produce no second notice.
    QTest::newRow("the death told once")
        << "NNNYN" << QStringList{"01/03/2003", kDeceased, "100", "01/04/2003", kSupportStart, "100"} << 1 << "" << true
        << QStringList{"01/03/2003", kDeceased, "100", "01/04/2003", kSupportStart, "100"} << QStringList{};
    // Rows are ordered by date and the dateless row moves to the end. The 60 from 01/03 then
    // carries to the 01/05 row.
    QTest::newRow("sorted by date, blank rows last")
        << "NNNYN"
        << QStringList{"01/05/2003", kSupportStart, "100", "", "", "", "01/03/2003", kCare, "60"} << 2 << "" << false
        << QStringList{"01/03/2003", kCare, "60", "01/05/2003", kSupportStart, "60", "", "", ""} << QStringList{};
}

// Notices are prefixed with "E:" or "I:" below, so that the expected strings from Redundant,
// Opposite and kDeathNotice can be compared whole.
void TestDependantCircumstances::normalise()
{
    QFETCH(QString, answers);
    QFETCH(QStringList, rows);
    QFETCH(int, edited);
    QFETCH(QString, remembered);
    QFETCH(bool, deathReported);
    QFETCH(QStringList, result);
    QFETCH(QStringList, notices);

    const circumstances::Outcome out = circumstances::Normalise(Answers(qPrintable(answers)), Rows(rows), edited,
                                                                remembered.toStdString(), deathReported);
    QCOMPARE(Cells(out.rows), result);
    QStringList got;
    for (const circumstances::Notice& n : out.notices)
        got << (n.error ? "E:" : "I:") + QString::fromStdString(n.text);
    QCOMPARE(got, notices);
    // The returned flag must be true if it was true on entry or if the death notice was just
    // given, so once set it stays set.
    QCOMPARE(out.deathReported, deathReported || notices.contains(kDeathNotice));
}

// Each start maps to its end and back again, while care and death map to themselves.
void TestDependantCircumstances::opposites()
{
    const std::pair<QString, QString> pairs[] = {{kStudyStart, kStudyEnd},     {kSupportStart, kSupportEnd},
                                                 {kSchemeStart, kSchemeEnd},   {kAbsentStart, kAbsentEnd},
                                                 {kResidentStart, kResidentEnd}};
    for (const auto& [start, end] : pairs) {
        QCOMPARE(QString::fromStdString(circumstances::Opposite(start.toStdString())), end);
        QCOMPARE(QString::fromStdString(circumstances::Opposite(end.toStdString())), start);
    }
    QCOMPARE(QString::fromStdString(circumstances::Opposite(kCare.toStdString())), kCare);
    QCOMPARE(QString::fromStdString(circumstances::Opposite(kDeceased.toStdString())), kDeceased);
}

void TestDependantCircumstances::screenTexts()
{
    const Initial bornInYear = Answers("NYNYN", "40", "15/03/2003");
    const std::string bullet = "\r\n<X0>\x95<X10>";
    // The status lines come in the order care, study, support, scheme, absence and residence, each
    // preceded by the bullet markup. This differs from the order of the answers string.
    QCOMPARE(circumstances::StatusLines(bornInYear),
             bullet + "In shared care (shared care % = 40)" + bullet + "Not enrolled in full time education" + bullet +
                 "Receiving a pension / benefit / payment under labour market program" + bullet +
                 "Not receiving payments under a prescribed education scheme" + bullet + "Not absent without consent" +
                 bullet + "Australian resident for social security purposes or living with the claimant");
    const std::string message = circumstances::MessageText(bornInYear);
    // A birth on 15/03/2003 moves the start of the stated period to 16/03/2003, the same as the
    // range DateRefusal uses.
    QVERIFY(message.find("occurred between\r\n16/03/2003 and 30/06/2003. If there") != std::string::npos);
    QVERIFY(message.find("as follows: " + circumstances::StatusLines(bornInYear) + "<.>") != std::string::npos);

    // Care "0" gives the "Not in your care" line, 'A' gives the whole-year enrolment line, and
    // resident 'N' gives the non-resident line.
    const std::string allYear = circumstances::StatusLines(Answers("ANNNN", "0"));
    QVERIFY(allYear.find("Not in your care (shared care % = 0)") != std::string::npos);
    QVERIFY(allYear.find("Enrolled and remained enrolled in full time education for whole income year") !=
            std::string::npos);
    QVERIFY(allYear.find("Not an Australian resident for social security purposes or living with claimant") !=
            std::string::npos);

    // With a birth long before the year, the range shown is the full one starting on 02/07/2002.
    QCOMPARE(circumstances::YellowBoxText(*ParseDateText("10/05/1990")),
             std::string("<s0>Enter date of change of circumstance (between 02/07/2002 and 30/06/2003).\r\n<s1>Select "
                         "the change of circumstance from the drop down list.\r\n<s2>Enter the new \"Shared care %\" "
                         "from 0 (no care) to 100 (full care).\r\n<s3>Change only permitted if \"New Circumstance\" is "
                         "\"Change of shared care %\"."));
}

// The class is declared in this source file, so its moc output is included below for Q_OBJECT to
// link.
FTB_TEST_SUITE(TestDependantCircumstances)
#include "test_dependant_circumstances.moc"
