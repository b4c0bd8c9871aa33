// Families for the engine tests, built through the store API as the screens would leave them:
// claimant answers in their tags, spouses and dependants as worksheets, tables as cell lists.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "claim_facts.h"
#include "date_text.h"
#include "engine_types.h"
#include "field_store.h"
#include "run_state.h"

namespace fixture {

inline int Day(int day, int month, int year) { return *DayNumber(year, month, day); }
inline std::string Text(int day) { return DateText(day); }

inline constexpr long double kZeroEntered = 0.0011L;  // a zero the user typed: filled, reads as 0
inline constexpr long double kYes = 2;
inline constexpr long double kNo = 1;

// One worksheet written on destruction: opened (emptied) when made, saved when it goes.
class Sheet {
public:
    Sheet(int group, int number) : group_(group), number_(number) { LoadWorksheetQuiet(group, number); }
    Sheet(Sheet&& other) noexcept : group_(other.group_), number_(other.number_) { other.group_ = 0; }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    Sheet& operator=(Sheet&&) = delete;
    ~Sheet()
    {
        if (group_ != 0) SaveWorksheetQuiet(group_, number_);
    }

    Sheet& Num(int tag, long double value)
    {
        SetFieldType(tag, dtNone);
        SetFieldVal(tag, value);
        return *this;
    }
    Sheet& Str(int tag, const std::string& text)
    {
        SetFieldType(tag, dtNone);
        SetFieldStr(tag, text);
        return *this;
    }
    Sheet& Date(int tag, int day) { return Str(tag, Text(day)); }
    Sheet& Check(int tag)
    {
        SetFieldChecked(tag);
        return *this;
    }
    Sheet& Clear(int tag)
    {
        SetFieldType(tag, dtNone);
        return *this;
    }
    Sheet& Table(int tag, std::vector<std::string> cells)
    {
        SetFieldType(tag, dtNone);
        SetFieldLst(tag, std::move(cells));
        return *this;
    }
    // Appends one row to a table of the worksheet.
    Sheet& Row(int tag, std::initializer_list<std::string> cells)
    {
        auto lines = GetFieldLst(tag).value_or(FieldList{});
        lines.insert(lines.end(), cells.begin(), cells.end());
        return Table(tag, std::move(lines));
    }

    // Dependants: a change of circumstance, an overseas period.
    Sheet& Event(int day, const std::string& event, const std::string& care = "")
    {
        return Row(732, {Text(day), event, care});
    }
    Sheet& Away(int departure, std::optional<int> ret)
    {
        return Row(747, {Text(departure), ret ? Text(*ret) : std::string()});
    }
    // Spouses: the six income amounts (717..722).
    Sheet& SpouseIncome(long double taxable)
    {
        Num(717, taxable);
        for (int tag = 718; tag <= 722; ++tag) Num(tag, kZeroEntered);
        return *this;
    }

private:
    int group_;
    int number_;
};

class Family {
public:
    // A fresh store; no prompts expected unless a test queues them.
    Family()
    {
        CreateFieldStore();
        ResetRunState();
        DeveloperMode = false;
        DataChanged = false;
    }

    Family& Num(int tag, long double value)
    {
        SetFieldType(tag, dtNone);
        SetFieldVal(tag, value);
        return *this;
    }
    Family& Str(int tag, const std::string& text)
    {
        SetFieldType(tag, dtNone);
        SetFieldStr(tag, text);
        return *this;
    }
    Family& Check(int tag)
    {
        SetFieldChecked(tag);
        return *this;
    }
    Family& Table(int tag, std::vector<std::string> cells)
    {
        SetFieldType(tag, dtNone);
        SetFieldLst(tag, std::move(cells));
        return *this;
    }
    Family& Row(int tag, std::initializer_list<std::string> cells)
    {
        auto lines = GetFieldLst(tag).value_or(FieldList{});
        lines.insert(lines.end(), cells.begin(), cells.end());
        return Table(tag, std::move(lines));
    }

    // The claimant's own income: taxable income and the three answers of the income screen.
    Family& Income(long double taxable)
    {
        Num(96, taxable);
        Num(1246, kZeroEntered);
        Num(1247, kZeroEntered);
        Num(1248, kZeroEntered);
        return *this;
    }
    Family& Marital(const std::string& who, int start, int end, const std::string& percentage = "")
    {
        return Row(1250, {who, Text(start), Text(end), percentage});
    }
    Family& Away(int departure, std::optional<int> ret)
    {
        return Row(1249, {Text(departure), ret ? Text(*ret) : std::string()});
    }

    // The next spouse worksheet, named and with a family name.
    Sheet Spouse(const std::string& name)
    {
        Sheet sheet(groups::kSpouses, ++spouses_);
        sheet.Str(710, name).Str(712, "Family");
        return sheet;
    }

    // The next dependant worksheet with the answers of an eligible child: resident, in full
    // care, not studying, no payments, not absent, every income amount entered as zero.
    Sheet Child(const std::string& name, int born)
    {
        Sheet sheet(groups::kDependants, ++dependants_);
        sheet.Str(710, name).Date(713, born);
        sheet.Num(715, kYes).Num(727, 100).Num(728, kNo).Num(730, kNo).Num(731, kNo).Num(1104, kNo);
        for (int tag : {718, 719, 720, 723, 724, 725}) sheet.Num(tag, kZeroEntered);
        return sheet;
    }
    // Rewrites a dependant (1-based worksheet number) in place.
    static Sheet Dependant(int number) { return Sheet(groups::kDependants, number); }
    static Sheet SpouseSheet(int number) { return Sheet(groups::kSpouses, number); }

private:
    int spouses_ = 0;
    int dependants_ = 0;
};

}  // namespace fixture
