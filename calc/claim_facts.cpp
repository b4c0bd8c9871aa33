/*
 * Reads the field store into the facts the engine tests against: the claimant's answers through
 * the tag getters, and each spouse and dependant worksheet straight from its group's rows.
 * Worksheet rows are sorted by worksheet number into arrays indexed by tag slot, where a later row
 * of a tag replaces an earlier one, and each array then becomes a SpouseFacts or DependantFacts
 * that copies what it needs. EngineContext keeps these for one operation in cached mode and builds
 * them afresh at every access in plain mode. EngineOperation makes one shared context for the
 * outermost operation, and nested ones use it until the outermost ends.
 */
#include "claim_facts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "date_text.h"
#include "text_functions.h"
#include "tags.h"

namespace {

// Module-wide; it switches the reading of every context at once.
EngineReadMode g_mode = EngineReadMode::Cached;
// The context of the outermost live EngineOperation, null while none is alive.
EngineContext* g_context = nullptr;

bool IsNumberType(TDataType type) { return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt; }

// The cells of a table, `columns` per row; a trailing part row is not a row.
template <typename F>
void ForEachRow(const std::optional<FieldList>& list, std::size_t columns, F&& f)
{
    if (!list) return;
    // Whole rows only: 7 cells with 2 columns give 3 rows and the seventh cell is ignored.
    const std::size_t rows = list->size() / columns;
    for (std::size_t r = 0; r < rows; ++r) f(&(*list)[r * columns]);
}

DatePeriod PeriodOf(const std::string& start, const std::string& end) { return {CellDate(start), CellDate(end)}; }

// A blank date is not bad; it reads as an open bound.
bool BadDate(const std::string& cell) { return !IsBlankDateText(cell) && !CellDate(cell); }

// A row with a date that cannot be read tells nothing about the absence and is left out: reading
// it as blank would turn a mistyped return into an absence that never ends.
OverseasTable OverseasOf(const std::optional<FieldList>& list)
{
    OverseasTable table;
    ForEachRow(list, 2, [&](const std::string* cells) {
        if (BadDate(cells[0]) || BadDate(cells[1])) return;
        table.push_back({CellDate(cells[0]), CellDate(cells[1])});
    });
    return table;
}

std::vector<DatePeriod> PeriodsOf(const std::optional<FieldList>& list)
{
    std::vector<DatePeriod> periods;
    // Unlike OverseasOf, rows with unreadable dates are kept; their empty bounds make Covers false
    // for every day.
    ForEachRow(list, 2, [&](const std::string* cells) { periods.push_back(PeriodOf(cells[0], cells[1])); });
    return periods;
}

std::optional<int> WholeCell(const std::string& cell)
{
    const auto number = CellNumber(cell);
    // The bound keeps the rounded value within int before the cast; rounding is half to even, so
    // "2.5" gives 2 and "3.5" gives 4.
    if (!number || std::fabs(*number) > 1e9L) return std::nullopt;
    return static_cast<int>(RoundHalfEvenWhole(*number));
}

// Claimant and spouse tables: payer, start, end, total (or value and percentage when capitalised).
std::vector<MaintenanceRow> PayerRowsOf(const std::optional<FieldList>& list, bool capitalised)
{
    std::vector<MaintenanceRow> rows;
    ForEachRow(list, capitalised ? 5 : 4, [&](const std::string* c) {
        MaintenanceRow row;
        row.payer = c[0];
        row.period = PeriodOf(c[1], c[2]);
        row.amount = CellNumber(c[3]).value_or(0);
        // Capitalised rows count only the given percentage of the value: 10000 at 25 gives 2500; a
        // missing cell gives 0.
        if (capitalised) row.amount = row.amount * CellNumber(c[4]).value_or(0) / 100;
        rows.push_back(std::move(row));
    });
    return rows;
}

// Dependants' tables: recipient, payer, start, end, total (or value and percentage).
std::vector<MaintenanceRow> DependantRowsOf(const std::optional<FieldList>& list, bool capitalised)
{
    std::vector<MaintenanceRow> rows;
    ForEachRow(list, capitalised ? 6 : 5, [&](const std::string* c) {
        MaintenanceRow row;
        row.recipient = c[0];
        row.payer = c[1];
        row.period = PeriodOf(c[2], c[3]);
        row.amount = CellNumber(c[4]).value_or(0);
        if (capitalised) row.amount = row.amount * CellNumber(c[5]).value_or(0) / 100;
        rows.push_back(std::move(row));
    });
    return rows;
}

std::shared_ptr<const ClaimantFacts> ReadClaimant()
{
    auto f = std::make_shared<ClaimantFacts>();
    f->taxableIncome = GetFieldVal(tags::host::kTaxableIncome, true);
    f->fringeBenefits = GetFieldVal(tags::host::kFringeBenefits, true);
    f->rentalResult = GetFieldVal(tags::host::kRentalResult, true);
    f->pensions = GetFieldVal(tags::claimant::kPensions, true);
    f->foreignIncome = GetFieldVal(tags::claimant::kForeignIncome, true);
    f->maintenancePaid = GetFieldVal(tags::claimant::kMaintenancePaid, true);
    // Only a stored value of exactly 1 means resident all year.
    f->residentWholeYear = GetFieldVal(tags::claimant::kResidentWholeYear) == 1;

    const auto residency = GetFieldLst(tags::claimant::kResidencyTable);
    f->hasResidencyTable = residency.has_value();
    ForEachRow(residency, 3, [&](const std::string* c) {
        std::string status = c[0];
        // Upper-cased so that the match does not depend on letter case.
        std::transform(status.begin(), status.end(), status.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        f->residency.push_back({status == "AUSTRALIAN RESIDENT", PeriodOf(c[1], c[2])});
    });

    const auto marital = GetFieldLst(tags::claimant::kMaritalTable);
    f->hasMaritalList = marital.has_value();
    // Set when any cell has text after trimming, whereas hasMaritalList only says that a list is
    // present, even an all-blank one.
    f->maritalHasText = marital && std::any_of(marital->begin(), marital->end(),
                                               [](const std::string& line) { return !Trim(line).empty(); });
    ForEachRow(marital, 4, [&](const std::string* c) {
        // The fourth column is the percentage, rounded to a whole number.
        f->marital.push_back({c[0], PeriodOf(c[1], c[2]), WholeCell(c[3])});
    });
    f->notSeparated = FieldChecked(tags::claimant::kNotSeparated);
    f->notBlended = FieldChecked(tags::claimant::kNotBlended);
    f->spouseOnFirstJuly = FieldChecked(tags::claimant::kSpouseOnFirstJuly);
    f->faoPaid = PeriodsOf(GetFieldLst(tags::claimant::kFaoPaidTable));

    const auto overseas = GetFieldLst(tags::claimant::kOverseasTable);
    f->hasOverseasTable = overseas.has_value();
    f->overseas = OverseasOf(overseas);
    f->permanentDeparture = FieldChecked(tags::claimant::kPermanentDeparture);
    f->blindPension = FieldChecked(tags::claimant::kBlindRateYes);
    ForEachRow(GetFieldLst(tags::claimant::kBlindRateTable), 3, [&](const std::string* c) {
        f->blindPeriods.push_back({c[0], PeriodOf(c[1], c[2])});
    });

    const auto payers = GetFieldLst(tags::claimant::kPayersList);
    f->hasPayerList = payers.has_value();
    if (payers) f->payers = *payers;
    f->noPayers = FieldChecked(tags::claimant::kNoPayers);
    f->nonCapitalised = PayerRowsOf(GetFieldLst(tags::claimant::kNonCapitalisedTable), false);
    f->capitalised = PayerRowsOf(GetFieldLst(tags::claimant::kCapitalisedTable), true);
    f->hadSpouse = GetFieldText(tags::claimant::kHadSpouse);
    f->spousalAnswer = GetFieldText(tags::claimant::kSpousalMaintenanceAnswered);
    return f;
}

// The values of one worksheet, as loading it would put them in the worksheet fields: the last
// row of a tag wins.
using SheetValues = std::array<const FieldValue*, kSheetSlots>;

const FieldValue& ValueAt(const SheetValues& values, int tag)
{
    // Shared default value, returned by reference for a tag that no row placed.
    static const FieldValue kEmpty;
    const FieldValue* v = values[static_cast<std::size_t>(SheetSlot(tag))];
    return v ? *v : kEmpty;
}

const std::vector<WorksheetRow>* GroupRows(int group)
{
    // A group's rows hang off the record at group + kWorksheetTagBase; only a worksheet record
    // with rows yields them.
    const FieldValue& f = FieldRecord(group + kWorksheetTagBase);
    return f.type == dtWorksheet && f.rows ? &*f.rows : nullptr;
}

// The count of worksheets is the highest number, not the number of distinct ones: numbers 1 and 3
// give 3, and the gap reads as an empty sheet.
int HighestNumber(int group)
{
    int highest = 0;
    if (const auto* rows = GroupRows(group)) {
        for (const WorksheetRow& row : *rows) highest = std::max<int>(highest, row.number);
    }
    return highest;
}

void Place(SheetValues& values, const WorksheetRow& row)
{
    const int slot = SheetSlot(row.tag);
    // Tags outside the worksheet fields are dropped; a later row overwrites the slot, so the last
    // row of a tag wins. The array points into the store, so it must be used before the store
    // changes.
    if (slot >= 0) values[static_cast<std::size_t>(slot)] = &row.value;
}

SheetValues SheetOf(int group, int number)
{
    // Value-initialised: every slot null until a row is placed.
    SheetValues values{};
    if (const auto* rows = GroupRows(group)) {
        for (const WorksheetRow& row : *rows) {
            if (row.number == number) Place(values, row);
        }
    }
    return values;
}

std::shared_ptr<const SpouseFacts> SpouseOf(const SheetValues& v)
{
    auto f = std::make_shared<SpouseFacts>();
    namespace t = tags::spouse;
    f->name = RecordText(ValueAt(v, t::kName));
    f->familyName = RecordText(ValueAt(v, t::kFamilyName));
    // Walks every tag from taxable income up to maintenance expenditure. An empty one marks the
    // income incomplete, and since RecordEmpty reads a number below 0.001 as empty, an entered
    // zero does too.
    for (int tag = t::kTaxableIncome; tag <= t::kMaintenanceExpenditure; ++tag) {
        const FieldValue& value = ValueAt(v, tag);
        if (RecordEmpty(value)) f->atiIncomplete = true;
        // Each amount is rounded to cents first: 0.125 becomes 12.5 cents, which rounds to 12,
        // giving 0.12.
        const long double cents = RoundCents(RecordNumber(value));
        f->ati += tag == t::kMaintenanceExpenditure ? -cents : cents;
    }
    f->maintenanceAnswer = RecordText(ValueAt(v, t::kMaintenanceAnswered));
    // Answered is judged on the record itself, so a non-text answer counts even though its text
    // reads empty.
    f->maintenanceAnswered = !RecordEmpty(ValueAt(v, t::kMaintenanceAnswered));
    f->nonCapitalised = PayerRowsOf(RecordList(ValueAt(v, t::kNonCapitalisedTable)), false);
    f->capitalised = PayerRowsOf(RecordList(ValueAt(v, t::kCapitalisedTable)), true);
    return f;
}

std::shared_ptr<const DependantFacts> DependantOf(const SheetValues& v)
{
    auto f = std::make_shared<DependantFacts>();
    namespace t = tags::dependant;
    f->name = RecordText(ValueAt(v, t::kName));
    // birthDate stays 0 unless the cell holds a readable date.
    if (const auto birth = CellDate(RecordText(ValueAt(v, t::kBirthDate)))) {
        f->hasBirthDate = true;
        f->birthDate = *birth;
    }
    for (std::size_t slot = 0; slot < v.size(); ++slot) {
        // Every placed slot keeps its emptiness and number, so AnswerOf can serve any worksheet
        // tag later without the store.
        if (v[slot]) f->answers[slot] = {RecordEmpty(*v[slot]), RecordNumber(*v[slot])};
    }
    f->studyAllYear = RecordChecked(ValueAt(v, t::kStudyAllYear));
    ForEachRow(RecordList(ValueAt(v, t::kChangesTable)), 3, [&](const std::string* c) {
        // The event kind comes from the exact wording, the wording itself is kept, and column 3 is
        // taken as a whole-number care value.
        f->events.push_back({CellDate(c[0]), EventOfText(c[1]), c[1], WholeCell(c[2])});
    });
    const auto& overseas = RecordList(ValueAt(v, t::kOverseasTable));
    f->hasOverseasTable = overseas.has_value();
    f->overseas = OverseasOf(overseas);
    f->permanentDeparture = RecordChecked(ValueAt(v, t::kPermanentDeparture));
    f->absenceBegan = CellDate(RecordText(ValueAt(v, t::kAbsenceDate)));
    long double ati = 0;
    // Five amounts, each rounded to cents, less the maintenance paid, then rounded to whole
    // dollars half to even: 100.50 gives 100, 101.50 gives 102.
    for (int tag : {t::kTaxableIncome, t::kFringeBenefits, t::kPensions, t::kForeignIncome, t::kRentalLosses}) {
        ati += RoundCents(RecordNumber(ValueAt(v, tag)));
    }
    ati -= RoundCents(RecordNumber(ValueAt(v, t::kMaintenanceExpenditure)));
    f->ati = RoundHalfEvenWhole(ati);
    f->maintenanceAnswer = RecordText(ValueAt(v, t::kMaintenanceAnswered));
    f->nonCapitalised = DependantRowsOf(RecordList(ValueAt(v, t::kNonCapitalisedTable)), false);
    f->capitalised = DependantRowsOf(RecordList(ValueAt(v, t::kCapitalisedTable)), true);
    return f;
}

}  // namespace

// --- Values ------------------------------------------------------------------------------------------

long double RecordNumber(const FieldValue& value)
{
    // Number types decode their stored bytes; every other type reads 0.
    return IsNumberType(value.type) ? BytesToExtended(value.bytes) : 0.0L;
}

std::string RecordText(const FieldValue& value)
{
    if (value.type == dtString) return value.text;
    if (value.type != dtSmallStr) return {};
    // A small string keeps its length in the first byte, clamped to kMaxSmallStr.
    const std::size_t length = std::min<std::size_t>(value.bytes[0], kMaxSmallStr);
    return std::string(reinterpret_cast<const char*>(value.bytes.data() + 1), length);
}

// Checked only for a checkbox whose first byte is non-zero.
bool RecordChecked(const FieldValue& value) { return value.type == dtCheckbox && value.bytes[0] != 0; }

bool RecordEmpty(const FieldValue& value)
{
    switch (value.type) {
    case dtNumeric:
    case dtCurrency:
    // Amounts smaller than 0.001 in size count as empty.
    case dtCurrencyCnt: return std::fabs(RecordNumber(value)) < 0.001L;
    case dtString:
    case dtSmallStr: return Trim(RecordText(value)).empty();
    case dtCheckbox: return !RecordChecked(value);
    case dtList: return !value.list || value.list->empty();
    case dtWorksheet: return !value.rows || value.rows->empty();
    case dtNone: break;
    }
    // dtNone and any type not listed read as empty.
    return true;
}

const std::optional<FieldList>& RecordList(const FieldValue& value)
{
    static const std::optional<FieldList> kNone;
    // A reference to a static empty optional for non-lists, so the result outlives the call either
    // way.
    return value.type == dtList ? value.list : kNone;
}

std::optional<int> CellDate(const std::string& cell)
{
    // Blank text, or the empty date mask, is nothing before any parsing is tried.
    if (IsBlankDateText(cell)) return std::nullopt;
    return ParseDateText(cell);
}

std::optional<long double> CellNumber(const std::string& cell)
{
    // NaN as the default marks text that is not a number.
    const long double value = NumberOrDefault(cell, NAN);
    if (std::isnan(value)) return std::nullopt;
    return value;
}

long double RoundHalfEvenWhole(long double value)
{
    // NaN and infinities round to 0.
    if (!std::isfinite(value)) return 0;
    long double r = std::round(value);  // halves away from zero
    // Exact halves go to the even neighbour: 2.5 gives 2 times round(1.25) = 2, 3.5 gives 2 times
    // round(1.75) = 4, and -2.5 gives -2.
    if (std::fabs(value - std::trunc(value)) == 0.5L) r = 2.0L * std::round(value / 2.0L);
    // Adding zero turns a negative zero (from -0.4, say) into a plain zero.
    return r + 0.0L;
}

// Rounds the amount in cents, half to even, and scales back to dollars.
long double RoundCents(long double value) { return RoundHalfEvenWhole(value * 100.0L) / 100.0L; }

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

CircumstanceEvent EventOfText(const std::string& text)
{
    using E = CircumstanceEvent;
    static const std::pair<const char*, E> kEvents[] = {
        {events::StudyStart, E::StudyStart},       {events::StudyEnd, E::StudyEnd},
        {events::SupportStart, E::SupportStart},   {events::SupportEnd, E::SupportEnd},
        {events::SchemeStart, E::SchemeStart},     {events::SchemeEnd, E::SchemeEnd},
        {events::AbsentStart, E::AbsentStart},     {events::AbsentEnd, E::AbsentEnd},
        {events::ResidentStart, E::ResidentStart}, {events::ResidentEnd, E::ResidentEnd},
        {events::CareChange, E::CareChange},       {events::Deceased, E::Deceased},
    };
    for (const auto& [wording, event] : kEvents) {
        // Exact, case-sensitive match; any other wording is Other.
        if (text == wording) return event;
    }
    return E::Other;
}

bool StartsState(CircumstanceEvent event)
{
    using E = CircumstanceEvent;
    // Ends, Deceased and Other never begin a state.
    return event == E::StudyStart || event == E::SupportStart || event == E::AbsentStart ||
           event == E::ResidentStart || event == E::CareChange || event == E::SchemeStart;
}

int SheetSlot(int tag)
{
    // Tags 710..750 take slots 0..40 and tags 1100..1200 follow from 41, so 1106 is slot 47; 142
    // slots in all.
    if (tag >= 710 && tag <= 750) return tag - 710;
    if (tag >= 1100 && tag <= 1200) return (750 - 710 + 1) + tag - 1100;
    return -1;
}

const Answer& DependantFacts::AnswerOf(int tag) const
{
    static const Answer kEmpty;
    const int slot = SheetSlot(tag);
    // A tag outside the worksheet fields reads as the shared empty answer: empty, number 0.
    return slot < 0 ? kEmpty : answers[static_cast<std::size_t>(slot)];
}

// --- Context -----------------------------------------------------------------------------------------

void SetEngineReadMode(EngineReadMode mode) { g_mode = mode; }
EngineReadMode GetEngineReadMode() { return g_mode; }

std::shared_ptr<const ClaimantFacts> EngineContext::Claimant()
{
    // Plain mode reads afresh on every call and keeps nothing.
    if (g_mode == EngineReadMode::Plain) return ReadClaimant();
    // Cached mode reads once and keeps the facts until Invalidate.
    if (!claimant_) claimant_ = ReadClaimant();
    return claimant_;
}

// One pass over each group's rows; the facts copy what they need, so nothing here refers into
// the store once loaded (a message box shown meanwhile may let the store change).
void EngineContext::LoadGroups()
{
    // Loaded once per operation, and again only after Invalidate.
    if (groupsLoaded_) return;
    const auto load = [](int group, auto make, auto& out) {
        const int count = HighestNumber(group);
        // Sheet n sits at index n - 1; every number is at most the highest, so only rows numbered
        // below 1 need skipping.
        std::vector<SheetValues> sheets(static_cast<std::size_t>(count), SheetValues{});
        if (const auto* rows = GroupRows(group)) {
            for (const WorksheetRow& row : *rows) {
                if (row.number >= 1) Place(sheets[static_cast<std::size_t>(row.number - 1)], row);
            }
        }
        out.clear();
        // Gaps in the numbering become facts of an empty sheet, matching what plain mode reads for
        // them.
        for (const SheetValues& sheet : sheets) out.push_back(make(sheet));
    };
    load(groups::kSpouses, SpouseOf, spouses_);
    load(groups::kDependants, DependantOf, dependants_);
    // Taken from the store separately, since rows numbered below 1 would give rows but no sheets.
    hasSpouseRows_ = WorksheetHasRows(groups::kSpouses);
    groupsLoaded_ = true;
}

int EngineContext::SpouseCount()
{
    // Both modes give the highest worksheet number: the cached vector is sized by it.
    if (g_mode == EngineReadMode::Plain) return HighestNumber(groups::kSpouses);
    LoadGroups();
    return static_cast<int>(spouses_.size());
}

int EngineContext::DependantCount()
{
    if (g_mode == EngineReadMode::Plain) return HighestNumber(groups::kDependants);
    LoadGroups();
    return static_cast<int>(dependants_.size());
}

bool EngineContext::HasSpouseWorksheets()
{
    if (g_mode == EngineReadMode::Plain) return WorksheetHasRows(groups::kSpouses);
    LoadGroups();
    return hasSpouseRows_;
}

std::shared_ptr<const SpouseFacts> EngineContext::Spouse(int s)
{
    if (g_mode == EngineReadMode::Plain) return SpouseOf(SheetOf(groups::kSpouses, s + 1));
    LoadGroups();
    // An index outside the worksheets gets new facts of an empty sheet, as plain mode reads when
    // no row matches.
    if (s < 0 || s >= static_cast<int>(spouses_.size())) return SpouseOf(SheetValues{});
    return spouses_[static_cast<std::size_t>(s)];
}

std::shared_ptr<const DependantFacts> EngineContext::Dependant(int d)
{
    // Plain mode takes worksheet numbers from 1, hence d + 1.
    if (g_mode == EngineReadMode::Plain) return DependantOf(SheetOf(groups::kDependants, d + 1));
    LoadGroups();
    if (d < 0 || d >= static_cast<int>(dependants_.size())) return DependantOf(SheetValues{});
    return dependants_[static_cast<std::size_t>(d)];
}

void EngineContext::Invalidate()
{
    // Spouses already reported stay recorded, so a spouse is still reported at most once in the
    // operation.
    claimant_.reset();
    groupsLoaded_ = false;
    spouses_.clear();
    dependants_.clear();
}

// Joins the live context if there is one and owns it only when there was none.
EngineOperation::EngineOperation() : context_(g_context), owner_(g_context == nullptr)
{
    // The outermost operation creates the context and publishes it for nested ones.
    if (owner_) context_ = g_context = new EngineContext();
}

EngineOperation::~EngineOperation()
{
    // Nested operations leave the shared context alive.
    if (!owner_) return;
    delete context_;
    // Cleared so that the next outermost operation starts a new context with nothing cached or
    // reported.
    g_context = nullptr;
}
