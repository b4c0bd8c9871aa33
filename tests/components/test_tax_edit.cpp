// The validated edit field, driven by real key and focus events on a shown window.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "date_text.h"
#include "number_format.h"
#include "qtest_suites.h"
#include "scripted_prompts.h"
#include "tax_edit.h"

namespace {

// The field kinds the screens use, by name, so that the data tables stay readable.
void Setup(TTaxEdit* e, const QString& kind)
{
    using T = TNumericType;
    // Starts from default settings, so each kind sets only what differs from them; "text" sets
    // nothing at all.
    TaxEditSettings s;
    if (kind == "currency") {
        s.NumericType = T::ntCurrency;
    } else if (kind == "currencyCnt8") {
        s.NumericType = T::ntCurrencyCnt;
        s.MaxLength = 8;
    } else if (kind == "numeric") {
        s.NumericType = T::ntNumeric;
        s.MaxLength = 8;
    } else if (kind == "capitalised") {
        s.CapitaliseWords = true;
    } else if (kind == "question") {
        s.OvelDataType = TOvelDataType::odQuestion;
    } else if (kind == "date") {
        s.NumericType = T::ntDate;
    } else if (kind == "mandatoryDate") {
        s.NumericType = T::ntDate;
        s.Mandatory = true;
    } else if (kind == "dollar") {  // the amounts of screen 7813
        s.NumericType = T::ntCurrency;
        s.MaxLength = 8;
        s.ValidChars = "0..9";
        s.OvelDataType = TOvelDataType::odDollar;
    } else if (kind == "percentage") {
        s.NumericType = T::ntPercentage;
    } else if (kind == "percentage2") {
        s.Decimals = 2;
        s.NumericType = T::ntPercentage;
    } else if (kind == "dec2") {
        s.NumericType = T::ntDec2;
    } else if (kind == "range100") {
        s.NumericType = T::ntCurrency;
        s.MinVal = 0;
        s.MaxVal = 100;
        s.Validate = true;
    } else if (kind == "mandatoryCurrency") {
        s.NumericType = T::ntCurrency;
        s.Mandatory = true;
    } else if (kind == "digitsText") {
        s.NumericType = T::ntNone;
        s.ValidChars = "0..9";
    } else if (kind == "tfn") {
        s.NumericType = T::ntTFN;
    } else if (kind == "abn") {
        s.NumericType = T::ntABN;
    } else if (kind == "acn") {
        s.NumericType = T::ntACN;
    } else if (kind == "sfn") {
        s.NumericType = T::ntSFN;
    } else if (kind == "din") {
        s.NumericType = T::ntDIN;
    } else if (kind == "egn") {
        s.NumericType = T::ntEGN;
    } else if (kind == "pcode") {
        s.NumericType = T::ntPCode;
    } else {
        // QVERIFY2 fails by returning, so an unknown kind ends only Setup. The calling test is
        // already marked failed but goes on with an unconfigured field.
        QVERIFY2(kind == "text", qPrintable("unknown kind " + kind));
    }
    // Configure applies the fields of s together, in declaration order, as
    // presetsApplyInDeclarationOrder checks.
    e->Configure(s);
}

// A shown, active window: the field under test ("TEPB") and a neighbour next in the tab order.
class Form {
public:
    // Both fields are children of window and are deleted with it. The handlers capture this, so a
    // Form must stay where it was built and is never copied.
    Form()
    {
        window.setObjectName("TestForm");
        edit = new TTaxEdit(&window);
        edit->setObjectName("TEPB");
        // The field is placed above the neighbour, so Tab from it reaches TENext.
        edit->setGeometry(10, 10, 160, 24);
        next = new TTaxEdit(&window);
        next->setObjectName("TENext");
        next->setGeometry(10, 50, 160, 24);
        edit->OnEnter = [this](QObject*) { ++entered; };
        edit->OnExit = [this](QObject*) { ++exited; };
        next->OnEnter = [this](QObject*) { ++nextEntered; };
        window.resize(200, 90);
    }
    // Key events go to QApplication::focusWidget(), which is null until the window is active, so
    // every test checks this result before typing.
    bool Show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    // Focus arrives the way the user brings it: by Tab from the previous control.
    void Enter() { edit->setFocus(Qt::TabFocusReason); }
    // Each key goes to whichever widget holds the focus at that moment, not to edit. After a
    // failed exit check the keys still land in the field, and after a successful Tab they land in
    // the neighbour.
    void Type(const QString& keys)
    {
        for (QChar c : keys) {
            // keyClicks takes Latin-1 only; other characters arrive as text of an unknown key.
            if (c.unicode() < 0x100) {
                QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    // Tab is sent as a key so the field's own exit handling runs before the focus can move, the
    // same path a user takes.
    void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    QWidget window;
    TTaxEdit* edit;
    TTaxEdit* next;
    int entered = 0;
    int exited = 0;
    int nextEntered = 0;
};

// Any prompt or beep the test did not queue with Expect fails the test. The location reported is
// this helper, and qFail does not stop the running test.
void FailOnUnexpected(ScriptedPrompts& prompts)
{
    prompts.onUnexpected = [](const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); };
}

// The ink of the text: pixels clearly darker than the field's background.
QRect InkBounds(const QImage& image, QRect area)
{
    // A null QRect united with another gives the other, so the result grows from the first dark
    // pixel. It stays empty when no pixel passes the threshold.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // qGray below 128 is taken as text ink; the field's background is expected to be
            // lighter than that.
            if (qGray(image.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

}  // namespace

class TestTaxEdit : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a field kind, the keys typed into it, the text that results and the number of
    // refusal beeps.
    void keystrokes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // A minus typed after digits is moved to the front: "12-" shows as "-12".
        QTest::newRow("12 then minus") << "currency" << "12-" << "-12" << 0;
        QTest::newRow("second minus beeps") << "currency" << "12--" << "-12" << 1;
        QTest::newRow("minus into empty") << "currency" << "-12" << "-12" << 0;
        QTest::newRow("no point in whole dollars") << "currency" << "1.5" << "15" << 1;
        QTest::newRow("letter in a number") << "numeric" << "4a2" << "42" << 1;
        // A max length of 8 with two decimals leaves 8 - 2 - 1 = 5 whole digits, so the sixth
        // digit is refused.
        QTest::newRow("room left for decimals") << "currencyCnt8" << "123456" << "12345" << 1;
        QTest::newRow("decimals after five digits") << "currencyCnt8" << "12345.67" << "12345.67" << 0;
        QTest::newRow("second separator") << "currencyCnt8" << "1.2.3" << "1.23" << 1;
        // The third decimal is refused once the two decimal places are full.
        QTest::newRow("full field") << "currencyCnt8" << "12345.678" << "12345.67" << 1;
        QTest::newRow("unrestricted text") << "text" << "Any text, 100%!" << "Any text, 100%!" << 0;
        QTest::newRow("outside Windows-1252") << "text" << QString("a\u0101b") << "ab" << 1;
        QTest::newRow("Windows-1252 above Latin-1") << "text" << QString("\u20ac5") << QString("\u20ac5") << 0;
        QTest::newRow("capitalised words") << "capitalised" << "main street" << "Main Street" << 0;
        // Traced: 'y' is refused because only "YN " are accepted. 'Y' fills the one-character
        // field, and the space and 'N' are then refused as the field is full, giving three beeps.
        QTest::newRow("question field") << "question" << "yY N" << "Y" << 3;
        QTest::newRow("date characters") << "date" << "01/07/2002x" << "01/07/2002" << 1;
        // The dollar data type, applied after ntCurrency, removes the minus that currency alone
        // accepts.
        QTest::newRow("dollar amount takes no minus") << "dollar" << "-5" << "5" << 1;
        QTest::newRow("percent sign") << "percentage" << "12.5%" << "12.5%" << 0;
    }

    // A refused keystroke beeps and leaves the text as it was.
    void keystrokes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        Form form;
        Setup(form.edit, kind);
        QVERIFY(form.Show());
        form.Enter();
        form.Type(keys);
        // Refused keys leave no trace, so the text equals the accepted keys in order.
        QCOMPARE(form.edit->text(), shown);
        QCOMPARE(prompts.Beeps(), beeps);
    }

    void capitaliseLooksAtTheLastCharacter()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        Form form;
        Setup(form.edit, "capitalised");
        QVERIFY(form.Show());
        form.Enter();
        // Gives "A ". Home then moves the caret before the A.
        form.Type("a ");
        QTest::keyClick(form.edit, Qt::Key_Home);
        form.Type("x");
        // The x is capitalised because the text's last character is a space, even though the
        // character before the caret is the start of the text.
        QCOMPARE(form.edit->text(), QString("XA "));
        form.Type("y");  // the last character is still the space
        QCOMPARE(form.edit->text(), QString("XYA "));
    }

