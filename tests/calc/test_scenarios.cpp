// Whole families saved as data files, checked through the library and through ftbtool's engine
// commands (validate, profile, relevant, payers, derive, --trace).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc_commands.h"
#include "claim_validation.h"
#include "data_file.h"
#include "engine_test.h"
#include "family_profile.h"
#include "maintenance.h"
#include "scenarios.h"

using namespace fixture;
using Json = nlohmann::json;

namespace {

// Written into field 1 and IdentityText before every save, and passed as --identity to every
// command. The wrong-identity case shows that a different text makes the file unreadable.
constexpr const char* kIdentity = "123 456 782";

class ScenarioTests : public EngineTest {
protected:
    // Each test gets its own directory, under FTB_TEST_TMP when it is set and not empty, otherwise
    // under gtest's TempDir. mkdtemp rewrites the XXXXXX of tmpl in place, so dir_ is copied from
    // tmpl only after the call succeeds.
    void SetUp() override
    {
        EngineTest::SetUp();
        const char* base = std::getenv("FTB_TEST_TMP");
        const std::string root = base && *base ? base : ::testing::TempDir();
        std::filesystem::create_directories(root);
        std::string tmpl = root + "/calc.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    // Removes the directory with every saved file and trace page. The base fixture is torn down
    // after this, the reverse of the order in SetUp.
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }

    // Builds the family in a fresh store and saves it as a data file.
    std::string Save(const std::function<void(Family&)>& build, const std::string& name)
    {
        Family f;
        build(f);
        // Field 1 and IdentityText are both set to kIdentity, so the saved file opens only when
        // the commands are given that same identity.
        SetFieldStr(1, kIdentity);
        IdentityText = kIdentity;
        const std::string path = dir_ + "/" + name;
        // EXPECT rather than ASSERT: the path is still returned, and a failed save also shows up
        // in the command that reads it.
        EXPECT_EQ(SaveDataFile(path), 0);
        return path;
    }

    // The exit code and the two streams are kept apart, so tests can require an empty out while a
    // message appears on err.
    struct Result {
        int code;
        std::string out;
        std::string err;
    };
    Result Tool(const std::string& command, std::vector<std::string> args)
    {
        std::ostringstream out;
        std::ostringstream err;
        // The command runs in process, with string streams standing in for standard output and
        // standard error.
        const int code = RunCalcCommand(command, args, out, err);
        return {code, out.str(), err.str()};
    }

    std::string dir_;
};

// --- The separated family ------------------------------------------------------------------------

const Json kSeparatedProfiles = Json::parse(R"([
  {"spouse": 1, "name": "Jo", "start": "01/07/2002", "end": "31/12/2002", "percentage": 60, "dependants": [
    {"number": 1, "name": "Ann", "start": "01/07/2002", "end": "31/12/2002", "code": "", "care": 100},
    {"number": 2, "name": "Ben", "start": "01/07/2002", "end": "31/12/2002", "code": "", "care": 100},
    {"number": 4, "name": "Dan", "start": "01/07/2002", "end": "07/12/2002", "code": "", "care": 100},
    {"number": 5, "name": "Eve", "start": "01/07/2002", "end": "10/10/2002", "code": "B", "care": 100}]},
  {"spouse": 0, "name": "No Spouse", "start": "01/01/2003", "end": "28/02/2003", "percentage": 100, "dependants": [
    {"number": 1, "name": "Ann", "start": "01/01/2003", "end": "28/02/2003", "code": "", "care": 100},
    {"number": 2, "name": "Ben", "start": "01/01/2003", "end": "31/01/2003", "code": "", "care": 100},
    {"number": 2, "name": "Ben", "start": "01/02/2003", "end": "28/02/2003", "code": "S", "care": 100}]},
  {"spouse": 2, "name": "Sam", "start": "01/03/2003", "end": "31/03/2003", "percentage": 100, "dependants": [
    {"number": 1, "name": "Ann", "start": "01/03/2003", "end": "31/03/2003", "code": "", "care": 40},
    {"number": 2, "name": "Ben", "start": "01/03/2003", "end": "31/03/2003", "code": "S", "care": 100},
    {"number": 3, "name": "Cat", "start": "15/03/2003", "end": "31/03/2003", "code": "", "care": 100}]},
  {"spouse": 2, "name": "Sam", "start": "01/05/2003", "end": "30/06/2003", "percentage": 100, "dependants": [
    {"number": 1, "name": "Ann", "start": "01/05/2003", "end": "30/06/2003", "code": "", "care": 100},
    {"number": 2, "name": "Ben", "start": "01/05/2003", "end": "30/06/2003", "code": "S", "care": 100},
    {"number": 3, "name": "Cat", "start": "01/05/2003", "end": "30/06/2003", "code": "", "care": 100}]}
])");

