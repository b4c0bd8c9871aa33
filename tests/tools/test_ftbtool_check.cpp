// ftbtool check over a practice's client list, run as a program: every kind of client file, the
// same report whatever the number of workers, and no client file touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "check_report.h"
#include "client_check.h"
#include "client_list.h"
#include "cipher.h"
#include "data_file.h"
#include "data_format.h"
#include "field_store.h"
#include "ftbtool_check.h"
#include "run_state.h"
#include "scenarios.h"
#include "tool_process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using toolrun::ReadText;
using toolrun::Result;

// Truncates and rewrites the whole file in binary mode, so a shorter text, as in the truncation
// cases below, leaves none of the earlier bytes behind.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Wraps each argument in single quotes so the shell passes names with spaces, commas, ampersands
// and accents as one word.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The time every fixture file carries, so the report's "saved" column is known.
constexpr timespec kSavedAt{1060853400, 123456789};  // 2003-08-14 09:30:00 UTC

// Rebuilds the one details string a report row is compared with. The reason comes first, then each
// warning as "screen N: text", with the person in parentheses when the warning names one, all
// joined by " | ". For example, a row with no reason and one screen 7827 warning naming Nobody
// gives "screen 7827: Dependant age missing (Nobody)".
std::string Details(const json& row)
{
    std::string text = row.value("reason", "");
    for (const json& w : row["warnings"]) {
        text += (text.empty() ? "" : " | ") + std::string("screen ") + std::to_string(w["screen"].get<int>()) + ": " +
                w["text"].get<std::string>();
        if (w.contains("person")) text += " (" + w["person"].get<std::string>() + ")";
    }
    return text;
}

// One row the report should hold, kept in the same order as the lines added to the list.
struct Expected {
    std::string file;     // as the list writes it
    std::string state;
    std::string details;  // reason, or the warnings joined by " | "
    std::string holdings; // "spouses/children/payers/maintenance", empty when the file did not open
};

class FtbtoolCheck : public ::testing::Test {
protected:
    // Makes one folder for the whole suite, below FTB_TEST_TMP when that is set and not empty,
    // else below the test framework's temporary folder. mkdtemp fills in the six X's, so separate
    // runs never share files. Every test of the suite sees the files of the tests before it, so
    // each test works in its own subfolder.
    static void SetUpTestSuite()
    {
        const char* base = std::getenv("FTB_TEST_TMP");
        const std::string root = base && *base ? base : ::testing::TempDir();
        fs::create_directories(root);
        std::string tmpl = root + "/ftbcheck.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static std::string Path(const std::string& name) { return dir_ + "/" + name; }

    // Runs the built tool through the shell in the suite folder. TZ=UTC fixes how the "saved"
    // times are printed, and standard input comes from /dev/null so the tool never waits on input.
    static Result Run(const std::vector<std::string>& args)
    {
        std::string cmd = "TZ=UTC " + std::string(FTBTOOL_PATH);
        for (const std::string& a : args) cmd += " " + Quoted(a);
        return toolrun::RunShell(cmd + " </dev/null", dir_);
    }

    // A family saved under `identity` into `name` below the test folder, as the store saves it.
    static void SaveFamily(const std::string& name, const std::string& identity,
                           const std::function<void(fixture::Family&)>& build, int section = 0, int item = 0)
    {
        // Creates any subfolder the name holds before anything is built or saved.
        fs::create_directories(fs::path(Path(name)).parent_path());
        fixture::Family f;
        build(f);
        // The identity is written into field 1 after `build` has run, so it overrides whatever the
        // builder left there. Section and item set the screen the file is saved on; the no-claim
        // cases pass 80 or 79 with item 1.
        SetFieldStr(1, identity);
        ScreenSection = section;
        ScreenItem = item;
        ASSERT_EQ(SaveDataFile(Path(name)), 0) << name;
    }

    // Shared by every test of the suite; being inline static, it needs no definition elsewhere.
    static inline std::string dir_;
};

// Formats n as three zero-padded digits after a fixed prefix: Identity(7) gives "123 456 007" and
// Identity(124) gives "123 456 124".
std::string Identity(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "123 456 %03d", n);
    return text;
}