    // Each row gives a numeric type and what its preset must leave: decimals, alignment, max
    // length, and characters AcceptedChars must and must not contain.
    void numericPresets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        using T = TNumericType;
        const int left = int(TAlignment::taLeftJustify);
        const int right = int(TAlignment::taRightJustify);
        const int centre = int(TAlignment::taCenter);
        // Before the change: 3 decimals, centred, 20 characters, no accepted set.
        QTest::newRow("none") << int(T::ntNone) << 0 << left << 20 << "Az09 `!#$%&()_-={}[]|\\;:'\".?/@," << "*+<>^~";
        QTest::newRow("currency") << int(T::ntCurrency) << 0 << right << 20 << "-09" << ".,";
        QTest::newRow("currency and cents") << int(T::ntCurrencyCnt) << 2 << right << 20 << "-09." << "%,";
        QTest::newRow("percentage") << int(T::ntPercentage) << 3 << right << 20 << "-09.%" << "a,";
        QTest::newRow("date") << int(T::ntDate) << 3 << left << 10 << "09/" << "-.";
        // Special checks no characters; it sets 0 decimals and keeps centre and 20.
        QTest::newRow("special") << int(T::ntSpecial) << 0 << centre << 20 << "" << "";
        QTest::newRow("numeric") << int(T::ntNumeric) << 0 << centre << 20 << "09" << "-.";
        QTest::newRow("phone") << int(T::ntPhone) << 3 << left << 20 << "09" << " -";
        QTest::newRow("CPI") << int(T::ntCPI) << 3 << right << 20 << "09." << "-";
        QTest::newRow("TFN") << int(T::ntTFN) << 0 << left << 20 << "09" << " ";
        QTest::newRow("EGN") << int(T::ntEGN) << 0 << left << 20 << "09" << " ";
        QTest::newRow("postcode") << int(T::ntPCode) << 0 << left << 20 << "09" << "a";
        QTest::newRow("two decimals") << int(T::ntDec2) << 2 << right << 6 << "09." << "-";
    }

