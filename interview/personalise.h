// Screen texts that name the person a question is about. Labels carry placeholder words that are
// replaced just before a screen shows: "DName" by the dependant's name, "SName" by the spouse's
// name or "You", "HaveHas" and "WasWere" by the verb form that fits. The names come from the index
// fields 1279 (spouse) and 1280 (dependant) at the moment of the call, so a screen sets the index
// first. The text work needs no widgets; the label functions only carry it to the label.
#pragma once

#include <string>
#include <string_view>

class QLabel;
class TTextLbl;

enum class PersonRole { Dependant, Spouse, Claimant };

// The dependant's placeholder and the spouse's "SName" take the first exact occurrence only; the
// claimant's "SName" and every "HaveHas" and "WasWere" take all occurrences, in any letter case.
// Replacement is one pass: a name is never searched for placeholders itself. Names are shown as
// text: the reserved mark-up characters "<" and ">" in a name become "‹" and "›".
std::string PersonaliseText(std::string_view text, PersonRole role);

// Every occurrence of `what`, compared without regard to letter case.
std::string ReplaceAllIgnoreCase(std::string_view text, std::string_view what, std::string_view with);

// The names that the placeholders take: field 710 of the worksheet whose index is in field 1280
// (dependants) or 1279 (spouses); empty when there is no such worksheet.
std::string CurrentDependantName();
std::string CurrentSpouseName();

// The name a spouse or dependant is stored under (field 710, also the worksheet's name), by which
// the tables and the rollover lines name the person: given name, blank, other names, blank, family
// name, then the identifier in brackets when there is one. Each part is trimmed, but both blanks
// stay when a part is empty, so that a name built again from unchanged parts equals the stored one
// byte for byte and renames nothing.
std::string StoredPersonName(std::string_view given, std::string_view other, std::string_view family,
                             std::string_view identifier);

// The label's caption (all lines of a mark-up label together), personalised.
void PersonaliseForDependant(TTextLbl* label);
void PersonaliseForSpouse(TTextLbl* label);
void PersonaliseForClaimant(TTextLbl* label);
void PersonaliseForDependant(QLabel* label);
void PersonaliseForSpouse(QLabel* label);
void PersonaliseForClaimant(QLabel* label);
