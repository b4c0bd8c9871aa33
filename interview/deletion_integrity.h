// Deletion integrity: other tables name spouses in free text (the first column of the marital-status
// and blind-rate tables and of each dependant's maintenance tables). Before a spouse or dependant
// worksheet goes, the user learns what concerns that person and may refuse; a confirmed spouse
// deletion takes the rows naming the spouse with it, and a renamed spouse's rows follow the new name.
// Works on the field store only.
#pragma once

#include <string>

#include "tags.h"

// Tables that name a spouse in column 0, with their column counts.
inline constexpr int kMaritalStatusTable = tags::claimant::kMaritalTable;
inline constexpr int kBlindRateTable = tags::claimant::kBlindRateTable;
inline constexpr int kMaintenanceActionTable = tags::dependant::kActionTable;
inline constexpr int kCapitalisedTable = tags::dependant::kCapitalisedTable;
inline constexpr int kNonCapitalisedTable = tags::dependant::kNonCapitalisedTable;
inline constexpr int kMaritalStatusColumns = 4;
inline constexpr int kBlindRateColumns = 3;
inline constexpr int kMaintenanceActionColumns = 4;
inline constexpr int kCapitalisedColumns = 6;
inline constexpr int kNonCapitalisedColumns = 5;

inline constexpr int kSpouseWorksheetGroup = groups::kSpouses;
inline constexpr int kDependantWorksheetGroup = groups::kDependants;

// The warning box of both checks.
extern const char* const kDeletionWarningCaption;

// Whether worksheet `number` (1-based) of `group` may be deleted. Spouses (19) and dependants (22)
// are checked, with a warning when recorded information concerns them; a confirmed spouse deletion
// has already removed the rows naming the spouse when this returns. Every other group: true.
bool ConfirmWorksheetDeletion(int group, int number);

// After a spouse's name changed: every table row naming the old name (exactly) names the new one.
// Nothing happens when the names are equal or the old name is blank.
void RenameSpouseReferences(const std::string& oldName, const std::string& newName);

// --- Table primitives: the rows of a list start at entry `start` and are `stride` entries long; the
// name is in each row's first entry. A stride below 1 matches nothing. -----------------------------

// Rows of the list field whose column 0 equals the name, both lower-cased and trimmed.
int CountMatchesInFieldList(int tag, const std::string& name, int start, int stride);
// Worksheets of the group whose list in `tag` has a row whose column 0 equals the name exactly.
int CountWorksheetsWithMatches(int group, int tag, const std::string& name, int start, int stride);
// Removes the rows that CountMatchesInFieldList counts; returns how many went.
int DeleteMatchingRowsInFieldList(int tag, const std::string& name, int start, int stride);
// Removes the exactly matching rows from `tag` of every worksheet of the group; returns how many
// went. A worksheet's list is written back only when it lost a row.
int DeleteMatchingRowsInWorksheets(int group, int tag, const std::string& name, int start, int stride);
// Column-0 entries equal to oldName (exactly) become newName.
void ReplaceInFieldList(int tag, const std::string& oldName, const std::string& newName, int start, int stride);
void ReplaceInWorksheets(int group, int tag, const std::string& oldName, const std::string& newName, int start,
                         int stride);

// Lower-case letters of Windows-1252 (A-Z, the accented capitals, Š, Œ, Ž, Ÿ).
std::string LowerWin1252(std::string text);
