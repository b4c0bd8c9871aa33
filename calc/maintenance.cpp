/*
 * Spreads maintenance over the income year day by day into payer periods and lists the spouses and
 * dependants it applies to. The amount of each maintenance row is divided evenly over its period's
 * days. AddDailyMaintenance adds each day's share through AddPayerDay, which extends a period for
 * the same payer and recipient that reaches the day before, or else opens a new one. A dependant's
 * maintenance counts only if MaintenanceRelevantDependants confirmed that dependant on some
 * CandidateDays day and it passes the tests that day. BuildPayers then renumbers the payers per
 * recipient, and PayerPeriodLines and PayerTotalLines flatten the result into list fields.
 */
#include "maintenance.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "date_text.h"
#include "day_tests.h"
#include "store_memo.h"
#include "trace.h"

namespace {

void AddUnique(DynArrayOfDates& days, int day)
{
    // Linear search; days keep the order in which they were first added.
    if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
}

void AddWithinYear(DynArrayOfDates& days, int day)
{
    // Days outside the income year are dropped.
    if (day >= kIncomeYearFirstDay && day <= kIncomeYearLastDay) AddUnique(days, day);
}

// A return or departure changes the overseas rules the day after it and 26 weeks later.
void AddOverseasDays(DynArrayOfDates& days, const OverseasTable& table)
{
    for (const OverseasPeriod& row : table) {
        for (const auto& cell : {row.departure, row.ret}) {
            if (!cell) continue;
            // 183 is 26 weeks plus one day after the departure or return.
            AddWithinYear(days, *cell + 1);
            AddWithinYear(days, *cell + 183);
        }
    }
}

// The birthday that falls within the income year; 29 February becomes 1 March of 2003.
int BirthdayInYear(int birth)
{
    const auto date = CivilFromDayNumber(birth);
    if (!date) return birth;
    // Months after June are placed in 2002 and the rest in 2003; a birth date that cannot be read
    // is returned unchanged.
    const int year = date->month > 6 ? 2002 : 2003;
    if (date->month == 2 && date->day == 29) return *DayNumber(year, 3, 1);
    return DayNumber(year, date->month, date->day).value_or(birth);
}

// The index of a list line "index=name"; -1 when it has none.
int LineIndex(const std::string& line)
{
    const std::size_t eq = line.find('=');
    int index = -1;
    if (eq == std::string::npos || eq == 0) return -1;
    // The whole text before '=' must be a non-negative integer: "2=Ann" gives 2, while "x=Ann" and
    // "=Ann" give -1.
    const auto [end, ec] = std::from_chars(line.data(), line.data() + eq, index);
    return ec == std::errc() && end == line.data() + eq && index >= 0 ? index : -1;
}

std::string Amount(long double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2Lf", value);
    return buf;
}

std::string WholeText(long double value)
{
    char buf[64];
    // Totals are shown as whole amounts rounded half to even, so 10.5 shows as 10 and 11.5 as 12.
    std::snprintf(buf, sizeof buf, "%.0Lf", RoundHalfEvenWhole(value));
    return buf;
}

// Adds the day's share of every row whose period holds the day.
template <typename PayerOf, typename RecipientOf>
void AddRows(TPayersArray& periods, const std::vector<MaintenanceRow>& rows, int x, const char* what,
             PayerOf payerOf, RecipientOf recipientOf)
{
    for (const MaintenanceRow& row : rows) {
        if (!row.period.Covers(x)) continue;
        // Both ends count: 365.00 over a 365-day period adds 1.00 per covered day.
        const long double days = static_cast<long double>(*row.period.end - *row.period.start + 1);
        const long double daily = row.amount / days;
        if (TraceEnabled()) TraceLine(std::string(what) + DateText(x) + ": " + Amount(daily));
        AddPayerDay(periods, payerOf(row), recipientOf(row), daily, x);
    }
}

}  // namespace

