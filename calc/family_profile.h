// The family profile: the division of the income year into periods in which the claimant is
// eligible with one spouse (or none) and one agreed percentage, each with the periods in which
// each dependant is an eligible child; and the derived claim data written for the host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "claim_facts.h"

struct TDependantPeriod {
    std::int32_t number = 0;  // dependant worksheet number
    std::string name;
    int start = 0;            // day numbers, inclusive
    int end = 0;
    std::string code;         // "", "S" (student), "B" (ends with the death) or "SB"
    std::int32_t care = -1;   // shared care percentage, -1 when none was agreed

    bool operator==(const TDependantPeriod&) const = default;
};

struct TFamilyProfile {
    std::int32_t spouseNumber = 0;  // spouse worksheet number, 0 = no spouse
    std::string spouseName;         // or "No Spouse"
    int start = 0;
    int end = 0;
    std::int32_t percentage = 100;
    std::vector<TDependantPeriod> dependants;

    bool operator==(const TFamilyProfile&) const = default;
};
using TAllFamilyProfiles = std::vector<TFamilyProfile>;

void BuildProfileHeaders(TAllFamilyProfiles& profiles);
void AddDependantDay(TFamilyProfile& profile, int x);
// Whether a day's code continues a period's code; on the death day "" continues as "B" and "S"
// as "SB" (the period then takes the day's code).
bool MergeCodes(std::string& periodCode, const std::string& dayCode);
TAllFamilyProfiles BuildFamilyProfiles();
void WriteFamilyProfiles(const TAllFamilyProfiles& profiles);
void MarkCurrentSpouse();
// Writes the profiles, the current spouse, the payer summaries and the multiple-birth figures.
bool BuildDerivedClaimData();

namespace engine {
void BuildProfileHeaders(EngineContext& ctx, TAllFamilyProfiles& profiles);
void AddDependantDay(EngineContext& ctx, TFamilyProfile& profile, int x);
TAllFamilyProfiles BuildFamilyProfiles(EngineContext& ctx);
void MarkCurrentSpouse(EngineContext& ctx);
}  // namespace engine
