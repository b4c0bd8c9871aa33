/*
 * Decides, day by day, whether the claimant and each dependant meet the entitlement circumstances,
 * and derives incomes and the two family income thresholds. The engine functions work on an
 * EngineContext or on one DependantFacts. The public functions at the end each open an
 * EngineOperation and forward to them. FamilyCircumstanceTest runs ClaimantTests, then FamilyATI
 * and BaseRateThreshold (which runs DependantTest for each dependant), and then
 * HigherIncomeThreshold (via CountEligible). Each test chain stops at its first failing step and
 * traces each step it runs.
 */
#include "day_tests.h"

#include <algorithm>

#include "amount_text.h"
#include "date_text.h"
#include "prompts.h"
#include "trace.h"
#include "tags.h"

namespace {

using E = CircumstanceEvent;

// Builds the trace label; a kind outside the three listed gives "test kind ?".
const char* KindName(TTestKind kind)
{
    switch (kind) {
    case tkIncomeThreshold: return "test kind 0 (income threshold)";
    case tkMaintenance: return "test kind 1 (maintenance)";
    case tkProfile: return "test kind 3 (family profile)";
    }
    return "test kind ?";
}

// The text is left empty, so Matches compares the event alone.
engine::EventKey Key(E event) { return {event, {}}; }

// Free wording is kept only when it maps to Other, so such a row must carry exactly the same text
// to match.
engine::EventKey KeyOfText(const std::string& text)
{
    const E event = EventOfText(text);
    return {event, event == E::Other ? text : std::string()};
}

// The end of a chain of absences that each began within 26 weeks of the last return. Each step
// moves the end forward (a departure after it, a return on or after that departure), so the chain
// ends; a return before its departure stops it.
int FollowReturns(const OverseasTable& table, int q)
{
    for (;;) {
        const auto next = std::find_if(table.begin(), table.end(), [q](const OverseasPeriod& row) {
            // Example: q = 100 follows a departure on day 250 (250 <= 282); if that absence
            // returns on day 300, the next search starts from 300.
            return row.departure && q < *row.departure && *row.departure <= q + 182;
        });
        if (next == table.end()) return q;
        // An absence with no return is taken as lasting to the last day of the income year.
        const int back = next->ret.value_or(kIncomeYearLastDay);
        if (back < *next->departure) return q;
        q = back;
    }
}

}  // namespace

int AgeAt(int birth, int x) { return WholeYearsBetween(birth, x); }

// --- Overseas rules (pure) ---------------------------------------------------------------------------

bool OverseasRule26Weeks(const OverseasTable& table, int x)
{
    // Away means x lies strictly inside an absence. For departure 10 and return 20, day 11 is away
    // but days 10 and 20 are not.
    const bool away = std::any_of(table.begin(), table.end(), [x](const OverseasPeriod& row) {
        return row.departure && *row.departure < x && (!row.ret || *row.ret > x);
    });
    if (!away) return false;

    // Keeps the latest-starting absence that is longer than 183 days and began before x - 183.
    // Example: departure 0, return 200, x = 190: 200 > 183 and 8 > 1, so it is kept, and 190 <=
    // 382 excludes the day.
    bool found = false;
    int keptStart = 0;
    int keptEnd = 0;
    for (const OverseasPeriod& row : table) {
        if (!row.departure) continue;
        // A departure before OverseasFloor is counted from OverseasFloor.
        const int start = std::max(*row.departure, OverseasFloor);
        const int end = row.ret.value_or(kIncomeYearLastDay);
        if (end - start > 183 && x - 182 > start + 1 && (!found || start > keptStart)) {
            found = true;
            keptStart = start;
            keptEnd = end;
        }
    }
    if (!found) return false;
    if (x <= keptEnd + 182) return true;
    // Past 182 days after the kept return, later short returns can still carry the exclusion
    // forward.
    return x <= FollowReturns(table, keptEnd) + 182;
}

bool OverseasRule3Years(const OverseasTable& table, int x)
{
    // The first row in table order whose span, capped at x, reaches 3 whole years decides at once;
    // later rows are not looked at.
    for (const OverseasPeriod& row : table) {
        if (!row.departure) continue;
        const int start = std::max(*row.departure, OverseasFloor);
        const int end = std::min(x, row.ret.value_or(kIncomeYearLastDay));
        if (AgeAt(start, end) < 3) continue;
        if (x <= end + 182) return true;
        return x <= FollowReturns(table, end) + 182;
    }
    return false;
}