namespace engine {

void SpouseList(EngineContext& ctx, FieldList& list)
{
    list.clear();
    // Lines are "index=name" with a zero-based index, which LineIndex reads back.
    for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) list.push_back(std::to_string(s) + "=" + ctx.Spouse(s)->name);
}

DynArrayOfDates CandidateDays(EngineContext& ctx)
{
    DynArrayOfDates days;
    // The first day of the year is always a candidate.
    AddUnique(days, kIncomeYearFirstDay);
    const auto c = ctx.Claimant();
    AddOverseasDays(days, c->overseas);
    for (const MaritalRow& row : c->marital) {
        // Marital start dates are added even when they fall outside the year.
        if (row.period.start) AddUnique(days, *row.period.start);
    }
    for (const RecipientRow& row : c->blindPeriods) {
        // Blind periods need both ends; the day after the end is added as the day the rate stops.
        if (!row.period.start || !row.period.end) continue;
        AddUnique(days, *row.period.start);
        AddUnique(days, *row.period.end + 1);
    }
    // Residency changes: without them a claimant who becomes resident part-way through the year
    // fails on every other candidate day and no child is ever relevant.
    for (const ResidencyRow& row : c->residency) {
        if (row.period.start) AddWithinYear(days, *row.period.start);
        if (row.period.end) AddWithinYear(days, *row.period.end + 1);
    }
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        AddOverseasDays(days, dep->overseas);
        AddUnique(days, BirthdayInYear(dep->birthDate));
        for (const EventRow& row : dep->events) {
            if (!row.date) continue;
            // An event that starts a state counts from its own date, and any other from the next
            // day; absences and deaths also add the day GraceDays later.
            AddUnique(days, StartsState(row.event) ? *row.date : *row.date + 1);
            if (row.event == CircumstanceEvent::AbsentStart || row.event == CircumstanceEvent::Deceased) {
                AddUnique(days, *row.date + GraceDays);
            }
        }
    }
    return days;
}

void MaintenanceRelevantDependants(EngineContext& ctx, FieldList& list)
{
    std::vector<int> candidates;
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        // Only children under 16 at the start of the year who pass the income test for the year
        // are checked.
        if (AgeAt(dep->birthDate, kIncomeYearFirstDay) < 16 && DependantIncomeTestForYear(*dep)) candidates.push_back(d);
    }
    std::vector<bool> confirmed(candidates.size(), false);
    if (!candidates.empty()) {
        for (int day : CandidateDays(ctx)) {
            // Stops as soon as every candidate has been confirmed on some day.
            if (std::all_of(confirmed.begin(), confirmed.end(), [](bool b) { return b; })) break;
            TraceDate(day);
            // A day on which the family test fails confirms no one.
            if (!FamilyCircumstanceTest(ctx, tkMaintenance, day)) continue;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (!confirmed[i] && DependantTest(ctx, candidates[i], tkMaintenance, day)) confirmed[i] = true;
            }
        }
    }
    list.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The index written is the zero-based dependant index, which AddDailyMaintenance reads
        // back.
        if (confirmed[i]) list.push_back(std::to_string(candidates[i]) + "=" + ctx.Dependant(candidates[i])->name);
    }
}

int PayerNumber(EngineContext& ctx, const std::string& name)
{
    const auto c = ctx.Claimant();
    const auto it = std::find(c->payers.begin(), c->payers.end(), name);
    // A 1-based position in the claimant's payer list, found by exact name; an unknown name gives
    // 0.
    return it == c->payers.end() ? 0 : static_cast<int>(it - c->payers.begin()) + 1;
}

int RecipientNumber(EngineContext& ctx, const std::string& cell)
{
    const std::string lower = LowerAscii(cell);
    // "you" and "the taxpayer" match in any case, spouse names only exactly; an unknown name also
    // gives 0, the claimant.
    if (lower == "you" || lower == "the taxpayer") return 0;
    for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) {
        if (ctx.Spouse(s)->name == cell) return s + 1;
    }
    return 0;
}

