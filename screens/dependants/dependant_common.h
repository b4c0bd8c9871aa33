// What the dependant screens share: the open dependant's worksheet, the age rule applied to it,
// the hidden edit that keeps a worksheet alive on screens whose own answers may all be blank, and
// the Yes/No check-box pairs of the details screen.
#pragma once

#include <optional>
#include <string>

class QCheckBox;
class QWidget;
class TChildForm;

namespace dependants {

// Opens the dependant worksheet whose index is in field 1280 (nothing when there is none) and
// hides the frame's worksheet list. False when no dependant is open.
bool OpenCurrentDependant(TChildForm* form);

// The open dependant's date of birth (worksheet field 713).
std::optional<int> BirthDate();

// Sets ScreenItem by the age rule for the dependant in field 1280: the next child when there is
// none, the "does not qualify" notice (with its age section) for one 25 or older.
void ApplyAgeRule();

// Checking either box of a pair unchecks the other.
void PairChecks(QCheckBox* a, QCheckBox* b);

// "Periods overseas for DName" and the like, for the frame's title bar.
void PersonaliseCaption(TChildForm* form, const char* caption);

}  // namespace dependants