namespace engine {

// --- Incomes -------------------------------------------------------------------------------------------

long double ClaimantATI(EngineContext& ctx)
{
    const auto c = ctx.Claimant();
    // A positive rental result adds nothing; only a loss changes the total.
    long double ati = c->taxableIncome + c->pensions + FringeBenefitFactor * c->fringeBenefits + c->foreignIncome -
                      c->maintenancePaid;
    if (c->rentalResult < 0) ati -= c->rentalResult;  // a rental loss is added back
    return ati;
}

long double SpouseATI(EngineContext& ctx, int s)
{
    // The -1 from SpouseAt gives 0, so FamilyATI works without a spouse.
    if (s < 0) return 0;
    const auto spouse = ctx.Spouse(s);
    // The message does not change the value returned; the stored ATI is used either way.
    if (spouse->atiIncomplete && ctx.FirstReportOfSpouse(s)) {
        ShowError("You have not entered some of the income details required for " + spouse->name +
                  " please complete this data entry by going to \"Spouse Details\" from the navigation panel at a "
                  "later stage.");
    }
    return spouse->ati;
}

long double FamilyATI(EngineContext& ctx, int x) { return SpouseATI(ctx, SpouseAt(ctx, x)) + ClaimantATI(ctx); }

// --- The claimant on a day -----------------------------------------------------------------------------

int SpouseAt(EngineContext& ctx, int x)
{
    if (!ctx.HasSpouseWorksheets()) return -1;
    const auto c = ctx.Claimant();
    // Without marital text, spouse 0 is chosen only when not separated and a spouse was present on
    // the first of July.
    if (!c->maritalHasText) return c->notSeparated && c->spouseOnFirstJuly ? 0 : -1;
    int answer = -1;
    for (const MaritalRow& row : c->marital) {
        // The last covering row that is not Single or Widowed decides. The answer is reset for
        // each row, so a covering row that names no worksheet gives -1; if two worksheets share
        // the name, the higher index wins.
        if (!row.period.Covers(x) || row.status == "Single" || row.status == "Widowed") continue;
        answer = -1;
        for (int s = 0, n = ctx.SpouseCount(); s < n; ++s) {
            if (ctx.Spouse(s)->name == row.status) answer = s;
        }
    }
    return answer;
}

int AgreedPercentageAt(EngineContext& ctx, int x)
{
    int percentage = 100;
    const auto c = ctx.Claimant();
    for (const MaritalRow& row : c->marital) {
        // The last covering row that has a percentage wins; otherwise the result is 100.
        if (row.period.Covers(x) && row.percentage) percentage = *row.percentage;
    }
    return percentage;
}

bool ResidentAt(EngineContext& ctx, int x)
{
    const auto c = ctx.Claimant();
    if (c->residentWholeYear || !c->hasResidencyTable) return true;
    bool resident = true;
    for (const ResidencyRow& row : c->residency) {
        // The last covering row decides, and a day no row covers counts as resident.
        if (row.period.Covers(x)) resident = row.resident;
    }
    return resident;
}

bool BlindPensionAt(EngineContext& ctx, int x)
{
    const auto c = ctx.Claimant();
    if (!c->blindPension) return false;
    const int s = SpouseAt(ctx, x);
    const std::string spouseName = s >= 0 ? ctx.Spouse(s)->name : std::string();
    return std::any_of(c->blindPeriods.begin(), c->blindPeriods.end(), [&](const RecipientRow& row) {
        const std::string who = LowerAscii(row.recipient);
        // "you" and "the taxpayer" are matched in any case, but the spouse name only exactly, and
        // only against the spouse on day x.
        const bool ours = who == "you" || who == "the taxpayer" || (s >= 0 && row.recipient == spouseName);
        return ours && row.period.Covers(x);
    });
}

bool FAOPaidAt(EngineContext& ctx, int x)
{
    const auto c = ctx.Claimant();
    return std::any_of(c->faoPaid.begin(), c->faoPaid.end(), [x](const DatePeriod& p) { return p.Covers(x); });
}

bool ClaimantTests(EngineContext& ctx, TTestKind kind, int x)
{
    if (TraceEnabled()) TraceSubject(std::string("Claimant, ") + KindName(kind));
    const auto c = ctx.Claimant();
    bool ok = true;
    // The maintenance kind adds the blind pension and 26-week checks, and the profile kind adds
    // the FAO check. The income threshold kind runs only residency, the 3-year rule and permanent
    // departure.
    if (kind == tkMaintenance) {
        ok = !BlindPensionAt(ctx, x);
        TraceTest("No blind-rate pension", ok);
    }
    if (ok && kind == tkProfile) {
        ok = !FAOPaidAt(ctx, x);
        TraceTest("Fao", ok);
    }
    if (ok) {
        ok = ResidentAt(ctx, x);
        TraceTest("Residency", ok);
    }
    if (ok && kind == tkMaintenance) {
        ok = !OverseasRule26Weeks(c->overseas, x);
        TraceTest("Overseas ", ok);
    }
    if (ok) {
        ok = !OverseasRule3Years(c->overseas, x);
        TraceTest("Greater than 3 Years OS ", ok);
    }
    if (ok) {
        // A departure without a return before x fails only when permanent departure is flagged and
        // the table exists.
        if (c->permanentDeparture && c->hasOverseasTable) {
            ok = std::none_of(c->overseas.begin(), c->overseas.end(), [x](const OverseasPeriod& row) {
                return row.departure && *row.departure < x && !row.ret;
            });
        }
        TraceTest("Overseas Permanent Departure ", ok);
    }
    return ok;
}

// --- A dependant on a day ------------------------------------------------------------------------------

// The latest-dated applicable event decides (on equal dates the earlier row); a start event takes
// effect on its date, an end event on the day after (or on its date when `endOnItsDate`).
static bool EventScan(const DependantFacts& dep, int answerTag, const EventKey& start, int x, const EventKey& end,
                      bool endOnItsDate)
{
    const Answer& answer = dep.AnswerOf(answerTag);
    // An empty answer gives false whatever the events say; answer 2 starts the state as true.
    if (answer.empty) return false;
    bool state = answer.number == 2;
    int latest = FirstJanuary1900;
    for (const EventRow& row : dep.events) {
        // Only a later date than the last applied event can change the state, so among equal dates
        // the row met first stays.
        if (!row.date || *row.date <= latest) continue;
        const int date = *row.date;
        // A start event is tried first, so a row matching both keys acts as a start. Example:
        // StudyStart on day 100 and StudyEnd on day 200 give true on day 200 and false from day
        // 201, or false on day 200 when endOnItsDate is set.
        if (start.Matches(row) && date <= x) {
            state = true;
            latest = date;
        } else if (end.Matches(row) && (endOnItsDate ? date <= x : date < x)) {
            state = false;
            latest = date;
        }
    }
    return state;
}

bool EventState(const DependantFacts& dep, int answerTag, const EventKey& start, int x, const EventKey& end)
{
    return EventScan(dep, answerTag, start, x, end, false);
}

int SharedCareAt(const DependantFacts& dep, int x)
{
    const Answer& agreed = dep.AnswerOf(tags::dependant::kCarePercent);
    // -1 fails DependantTest's check of at least 10 percent.
    if (agreed.empty) return -1;
    int care = static_cast<int>(RoundHalfEvenWhole(std::clamp(agreed.number, -1e9L, 1e9L)));
    int latest = FirstJanuary1900;
    for (const EventRow& row : dep.events) {
        // The latest CareChange dated on or before x with a care value overrides the agreed
        // figure. Example: a change on day 50 to 30 gives 30 on day 60.
        if (row.event != E::CareChange || !row.date || !row.care || *row.date > x || *row.date <= latest) continue;
        care = *row.care;
        latest = *row.date;
    }
    return care;
}

int DeathDate(const DependantFacts& dep)
{
    for (const EventRow& row : dep.events) {
        // The first Deceased row in table order with a date decides.
        if (row.event == E::Deceased && row.date) return *row.date;
    }
    return FirstJanuary3000;
}

bool DiedBefore(const DependantFacts& dep, int x)
{
    return std::any_of(dep.events.begin(), dep.events.end(),
                       [x](const EventRow& row) { return row.event == E::Deceased && row.date && *row.date < x; });
}

int AbsenceStart(const DependantFacts& dep, int x)
{
    int start = dep.absenceBegan.value_or(FirstJanuary1900);
    for (const EventRow& row : dep.events) {
        if (row.event == E::AbsentStart && row.date && *row.date > start && *row.date <= x) start = *row.date;
    }
    // With no start found, FirstJanuary3000 keeps DependantTest's `AbsenceStart <= x - GraceDays`
    // false.
    return start == FirstJanuary1900 ? FirstJanuary3000 : start;
}

bool PermanentlyDeparted(const DependantFacts& dep, int x)
{
    if (!dep.permanentDeparture) return false;
    int departure = FirstJanuary3000;
    // The first row without a return gives the departure date. A departure on x itself is not yet
    // departed, because the comparison is strict.
    for (const OverseasPeriod& row : dep.overseas) {
        if (!row.ret && row.departure) {
            departure = *row.departure;
            break;
        }
    }
    return departure < x;
}

bool InFullTimeEducation(const DependantFacts& dep, int x)
{
    if (dep.studyAllYear) return true;
    // Passing true makes StudyEnd take effect on its own date, unlike the default of EventState.
    return EventScan(dep, tags::dependant::kStudyAnswer, Key(E::StudyStart), x, Key(E::StudyEnd), true);
}

bool InFullTimeEducationDuringYear(const DependantFacts& dep)
{
    if (InFullTimeEducation(dep, kIncomeYearFirstDay)) return true;
    if (dep.AnswerOf(tags::dependant::kStudyAnswer).empty) return false;
    // A study start anywhere within the income year counts, but only when the study question was
    // answered.
    return std::any_of(dep.events.begin(), dep.events.end(), [](const EventRow& row) {
        return row.event == E::StudyStart && row.date && *row.date >= kIncomeYearFirstDay && *row.date <= kIncomeYearLastDay;
    });
}

// The income test by age; `youngest` is the lowest age that passes outright (0 on a day, -1 for
// the year, so that a child born during the year counts as a young child).
template <typename InEducation>
static bool IncomeTestAtAge(const DependantFacts& dep, int age, int youngest, InEducation inEducation)
{
    const bool belowLimit = BelowDependantIncomeLimit(dep.ati);
    // inEducation is called only in the bands that need it. Example: 18 passes only below the
    // limit, 22 needs study and the limit, and 25 or more always fails.
    if (age >= youngest && age <= 4) return true;
    if (age >= 5 && age <= 15) return inEducation() || belowLimit;
    if (age >= 16 && age <= 20) return belowLimit;
    if (age >= 21 && age <= 24) return inEducation() && belowLimit;
    return false;
}

bool DependantIncomeTest(const DependantFacts& dep, int x)
{
    return IncomeTestAtAge(dep, AgeAt(dep.birthDate, x), 0, [&] { return InFullTimeEducation(dep, x); });
}

bool DependantIncomeTestForYear(const DependantFacts& dep)
{
    return IncomeTestAtAge(dep, AgeAt(dep.birthDate, kIncomeYearFirstDay), -1,
                           [&] { return InFullTimeEducationDuringYear(dep); });
}

bool DependantTest(const DependantFacts& dep, TTestKind kind, int x)
{
    if (TraceEnabled()) TraceSubject("Dependant " + TraceEscape(dep.name) + ", " + KindName(kind));
    // The trace steps run in order and stop at the first failure; the scheme check applies only
    // from age 16.
    bool ok = x >= dep.birthDate;
    TraceTest("Born", ok);
    const int age = AgeAt(dep.birthDate, x);
    if (ok && kind == tkMaintenance) {
        ok = age < 16;
        TraceTest("Under 16 if for maintenance purposes", ok);
    }
    if (ok) {
        ok = !PermanentlyDeparted(dep, x);
        TraceTest("Permanent Departure", ok);
    }
    if (ok && age >= 16) {
        ok = !EventState(dep, tags::dependant::kSchemeAnswer, Key(E::SchemeStart), x, Key(E::SchemeEnd));
        TraceTest("Prescribed education scheme", ok);
    }
    if (ok) {
        ok = !EventState(dep, tags::dependant::kSupportAnswer, Key(E::SupportStart), x, Key(E::SupportEnd));
        TraceTest("In receipt of Social security", ok);
    }
    if (ok) {
        ok = SharedCareAt(dep, x) >= 10;
        TraceTest("Shared care >= 10 %", ok);
    }
    if (ok) {
        // Excluded only when the absence is on and began at least GraceDays before x.
        ok = !(EventState(dep, tags::dependant::kAbsenceAnswer, Key(E::AbsentStart), x, Key(E::AbsentEnd)) &&
               AbsenceStart(dep, x) <= x - GraceDays);
        TraceTest("Absent Without consent", ok);
    }
    if (ok && kind == tkMaintenance) {
        ok = !OverseasRule26Weeks(dep.overseas, x);
        TraceTest("Overseas", ok);
    }
    if (ok) {
        ok = !OverseasRule3Years(dep.overseas, x);
        TraceTest("Overseas More than 3 years", ok);
    }
    if (ok) {
        ok = EventState(dep, tags::dependant::kResidentAnswer, Key(E::ResidentStart), x, Key(E::ResidentEnd));
        TraceTest("Australian Residency", ok);
    }
    if (ok) {
        // After a death, the profile kind fails at once. The other kinds pass while x <= death
        // date + GraceDays.
        if (DiedBefore(dep, x)) ok = kind != tkProfile && x - GraceDays < DeathDate(dep) + 1;
        TraceTest("Alive", ok);
    }
    if (ok) {
        ok = DependantIncomeTest(dep, x);
        TraceTest("Income Thresholds", ok);
    }
    return ok;
}

bool DependantTest(EngineContext& ctx, int d, TTestKind kind, int x) { return DependantTest(*ctx.Dependant(d), kind, x); }

// --- The family ----------------------------------------------------------------------------------------

int CountEligible(EngineContext& ctx, TTestKind kind, int x)
{
    int count = 0;
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        if (DependantTest(ctx, d, kind, x)) ++count;
    }
    return count;
}

