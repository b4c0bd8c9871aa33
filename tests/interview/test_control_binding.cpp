// Binding screen controls to the field store: every control class loads what the store holds and
// stores what the control shows, and plain labels show amounts in the currency format.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "child_form.h"
#include "control_binding.h"
#include "field_store.h"
#include "qtest_suites.h"
#include "screen_builder.h"
#include "scripted_prompts.h"
#include "tax_edit.h"
#include "xgrid.h"

// Registering the enums lets them serve as QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(TNumericType)
Q_DECLARE_METATYPE(TDataType)

class ControlBindingTest : public QObject {
    Q_OBJECT

private:
    // The parent form of every control built in a test; cleanup destroys it before the prompts.
    std::unique_ptr<TChildForm> screen_;
    // Each test gets a fresh ScriptedPrompts, created in init and deleted in cleanup.
    ScriptedPrompts* prompts_ = nullptr;

    // Store to control, the store's value overwritten, control to store: the record must come
    // back as it was.
    static void RoundTrip(QWidget* control, int tag)
    {
        // Load, overwrite and store, then compare. Overwriting the record ("zz" for text types,
        // 777 otherwise) means equality after StoreControl can only come from the control writing
        // back what it loaded, type included.
        const FieldValue before = FieldRecord(tag);
        LoadControl(control);
        if (before.type == dtString || before.type == dtSmallStr)
            SetFieldStr(tag, "zz");
        else
            SetFieldVal(tag, 777);
        StoreControl(control);
        QCOMPARE(FieldRecord(tag), before);
    }

private slots:
    void init()
    {
        CreateFieldStore();
        // DataChanged is cleared so that each test's checks of it see only that test's stores.
        DataChanged = false;
        prompts_ = new ScriptedPrompts;
        screen_ = std::make_unique<TChildForm>();
    }
    void cleanup()
    {
        screen_.reset();
        delete prompts_;
    }

    // Only tags from 1 to 1999 bind. An absent property, 0, 2000 or a negative value all give 0.
    void tagProperty_data()
    {
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<int>("bound");
        QTest::newRow("none") << QVariant() << 0;
        QTest::newRow("zero") << QVariant(0) << 0;
        QTest::newRow("first") << QVariant(1) << 1;
        QTest::newRow("last") << QVariant(1999) << 1999;
        QTest::newRow("past the store") << QVariant(2000) << 0;
        QTest::newRow("negative") << QVariant(-5) << 0;
    }
    void tagProperty()
    {
        QFETCH(QVariant, tag);
        QFETCH(int, bound);
        QCheckBox box(screen_.get());
        if (tag.isValid())
            box.setProperty(kTagProperty, tag);
        QCOMPARE(BoundTag(&box), bound);
        // An unbound control neither loads nor stores.
        if (bound == 0) {
            box.setChecked(true);
            StoreControl(&box);
            QCOMPARE(DataChanged, false);
        }
    }

