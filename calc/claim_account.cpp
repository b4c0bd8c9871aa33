/*
 * Builds the plain-words account of how the claim is assessed and renders it as text or HTML.
 * BuildClaimAccount does all its reading inside one engine operation, building the family profiles
 * while a VerdictSink records which tests failed on which days. It then adds an income section, a
 * section for days in no profile when there are any, one section per profile and a maintenance
 * section. Days without a claim or a count are reported as runs with their reason, and people are
 * named through SpokenName, which adds an identifier only when bare names collide.
 */
#include "claim_account.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "amount_text.h"
#include "claim_facts.h"
#include "day_verdicts.h"
#include "date_text.h"
#include "day_tests.h"
#include "family_profile.h"
#include "maintenance.h"
#include "text_functions.h"
#include "trace.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The names without the bracketed identifier, one blank between them, and the identifier.
std::pair<std::string, std::string> SplitDisplayName(const std::string& display)
{
    // The identifier is the text in the last brackets, but only when ')' is the last non-blank
    // character and '(' is not the first; blanks and tabs then collapse to single spaces. Example:
    // "Ann  Lee (12/03/1995)" gives "Ann Lee" and "12/03/1995".
    std::string names = display;
    std::string identifier;
    const std::size_t close = names.find_last_not_of(" \t");
    if (close != std::string::npos && names[close] == ')') {
        if (const std::size_t open = names.rfind('(', close); open != std::string::npos && open > 0) {
            identifier = Trim(names.substr(open + 1, close - open - 1));
            names.erase(open);
        }
    }
    std::string spoken;
    for (char c : names) {
        if (IsBlank(c)) {
            if (!spoken.empty() && spoken.back() != ' ') spoken += ' ';
        } else {
            spoken += c;
        }
    }
    if (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
    return {spoken, identifier};
}

std::string IdentifierPhrase(const std::string& identifier)
{
    // Tried in order: a date CellDate accepts, the exact text "TFN Exempt", then digits and spaces
    // only; anything else is used as it stands.
    if (CellDate(identifier)) return "born " + identifier;
    if (identifier == "TFN Exempt") return "exempt from quoting a tax file number";
    if (!identifier.empty() && identifier.find_first_not_of("0123456789 ") == std::string::npos) {
        return "tax file number " + identifier;
    }
    return identifier;
}

using verdicts::Run;
using verdicts::Runs;
using verdicts::VerdictSink;
using verdicts::kNotAChild;
using verdicts::FromTo;
using verdicts::ClaimantReason;
using verdicts::DependantReason;

std::string AgeBand(int age)
{
    // Any age above 20 falls into the last band.
    if (age < 13) return "under 13";
    if (age <= 15) return "13 to 15";
    if (age <= 20) return "16 to 20";
    return "21 to 24";
}

// "aged 12 to 13 (under 13, 13 to 15 from 05/03/2003)"
std::string AgeText(const DependantFacts& dep, int start, int end)
{
    const int first = AgeAt(dep.birthDate, start);
    const int last = AgeAt(dep.birthDate, end);
    std::string text = "aged " + std::to_string(first);
    if (last != first) text += " to " + std::to_string(last);
    text += " (" + AgeBand(first);
    // Each day after the first is compared with the day before, so a band change is dated by the
    // first day of the new band, with one entry per change.
    for (int x = start + 1; x <= end; ++x) {
        const std::string band = AgeBand(AgeAt(dep.birthDate, x));
        if (band != AgeBand(AgeAt(dep.birthDate, x - 1))) text += ", " + band + " from " + DateText(x);
    }
    return text + ")";
}

// Every spouse's and dependant's display name: who a spoken name must be told apart from.
using People = std::vector<std::string>;

People EveryoneOf(EngineContext& ctx)
{
    People everyone;
    // Spouses come before dependants, and each person's own name is in the list too.
    for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) everyone.push_back(ctx.Spouse(s)->name);
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) everyone.push_back(ctx.Dependant(d)->name);
    return everyone;
}

std::string CountedLine(const TDependantPeriod& period, const DependantFacts& dep, const People& everyone)
{
    std::string line = SpokenName(dep.name, everyone, SpokenForm::Subject) + " is counted " + FromTo(period.start, period.end) + ": " +
                       AgeText(dep, period.start, period.end) + ", in your care " + std::to_string(period.care) +
                       "% of the time";
    // The code letters are searched anywhere in the code; 'B' dates the death by the period's last
    // day.
    if (period.code.find('S') != std::string::npos) line += ", in full-time education";
    if (period.code.find('B') != std::string::npos) line += "; died on " + DateText(period.end);
    return line;
}