// Alex pays the claimant 10 a day and Ann's 5 a day while the family is under the base rate
// threshold (to 28/02/2003); nothing while Sam's blind-rate pension runs (01/05 - 15/05/2003).
const Json kSeparatedPayers = Json::parse(R"([
  {"payer": 1, "recipient": 0, "start": "01/07/2002", "end": "30/04/2003", "amount": 4255.0},
  {"payer": 1, "recipient": 1, "start": "01/07/2002", "end": "31/12/2002", "amount": 920.0},
  {"payer": 2, "recipient": 0, "start": "01/08/2002", "end": "31/08/2002", "amount": 1550.0},
  {"payer": 1, "recipient": 0, "start": "16/05/2003", "end": "30/06/2003", "amount": 460.0}
])");

// Builds the same JSON shape the profile command prints. Library results and command output are
// then compared against the single kSeparatedProfiles.
Json ProfilesJson(const TAllFamilyProfiles& profiles)
{
    Json all = Json::array();
    for (const TFamilyProfile& p : profiles) {
        Json deps = Json::array();
        for (const TDependantPeriod& d : p.dependants) {
            deps.push_back({{"number", d.number}, {"name", d.name}, {"start", DateText(d.start)}, {"end", DateText(d.end)},
                            {"code", d.code}, {"care", d.care}});
        }
        all.push_back({{"spouse", p.spouseNumber}, {"name", p.spouseName}, {"start", DateText(p.start)},
                       {"end", DateText(p.end)}, {"percentage", p.percentage}, {"dependants", deps}});
    }
    return all;
}

TEST_F(ScenarioTests, SeparatedFamilyThroughTheLibrary)
{
    Family f;
    SeparatedFamily(f);
    EXPECT_EQ(ProfilesJson(BuildFamilyProfiles()), kSeparatedProfiles);
    FieldList lines;
    MaintenanceRelevantDependants(lines);
    // The list holds index=name entries, so Ann, Dan and Eve keep their worksheet positions 0, 3
    // and 4.
    EXPECT_EQ(lines, (FieldList{"0=Ann", "3=Dan", "4=Eve"}));  // Cat is born when Sam's income is too high
    const TPayersArray payers = BuildPayers();
    ASSERT_EQ(payers.size(), 4u);
    // Fields in order are payer, recipient, start, end and amount. This matches the first entry of
    // kSeparatedPayers: payer 1 to the claimant, from the first day of the year to 30 April 2003,
    // 4255.
    EXPECT_EQ(payers[0], (TPayerPeriod{1, 0, kIncomeYearFirstDay, Day(30, 4, 2003), 4255}));
    // ValidateClaim fills lines with any warnings and returns true here; the same family gives
    // empty output from the validate command.
    EXPECT_TRUE(ValidateClaim(lines));
}

TEST_F(ScenarioTests, SeparatedFamilyThroughTheCommands)
{
    const std::string file = Save(SeparatedFamily, "separated.tax");

    // The option stands after the file here and before it for relevant, so both orders are
    // exercised.
    const Result profile = Tool("profile", {file, "--identity", kIdentity});
    EXPECT_EQ(profile.code, 0) << profile.err;
    EXPECT_EQ(Json::parse(profile.out), kSeparatedProfiles);

    const Result relevant = Tool("relevant", {"--identity", kIdentity, file});
    EXPECT_EQ(relevant.code, 0) << relevant.err;
    // The relevant command prints the spouse list and the dependant list together, each as
    // index=name.
    EXPECT_EQ(Json::parse(relevant.out),
              Json::parse(R"({"spouses": ["0=Jo", "1=Sam"], "dependants": ["0=Ann", "3=Dan", "4=Eve"]})"));

    const Result payers = Tool("payers", {file, "--identity", kIdentity});
    EXPECT_EQ(payers.code, 0) << payers.err;
    EXPECT_EQ(Json::parse(payers.out), kSeparatedPayers);

    // A complete family gives exit 0 with nothing on either stream.
    const Result validate = Tool("validate", {file, "--identity", kIdentity});
    EXPECT_EQ(validate.code, 0);
    EXPECT_EQ(validate.out, "");
    EXPECT_EQ(validate.err, "");
}