TEST_F(FtbtoolCheck, EveryKindOfClientFileGivesItsRowAndNoFileIsTouched)
{
    std::vector<std::string> list = {"# clients of the practice", "File,Identity", ""};
    std::vector<Expected> expected;
    // Two spouses, five children, two payers; maintenance 3650 + 3100 x 50% + 920 + 1825 + 2000 x 75%.
    const std::string separated = "2/5/2/9445.00";
    // Keeps list lines and expected rows in step, because the report's rows are compared with
    // `expected` by position.
    const auto add = [&](const std::string& line, Expected e) {
        list.push_back(line);
        expected.push_back(std::move(e));
    };

    // n runs on across every group, so each file gets its own identity. Every list line carries
    // the identity its file was saved under, except in the wrong-identity group.
    int n = 0;
    for (int i = 0; i < 10; ++i, ++n) {
        const std::string name = "complete/client" + std::to_string(i) + ".tax";
        SaveFamily(name, Identity(n), fixture::SeparatedFamily);
        add(name + "," + Identity(n), {name, "complete", "", separated});
    }
    const std::string kIncomplete = "screen 7821: Kim Not in marital status table | screen 7827: Dependant age missing "
                                    "(Nobody) | screen 7830: Dependant ATI details missing (Teen) | screen 7839: "
                                    "Maintenance payers information required | screen 7851: Dependant maintenance "
                                    "information required";
    for (int i = 0; i < 8; ++i, ++n) {
        const std::string name = "todo/client" + std::to_string(i) + ".tax";
        SaveFamily(name, Identity(n), fixture::IncompleteFamily);
        // These list lines quote both fields; the report still gives the file name without quotes.
        add("\"" + name + "\",\"" + Identity(n) + "\"", {name, "to do", kIncomplete, "2/3/0/0.00"});
    }
    // An empty family; the only warning expected is the screen 7839 one.
    SaveFamily("todo/fresh.tax", Identity(n), [](fixture::Family&) {});
    add("todo/fresh.tax," + Identity(n++), {"todo/fresh.tax", "to do", "screen 7839: Maintenance payers information required", "0/0/0/0.00"});
    // Maintenance for 1 January to 31 December 2002: the 184 days from 1 July count.
    SaveFamily("todo/prorated.tax", Identity(n), [](fixture::Family& f) {
        f.Table(1264, {"Alex", " "});
        // Only the 184 days from 1 July to 31 December 2002 fall in the year, so 3650 x 184 / 365
        // = 1840. The second row ends on 30 June 2002 and adds nothing, leaving one payer and
        // 1840.00.
        f.Row(1261, {"Alex", fixture::Text(fixture::Day(1, 1, 2002)), fixture::Text(fixture::Day(31, 12, 2002)), "3650"});
        f.Row(1261, {"Alex", fixture::Text(fixture::Day(1, 1, 2002)), fixture::Text(fixture::Day(30, 6, 2002)), "999"});
    });
    add("todo/prorated.tax," + Identity(n++),
        {"todo/prorated.tax", "to do", "screen 7843: Spousal maintenance information required", "0/0/1/1840.00"});
    // "No" on the opening screens: everything deleted and the interview left for the next section.
    SaveFamily("noclaim/ineligible.tax", Identity(n), [](fixture::Family& f) { f.Income(30000); }, 80, 1);
    add("noclaim/ineligible.tax," + Identity(n++), {"noclaim/ineligible.tax", "no claim", "", "0/0/0/0.00"});
    SaveFamily("noclaim/departed.tax", Identity(n), [](fixture::Family& f) { f.Income(30000); }, 79, 1);
    add("noclaim/departed.tax," + Identity(n++), {"noclaim/departed.tax", "no claim", "", "0/0/0/0.00"});
    SaveFamily("noclaim/nonresident.tax", Identity(n), [](fixture::Family& f) { f.Check(1267); }, 80, 1);
    add("noclaim/nonresident.tax," + Identity(n++), {"noclaim/nonresident.tax", "no claim", "", "0/0/0/0.00"});
    // Left for later with the answers kept: the claim is judged as it stands.
    SaveFamily("noclaim/later.tax", Identity(n), fixture::SeparatedFamily, 80, 1);
    add("noclaim/later.tax," + Identity(n++), {"noclaim/later.tax", "complete", "", separated});
    for (int i = 0; i < 2; ++i, ++n) {
        const std::string name = "lodged/client" + std::to_string(i) + ".tax";
        SaveFamily(name, Identity(n), [](fixture::Family& f) {
            fixture::IncompleteFamily(f);
            // The same three fields on top of the incomplete family turn its row into
            // "locked/lodged" with no warnings. The holdings stay those of the incomplete family.
            f.Str(1478, "14/08/2003").Str(1479, "R0042").Str(1490, "09:30");
        });
        add(name + "," + Identity(n), {name, "locked/lodged", "", "2/3/0/0.00"});
    }
    for (int i = 0; i < 3; ++i, ++n) {
        const std::string name = "wrongid/client" + std::to_string(i) + ".tax";
        SaveFamily(name, Identity(n), fixture::SeparatedFamily);
        // The list carries the identity of n + 100, while the file was saved under n, so it is
        // keyed with the wrong digits.
        add(name + "," + Identity(n + 100), {name, "cannot open", "wrong identity or damaged", ""});
    }
    // A byte flipped in a record the reader then refuses; the records before it do not make a claim.
    SaveFamily("damaged/flipped.tax", Identity(n), fixture::SeparatedFamily);
    {
        const std::string path = Path("damaged/flipped.tax");
        const std::string good = ReadText(path);
        bool refused = false;
        // Tries one byte every 8 bytes, from offset 96 and short of the last 16 bytes, until the
        // reader returns kOpenBadRecord. Each try starts from the good bytes, so only one byte
        // differs, and the file keeps the first flip that is refused.
        for (std::size_t at = 96; at + 16 < good.size() && !refused; at += 8) {
            std::string bad = good;
            bad[at] = static_cast<char>(bad[at] ^ 0x5A);
            WriteText(path, bad);
            // Reading in the test process needs a fresh field store and the identity the file was
            // saved under.
            CreateFieldStore();
            IdentityText = Identity(n);
            refused = OpenClientFileReadOnly(path) == kOpenBadRecord;
        }
        ASSERT_TRUE(refused) << "no flipped byte that the reader refuses";
    }
    add("damaged/flipped.tax," + Identity(n++), {"damaged/flipped.tax", "cannot open", "damaged", ""});
    // Whole, but an answer changed after the save that stamped its check value.
    SaveFamily("damaged/answer.tax", Identity(n), fixture::SeparatedFamily);
    {
        CreateFieldStore();
        IdentityText = Identity(n);
        // The file must first read to the end, so the only damage is the answer changed below.
        ASSERT_EQ(OpenClientFileReadOnly(Path("damaged/answer.tax")), kOpenReadToEnd);
        SetFieldVal(1248, 999);
        // The changed answers are enciphered with the key from the same identity's digits and
        // written over the file. The row for this file is still expected as "damaged".
        const SecureBytes bytes = EncipherBytes(BuildPlainData(), MakeKey(KeyDigits(IdentityText)));
        WriteText(Path("damaged/answer.tax"), std::string(bytes.begin(), bytes.end()));
        FreeFieldStore();
    }
    add("damaged/answer.tax," + Identity(n++), {"damaged/answer.tax", "cannot open", "damaged", ""});
    // Cut on a cipher block, and part-way into one.
    for (const auto& [name, keep, reason] : std::vector<std::tuple<std::string, double, std::string>>{
             {"truncated/blocks.tax", 0.5, "damaged"}, {"truncated/mid.tax", 0.7, "not a return file"}}) {
        SaveFamily(name, Identity(n), fixture::SeparatedFamily);
        const std::string whole = ReadText(Path(name));
        // Example: for a 1000-byte file, 0.5 keeps 500, rounded down to 496, which is whole 8-byte
        // blocks and expects "damaged". 0.7 keeps 700, rounded to 696, plus 3 gives 699, part-way
        // into a block, which expects "not a return file".
        std::size_t size = static_cast<std::size_t>(static_cast<double>(whole.size()) * keep);
        size = reason == "damaged" ? size / 8 * 8 : size / 8 * 8 + 3;
        WriteText(Path(name), whole.substr(0, size));
        add(name + "," + Identity(n++), {name, "cannot open", reason, ""});
    }
    fs::create_directories(Path("other"));
    // Plain text that only carries the .tax ending.
    WriteText(Path("other/letter.tax"), "Dear client, please find enclosed your return.\n");
    add("other/letter.tax," + Identity(n++), {"other/letter.tax", "cannot open", "not a return file", ""});
    // A folder named like a client file.
    fs::create_directories(Path("other/folder.tax"));
    add("other/folder.tax," + Identity(n++), {"other/folder.tax", "cannot open", "not a return file", ""});
    // Root reads any file: there the case cannot arise.
    const bool canDenyReading = ::geteuid() != 0;
    if (canDenyReading) {
        SaveFamily("other/private.tax", Identity(n), fixture::SeparatedFamily);
        // Mode 0 takes every permission away, so the open fails for a user other than root; the
        // "cannot open" count below rises by one for it.
        ASSERT_EQ(::chmod(Path("other/private.tax").c_str(), 0), 0);
        add("other/private.tax," + Identity(n++), {"other/private.tax", "cannot open", "unreadable", ""});
    }
    // A named pipe is expected as "not a return file" and, like the folder, with no saved time.
    // Both snapshots skip it, since they take only regular files.
    ASSERT_EQ(::mkfifo(Path("other/pipe.tax").c_str(), 0600), 0);
    add("other/pipe.tax," + Identity(n++), {"other/pipe.tax", "cannot open", "not a return file", ""});
    // Neither file exists; the space in the second name is part of the file name.
    add("gone/missing.tax," + Identity(n++), {"gone/missing.tax", "cannot open", "missing", ""});
    add("gone/also missing.tax," + Identity(n++), {"gone/also missing.tax", "cannot open", "missing", ""});
    // Spaces, commas and accents in folder and file names; an absolute path.
    SaveFamily("Müller, Söhne & Co/Zoë Ñandú.tax", Identity(n), fixture::SeparatedFamily);
    // The name holds a comma, so the list quotes it.
    add("\"Müller, Söhne & Co/Zoë Ñandú.tax\"," + Identity(n++), {"Müller, Söhne & Co/Zoë Ñandú.tax", "complete", "", separated});
    SaveFamily("absolute.tax", Identity(n), fixture::SeparatedFamily);
    // An absolute path is reported exactly as the list writes it.
    add(Path("absolute.tax") + "," + Identity(n++), {Path("absolute.tax"), "complete", "", separated});
    // A stale deciphered copy beside a client's file is the client's too: it stays.
    WriteText(Path("complete/client0.SEC"), "left by an older version");
    // Lines that are no client: the run goes on past them.
    add("\"todo/client0.tax,123", {"", "bad list line", "a quoted field is not closed", ""});
    add("todo/client0.tax,123,456", {"todo/client0.tax", "bad list line", "expected 2 fields (file, identity), found 3", ""});
    add("todo/client0.tax,no digits", {"todo/client0.tax", "bad list line", "the identity has no digits to key the file", ""});
    // Holds whichever branch ran for the unreadable file: without it the list has 43 rows, with it
    // 44.
    ASSERT_GE(expected.size(), 40u);

    std::string text;
    // The list is written with CRLF line endings.
    for (const std::string& line : list) text += line + "\r\n";
    WriteText(Path("clients.csv"), text);

    // Every file below the folder, with its bytes and modification time.
    std::map<std::string, std::pair<std::string, timespec>> before;
    // Files directly in the suite folder whose names start with "std" are left out of both
    // snapshots.
    const auto caught = [](const fs::path& p) { return p.parent_path() == dir_ && p.filename().string().starts_with("std"); };
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        if (!e.is_regular_file() || caught(e.path())) continue;
        // Sets the access and modification times of every file to kSavedAt. That makes each
        // "saved" cell known, and any write by the tool would show in the recorded modification
        // time.
        const timespec times[2] = {kSavedAt, kSavedAt};
        ASSERT_EQ(::utimensat(AT_FDCWD, e.path().c_str(), times, 0), 0);
        struct stat st {};
        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
        before[e.path()] = {ReadText(e.path()), st.st_mtim};
    }

    // One worker with options as separate words, then three workers with the "=" forms; both runs
    // must print the same bytes.
    const Result one = Run({"check", "--clients", Path("clients.csv"), "--jobs", "1", "--format", "json"});
    const Result three = Run({"check", "--clients=" + Path("clients.csv"), "--jobs=3", "--format=json"});
    // With unopenable files among to-do rows and bad list lines, the run ends with
    // kCheckCannotOpen.
    EXPECT_EQ(one.code, kCheckCannotOpen);
    EXPECT_EQ(one.err, "") << "no progress line when standard error is no terminal";
    EXPECT_EQ(three.out, one.out) << "the report does not depend on the number of workers";
    EXPECT_EQ(three.code, one.code);
    // The other three formats are compared the same way, running each with three workers and with
    // one.
    for (const std::string& format : {"table", "csv", "html"}) {
        EXPECT_EQ(Run({"check", "--clients", Path("clients.csv"), "--jobs", "3", "--format", format}).out,
                  Run({"check", "--clients", Path("clients.csv"), "--jobs", "1", "--format", format}).out)
            << format;
    }

    // Rows come back in list order, bad list lines included, so row i is checked against
    // expected[i].
    const json report = json::parse(one.out);
    ASSERT_EQ(report["rows"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& row = report["rows"][i];
        const Expected& e = expected[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + e.file);
        EXPECT_EQ(row["file"], e.file);
        EXPECT_EQ(row["state"], e.state);
        EXPECT_EQ(Details(row), e.details);
        // Holdings are read only when the row has "spouses". Every "cannot open" and "bad list
        // line" row expects them empty.
        const std::string holdings = row.contains("spouses")
                                         ? std::to_string(row["spouses"].get<int>()) + "/" +
                                               std::to_string(row["children"].get<int>()) + "/" +
                                               std::to_string(row["payers"].get<int>()) + "/" +
                                               row["maintenance"].get<std::string>()
                                         : "";
        EXPECT_EQ(holdings, e.holdings);
        // Only rows that name an existing regular file carry a saved time. Bad list lines, missing
        // files, the folder and the pipe give null. Wrong-identity, damaged, truncated and
        // unreadable files still show kSavedAt printed in UTC.
        const bool exists = e.state != "bad list line" && e.details != "missing" && e.file != "other/folder.tax" &&
                            e.file != "other/pipe.tax";
        EXPECT_EQ(row["saved"], exists ? json("2003-08-14 09:30") : json(nullptr));
    }
    // Complete 13 is 10 complete files plus later, Müller and absolute. To do 10 is 8 incomplete
    // plus fresh and prorated. Cannot open 12 is 3 wrong identity, 2 damaged, 2 truncated, the
    // letter, the folder, the pipe and 2 missing; the unreadable file makes 13.
    json counts = json::parse(R"({"complete": 13, "to do": 10, "no claim": 3, "locked/lodged": 2,
                                  "cannot open": 12, "bad list line": 3})");
    if (canDenyReading) counts["cannot open"] = 13;
    EXPECT_EQ(report["counts"], counts);

    // Nothing written, touched, added or removed.
    std::map<std::string, std::pair<std::string, timespec>> after;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        if (!e.is_regular_file() || caught(e.path())) continue;
        struct stat st {};
        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
        after[e.path()] = {ReadText(e.path()), st.st_mtim};
    }
    // The same number of files means nothing was added or removed, the stale .SEC copy included.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, content] : before) {
        ASSERT_TRUE(after.count(path)) << path;
        EXPECT_EQ(after[path].first, content.first) << path;
        EXPECT_EQ(after[path].second.tv_sec, content.second.tv_sec) << path;
        EXPECT_EQ(after[path].second.tv_nsec, content.second.tv_nsec) << path;
    }
}

