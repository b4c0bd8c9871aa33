// The check value over the family benefit answers: written by every save, compared by every open,
// blind to the host's own fields, and the damaged answers kept for reading only.
#include "data_file_fixture.h"
#include "family_file.h"

#include <ctime>

using namespace testdata;

namespace {

constexpr const char* kIdentity = "314 159 262";

class FamilyCheck : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        FillCouplesClaim(kIdentity);
    }

    OpenReport Reopen(const std::string& name)
    {
        CreateFieldStore();
        ResetRunState();
        IdentityText = kIdentity;
        return ReadDataFile(Path(name));
    }

    // Saves as the host does: its own writer, which knows nothing of the check value and writes
    // back every record it loaded.
    void HostSave(const std::string& name)
    {
        WriteBytes(Path(name), ToBytes(EncipherBytes(BuildPlainData(), MakeKey(KeyDigits(kIdentity)))));
    }

    // Writes `name` as a save would, then changes `tag` behind the check value's back.
    void SaveThenChange(const std::string& name, int tag, const FieldValue& value)
    {
        ASSERT_EQ(SaveDataFile(Path(name)), 0);
        ASSERT_EQ(Reopen(name).code, kOpenReadToEnd);
        PutFieldRecord(tag, value);
        HostSave(name);
    }
};

TEST_F(FamilyCheck, ASavedFileReopensMatching)
{
    // Values the file cannot carry as they stand: the value is over what the next open will load.
    ValueBytes stray{};
    stray[2] = 'x';
    FieldValue emptyWithStrayBytes;
    emptyWithStrayBytes.type = dtSmallStr;
    emptyWithStrayBytes.bytes = stray;
    PutFieldRecord(1243, emptyWithStrayBytes);
    PutFieldRecord(1244, ListValue({"before", std::string("cut\0here", 8), "lost"}));
    PutFieldRecord(1245, ListValue({std::string("\0", 1)}));
    FieldValue oddCheck = CheckValue(true);
    oddCheck.bytes[0] = 7;
    PutFieldRecord(1251, oddCheck);
    PutFieldRecord(1258, TextValue(std::string(300, 'L')));
    FieldValue strayInRow = TextValue("ab");
    strayInRow.bytes[7] = 'z';
    FieldValue oddCheckInRow = CheckValue(true);
    oddCheckInRow.bytes = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    FieldValue profiles = FieldRecord(777);
    profiles.rows->push_back(Row(2, 1121, strayInRow));
    profiles.rows->push_back(Row(2, 1122, ListValue({"x", std::string("y\0z", 3), "w\r\nv"})));
    profiles.rows->push_back(Row(2, 1123, oddCheckInRow));
    profiles.rows->push_back(Row(2, 1124, ListValue({})));
    PutFieldRecord(777, profiles);
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
    EXPECT_EQ(GetFieldStr(kFamilyCheckTag).rfind("FTBCHECK1 ", 0), 0u);
    EXPECT_FALSE(FamilyAnswersReadOnly);
    const OpenReport report = Reopen("A.TAX");
    EXPECT_EQ(report.code, kOpenReadToEnd);
    EXPECT_FALSE(FamilyAnswersReadOnly);
    EXPECT_EQ(VerifyFamilyCheck().state, FamilyCheckState::Match);

    // The host rewrites what it loaded; the next save of the module writes the value afresh.
    HostSave("A.TAX");
    EXPECT_EQ(Reopen("A.TAX").code, kOpenReadToEnd);
    EXPECT_EQ(VerifyFamilyCheck().state, FamilyCheckState::Match);
    ASSERT_EQ(SaveDataFile(Path("A.TAX")), 0);
    EXPECT_EQ(Reopen("A.TAX").code, kOpenReadToEnd);
}

TEST_F(FamilyCheck, OlderFilesAndHostChangesRaiseNoAlarm)
{
    // A file of an older version, or one only the host wrote: no check value at all.
    HostSave("OLD.TAX");
    EXPECT_EQ(Reopen("OLD.TAX").code, kOpenReadToEnd);
    EXPECT_EQ(VerifyFamilyCheck().state, FamilyCheckState::Absent);
    EXPECT_FALSE(FamilyAnswersReadOnly);

    // The host changes, adds and removes its own fields only.
    FillCouplesClaim(kIdentity);
    SaveThenChange("HOST.TAX", 96, NumberValue(dtCurrency, 51000));
    PutFieldRecord(300, FieldValue{});
    PutFieldRecord(1453, TextValue("a host text"));
    PutFieldRecord(1100, TextValue("open worksheet field"));
    HostSave("HOST.TAX");
    EXPECT_EQ(Reopen("HOST.TAX").code, kOpenReadToEnd);
    EXPECT_EQ(GetFieldVal(96), 51000.0L);
    EXPECT_EQ(VerifyFamilyCheck().state, FamilyCheckState::Match);
}