std::string SpouseIncomeNote(const SpouseFacts& spouse)
{
    return spouse.atiIncomplete ? " (some of the income details are missing and count as $0)" : "";
}

AccountSection ProfileSection(EngineContext& ctx, const TFamilyProfile& profile, const VerdictSink& verdicts,
                              long double claimantIncome, const People& everyone)
{
    AccountSection section{"From " + DateText(profile.start) + " to " + DateText(profile.end), {}};
    std::string situation;
    // Spouse number 0 means no partner.
    if (profile.spouseNumber == 0) {
        situation = "You had no partner.";
    } else {
        situation = "Your partner was " + SpokenName(profile.spouseName, everyone) + ".";
    }
    if (profile.percentage != 100) {
        situation += " The agreed percentage was " + std::to_string(profile.percentage) + "%.";
    }
    section.lines.push_back(situation);

    if (profile.spouseNumber == 0) {
        section.lines.push_back("Family income used: " + AmountText(claimantIncome) + " (your own).");
    } else {
        // Spouse numbers start at 1, while Spouse takes an index from 0.
        const auto spouse = ctx.Spouse(profile.spouseNumber - 1);
        section.lines.push_back("Family income used: " + AmountText(claimantIncome + spouse->ati) + " (yours, " +
                                AmountText(claimantIncome) + ", and " +
                                SpokenName(spouse->name, everyone, SpokenForm::Possessive) + ", " +
                                AmountText(spouse->ati) + ")" + SpouseIncomeNote(*spouse) + ".");
    }

    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        std::vector<const TDependantPeriod*> periods;
        // Dependant periods carry 1-based numbers, so dependant index d matches number d + 1.
        for (const TDependantPeriod& period : profile.dependants) {
            if (period.number == d + 1) periods.push_back(&period);
        }
        for (const TDependantPeriod* period : periods) section.lines.push_back(CountedLine(*period, *dep, everyone));
        const auto counted = [&](int x) {
            for (const TDependantPeriod* period : periods) {
                if (period->start <= x && x <= period->end) return true;
            }
            return false;
        };
        // Counted days give empty text. Every other day takes the test that failed for this
        // dependant on that day, or kNotAChild when none was recorded, and each resulting run
        // becomes one line.
        const auto runs = Runs(profile.start, profile.end, [&](int x) -> std::string {
            if (counted(x)) return {};
            const std::string test = verdicts.FailedOn(d + 1, x);
            return test.empty() ? kNotAChild : DependantReason(test, *dep, x);
        });
        for (const Run& run : runs) {
            section.lines.push_back(SpokenName(dep->name, everyone, SpokenForm::Subject) + " is not counted " +
                                    FromTo(run.start, run.end) + ": " + run.text);
        }
    }
    return section;
}

std::string PayerName(const ClaimantFacts& claimant, int payer)
{
    // Payers are numbered from 1 into the claimant's list; a number outside it gives the fallback
    // text.
    if (payer >= 1 && payer <= static_cast<int>(claimant.payers.size())) {
        return claimant.payers[static_cast<std::size_t>(payer - 1)];
    }
    return "a payer missing from your list of payers";
}

AccountSection MaintenanceSection(EngineContext& ctx, const People& everyone)
{
    AccountSection section{"Maintenance", {}};
    const TPayersArray periods = engine::SpreadMaintenance(ctx);
    const auto claimant = ctx.Claimant();
    for (const TPayerPeriod& p : periods) {
        // Periods that round to zero cents are left out; recipient 0 is the claimant.
        if (RoundCents(p.amount) == 0) continue;
        const std::string recipient =
            p.recipient == 0 ? "you" : SpokenName(ctx.Spouse(p.recipient - 1)->name, everyone);
        section.lines.push_back("Maintenance from " + PayerName(*claimant, p.payer) + " to " + recipient +
                                " counted " + FromTo(p.start, p.end) + ": " + AmountText(p.amount) + ".");
    }
    // The explanation of spreading goes first, and only when some amount is listed.
    if (section.lines.empty()) {
        section.lines.push_back("No maintenance is counted.");
    } else {
        section.lines.insert(section.lines.begin(),
                             "Each amount is spread evenly over the days of its period and counted only on the days "
                             "on which it affects your claim.");
    }
    return section;
}

}  // namespace

