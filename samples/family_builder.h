// Families built through the store API as the screens would leave them: claimant answers in their
// tags, spouses and dependants as worksheets, tables as cell lists. The engine's tests, the
// benchmarks and the gallery share them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "claim_facts.h"
#include "date_text.h"
#include "engine_types.h"
#include "field_store.h"
#include "run_state.h"

namespace fixture {

int Day(int day, int month, int year);
std::string Text(int day);

inline constexpr long double kZeroEntered = 0.0011L;  // a zero the user typed: filled, reads as 0
inline constexpr long double kYes = 2;
inline constexpr long double kNo = 1;

// One worksheet written on destruction: opened (emptied) when made, saved when it goes.
class Sheet {
public:
    Sheet(int group, int number);
    Sheet(Sheet&& other) noexcept;
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    Sheet& operator=(Sheet&&) = delete;
    ~Sheet();

    Sheet& Num(int tag, long double value);
    Sheet& Str(int tag, const std::string& text);
    Sheet& Date(int tag, int day);
    Sheet& Check(int tag);
    Sheet& Clear(int tag);
    Sheet& Table(int tag, std::vector<std::string> cells);
    // Appends one row to a table of the worksheet.
    Sheet& Row(int tag, std::initializer_list<std::string> cells);

    // Dependants: a change of circumstance, an overseas period.
    Sheet& Event(int day, const std::string& event, const std::string& care = "");
    Sheet& Away(int departure, std::optional<int> ret);
    // Spouses: the six income amounts (717..722).
    Sheet& SpouseIncome(long double taxable);

private:
    int group_;
    int number_;
};

class Family {
public:
    // A fresh store; no prompts expected unless a test queues them.
    Family();

    Family& Num(int tag, long double value);
    Family& Str(int tag, const std::string& text);
    Family& Check(int tag);
    Family& Table(int tag, std::vector<std::string> cells);
    Family& Row(int tag, std::initializer_list<std::string> cells);

    // The claimant's own income: taxable income and the three answers of the income screen.
    Family& Income(long double taxable);
    Family& Marital(const std::string& who, int start, int end, const std::string& percentage = "");
    Family& Away(int departure, std::optional<int> ret);

    // The next spouse worksheet, named and with a family name.
    Sheet Spouse(const std::string& name);
    // The next dependant worksheet with the answers of an eligible child: resident, in full
    // care, not studying, no payments, not absent, every income amount entered as zero.
    Sheet Child(const std::string& name, int born);
    // Rewrites a dependant (1-based worksheet number) in place.
    static Sheet Dependant(int number);
    static Sheet SpouseSheet(int number);

private:
    int spouses_ = 0;
    int dependants_ = 0;
};

}  // namespace fixture