long double BaseRateThreshold(EngineContext& ctx, int x)
{
    int under13 = 0;
    int teens = 0;  // 13 to 15
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        const int age = AgeAt(dep->birthDate, x);
        // Dependants of 16 or more are skipped before DependantTest runs.
        if (age >= 16 || !DependantTest(*dep, tkMaintenance, x)) continue;
        if (age < 13) {
            ++under13;
        } else {
            ++teens;
        }
    }
    if (under13 + teens == 0) return 0;
    long double threshold = 29857.0L + 7251.0L * under13 + 10110.0L * teens;
    // Each true comparison adds 1. Example: two under 13 and one teen give 29857 + 14502 + 10110 +
    // 1 + 1 = 54471.
    threshold += (under13 >= 1) + (under13 >= 4) + (teens >= 1) + (teens >= 3) + (teens >= 5);
    return threshold;
}

long double HigherIncomeThreshold(EngineContext& ctx, int x)
{
    const int n = CountEligible(ctx, tkIncomeThreshold, x);
    // Example: two eligible dependants give 74095 + 6278 = 80373.
    return n == 0 ? 0.0L : 74095.0L + 3139.0L * n;
}

bool FamilyCircumstanceTest(EngineContext& ctx, TTestKind kind, int x)
{
    TraceLine("<BR><B><i>Start family circumstance test</B></i>");
    bool passed = false;
    if (ClaimantTests(ctx, kind, x)) {
        const long double ati = FamilyATI(ctx, x);
        const long double base = BaseRateThreshold(ctx, x);
        // A base of 0, which means no eligible dependant under 16, passes only a negative ATI.
        // Example: ATI 50000 against base 54471 and higher 80373 passes.
        passed = ati < base;
        long double higher = 0;
        if (passed) {
            higher = HigherIncomeThreshold(ctx, x);
            passed = ati <= higher;
        }
        if (TraceEnabled()) {
            std::string line = "Family ATI " + AmountText(ati) + ", base rate threshold " + AmountText(base);
            // The higher threshold is shown only when it was computed.
            if (ati < base) line += ", higher income threshold " + AmountText(higher);
            TraceLine(line);
        }
        if (passed) TraceLine("Passed Threshold Base rate and HIT for " + DateText(x));
    }
    TraceLine("Family circumstance " + DateText(x) + (passed ? " Passed" : " Failed"));
    TraceLine("<BR><B><i>End family circumstance test</B></i><BR>");
    return passed;
}

}  // namespace engine

