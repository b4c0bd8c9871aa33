/*
 * Fixture helpers that write a family straight into the field store. Family writes the claimant's
 * own fields, while each Sheet loads one spouse or dependant worksheet when it is made and saves
 * it when it is destroyed. Every typed setter first resets the field's type and then writes the
 * value. Row reads the table's current cell list and writes it back with the new cells on the end.
 * A moved-from Sheet does not save, so a Sheet returned by value is saved only once, by its last
 * owner.
 */
#include "family_builder.h"

#include <utility>

namespace fixture {

namespace {

// Field `tag` of the open worksheet or the claimant, emptied of any earlier type.
void Untyped(int tag) { SetFieldType(tag, dtNone); }

// Reads the field's current cell list, or an empty one if it has none, and appends the new cells
// to the same flat list. With 3 cells already stored, a 3-cell row gives back 6 cells, which the
// caller writes over the whole field.
FieldList WithRow(int tag, std::initializer_list<std::string> cells)
{
    FieldList lines = GetFieldLst(tag).value_or(FieldList{});
    lines.insert(lines.end(), cells.begin(), cells.end());
    return lines;
}

}  // namespace

// Takes day, month, year but passes them to DayNumber as year, month, day. The result is
// dereferenced directly, so the date must be one DayNumber accepts.
int Day(int day, int month, int year) { return *DayNumber(year, month, day); }
std::string Text(int day) { return DateText(day); }

Sheet::Sheet(int group, int number) : group_(group), number_(number) { LoadWorksheetQuiet(group, number); }
// Zeroing the source's group marks it as moved from, so only the new owner saves the worksheet.
Sheet::Sheet(Sheet&& other) noexcept : group_(other.group_), number_(other.number_) { other.group_ = 0; }
Sheet::~Sheet()
{
    // A group of 0 means this Sheet was moved from, and saving is left to its new owner.
    if (group_ != 0) SaveWorksheetQuiet(group_, number_);
}

Sheet& Sheet::Num(int tag, long double value)
{
    Untyped(tag);
    SetFieldVal(tag, value);
    return *this;
}
Sheet& Sheet::Str(int tag, const std::string& text)
{
    Untyped(tag);
    SetFieldStr(tag, text);
    return *this;
}
// The day is stored as its DateText string, not as a number.
Sheet& Sheet::Date(int tag, int day) { return Str(tag, Text(day)); }
Sheet& Sheet::Check(int tag)
{
    // Unlike the other setters, this one leaves the field's type as it is.
    SetFieldChecked(tag);
    return *this;
}
Sheet& Sheet::Clear(int tag)
{
    Untyped(tag);
    return *this;
}
Sheet& Sheet::Table(int tag, std::vector<std::string> cells)
{
    Untyped(tag);
    SetFieldLst(tag, std::move(cells));
    return *this;
}
Sheet& Sheet::Row(int tag, std::initializer_list<std::string> cells) { return Table(tag, WithRow(tag, cells)); }

Sheet& Sheet::Event(int day, const std::string& event, const std::string& care)
{
    // Each event is one row of table 732 with three cells; the care cell is empty unless given.
    return Row(732, {Text(day), event, care});
}
Sheet& Sheet::Away(int departure, std::optional<int> ret)
{
    // An open-ended period gets an empty second cell instead of a return date.
    return Row(747, {Text(departure), ret ? Text(*ret) : std::string()});
}
Sheet& Sheet::SpouseIncome(long double taxable)
{
    Num(717, taxable);
    // Tag 717 holds the taxable amount and tags 718 to 722 hold five typed zeros.
    for (int tag = 718; tag <= 722; ++tag) Num(tag, kZeroEntered);
    return *this;
}

Family::Family()
{
    // Each Family starts a new store and run state, with developer mode and the changed flag both
    // off.
    CreateFieldStore();
    ResetRunState();
    DeveloperMode = false;
    DataChanged = false;
}

Family& Family::Num(int tag, long double value)
{
    Untyped(tag);
    SetFieldVal(tag, value);
    return *this;
}
Family& Family::Str(int tag, const std::string& text)
{
    Untyped(tag);
    SetFieldStr(tag, text);
    return *this;
}
Family& Family::Check(int tag)
{
    SetFieldChecked(tag);
    return *this;
}
Family& Family::Table(int tag, std::vector<std::string> cells)
{
    Untyped(tag);
    SetFieldLst(tag, std::move(cells));
    return *this;
}
Family& Family::Row(int tag, std::initializer_list<std::string> cells) { return Table(tag, WithRow(tag, cells)); }

Family& Family::Income(long double taxable)
{
    Num(96, taxable);
    Num(1246, kZeroEntered);
    Num(1247, kZeroEntered);
    Num(1248, kZeroEntered);
    return *this;
}
Family& Family::Marital(const std::string& who, int start, int end, const std::string& percentage)
{
    return Row(1250, {who, Text(start), Text(end), percentage});
}
Family& Family::Away(int departure, std::optional<int> ret)
{
    return Row(1249, {Text(departure), ret ? Text(*ret) : std::string()});
}

Sheet Family::Spouse(const std::string& name)
{
    // The counter is pre-incremented, so the first spouse goes to worksheet 1, the second to
    // worksheet 2, and so on.
    Sheet sheet(groups::kSpouses, ++spouses_);
    sheet.Str(710, name).Str(712, "Family");
    return sheet;
}
Sheet Family::Child(const std::string& name, int born)
{
    Sheet sheet(groups::kDependants, ++dependants_);
    sheet.Str(710, name).Date(713, born);
    sheet.Num(715, kYes).Num(727, 100).Num(728, kNo).Num(730, kNo).Num(731, kNo).Num(1104, kNo);
    for (int tag : {718, 719, 720, 723, 724, 725}) sheet.Num(tag, kZeroEntered);
    return sheet;
}
// These are static and leave the counters alone, so later Spouse or Child calls still number on
// from the last one made.
Sheet Family::Dependant(int number) { return Sheet(groups::kDependants, number); }
Sheet Family::SpouseSheet(int number) { return Sheet(groups::kSpouses, number); }

}  // namespace fixture
