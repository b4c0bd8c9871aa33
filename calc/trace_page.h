// The calculation trace as a page a person can read: which test failed for whom on which days,
// then every day the engine examined, with each test passed or failed.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "trace.h"

class HtmlTraceSink final : public TraceSink {
public:
    void Line(const std::string& text) override;
    void Test(std::string_view name, bool passed) override;
    void Date(int day) override;
    void Subject(const std::string& text) override;

    // `title` and `intro` are plain Windows-1252 text; the page is UTF-8.
    void WritePage(std::ostream& out, const std::string& title, const std::string& intro) const;

    // For each subject and failed test, the days on which it failed.
    using Failures = std::map<std::pair<std::string, std::string>, std::set<int>>;
    const Failures& FailedTests() const { return failures_; }

private:
    enum class Kind { Line, Test, Subject };
    struct Entry {
        Kind kind;
        std::string text;
        bool passed = true;
    };
    struct Section {
        int day = -1;  // -1: before the first day
        std::vector<Entry> entries;
        std::vector<std::pair<std::string, std::string>> failed;  // subject and test, in order, each once
    };

    Section& Current();

    std::vector<Section> sections_;
    std::string subject_;
    Failures failures_;
};

// "01/07/2002 - 31/12/2002, 05/01/2003": consecutive days joined into ranges.
std::string DayRanges(const std::set<int>& days);