TEST_F(ScenarioTests, DeriveWritesTheDerivedDataIntoTheFile)
{
    const std::string file = Save(SeparatedFamily, "derive.tax");
    const Result derive = Tool("derive", {file, "--identity", kIdentity});
    ASSERT_EQ(derive.code, 0) << derive.err;

    // The file is reopened into a brand-new store, so the checks see only what derive wrote and
    // nothing left in the store by Save. IdentityText must be set again before OpenDataFile.
    CreateFieldStore();
    ResetRunState();
    IdentityText = kIdentity;
    ASSERT_EQ(OpenDataFile(file), kOpenReadToEnd);
    // Profile worksheet 4 is the fourth profile of kSeparatedProfiles, Sam from 01/05/2003: field
    // 711 holds its start and field 713 its spouse number 2. Worksheet 1 is Jo's spell, with
    // percentage 60 in field 714.
    LoadWorksheetQuiet(groups::kProfiles, 4);
    EXPECT_EQ(GetFieldText(711), "01/05/2003");
    EXPECT_EQ(GetFieldText(713), "2");
    LoadWorksheetQuiet(groups::kProfiles, 1);
    EXPECT_EQ(GetFieldText(714), "60");
    LoadWorksheetQuiet(groups::kClaimantDerived, 1);
    // Pairs of payer and total. Payer 1's 4715 equals 4255 + 460, its two periods with recipient
    // 0. The 920 it pays to recipient 1 is not counted, and payer 2 gives 1550.
    EXPECT_EQ(GetFieldLst(719), (FieldList{"1", "4715", "2", "1550"}));
    LoadWorksheetQuiet(groups::kSpouses, 2);
    EXPECT_TRUE(FieldChecked(1109)) << "Sam is the spouse on 30 June";
    EmptyWorksheetFields();
}

TEST_F(ScenarioTests, IncompleteFamilyWarningsAsLines)
{
    const std::string file = Save(IncompleteFamily, "incomplete.tax");
    const Result validate = Tool("validate", {file, "--identity", kIdentity});
    // Each warning is one line of three tab-separated columns ending with the message. The two
    // maintenance lines carry -1 in the second column.
    EXPECT_EQ(validate.code, kExitWarnings);
    EXPECT_EQ(validate.out, "21\t1\tKim Not in marital status table\n"
                            "27\t0\tDependant age missing\n"
                            "30\t1\tDependant ATI details missing\n"
                            "39\t-1\tMaintenance payers information required\n"
                            "51\t-1\tDependant maintenance information required\n");

    Family f;  // the same through the library
    IncompleteFamily(f);
    FieldList lines;
    EXPECT_FALSE(ValidateClaim(lines));
    // For the same family the library returns 15 lines while the command printed five. The false
    // result matches the command's warning exit code.
    EXPECT_EQ(lines.size(), 15u);
}

TEST_F(ScenarioTests, TheTracePageShowsWhyADayOrAChildFailed)
{
    const std::string file = Save(SeparatedFamily, "trace.tax");
    const std::string page = dir_ + "/trace.html";
    // Adding --trace writes an HTML page next to the normal JSON output. The last check proves
    // that output is unchanged.
    const Result profile = Tool("profile", {file, "--identity", kIdentity, "--trace", page});
    ASSERT_EQ(profile.code, 0) << profile.err;
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    EXPECT_NE(html.find("<!DOCTYPE html>"), std::string::npos);
    // A row names the subject and test kind, the test that failed, and every day range on which it
    // failed; several ranges are joined by ", ".
    EXPECT_NE(html.find("<tr><td>Claimant, test kind 3 (family profile)</td><td>Fao</td><td>01/04/2003 - 30/04/2003</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>Dependant Dan, test kind 3 (family profile)</td><td>Absent Without consent</td>"
                        "<td>08/12/2002 - 31/03/2003, 01/05/2003 - 30/06/2003</td></tr>"),
              std::string::npos);
    // ">=" must appear escaped as &gt;= inside the page.
    EXPECT_NE(html.find("<span class=\"t pass\">Shared care &gt;= 10 %</span>"), std::string::npos)
        << "test names are escaped";
    // The first day Dan fails: Cat is not born yet and Eve has died.
    EXPECT_NE(html.find("<summary>08/12/2002 - failed: Dependant Cat, test kind 3 (family profile): Born; "
                        "Dependant Dan, test kind 3 (family profile): Absent Without consent; "
                        "Dependant Eve, test kind 3 (family profile): Alive</summary>"),
              std::string::npos);
    EXPECT_EQ(Json::parse(profile.out), kSeparatedProfiles) << "the trace changes no result";
}

