// ftbtool as a user runs it: JSON in and out, exit codes and messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cipher.h"
#include "data_file.h"
#include "data_format.h"
#include "field_store.h"
#include "run_state.h"
#include "tool_process.h"

using nlohmann::ordered_json;

namespace {

using toolrun::ReadText;
using toolrun::Result;

// Spells the stored bytes of a long double as lowercase hex, two digits a byte (0x0a becomes
// "0a"), so a test can state a number exactly rather than as a rounded double.
std::string Hex(long double v)
{
    std::string s;
    // Two digits plus the terminator snprintf writes.
    char buf[3];
    for (std::uint8_t b : ExtendedToBytes(v)) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        s += buf;
    }
    return s;
}

class Ftbtool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FTB_TEST_TMP, when set and not empty, overrides GoogleTest's temporary folder.
        const char* base = std::getenv("FTB_TEST_TMP");
        std::string root = base && *base ? base : ::testing::TempDir();
        std::filesystem::create_directories(root);
        std::string tmpl = root + "/ftbtool.XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so the string then names the created folder; a
        // failed ASSERT here ends the test before its body runs.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    // Each test gets its own folder, which is removed with everything written into it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Runs the tool through the shell, with standard input taken from a file holding `input` and
    // both outputs captured in files; `prefix` goes before the program, for a command that runs it
    // as another user.
    Result Run(const std::string& args, const std::string& input = "", const std::string& prefix = "")
    {
        {
            std::ofstream in(Path("stdin"), std::ios::binary);
            in << input;
        }
        const std::string cmd = prefix + std::string(FTBTOOL_PATH) + " " + args + " <" + Path("stdin") + " >" + Path("stdout") +
                                " 2>" + Path("stderr");
        // std::system returns the shell's wait status, which is decoded below.
        const int status = std::system(cmd.c_str());
        Result r;
        // A tool killed by a signal reports -1, which matches no expected exit code.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(Path("stdout"));
        r.err = ReadText(Path("stderr"));
        return r;
    }

    std::string dir_;
};

// A store with every kind of record, in the dump's own form.
ordered_json Sample()
{
    // Each number carries its double value for reading and its exact hex for the round trip.
    auto number = [](const char* type, long double v) {
        return ordered_json{{"type", type}, {"value", static_cast<double>(v)}, {"hex", Hex(v)}};
    };
    ordered_json fields = ordered_json::object();
    fields["1"] = {{"type", "dtString"}, {"value", "123 456 782"}};
    fields["5"] = number("dtNumeric", 0);
    fields["9"] = {{"type", "dtCheckbox"}, {"value", true}};
    fields["96"] = number("dtCurrency", 52345.5L);
    fields["126"] = number("dtCurrencyCnt", -17.25L);
    // Non-ASCII text checks the conversion between UTF-8 in the JSON and Windows-1252 in the file.
    fields["300"] = {{"type", "dtSmallStr"}, {"value", "Café"}};
    fields["301"] = {{"type", "dtString"}, {"value", "“Quoted” – €5 and Œuvre"}};
    // A list with an empty item checks that empty strings survive the round trip.
    fields["399"] = {{"type", "dtList"}, {"value", {"first", "", "third ü"}}};
    ordered_json rows = ordered_json::array();
    auto row = [](int ws, int tag, ordered_json v) {
        ordered_json r{{"ws", ws}, {"tag", tag}};
        for (auto& [k, x] : v.items())
            r[k] = x;
        return r;
    };
    // Rows are not in tag order within a worksheet, so the round trip also shows that the tool
    // keeps them as given.
    rows.push_back(row(1, 1102, number("dtCurrency", 1000)));
    rows.push_back(row(1, 1101, {{"type", "dtSmallStr"}, {"value", "07/08/02"}}));
    rows.push_back(row(1, 710, {{"type", "dtString"}, {"value", "Worksheet No 1"}}));
    rows.push_back(row(2, 1105, {{"type", "dtCheckbox"}, {"value", true}}));
    rows.push_back(row(2, 1104, {{"type", "dtList"}, {"value", {"01/07/2002", "30/06/2003"}}}));
    // An empty list checks that nothing is lost or invented for it.
    rows.push_back(row(2, 1103, {{"type", "dtList"}, {"value", ordered_json::array()}}));
    rows.push_back(row(2, 1106, number("dtNumeric", 3)));
    // The worksheet field holds its rows instead of a value.
    fields["773"] = {{"type", "dtWorksheet"}, {"rows", rows}};
    fields["960"] = number("dtCurrency", 60012);
    fields["1300"] = {{"type", "dtSmallStr"}, {"value", "EI"}};
    // The last history entry is section 78 times 100 plus item 12, which gives 7812.
    return ordered_json{{"section", 78}, {"item", 12}, {"history", {7803, 7804, 7812}}, {"fields", fields}};
}

