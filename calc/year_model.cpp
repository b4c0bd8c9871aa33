/*
 * Builds the year-at-a-glance model from one engine operation. It first builds the family profiles
 * while a verdict sink intercepts the trace, then appends lanes in a fixed order (claimant,
 * partners, dependants, payers), and finally merges the family income over the profiles. Most
 * lanes come from asking an engine predicate about every day of the year and folding equal
 * consecutive answers into bands with Bands. The overseas and payer lanes instead copy periods
 * straight from the claimant's table and from the maintenance spreading. YearModelText flattens
 * the result into lines for comparison.
 */
#include "year_model.h"

#include <algorithm>
#include <functional>

#include "amount_text.h"
#include "claim_facts.h"
#include "date_text.h"
#include "day_tests.h"
#include "day_verdicts.h"
#include "engine_types.h"
#include "family_profile.h"
#include "maintenance.h"
#include "screen_items.h"

namespace {

// Two days join into one band only when kind, reason and screen all compare equal, so a change in
// the reason text alone splits a band.
struct Verdict {
    BandKind kind;
    std::string reason;
    ScreenLink screen;
    bool operator==(const Verdict&) const = default;
};

// Consecutive days with the same verdict become one band; days without one are left out.
std::vector<YearBand> Bands(int from, int to, const std::function<std::optional<Verdict>(int)>& verdictOf)
{
    std::vector<YearBand> bands;
    std::optional<Verdict> last;
    // A day without a verdict still becomes `last`, so the next day with a verdict starts a new
    // band; for example verdicts A, A, none, A on days 1 to 4 give bands 1-2 and 4-4.
    for (int x = from; x <= to; ++x) {
        std::optional<Verdict> v = verdictOf(x);
        if (v && last && *v == *last && bands.back().last == x - 1) {
            bands.back().last = x;
            continue;
        }
        if (v) bands.push_back({x, x, v->kind, v->reason, v->screen});
        last = std::move(v);
    }
    return bands;
}

ScreenLink ResidencyScreen(const ClaimantFacts& c)
{
    // The table screen is used only when the claimant has a residency table and was not resident
    // the whole year; otherwise the link goes to the all-year question.
    return {c.hasResidencyTable && !c.residentWholeYear ? items::kResidencyTable : items::kResidentAllYear};
}

// Where the claimant answered what made a day fail.
ScreenLink ClaimantCauseScreen(std::string_view test, const ClaimantFacts& c)
{
    if (test == "Fao") return {items::kFaoPeriods};
    if (test == "Residency") return ResidencyScreen(c);
    return {items::kOverseasTable};
}

// Whether the dependant's change-of-circumstance table holds one of `kinds` on or before `x`:
// the state then comes from a change, otherwise from the answers at the start of the year.
bool ChangedBy(const DependantFacts& dep, std::initializer_list<CircumstanceEvent> kinds, int x)
{
    // Events without a date never count, and a dated event on x itself does.
    return std::any_of(dep.events.begin(), dep.events.end(), [&](const EventRow& row) {
        return row.date && *row.date <= x && std::find(kinds.begin(), kinds.end(), row.event) != kinds.end();
    });
}

ScreenLink DependantCauseScreen(std::string_view test, const DependantFacts& dep, int d, int x)
{
    using E = CircumstanceEvent;
    // For circumstance tests the link goes to the changes table when a matching event has occurred
    // by x, otherwise to the start-of-year answers; d selects the worksheet.
    const auto circumstances = [&](std::initializer_list<E> kinds) {
        return ScreenLink{ChangedBy(dep, kinds, x) ? items::kDependantChanges : items::kDependantInitial, -1, d};
    };
    if (test == "Permanent Departure") return {items::kDependantPermanent, -1, d};
    if (test == "Overseas More than 3 years") return {items::kDependantOverseas, -1, d};
    if (test == "Income Thresholds") {
        // Too old, an income at the limit, or else not studying at an age where study counts.
        if (AgeAt(dep.birthDate, x) >= 25) return {items::kDependantDetails, -1, d};
        if (!BelowDependantIncomeLimit(dep.ati)) return {items::kDependantIncome, -1, d};
        return circumstances({E::StudyStart, E::StudyEnd});
    }
    if (test == "Alive" || test == "Absent Without consent") return {items::kDependantChanges, -1, d};
    if (test == "Prescribed education scheme") return circumstances({E::SchemeStart, E::SchemeEnd});
    if (test == "In receipt of Social security") return circumstances({E::SupportStart, E::SupportEnd});
    if (test == "Australian Residency") return circumstances({E::ResidentStart, E::ResidentEnd});
    if (test.starts_with("Shared care")) return circumstances({E::CareChange});
    return {items::kDependantDetails, -1, d};
}

std::string CountedReason(const TDependantPeriod& period)
{
    std::string text = "in your care " + std::to_string(period.care) + "% of the time";
    // A code holding S adds the education clause and one holding B adds a death on the period's
    // end day; both can appear together.
    if (period.code.find('S') != std::string::npos) text += ", in full-time education";
    if (period.code.find('B') != std::string::npos) text += "; died on " + DateText(period.end);
    return text;
}

void ClaimantLanes(EngineContext& ctx, YearModel& model)
{
    const auto c = ctx.Claimant();
    const int S = model.first, E = model.last;

    // Every day gets a residency verdict, so this lane is always added and covers the whole year
    // with no gaps.
    YearLane residency{LaneOwner::Claimant, -1, "You: residency", ResidencyScreen(*c), {}};
    residency.bands = Bands(S, E, [&](int x) -> std::optional<Verdict> {
        if (engine::ResidentAt(ctx, x)) return Verdict{BandKind::Resident, "an Australian resident", residency.screen};
        return Verdict{BandKind::NotResident, "not an Australian resident", residency.screen};
    });
    model.lanes.push_back(std::move(residency));

    YearLane overseas{LaneOwner::Claimant, -1, "You: overseas", {items::kOverseasTable}, {}};
    for (const OverseasPeriod& p : c->overseas) {
        if (!p.departure) continue;
        // A period with no return runs to the year's end; after clipping to S..E, a period lying
        // wholly outside the year gives first > last and is skipped.
        const int back = p.ret.value_or(E);
        const int first = std::max(*p.departure, S), last = std::min(back, E);
        if (first > last) continue;
        const std::string reason = "overseas from " + DateText(*p.departure) +
                                   (p.ret ? " to " + DateText(*p.ret) : std::string(", not yet returned"));
        overseas.bands.push_back({first, last, BandKind::Overseas, reason, overseas.screen});
    }
    // Rows are copied without merging, so overlapping or adjacent table rows stay separate bands;
    // sorting only orders them by start.
    std::sort(overseas.bands.begin(), overseas.bands.end(),
              [](const YearBand& a, const YearBand& b) { return a.first < b.first; });
    if (!overseas.bands.empty()) model.lanes.push_back(std::move(overseas));

    YearLane fao{LaneOwner::Claimant, -1, "You: FTB paid by the FAO", {items::kFaoPeriods}, {}};
    fao.bands = Bands(S, E, [&](int x) -> std::optional<Verdict> {
        if (!engine::FAOPaidAt(ctx, x)) return std::nullopt;
        return Verdict{BandKind::FaoPaid, verdicts::ClaimantReason("Fao"), fao.screen};
    });
    if (!fao.bands.empty()) model.lanes.push_back(std::move(fao));

    YearLane blind{LaneOwner::Claimant, -1, "Blind rate of pension", {items::kBlindRateTable}, {}};
    blind.bands = Bands(S, E, [&](int x) -> std::optional<Verdict> {
        if (!engine::BlindPensionAt(ctx, x)) return std::nullopt;
        return Verdict{BandKind::BlindRate, "a blind rate of pension was received", blind.screen};
    });
    if (!blind.bands.empty()) model.lanes.push_back(std::move(blind));
}

void PartnerLanes(EngineContext& ctx, YearModel& model)
{
    const int spouses = ctx.SpouseCount();
    const ScreenLink marital{spouses > 1 ? items::kMaritalTable : items::kSingleSpouseQuestions};
    // SpouseAt is evaluated once per day and reused by every spouse lane and by the no-partner
    // lane, rather than once per lane per day; its result is compared as a 0-based spouse or -1.
    std::vector<int> spouseOn(static_cast<std::size_t>(model.last - model.first + 1));
    for (int x = model.first; x <= model.last; ++x) spouseOn[static_cast<std::size_t>(x - model.first)] = engine::SpouseAt(ctx, x);
    const auto spouseAt = [&](int x) { return spouseOn[static_cast<std::size_t>(x - model.first)]; };

    for (int s = 0; s < spouses; ++s) {
        const auto spouse = ctx.Spouse(s);
        YearLane lane{LaneOwner::Spouse, s, spouse->name, {items::kSpouseDetails, s, -1}, {}};
        lane.bands = Bands(model.first, model.last, [&](int x) -> std::optional<Verdict> {
            if (spouseAt(x) != s) return std::nullopt;
            std::string reason = "your partner";
            // A percentage of 100 is left out of the reason, while any other value enters it and
            // so splits the band where it changes.
            if (const int pc = engine::AgreedPercentageAt(ctx, x); pc != 100)
                reason += ", agreed percentage " + std::to_string(pc) + "%";
            return Verdict{BandKind::Partner, reason, marital};
        });
        // Each spouse worksheet gets a lane even when it has no bands; only the no-partner lane is
        // dropped when empty.
        model.lanes.push_back(std::move(lane));
    }
    YearLane single{LaneOwner::Claimant, -1, "You: no partner", marital, {}};
    single.bands = Bands(model.first, model.last, [&](int x) -> std::optional<Verdict> {
        if (spouseAt(x) != -1) return std::nullopt;
        return Verdict{BandKind::Single, "you had no partner", marital};
    });
    if (!single.bands.empty()) model.lanes.push_back(std::move(single));
}

void DependantLanes(EngineContext& ctx, YearModel& model, const TAllFamilyProfiles& profiles,
                    const verdicts::VerdictSink& verdicts)
{
    const auto claimant = ctx.Claimant();
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        YearLane lane{LaneOwner::Dependant, d, dep->name, {items::kDependantDetails, -1, d}, {}};
        lane.bands = Bands(model.first, model.last, [&](int x) -> std::optional<Verdict> {
            // Checks run in this order: counted in a profile period, then the dependant's own
            // failed test, then a claimant failure (number 0), and otherwise not a child.
            // Dependants are numbered d + 1 in both the profiles and the verdicts.
            for (const TFamilyProfile& p : profiles) {
                if (x < p.start || x > p.end) continue;
                for (const TDependantPeriod& period : p.dependants) {
                    if (period.number == d + 1 && period.start <= x && x <= period.end)
                        return Verdict{BandKind::Counted, CountedReason(period), lane.screen};
                }
            }
            if (const std::string test = verdicts.FailedOn(d + 1, x); !test.empty())
                return Verdict{BandKind::NotCounted, verdicts::DependantReason(test, *dep, x),
                               DependantCauseScreen(test, *dep, d, x)};
            if (const std::string test = verdicts.FailedOn(0, x); !test.empty())
                return Verdict{BandKind::NoClaim, verdicts::ClaimantReason(test),
                               ClaimantCauseScreen(test, *claimant)};
            return Verdict{BandKind::NotCounted, verdicts::kNotAChild, lane.screen};
        });
        model.lanes.push_back(std::move(lane));
    }
}

