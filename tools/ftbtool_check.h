// ftbtool check: a practice's whole client list checked at once, in parallel, with a report.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Exit codes of check.
inline constexpr int kCheckAllDone = 0;       // every client complete, without a claim, or lodged
inline constexpr int kCheckThingsToDo = 1;    // some claims have things to do
inline constexpr int kCheckUsage = 2;         // bad arguments, or the client list cannot be read
inline constexpr int kCheckCannotOpen = 3;    // some files cannot be opened, or some list lines are bad
inline constexpr int kCheckReportUnwritten = 4;  // the report could not be written

// The usage text of check, with its exit codes.
std::string CheckUsage();

// Runs check with the arguments after the command word.
int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// For ftbtool's dispatcher: runs "check ..." and "help check"; nothing for other command lines.
std::optional<int> RunCheckCommandLine(int argc, char** argv);
