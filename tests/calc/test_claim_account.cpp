// "How your claim is assessed": the account of three families read line by line, through the
// library and through ftbtool explain.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calc_commands.h"
#include "claim_account.h"
#include "claim_validation.h"
#include "engine_test.h"
#include "trace_page.h"

using namespace fixture;

namespace {

// S and E are the first and last days of the income year, 01/07/2002 and 30/06/2003 in the
// expected text, and the families' table rows use them to cover the whole year.
const int S = kIncomeYearFirstDay;
const int E = kIncomeYearLastDay;

// Splits the text at each newline so the account can be compared line by line; std::getline turns
// blank lines into empty strings, which the expected lists contain, while a final newline adds no
// empty line at the end.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A single parent: Mia, 15 and studying with an income of 9,000, leaves school on 1 March; Leo,
// 4, all year; Zoe, 22, a full-time student with a small income.
void StudyFamily(Family& f)
{
    f.Income(30000).Str(1269, "0").Check(1265);
    // Mia's study ends on 1 March, so her year splits at 28/02/2003: she is counted before it, and
    // afterwards she is not counted because her 9,000 is above the 8,347 limit the account quotes.
    f.Child("Mia", Day(20, 9, 1987)).Str(1106, "1").Num(728, kYes).Num(725, 9000).Event(Day(1, 3, 2003), events::StudyEnd);
    f.Child("Leo", Day(2, 11, 1997)).Str(1106, "1");
    // Zoe, born 14/08/1980, is 21 on 1 July and turns 22 in August, which the account words as
    // "aged 21 to 22 (21 to 24)".
    f.Child("Zoe", Day(14, 8, 1980)).Num(728, kYes).Num(725, 2000);
}

// A couple with an agreed percentage; Tom's care drops to 50 % in January and to 5 % in April.
void SharedCareFamily(Family& f)
{
    f.Income(41000).Str(1269, "1").Check(1265);
    // The family income used is the sum 41,000 + 15,000 = 56,000, which the expected line splits
    // into yours and Jo's.
    f.Spouse("Jo").SpouseIncome(15000).Str(1106, "1");
    f.Marital("Jo", S, E, "60");
    // Tom turns 13 on 05/03/2003, inside the 50 % period, so that line names both age bands; at 5
    // % from 1 April he falls below the 10 % the account requires.
    f.Child("Tom", Day(5, 3, 1990))
        .Event(Day(1, 1, 2003), events::CareChange, "50")
        .Event(Day(1, 4, 2003), events::CareChange, "5");
}

// A claimant who becomes resident on 1 January, with maintenance from Alex for herself all year
// and for Kim while the family can claim.
void MaintenanceFamily(Family& f)
{
    f.Income(20000).Str(1269, "0").Str(1257, "1").Num(1268, 0);
    // The two residence rows meet at 31/12/2002 and 01/01/2003, so the first half-year appears
    // under "Days without a claim" and the only period runs from 1 January.
    f.Row(1266, {"Not Australian resident", Text(S), Text(Day(31, 12, 2002))});
    f.Row(1266, {"Australian resident", Text(Day(1, 1, 2003)), Text(E)});
    f.Table(1264, {"Alex"}).Row(1261, {"Alex", Text(S), Text(E), "3650"});
    // Worked total: Alex's 3,650 over the 365-day year is 10 a day, all counted; Kim's 1,825 is 5
    // a day but counts only on the 181 days from 1 January, which gives 905; 3,650 + 905 = 4,555.
    f.Child("Kim", Day(10, 7, 2000)).Str(1106, "1").Row(744, {"You", "Alex", Text(S), Text(E), "1825"});
}

// This is the fixed paragraph that follows the title and a blank line in every account; the test
// prepends these three lines itself, so the case tables hold only what comes after them.
const char* const kIntro =
    "Your answers are assessed day by day over the income year 01/07/2002 to 30/06/2003. The year is divided "
    "into periods in which your situation stays the same; for each period you see your partner, the family "
    "income used and which children are counted.";

// Each value is one parameter of the suite: a name for the test, the function that fills the
// family, and the lines expected after the intro.
struct AccountCase {
    const char* name;
    void (*build)(Family&);
    std::vector<std::string> lines;  // after the title, the blank line and the intro
};

// gtest calls this overload when it prints a parameter, so failure messages show the case name
// instead of the raw bytes of the struct.
void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

// Each expected list starts with an empty string for the blank line between the intro and the
// income section.
const AccountCase kAccountCases[] = {
    {"LeavingStudy", StudyFamily,
     {"",
      "Income",
      "  Your adjusted taxable income: $30,000.",
      "",
      "From 01/07/2002 to 30/06/2003",
      "  You had no partner.",
      "  Family income used: $30,000 (your own).",
      "  Mia is counted from 01/07/2002 to 28/02/2003: aged 14 to 15 (13 to 15), in your care 100% of the time, "
      "in full-time education",
      "  Mia is not counted from 01/03/2003 to 30/06/2003: left full-time education at 15 and the income of $9,000 "
      "is above the $8,347 limit",
      "  Leo is counted from 01/07/2002 to 30/06/2003: aged 4 to 5 (under 13), in your care 100% of the time",
      "  Zoe is counted from 01/07/2002 to 30/06/2003: aged 21 to 22 (21 to 24), in your care 100% of the time, "
      "in full-time education",
      "",
      "Maintenance",
      "  No maintenance is counted."}},
    {"SharedCare", SharedCareFamily,
     {"",
      "Income",
      "  Your adjusted taxable income: $41,000.",
      "  Jo's adjusted taxable income: $15,000.",
      "",
      "From 01/07/2002 to 30/06/2003",
      "  Your partner was Jo. The agreed percentage was 60%.",
      "  Family income used: $56,000 (yours, $41,000, and Jo's, $15,000).",
      "  Tom is counted from 01/07/2002 to 31/12/2002: aged 12 (under 13), in your care 100% of the time",
      "  Tom is counted from 01/01/2003 to 31/03/2003: aged 12 to 13 (under 13, 13 to 15 from 05/03/2003), in your "
      "care 50% of the time",
      "  Tom is not counted from 01/04/2003 to 30/06/2003: in your care 5% of the time, less than the 10% needed",
      "",
      "Maintenance",
      "  No maintenance is counted."}},
    // Kim's 5 a day counts from the day her mother becomes resident; Alex's 10 a day all year.
    {"Maintenance", MaintenanceFamily,
     {"",
      "Income",
      "  Your adjusted taxable income: $20,000.",
      "",
      "Days without a claim",
      "  from 01/07/2002 to 31/12/2002: you were not an Australian resident.",
      "",
      "From 01/01/2003 to 30/06/2003",
      "  You had no partner.",
      "  Family income used: $20,000 (your own).",
      "  Kim is counted from 01/01/2003 to 30/06/2003: aged 2 (under 13), in your care 100% of the time",
      "",
      "Maintenance",
      "  Each amount is spread evenly over the days of its period and counted only on the days on which it "
      "affects your claim.",
      "  Maintenance from Alex to you counted from 01/07/2002 to 30/06/2003: $4,555."}},
};

// Joins the engine fixture with a parameter, so each family gets its own EngineTest fixture
// object.
class ClaimAccountCases : public EngineTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(ClaimAccountCases, TheAccountReadsLineByLine)
{
    Family f;
    GetParam().build(f);
    FieldList warnings;
    // Validation must pass first, so that a failed comparison below points at the account's
    // wording rather than at an incomplete family.
    ASSERT_TRUE(ValidateClaim(warnings)) << "the account is offered for a complete claim";
    std::vector<std::string> expected{kClaimAccountTitle, "", kIntro};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    // Comparing whole vectors makes gtest print both line lists on failure, so a single wrong,
    // missing or extra line can be found.
    EXPECT_EQ(Lines(ClaimAccountText(BuildClaimAccount())), expected);
}

// The generator turns each case's name into the test's suffix, such as
// Families/ClaimAccountCases.TheAccountReadsLineByLine/SharedCare; gtest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Families, ClaimAccountCases, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ClaimAccountTests : public EngineTest {};

// The account words what the profile builder decided and leaves a trace installed by the caller
// receiving everything, as if the account were not there.
TEST_F(ClaimAccountTests, ATraceInstalledByTheCallerStillSeesTheWholeRun)
{
    Family f;
    SharedCareFamily(f);
    HtmlTraceSink page;
    // The page is installed before BuildClaimAccount runs, so everything the account's own run
    // evaluates must reach it.
    ScopedTraceSink tracing(&page);
    BuildClaimAccount();
    const auto& failed = page.FailedTests();
    // The key pairs the subject with the test's name; Tom's care is 5 % from 1 April, so the
    // shared-care test fails exactly from then to the end of the year.
    const auto it = failed.find({"Dependant Tom, test kind 3 (family profile)", "Shared care >= 10 %"});
    ASSERT_NE(it, failed.end());
    EXPECT_EQ(DayRanges(it->second), "01/04/2003 - 30/06/2003");
}

TEST_F(ClaimAccountTests, ThePageEscapesNamesAndKeepsTheirCharacters)
{
    Family f;
    f.Income(30000);
    // The name holds a non-ASCII byte and angle brackets: the HTML must escape the brackets while
    // passing the byte through unchanged.
    f.Child("Zo\xEB <Jr>", Day(2, 11, 1997));
    const std::string html = ClaimAccountHtml(BuildClaimAccount());
    EXPECT_NE(html.find("<h1>How your claim is assessed</h1>"), std::string::npos);
    EXPECT_NE(html.find("<li>Zo\xEB &lt;Jr&gt; is counted from 01/07/2002 to 30/06/2003"), std::string::npos) << html;
    // No raw "<Jr>" may survive anywhere in the page, not only in the list item checked above.
    EXPECT_EQ(html.find("<Jr>"), std::string::npos);
}

// Days before a birth, after a death, and a young adult's income each get their own words.
TEST_F(ClaimAccountTests, EachReasonInPlainWords)
{
    Family f;
    f.Income(30000);
    f.Child("Amy", Day(1, 1, 2000));
    // Cat is born mid-year, so her days before 15/03/2003 are uncounted as "not yet born"; Eve's
    // own day of death is still counted.
    f.Child("Cat", Day(15, 3, 2003));
    f.Child("Eve", Day(1, 1, 1999)).Event(Day(10, 10, 2002), events::Deceased);
    // An income exactly at the 8,347 limit still excludes Ned, because it must be below it, and
    // his eighteenth birthday on 1 January splits the year into two periods with different ages.
    f.Child("Ned", Day(1, 1, 1985)).Num(725, 8347);
    f.Child("Old", Day(1, 1, 1970));
    const std::vector<std::string> lines = Lines(ClaimAccountText(BuildClaimAccount()));
    const std::vector<std::string> expected = {
        "  Cat is counted from 15/03/2003 to 30/06/2003: aged 0 (under 13), in your care 100% of the time",
        "  Cat is not counted from 01/07/2002 to 14/03/2003: not yet born (born 15/03/2003)",
        "  Eve is counted from 01/07/2002 to 10/10/2002: aged 3 (under 13), in your care 100% of the time; died on "
        "10/10/2002",
        "  Eve is not counted from 11/10/2002 to 30/06/2003: died on 10/10/2002",
        "  Ned is not counted from 01/07/2002 to 31/12/2002: aged 17 and the income of $8,347 is not below the "
        "$8,347 limit",
        "  Ned is not counted from 01/01/2003 to 30/06/2003: aged 18 and the income of $8,347 is not below the "
        "$8,347 limit",
        "  Old is not counted from 01/07/2002 to 30/06/2003: aged 25 or over",
    };
    // Only presence is checked, so the order of lines and any other lines in the account do not
    // matter here.
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

}  // namespace

// How the account names people: one blank between names, the identifier that the screens put in
// brackets only where two people would otherwise read alike.
struct SpokenCase {
    // display is the name as entered, everyone holds the names of all people the account may
    // mention, and spoken is the expected result.
    const char* display;
    std::vector<std::string> everyone;
    SpokenForm form;
    const char* spoken;
};

TEST(SpokenName, PeopleAreNamedAsPeopleDo)
{
    const std::vector<std::string> kims{"Kim Nguyen (314 159 262)", "Kim  Nguyen (TFN Exempt)"};
    const std::vector<std::string> lilies{"Lily  Nguyen (03/09/1998)", "Lily Nguyen (12/01/2001)"};
    // The bracketed identifier is kept only when another name in everyone reads the same once
    // blanks collapse, as with the two Kims and the two Lilies; in the Subject form such a name
    // ends with a comma, so the sentence can go on "…, born 03/09/1998, is counted".
    const SpokenCase cases[] = {
        {"Kim Nguyen (314 159 262)", {"Kim Nguyen (314 159 262)"}, SpokenForm::Possessive, "Kim Nguyen's"},
        {"Lily  Nguyen (03/09/1998)", {"Lily  Nguyen (03/09/1998)"}, SpokenForm::Subject, "Lily Nguyen"},
        {"  Ann   Marie  Lee ", {}, SpokenForm::Name, "Ann Marie Lee"},
        {"Jo", {"Jo", "Jo"}, SpokenForm::Name, "Jo"},  // nothing to tell them apart by
        {"Lily  Nguyen (03/09/1998)", lilies, SpokenForm::Name, "Lily Nguyen, born 03/09/1998"},
        {"Lily  Nguyen (03/09/1998)", lilies, SpokenForm::Subject, "Lily Nguyen, born 03/09/1998,"},
        {"Kim Nguyen (314 159 262)", kims, SpokenForm::Possessive, "Kim Nguyen's (tax file number 314 159 262)"},
        {"Kim  Nguyen (TFN Exempt)", kims, SpokenForm::Name, "Kim Nguyen, exempt from quoting a tax file number"},
        {"Worksheet No 2", {"Worksheet No 2"}, SpokenForm::Name, "Worksheet No 2"},
    };
    for (const SpokenCase& c : cases) {
        // Streaming the display name identifies the failing case.
        EXPECT_EQ(SpokenName(c.display, c.everyone, c.form), c.spoken) << c.display;
    }
}

// The same names through ftbtool explain's account: no bracketed identifier, no double blank.
TEST_F(ClaimAccountTests, TheAccountUsesSpokenNames)
{
    Family f;
    f.Income(41000).Str(1269, "1").Check(1265);
    f.Spouse("Kim Nguyen (314 159 262)").SpouseIncome(15000).Str(1106, "1");
    // The empty percentage leaves out the agreed-percentage sentence, so the partner line ends
    // after the name, unlike the 60 in SharedCareFamily.
    f.Marital("Kim Nguyen (314 159 262)", S, E, "");
    f.Child("Lily  Nguyen (03/09/1998)", Day(3, 9, 1998)).Str(1106, "1");
    // Once the double blank collapses, this Lily reads the same as the first, so the account adds
    // each one's birth date.
    f.Child("Lily Nguyen (12/01/2001)", Day(12, 1, 2001)).Str(1106, "1");
    const std::vector<std::string> lines = Lines(ClaimAccountText(BuildClaimAccount()));
    for (const char* line : {
             "  Kim Nguyen's adjusted taxable income: $15,000.",
             "  Your partner was Kim Nguyen.",
             "  Family income used: $56,000 (yours, $41,000, and Kim Nguyen's, $15,000).",
             "  Lily Nguyen, born 03/09/1998, is counted from 01/07/2002 to 30/06/2003: aged 3 to 4 (under 13), in "
             "your care 100% of the time",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(line)), lines.end()) << line;
    }
    for (const std::string& line : lines) {
        // Every line is scanned for the bracketed identifiers, so none may leak into any section.
        for (const char* identifier : {"(314", "(03/09/1998)", "(12/01/2001)"})
            EXPECT_EQ(line.find(identifier), std::string::npos) << line;
        // Starting the search at position 2 skips the two-blank indent of item lines, so any
        // double blank after that indent fails.
        EXPECT_EQ(line.find("  ", 2), std::string::npos) << line;
    }
}
