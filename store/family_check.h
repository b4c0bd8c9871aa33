// The check value over the family benefit answers. The data file has no check of its own (its
// cipher is ECB with a length block), so a flipped bit inside a value opens as another answer.
// Each save writes, in one unused tag of the module's range, a SHA-256 over the module's own
// fields and worksheet groups; an open compares it. The host's fields are not covered: the host
// rewrites them without knowing of the value, and carries the module's fields unchanged.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// Unused by every screen, rule and tool, and cleared by the deletion of all family benefit
// answers with the rest of 1242-1299.
inline constexpr int kFamilyCheckTag = 1296;

// The tags the value covers, in the order it reads them: 1242-1299 without its own tag, then the
// worksheet groups of spouses, derived claimant data, dependants and family profiles.
const std::vector<int>& FamilyCheckedTags();

enum class FamilyCheckState {
    Absent,    // no check value: a file of an older version, or one only the host wrote
    Match,
    Mismatch,  // the answers, or the value itself, were changed since the save that wrote it
};

struct FamilyCheckResult {
    FamilyCheckState state = FamilyCheckState::Absent;
    // When the save that wrote the value took place, "dd/mm/yyyy at hh:mm"; empty when the value
    // is absent or too damaged to tell.
    std::string savedAt;
};

// Writes the check value of the answers in the store as a save at `now` will write them.
void StampFamilyCheck(std::time_t now);

// Compares the check value with the answers in the store as an open has loaded them. A value found
// in any other tag (a damaged tag number moves a record) counts as a mismatch.
FamilyCheckResult VerifyFamilyCheck();
