// What the maintenance screens share: the payers' pick list and the "Add Payer" panel (the payer
// columns of the spousal and the dependant tables), the people the lists name, and the free-form
// person picker of the per-person question screens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QRect>
#include <QStringList>

#include "child_form.h"
#include "maintenance_progress.h"
#include "tags.h"

class QPushButton;
class QWidget;
class TXGrid;

class QTextEdit;
class QWidget;

namespace maintenance {

inline constexpr int kPayersList = tags::claimant::kPayersList;
inline constexpr int kClaimantAnswered = tags::claimant::kSpousalMaintenanceAnswered;
inline constexpr int kPersonAnswered = tags::spouse::kMaintenanceAnswered;  // the same tag in dependant worksheets
static_assert(kPersonAnswered == tags::dependant::kMaintenanceAnswered);
inline constexpr int kPayerNameLimit = 30;

// The payers named in field 1264, in their order, without blank entries.
std::vector<std::string> PayerPickList();

// "You" and every spouse's name: who can have received maintenance for a dependant.
std::vector<std::string> RecipientPickList();

// Asks for a new payer's name; with `limitLength` a name over 30 characters is refused and asked
// for again. A name is appended to field 1264, which is then sorted without regard to case. False
// when the user cancelled or gave a blank name (nothing changes).
bool AddPayer(bool limitLength);

// The panel "Click this button if you have forgotten to add a payer / and need to add them now:"
// with its "Add Payer" button. After a payer is added the table takes the focus at column 0 of its
// current row, so that the new name can be picked at once.
QPushButton* BuildPayerPanel(QWidget* parent, QRect geometry, TXGrid* grid, bool limitLength);

// A person counts as answered only once their table passes, so that a refused table keeps the same
// person on the screen: `answered` (mark the person, choose the next screen) runs only then. The
// answer to Next: Go when the table passed, Stay when it was refused.
TAnswer AnswerWhenPassed(bool passed, const std::function<void()>& answered);

// The people of the engine's lists, as (index, name).
using Person = IndexedPerson;
std::vector<Person> Spouses();
std::vector<Person> RelevantDependants();

// The free-form person picker in the frame's side panel: one entry per person and "** Create new
// worksheet **", with the refusal texts of the maintenance screens. Each entry keeps its person's
// index, so that two people of the same name are told apart.
void ShowPersonPicker(const std::vector<Person>& people);
// Selects the entry of the person with that index (nothing when none has it).
void SelectInPersonPicker(int index);
// The index of the person picked last; nothing for "** Create new worksheet **".
std::optional<int> PickedPerson();
void HidePersonPicker();

// The read-only rich text of a question that lists people, never focused so that it never holds a
// caret; its accessible name is the question.
QTextEdit* BuildListedQuestion(QWidget* parent, QRect geometry, const QString& question);
// The information box for a pick of "** Create new worksheet **".
extern const char* const kNoNewWorksheetHere;

}  // namespace maintenance