TEST_F(FtbtoolCheck, ExitCodesFollowTheWorstClient)
{
    // Short digit identities; each list below keys its files with these.
    SaveFamily("exit/done.tax", "111", fixture::SeparatedFamily);
    SaveFamily("exit/none.tax", "222", [](fixture::Family& f) { f.Check(1267); }, 80, 1);
    SaveFamily("exit/todo.tax", "333", fixture::IncompleteFamily);
    // The list names are relative and are read against the list's own folder, exit/.
    WriteText(Path("exit/done.csv"), "done.tax,111\nnone.tax,222\n");
    WriteText(Path("exit/todo.csv"), "done.tax,111\ntodo.tax,333\n");
    WriteText(Path("exit/open.csv"), "todo.tax,333\nmissing.tax,444\n");
    WriteText(Path("exit/empty.csv"), "# nobody yet\n");
    // Complete plus no claim gives kCheckAllDone. One to-do gives kCheckThingsToDo. A missing file
    // outweighs a to-do and gives kCheckCannotOpen.
    EXPECT_EQ(Run({"check", "--clients", Path("exit/done.csv")}).code, kCheckAllDone);
    EXPECT_EQ(Run({"check", "--clients", Path("exit/todo.csv")}).code, kCheckThingsToDo);
    EXPECT_EQ(Run({"check", "--clients", Path("exit/open.csv")}).code, kCheckCannotOpen);
    // A list holding only a comment still succeeds and reports zero clients.
    const Result empty = Run({"check", "--clients", Path("exit/empty.csv")});
    EXPECT_EQ(empty.code, kCheckAllDone);
    EXPECT_NE(empty.out.find("0 clients:"), std::string::npos) << empty.out;

    // The report goes to --out, and nothing to standard output.
    const Result out = Run({"check", "--clients", Path("exit/todo.csv"), "--format", "csv", "--out", Path("exit/report.csv")});
    EXPECT_EQ(out.code, kCheckThingsToDo);
    EXPECT_EQ(out.out, "");
    // The 67 characters are exactly the CSV header line.
    EXPECT_EQ(ReadText(Path("exit/report.csv")).substr(0, 67),
              "line,file,state,reason,warnings,spouses,children,payers,maintenance");
    // A report that cannot be written is no success.
    EXPECT_EQ(Run({"check", "--clients", Path("exit/done.csv"), "--out", Path("exit/no/such/folder.txt")}).code,
              kCheckReportUnwritten);
}