// Whether `recipient` (0 the claimant, n the spouse of worksheet n) received capitalised
// maintenance from `payer` on a day of first..last.
bool CapitalisedFrom(EngineContext& ctx, const std::string& payer, int recipient, int first, int last)
{
    // A row matches on payer name and on a fully dated period that overlaps first..last; a row
    // missing either date never matches. Dependant rows must also have a recipient cell that
    // resolves to `recipient`, while claimant and spouse rows are taken as belonging to their
    // owner.
    const auto overlaps = [&](const std::vector<MaintenanceRow>& rows, bool byCell) {
        return std::any_of(rows.begin(), rows.end(), [&](const MaintenanceRow& row) {
            if (byCell && engine::RecipientNumber(ctx, row.recipient) != recipient) return false;
            return row.payer == payer && row.period.start && row.period.end && *row.period.start <= last &&
                   *row.period.end >= first;
        });
    };
    if (recipient == 0 && overlaps(ctx.Claimant()->capitalised, false)) return true;
    if (recipient > 0 && recipient <= ctx.SpouseCount() && overlaps(ctx.Spouse(recipient - 1)->capitalised, false))
        return true;
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        if (overlaps(ctx.Dependant(d)->capitalised, true)) return true;
    }
    return false;
}

void PayerLanes(EngineContext& ctx, YearModel& model)
{
    const auto claimant = ctx.Claimant();
    // These are the periods before renumbering, so p.payer is still the 1-based position in the
    // claimant's payers list and indexes it directly.
    const TPayersArray periods = engine::SpreadMaintenance(ctx);
    const ScreenLink payersList{items::kPayers};
    for (const TPayerPeriod& p : periods) {
        // Periods that round to zero cents add no band.
        if (RoundCents(p.amount) == 0) continue;
        const std::string payer = p.payer >= 1 && p.payer <= static_cast<int>(claimant->payers.size())
                                      ? claimant->payers[static_cast<std::size_t>(p.payer - 1)]
                                      : std::string("a payer missing from your list of payers");
        const std::string recipient = p.recipient == 0 ? "you" : ctx.Spouse(p.recipient - 1)->name;
        const std::string title = "Maintenance from " + payer + " to " + recipient;
        // Lanes are keyed by payer position and title, so one payer paying both the claimant and a
        // spouse gets two lanes.
        auto lane = std::find_if(model.lanes.begin(), model.lanes.end(), [&](const YearLane& l) {
            return l.owner == LaneOwner::Payer && l.person == p.payer - 1 && l.title == title;
        });
        if (lane == model.lanes.end()) {
            model.lanes.push_back({LaneOwner::Payer, p.payer - 1, title, payersList, {}});
            // push_back can invalidate earlier iterators, so the lane is taken again from the new
            // end.
            lane = model.lanes.end() - 1;
        }
        // The whole period becomes Capitalised when any capitalised row overlaps any day of it.
        const bool capitalised = CapitalisedFrom(ctx, payer, p.recipient, p.start, p.end);
        lane->bands.push_back({p.start, p.end, capitalised ? BandKind::Capitalised : BandKind::Maintenance,
                               AmountText(p.amount),
                               payersList});
    }
    for (YearLane& lane : model.lanes) {
        if (lane.owner != LaneOwner::Payer) continue;
        // stable_sort keeps periods with equal starts in spreading order.
        std::stable_sort(lane.bands.begin(), lane.bands.end(),
                         [](const YearBand& a, const YearBand& b) { return a.first < b.first; });
    }
}

}  // namespace

