// The engine's reading of the field store: the claimant's answers, and the spouse and dependant
// worksheets read from their rows without opening them, with their tables parsed into day
// numbers. One public operation of the engine reads the store once into these facts and keeps
// them for its duration (the tests run hundreds of times per operation); the plain mode reads
// the store afresh at every access and serves as the reference the cached path is checked against.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine_types.h"
#include "field_store.h"

// --- Values of a field record, read as the store's getters read a tag ---------------------------------
long double RecordNumber(const FieldValue& value);  // 0 unless a number type
std::string RecordText(const FieldValue& value);    // empty unless a text type
bool RecordChecked(const FieldValue& value);
bool RecordEmpty(const FieldValue& value);          // as FieldEmpty
const std::optional<FieldList>& RecordList(const FieldValue& value);

// A date cell: nothing when blank (or the empty mask) or not a date.
std::optional<int> CellDate(const std::string& cell);
// A number cell: nothing when blank or not a number.
std::optional<long double> CellNumber(const std::string& cell);
// Rounded to cents (halves to even), as the income amounts are taken.
long double RoundCents(long double value);
long double RoundHalfEvenWhole(long double value);
std::string LowerAscii(std::string text);

// --- Tables --------------------------------------------------------------------------------------------
struct DatePeriod {
    std::optional<int> start;
    std::optional<int> end;
    bool Covers(int x) const { return start && end && *start <= x && x <= *end; }
};

struct MaritalRow {
    std::string status;  // a spouse name, "Single", "Widowed", ...
    DatePeriod period;
    std::optional<int> percentage;
};

struct ResidencyRow {
    bool resident = false;  // the status read "AUSTRALIAN RESIDENT" once upper-cased
    DatePeriod period;
};

struct RecipientRow {  // blind-rate pension periods
    std::string recipient;
    DatePeriod period;
};

enum class CircumstanceEvent : std::uint8_t {
    Other, StudyStart, StudyEnd, SupportStart, SupportEnd, SchemeStart, SchemeEnd,
    AbsentStart, AbsentEnd, ResidentStart, ResidentEnd, CareChange, Deceased,
};
CircumstanceEvent EventOfText(const std::string& text);
// True for the events that begin a state (they take effect on their own date).
bool StartsState(CircumstanceEvent event);

struct EventRow {
    std::optional<int> date;
    CircumstanceEvent event = CircumstanceEvent::Other;
    std::string text;
    std::optional<int> care;  // column 3 of a care change
};

// One maintenance row; `amount` is the total, or value x percentage / 100 for capitalised rows.
struct MaintenanceRow {
    std::string recipient;  // dependants' tables only
    std::string payer;
    DatePeriod period;
    long double amount = 0;
};

// --- Facts -----------------------------------------------------------------------------------------------
struct ClaimantFacts {
    long double taxableIncome = 0, fringeBenefits = 0, rentalResult = 0;  // host fields 96, 126, 199
    long double pensions = 0, foreignIncome = 0, maintenancePaid = 0;     // 1246, 1247, 1248
    bool residentWholeYear = false;                                       // 1268 = 1
    bool hasResidencyTable = false;
    std::vector<ResidencyRow> residency;                                  // 1266
    bool maritalHasText = false;  // 1250 holds some text
    bool hasMaritalList = false;  // 1250 holds a list at all
    std::vector<MaritalRow> marital;
    bool notSeparated = false, notBlended = false, spouseOnFirstJuly = false;  // 1255, 1256, 1275
    std::vector<DatePeriod> faoPaid;                                           // 1252
    bool hasOverseasTable = false;
    OverseasTable overseas;                                                    // 1249
    bool permanentDeparture = false;                                           // 1289
    bool blindPension = false;                                                 // 1290
    std::vector<RecipientRow> blindPeriods;                                    // 1291
    bool hasPayerList = false;
    std::vector<std::string> payers;                                           // 1264
    bool noPayers = false;                                                     // 1265
    std::vector<MaintenanceRow> nonCapitalised, capitalised;                   // 1261, 1260
    std::string hadSpouse;                                                     // 1269
    std::string spousalAnswer;                                                 // 1257
};

struct SpouseFacts {
    std::string name;                                   // 710
    std::string familyName;                             // 712
    long double ati = 0;                                // 717 + 718 + 719 + 720 + 721 - 722
    bool atiIncomplete = false;                         // one of them empty
    std::string maintenanceAnswer;                      // 1106
    bool maintenanceAnswered = false;                   // 1106 not empty
    std::vector<MaintenanceRow> nonCapitalised, capitalised;  // 729, 728
};

// The first and last worksheet tags whose values the engine can read, and the slot of a tag.
inline constexpr int kSheetSlots = (750 - 710 + 1) + (1200 - 1100 + 1);
int SheetSlot(int tag);  // -1 for a tag outside the worksheet fields

struct Answer {
    bool empty = true;
    long double number = 0;
};

struct DependantFacts {
    std::string name;                        // 710
    bool hasBirthDate = false;               // 713 holds a date
    int birthDate = 0;                       // day 0 when none
    std::array<Answer, kSheetSlots> answers; // every worksheet field, for the Yes/No and number answers
    bool studyAllYear = false;               // 734
    std::vector<EventRow> events;            // 732
    bool hasOverseasTable = false;
    OverseasTable overseas;                  // 747
    bool permanentDeparture = false;         // 1101
    std::optional<int> absenceBegan;         // 1137
    long double ati = 0;                     // whole dollars
    std::string maintenanceAnswer;           // 1106
    std::vector<MaintenanceRow> nonCapitalised, capitalised;  // 744, 743

    const Answer& AnswerOf(int tag) const;
};

// --- The reading of one operation ----------------------------------------------------------------------
enum class EngineReadMode { Cached, Plain };
// Tests switch to Plain to compare both paths; the module always uses Cached.
void SetEngineReadMode(EngineReadMode mode);
EngineReadMode GetEngineReadMode();

// The facts come as shared pointers: keep the pointer (not only a reference into the facts) for
// as long as you use them, since the plain mode makes new facts at every access.
class EngineContext {
public:
    std::shared_ptr<const ClaimantFacts> Claimant();
    // Highest worksheet number of the group (spouses are 0 .. count - 1).
    int SpouseCount();
    int DependantCount();
    // True when group 19 has any row at all.
    bool HasSpouseWorksheets();
    // Facts of a worksheet; an index without rows reads as all empty.
    std::shared_ptr<const SpouseFacts> Spouse(int s);
    std::shared_ptr<const DependantFacts> Dependant(int d);

    // True the first time it is asked for `spouse` in this operation.
    bool FirstReportOfSpouse(int spouse) { return reportedSpouses_.insert(spouse).second; }
    // The store was written: read it again at the next access.
    void Invalidate();

private:
    void LoadGroups();

    std::shared_ptr<const ClaimantFacts> claimant_;
    bool groupsLoaded_ = false;
    bool hasSpouseRows_ = false;
    std::vector<std::shared_ptr<const SpouseFacts>> spouses_;
    std::vector<std::shared_ptr<const DependantFacts>> dependants_;
    std::set<int> reportedSpouses_;
};

// Every public operation of the engine holds one: the outermost creates the context, nested
// operations join it, so a whole run reads the store once and reports a spouse's missing income
// at most once.
class EngineOperation {
public:
    EngineOperation();
    ~EngineOperation();
    EngineOperation(const EngineOperation&) = delete;
    EngineOperation& operator=(const EngineOperation&) = delete;
    EngineContext& Context() { return *context_; }

private:
    EngineContext* context_;
    bool owner_;
};
