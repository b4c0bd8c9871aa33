/*
 * Gathers trace events into sections, one per examined day plus a leading section for events
 * before the first Date, and renders them as one UTF-8 HTML page. Each failed test is recorded
 * twice: in its section, in first-seen order without duplicates, for that day's summary line; and
 * in a map keyed by subject and test name, whose day sets feed the failed-tests table. The subject
 * announced last is attached to each failure and is cleared when a new day begins. WritePage only
 * reads this state, so it can be called at any point.
 */
#include "trace_page.h"

#include <algorithm>

#include "date_text.h"
#include "cp1252_utf8.h"

namespace {

constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 2em; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.15em; margin-top: 1.5em; }
table { border-collapse: collapse; } td, th { border: 1px solid #bbb; padding: 3px 8px; vertical-align: top; text-align: left; }
details { border-left: 4px solid #9c9; margin: 2px 0; padding-left: 6px; }
details.fail { border-left-color: #d66; }
summary { cursor: pointer; }
.subject { margin-top: 4px; font-weight: bold; }
.t { display: inline-block; margin: 1px 3px; padding: 0 4px; border-radius: 3px; }
.pass { background: #e3f3e3; } .failed { background: #f8d7d7; font-weight: bold; }
.line { color: #444; }
)";

// Converts to UTF-8 first and then escapes; used for plain texts such as titles and test names,
// never for subjects and lines, which are already fragments.
std::string Escape(std::string_view text) { return TraceEscape(Cp1252ToUtf8(text)); }

}  // namespace

// Walks the sorted set once and extends each run while the next day is exactly one more; for
// example {10, 11, 12, 15} gives the date of 10 " - " the date of 12, then ", " and the date of
// 15.
std::string DayRanges(const std::set<int>& days)
{
    std::string text;
    for (auto it = days.begin(); it != days.end();) {
        const int first = *it;
        int last = first;
        while (++it != days.end() && *it == last + 1) last = *it;
        if (!text.empty()) text += ", ";
        text += DateText(first);
        if (last != first) text += " - " + DateText(last);
    }
    return text;
}

HtmlTraceSink::Section& HtmlTraceSink::Current()
{
    // Events that arrive before any Date create the day -1 section on demand, so none of them is
    // dropped.
    if (sections_.empty()) sections_.emplace_back();
    return sections_.back();
}

void HtmlTraceSink::Line(const std::string& text) { Current().entries.push_back({Kind::Line, text, true}); }

void HtmlTraceSink::Subject(const std::string& text)
{
    subject_ = text;
    Current().entries.push_back({Kind::Subject, text, true});
}

void HtmlTraceSink::Date(int day)
{
    sections_.push_back(Section{day, {}, {}});
    // A subject is scoped to one day: failures on a new day before any Subject are keyed by an
    // empty subject, which the table shows as "-".
    subject_.clear();
}

void HtmlTraceSink::Test(std::string_view name, bool passed)
{
    Section& section = Current();
    section.entries.push_back({Kind::Test, std::string(name), passed});
    if (passed) return;
    std::pair<std::string, std::string> failure{subject_, std::string(name)};
    if (std::find(section.failed.begin(), section.failed.end(), failure) == section.failed.end()) {
        section.failed.push_back(std::move(failure));
    }
    // Failures before the first day still appear in their section's summary, but they stay out of
    // the cross-day table because -1 is no day.
    if (section.day >= 0) failures_[{subject_, std::string(name)}].insert(section.day);
}

// Subjects and lines are HTML fragments already (the engine escapes what users typed); test
// names and titles are plain text.
void HtmlTraceSink::WritePage(std::ostream& out, const std::string& title, const std::string& intro) const
{
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(title)
        << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
    out << "<h1>" << Escape(title) << "</h1>\n<p>" << Escape(intro) << "</p>\n";
    out << "<p>Each test of a day is shown green when it passed and red when it failed; a test that fails "
           "ends the checks of its subject for that day. The summary lists every failed test with the days "
           "on which it failed; the days below show every test in the order the engine ran them.</p>\n";

    out << "<h2>Failed tests</h2>\n";
    if (failures_.empty()) {
        out << "<p>No test failed on any day.</p>\n";
    } else {
        out << "<table>\n<tr><th>Who</th><th>Test</th><th>Days</th></tr>\n";
        for (const auto& [key, days] : failures_) {
            out << "<tr><td>" << Cp1252ToUtf8(key.first.empty() ? "-" : key.first) << "</td><td>"
                << Escape(key.second) << "</td><td>" << DayRanges(days) << "</td></tr>\n";
        }
        out << "</table>\n";
    }

    out << "<h2>Day by day</h2>\n";
    for (const Section& section : sections_) {
        out << "<details" << (section.failed.empty() ? "" : " class=\"fail\"") << "><summary>"
            << (section.day >= 0 ? DateText(section.day) : std::string("Before the first day"));
        if (!section.failed.empty()) {
            out << " - failed: ";
            for (std::size_t i = 0; i < section.failed.size(); ++i) {
                const auto& [subject, test] = section.failed[i];
                out << (i ? "; " : "") << Cp1252ToUtf8(subject) << (subject.empty() ? "" : ": ") << Escape(test);
            }
        }
        out << "</summary>\n";
        bool inTests = false;
        for (const Entry& e : section.entries) {
            // Consecutive tests share one div row of badges; a subject or line closes that row
            // before it is written.
            if (e.kind != Kind::Test && inTests) {
                out << "</div>\n";
                inTests = false;
            }
            switch (e.kind) {
            case Kind::Subject: out << "<div class=\"subject\">" << Cp1252ToUtf8(e.text) << "</div>\n"; break;
            case Kind::Line: out << "<div class=\"line\">" << Cp1252ToUtf8(e.text) << "</div>\n"; break;
            case Kind::Test:
                if (!inTests) out << "<div>";
                inTests = true;
                out << "<span class=\"t " << (e.passed ? "pass\">" : "failed\">") << Escape(e.text)
                    << (e.passed ? "" : " (failed)") << "</span>";
                break;
            }
        }
        if (inTests) out << "</div>\n";
        out << "</details>\n";
    }
    out << "</body>\n</html>\n";
}
