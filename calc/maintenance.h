// Maintenance income: which spouses and dependants the maintenance questions concern, and the
// spreading of every maintenance amount over its days into payer periods.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "claim_facts.h"
#include "field_store.h"

struct TPayerPeriod {
    std::int32_t payer = 0;      // after renumbering: the payer's sequence among its recipient's payers
    std::int32_t recipient = 0;  // 0 = the claimant, n = the spouse of worksheet n
    int start = 0;               // day numbers, inclusive
    int end = 0;
    long double amount = 0;      // the maintenance attributed to start..end

    bool operator==(const TPayerPeriod&) const = default;
};
using TPayersArray = std::vector<TPayerPeriod>;
using DynArrayOfDates = std::vector<int>;

// Lines "index=name": every spouse worksheet, and the dependants for whom maintenance is relevant.
void SpouseList(FieldList& list);
void MaintenanceRelevantDependants(FieldList& list);

// The days on which something can change, in order of finding, each once.
DynArrayOfDates CandidateDays();
// 1-based position of the payer in the payers table (1264), 0 when absent.
int PayerNumber(const std::string& name);
// 0 for "you" or "the taxpayer" (any letter case), else spouse index + 1 of the first spouse of
// that name, 0 when none.
int RecipientNumber(const std::string& cell);

void AddPayerDay(TPayersArray& periods, int payer, int recipient, long double amount, int x);
void AddDailyMaintenance(TPayersArray& periods, const FieldList& spouses, const FieldList& dependants, int x);
void RenumberPayers(TPayersArray& periods);
TPayersArray BuildPayers();

// What the derived data holds for one recipient: three lines per period with an amount (payer,
// start, end) and two lines per payer (payer, total in whole dollars).
FieldList PayerPeriodLines(const TPayersArray& periods, int recipient);
FieldList PayerTotalLines(const TPayersArray& periods, int recipient);

namespace engine {
void SpouseList(EngineContext& ctx, FieldList& list);
void MaintenanceRelevantDependants(EngineContext& ctx, FieldList& list);
DynArrayOfDates CandidateDays(EngineContext& ctx);
int PayerNumber(EngineContext& ctx, const std::string& name);
int RecipientNumber(EngineContext& ctx, const std::string& cell);
void AddDailyMaintenance(EngineContext& ctx, TPayersArray& periods, const FieldList& spouses,
                         const FieldList& dependants, int x);
// The periods before renumbering: a payer is still its position in the payers table (1264).
TPayersArray SpreadMaintenance(EngineContext& ctx);
TPayersArray BuildPayers(EngineContext& ctx);
}  // namespace engine
