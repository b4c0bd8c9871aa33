// What the explorer's checks read from the store: records compared by the answer they hold, the
// person a loop screen shows, who is marked answered, the worksheets that hold answers and the
// references to spouses.
#pragma once

#include <QString>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "field_store.h"

namespace explorer {

using Snapshot = std::vector<FieldValue>;  // indexed by tag

Snapshot Snap();
// Tags whose records hold different answers, worksheets compared row by row; `ignored` tags are left
// out, in the worksheets too.
std::vector<int> Differences(const Snapshot& a, const Snapshot& b, const std::set<int>& ignored);
// The tags, the first few with what they held before and after.
std::string TagList(const std::vector<int>& tags, const Snapshot& before, const Snapshot& after);

// A person of a loop: the claimant (group 0) or a worksheet; a new, unsaved worksheet is `fresh`.
struct Person {
    int group = 0;
    int number = 0;
    bool fresh = false;
    bool operator==(const Person& o) const { return group == o.group && number == o.number; }
    bool operator<(const Person& o) const { return std::pair(group, number) < std::pair(o.group, o.number); }
};

// The worksheet open now, or the claimant when none is.
Person PersonNow();
std::string Describe(const Person& p);
// A worksheet's text field, from the worksheet fields when it is the one open.
std::string SheetText(int group, int number, int tag);
// Who has their maintenance marked answered: the claimant (1257) and every worksheet's 1106.
std::set<Person> Answered();
// Saved worksheets of the group holding more than a name.
int WorksheetsWithAnswers(int group);
// References to spouses that name nobody: the first column of the marital-status and blind-rate
// tables and of every dependant's maintenance tables.
std::set<std::string> StrayReferences();
// "index=name" lines: the worksheet index of entry `entry`, nothing when there is none.
std::optional<int> ListedIndex(const FieldList& list, int entry);

// Trimmed and in lower case, for comparing names and looking for words.
QString Fold(const std::string& s);

}  // namespace explorer
