/*
 * Checks a claim for missing or inconsistent entries and writes each problem into the caller's
 * FieldList as a three-line group of item, row and text. ValidateClaim opens one EngineOperation
 * and wraps the list in Warnings, which clears it. It then runs the marital, dependant income,
 * dependant circumstance and maintenance checks in that fixed order, and each check appends its
 * groups. The result is true only when no group was added. WarningsFromLines turns such a list
 * back into Warning values.
 */
#include "claim_validation.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "claim_facts.h"
#include "day_tests.h"
#include "maintenance.h"
#include "text_functions.h"
#include "tags.h"

namespace {

// Writes into the caller's list by reference, so the constructor's clear discards whatever the
// list held before. Every warning takes three consecutive strings, so a group starts at each index
// that is a multiple of 3.
class Warnings {
public:
    explicit Warnings(FieldList& lines) : lines_(lines) { lines_.clear(); }

    void Add(int item, int row, const std::string& text)
    {
        lines_.push_back(std::to_string(item));
        lines_.push_back(std::to_string(row));
        lines_.push_back(text);
    }

    // Compares the decimal text of item and row with each stored group in turn. The `i + 2 < size`
    // bound skips an incomplete trailing group.
    bool Has(int item, int row, const std::string& text) const
    {
        for (std::size_t i = 0; i + 2 < lines_.size(); i += 3) {
            if (lines_[i] == std::to_string(item) && lines_[i + 1] == std::to_string(row) && lines_[i + 2] == text) {
                return true;
            }
        }
        return false;
    }

    bool Empty() const { return lines_.empty(); }

private:
    FieldList& lines_;
};

// True as soon as one tag's answer is empty; an empty tag list gives false.
bool AnyEmpty(const DependantFacts& dep, std::initializer_list<int> tags)
{
    return std::any_of(tags.begin(), tags.end(), [&](int tag) { return dep.AnswerOf(tag).empty; });
}

void CheckMaritalStatus(EngineContext& ctx, const ClaimantFacts& c, Warnings& warnings)
{
    // With no spouse recorded (empty or "0") there is nothing to check.
    if (c.hadSpouse.empty() || c.hadSpouse == "0") return;
    if (c.notSeparated && c.notBlended && c.spouseOnFirstJuly) return;  // the table was not asked for
    // Without the table, only this one row -1 warning is added, because the per-spouse and per-day
    // checks below need it.
    if (!c.hasMaritalList) {
        warnings.Add(21, -1, "Family circumstance period table needs to be completed");
        return;
    }
    // Each spouse worksheet name must appear exactly, case included, as some row's status; the
    // warning row is that spouse's index.
    for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) {
        const std::string name = ctx.Spouse(s)->name;
        const bool listed =
            std::any_of(c.marital.begin(), c.marital.end(), [&](const MaritalRow& row) { return row.status == name; });
        if (!listed) warnings.Add(21, s, name + " Not in marital status table");
    }
    // Every day of the income year must be covered by exactly one row. The first day with zero
    // rows or with two or more rows adds one row 1 warning and stops, so several gaps still give a
    // single line.
    for (int day = kIncomeYearFirstDay; day <= kIncomeYearLastDay; ++day) {
        const auto covering = std::count_if(c.marital.begin(), c.marital.end(),
                                            [day](const MaritalRow& row) { return row.period.Covers(day); });
        if (covering != 1) {
            warnings.Add(21, 1, "Missing or overlapping dates in marital status table");
            return;
        }
    }
}

void CheckDependantIncome(EngineContext& ctx, Warnings& warnings)
{
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        if (!dep->hasBirthDate) {
            warnings.Add(27, d, "Dependant age missing");
            continue;
        }
        if (engine::PermanentlyDeparted(*dep, kIncomeYearFirstDay)) continue;
        const int age = AgeAt(dep->birthDate, kIncomeYearFirstDay);
        // Age is taken at the first day of the year. Example: age 10 studying all year is not
        // required, age 10 not studying is, age 4 is not, and age 20 is.
        const bool required = (age >= 5 && age <= 15 && !dep->studyAllYear) || (age >= 16 && age <= 25);
        namespace t = tags::dependant;
        if (required && AnyEmpty(*dep, {t::kFringeBenefits, t::kRentalLosses, t::kPensions, t::kForeignIncome,
                                        t::kMaintenanceExpenditure, t::kTaxableIncome})) {
            warnings.Add(30, d, "Dependant ATI details missing");
        }
    }
}