    void numericPresets()
    {
        QFETCH(int, type);
        QFETCH(int, decimals);
        QFETCH(int, alignment);
        QFETCH(int, maxLength);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        TTaxEdit edit;
        if (TNumericType(type) == TNumericType::ntNone) {
            edit.SetNumericType(TNumericType::ntSpecial);  // the initial ntNone would not apply again
        }
        // These three setters run after the reset and before the type under test, so any value
        // that differs in the row comes from its preset.
        edit.SetDecimals(3);
        edit.SetAlignment(TAlignment::taCenter);
        edit.SetMaxLength(20);
        edit.SetNumericType(TNumericType(type));
        QCOMPARE(edit.Decimals(), decimals);
        QCOMPARE(int(edit.Alignment()), alignment);
        QCOMPARE(edit.MaxLength(), maxLength);
        for (QChar c : accepted) {
            // AcceptedChars is indexed by single bytes, so each QChar is narrowed to Latin-1
            // first.
            QVERIFY2(InSet(edit.AcceptedChars(), char(c.toLatin1())), qPrintable(QString("refuses ") + c));
        }
        for (QChar c : refused) {
            QVERIFY2(!InSet(edit.AcceptedChars(), char(c.toLatin1())), qPrintable(QString("accepts ") + c));
        }
    }