// Matches field 1 of Sample, which write requires (see the case "identity not in field 1").
const std::string kId = "--identity '123 456 782'";

// A dump without the check value of the family benefit answers, which each save writes afresh
// with its time.
ordered_json WithoutCheck(const std::string& dump)
{
    ordered_json j = ordered_json::parse(dump);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(j["fields"]["1296"]["value"].get<std::string>().rfind("FTBCHECK1 ", 0), 0u);
    // Sample has no field 1296, so it is removed before comparing.
    j["fields"].erase("1296");
    return j;
}

TEST_F(Ftbtool, WriteThenDumpGivesTheSameJsonBack)
{
    const ordered_json sample = Sample();
    const Result w = Run("write " + Path("A.TAX") + " " + kId, sample.dump(2));
    ASSERT_EQ(w.code, 0) << w.err;
    const Result d = Run("dump " + Path("A.TAX") + " " + kId);
    ASSERT_EQ(d.code, 0) << d.err;
    EXPECT_EQ(WithoutCheck(d.out), sample);
    // Comparing the indented text also checks that keys and rows come back in the order written.
    EXPECT_EQ(WithoutCheck(d.out).dump(2), sample.dump(2));

    // And once more through the tool's own output.
    ASSERT_EQ(Run("write " + Path("B.TAX") + " " + kId, d.out).code, 0);
    // The second file's check value differs from the first's, so both sides drop theirs.
    EXPECT_EQ(WithoutCheck(Run("dump " + Path("B.TAX") + " " + kId).out), WithoutCheck(d.out));
}

TEST_F(Ftbtool, NumbersTakeHexBeforeValue)
{
    ordered_json in{{"fields",
                     {{"1", {{"type", "dtSmallStr"}, {"value", "42"}}},
                      {"20", {{"type", "dtCurrency"}, {"value", 1.0}, {"hex", Hex(2.0L)}}},
                      {"21", {{"type", "dtCurrencyCnt"}, {"value", 0.1}}}}}};
    ASSERT_EQ(Run("write " + Path("A.TAX") + " --identity 42", in.dump()).code, 0);
    const Result d = Run("dump " + Path("A.TAX") + " --identity=42");
    ASSERT_EQ(d.code, 0) << d.err;
    const ordered_json out = ordered_json::parse(d.out);
    // Field 20 was given 1.0 with the hex of 2.0, and the dump shows 2.0: the hex wins.
    EXPECT_EQ(out["fields"]["20"]["value"], 2.0);
    EXPECT_EQ(out["fields"]["21"]["value"], 0.1);
    // Without hex, the value is taken as a double and widened, so its hex is that of 0.1 as a
    // double.
    EXPECT_EQ(out["fields"]["21"]["hex"], Hex(static_cast<long double>(0.1)));
    // Field 960 appears though the input lacks it, and the absent section reads as 0.
    EXPECT_EQ(out["fields"]["960"]["value"], 60012.0);
    EXPECT_EQ(out["section"], 0);
}

TEST_F(Ftbtool, NewHoldsTheIdentityAndWhatEverySaveWrites)
{
    ASSERT_EQ(Run("new " + Path("N.TAX") + " --identity 'Jo 987'").code, 0);
    // Only the digits key the file, so 987 opens what was made with 'Jo 987'.
    const Result d = Run("dump " + Path("N.TAX") + " --identity 987");
    ASSERT_EQ(d.code, 0) << d.err;
    const ordered_json out = ordered_json::parse(d.out);
    std::vector<std::string> tags;
    for (const auto& [tag, field] : out["fields"].items())
        tags.push_back(tag);
    // Exactly these tags, in this order: the identity and what every save adds.
    EXPECT_EQ(tags, (std::vector<std::string>{"1", "960", "1296", "1300"}));
    EXPECT_EQ(out["fields"]["1"]["value"], "Jo 987");
    EXPECT_EQ(out["history"], ordered_json::array());

    const Result again = Run("new " + Path("N.TAX") + " --identity 987");
    // new will not overwrite an existing file and exits 4, the code the save failures below also
    // give.
    EXPECT_EQ(again.code, 4);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);
}