TEST_F(FtbtoolCheck, UsageErrorsAndTheReportNeverOverwriteAClient)
{
    SaveFamily("usage/a.tax", "555", fixture::SeparatedFamily);
    WriteText(Path("usage/list.csv"), "a.tax,555\n");
    const std::string bytes = ReadText(Path("usage/a.tax"));
    const std::string list = Path("usage/list.csv");
    // The bad command lines cover a missing option value, a zero or non-numeric worker count, an
    // unknown format or option, a stray argument, a list that is missing or is a folder, and --out
    // naming a client file or the list itself.
    const std::vector<std::vector<std::string>> bad = {
        {"check"},
        {"check", "--clients"},
        {"check", "--clients", list, "--jobs", "0"},
        {"check", "--clients", list, "--jobs", "two"},
        {"check", "--clients", list, "--format", "pdf"},
        {"check", "--clients", list, "--colour"},
        {"check", "--clients", list, "extra"},
        {"check", "--clients", Path("usage/no-such-list.csv")},
        {"check", "--clients", Path("usage")},
        {"check", "--clients", list, "--out", Path("usage/a.tax")},
        {"check", "--clients", list, "--out", list},
    };
    // Every refusal exits with kCheckUsage, writes something to standard error and prints no
    // report. The last argument labels any failure.
    for (const auto& args : bad) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, kCheckUsage) << args.back();
        EXPECT_NE(r.err, "") << args.back();
        EXPECT_EQ(r.out, "") << args.back();
    }
    // Neither the client file nor the list has changed after all the refused runs.
    EXPECT_EQ(ReadText(Path("usage/a.tax")), bytes);
    EXPECT_EQ(ReadText(list), "a.tax,555\n");

    const Result help = Run({"help", "check"});
    EXPECT_EQ(help.code, 0);
    // "help check" exits with 0 and states the exit codes.
    EXPECT_NE(help.out.find("Exit codes: 0 every client complete"), std::string::npos);
}

