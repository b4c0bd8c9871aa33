// Placeholder words of the screen labels: which name each takes, first-only against every
// occurrence, letter case, names that look like placeholders or mark-up, and the lookups from a
// name to its worksheet.
#include <QLabel>

#include "engine_extras_support.h"
#include "personalise.h"
#include "qtest_suites.h"
#include "text_label.h"

using namespace extras;
using fixture::Day;

// Lets the data table hold PersonRole: QTest::addColumn and QFETCH keep each cell in a QVariant,
// which needs the type registered.
Q_DECLARE_METATYPE(PersonRole)

namespace {

// Dependants 0 "Anna Smith", 1 "Ben Smith"; spouses 0 "Carl Jones (123456782)", 1 the given name.
void People(Family& f, const std::string& secondSpouse = "Dee Kay (TFN Exempt)")
{
    f.Child("Anna Smith", Day(1, 1, 2000));
    f.Child("Ben Smith", Day(1, 1, 2001));
    f.Spouse("Carl Jones (123456782)");
    f.Spouse(secondSpouse);
}

// PersonaliseText returns a std::string; its bytes are read as Latin-1 so the result compares with
// the QString rows.
QString FromStore(const std::string& text) { return QString::fromLatin1(text.c_str()); }

}  // namespace

// Dependant and spouse indices are set through free functions, so every test sets the one it reads
// before calling.
class PersonaliseTest : public QObject {
    Q_OBJECT

private slots:
    void placeholders_data()
    {
        QTest::addColumn<PersonRole>("role");
        QTest::addColumn<int>("index");  // into field 1280 for dependants, 1279 for spouses
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const PersonRole d = PersonRole::Dependant, s = PersonRole::Spouse, c = PersonRole::Claimant;
        QTest::newRow("dependant 0") << d << 0 << "Did DName live with you?" << "Did Anna Smith live with you?";
        // A dependant replaces only the first case-exact DName; the later DName, lower-case dname
        // and the spouse words all stay.
        QTest::newRow("dependant: first exact only")
            << d << 1 << "DName, dname and DName; SName HaveHas" << "Ben Smith, dname and DName; SName HaveHas";
        // A spouse replaces only the first case-exact SName, but HaveHas and WasWere in every case
        // and occurrence become has and was.
        QTest::newRow("spouse: first SName only, every verb in any case")
            << s << 0 << "SName HaveHas; SName haveHAS, sname WasWere wASWERE"
            << "Carl Jones (123456782) has; SName has, sname was was";
        // The claimant turns every SName in any case into You and the verbs into have and were,
        // and leaves DName alone.
        QTest::newRow("claimant: every placeholder in any case")
            << c << 0 << "SName HaveHas; sname HAVEHAS WasWere sNaMe waswere DName"
            << "You have; You have were You were DName";
        QTest::newRow("no placeholder") << c << 0 << "Nothing to replace." << "Nothing to replace.";
        // Index 5 is past the two spouses: the name is empty, so the spaces either side of SName
        // both remain.
        QTest::newRow("no such spouse: empty name") << s << 5 << "Did SName work?" << "Did  work?";
        QTest::newRow("new dependant (-1): empty name") << d << -1 << "[DName]" << "[]";
    }
    void placeholders()
    {
        QFETCH(PersonRole, role);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Store s;
        People(s.family);
        // The role not under test still points at a real person, so a row where DName or SName
        // stays shows that the word belongs to another role.
        SetDependantIndex(role == PersonRole::Dependant ? index : 0);
        SetSpouseIndex(role == PersonRole::Spouse ? index : 1);
        QCOMPARE(FromStore(PersonaliseText(text.toStdString(), role)), expected);

        // The same text must come out alike from the QLabel overload and the one-line TTextLbl
        // overload of the role's function.
        QLabel label(text);
        TTextLbl markup;
        markup.SetText(QStringList{text});
        switch (role) {
        case PersonRole::Dependant:
            PersonaliseForDependant(&label);
            PersonaliseForDependant(&markup);
            break;
        case PersonRole::Spouse:
            PersonaliseForSpouse(&label);
            PersonaliseForSpouse(&markup);
            break;
        case PersonRole::Claimant:
            PersonaliseForClaimant(&label);
            PersonaliseForClaimant(&markup);
            break;
        }
        QCOMPARE(label.text(), expected);
        QCOMPARE(markup.Text(), QStringList{expected});
    }

    // PersonaliseText returns a value built from the index current at the call, so changing the
    // index afterwards leaves the first result Anna Smith.
    void theIndexIsReadAtTheCall()
    {
        Store s;
        People(s.family);
        SetDependantIndex(0);
        const std::string first = PersonaliseText("DName", PersonRole::Dependant);
        SetDependantIndex(1);
        QCOMPARE(first, std::string("Anna Smith"));
        QCOMPARE(PersonaliseText("DName", PersonRole::Dependant), std::string("Ben Smith"));
    }

    // The inserted spouse name holds Sname and Waswere, yet only the text around it is searched:
    // the WasWere after the name still becomes was.
    void namesAreNotSearchedAgain()
    {
        Store s;
        // Only a damaged or edited file holds such a name; it shows as it is.
        People(s.family, "Sname Waswere <G7805> (TFN Exempt)");
        SetSpouseIndex(1);
        QCOMPARE(PersonaliseText("Did SName say WasWere?", PersonRole::Spouse),
                 std::string("Did Sname Waswere \x8BG7805\x9B (TFN Exempt) say was?"));
    }

    void markUpLabelReplacesFirstOccurrenceOverAllLines()
    {
        Store s;
        People(s.family);
        SetSpouseIndex(0);
        TTextLbl label;
        // A character outside Windows-1252 survives, in place.
        label.SetText(QStringList{"<T1>\u2192 Did SName", ";SName", "and SName <V1>HaveHas\U0001F600 WasWere"});
        // On a mark-up label the first SName over all lines is replaced, here in the first line,
        // while verbs change in every line and tags such as <T1> and <V1> stay.
        PersonaliseForSpouse(&label);
        QCOMPARE(label.Text(), (QStringList{"<T1>\u2192 Did Carl Jones (123456782)", ";SName",
                                            "and SName <V1>has\U0001F600 was"}));
    }

    void labelsWithoutPlaceholdersAreLeftAlone()
    {
        Store s;
        People(s.family);
        QLabel label(QStringLiteral("Plain"));
        PersonaliseForClaimant(&label);
        // Null labels must be accepted; the casts pick an overload, since a bare nullptr converts
        // to both pointer types.
        PersonaliseForClaimant(static_cast<QLabel*>(nullptr));
        PersonaliseForDependant(static_cast<TTextLbl*>(nullptr));
        QCOMPARE(label.text(), QStringLiteral("Plain"));
    }
};

FTB_TEST_SUITE(PersonaliseTest)
#include "test_personalise.moc"