std::string SpokenName(const std::string& display, const std::vector<std::string>& everyone, SpokenForm form)
{
    // A name is ambiguous only when the display has an identifier and more than one person in
    // `everyone` shares the bare names, the person's own entry counting as one. Example: two
    // people both named "Sam Roe" with birth dates give "Sam Roe, born 01/02/1999," as Subject,
    // the trailing comma letting the sentence go on.
    const auto [names, identifier] = SplitDisplayName(display);
    // When no names are left, the trimmed display is used.
    const std::string spoken = names.empty() ? Trim(display) : names;
    const bool ambiguous = !identifier.empty() && std::count_if(everyone.begin(), everyone.end(), [&](const std::string& other) {
                                                      return SplitDisplayName(other).first == names;
                                                  }) > 1;
    // A unique name is spoken bare, with "'s" added for the possessive.
    if (!ambiguous) return form == SpokenForm::Possessive ? spoken + "'s" : spoken;
    const std::string phrase = IdentifierPhrase(identifier);
    switch (form) {
    case SpokenForm::Subject: return spoken + ", " + phrase + ",";
    case SpokenForm::Possessive: return spoken + "'s (" + phrase + ")";
    case SpokenForm::Name: break;
    }
    return spoken + ", " + phrase;
}

ClaimAccount BuildClaimAccount()
{
    // One engine operation covers every read below, so the store is read once for the whole
    // account.
    EngineOperation op;
    EngineContext& ctx = op.Context();
    ClaimAccount account;
    account.intro = "Your answers are assessed day by day over the income year " + DateText(kIncomeYearFirstDay) +
                    " to " + DateText(kIncomeYearLastDay) +
                    ". The year is divided into periods in which your situation stays the same; for each "
                    "period you see your partner, the family income used and which children are counted.";

    // The verdict sink is given the current sink and installed only while the profiles are built,
    // so the failed tests it reports later come from that build.
    VerdictSink verdicts(CurrentTraceSink());
    TAllFamilyProfiles profiles;
    {
        ScopedTraceSink tracing(&verdicts);
        profiles = engine::BuildFamilyProfiles(ctx);
    }

    // Claimant income and the list of people are worked out once and passed to every section.
    const long double claimantIncome = engine::ClaimantATI(ctx);
    const People everyone = EveryoneOf(ctx);
    AccountSection income{"Income", {"Your adjusted taxable income: " + AmountText(claimantIncome) + "."}};
    for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) {
        const auto spouse = ctx.Spouse(s);
        income.lines.push_back(SpokenName(spouse->name, everyone, SpokenForm::Possessive) + " adjusted taxable income: " + AmountText(spouse->ati) +
                               SpouseIncomeNote(*spouse) + ".");
    }
    account.sections.push_back(std::move(income));

    const auto inProfile = [&](int x) {
        for (const TFamilyProfile& p : profiles) {
            if (p.start <= x && x <= p.end) return true;
        }
        return false;
    };
    // Days of the income year in no profile are grouped under the claimant's failed test (number
    // 0) as the reason, or "no child was counted" when none failed.
    const auto gaps = Runs(kIncomeYearFirstDay, kIncomeYearLastDay, [&](int x) -> std::string {
        if (inProfile(x)) return {};
        const std::string test = verdicts.FailedOn(0, x);
        return test.empty() ? "no child was counted" : ClaimantReason(test);
    });
    if (!gaps.empty()) {
        AccountSection section{"Days without a claim", {}};
        for (const Run& run : gaps) section.lines.push_back(FromTo(run.start, run.end) + ": " + run.text + ".");
        account.sections.push_back(std::move(section));
    }

    for (const TFamilyProfile& profile : profiles) {
        account.sections.push_back(ProfileSection(ctx, profile, verdicts, claimantIncome, everyone));
    }
    account.sections.push_back(MaintenanceSection(ctx, everyone));
    return account;
}

std::string ClaimAccountText(const ClaimAccount& account)
{
    // Each section starts after a blank line, with its lines indented two spaces under the
    // heading.
    std::string text = std::string(kClaimAccountTitle) + "\n\n" + account.intro + "\n";
    for (const AccountSection& section : account.sections) {
        text += "\n" + section.heading + "\n";
        for (const std::string& line : section.lines) text += "  " + line + "\n";
    }
    return text;
}

std::string ClaimAccountHtml(const ClaimAccount& account)
{
    // The intro, each heading and each line are escaped with TraceEscape; only the constant title
    // goes in as it is.
    std::string html = "<h1>" + std::string(kClaimAccountTitle) + "</h1>\n<p>" + TraceEscape(account.intro) + "</p>\n";
    for (const AccountSection& section : account.sections) {
        html += "<h2>" + TraceEscape(section.heading) + "</h2>\n<ul>\n";
        for (const std::string& line : section.lines) html += "<li>" + TraceEscape(line) + "</li>\n";
        html += "</ul>\n";
    }
    return html;
}
