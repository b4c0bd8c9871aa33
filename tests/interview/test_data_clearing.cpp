// The confirmations before answers are cleared: nothing asked when nothing would be lost, the "XXX"
// wording, Yes clearing and No keeping, and the full FTB-data deletion with its kept fields and the
// screen history.
#include "data_clearing.h"
#include "family_check.h"
#include "engine_extras_support.h"
#include "qtest_suites.h"

using namespace extras;
using fixture::Day;

namespace {

// Every kind of empty field: tiny number, blank text, unchecked box, empty list, group without rows.
void EmptyFields()
{
    // EmptyFields stores each value so that ConfirmClearFields must count it as holding nothing;
    // nothingToLoseAsksNothing then expects no prompt and no change for all of them together.
    SetFieldVal(1260, 0.0005L);
    SetFieldStr(1261, "   ");
    SetFieldUnchecked(1262);
    SetFieldLst(1263, FieldList{});
    FieldValue group;
    group.type = dtWorksheet;
    // The group gets a row list with no rows in it, so field 770 exists as a worksheet and is
    // still counted as empty.
    group.rows.emplace();
    PutFieldRecord(770, group);
}

}  // namespace

class DataClearingTest : public QObject {
    Q_OBJECT

private slots:
    void nothingToLoseAsksNothing()
    {
        Store s;
        EmptyFields();
        DataChanged = false;
        // 1264 is never set, so a field with no record counts as empty too; with nothing to lose,
        // the call returns true at once.
        QVERIFY(ConfirmClearFields({1260, 1261, 1262, 1263, 770, 1264}, "Data deletion pending", "", false, "text"));
        QCOMPARE(s.prompts.Shown().size(), std::size_t(0));
        QCOMPARE(GetFieldType(1260), dtCurrency);  // nothing cleared either
        // Nothing is written, so the changed flag that the test reset stays false.
        QVERIFY(!DataChanged);
    }

    // With replacement on, each case form of "xxx" ("xxx", "XXX", "Xxx", "xXx") in both caption
    // and text becomes the given name; with it off, both strings are shown exactly as passed.
    void confirmClearFields_data()
    {
        QTest::addColumn<bool>("useReplacement");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString caption = "Deleting maintenance information for xxx";
        const QString text = "Maintenance information has been entered for XXX are you sure? (Xxx, xXx)";
        QTest::newRow("replaced in any case, Yes")
            << true << true << "Deleting maintenance information for Maxxine Roe"
            << "Maintenance information has been entered for Maxxine Roe are you sure? (Maxxine Roe, Maxxine Roe)";
        QTest::newRow("replaced, No") << true << false << "Deleting maintenance information for Maxxine Roe"
                                      << "Maintenance information has been entered for Maxxine Roe are you sure? "
                                         "(Maxxine Roe, Maxxine Roe)";
        // This row keeps the raw strings and still answers Yes, so the clearing checks run without
        // any replacement.
        QTest::newRow("not replaced") << false << true << caption << text;
    }
    void confirmClearFields()
    {
        QFETCH(bool, useReplacement);
        QFETCH(bool, yes);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        Store s;
        EmptyFields();
        s.family.Row(744, {"Payer", "100", "", "", ""});  // the one field that holds something
        // 1262 and 1260 were left empty by EmptyFields; filling them gives three of the four
        // listed fields data, while 1261 stays blank text.
        SetFieldChecked(1262);
        SetFieldVal(1260, 12.5L);
        DataChanged = false;
        // The queued answer is what the one prompt returns, and so what ConfirmClearFields
        // returns.
        s.prompts.Expect(yes ? PromptAnswer::Yes : PromptAnswer::No);

        const bool result = ConfirmClearFields({744, 1260, 1262, 1261}, "Deleting maintenance information for xxx",
                                               "Maxxine Roe", useReplacement,
                                               "Maintenance information has been entered for XXX are you sure? (Xxx, xXx)");

        QCOMPARE(result, yes);
        QCOMPARE(s.prompts.Shown().size(), std::size_t(1));
        const RecordedPrompt& box = s.prompts.Shown()[0];
        QCOMPARE(box.caption, caption.toStdString());
        QCOMPARE(box.text, text.toStdString());
        QCOMPARE(box.icon, PromptIcon::Warning);
        // No is the default answer, so the prompt only clears when Yes is chosen explicitly.
        QCOMPARE(box.defaultAnswer, PromptAnswer::No);
        if (yes) {
            QVERIFY(FieldEmpty(744) && FieldEmpty(1260) && FieldEmpty(1262));
            // A cleared list field is left with no type, while the cleared number field 1260 keeps
            // dtCurrency.
            QCOMPARE(GetFieldType(744), dtNone);
            QCOMPARE(GetFieldType(1260), dtCurrency);
            QVERIFY(DataChanged);
        } else {
            // Answering No leaves every listed field exactly as it was and the changed flag unset.
            QCOMPARE(ListOf(744), (FieldList{"Payer", "100", "", "", ""}));
            QCOMPARE(GetFieldVal(1260), 12.5L);
            QVERIFY(FieldChecked(1262));
            QVERIFY(!DataChanged);
        }
    }

