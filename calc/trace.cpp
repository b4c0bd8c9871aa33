/*
 * Sends each trace event to one process-wide sink pointer, or drops it when none is installed, and
 * also provides the escaping and the plain stream sink. Installing a sink swaps the pointer and
 * returns the previous one, so a caller can restore it in nesting order.
 */
#include "trace.h"

#include "date_text.h"

namespace {
TraceSink* g_sink = nullptr;
}

TraceSink* CurrentTraceSink() { return g_sink; }

TraceSink* SetTraceSink(TraceSink* sink)
{
    TraceSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

void TraceLine(const std::string& text)
{
    if (g_sink) g_sink->Line(text);
}

void TraceTest(std::string_view name, bool passed)
{
    if (g_sink) g_sink->Test(name, passed);
}

void TraceDate(int day)
{
    if (g_sink) g_sink->Date(day);
}

void TraceSubject(const std::string& text)
{
    if (g_sink) g_sink->Subject(text);
}

void TraceWho(int number)
{
    if (g_sink) g_sink->Who(number);
}

// Escapes only &, <, > and the double quote; apostrophes and bytes above 127 pass through
// unchanged, so a Windows-1252 name keeps its bytes.
std::string TraceEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void StreamTraceSink::Line(const std::string& text) { out_ << text << '\n'; }

void StreamTraceSink::Test(std::string_view name, bool passed)
{
    out_ << "test " << name << ": " << (passed ? "passed" : "failed") << '\n';
}

void StreamTraceSink::Date(int day) { out_ << "date " << DateText(day) << '\n'; }

void StreamTraceSink::Subject(const std::string& text) { out_ << "subject " << text << '\n'; }
