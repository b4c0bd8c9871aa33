// What the profile builder decided about each person on each day, in the engine's own words: the
// test that failed and its reason for the taxpayer. Shared by the account of the claim and the
// year model, so both say the same thing about the same day.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "claim_facts.h"
#include "trace.h"

namespace verdicts {

// Keeps, for the claimant (0) and each dependant (its worksheet number), the test that failed on
// each day the profile builder examined; passes everything on to the sink installed before it.
class VerdictSink final : public TraceSink {
public:
    explicit VerdictSink(TraceSink* next) : next_(next) {}

    void Line(const std::string& text) override
    {
        if (next_) next_->Line(text);
    }
    void Test(std::string_view name, bool passed) override
    {
        if (next_) next_->Test(name, passed);
        if (!passed && who_ >= 0) failed_[who_].try_emplace(day_, std::string(name));
    }
    void Date(int day) override
    {
        day_ = day;
        who_ = -1;
        if (next_) next_->Date(day);
    }
    void Subject(const std::string& text) override
    {
        if (next_) next_->Subject(text);
    }
    void Who(int number) override
    {
        who_ = number;
        if (next_) next_->Who(number);
    }

    // The test `who` failed on `day`; empty when none failed (or the day was not examined).
    std::string FailedOn(int who, int day) const
    {
        const auto person = failed_.find(who);
        if (person == failed_.end()) return {};
        const auto it = person->second.find(day);
        return it == person->second.end() ? std::string() : it->second;
    }

private:
    TraceSink* next_;
    int day_ = -1;
    int who_ = -1;
    std::map<int, std::map<int, std::string>> failed_;
};

struct Run {
    int start;
    int end;
    std::string text;
};

// Consecutive days of from..to with the same text; days whose text is empty are left out.
template <typename TextOf>
std::vector<Run> Runs(int from, int to, TextOf textOf)
{
    std::vector<Run> runs;
    for (int x = from; x <= to; ++x) {
        std::string text = textOf(x);
        if (text.empty()) continue;
        if (!runs.empty() && runs.back().end == x - 1 && runs.back().text == text) {
            runs.back().end = x;
        } else {
            runs.push_back({x, x, std::move(text)});
        }
    }
    return runs;
}

inline constexpr const char* kNotAChild = "did not meet the conditions for a dependent child";

std::string FromTo(int start, int end);
// Why the claimant could not claim on a day, from the name of the test that failed.
std::string ClaimantReason(std::string_view test);
// Why a dependant was not counted on day `x`, from the name of the test that failed.
std::string DependantReason(std::string_view test, const DependantFacts& dep, int x);

}  // namespace verdicts
