// The day-level tests of the entitlement engine: incomes (ATI), the claimant's and the
// dependants' circumstances on a day, the two family income thresholds and the family
// circumstance test. They only read the store; `x` is a day number, `d` a 0-based dependant
// worksheet index (group 22), `s` a 0-based spouse worksheet index (group 19).
#pragma once

#include <string>

#include "claim_facts.h"
#include "engine_types.h"

// --- Public operations: each reads the store afresh (or joins the operation in progress) ------------
long double ClaimantATI();
// Shows the missing-income message at most once per spouse within one operation.
long double SpouseATI(int s);
long double FamilyATI(int x);
long double DependantATI(int d);  // whole dollars

int SpouseAt(int x);              // -1 = no spouse
int AgreedPercentageAt(int x);    // 100 unless agreed otherwise
bool ResidentAt(int x);
bool BlindPensionAt(int x);
bool FAOPaidAt(int x);

// True = the day is excluded.
bool OverseasRule26Weeks(const OverseasTable& table, int x);
bool OverseasRule3Years(const OverseasTable& table, int x);

bool ClaimantTests(TTestKind kind, int x);

bool EventState(int d, int answerTag, const std::string& startEvent, int x, const std::string& endEvent);
int SharedCareAt(int d, int x);   // -1 when no care percentage was agreed
int DeathDate(int d);             // 01/01/3000 when not deceased
bool DiedBefore(int d, int x);
int AbsenceStart(int d, int x);
bool PermanentlyDeparted(int d, int x);
bool InFullTimeEducation(int d, int x);
bool InFullTimeEducationDuringYear(int d);
bool DependantIncomeTest(int d, int x);
bool DependantIncomeTestForYear(int d);
bool DependantTest(int d, TTestKind kind, int x);

int CountEligible(TTestKind kind, int x);
long double BaseRateThreshold(int x);
long double HigherIncomeThreshold(int x);
bool FamilyCircumstanceTest(TTestKind kind, int x);

// Age in whole years at `x` of a person born on `birth` (negative before the birth).
int AgeAt(int birth, int x);

// --- The same tests within an operation's context (for the builders and for callers that run
// many tests in a row: hold an EngineOperation and call these) --------------------------------------
namespace engine {

long double ClaimantATI(EngineContext& ctx);
long double SpouseATI(EngineContext& ctx, int s);
long double FamilyATI(EngineContext& ctx, int x);

int SpouseAt(EngineContext& ctx, int x);
int AgreedPercentageAt(EngineContext& ctx, int x);
bool ResidentAt(EngineContext& ctx, int x);
bool BlindPensionAt(EngineContext& ctx, int x);
bool FAOPaidAt(EngineContext& ctx, int x);
bool ClaimantTests(EngineContext& ctx, TTestKind kind, int x);

// An event of the change-of-circumstance table: a known event, or any other wording.
struct EventKey {
    CircumstanceEvent event;
    std::string text;  // used only for CircumstanceEvent::Other
    bool Matches(const EventRow& row) const
    {
        return event == CircumstanceEvent::Other ? row.event == event && row.text == text : row.event == event;
    }
};

bool EventState(const DependantFacts& dep, int answerTag, const EventKey& start, int x, const EventKey& end);
int SharedCareAt(const DependantFacts& dep, int x);
int DeathDate(const DependantFacts& dep);
bool DiedBefore(const DependantFacts& dep, int x);
int AbsenceStart(const DependantFacts& dep, int x);
bool PermanentlyDeparted(const DependantFacts& dep, int x);
bool InFullTimeEducation(const DependantFacts& dep, int x);
bool InFullTimeEducationDuringYear(const DependantFacts& dep);
bool DependantIncomeTest(const DependantFacts& dep, int x);
bool DependantIncomeTestForYear(const DependantFacts& dep);
bool DependantTest(const DependantFacts& dep, TTestKind kind, int x);
bool DependantTest(EngineContext& ctx, int d, TTestKind kind, int x);

int CountEligible(EngineContext& ctx, TTestKind kind, int x);
long double BaseRateThreshold(EngineContext& ctx, int x);
long double HigherIncomeThreshold(EngineContext& ctx, int x);
bool FamilyCircumstanceTest(EngineContext& ctx, TTestKind kind, int x);

}  // namespace engine