// --- Public operations ---------------------------------------------------------------------------------

long double ClaimantATI()
{
    // Each public function opens its own EngineOperation, so a run of calls repeats this set-up
    // unless an operation is already in progress.
    EngineOperation op;
    return engine::ClaimantATI(op.Context());
}

long double SpouseATI(int s)
{
    EngineOperation op;
    return engine::SpouseATI(op.Context(), s);
}

long double FamilyATI(int x)
{
    EngineOperation op;
    return engine::FamilyATI(op.Context(), x);
}

long double DependantATI(int d)
{
    EngineOperation op;
    // The stored ATI is returned as it is, with no engine calculation.
    return op.Context().Dependant(d)->ati;
}

int SpouseAt(int x)
{
    EngineOperation op;
    return engine::SpouseAt(op.Context(), x);
}

int AgreedPercentageAt(int x)
{
    EngineOperation op;
    return engine::AgreedPercentageAt(op.Context(), x);
}

bool ResidentAt(int x)
{
    EngineOperation op;
    return engine::ResidentAt(op.Context(), x);
}

bool BlindPensionAt(int x)
{
    EngineOperation op;
    return engine::BlindPensionAt(op.Context(), x);
}

bool FAOPaidAt(int x)
{
    EngineOperation op;
    return engine::FAOPaidAt(op.Context(), x);
}