    void taxEditLoadsByFieldType_data()
    {
        QTest::addColumn<TNumericType>("editType");
        QTest::addColumn<TDataType>("fieldType");
        QTest::addColumn<QString>("stored");  // a number for number fields, else the text
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("roundTrip");  // storing gives the same record back
        QTest::newRow("currency field, currency edit")
            << TNumericType::ntCurrency << dtCurrency << "1234" << "1234" << true;
        QTest::newRow("cents field, cents edit")
            << TNumericType::ntCurrencyCnt << dtCurrencyCnt << "12.5" << "12.50" << true;
        QTest::newRow("numeric field, numeric edit") << TNumericType::ntNumeric << dtNumeric << "42" << "42" << true;
        QTest::newRow("text field, text edit") << TNumericType::ntNone << dtString << "Smith" << "Smith" << true;
        QTest::newRow("small text, text edit") << TNumericType::ntNone << dtSmallStr << "NSW" << "NSW" << true;
        QTest::newRow("date text, date edit")
            << TNumericType::ntDate << dtString << "01/07/2002" << "01/07/2002" << true;
        // Stored by the edit's kind, which the text field refuses: the text stays.
        QTest::newRow("text field, number edit reads the text")
            << TNumericType::ntCurrency << dtString << "1500" << "1500" << false;
        QTest::newRow("no type, number edit is blank") << TNumericType::ntCurrency << dtNone << "" << "" << false;
        QTest::newRow("no type, text edit is blank") << TNumericType::ntNone << dtNone << "" << "" << false;
    }
    void taxEditLoadsByFieldType()
    {
        QFETCH(TNumericType, editType);
        QFETCH(TDataType, fieldType);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(bool, roundTrip);
        constexpr int tag = 1150;
        // Text types are filled with SetFieldStr and the numeric types with SetFieldVal. dtNone
        // leaves the field untouched, so the edit loads from an untyped field.
        if (fieldType == dtString || fieldType == dtSmallStr) {
            SetFieldType(tag, fieldType);
            SetFieldStr(tag, stored.toStdString());
        } else if (fieldType != dtNone) {
            SetFieldType(tag, fieldType);
            SetFieldVal(tag, stored.toDouble());
        }
        TaxEditSettings settings;
        settings.NumericType = editType;
        // A cents edit gets two decimals, so a stored 12.5 shows as "12.50".
        if (editType == TNumericType::ntCurrencyCnt)
            settings.Decimals = 2;
        TTaxEdit* edit = build::TaxEdit(screen_.get(), "TEPB", QRect(10, 10, 100, 21), tag, settings);
        LoadControl(edit);
        QCOMPARE(edit->text(), shown);
        if (roundTrip)
            RoundTrip(edit, tag);
    }

    void taxEditStoresByEditType()
    {
        TaxEditSettings money;
        money.NumericType = TNumericType::ntCurrency;
        // A currency edit stores a currency value, while the edit built with default settings on
        // tag 710 stores text.
        TTaxEdit* amount = build::TaxEdit(screen_.get(), "TEAmount", QRect(10, 10, 100, 21), 1101, money);
        TTaxEdit* name = build::TaxEdit(screen_.get(), "TEName", QRect(10, 40, 100, 21), 710);
        amount->setText(QStringLiteral("250"));
        name->setText(QStringLiteral("Anne Müller"));
        StoreControl(amount);
        StoreControl(name);
        QCOMPARE(GetFieldType(1101), dtCurrency);
        QCOMPARE(static_cast<double>(GetFieldVal(1101)), 250.0);
        QCOMPARE(GetFieldType(710), dtString);
        // "ü" becomes the single byte 0xFC, so the stored string is one byte shorter than the
        // UTF-8 text.
        QCOMPARE(GetFieldStr(710), std::string("Anne M\xFCller"));  // Windows-1252 in the store
        QVERIFY(DataChanged);
    }

