#include "claim_account.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "amount_text.h"
#include "claim_facts.h"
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
    if (CellDate(identifier)) return "born " + identifier;
    if (identifier == "TFN Exempt") return "exempt from quoting a tax file number";
    if (!identifier.empty() && identifier.find_first_not_of("0123456789 ") == std::string::npos) {
        return "tax file number " + identifier;
    }
    return identifier;
}

// Keeps, for the claimant (0) and each dependant (its worksheet number), the test that failed on
// each day the profile builder examined; passes everything on to the sink installed before it.
class VerdictSink final : public TraceSink {
public:
    explicit VerdictSink(TraceSink* next) : next_(next) {}

    void Line(const std::string& text) override
    {
        if (next_) next_->Line(text);
    }
    void Test(std::string_view name, bool passed) override
    {
        if (next_) next_->Test(name, passed);
        if (!passed && who_ >= 0) failed_[who_].try_emplace(day_, std::string(name));
    }
    void Date(int day) override
    {
        day_ = day;
        who_ = -1;
        if (next_) next_->Date(day);
    }
    void Subject(const std::string& text) override
    {
        if (next_) next_->Subject(text);
    }
    void Who(int number) override
    {
        who_ = number;
        if (next_) next_->Who(number);
    }

    // The test `who` failed on `day`; empty when none failed (or the day was not examined).
    std::string FailedOn(int who, int day) const
    {
        const auto person = failed_.find(who);
        if (person == failed_.end()) return {};
        const auto it = person->second.find(day);
        return it == person->second.end() ? std::string() : it->second;
    }

private:
    TraceSink* next_;
    int day_ = -1;
    int who_ = -1;
    std::map<int, std::map<int, std::string>> failed_;
};

struct Run {
    int start;
    int end;
    std::string text;
};

// Consecutive days of from..to with the same text; days whose text is empty are left out.
template <typename TextOf>
std::vector<Run> Runs(int from, int to, TextOf textOf)
{
    std::vector<Run> runs;
    for (int x = from; x <= to; ++x) {
        std::string text = textOf(x);
        if (text.empty()) continue;
        if (!runs.empty() && runs.back().end == x - 1 && runs.back().text == text) {
            runs.back().end = x;
        } else {
            runs.push_back({x, x, std::move(text)});
        }
    }
    return runs;
}

constexpr const char* kNotAChild = "did not meet the conditions for a dependent child";

std::string FromTo(int start, int end) { return "from " + DateText(start) + " to " + DateText(end); }

std::string ClaimantReason(std::string_view test)
{
    if (test == "Fao") return "Family Tax Benefit was paid to you through the Family Assistance Office";
    if (test == "Residency") return "you were not an Australian resident";
    if (test.starts_with("Greater than 3 Years OS")) return "you had been overseas for more than three years";
    if (test.starts_with("Overseas Permanent Departure")) return "you had left Australia permanently";
    return "you did not meet the conditions to claim";
}

// The age at which the child last left full-time education on or before `x`, if it did.
std::optional<int> LeftEducationAge(const DependantFacts& dep, int x)
{
    std::optional<int> leftOn;
    for (const EventRow& row : dep.events) {
        if (row.event == CircumstanceEvent::StudyEnd && row.date && *row.date <= x && (!leftOn || *row.date > *leftOn)) {
            leftOn = *row.date;
        }
    }
    if (!leftOn) return std::nullopt;
    return AgeAt(dep.birthDate, *leftOn);
}

std::string IncomeReason(const DependantFacts& dep, int x)
{
    const int age = AgeAt(dep.birthDate, x);
    if (age >= 25) return "aged 25 or over";
    const bool studying = engine::InFullTimeEducation(dep, x);
    const bool studyMatters = (age >= 5 && age <= 15) || (age >= 21 && age <= 24);
    std::string text;
    if (const auto left = LeftEducationAge(dep, x); left && !studying) {
        text = "left full-time education at " + std::to_string(*left);
    } else {
        text = "aged " + std::to_string(age);
        if (!studying && studyMatters) text += " and not in full-time education";
    }
    if (!BelowDependantIncomeLimit(dep.ati)) {
        text += " and the income of " + AmountText(dep.ati) +
                (dep.ati > DependantIncomeLimit ? " is above the " : " is not below the ") +
                AmountText(DependantIncomeLimit) + " limit";
    }
    return text;
}