bool ClaimantTests(TTestKind kind, int x)
{
    EngineOperation op;
    return engine::ClaimantTests(op.Context(), kind, x);
}

bool EventState(int d, int answerTag, const std::string& startEvent, int x, const std::string& endEvent)
{
    EngineOperation op;
    // The event names are turned into keys by KeyOfText, so wording that is not a known event must
    // match a row's text exactly.
    return engine::EventState(*op.Context().Dependant(d), answerTag, KeyOfText(startEvent), x, KeyOfText(endEvent));
}

int SharedCareAt(int d, int x)
{
    EngineOperation op;
    return engine::SharedCareAt(*op.Context().Dependant(d), x);
}

int DeathDate(int d)
{
    EngineOperation op;
    return engine::DeathDate(*op.Context().Dependant(d));
}

bool DiedBefore(int d, int x)
{
    EngineOperation op;
    return engine::DiedBefore(*op.Context().Dependant(d), x);
}

int AbsenceStart(int d, int x)
{
    EngineOperation op;
    return engine::AbsenceStart(*op.Context().Dependant(d), x);
}

bool PermanentlyDeparted(int d, int x)
{
    EngineOperation op;
    return engine::PermanentlyDeparted(*op.Context().Dependant(d), x);
}

bool InFullTimeEducation(int d, int x)
{
    EngineOperation op;
    return engine::InFullTimeEducation(*op.Context().Dependant(d), x);
}

bool InFullTimeEducationDuringYear(int d)
{
    EngineOperation op;
    return engine::InFullTimeEducationDuringYear(*op.Context().Dependant(d));
}

bool DependantIncomeTest(int d, int x)
{
    EngineOperation op;
    return engine::DependantIncomeTest(*op.Context().Dependant(d), x);
}

bool DependantIncomeTestForYear(int d)
{
    EngineOperation op;
    return engine::DependantIncomeTestForYear(*op.Context().Dependant(d));
}

bool DependantTest(int d, TTestKind kind, int x)
{
    EngineOperation op;
    return engine::DependantTest(op.Context(), d, kind, x);
}

int CountEligible(TTestKind kind, int x)
{
    EngineOperation op;
    return engine::CountEligible(op.Context(), kind, x);
}

long double BaseRateThreshold(int x)
{
    EngineOperation op;
    return engine::BaseRateThreshold(op.Context(), x);
}

long double HigherIncomeThreshold(int x)
{
    EngineOperation op;
    return engine::HigherIncomeThreshold(op.Context(), x);
}

bool FamilyCircumstanceTest(TTestKind kind, int x)
{
    EngineOperation op;
    return engine::FamilyCircumstanceTest(op.Context(), kind, x);
}