TEST_F(Ftbtool, ExitCodesAndMessages)
{
    ASSERT_EQ(Run("new " + Path("A.TAX") + " " + kId).code, 0);
    {
        // Three bytes, too short to be a data file, for the case "not a data file".
        std::ofstream(Path("SHORT.TAX")) << "abc";
    }
    // One copy of Sample per refused case, each wrong in one respect.
    ordered_json locked = Sample();
    locked["fields"]["1453"] = {{"type", "dtSmallStr"}, {"value", "999999999"}};
    ordered_json badType = Sample();
    badType["fields"]["5"]["type"] = "dtMoney";
    ordered_json longSmall = Sample();
    // Ten characters, one more than the small-string limit of 9 that the message names.
    longSmall["fields"]["300"]["value"] = "ten chars!";
    ordered_json badTag = Sample();
    badTag["fields"]["2000"] = {{"type", "dtCheckbox"}, {"value", true}};
    ordered_json notCp1252 = Sample();
    // U+2603 has no Windows-1252 byte, and the message names it.
    notCp1252["fields"]["301"]["value"] = "snow \u2603";
    ordered_json otherIdentity = Sample();
    otherIdentity["fields"]["1"]["value"] = "999";

    // The codes seen below: 2 for bad arguments or input, 3 when a file does not open, 4 when a
    // file cannot be saved.
    struct Case {
        const char* name;
        std::string args;
        std::string input;
        int code;
        std::string message;  // part of standard error
    };
    const Case cases[] = {
        {"no arguments", "", "", 2, "no command"},
        {"unknown command", "list " + Path("A.TAX") + " " + kId, "", 2, "unknown command list"},
        {"no identity", "dump " + Path("A.TAX"), "", 2, "--identity TEXT is needed"},
        {"two files", "dump " + Path("A.TAX") + " " + Path("B.TAX") + " " + kId, "", 2, "one data file only"},
        {"not JSON", "write " + Path("W.TAX") + " " + kId, "{\"fields\":", 2, "not valid JSON"},
        {"unknown type", "write " + Path("W.TAX") + " " + kId, badType.dump(), 2, "unknown type \"dtMoney\""},
        {"small string too long", "write " + Path("W.TAX") + " " + kId, longSmall.dump(), 2, "longer than 9"},
        {"tag out of range", "write " + Path("W.TAX") + " " + kId, badTag.dump(), 2, "1 to 1999"},
        {"character outside the code page", "write " + Path("W.TAX") + " " + kId, notCp1252.dump(), 2, "U+2603"},
        {"identity not in field 1", "write " + Path("W.TAX") + " " + kId, otherIdentity.dump(), 2, "field 1"},
        {"missing file", "dump " + Path("NONE.TAX") + " " + kId, "", 3,
         "Unable to open file - " + Path("NONE.TAX") + "\nftbtool: There is no such file."},
        {"wrong identity", "dump " + Path("A.TAX") + " --identity 1", "", 3, "Unable to open file - " + Path("A.TAX")},
        {"not a data file", "dump " + Path("SHORT.TAX") + " " + kId, "", 3, "Invalid file format"},
        {"accept-damage is dump's own", "validate " + Path("A.TAX") + " " + kId + " --accept-damage", "", 2,
         "unknown option --accept-damage"},
        {"folder missing", "write " + Path("no/W.TAX") + " " + kId, Sample().dump(), 4,
         "Unable to save file - " + Path("no/W.TAX") + " (No such file or directory)"},
        {"locked", "write " + Path("W.TAX") + " " + kId, locked.dump(), 4, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Run(c.args, c.input);
        EXPECT_EQ(r.code, c.code);
        // Each message need only appear somewhere in standard error.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A failed command writes nothing to standard output.
        if (c.code != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
    // None of the refused writes left a file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("W.TAX")));
}

// Each kind of file that does not open: exit code 3 and the reason under "Unable to open file".
TEST_F(Ftbtool, BadFilesAreRefusedWithTheirReason)
{
    const std::string good = Path("GOOD.TAX");
    ASSERT_EQ(Run("write " + good + " " + kId, Sample().dump()).code, 0);
    const std::string bytes = ReadText(good);
    // Writes the files in binary so the bytes land unchanged.
    auto put = [&](const std::string& name, const std::string& contents) {
        std::ofstream(Path(name), std::ios::binary) << contents;
    };
    put("EMPTY.TAX", "");
    put("SEVEN.TAX", "1234567");
    std::string random(1024, '\0');
    std::uint32_t seed = 7;
    // A fixed-seed linear congruential sequence, keeping its top byte, so the same 1024 bytes are
    // written on every run.
    for (char& c : random)
        c = char((seed = seed * 1103515245u + 12345u) >> 24);
    put("RANDOM.TAX", random);
    // 100 bytes is 12 blocks of 8 and 4 more.
    put("CUT.TAX", bytes.substr(0, 100));
    put("LOCKED.TAX", bytes);
    ::chmod(Path("LOCKED.TAX").c_str(), 0);
    // A dependant's row changed behind the check value's back, as a faulty copy would.
    CreateFieldStore();
    IdentityText = "123 456 782";
    // Reads the good file into this process's store under the same identity the tool is given.
    ASSERT_EQ(ReadDataFile(good).code, kOpenReadToEnd);
    FieldValue dependants = FieldRecord(773);
    // Sets the first row's number to 3 and enciphers the data again under the key of the
    // identity's digits; the case "damaged answers" shows the tool then finds that the answers no
    // longer match the check value.
    dependants.rows->front().number = 3;
    PutFieldRecord(773, dependants);
    const SecureBytes damaged = EncipherBytes(BuildPlainData(), MakeKey(KeyDigits(IdentityText)));
    put("DAMAGED.TAX", std::string(damaged.begin(), damaged.end()));
    // Frees the store and resets the run state so this process's globals do not carry into later
    // tests.
    FreeFieldStore();
    ResetRunState();
    // The superuser reads any file: the unreadable one is tried as nobody.
    const std::string asNobody = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";

    struct Case {
        const char* name;
        std::string file;
        std::string prefix;
        std::string options;
        int code;
        std::string reason;  // the second line; "" for none
    };
    // Random bytes and a wrong identity both get this one reason.
    const std::string identity = "It does not open with this taxpayer's identity: it was saved under another "
                                 "identity, it is not a tax return file, or it is damaged.";
    const Case cases[] = {
        {"missing", "NONE.TAX", "", kId, 3, "There is no such file."},
        {"unreadable", "LOCKED.TAX", asNobody, kId, 3, "You do not have permission to read it."},
        {"empty", "EMPTY.TAX", "", kId, 3, "Invalid file format: the file is empty, so it is not a tax return file."},
        {"7 bytes", "SEVEN.TAX", "", kId, 3,
         "Invalid file format: the file holds only 7 bytes, less than one block of 8, so it is not a tax return file."},
        {"random", "RANDOM.TAX", "", kId, 3, identity},
        {"truncated", "CUT.TAX", "", kId, 3,
         "Invalid file format: its 100 bytes are not a whole number of blocks of 8, so it is not a tax return file, "
         "or it has been cut short."},
        {"wrong identity", "GOOD.TAX", "", "--identity 1", 3, identity},
        {"damaged answers", "DAMAGED.TAX", "", kId, 3,
         "The family benefit answers in it are damaged: they no longer match the check value written when the file "
         "was last saved, on "},
        {"damaged answers accepted", "DAMAGED.TAX", "", kId + " --accept-damage", 0,
         "The family benefit answers in it are damaged"},
        {"good", "GOOD.TAX", "", kId, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Path(c.file);
        // The prefix, if any, runs the tool as another user.
        const Result r = Run("dump " + file + " " + c.options, "", c.prefix);
        EXPECT_EQ(r.code, c.code) << r.err;
        // A good file opens with nothing on standard error.
        if (c.reason.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            // Standard error must begin with these two lines; the damaged case goes on with the
            // save time, so only its start is compared.
            EXPECT_EQ(r.err.rfind("ftbtool: Unable to open file - " + file + "\nftbtool: " + c.reason, 0), 0u) << r.err;
        }
        if (c.code == 0) {
            EXPECT_EQ(ordered_json::parse(r.out)["fields"]["1"]["value"], "123 456 782");
        } else {
            EXPECT_EQ(r.out, "");
        }
    }
    // Without --accept-damage, the refusal also tells how to dump anyway.
    const Result refused = Run("dump " + Path("DAMAGED.TAX") + " " + kId);
    EXPECT_NE(refused.err.find("ftbtool: damaged: --accept-damage dumps the answers as they are\n"), std::string::npos);
    // The engine's commands calculate nothing from damaged answers, and say why.
    const Result validate = Run("validate " + Path("DAMAGED.TAX") + " " + kId);
    // validate refuses the damaged file with code 3, though dump can be told to accept it.
    EXPECT_EQ(validate.code, 3);
    EXPECT_EQ(validate.err.rfind("ftbtool: The family benefit answers in it are damaged", 0), 0u) << validate.err;
}

// Every command reads the identity alike: "--identity TEXT" or "--identity=TEXT", before or after
// the file, UTF-8 on the command line and Windows-1252 in the file (whose key is its digits).
TEST_F(Ftbtool, EveryCommandTakesTheIdentityInBothForms)
{
    const std::string file = Path("ID.TAX");
    // The file holds 'Zoë 42' in field 1, keyed by its digits 42.
    ASSERT_EQ(Run("new " + file + " --identity='Zoë 42'").code, 0);

    struct Case {
        const char* name;
        std::string args;
        int code;
        std::string out;  // part of standard output ("" = nothing checked)
        std::string err;  // part of standard error ("" = must be empty)
    };
    const Case cases[] = {
        {"dump, separate value", "dump " + file + " --identity 'Zoë 42'", 0, "\"value\": \"Zoë 42\"", ""},
        {"dump, joined value", "dump " + file + " --identity='Zoë 42'", 0, "\"value\": \"Zoë 42\"", ""},
        {"dump, identity first", "dump --identity=42 " + file, 0, "\"value\": \"Zoë 42\"", ""},
        {"profile, separate value", "profile " + file + " --identity 'Zoë 42'", 0, "[]", ""},
        {"profile, joined value before the file", "profile --identity='Zoë 42' " + file, 0, "[]", ""},
        {"relevant, joined value", "relevant " + file + " --identity=42", 0, "\"dependants\": []", ""},
        {"payers, joined trace too", "payers " + file + " --identity=42 --trace=" + Path("T.html"), 0, "[]", ""},
        {"validate, joined value", "validate " + file + " --identity=42", 1, "Maintenance payers information required",
         ""},
        {"explain, joined value", "explain " + file + " --identity=42", 0, "How your claim is assessed", ""},
        {"explain, separate value", "explain " + file + " --identity 42", 0, "How your claim is assessed", ""},
        {"an empty joined value keys nothing", "relevant " + file + " --identity=", 3, "", "could not be read"},
        {"a value missing at the end", "explain " + file + " --identity", 2, "", "--identity needs a value"},
        {"dump, outside the code page", "dump " + file + " --identity 'snow ☃'", 2, "", "U+2603"},
        {"explain, outside the code page", "explain " + file + " --identity=snow☃", 2, "", "U+2603"},
        {"dump takes no trace", "dump " + file + " --identity=42 --trace=" + Path("D.html"), 2, "",
         "--trace is for the engine commands only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // find of an empty string returns 0, so an empty `out` always passes.
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
        // Argument errors write nothing to standard output.
        if (c.code == 2) {
            EXPECT_EQ(r.out, "");
        }
    }
    // payers wrote its trace page; dump, which refuses --trace, wrote none.
    EXPECT_TRUE(std::filesystem::exists(Path("T.html")));
    EXPECT_FALSE(std::filesystem::exists(Path("D.html")));
}

// Amounts read the same in the account and in the trace page; the JSON of payers carries them as
// numbers rounded to cents.
TEST_F(Ftbtool, AmountsInOneForm)
{
    // A store with only the identity, one income and one maintenance payer, written through the
    // tool.
    ordered_json store = {{"section", 78}, {"item", 58}, {"history", ordered_json::array()}, {"fields", ordered_json::object()}};
    // Money is given by hex alone, so the value in the file comes from the exact bytes.
    auto money = [](long double v) { return ordered_json{{"type", "dtCurrency"}, {"hex", Hex(v)}}; };
    store["fields"]["1"] = {{"type", "dtString"}, {"value", "42"}};
    store["fields"]["96"] = money(20000);
    store["fields"]["1264"] = {{"type", "dtList"}, {"value", {"Alex"}}};
    // The list holds payer, start, end and amount, as the explain line below reads them back.
    store["fields"]["1261"] = {{"type", "dtList"}, {"value", {"Alex", "01/07/2002", "30/06/2003", "1234.56"}}};
    const std::string file = Path("M.TAX");
    ASSERT_EQ(Run("write " + file + " --identity=42", store.dump()).code, 0);

    const Result explain = Run("explain " + file + " --identity=42 --trace=" + Path("E.html"));
    EXPECT_EQ(explain.code, 0) << explain.err;
    // Whole dollars show without cents and with a thousands separator.
    EXPECT_NE(explain.out.find("Your adjusted taxable income: $20,000."), std::string::npos) << explain.out;
    EXPECT_NE(explain.out.find("Maintenance from Alex to you counted from 01/07/2002 to 30/06/2003: $1,234.56."),
              std::string::npos)
        << explain.out;
    // The trace page writes the same amount in the same form.
    EXPECT_NE(ReadText(Path("E.html")).find("Family ATI $20,000"), std::string::npos);

    const Result payers = Run("payers " + file + " --identity=42");
    EXPECT_EQ(payers.code, 0) << payers.err;
    // The payers JSON gives the amount as a number, not text.
    EXPECT_EQ(ordered_json::parse(payers.out).at(0).at("amount"), 1234.56);
}

}  // namespace

// `ftbtool help`, `--help` and `-h` print the usage on standard output and succeed; `help COMMAND`
// (or COMMAND --help) explains that command with an example, which the README shows as well.
TEST_F(Ftbtool, HelpExplainsEveryCommand)
{
    const Result usage = Run("help");
    EXPECT_EQ(usage.code, 0);
    EXPECT_EQ(usage.err, "");
    EXPECT_NE(usage.out.find("usage: ftbtool COMMAND"), std::string::npos);
    // The usage ends with the exit codes, whose heading stops the command scan below.
    EXPECT_NE(usage.out.find("exit codes:\n  0  done"), std::string::npos);
    // Both aliases must print the same usage text byte for byte.
    for (const char* alias : {"--help", "-h"}) {
        const Result r = Run(alias);
        EXPECT_EQ(r.code, 0) << alias;
        EXPECT_EQ(r.out, usage.out) << alias;
    }

    std::vector<std::string> commands;
    std::istringstream lines(usage.out);
    // Command lines are those before "exit codes:" that are indented by exactly two spaces; the
    // name ends at the next space, so "  dump FILE" gives "dump", and with no space substr runs to
    // the line's end.
    for (std::string line; std::getline(lines, line) && line != "exit codes:";) {
        if (line.starts_with("  ") && line.size() > 2 && line[2] != ' ')
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    // Each of these must be listed; any further listed commands are checked below as well.
    for (const char* expected : {"dump", "write", "new", "validate", "profile", "relevant", "payers", "derive", "explain",
                                 "year", "summary", "check"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end()) << expected;

    const std::string readme = ReadText(FTB_README_PATH);
    // An unreadable or empty README fails at once rather than failing each command's check.
    ASSERT_FALSE(readme.empty());
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const Result help = Run("help " + command);
        EXPECT_EQ(help.code, 0);
        // Each command's help opens with its own usage line and holds an indented example.
        EXPECT_TRUE(help.out.starts_with("usage: ftbtool " + command + " ")) << help.out;
        EXPECT_NE(help.out.find("example:\n  ftbtool " + command + " "), std::string::npos) << help.out;
        // COMMAND --help must print exactly what help COMMAND prints.
        EXPECT_EQ(Run(command + " --help").out, help.out);
        EXPECT_NE(readme.find("ftbtool " + command + " "), std::string::npos) << "no example in the README";
    }

    const Result unknown = Run("help list");
    // An unknown command after help is an argument error, code 2, with nothing on standard output.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("unknown command list"), std::string::npos);
}
