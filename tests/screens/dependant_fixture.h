// Dependants as the earlier screens leave them in the store, for the suites of the dependant
// screens: worksheet fields written through the store as worksheet `number` of group 22.
#pragma once

#include <string>
#include <vector>

#include "field_store.h"
#include "validation.h"

namespace dependant_fixture {

constexpr int kGroup = 22;

struct Child {
    std::string name = "Anna  Smith (10/05/1990)";
    std::string birth = "10/05/1990";
    bool studyAllYear = false;
    // The initial answers (2 Yes, 1 No, 0 none) and care; empty care: not entered.
    int study = 1;
    int support = 1;
    int absent = 1;
    int resident = 2;
    int scheme = 1;
    std::string care = "100";
    std::vector<std::string> changes;  // the change-of-circumstance table, 3 cells a row
    std::vector<std::string> overseas;  // departure and return, 2 cells a row
};

inline void Answer(int tag, int value)
{
    if (value != 0)
        SetFieldVal(tag, value);
}

// Writes the child as worksheet `number` (1-based) and makes it the one the screens edit.
inline void StoreChild(const Child& child, int number = 1)
{
    EmptyWorksheetFields();
    SetFieldStr(710, child.name);
    SetFieldStr(741, "Smith");
    SetFieldStr(711, "Anna");
    SetFieldStr(713, child.birth);
    if (child.studyAllYear)
        SetFieldChecked(734);
    Answer(728, child.study);
    Answer(730, child.support);
    Answer(731, child.absent);
    Answer(715, child.resident);
    Answer(1104, child.scheme);
    if (!child.care.empty())
        SetFieldVal(727, child.care == "0" ? 0.0011L : std::stold(child.care));
    if (!child.changes.empty())
        SetFieldLst(732, child.changes);
    if (!child.overseas.empty())
        SetFieldLst(747, child.overseas);
    SaveWorksheetQuiet(kGroup, number);
    EmptyWorksheetFields();
    SetDependantIndex(number - 1);
}

// A field of worksheet `number` as the store holds it once the screens have left it.
inline std::string WorksheetText(int number, int tag)
{
    LoadWorksheetQuiet(kGroup, number);
    const std::string text = GetFieldText(tag);
    EmptyWorksheetFields();
    return text;
}

inline double WorksheetNumber(int number, int tag)
{
    LoadWorksheetQuiet(kGroup, number);
    const double value = static_cast<double>(GetFieldVal(tag));
    EmptyWorksheetFields();
    return value;
}

}  // namespace dependant_fixture