    void checkBoxesAndRadioButtons()
    {
        QCheckBox* box = build::CheckBox(screen_.get(), "CheckBoxMale", QRect(10, 10, 80, 17), "Male", 1120);
        QRadioButton* yes = build::RadioButton(screen_.get(), "RadioButtonOSYes", QRect(10, 40, 80, 17), "Yes", 1121);
        QRadioButton* no = build::RadioButton(screen_.get(), "RadioButtonOSNo", QRect(10, 60, 80, 17), "No", 1122);

        // Only 1120 and 1122 are checked, so after loading, yes (1121) stays unchecked while no is
        // checked.
        SetFieldChecked(1120);
        SetFieldChecked(1122);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(yes), static_cast<QWidget*>(no)})
            LoadControl(w);
        QVERIFY(box->isChecked());
        QVERIFY(!yes->isChecked());
        QVERIFY(no->isChecked());

        // A radio button of an exclusive pair is unchecked when its field is, although the user
        // could not do that by clicking.
        SetFieldUnchecked(1122);
        LoadControl(no);
        QVERIFY(!no->isChecked());
        QVERIFY(no->autoExclusive());

        // Each control writes its own state, so 1121 becomes a checked checkbox field and 1122 an
        // unchecked one.
        yes->setChecked(true);
        box->setChecked(false);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(yes), static_cast<QWidget*>(no)})
            StoreControl(w);
        QVERIFY(!FieldChecked(1120));
        QVERIFY(FieldChecked(1121));
        QVERIFY(!FieldChecked(1122));
        QCOMPARE(GetFieldType(1121), dtCheckbox);
    }

    // Matching is exact and case-sensitive; any stored text that is no entry leaves the combo at
    // -1.
    void comboBox_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("an entry") << "QLD" << 2;
        QTest::newRow("not an entry") << "Tasmania" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("case matters") << "nsw" << -1;
    }
    void comboBox()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QComboBox* combo = build::ComboBox(screen_.get(), "ComboState", QRect(10, 10, 80, 21),
                                           {"NSW", "VIC", "QLD"}, 1130);
        SetFieldStr(1130, stored.toStdString());
        LoadControl(combo);
        QCOMPARE(combo->currentIndex(), index);
        // Whatever was loaded, storing index 1 writes its entry text, "VIC".
        combo->setCurrentIndex(1);
        StoreControl(combo);
        QCOMPARE(GetFieldStr(1130), std::string("VIC"));
    }

    void table()
    {
        TXGrid* grid = build::Table(screen_.get(), "XGrid1", QRect(10, 10, 400, 120), 1250,
                                    {"Name|0|0|30|0|F|F||||||-1|0|F|", "Start\rdate|2|2|10||F|F||-1|0|"});
        // The list is filled row by row across the two columns: six items make three rows. Row 0
        // is the header, so Carl is in row 3 and Anne's date is at column 1, row 1.
        SetFieldLst(1250, FieldList{"Anne", "01/07/2002", "Bob", "", "Carl", "30/06/2003"});
        LoadControl(grid);
        QCOMPARE(grid->Cells(0, 3), QStringLiteral("Carl"));
        QCOMPARE(grid->Cells(1, 1), QStringLiteral("01/07/2002"));
        // Loading alone does not mark the grid modified, which is why the first store leaves
        // DataChanged false.
        QVERIFY(!grid->Modified());

        // Unchanged: stored as it came, and no change of the data.
        StoreControl(grid);
        QCOMPARE(GetFieldLst(1250), std::optional<FieldList>(FieldList{"Anne", "01/07/2002", "Bob", "", "Carl", "30/06/2003"}));
        QVERIFY(!DataChanged);

        // The user empties a row: the blank row goes, the change is noted.
        grid->DeleteRow(2);
        StoreControl(grid);
        QCOMPARE(GetFieldLst(1250), std::optional<FieldList>(FieldList{"Anne", "01/07/2002", "Carl", "30/06/2003"}));
        QVERIFY(DataChanged);

        // A table without a list in the store shows no rows, and leaves an (empty) list behind.
        ClearField(1250);
        // A cleared field loads as an empty table, and storing writes an empty list typed dtList.
        LoadControl(grid);
        QCOMPARE(grid->Cells(0, 1), QString());
        StoreControl(grid);
        QCOMPARE(GetFieldType(1250), dtList);
        QCOMPARE(GetFieldLst(1250), std::optional<FieldList>(FieldList{}));
    }

    void plainLabel_data()
    {
        QTest::addColumn<TDataType>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // Currency labels round to whole dollars, half up: 999.5 gives "$1,000". Amounts within
        // 0.01 of zero, and the 0.0011 marker, show blank, while 0.02 shows "$0". Nine digits
        // overflow the format and switch to exponent form, and cents keep two places, so 1234.567
        // gives "$1,234.57".
        QTest::newRow("whole dollars") << dtCurrency << "1234567" << "$1,234,567";
        QTest::newRow("rounded half up") << dtCurrency << "999.5" << "$1,000";
        QTest::newRow("small amount") << dtCurrency << "5" << "$5";
        QTest::newRow("negative") << dtCurrency << "-2500" << "-$2,500";
        QTest::newRow("at the blank limit") << dtCurrency << "0.01" << "";
        QTest::newRow("negative at the limit") << dtCurrency << "-0.01" << "";
        QTest::newRow("just above it") << dtCurrency << "0.02" << "$0";
        QTest::newRow("zero-entered marker") << dtCurrency << "0.0011" << "";
        QTest::newRow("more digits than the format") << dtCurrency << "123456789" << "1.2345679E+8";
        QTest::newRow("cents") << dtCurrencyCnt << "1234.567" << "$1,234.57";
        QTest::newRow("cents below a dollar") << dtCurrencyCnt << "0.5" << "$0.50";
        QTest::newRow("negative cents") << dtCurrencyCnt << "-0.75" << "-$0.75";
        QTest::newRow("numeric") << dtNumeric << "42" << "42";
    }
    void plainLabel()
    {
        QFETCH(TDataType, type);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        SetFieldType(1140, type);
        // The text is parsed by strtold, so the field gets the long double that the C library
        // reads from it.
        SetFieldVal(1140, std::strtold(value.toLatin1().constData(), nullptr));
        QLabel* label = build::Label(screen_.get(), "LabelTotal", QRect(10, 10, 100, 17), "design text", 1140);
        LoadControl(label);
        QCOMPARE(label->text(), shown);
        // Labels are never stored.
        const FieldValue before = FieldRecord(1140);
        label->setText(QStringLiteral("99"));
        StoreControl(label);
        QCOMPARE(FieldRecord(1140), before);
    }

    void plainLabelShowsText()
    {
        SetFieldStr(1141, "Worksheet No.2");
        SetFieldChecked(1142);
        QLabel* text = build::Label(screen_.get(), "LabelName", QRect(10, 10, 100, 17), "", 1141);
        QLabel* tick = build::Label(screen_.get(), "LabelTick", QRect(10, 30, 100, 17), "", 1142);
        LoadControl(text);
        LoadControl(tick);
        QCOMPARE(text->text(), QStringLiteral("Worksheet No.2"));
        // A checked field shows on a label as "X".
        QCOMPARE(tick->text(), QStringLiteral("X"));
    }

    void boundControlsIncludeNestedOnes()
    {
        QWidget* panel = build::Panel(screen_.get(), "Panel1", QRect(0, 0, 300, 200));
        QCheckBox* inner = build::CheckBox(panel, "CheckBox1", QRect(10, 10, 80, 17), "A", 1100);
        build::CheckBox(panel, "CheckBox2", QRect(10, 30, 80, 17), "B");
        QLabel* label = build::Label(screen_.get(), "Label2", QRect(10, 210, 80, 17), "", 1101);
        // BoundControls searches inside the panel, but CheckBox2 has no tag, so only the inner box
        // and the label are found.
        const std::vector<QWidget*> bound = BoundControls(screen_.get());
        QCOMPARE(bound.size(), std::size_t(2));
        QVERIFY(std::find(bound.begin(), bound.end(), inner) != bound.end());
        QVERIFY(std::find(bound.begin(), bound.end(), label) != bound.end());
    }

    void taxEditEmptiness_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing") << "" << true;
        // Text of only blanks, or a date mask with no digits, counts as empty; "0" is a value.
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("date mask") << "  /  /    " << true;
        QTest::newRow("a date") << "01/07/2002" << false;
        QTest::newRow("a zero") << "0" << false;
    }
    void taxEditEmptiness()
    {
        QFETCH(QString, text);
        QFETCH(bool, empty);
        TTaxEdit edit(screen_.get());
        edit.setText(text);
        QCOMPARE(TaxEditIsEmpty(&edit), empty);
    }
};

FTB_TEST_SUITE(ControlBindingTest)
#include "test_control_binding.moc"
