// ftbtool year and summary run as a program: the picture as a PNG, the summary as a PDF read back
// with poppler's pdftotext, and the same refusals as the other commands.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "data_file.h"
#include "family_builder.h"
#include "run_state.h"
#include "scenarios.h"
#include "scripted_prompts.h"

using namespace fixture;

namespace {

// Every file in this suite is saved under this identity; kId is the same text as a quoted
// command-line option.
constexpr const char* kIdentity = "123 456 782";
const std::string kId = "--identity '123 456 782'";

// Reads a whole file as bytes; a file that does not open gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A couple with two children, maintenance from Alex for Kim and for the claimant.
void CoupleWithMaintenance(Family& f)
{
    // S and E are the first and last days of the income year, so the marital period, the payer's
    // row and Kim's maintenance row each cover the whole year.
    const int S = kIncomeYearFirstDay;
    const int E = kIncomeYearLastDay;
    f.Income(32000).Str(1269, "1").Str(1257, "1");
    f.Spouse("Robin").SpouseIncome(9000).Str(1106, "1");
    f.Marital("Robin", S, E);
    f.Table(1264, {"Alex"}).Row(1261, {"Alex", Text(S), Text(E), "2400"});
    f.Child("Kim", Day(10, 7, 1996)).Str(1106, "1").Row(744, {"You", "Alex", Text(S), Text(E), "1825"});
    f.Child("Lee", Day(2, 2, 2001)).Str(1106, "1");
}

#ifdef FTB_WITH_QT
// A parent who separates on 1 December and has shared care of one child from 1 March.
void SeparatedSingleParent(Family& f)
{
    const int S = kIncomeYearFirstDay;
    const int E = kIncomeYearLastDay;
    f.Income(26000).Str(1269, "1").Str(1257, "0").Check(1265);
    f.Spouse("Jordan").SpouseIncome(41000).Str(1106, "1");
    // The marital history splits at 30 November / 1 December 2002, and Sky's care change with "50"
    // starts on 1 March 2003.
    f.Marital("Jordan", S, Day(30, 11, 2002)).Marital("Single", Day(1, 12, 2002), E);
    f.Child("Sky", Day(4, 4, 1998)).Str(1106, "1").Event(Day(1, 3, 2003), events::CareChange, "50");
    f.Child("Rio", Day(9, 9, 2000)).Str(1106, "1");
}

#endif

// code stays -1 when the program did not exit normally.
struct Result {
    int code = -1;
    std::string out, err;
};

class FtbtoolYear : public ::testing::Test {
protected:
    // Unlike the check suite, each test gets its own folder, made here and removed in TearDown.
    // Any prompt the script did not expect fails the test.
    void SetUp() override
    {
        prompts.onUnexpected = [](const std::string& m) { ADD_FAILURE() << m; };
        const char* base = std::getenv("FTB_TEST_TMP");
        const std::string root = base && *base ? base : ::testing::TempDir();
        std::filesystem::create_directories(root);
        std::string tmpl = root + "/ftbyear.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Sets both field 1 and IdentityText to kIdentity before saving. A failed save is reported,
    // but the path is returned all the same.
    std::string Save(const std::function<void(Family&)>& build, const std::string& name)
    {
        Family f;
        build(f);
        SetFieldStr(1, kIdentity);
        IdentityText = kIdentity;
        const std::string path = Path(name);
        EXPECT_EQ(SaveDataFile(path), 0);
        return path;
    }

    Result Run(const std::string& program, const std::string& args)
    {
        // Standard output and error go to two files in the test folder. They are read back after
        // the run and overwritten by the next one.
        const std::string cmd = program + " " + args + " >" + Path("stdout") + " 2>" + Path("stderr");
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(Path("stdout"));
        r.err = ReadText(Path("stderr"));
        return r;
    }
    Result Tool(const std::string& args) { return Run(FTBTOOL_PATH, args); }

    // Copies `file` to FTB_SCREENSHOT_DIR when it is set.
    static void Keep(const std::string& file, const std::string& name)
    {
        // Copies only when FTB_SCREENSHOT_DIR is set and not empty; an earlier copy of the same
        // name is overwritten.
        const char* dir = std::getenv("FTB_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(file, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
    }

    ScriptedPrompts prompts;
    std::string dir_;
};

#ifdef FTB_WITH_QT
// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& bytes)
{
    // In a PNG, the width and height follow the 8-byte signature and the first chunk's length and
    // type, as big-endian words at offsets 16 and 20. A file shorter than 24 bytes, or one without
    // the signature, gives {0, 0}.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    const auto word = [&](std::size_t at) {
        int v = 0;
        // Example: bytes 0, 0, 4, 76 give 4 x 256 + 76 = 1100.
        for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}
#endif

}  // namespace

#ifdef FTB_WITH_QT

TEST_F(FtbtoolYear, YearDrawsThePictureAtTheWidthAsked)
{
    const std::string file = Save(CoupleWithMaintenance, "COUPLE.TAX");
    // Without --width the picture is expected to be 1100 wide.
    ASSERT_EQ(Tool("year " + file + " " + kId + " --png " + Path("couple.png")).code, 0);
    const auto [width, height] = PngSize(ReadText(Path("couple.png")));
    EXPECT_EQ(width, 1100);
    EXPECT_GT(height, 200);
    Keep(Path("couple.png"), "year_couple_two_children_maintenance.png");

    const std::string single = Save(SeparatedSingleParent, "SINGLE.TAX");
    // Options in another order and in "=" form; a successful run prints nothing.
    const Result r = Tool("year " + single + " --png=" + Path("single.png") + " --width=820 " + kId);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err + r.out, "");
    EXPECT_EQ(PngSize(ReadText(Path("single.png"))).first, 820);
    Keep(Path("single.png"), "year_separated_single_parent.png");
}

TEST_F(FtbtoolYear, SummaryHoldsNamesPeriodsAndTheIdentityOnEveryPage)
{
    const std::string file = Save(SeparatedFamily, "SEPARATED.TAX");
    const Result r = Tool("summary " + file + " " + kId + " --pdf " + Path("summary.pdf"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");  // reading the screens' texts raises no box
    EXPECT_EQ(r.out, "");
    // -layout keeps each page's lines in place, and pdftotext ends each page with a form feed.
    ASSERT_EQ(Run("pdftotext", "-layout " + Path("summary.pdf") + " " + Path("summary.txt")).code, 0)
        << "pdftotext (poppler-utils, installed by scripts/setup) is needed";
    const std::string text = ReadText(Path("summary.txt"));

    // Every person of SeparatedFamily must appear somewhere in the text.
    for (const char* name : {"Jo", "Sam", "Ann", "Ben", "Cat", "Dan", "Eve", "Alex", "Bo"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // Each period of the year, with its dates.
    for (const char* period : {"01/07/2002 to 31/12/2002", "01/01/2003 to 28/02/2003", "01/03/2003 to 31/03/2003",
                               "01/07/2002 to 14/03/2003", "08/12/2002 to 31/03/2003", "11/10/2002 to 31/03/2003",
                               "01/04/2003 to 30/04/2003", "16/05/2003 to 30/06/2003", "01/08/2002 to 31/08/2002"})
        EXPECT_NE(text.find(period), std::string::npos) << period;
    // The account, and the answers in the screens' own words.
    EXPECT_NE(text.find("How your claim is assessed"), std::string::npos);
    EXPECT_NE(text.find("Your answers"), std::string::npos);
    for (const char* answer : {"Marital status throughout the income year:", "Dependant details: Cat",
                               "Date of birth: 15/03/2003", "Absent without consent: No",
                               "Non-capitalised spousal maintenance received: Alex | 01/07/2002 | 30/06/2003 | 3650"})
        EXPECT_NE(text.find(answer), std::string::npos) << answer;

    // Every page: the identity and "Page n of N"; pages are separated by form feeds.
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Splits the text at each form feed; any text after the last one is not a page.
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        EXPECT_NE(pages[n].find(kIdentity), std::string::npos) << "page " << n + 1;
        // With 3 pages, for example, the second page must hold "Page 2 of 3".
        EXPECT_NE(pages[n].find("Page " + std::to_string(n + 1) + " of " + std::to_string(pages.size())),
                  std::string::npos)
            << "page " << n + 1;
    }

    // The same file gives the same number of pages.
    ASSERT_EQ(Tool("summary " + file + " " + kId + " --pdf " + Path("again.pdf")).code, 0);
    // A second file, read without -layout, must hold the same number of form feeds, and so the
    // same number of pages.
    ASSERT_EQ(Run("pdftotext", Path("again.pdf") + " " + Path("again.txt")).code, 0);
    const std::string again = ReadText(Path("again.txt"));
    EXPECT_EQ(std::count(again.begin(), again.end(), '\f'), static_cast<long>(pages.size()));

    if (std::getenv("FTB_SCREENSHOT_DIR")) {
        // Only when screenshots are wanted: the first page is rendered at 80 dpi to page1.png.
        ASSERT_EQ(Run("pdftoppm", "-png -r 80 -f 1 -l 1 -singlefile " + Path("summary.pdf") + " " + Path("page1")).code, 0);
        Keep(Path("page1.png"), "summary_page1.png");
    }
}

// Questions answered with the frame's Yes and No buttons keep their answers in hidden fields; the
// summary gives them in the screen's own question.
TEST_F(FtbtoolYear, SummaryHoldsTheAnswersGivenWithYesAndNo)
{
    const std::string file = Save(
        [](Family& f) {
            SeparatedSingleParent(f);
            f.Str(1268, "0").Str(1273, "1");
        },
        "YESNO.TAX");
    ASSERT_EQ(Tool("summary " + file + " " + kId + " --pdf " + Path("yesno.pdf")).code, 0);
    ASSERT_EQ(Run("pdftotext", Path("yesno.pdf") + " " + Path("yesno.txt")).code, 0);
    std::string text;
    // Turns every run of whitespace, line breaks included, into one space, so a question wrapped
    // over lines matches as one sentence.
    for (const char c : ReadText(Path("yesno.txt"))) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank) text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
    }
    for (const char* answer :
         {"Did you have a spouse at any time during the period from 1 July 2002 to 30 June 2003? Yes",
          "Were you an Australian resident for social security purposes or the holder of an approved visa for the "
          "purposes of FTB for the whole income year 1 July 2002 to 30 June 2003? No",
          // Kept as "every child entered", asked as "another child?".
          "Did you care for another child between 1 July 2002 and 30 June 2003? No"})
        EXPECT_NE(text.find(answer), std::string::npos) << answer << "\n" << text;
    // No departure was given, so its question is not answered.
    EXPECT_EQ(text.find("permanent departure"), std::string::npos);
}

#endif

// The picture commands read their command line as the others do, and say so in the same words.
TEST_F(FtbtoolYear, RefusalsAsTheOtherCommands)
{
    const std::string file = Save(CoupleWithMaintenance, "A.TAX");
    // Each case names the exit code and a text that must appear in standard error.
    struct Case {
        const char* name;
        std::string args;
        int code;
        std::string message;
    };
    // Code 2 is for a bad command line, 3 for a file that cannot be opened (a wrong identity
    // included), and 4 for an output that cannot be written. Without Qt, the picture commands are
    // refused with 2.
    const Case cases[] = {
#ifdef FTB_WITH_QT
        {"unknown option", "year " + file + " " + kId + " --png x.png --colour", 2, "unknown option --colour"},
        {"no png", "year " + file + " " + kId, 2, "year needs --png FILE"},
        {"no pdf", "summary " + file + " " + kId, 2, "summary needs --pdf FILE"},
        {"width not a number", "year " + file + " " + kId + " --png x.png --width wide", 2, "--width needs a whole number"},
        {"width for summary", "summary " + file + " " + kId + " --pdf x.pdf --width 900", 2, "unknown option --width"},
        {"no identity", "year " + file + " --png " + Path("x.png"), 2, "--identity TEXT is needed"},
        {"missing file", "year " + Path("NONE.TAX") + " " + kId + " --png " + Path("x.png"), 3,
         "Unable to open file - " + Path("NONE.TAX")},
        {"wrong identity", "summary " + file + " --identity 1 --pdf " + Path("x.pdf"), 3, "Unable to open file - " + file},
        {"picture not writable", "year " + file + " " + kId + " --png " + Path("no/x.png"), 4,
         "cannot write the picture to " + Path("no/x.png")},
        {"summary not writable", "summary " + file + " " + kId + " --pdf " + Path("no/x.pdf"), 4,
         "cannot write the summary to " + Path("no/x.pdf")},
#else
        {"no Qt", "year " + file + " " + kId + " --png " + Path("x.png"), 2, "built without it"},
#endif
    };
    // Every refusal leaves standard output empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Tool(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // None of the refused runs leaves x.png or x.pdf in the test folder.
    EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
    EXPECT_FALSE(std::filesystem::exists(Path("x.pdf")));
}
