// The person the spousal-maintenance screens ask about: the claimant while field 1279 is -1,
// otherwise the spouse worksheet it points at; and the confirmations that clear a person's
// spousal maintenance.
#pragma once

#include <string>

#include "tags.h"

class TTextLbl;

namespace spousal {

inline constexpr int kClaimantCapitalised = tags::claimant::kCapitalisedTable;
inline constexpr int kClaimantNonCapitalised = tags::claimant::kNonCapitalisedTable;
inline constexpr int kSpouseCapitalised = tags::spouse::kCapitalisedTable;
inline constexpr int kSpouseNonCapitalised = tags::spouse::kNonCapitalisedTable;

bool ForClaimant();
// Opens the spouse's worksheet (nothing for the claimant), so that its tables load.
void OpenPersonWorksheet();
// "SName" and the verb forms of the label for the person asked about.
void Personalise(TTextLbl* label);
// Marks the person's spousal maintenance answered: field 1257 for the claimant, 1106 of the open
// spouse worksheet.
void MarkAnswered();
// Keeps what the person's screen shows: the store for the claimant, the worksheet for a spouse.
void StorePerson();

// Ask before the claimant's tables 1260 and 1261 go; true when they went or were empty.
bool ConfirmClearClaimant();
// The same for the spouse whose worksheet fields are loaded (728 and 729).
bool ConfirmClearSpouse(const std::string& name);

}  // namespace spousal
