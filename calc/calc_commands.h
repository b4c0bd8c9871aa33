// The engine's commands of ftbtool over a data file: validate, profile, relevant, payers, derive
// and explain. Each takes its parsed options and the output streams and returns the exit code; the
// spouse-income message and every other box goes to `err`.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct CalcCommandOptions {
    std::string file;       // the data file
    std::string identity;   // --identity TEXT: its digits key the file
    std::string tracePath;  // --trace FILE.html: the calculation trace as a page; empty = none
};

// Exit codes besides 0 (done; for validate: the claim is complete).
inline constexpr int kExitWarnings = 1;  // validate: the claim has warnings
inline constexpr int kExitUsage = 2;       // bad arguments
inline constexpr int kExitUnreadable = 3;  // the data file cannot be read or deciphered
inline constexpr int kExitUnwritable = 4;  // the data file or the trace cannot be written

// The command line every ftbtool command shares: the command word, one data file, "--identity
// TEXT" or "--identity=TEXT" (UTF-8 on the command line, kept as Windows-1252 as the file holds
// it) and, for the engine commands, "--trace FILE.html" or "--trace=FILE.html", in any order.
struct ToolCommandLine {
    std::string command;
    CalcCommandOptions options;
};
// Nothing (after telling `err` why) when an option lacks its value, one is unknown, the identity
// has a character Windows-1252 lacks, or the command, the file or the identity is missing.
std::optional<ToolCommandLine> ParseToolCommandLine(const std::vector<std::string>& args, std::ostream& err);
// The same for the arguments after the command word.
std::optional<CalcCommandOptions> ParseCalcCommandOptions(const std::vector<std::string>& args, std::ostream& err);

// Warnings as "item<TAB>row<TAB>text" lines; 0 when there is none, 1 otherwise.
int ValidateCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err);
// The family profiles as a JSON array.
int ProfileCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err);
// {"spouses": [...], "dependants": [...]}: the lines of the two relevance lists.
int RelevantCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err);
// The payer periods as a JSON array.
int PayersCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err);
// Writes the derived claim data into the file.
int DeriveCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err);

// "How your claim is assessed" as plain text.
int ExplainCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err);

// Opens the data file into a fresh store and runs `body` as every engine command does: the same
// messages and exit codes for a file that cannot be read, the trace page when asked. For commands
// kept apart from these (ftbtool's pictures).
int RunOnDataFile(const char* command, const CalcCommandOptions& options, std::ostream& err,
                  const std::function<int()>& body);

using CalcCommand = int (*)(const CalcCommandOptions&, std::ostream&, std::ostream&);

// What `ftbtool help` says of one command.
struct ToolCommandHelp {
    std::string_view name;
    std::string_view arguments;  // after the command word
    std::string_view summary;    // its line of the usage
    std::string_view details;    // what `ftbtool help NAME` adds: what it reads, prints and writes
    std::string_view example;    // one command line, on the demo return
};

// The engine's commands: a command joins ftbtool with one entry of this table.
struct CalcCommandEntry {
    ToolCommandHelp help;
    CalcCommand run;
};
const std::vector<CalcCommandEntry>& CalcCommandTable();

// "  NAME ARGUMENTS   SUMMARY", the command's line of the usage.
std::string CommandUsageLine(const ToolCommandHelp& help);
// The usage line, the details and the example, for `ftbtool help NAME`.
std::string CommandHelpText(const ToolCommandHelp& help);
// What every exit code of ftbtool means, one line each.
std::string_view ExitCodesText();

// The command of that name, or nullptr.
CalcCommand FindCalcCommand(std::string_view name);
// Parses the arguments after the command word and runs the command: what ftbtool's dispatcher
// calls for its engine words. Unknown words and bad arguments give kExitUsage.
int RunCalcCommand(std::string_view name, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// One line per command of the table, for ftbtool's usage text.
std::string CalcCommandsUsage();