void AddDailyMaintenance(EngineContext& ctx, TPayersArray& periods, const FieldList& spouses,
                         const FieldList& dependants, int x)
{
    // On a blind-pension day no maintenance of any kind is added.
    if (BlindPensionAt(ctx, x)) return;
    const auto c = ctx.Claimant();
    const auto payer = [&](const MaintenanceRow& row) { return PayerNumber(ctx, row.payer); };
    const auto claimant = [](const MaintenanceRow&) { return 0; };
    // The claimant's own rows always go to recipient 0.
    AddRows(periods, c->nonCapitalised, x, "Claimants Non-capitalise maintenance added ", payer, claimant);
    AddRows(periods, c->capitalised, x, "Claimants Capitalised maintenance added ", payer, claimant);

    for (const std::string& line : spouses) {
        const int s = LineIndex(line);
        if (s < 0) continue;
        const auto spouse = ctx.Spouse(s);
        // A spouse's rows count only when the spouse's maintenance answer is "1".
        if (spouse->maintenanceAnswer != "1") continue;
        const auto recipient = [s](const MaintenanceRow&) { return s + 1; };
        AddRows(periods, spouse->nonCapitalised, x, "Spouses non-capitalised maintenance added ", payer, recipient);
        AddRows(periods, spouse->capitalised, x, "Spouses Capitalised maintenance added ", payer, recipient);
    }

    // The family test gates only the dependants' rows; the claimant's and spouses' rows have
    // already been added for the day.
    if (!FamilyCircumstanceTest(ctx, tkMaintenance, x)) return;
    for (const std::string& line : dependants) {
        const int d = LineIndex(line);
        if (d < 0 || !DependantTest(ctx, d, tkMaintenance, x)) continue;
        const auto dep = ctx.Dependant(d);
        const auto recipient = [&](const MaintenanceRow& row) { return RecipientNumber(ctx, row.recipient); };
        AddRows(periods, dep->nonCapitalised, x, "Dependant's Non-capitalised maintenance added ", payer, recipient);
        AddRows(periods, dep->capitalised, x, "Dependant's Capitalised maintenance added ", payer, recipient);
    }
}

TPayersArray SpreadMaintenance(EngineContext& ctx)
{
    TPayersArray periods;
    FieldList spouses;
    FieldList dependants;
    SpouseList(ctx, spouses);
    MaintenanceRelevantDependants(ctx, dependants);
    for (int x = kIncomeYearFirstDay; x <= kIncomeYearLastDay; ++x) {
        TraceDate(x);
        AddDailyMaintenance(ctx, periods, spouses, dependants, x);
    }
    return periods;
}

TPayersArray BuildPayers(EngineContext& ctx)
{
    TPayersArray periods = SpreadMaintenance(ctx);
    // Renumbering waits until the whole year is spread, so the numbers follow first appearance
    // across all days.
    RenumberPayers(periods);
    return periods;
}

}  // namespace engine

void AddPayerDay(TPayersArray& periods, int payer, int recipient, long double amount, int x)
{
    bool matched = false;
    for (TPayerPeriod& p : periods) {
        // A period with the same payer and recipient that reaches the previous day is extended and
        // receives the day's amount.
        if (p.payer != payer || p.recipient != recipient || p.end < x - 1) continue;
        p.end = x;
        p.amount += amount;
        matched = true;
        if (TraceEnabled()) TraceLine("Paid by " + std::to_string(payer) + " for " + std::to_string(recipient));
    }
    if (matched) return;
    periods.push_back({payer, recipient, x, x, amount});
    if (TraceEnabled()) TraceLine("Paid by " + std::to_string(payer) + " to " + std::to_string(recipient));
}