TEST_F(FtbtoolCheck, TheHtmlReportStandsAloneWithCountsAndASectionPerProblem)
{
    SaveFamily("html/a & b.tax", "777", fixture::SeparatedFamily);
    SaveFamily("html/<todo>.tax", "888", fixture::IncompleteFamily);
    WriteText(Path("html/list.csv"), "a & b.tax,777\n<todo>.tax,888\ngone.tax,999\n");
    const Result r = Run({"check", "--clients", Path("html/list.csv"), "--format", "html"});
    EXPECT_EQ(r.code, kCheckCannotOpen);
    const std::string& page = r.out;
    // The page must need nothing from outside: no links, sources, imports or urls.
    for (const char* external : {"http:", "https:", "src=", "<link", "@import", "url("})
        EXPECT_EQ(page.find(external), std::string::npos) << external;
    // The counts give each state's number in bold, directly before the state's name.
    EXPECT_NE(page.find("<b>1</b>complete"), std::string::npos);
    EXPECT_NE(page.find("<b>1</b>to do"), std::string::npos);
    EXPECT_NE(page.find("<b>1</b>cannot open"), std::string::npos);
    EXPECT_NE(page.find("<td>a &amp; b.tax</td>"), std::string::npos);
    EXPECT_EQ(page.find("<todo>"), std::string::npos) << "names are escaped";
    // Each problem row gets a section whose id is its list line number.
    EXPECT_NE(page.find("<section id=\"line-2\">"), std::string::npos);
    EXPECT_NE(page.find("<section id=\"line-3\">"), std::string::npos);
    EXPECT_EQ(page.find("<section id=\"line-1\">"), std::string::npos) << "a complete claim has no section";
    EXPECT_NE(page.find("<li>screen 7827: Dependant age missing (Nobody)</li>"), std::string::npos);
    EXPECT_NE(page.find("<li>missing</li>"), std::string::npos);
}