void CheckDependantCircumstances(EngineContext& ctx, Warnings& warnings)
{
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        // Dependants without a birth date were already reported by CheckDependantIncome.
        if (!dep->hasBirthDate) continue;
        const int age = AgeAt(dep->birthDate, kIncomeYearFirstDay);
        if (age > 25 || engine::PermanentlyDeparted(*dep, kIncomeYearFirstDay)) continue;
        // From 16 to 25 the circumstance answers are needed only while the dependant's ATI is
        // below the income limit.
        if (age > 15 && !BelowDependantIncomeLimit(dep->ati)) continue;
        const std::string text = "Dependant circumstance data incomplete";
        namespace t = tags::dependant;
        const bool unanswered = AnyEmpty(*dep, {t::kCarePercent, t::kStudyAnswer, t::kAbsenceAnswer, t::kResidentAnswer,
                                                t::kSupportAnswer, t::kSchemeAnswer});
        if (unanswered && !warnings.Has(32, d, text)) warnings.Add(32, d, text);
    }
}

void CheckMaintenance(EngineContext& ctx, const ClaimantFacts& c, Warnings& warnings)
{
    // Needs either a payer list or an explicit answer that there are no payers.
    if (!c.hasPayerList && !c.noPayers) warnings.Add(39, -1, "Maintenance payers information required");

    FieldList relevant;
    MaintenanceRelevantDependants(relevant);  // joins this operation; kept while the store is unchanged
    const bool unanswered = std::any_of(relevant.begin(), relevant.end(), [&](const std::string& line) {
        // Each line of the relevant list is read as a dependant index.
        const int d = std::atoi(line.c_str());
        return ctx.Dependant(d)->AnswerOf(tags::dependant::kMaintenanceAnswered).empty;
    });
    if (unanswered) warnings.Add(51, -1, "Dependant maintenance information required");

    // A payer counts only when its text is non-empty after Trim; with no such payer the spousal
    // check is skipped.
    const bool payerNamed =
        std::any_of(c.payers.begin(), c.payers.end(), [](const std::string& p) { return !Trim(p).empty(); });
    if (!payerNamed) return;
    // Complete only when the spousal answer is "1" and every spouse worksheet is marked answered;
    // the loop stops at the first one that is not.
    bool complete = c.spousalAnswer == "1";
    for (int s = 0, n = ctx.SpouseCount(); complete && s < n; ++s) complete = ctx.Spouse(s)->maintenanceAnswered;
    if (!complete) warnings.Add(43, -1, "Spousal maintenance information required");
}

// The whole text must be one decimal integer that fits in 32 bits. For example "12" gives 12,
// while "12a", " 12", "+12" and "" all give false.
bool ReadInt(const std::string& text, std::int32_t& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ValidateClaim(FieldList& list)
{
    EngineOperation op;
    EngineContext& ctx = op.Context();
    Warnings warnings(list);
    const auto claimant = ctx.Claimant();
    // The claimant is fetched once and shared by the two checks that need it.
    CheckMaritalStatus(ctx, *claimant, warnings);
    CheckDependantIncome(ctx, warnings);
    CheckDependantCircumstances(ctx, warnings);
    CheckMaintenance(ctx, *claimant, warnings);
    return warnings.Empty();
}

std::vector<Warning> WarningsFromLines(const FieldList& lines)
{
    std::vector<Warning> warnings;
    // A group with a bad item or row is dropped, but reading still moves on by 3, so later groups
    // stay aligned.
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        Warning w;
        if (ReadInt(lines[i], w.item) && ReadInt(lines[i + 1], w.row)) {
            w.text = lines[i + 2];
            warnings.push_back(std::move(w));
        }
    }
    return warnings;
}