TEST_F(FamilyCheck, ChangedAnswersAreDamagedAndKeptReadOnly)
{
    FieldValue spouses = FieldRecord(770);
    spouses.rows->front().number = 2;
    FieldValue moved;
    moved.type = dtString;
    moved.text = "FTBCHECK1 13/12/2026 06:00:00 " + std::string(64, '0');
    struct Case {
        const char* name;
        int tag;
        FieldValue value;
    };
    const Case cases[] = {
        {"an amount", 1247, NumberValue(dtCurrency, 1251)},
        {"an answer removed", 1299, FieldValue{}},
        {"an answer added", 1272, TextValue("x")},
        {"a worksheet row", 770, spouses},
        {"the value itself", kFamilyCheckTag, TextValue("FTBCHECK1 nonsense of some length")},
        {"the value moved to another tag", 1300, moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateFieldStore();
        ResetRunState();
        FillCouplesClaim(kIdentity);
        SaveThenChange("BAD.TAX", c.tag, c.value);
        const Bytes bytes = ReadBytes(Path("BAD.TAX"));
        const OpenReport report = Reopen("BAD.TAX");
        EXPECT_EQ(report.code, kOpenDamagedAnswers);
        EXPECT_TRUE(FamilyAnswersReadOnly);
        EXPECT_TRUE(FieldRecord(c.tag) == c.value);  // loaded as it is, to be copied
        EXPECT_NE(OpenFailureReason(report).find("damaged"), std::string::npos);

        // No save blesses the damaged answers with a new value, nor touches the file or its backup.
        const bool hadBackup = std::filesystem::exists(Path("BAD.BAK"));
        const Bytes backup = ReadBytes(Path("BAD.BAK"));
        prompts_.Clear();
        prompts_.Expect(PromptAnswer::Ok);
        EXPECT_EQ(SaveDataFile(Path("BAD.TAX")), EROFS);
        EXPECT_EQ(OnlyMessage(), "Unable to save file - " + Path("BAD.TAX") + "\n" + kReadOnlyAnswersText);
        EXPECT_EQ(ReadBytes(Path("BAD.TAX")), bytes);
        EXPECT_EQ(std::filesystem::exists(Path("BAD.BAK")), hadBackup);
        EXPECT_EQ(ReadBytes(Path("BAD.BAK")), backup);
    }
}

TEST_F(FamilyCheck, TheDamageTellsWhenTheFileWasLastSaved)
{
    SaveThenChange("BAD.TAX", 1247, NumberValue(dtCurrency, 9));
    const std::string value = FieldRecord(kFamilyCheckTag).text;
    const OpenReport report = Reopen("BAD.TAX");
    ASSERT_EQ(report.code, kOpenDamagedAnswers);
    // "FTBCHECK1 dd/mm/yyyy hh:mm:ss <hex>"
    const std::string savedAt = value.substr(10, 10) + " at " + value.substr(21, 5);
    EXPECT_EQ(report.savedAt, savedAt);
    EXPECT_EQ(OpenFailureText(Path("BAD.TAX"), report),
              "Unable to open file - " + Path("BAD.TAX") +
                  "\nThe family benefit answers in it are damaged: they no longer match the check value written "
                  "when the file was last saved, on " + savedAt + ".");

    // A value too damaged to read its time from: the file's own time stands in.
    PutFieldRecord(kFamilyCheckTag, TextValue("garbled beyond reading"));
    HostSave("WORSE.TAX");
    const std::time_t now = std::time(nullptr);
    const OpenReport worse = Reopen("WORSE.TAX");
    ASSERT_EQ(worse.code, kOpenDamagedAnswers);
    std::tm local{};
    ::localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof day, "%d/%m/%Y", &local);
    EXPECT_EQ(worse.savedAt.rfind(day, 0), 0u) << worse.savedAt;
}

TEST_F(FamilyCheck, ALoadOfWholeAnswersEndsTheReadOnlyMode)
{
    ASSERT_EQ(SaveDataFile(Path("GOOD.TAX")), 0);
    SaveThenChange("BAD.TAX", 1247, NumberValue(dtCurrency, 9));
    ASSERT_EQ(Reopen("BAD.TAX").code, kOpenDamagedAnswers);
    // A file that cannot be read leaves the damaged answers in the store, and the mode with them.
    EXPECT_EQ(ReadDataFile(Path("MISSING.TAX")).code, ENOENT);
    EXPECT_TRUE(FamilyAnswersReadOnly);
    EXPECT_EQ(ReadDataFile(Path("GOOD.TAX")).code, kOpenReadToEnd);
    EXPECT_FALSE(FamilyAnswersReadOnly);
    EXPECT_EQ(SaveDataFile(Path("GOOD.TAX")), 0);
}

}  // namespace