    void theFTBFields()
    {
        const std::vector<int> tags = FTBDataFields();
        // Tags 1242 to 1299 make 58, less the 8 kept tags checked below, plus the four group tags
        // at the end: 58 - 8 + 4 = 54.
        QCOMPARE(tags.size(), std::size_t(58 - 8 + 4));
        QCOMPARE(tags.front(), 1242);
        for (int kept : {1268, 1269, 1270, 1274, 1277, 1281, 1297, 1298})
            QVERIFY(std::find(tags.begin(), tags.end(), kept) == tags.end());
        // The range ends with 1299 and is followed by the groups 773, 770, 771 and 777 in that
        // order.
        QCOMPARE(std::vector<int>(tags.end() - 5, tags.end()), (std::vector<int>{1299, 773, 770, 771, 777}));
    }

    void aNewClaimIsDeletedWithoutAsking()
    {
        Store s;
        ScreenHistory = {7803, 7804, 7805};
        // Answers that a full deletion keeps are no FTB data to lose, nor is the check value of a save.
        s.family.Str(1268, "1").Str(1269, "0").Check(1277).Str(1281, "-1");
        s.family.Str(kFamilyCheckTag, "FTBCHECK1 the check value of the last save");
        // Only kept answers and the check value are filled, so deletion succeeds without a prompt.
        QVERIFY(DeleteAllFTBData());
        QCOMPARE(s.prompts.Shown().size(), std::size_t(0));
        // When nothing was deleted, the screen history stays as it was, so Prev still works.
        QCOMPARE(ScreenHistory.size(), std::size_t(3));
    }

    void deleteAllFTBData_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void deleteAllFTBData()
    {
        QFETCH(bool, yes);
        Store s;
        Family& f = s.family;
        // These fill FTB data tags, including the marital table 1250, which are all expected to
        // clear on Yes.
        f.Str(1242, "x").Num(1246, 3).Check(1290).Marital("Single", Day(1, 7, 2002), Day(30, 6, 2003));
        // These are the eight tags that FTBDataFields leaves out, so they must survive either
        // answer.
        f.Str(1268, "1").Str(1269, "1").Check(1277).Str(1281, "38").Str(1297, "k").Str(1298, "k");
        f.Num(96, 20000).Str(1300, "EI");  // the host's and the file's own tags
        f.Str(kFamilyCheckTag, "FTBCHECK1 the check value of the last save");
        f.Spouse("Jo Roe (123456782)");
        f.Child("Ann", Day(1, 1, 2000));
        FieldValue derived;
        derived.type = dtWorksheet;
        // Field 771 gets one row built from the record of host tag 96; the checks below show that
        // clearing 771 leaves 96 itself filled.
        derived.rows = std::vector<WorksheetRow>{{1, 1100, FieldRecord(96)}};
        PutFieldRecord(771, derived);
        ScreenHistory = {7803, 7804, 7805};
        DataChanged = false;
        s.prompts.Expect(yes ? PromptAnswer::Yes : PromptAnswer::No);

        // The result equals the answer given, since a No cancels the whole deletion.
        QCOMPARE(DeleteAllFTBData(), yes);

        QCOMPARE(s.prompts.Shown().size(), std::size_t(1));
        // The wording must match byte for byte, including the \r that breaks the prompt into two
        // lines.
        QCOMPARE(s.prompts.Shown()[0].text,
                 std::string("You have previously entered FTB data, are you sure you want to continue with this "
                             "deletion?\rIf you select \"Yes\" all FTB data will be lost."));
        QCOMPARE(s.prompts.Shown()[0].caption, std::string("Warning You Are About to Delete Data"));
        QCOMPARE(s.prompts.Shown()[0].icon, PromptIcon::Warning);
        // Each listed tag is empty exactly when Yes was answered; the tag number is printed on
        // failure.
        for (int tag : {1242, 1246, 1290, 1250, 770, 771, 773, kFamilyCheckTag})
            QVERIFY2(FieldEmpty(tag) == yes, qPrintable(QString::number(tag)));
        // The kept answers and the host's and the file's own tags stay filled whichever answer was
        // given.
        for (int tag : {1268, 1269, 1277, 1281, 1297, 1298, 96, 1300})
            QVERIFY2(FieldFilled(tag), qPrintable(QString::number(tag)));
        QCOMPARE(DataChanged, yes);
        // Refused: Prev still leads back; confirmed: nothing to go back to.
        QCOMPARE(ScreenHistory, yes ? std::vector<std::int32_t>{} : (std::vector<std::int32_t>{7803, 7804, 7805}));
    }
};

FTB_TEST_SUITE(DataClearingTest)
#include "test_data_clearing.moc"