std::string DependantReason(std::string_view test, const DependantFacts& dep, int x)
{
    if (test == "Born") return "not yet born (born " + DateText(dep.birthDate) + ")";
    if (test == "Permanent Departure") return "left Australia permanently";
    if (test == "Prescribed education scheme") return "received payments under a prescribed education scheme";
    if (test == "In receipt of Social security") return "received a pension, benefit or labour market program payment";
    if (test.starts_with("Shared care")) {
        const int care = engine::SharedCareAt(dep, x);
        if (care < 0) return "no care percentage was given";
        return "in your care " + std::to_string(care) + "% of the time, less than the 10% needed";
    }
    if (test == "Absent Without consent") {
        return "absent without your consent for more than 14 weeks (since " +
               DateText(engine::AbsenceStart(dep, x)) + ")";
    }
    if (test == "Overseas More than 3 years") return "overseas for more than three years";
    if (test == "Australian Residency") return "not an Australian resident or not living with you";
    if (test == "Alive") return "died on " + DateText(engine::DeathDate(dep));
    if (test == "Income Thresholds") return IncomeReason(dep, x);
    return kNotAChild;
}

std::string AgeBand(int age)
{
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
    for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) everyone.push_back(ctx.Spouse(s)->name);
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) everyone.push_back(ctx.Dependant(d)->name);
    return everyone;
}

std::string CountedLine(const TDependantPeriod& period, const DependantFacts& dep, const People& everyone)
{
    std::string line = SpokenName(dep.name, everyone, SpokenForm::Subject) + " is counted " + FromTo(period.start, period.end) + ": " +
                       AgeText(dep, period.start, period.end) + ", in your care " + std::to_string(period.care) +
                       "% of the time";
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
        const auto spouse = ctx.Spouse(profile.spouseNumber - 1);
        section.lines.push_back("Family income used: " + AmountText(claimantIncome + spouse->ati) + " (yours, " +
                                AmountText(claimantIncome) + ", and " +
                                SpokenName(spouse->name, everyone, SpokenForm::Possessive) + ", " +
                                AmountText(spouse->ati) + ")" + SpouseIncomeNote(*spouse) + ".");
    }

    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        std::vector<const TDependantPeriod*> periods;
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
        if (RoundCents(p.amount) == 0) continue;
        const std::string recipient =
            p.recipient == 0 ? "you" : SpokenName(ctx.Spouse(p.recipient - 1)->name, everyone);
        section.lines.push_back("Maintenance from " + PayerName(*claimant, p.payer) + " to " + recipient +
                                " counted " + FromTo(p.start, p.end) + ": " + AmountText(p.amount) + ".");
    }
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
    const auto [names, identifier] = SplitDisplayName(display);
    const std::string spoken = names.empty() ? Trim(display) : names;
    const bool ambiguous = !identifier.empty() && std::count_if(everyone.begin(), everyone.end(), [&](const std::string& other) {
                                                      return SplitDisplayName(other).first == names;
                                                  }) > 1;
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
    EngineOperation op;
    EngineContext& ctx = op.Context();
    ClaimAccount account;
    account.intro = "Your answers are assessed day by day over the income year " + DateText(kIncomeYearFirstDay) +
                    " to " + DateText(kIncomeYearLastDay) +
                    ". The year is divided into periods in which your situation stays the same; for each "
                    "period you see your partner, the family income used and which children are counted.";

    VerdictSink verdicts(CurrentTraceSink());
    TAllFamilyProfiles profiles;
    {
        ScopedTraceSink tracing(&verdicts);
        profiles = engine::BuildFamilyProfiles(ctx);
    }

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
    std::string text = std::string(kClaimAccountTitle) + "\n\n" + account.intro + "\n";
    for (const AccountSection& section : account.sections) {
        text += "\n" + section.heading + "\n";
        for (const std::string& line : section.lines) text += "  " + line + "\n";
    }
    return text;
}

std::string ClaimAccountHtml(const ClaimAccount& account)
{
    std::string html = "<h1>" + std::string(kClaimAccountTitle) + "</h1>\n<p>" + TraceEscape(account.intro) + "</p>\n";
    for (const AccountSection& section : account.sections) {
        html += "<h2>" + TraceEscape(section.heading) + "</h2>\n<ul>\n";
        for (const std::string& line : section.lines) html += "<li>" + TraceEscape(line) + "</li>\n";
        html += "</ul>\n";
    }
    return html;
}
