// The calculation trace: every test the engine runs can report what it decided. The module
// discards it; tools and tests install a sink to see why a day or a child failed. Texts are
// HTML fragments in Windows-1252 ("<BR>", "<B>", "<I>"); user data in them is escaped.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void Line(const std::string& text) = 0;
    virtual void Test(std::string_view name, bool passed) = 0;
    // A day begins to be examined.
    virtual void Date(int day) = 0;
    // Whose tests follow (the claimant, a dependant, the family); by default just a line.
    virtual void Subject(const std::string& text) { Line(text); }
    // Whose profile tests follow, by number: 0 the claimant, n the dependant of worksheet n (names
    // may repeat). Only the profile builder says it; by default nothing.
    virtual void Who(int number) { (void)number; }
};

// The installed sink, nullptr while the trace is discarded (the default).
TraceSink* CurrentTraceSink();
// Installs `sink` (not owned); nullptr discards. Returns the previous one.
TraceSink* SetTraceSink(TraceSink* sink);
// Callers build costly texts only when someone listens.
inline bool TraceEnabled() { return CurrentTraceSink() != nullptr; }

void TraceLine(const std::string& text);
void TraceTest(std::string_view name, bool passed);
void TraceDate(int day);
void TraceSubject(const std::string& text);
void TraceWho(int number);

// User text (names, cells) made safe inside the HTML fragments.
std::string TraceEscape(std::string_view text);

// Installs a sink for the lifetime of the object.
class ScopedTraceSink {
public:
    explicit ScopedTraceSink(TraceSink* sink) : previous_(SetTraceSink(sink)) {}
    ~ScopedTraceSink() { SetTraceSink(previous_); }
    ScopedTraceSink(const ScopedTraceSink&) = delete;
    ScopedTraceSink& operator=(const ScopedTraceSink&) = delete;

private:
    TraceSink* previous_;
};

// Writes each event as one plain line to a stream (a log file): "date dd/mm/yyyy",
// "test NAME: passed|failed", "subject TEXT", or the line's text.
class StreamTraceSink final : public TraceSink {
public:
    explicit StreamTraceSink(std::ostream& out) : out_(out) {}
    void Line(const std::string& text) override;
    void Test(std::string_view name, bool passed) override;
    void Date(int day) override;
    void Subject(const std::string& text) override;

private:
    std::ostream& out_;
};