const char* BandKindText(BandKind kind)
{
    switch (kind) {
    case BandKind::Resident: return "Australian resident";
    case BandKind::NotResident: return "Not resident";
    case BandKind::Overseas: return "Overseas";
    case BandKind::FaoPaid: return "Paid by the FAO";
    case BandKind::BlindRate: return "Blind rate of pension";
    case BandKind::Partner: return "Partner";
    case BandKind::Single: return "No partner";
    case BandKind::Counted: return "Child counted";
    case BandKind::NotCounted: return "Child not counted";
    case BandKind::NoClaim: return "No claim";
    case BandKind::Maintenance: return "Maintenance";
    case BandKind::Capitalised: return "Capitalised maintenance";
    }
    return "";
}

YearModel BuildYearModel()
{
    EngineOperation op;
    EngineContext& ctx = op.Context();
    YearModel model;
    model.first = kIncomeYearFirstDay;
    model.last = kIncomeYearLastDay;

    // The verdict sink is given the sink installed before it, and it is itself installed only
    // while the profiles are built; the scope restores the previous sink before the lane builders
    // query the engine.
    verdicts::VerdictSink verdicts(CurrentTraceSink());
    TAllFamilyProfiles profiles;
    {
        ScopedTraceSink tracing(&verdicts);
        profiles = engine::BuildFamilyProfiles(ctx);
    }

    // These calls fix the lane order in the model: claimant, partners, dependants, payers.
    ClaimantLanes(ctx, model);
    PartnerLanes(ctx, model);
    DependantLanes(ctx, model, profiles, verdicts);
    PayerLanes(ctx, model);

    // The family income on the days the claim is assessed, as the profiles use it.
    const long double own = engine::ClaimantATI(ctx);
    // Claimant ATI is read once, and each profile adds its spouse's ATI when spouseNumber, which
    // is 1-based, is not 0. Touching profiles with equal income merge: 1-100 and 101-200, both at
    // 50000, give one period 1-200.
    for (const TFamilyProfile& p : profiles) {
        const long double income = own + (p.spouseNumber == 0 ? 0 : ctx.Spouse(p.spouseNumber - 1)->ati);
        if (!model.income.empty() && model.income.back().last == p.start - 1 && model.income.back().income == income)
            model.income.back().last = p.end;
        else
            model.income.push_back({p.start, p.end, income});
    }
    return model;
}

std::string YearModelText(const YearModel& model)
{
    std::string text;
    for (const YearLane& lane : model.lanes) {
        for (const YearBand& band : lane.bands) {
            text += lane.title + ": " + DateText(band.first) + " - " + DateText(band.last) + " " +
                    BandKindText(band.kind) + ": " + band.reason + "\n";
        }
    }
    // Income lines follow all lane lines.
    for (const IncomePeriod& p : model.income)
        text += "Family income: " + DateText(p.first) + " - " + DateText(p.last) + " " + AmountText(p.income) + "\n";
    return text;
}