    // The same table for the data types: each row gives the decimals, alignment, max length and
    // accepted and refused characters one preset must leave.
    void ovelPresets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        using O = TOvelDataType;
        const int left = int(TAlignment::taLeftJustify);
        const int right = int(TAlignment::taRightJustify);
        const int centre = int(TAlignment::taCenter);
        QTest::newRow("address") << int(O::odAddressText) << 0 << left << 20 << "Az09&'/-() " << "@,.";
        QTest::newRow("date") << int(O::odDate) << 0 << left << 8 << "09" << "/";
        QTest::newRow("date8") << int(O::odDate8) << 0 << left << 10 << "09/" << "-";
        QTest::newRow("dollar") << int(O::odDollar) << 0 << right << 20 << "09" << "-.";
        QTest::newRow("dollar and cents") << int(O::odDollarCents) << 2 << right << 20 << "09." << "-";
        QTest::newRow("negative dollar") << int(O::odDollarNegative) << 0 << right << 20 << "09-" << ".";
        QTest::newRow("integer") << int(O::odInteger) << 0 << left << 20 << "09" << "-";
        QTest::newRow("name") << int(O::odNameText) << 0 << left << 20 << "Az09 `@\\\"" << "|,*";
        // odNone was already set before the three setters, so setting it again is no change and
        // all three values stay as set.
        QTest::newRow("none") << int(O::odNone) << 3 << centre << 20 << "" << "";
        // The question type allows one character; lower-case y and n are refused.
        QTest::newRow("question") << int(O::odQuestion) << 0 << left << 1 << "YN " << "yn";
        QTest::newRow("restricted name") << int(O::odRestrictedNameText) << 0 << left << 20 << "Az09-' " << "&.";
        QTest::newRow("text") << int(O::odText) << 0 << left << 20 << "Az09 @!$%&*()-=[];:'\",.?/" << "#{|";
    }

    void ovelPresets()
    {
        QFETCH(int, type);
        QFETCH(int, decimals);
        QFETCH(int, alignment);
        QFETCH(int, maxLength);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        TTaxEdit edit;
        edit.SetOvelDataType(TOvelDataType::odNone);  // the initial odAddressText would not apply again
        edit.SetDecimals(3);
        edit.SetAlignment(TAlignment::taCenter);
        edit.SetMaxLength(20);
        // Only this call differs from the reset state, so its preset alone explains any value not
        // equal to 3, centre and 20.
        edit.SetOvelDataType(TOvelDataType(type));
        QCOMPARE(edit.Decimals(), decimals);
        QCOMPARE(int(edit.Alignment()), alignment);
        QCOMPARE(edit.MaxLength(), maxLength);
        for (QChar c : accepted) {
            QVERIFY2(InSet(edit.AcceptedChars(), char(c.toLatin1())), qPrintable(QString("refuses ") + c));
        }
        for (QChar c : refused) {
            QVERIFY2(!InSet(edit.AcceptedChars(), char(c.toLatin1())), qPrintable(QString("accepts ") + c));
        }
    }

    // Form properties apply in declaration order: a later preset overrides an earlier property,
    // and a preset applies only on a change of value.
    void presetsApplyInDeclarationOrder()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        TTaxEdit cents;
        TaxEditSettings s;
        s.Alignment = TAlignment::taCenter;
        s.Decimals = 5;
        s.MaxLength = 9;
        s.NumericType = TNumericType::ntCurrencyCnt;
        cents.Configure(s);
        // The currency-and-cents preset came after Decimals and Alignment and overrode both. It
        // leaves the max length alone, so 9 survives.
        QCOMPARE(cents.Decimals(), 2);
        QCOMPARE(cents.Alignment(), TAlignment::taRightJustify);
        QCOMPARE(cents.MaxLength(), 9);

        TTaxEdit dollars;
        Setup(&dollars, "dollar");
        // The digit list written before odDollar is kept, yet the minus is still refused and the
        // max length of 8 stays.
        QCOMPARE(dollars.ValidChars(), std::string("0..9"));
        QVERIFY(!InSet(dollars.AcceptedChars(), '-'));
        QCOMPARE(dollars.MaxLength(), 8);

        TTaxEdit address;  // declared odAddressText keeps the list written for it
        TaxEditSettings a;
        a.ValidChars = "0..9";
        a.OvelDataType = TOvelDataType::odAddressText;
        // odAddressText is the field's starting value, so declaring it is no change and no preset
        // replaces the list.
        address.Configure(a);
        QCOMPARE(address.ValidChars(), std::string("0..9"));

        TTaxEdit same;
        same.SetNumericType(TNumericType::ntCurrency);
        same.SetDecimals(3);
        // Setting the type it already has changes nothing, so the 3 decimals set in between stay.
        same.SetNumericType(TNumericType::ntCurrency);
        QCOMPARE(same.Decimals(), 3);
    }

    // A ValidChars list is a comma-separated list of single characters and "x..y" ranges; any item
    // of two or three characters makes the list bad.
    void validChars_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("bad");
        QTest::newRow("digits and slash") << "0..9,/" << "0189/" << ".a-" << false;
        // Two commas in a row stand for a comma item.
        QTest::newRow("comma alone") << ",," << "," << "a" << false;
        QTest::newRow("final comma") << "a,," << "a," << "b" << false;
        // The range runs from the comma through the digit 0 in character order, covering ",-./0";
        // 1 and + lie outside it.
        QTest::newRow("range from the comma") << ",..0" << ",-./0" << "1+" << false;
        QTest::newRow("two-character item") << "0..9,ab" << "" << "" << true;
        QTest::newRow("three-character item") << "abc" << "" << "" << true;
    }

    void validChars()
    {
        QFETCH(QString, list);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        QFETCH(bool, bad);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        if (bad) {
            // A bad list shows one error box; queuing its OK answer keeps FailOnUnexpected from
            // failing the test.
            prompts.Expect(PromptAnswer::Ok);
        }
        Form form;
        form.edit->SetValidChars(list.toStdString());
        // The list comes back as written, whether or not it parsed.
        QCOMPARE(form.edit->ValidChars(), list.toStdString());
        if (bad) {
            QCOMPARE(prompts.Shown().size(), std::size_t(1));
            QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Error);
            QCOMPARE(prompts.Shown()[0].text, "Bad ValidChars property " + list.toStdString() + " !");
            // A bad list leaves AcceptedChars empty, not partly filled.
            QVERIFY(form.edit->AcceptedChars().none());
            // An empty set restricts nothing in a text field.
            QVERIFY(form.Show());
            form.Enter();
            form.Type("xyz 9");
            QCOMPARE(form.edit->text(), QString("xyz 9"));
            QCOMPARE(prompts.Beeps(), 0);
            return;
        }
        for (QChar c : accepted) {
            QVERIFY2(InSet(form.edit->AcceptedChars(), char(c.toLatin1())), qPrintable(QString("refuses ") + c));
        }
        for (QChar c : refused) {
            QVERIFY2(!InSet(form.edit->AcceptedChars(), char(c.toLatin1())), qPrintable(QString("accepts ") + c));
        }
    }

    void validCharsKeepsAHundredCharacters()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        TTaxEdit edit;
        std::string list = "0..9";
        // Traced: 4 + 2 × 63 = 130 characters, so the stored list must be cut 30 characters short.
        while (list.size() < 130) {
            list += ",b";
        }
        edit.SetValidChars(list);
        QCOMPARE(edit.ValidChars().size(), std::size_t(100));
        QCOMPARE(edit.ValidChars(), list.substr(0, 100));
    }

    // Each row gives a field kind and its text, and either expects the zero-entered sentinel or a
    // plain value.
    void numValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zeroEntered");
        QTest::addColumn<double>("value");
        // Any written zero, whatever its digits or decimals, reads as kZeroEntered. Empty text, or
        // a lone minus, reads as plain 0.
        QTest::newRow("zero") << "currency" << "0" << true << 0.0;
        QTest::newRow("zero with cents") << "currencyCnt8" << "0.00" << true << 0.0;
        QTest::newRow("three zeros") << "currencyCnt8" << "000.00" << true << 0.0;
        QTest::newRow("three decimals") << "currencyCnt8" << "0.000" << true << 0.0;
        QTest::newRow("double zero") << "currency" << "00" << true << 0.0;
        QTest::newRow("one decimal zero") << "currencyCnt8" << "0.0" << true << 0.0;
        QTest::newRow("empty") << "currency" << "" << false << 0.0;
        QTest::newRow("minus alone") << "currency" << "-" << false << 0.0;
        // A minus anywhere in the text makes the whole value negative: "12-3" reads as -123.
        QTest::newRow("minus inside") << "currency" << "12-3" << false << -123.0;
        QTest::newRow("spaces dropped") << "currency" << " 1 234 " << false << 1234.0;
        QTest::newRow("percent sign dropped") << "percentage" << "12.5%" << false << 12.5;
        QTest::newRow("negative cents") << "currencyCnt8" << "-12.50" << false << -12.5;
        // A second decimal separator makes the text unreadable, and it reads as 0, not as a
        // partial number.
        QTest::newRow("two separators") << "percentage" << "1.2.3" << false << 0.0;
    }

    void numValue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, zeroEntered);
        QFETCH(double, value);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        TTaxEdit edit;
        Setup(&edit, kind);
        // setText goes past the keystroke filter, so rows can hold text typing would refuse, such
        // as spaces or a second point.
        edit.setText(text);
        const long double read = edit.NumValue();
        if (zeroEntered) {
            // The sentinel is compared exactly, because QCOMPARE on doubles would allow fuzzy
            // equality.
            QVERIFY(read == kZeroEntered);
        } else {
            QCOMPARE(double(read), value);
        }
        QCOMPARE(edit.text(), text);  // reading leaves the text alone
    }

    void loadedDateSurvivesFormatting()
    {
        TTaxEdit edit;
        Setup(&edit, "date");
        // Day and month without leading zeros still parse; ParsedDate holds the day number of 1
        // July 2002.
        edit.SetValueText("1/7/2002");
        QCOMPARE(edit.ParsedDate(), *DayNumber(2002, 7, 1));
        edit.FormatValue();
        QCOMPARE(edit.text(), QString("01/07/2002"));
    }

    void numValueOfTextTypesIsTheStoredValue()
    {
        TTaxEdit edit;
        // A default text field's NumValue returns the value last set by SetNumValue and ignores
        // the text set afterwards.
        edit.SetNumValue(7);
        edit.setText("55");
        QCOMPARE(double(edit.NumValue()), 7.0);
    }

    void formatOnExit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Each row gives the kind, the keys typed and the text left once Tab has moved the focus
        // to the neighbour.
        QTest::newRow("zero dollars") << "currency" << "0" << "0";
        QTest::newRow("blank dollars") << "currency" << "" << "";
        QTest::newRow("zero cents") << "currencyCnt8" << "0" << "0.00";
        QTest::newRow("cents") << "currencyCnt8" << "12.5" << "12.50";
        QTest::newRow("zero percent") << "percentage" << "0" << "0%";
        QTest::newRow("zero percent, two decimals") << "percentage2" << "0" << "0.00%";
        QTest::newRow("percent") << "percentage" << "12.5" << "12.50%";
        QTest::newRow("leading zeros") << "numeric" << "00042" << "42";
        QTest::newRow("zero number") << "numeric" << "0" << "0";
        // The six-character result matches the max length of 6 set by the ntDec2 preset, with 2
        // decimals.
        QTest::newRow("two decimals padded") << "dec2" << "1.5" << "001.50";
        QTest::newRow("TFN grouped") << "tfn" << "123456782" << "123 456 782";
        QTest::newRow("ABN grouped") << "abn" << "51824753524" << "51 824 753 524";
        QTest::newRow("date of eight digits") << "date" << "01072002" << "01/07/2002";
        // Six digits take a two-digit year, which here becomes 2002.
        QTest::newRow("date of six digits") << "date" << "010702" << "01/07/2002";
        QTest::newRow("date with separators") << "date" << "1/7/2002" << "01/07/2002";
        QTest::newRow("blank date") << "date" << "" << "";
        QTest::newRow("range accepts zero") << "range100" << "0" << "0";
        QTest::newRow("range accepts its maximum") << "range100" << "100" << "100";
        QTest::newRow("text unchanged") << "text" << " as typed " << " as typed ";
    }

    void formatOnExit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        Form form;
        Setup(form.edit, kind);
        QVERIFY(form.Show());
        form.Enter();
        form.Type(keys);
        form.Tab();
        // The focus moving to the neighbour shows the exit check passed; an empty prompt list
        // shows it passed without any message.
        QVERIFY(form.next->hasFocus());
        QCOMPARE(form.edit->text(), shown);
        QCOMPARE(form.exited, 1);
        QVERIFY(prompts.Shown().empty());
    }

    // Each row gives the value set, the text shown and what NumValue reads back from that text.
    void rounding_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("readBack");  // what NumValue reads from the shown text
        // Ties in cents go to the even digit: 12.125 gives 12.12 while 12.375 gives 12.38.
        QTest::newRow("12.125 rounds to even") << "currencyCnt8" << true << 12.125 << "12.12" << 12.12;
        QTest::newRow("12.375 rounds to even") << "currencyCnt8" << true << 12.375 << "12.38" << 12.38;
        // Without rounding the fraction is dropped entirely and the cents show as .00.
        QTest::newRow("12.125 without rounding") << "currencyCnt8" << false << 12.125 << "12.00" << 12.0;
        QTest::newRow("negative left to the pattern") << "currencyCnt8" << true << -3.125 << "-3.13" << -3.13;
        // Whole dollars round ties away from zero in both signs: 12.5 gives 13 and -12.5 gives
        // -13.
        QTest::newRow("whole dollars half up") << "currency" << true << 12.5 << "13" << 13.0;
        QTest::newRow("whole dollars half away") << "currency" << true << -12.5 << "-13" << -13.0;
        QTest::newRow("zero entered, dollars") << "currency" << true << double(kZeroEntered) << "0"
                                               << double(kZeroEntered);
        QTest::newRow("zero entered, cents") << "currencyCnt8" << true << double(kZeroEntered) << "0.00"
                                             << double(kZeroEntered);
        QTest::newRow("nothing entered") << "currency" << true << 0.0 << "" << 0.0;
        // 0.0005 shows blank and reads back as 0, the same as a value never entered.
        QTest::newRow("below the blank limit") << "currencyCnt8" << true << 0.0005 << "" << 0.0;
    }

    void rounding()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rounding);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(double, readBack);
        TTaxEdit edit;
        Setup(&edit, kind);
        edit.SetUseRounding(rounding);
        // The sentinel itself is passed, not the double stored in the row, so the field receives
        // exactly the value it compares against.
        edit.SetNumValue(value == double(kZeroEntered) ? kZeroEntered : value);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(double(edit.NumValue()), readBack);
    }

    // Entry strips the display form, highlights the field and puts the caret at the start; exit
    // restores both.
    void focusEntryAndExit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited");
        QTest::newRow("TFN") << "tfn" << "123 456 782" << "123456782";
        QTest::newRow("percentage") << "percentage" << "12.50%" << "12.50";
        QTest::newRow("cents") << "currencyCnt8" << "1234.50" << "1234.50";
        QTest::newRow("text keeps its spaces") << "text" << "a b" << "a b";
    }

    void focusEntryAndExit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        Form form;
        Setup(form.edit, kind);
        form.edit->SetValueText(shown);
        // FormatValue produces the display form now, before the field ever gains focus.
        form.edit->FormatValue();
        QCOMPARE(form.edit->text(), shown);
        QVERIFY(form.Show());
        form.Enter();
        QCOMPARE(form.entered, 1);
        QCOMPARE(form.edit->text(), edited);
        // The caret sits at 0 with nothing selected.
        QCOMPARE(form.edit->cursorPosition(), 0);
        QVERIFY(!form.edit->hasSelectedText());
        // On entry the focus highlight is white text on red.
        QCOMPARE(form.edit->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(form.edit->palette().color(QPalette::Text), QColor(255, 255, 255));
        form.Tab();
        QCOMPARE(form.edit->text(), shown);
        // On exit the base returns to the palette default and the text to black.
        QCOMPARE(form.edit->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
        QCOMPARE(form.edit->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(form.exited, 1);
    }

    void noHighlightWithoutChangeFocusColor()
    {
        Form form;
        // With the focus colour off, entry keeps the base colour set by SetColor.
        form.edit->SetChangeFocusColor(false);
        form.edit->SetColor(QColor(255, 255, 192));
        QVERIFY(form.Show());
        form.Enter();
        QCOMPARE(form.edit->palette().color(QPalette::Base), QColor(255, 255, 192));
    }

    // Each row gives the kind, text loaded before entry, keys typed, the expected error text and
    // the beep count; only some failures also beep.
    void failedExitCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");
        QTest::newRow("impossible date") << "date" << "" << "31/02/2003"
                                         << "The date must be in dd/mm/yyyy format !" << 1;
        QTest::newRow("thirteenth month") << "date" << "" << "01132002" << "The date must be in dd/mm/yyyy format !" << 1;
        QTest::newRow("TFN") << "tfn" << "" << "123456781" << "Invalid Tax File Number (TFN)" << 1;
        QTest::newRow("ABN") << "abn" << "" << "51824753525" << "Invalid Australian Business Number (ABN)" << 1;
        QTest::newRow("ACN") << "acn" << "" << "0" << "Invalid ACN/ARBN" << 1;
        QTest::newRow("SFN") << "sfn" << "" << "0" << "Invalid SFN" << 1;
        QTest::newRow("DIN") << "din" << "" << "12" << "Invalid Document Indentification Number (DIN)" << 1;
        QTest::newRow("EGN") << "egn" << "" << "00000000" << "Invalid Employer group number" << 1;
        // Loaded with setText because typing it would be refused key by key before the exit check
        // could see it.
        QTest::newRow("postcode with a letter") << "pcode" << "12a4" << "" << "Result contains invalid characters" << 1;
        QTest::newRow("text outside its set") << "digitsText" << "12a" << "" << "Result contains invalid characters" << 1;
        QTest::newRow("mandatory amount") << "mandatoryCurrency" << "" << "" << "This field is mandatory and MUST be completed"
                                          << 0;
        QTest::newRow("out of range") << "range100" << "" << "150" << "Value must be between 0 and 100" << 0;
        QTest::newRow("below the range") << "range100" << "" << "-1" << "Value must be between 0 and 100" << 0;
        QTest::newRow("two separators") << "percentage" << "" << "1.2.3" << "Invalid numeric entry" << 0;
    }

    // A failed check shows one error box, keeps the focus and selects the entry as typed.
    void failedExitCheck()
    {
        QFETCH(QString, kind);
        QFETCH(QString, loaded);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        // One OK answer is queued; a second prompt would fail through FailOnUnexpected.
        prompts.Expect(PromptAnswer::Ok);
        Form form;
        Setup(form.edit, kind);
        form.edit->setText(loaded);
        QVERIFY(form.Show());
        form.Enter();
        form.Type(keys);
        // Taken before Tab, so it can be compared with both the text and the selection left after
        // the failed exit.
        const QString typed = form.edit->text();
        form.Tab();
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QCOMPARE(prompts.Shown()[0].icon, PromptIcon::Error);
        QCOMPARE(prompts.Shown()[0].buttons, PromptButtons::Ok);
        QCOMPARE(QString::fromStdString(prompts.Shown()[0].text), message);
        QCOMPARE(prompts.Beeps(), beeps);
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(QApplication::focusWidget(), form.edit);
        QCOMPARE(form.edit->text(), typed);
        QCOMPARE(form.edit->selectedText(), typed);
        // A failed check runs no OnExit and never enters the neighbour, and the field keeps its
        // red highlight.
        QCOMPARE(form.exited, 0);
        QCOMPARE(form.nextEntered, 0);
        QCOMPARE(form.edit->palette().color(QPalette::Base), QColor(255, 0, 0));
    }

    void correctedEntryLeaves()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        Form form;
        Setup(form.edit, "date");
        QVERIFY(form.Show());
        form.Enter();
        form.Type("31/02/2003");
        form.Tab();
        QVERIFY(form.edit->hasFocus());
        // The failed check left the whole entry selected, so the first key replaces it and does
        // not append.
        form.Type("28022003");  // replaces the selected entry
        form.Tab();
        QVERIFY(form.next->hasFocus());
        QCOMPARE(form.edit->text(), QString("28/02/2003"));
        QCOMPARE(form.edit->ParsedDate(), *DayNumber(2003, 2, 28));
        QCOMPARE(form.exited, 1);
        QCOMPARE(form.nextEntered, 1);
    }

    // An empty mandatory date reports and asks for the focus back, but the exit still runs.
    void mandatoryDate()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        Form form;
        Setup(form.edit, "mandatoryDate");
        QVERIFY(form.Show());
        form.Enter();
        form.Tab();
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QCOMPARE(prompts.Shown()[0].text, std::string("This field is mandatory and MUST be completed"));
        QCOMPARE(prompts.Beeps(), 1);
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(form.edit->text(), QString());
        QCOMPARE(form.edit->ParsedDate(), kNoDate);
        // The focus stays, yet OnExit ran once, unlike failedExitCheck where a failed check runs
        // no exit.
        QCOMPARE(form.exited, 1);
    }

    // Two fields that both fail do not fight over the focus: one message, the first keeps it.
    void failingNeighboursDoNotFight()
    {
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        prompts.Expect(PromptAnswer::Ok);
        Form form;
        Setup(form.edit, "mandatoryCurrency");
        Setup(form.next, "mandatoryCurrency");
        QVERIFY(form.Show());
        form.Enter();
        form.Tab();
        // Only one message: the neighbour was never entered, so its own mandatory check never ran.
        QCOMPARE(prompts.Shown().size(), std::size_t(1));
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(form.nextEntered, 0);
        form.Type("5");
        form.Tab();
        QVERIFY(form.next->hasFocus());
        QCOMPARE(form.nextEntered, 1);
        QCOMPARE(form.edit->text(), QString("5"));
    }

    void unfocusedAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(TAlignment::taLeftJustify);
        QTest::newRow("right") << int(TAlignment::taRightJustify);
        QTest::newRow("centre") << int(TAlignment::taCenter);
    }

    // Unfocused, the text is placed by the field's alignment; while edited it is left-aligned.
    void unfocusedAlignment()
    {
        QFETCH(int, alignment);
        ScriptedPrompts prompts;
        FailOnUnexpected(prompts);
        Form form;
        Setup(form.edit, "currency");
        form.edit->SetAlignment(TAlignment(alignment));
        form.edit->SetNumValue(1234);
        QVERIFY(form.Show());
        // The focus goes straight to the neighbour, so the field is drawn unfocused, with no entry
        // formatting.
        form.next->setFocus(Qt::OtherFocusReason);

        // UnfocusedTextRect is where the field places its text when not edited; its width is the
        // text's advance in the field's font.
        const QRect client = form.edit->ClientRect();
        const QRect at = form.edit->UnfocusedTextRect();
        const int width = QFontMetrics(form.edit->font()).horizontalAdvance("1234");
        QCOMPARE(at.width(), width);
        switch (TAlignment(alignment)) {
        // Left and right both keep a 3-pixel margin inside the client rect.
        case TAlignment::taLeftJustify: QCOMPARE(at.left(), client.left() + 3); break;
        case TAlignment::taRightJustify: QCOMPARE(at.right() + 1, client.right() + 1 - 3); break;
        // Centre: with, say, a client width of 156 and text width of 30, the text starts (156 - 30
        // - 1) / 2 = 62 pixels in.
        case TAlignment::taCenter: QCOMPARE(at.left(), client.left() + (client.width() - width - 1) / 2); break;
        }
        // Vertical placement is the same for every alignment: half the spare height, rounded up.
        QCOMPARE(at.top(), client.top() + (client.height() - QFontMetrics(form.edit->font()).height() + 1) / 2);

        // The frame pixels are cut off so that only ink inside the client area counts.
        const QRect ink = InkBounds(form.edit->grab().toImage(), client.adjusted(1, 1, -1, -1));
        QVERIFY(!ink.isEmpty());
        // The drawn text must lie within one pixel of the computed rect.
        QVERIFY2(ink.left() >= at.left() - 1 && ink.right() <= at.right() + 1,
                 qPrintable(QString("ink %1..%2, text %3..%4").arg(ink.left()).arg(ink.right()).arg(at.left()).arg(at.right())));
        // The ink must also reach near the rect's right end, which catches text drawn at the wrong
        // place but inside the bounds.
        QVERIFY(ink.right() >= at.right() - 3);

        form.Enter();  // edited: the standard left-aligned line edit
        const QRect edited = InkBounds(form.edit->grab().toImage(), client.adjusted(1, 1, -1, -1));
        QVERIFY(!edited.isEmpty());
        // Once edited, the text starts near the left edge whatever the alignment.
        QVERIFY2(edited.left() < client.left() + 10, qPrintable(QString::number(edited.left())));
    }

    void negativePositionIsZero()
    {
        TTaxEdit edit;
        edit.SetAlignment(TAlignment::taRightJustify);
        // Twenty digits are wider than 40 pixels, so right alignment would give a start left of
        // the client rect; it is held at the client's left edge.
        edit.resize(40, 24);
        edit.setText("12345678901234567890");
        QCOMPARE(edit.UnfocusedTextRect().left(), edit.ClientRect().left());
    }
};

FTB_TEST_SUITE(TestTaxEdit)
#include "test_tax_edit.moc"