TEST_F(FtbtoolCheck, OnATerminalTheProgressGoesToStandardErrorAndTheReportStaysClean)
{
    // Three complete clients with identities 660, 661 and 662.
    for (int i = 0; i < 3; ++i) SaveFamily("tty/c" + std::to_string(i) + ".tax", "66" + std::to_string(i), fixture::SeparatedFamily);
    WriteText(Path("tty/list.csv"), "c0.tax,660\nc1.tax,661\nc2.tax,662\n");
    int terminal = -1;
    // forkpty gives the child a new pseudo-terminal as its standard input, output and error. The
    // parent reads the other side of it through `terminal`.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    // In the child, _exit(127) is reached only when execl fails, and it ends the child without
    // running exit handlers.
    if (pid == 0) {
        // Standard error stays on the terminal; the report goes to a file.
        const int out = ::open(Path("tty/report.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        const std::string list = Path("tty/list.csv");
        ::execl(FTBTOOL_PATH, FTBTOOL_PATH, "check", "--clients", list.c_str(), "--jobs", "2", nullptr);
        ::_exit(127);
    }
    std::string shown;
    char chunk[4096];
    // Collects everything written to the terminal until read returns 0 or fails, as it does once
    // the child has exited and its side is closed.
    for (ssize_t n; (n = ::read(terminal, chunk, sizeof chunk)) > 0;) shown.append(chunk, static_cast<std::size_t>(n));
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    // All three clients are complete, so the run ends with kCheckAllDone.
    EXPECT_EQ(WEXITSTATUS(status), kCheckAllDone);
    // Each progress update starts with a carriage return, so it overwrites the one before. The
    // last update reads "3/3 checked" with a rate in files per second.
    EXPECT_NE(shown.find("\r3/3 checked, "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" files/s"), std::string::npos) << shown;
    const std::string report = ReadText(Path("tty/report.txt"));
    // No progress text reached the report file.
    EXPECT_EQ(report.find("checked"), std::string::npos) << report;
    EXPECT_NE(report.find("3 clients: 3 complete"), std::string::npos) << report;
}

// --- The list and the reasons, without a program ---------------------------------------------------

struct ListCase {
    const char* name;
    const char* text;
    std::vector<std::string> rows;  // "line|file|path|problem" per entry
};

// Parameterised over ListCase; each instance is named by its `name` field.
class ClientListRows : public ::testing::TestWithParam<ListCase> {};

TEST_P(ClientListRows, ReadsAsThePracticeWroteIt)
{
    std::vector<std::string> rows;
    // Parses with "/lists" as the list's folder, so relative names gain that prefix in `path`.
    // Each entry is written as "line|file|path|problem".
    for (const ClientEntry& e : ParseClientList(GetParam().text, "/lists"))
        rows.push_back(std::to_string(e.line) + "|" + e.file + "|" + e.path + "|" + e.problem);
    EXPECT_EQ(rows, GetParam().rows);
}

// Line numbers count every line of the text, including headers, blanks and comments. A UTF-8 byte
// order mark and a header are skipped, and without a header the first line is a client. Doubled
// quotes inside quotes give one quote. A bad line gets an empty path and its problem, and an
// identity with any digit, such as "1€", is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClientListRows,
    ::testing::Values(
        ListCase{"header_comments_blank_crlf", "file,identity\r\n\r\n  # note\r\na.tax, 123 \r\n",
                 {"4|a.tax|/lists/a.tax|"}},
        ListCase{"bom_and_header", "\xEF\xBB\xBFPath,Identity\nb.tax,1\n", {"2|b.tax|/lists/b.tax|"}},
        ListCase{"no_header_first_line_is_a_client", "a.tax,1\nb.tax,2\n",
                 {"1|a.tax|/lists/a.tax|", "2|b.tax|/lists/b.tax|"}},
        ListCase{"quotes_keep_commas_spaces_and_quotes", "\" x, \"\"y\"\".tax \",\"9\"\n",
                 {"1| x, \"y\".tax |/lists/ x, \"y\".tax |"}},
        ListCase{"absolute_path_and_no_final_newline", "/data/c.tax,7", {"1|/data/c.tax|/data/c.tax|"}},
        ListCase{"bad_lines_keep_their_number_and_never_the_identity",
                 "a.tax\n\"b.tax,1\n\"c\" d,1\n,1\nd.tax,1,2\ne.tax,none\nf.tax,1\u20ac\n",
                 {"1|a.tax||expected 2 fields (file, identity), found 1", "2|||a quoted field is not closed",
                  "3|||text after a closing quote", "4|||the file is empty",
                  "5|d.tax||expected 2 fields (file, identity), found 3",
                  "6|e.tax||the identity has no digits to key the file", "7|f.tax|/lists/f.tax|"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(ClientOpenReasons, EachResultOfTheOpenHasItsWords)
{
    // Both errno values and the reader's own kOpen codes go through ClientOpenReason. Different
    // codes can share words: EACCES and EIO both read "unreadable".
    const std::vector<std::pair<int, std::string>> cases = {
        {ENOENT, "missing"},           {ENOTDIR, "missing"},
        {EACCES, "unreadable"},        {EIO, "unreadable"},
        {EISDIR, "not a return file"}, {kOpenInvalidFormat, "not a return file"},
        {kOpenBadSignature, "wrong identity or damaged"}, {kOpenBadRecord, "damaged"},
        {kOpenDamagedAnswers, "damaged"},
    };
    for (const auto& [code, words] : cases) EXPECT_EQ(OpenReasonWords(ClientOpenReason(code)), words) << code;
}

}  // namespace