// Payers are numbered afresh per recipient, in order of first appearance. No limit on the number
// of payers, recipients or periods.
void RenumberPayers(TPayersArray& periods)
{
    const std::size_t n = periods.size();
    // The original numbers are kept aside because the payer fields are overwritten during the
    // loop.
    std::vector<std::int32_t> original(n);
    for (std::size_t i = 0; i < n; ++i) original[i] = periods[i].payer;
    std::vector<bool> renumbered(n, false);
    std::vector<std::int32_t> recipientsSeen;
    // Recipients are taken in order of first appearance, and within each one every distinct
    // original payer gets the next number: payers 5, 3, 5 for one recipient become 1, 2, 1.
    for (std::size_t first = 0; first < n; ++first) {
        const std::int32_t recipient = periods[first].recipient;
        if (std::find(recipientsSeen.begin(), recipientsSeen.end(), recipient) != recipientsSeen.end()) continue;
        recipientsSeen.push_back(recipient);
        std::int32_t sequence = 0;
        for (std::size_t i = first; i < n; ++i) {
            if (periods[i].recipient != recipient || renumbered[i]) continue;
            ++sequence;
            for (std::size_t j = i; j < n; ++j) {
                if (periods[j].recipient == recipient && !renumbered[j] && original[j] == original[i]) {
                    periods[j].payer = sequence;
                    renumbered[j] = true;
                }
            }
        }
    }
}

FieldList PayerPeriodLines(const TPayersArray& periods, int recipient)
{
    FieldList lines;
    for (const TPayerPeriod& p : periods) {
        // Periods with a zero amount are left out; each remaining period gives three lines: payer,
        // start and end.
        if (p.recipient != recipient || p.amount == 0) continue;
        lines.push_back(std::to_string(p.payer));
        lines.push_back(DateText(p.start));
        lines.push_back(DateText(p.end));
    }
    return lines;
}

FieldList PayerTotalLines(const TPayersArray& periods, int recipient)
{
    std::vector<const TPayerPeriod*> remaining;
    for (const TPayerPeriod& p : periods) {
        if (p.recipient == recipient && p.amount != 0) remaining.push_back(&p);
    }
    FieldList lines;
    // Groups by renumbered payer in order of first appearance; periods of 100.40 and 200.30 for
    // payer 1 give "1" and "301".
    while (!remaining.empty()) {
        const std::int32_t payer = remaining.front()->payer;
        long double total = 0;
        std::erase_if(remaining, [&](const TPayerPeriod* p) {
            if (p->payer != payer) return false;
            total += p->amount;
            return true;
        });
        lines.push_back(std::to_string(payer));
        lines.push_back(WholeText(total));
    }
    return lines;
}

// --- Public operations ---------------------------------------------------------------------------------

void SpouseList(FieldList& list)
{
    EngineOperation op;
    engine::SpouseList(op.Context(), list);
}

void MaintenanceRelevantDependants(FieldList& list)
{
    // The list is computed in the lambda, through a function-static StoreMemo shared by every
    // call.
    static StoreMemo<FieldList> memo;
    list = memo.Get([] {
        EngineOperation op;
        FieldList computed;
        engine::MaintenanceRelevantDependants(op.Context(), computed);
        return computed;
    });
}

DynArrayOfDates CandidateDays()
{
    EngineOperation op;
    return engine::CandidateDays(op.Context());
}

int PayerNumber(const std::string& name)
{
    EngineOperation op;
    return engine::PayerNumber(op.Context(), name);
}

int RecipientNumber(const std::string& cell)
{
    EngineOperation op;
    return engine::RecipientNumber(op.Context(), cell);
}

void AddDailyMaintenance(TPayersArray& periods, const FieldList& spouses, const FieldList& dependants, int x)
{
    EngineOperation op;
    engine::AddDailyMaintenance(op.Context(), periods, spouses, dependants, x);
}

TPayersArray BuildPayers()
{
    EngineOperation op;
    return engine::BuildPayers(op.Context());
}