TEST_F(ScenarioTests, TheSpouseIncomeMessageGoesToTheErrorStreamOnce)
{
    // Field 720 is cleared, so Jo's income is incomplete. The command still succeeds, still lists
    // Ann, and prints the message exactly once, which the whole-string comparison on err proves.
    const std::string file = Save(
        [](Family& f) {
            f.Income(1000);
            f.Spouse("Jo").SpouseIncome(500).Clear(720);
            f.Marital("Jo", kIncomeYearFirstDay, kIncomeYearLastDay);
            f.Child("Ann", Day(1, 1, 2000));
        },
        "message.tax");
    const Result relevant = Tool("relevant", {file, "--identity", kIdentity});
    EXPECT_EQ(relevant.code, 0);
    EXPECT_EQ(relevant.err, "Error: You have not entered some of the income details required for Jo please complete "
                            "this data entry by going to \"Spouse Details\" from the navigation panel at a later stage.\n");
    EXPECT_EQ(Json::parse(relevant.out)["dependants"], Json::parse(R"(["0=Ann"])"));
}

// Every case must leave out empty, return its own exit code and put the message fragment somewhere
// in err. A failure prints the actual err beside the case name.
TEST_F(ScenarioTests, BadArgumentsAndUnreadableFilesFailWithAMessage)
{
    const std::string file = Save(SeparatedFamily, "args.tax");
    struct Case {
        const char* name;
        std::string command;
        std::vector<std::string> args;
        std::string message;
        int code;
    };
    // Usage mistakes give kExitUsage. A missing file and a wrong identity both give
    // kExitUnreadable with the same message. A trace path in a missing folder gives
    // kExitUnwritable.
    const Case cases[] = {
        {"no identity", "profile", {file}, "--identity TEXT is needed", kExitUsage},
        {"identity without a value", "profile", {file, "--identity"}, "--identity needs a value", kExitUsage},
        {"unknown option", "payers", {file, "--identity", kIdentity, "--fast"}, "unknown option --fast", kExitUsage},
        {"two files", "payers", {file, file, "--identity", kIdentity}, "one data file only", kExitUsage},
        {"unknown command", "guess", {file, "--identity", kIdentity}, "unknown command guess", kExitUsage},
        {"missing file", "validate", {dir_ + "/none.tax", "--identity", kIdentity}, "could not be read",
         kExitUnreadable},
        {"wrong identity", "validate", {file, "--identity", "999"}, "could not be read", kExitUnreadable},
        {"trace folder missing", "profile", {file, "--identity", kIdentity, "--trace", dir_ + "/no/such/t.html"},
         "cannot write the trace", kExitUnwritable},
    };
    for (const Case& c : cases) {
        const Result r = Tool(c.command, c.args);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST_F(ScenarioTests, DeriveRefusesALockedFileAndLeavesItAsItWas)
{
    const std::string file = Save(
        [](Family& f) {
            SeparatedFamily(f);  // lodged: the save sets the lock
            f.Str(1478, "15/10/2003").Str(1479, "L123").Str(1490, "10:30");
        },
        "locked.tax");
    // Checked before derive runs, so a save that set no lock fails here instead of being reported
    // as a derive that wrote nothing.
    ASSERT_TRUE(SaveLockSet());
    std::ifstream before(file, std::ios::binary);
    // The whole file is read in binary, byte for byte, so the comparison after derive catches any
    // change at all, including to the length.
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});
    const Result derive = Tool("derive", {file, "--identity", kIdentity});
    // A locked file makes derive fail as unwritable, and the bytes read afterwards must equal
    // those read before.
    EXPECT_EQ(derive.code, kExitUnwritable);
    EXPECT_NE(derive.err.find("locked; nothing was written"), std::string::npos);
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes);
}

}  // namespace
