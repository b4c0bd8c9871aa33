// The bookkeeping fields, the values of saved worksheets and the payers' list, read straight from
// the field store.
#include <QTest>

#include "field_store.h"
#include "qtest_suites.h"
#include "scripted_prompts.h"
#include "validation.h"

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// The lookup functions take the group number, while PutFieldRecord and FieldRecord take the store
// tag, which is the group plus kWorksheetTagBase.
constexpr int kGroup = 19;
constexpr int kGroupTag = kGroup + kWorksheetTagBase;

// ExtendedToBytes holds the value in the record's bytes; init uses this for both dtCurrency and
// dtCurrencyCnt records.
FieldValue Number(TDataType type, long double v)
{
    FieldValue f;
    f.type = type;
    f.bytes = ExtendedToBytes(v);
    return f;
}

// A string up to kMaxSmallStr long goes into bytes as a length byte followed by its characters. A
// longer string goes into text with type dtString.
FieldValue Text(const std::string& s)
{
    FieldValue f;
    if (s.size() <= kMaxSmallStr) {
        f.type = dtSmallStr;
        f.bytes[0] = static_cast<std::uint8_t>(s.size());
        std::copy(s.begin(), s.end(), f.bytes.begin() + 1);
    } else {
        f.type = dtString;
        f.text = s;
    }
    return f;
}

FieldValue Check(bool on)
{
    FieldValue f;
    f.type = dtCheckbox;
    f.bytes[0] = on ? 1 : 0;
    return f;
}

FieldValue List(FieldList lines)
{
    FieldValue f;
    f.type = dtList;
    f.list = std::move(lines);
    return f;
}

// Puts the rows as one dtWorksheet record under kGroupTag. PutGroup({}) in highestWorksheetNumber
// leaves no worksheet behind, so what was stored before is replaced.
void PutGroup(std::vector<WorksheetRow> rows)
{
    FieldValue group;
    group.type = dtWorksheet;
    group.rows = std::move(rows);
    PutFieldRecord(kGroupTag, group);
}

std::int16_t N(int n) { return static_cast<std::int16_t>(n); }

}  // namespace

class ValidationWorksheetsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Worksheet 2's rows are stored ahead of worksheet 1's, so the tests can tell lookup by
        // worksheet number from storage order.
        CreateFieldStore();
        // Two spouses; the second was saved before the first, and only the first has a list.
        PutGroup({
            {N(2), 710, Text("Second spouse")},
            {N(2), 720, Number(dtCurrencyCnt, 1234.5L)},
            {N(2), 734, Check(false)},
            {N(1), 710, Text("Ann")},
            {N(1), 720, Number(dtCurrency, -20)},
            {N(1), 734, Check(true)},
            {N(1), 740, List({"a", "b"})},
        });
    }

    // The variant's alternative follows the record type: string for text, long double for either
    // currency type, bool for a checkbox, monostate when nothing matches. Index 0 finds worksheet
    // 1 even though it was stored second.
    void worksheetValueByType()
    {
        QCOMPARE(std::get<std::string>(WorksheetValue(kGroup, 0, 710)), std::string("Ann"));
        QCOMPARE(std::get<std::string>(WorksheetValue(kGroup, 1, 710)), std::string("Second spouse"));
        QCOMPARE(std::get<long double>(WorksheetValue(kGroup, 1, 720)), 1234.5L);
        QCOMPARE(std::get<bool>(WorksheetValue(kGroup, 0, 734)), true);
        QCOMPARE(std::get<bool>(WorksheetValue(kGroup, 1, 734)), false);
        // No such record, worksheet, group, or a negative index: nothing.
        QVERIFY(std::holds_alternative<std::monostate>(WorksheetValue(kGroup, 0, 711)));
        QVERIFY(std::holds_alternative<std::monostate>(WorksheetValue(kGroup, 2, 710)));
        QVERIFY(std::holds_alternative<std::monostate>(WorksheetValue(22, 0, 710)));
        QVERIFY(std::holds_alternative<std::monostate>(WorksheetValue(kGroup, -1, 710)));
    }

    // Unlike WorksheetValue, the column keeps storage order (worksheet 2 first) and gives every
    // value as text: currency as a plain decimal, a checkbox as "False" or "True".
    void worksheetColumnInRecordOrder()
    {
        QCOMPARE(WorksheetColumn(kGroup, 710), (std::vector<std::string>{"Second spouse", "Ann"}));
        QCOMPARE(WorksheetColumn(kGroup, 720), (std::vector<std::string>{"1234.5", "-20"}));
        QCOMPARE(WorksheetColumn(kGroup, 734), (std::vector<std::string>{"False", "True"}));
        QVERIFY(WorksheetColumn(kGroup, 799).empty());
        QVERIFY(WorksheetColumn(22, 710).empty());
    }

    // These rows show at most four decimals, rounded (0.12345 gives 0.1235), with trailing zeros
    // dropped. A tiny negative rounds to "0" with no minus sign.
    void currencyText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1500.0 << "1500";
        QTest::newRow("cents") << 12.25 << "12.25";
        QTest::newRow("four decimals") << 0.12345 << "0.1235";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("tiny negative") << -0.00001 << "0";
        QTest::newRow("negative") << -7.5 << "-7.5";
    }
    void currencyText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(WorksheetCurrencyText(value)), text);
    }

    // The result is the largest worksheet number, not a count or the last one stored: rows
    // numbered 1, 7 and 3 give 7. An empty group, an empty field or an unknown field gives 0.
    void highestWorksheetNumber()
    {
        QCOMPARE(HighestWorksheetNumber(kGroup), 2);
        QCOMPARE(HighestWorksheetNumber(22), 0);  // the group field holds nothing
        PutGroup({});
        QCOMPARE(HighestWorksheetNumber(kGroup), 0);
        PutGroup({{N(1), 710, Text("a")}, {N(7), 710, Text("b")}, {N(3), 710, Text("c")}});
        QCOMPARE(HighestWorksheetNumber(kGroup), 7);
        QCOMPARE(HighestWorksheetNumber(5000), 0);  // no such field
    }

    void worksheetLists()
    {
        QCOMPARE(WorksheetList(kGroup, 0, 740), (std::vector<std::string>{"a", "b"}));
        QVERIFY(WorksheetList(kGroup, 1, 740).empty());
        QVERIFY(WorksheetList(kGroup, 0, 710).empty());  // not a list

        SetWorksheetList(kGroup, 0, 740, {"x"});
        QCOMPARE(WorksheetList(kGroup, 0, 740), (std::vector<std::string>{"x"}));
        // A worksheet without the list gains it, placed with its own rows.
        SetWorksheetList(kGroup, 1, 740, {"y", "z"});
        QCOMPARE(WorksheetList(kGroup, 1, 740), (std::vector<std::string>{"y", "z"}));
        // The new row goes right after worksheet 2's three rows, at index 3, and moves worksheet
        // 1's rows down. The count grows from 7 to 8.
        const auto& rows = *FieldRecord(kGroupTag).rows;
        QCOMPARE(rows.size(), std::size_t(8));
        QCOMPARE(rows[3].number, N(2));
        QCOMPARE(rows[3].tag, 740);
        // Neither a worksheet that does not exist nor a record of another type is touched.
        SetWorksheetList(kGroup, 4, 740, {"w"});
        SetWorksheetList(kGroup, 0, 710, {"w"});
        // Neither call added a row or changed the text record at tag 710.
        QCOMPARE(FieldRecord(kGroupTag).rows->size(), std::size_t(8));
        QCOMPARE(std::get<std::string>(WorksheetValue(kGroup, 0, 710)), std::string("Ann"));
    }

    // The sort ignores case and keeps equal entries in their first order: "Ann", "ann", "ANN" stay
    // as they came, and the empty string sorts first.
    void sortCaseInsensitiveKeepsEqualOrder()
    {
        std::vector<std::string> list{"bob", "Ann", "ann", "Bob", "", "carl", "ANN"};
        SortListCaseInsensitive(list);
        QCOMPARE(list, (std::vector<std::string>{"", "Ann", "ann", "ANN", "bob", "Bob", "carl"}));
    }

    // Empty, blank or non-numeric text reads as -1. Numeric text such as "0" or "-2" and stored
    // numbers are returned as they are.
    void indexFields_data()
    {
        QTest::addColumn<int>("kind");  // 0 empty, 1 text, 2 number
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("index");
        QTest::newRow("empty") << 0 << "" << 0.0 << -1;
        QTest::newRow("zero as text") << 1 << "0" << 0.0 << 0;
        QTest::newRow("another requested") << 1 << "-2" << 0.0 << -2;
        QTest::newRow("blank text") << 1 << "  " << 0.0 << -1;
        QTest::newRow("not a number") << 1 << "x1" << 0.0 << -1;
        QTest::newRow("zero as a number") << 2 << "" << 0.0 << 0;
        QTest::newRow("three as a number") << 2 << "" << 3.0 << 3;
    }
    // Every index tag reads the same way. The loop leaves all three set to the row's value, which
    // the three named getters then read. ClearField makes the "empty" row start from nothing.
    void indexFields()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(int, index);
        for (const int tag : {kTagSpouseIndex, kTagDependantIndex, kTagPrevRefusedItem}) {
            ClearField(tag);
            if (kind == 1)
                SetFieldStr(tag, text.toStdString());
            if (kind == 2)
                SetFieldVal(tag, number);
            QCOMPARE(GetIndexField(tag), index);
        }
        QCOMPARE(SpouseIndex(), index);
        QCOMPARE(DependantIndex(), index);
        QCOMPARE(PrevRefusedItem(), index);
    }

    void settingIndexFields()
    {
        SetSpouseIndex(kAnotherWorksheetIndex);
        // In a text field, the setter writes the index as text; kAnotherWorksheetIndex appears as
        // "-2".
        QCOMPARE(GetFieldStr(kTagSpouseIndex), std::string("-2"));
        SetDependantIndex(0);
        QCOMPARE(DependantIndex(), 0);
        SetPrevRefusedItem(27);
        QCOMPARE(GetFieldStr(kTagPrevRefusedItem), std::string("27"));
        // A field that holds a number keeps holding one.
        PutFieldRecord(kTagDependantIndex, FieldValue{});
        SetFieldVal(kTagDependantIndex, 5);
        // After SetFieldVal the field holds a number, and SetDependantIndex keeps it as dtCurrency
        // rather than turning it into text.
        SetDependantIndex(0);
        QCOMPARE(GetFieldType(kTagDependantIndex), dtCurrency);
        QCOMPARE(DependantIndex(), 0);

        // The flag is kept as a checkbox at kTagReachedThroughList, so FieldChecked sees it as
        // well.
        SetReachedThroughList(true);
        QVERIFY(ReachedThroughList());
        QVERIFY(FieldChecked(kTagReachedThroughList));
        SetReachedThroughList(false);
        QVERIFY(!ReachedThroughList());
    }

    // The result is true only when some entry holds more than spaces or tabs. With no list field
    // at all, it is false.
    void payersList_data()
    {
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<std::vector<std::string>>("payers");
        QTest::addColumn<bool>("hasData");
        QTest::newRow("no list") << false << std::vector<std::string>{} << false;
        QTest::newRow("empty list") << true << std::vector<std::string>{} << false;
        QTest::newRow("blank entries") << true << std::vector<std::string>{"", "  ", "\t"} << false;
        QTest::newRow("a name after blanks") << true << std::vector<std::string>{"", " ", "Bob"} << true;
    }
    void payersList()
    {
        QFETCH(bool, hasList);
        QFETCH(std::vector<std::string>, payers);
        QFETCH(bool, hasData);
        if (hasList)
            SetFieldLst(kTagPayersList, payers);
        QCOMPARE(PayersListHasData(), hasData);
    }
};

FTB_TEST_SUITE(ValidationWorksheetsTest)
#include "test_validation_worksheets.moc"
