/*
 * Runs ftbtool's engine commands over one data file. RunCalcCommand finds the command's function
 * in the static table, parses the remaining arguments with ParseArguments and calls it. Every
 * command hands its body to Execute, which installs stream prompts, opens the trace page and loads
 * the file into a fresh store. It then runs the body, routing the trace to the page only while the
 * body runs. Results go to `out` as tab-separated lines, JSON or plain text, with store text
 * turned from Windows-1252 into UTF-8; errors and boxes go to `err`.
 */
#include "calc_commands.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "claim_account.h"
#include "claim_validation.h"
#include "data_file.h"
#include "date_text.h"
#include "family_profile.h"
#include "field_store.h"
#include "maintenance.h"
#include "prompts.h"
#include "run_state.h"
#include "text_functions.h"
#include "trace_page.h"
#include "cp1252_utf8.h"
#include "tags.h"

namespace {

using Json = nlohmann::ordered_json;

// No one can answer a box here: each is written to the error stream and takes its default button.
class StreamPrompts final : public Prompts {
public:
    // Installs itself as the prompts and keeps the one it replaced, which the destructor puts
    // back; copying is deleted so the previous prompts are restored only once.
    explicit StreamPrompts(std::ostream& err) : err_(err), previous_(SetPrompts(this)) {}
    ~StreamPrompts() override { SetPrompts(previous_); }
    StreamPrompts(const StreamPrompts&) = delete;
    StreamPrompts& operator=(const StreamPrompts&) = delete;

    // Icon and buttons are ignored; caption and text are converted to UTF-8 before writing, and
    // the caller's default answer is returned so the engine goes on as if it had been chosen.
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer defaultAnswer, const std::string& caption,
                         const std::string& text) override
    {
        err_ << Cp1252ToUtf8(caption) << ": " << Cp1252ToUtf8(text) << '\n';
        return defaultAnswer;
    }
    // An input box always gets no answer.
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }

private:
    std::ostream& err_;
    Prompts* previous_;
};

// Opens the file into a fresh store, runs `body` with the trace routed to the page when asked,
// and writes the page.
int Execute(const char* command, const CalcCommandOptions& options, std::ostream& err, const std::function<int()>& body)
{
    // Declared first so it outlives every other local, and the previous prompts are restored on
    // each return path, the early failures included.
    StreamPrompts prompts(err);
    std::ofstream page;
    // The trace page is opened and truncated before the store is touched, so an unwritable path
    // fails with kExitUnwritable without reading the file.
    if (!options.tracePath.empty()) {
        page.open(options.tracePath, std::ios::binary | std::ios::trunc);
        if (!page) {
            err << "ftbtool: cannot write the trace to " << options.tracePath << '\n';
            return kExitUnwritable;
        }
    }

    // Store and run state are reset before the open so nothing from an earlier run carries over,
    // and IdentityText must hold the identity before OpenDataFile because its digits key the file.
    CreateFieldStore();
    ResetRunState();
    IdentityText = options.identity;
    // Only a read to the end goes on; any other result gives kExitUnreadable, and the body never
    // runs.
    if (const int opened = OpenDataFile(options.file); opened != kOpenReadToEnd) {
        // The open has told every other failure; damaged answers are the caller's to explain.
        if (opened == kOpenDamagedAnswers) {
            // Only the code is set; the rest of the report keeps its defaults.
            OpenReport report;
            report.code = opened;
            err << "ftbtool: " << Cp1252ToUtf8(OpenFailureReason(report)) << '\n';
        }
        err << "ftbtool: " << options.file << " could not be read completely; nothing was calculated\n";
        return kExitUnreadable;
    }

    HtmlTraceSink sink;
    int code = 0;
    {
        // The optional confines the ScopedTraceSink to the body's scope, so the sink is removed
        // before the page is written; without a page the body runs with whatever sink was current.
        std::optional<ScopedTraceSink> tracing;
        if (page.is_open()) tracing.emplace(&sink);
        code = body();
    }
    // The page is written even when the body returned nonzero; closing and then checking the
    // stream catches write failures, which replace the body's code with kExitUnwritable.
    if (page.is_open()) {
        sink.WritePage(page, std::string("Calculation trace of ftbtool ") + command,
                       "Data file: " + options.file + ". Income year 01/07/2002 - 30/06/2003.");
        page.close();
        if (!page) {
            err << "ftbtool: cannot write the trace to " << options.tracePath << '\n';
            return kExitUnwritable;
        }
    }
    return code;
}

std::string Utf8(const std::string& text) { return Cp1252ToUtf8(text); }

// Each line becomes one UTF-8 string of a JSON array, in order.
Json Lines(const FieldList& lines)
{
    Json array = Json::array();
    for (const std::string& line : lines) array.push_back(Utf8(line));
    return array;
}

// Indented by two spaces; ordered_json keeps keys in the order they were added.
void Print(std::ostream& out, const Json& json) { out << json.dump(2) << '\n'; }

}  // namespace

namespace {

// Shared by every command; without `readCommand` the command word was taken before.
std::optional<ToolCommandLine> ParseArguments(const std::vector<std::string>& args, bool readCommand, std::ostream& err)
{
    // Arguments may come in any order: the first positional is the command when `readCommand` is
    // set, the next is the file, and any further one is an error. Example: {"validate", "F.TAX",
    // "--identity=123"} gives command validate, file F.TAX and identity 123. A repeated option
    // keeps its last value.
    ToolCommandLine line;
    std::optional<std::string> identity;
    bool haveTrace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Only an argument starting with "--" is split, at its first '=', so "--trace=a=b.html"
        // gives the path "a=b.html".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name == "--identity" || name == "--trace") {
            if (!value) {
                if (i + 1 >= args.size()) {
                    err << "ftbtool: " << name << " needs a value\n";
                    return std::nullopt;
                }
                // Without "=" the value is the next argument as it stands, even when it begins
                // with a dash.
                value = args[++i];
            }
            if (name == "--identity") {
                identity = *value;
            } else {
                line.options.tracePath = *value;
                haveTrace = true;
            }
        } else if (arg.size() > 1 && arg.starts_with("-")) {
            // Any other argument starting with a dash is unknown; a lone "-" is not, and is taken
            // as a positional argument.
            err << "ftbtool: unknown option " << arg << '\n';
            return std::nullopt;
        } else if (readCommand && line.command.empty()) {
            line.command = arg;
        } else if (line.options.file.empty()) {
            line.options.file = arg;
        } else {
            err << "ftbtool: one data file only (" << arg << ")\n";
            return std::nullopt;
        }
    }
    // Missing pieces are checked only after the loop, so order is free; of command, file and
    // identity, the first one missing in that order is reported.
    if (readCommand && line.command.empty()) {
        err << "ftbtool: no command\n";
        return std::nullopt;
    }
    if (line.options.file.empty()) {
        err << "ftbtool: a data file is needed\n";
        return std::nullopt;
    }
    if (!identity) {
        err << "ftbtool: --identity TEXT is needed: its digits are the file's key\n";
        return std::nullopt;
    }
    // A trace option with an empty value, as in "--trace=", is an error, since an empty path
    // otherwise means no trace.
    if (haveTrace && line.options.tracePath.empty()) {
        err << "ftbtool: --trace needs a value\n";
        return std::nullopt;
    }
    std::string problem;
    // The identity arrives as UTF-8 and is kept as Windows-1252; a character that encoding lacks
    // fails with the converter's explanation.
    if (!Utf8ToCp1252(*identity, line.options.identity, problem)) {
        err << "ftbtool: --identity: " << problem << '\n';
        return std::nullopt;
    }
    return line;
}

}  // namespace

std::optional<ToolCommandLine> ParseToolCommandLine(const std::vector<std::string>& args, std::ostream& err)
{
    return ParseArguments(args, true, err);
}

std::optional<CalcCommandOptions> ParseCalcCommandOptions(const std::vector<std::string>& args, std::ostream& err)
{
    // The caller has already taken the command word, so only the options are returned, moved out
    // of the parsed line.
    auto line = ParseArguments(args, false, err);
    if (!line) return std::nullopt;
    return std::move(line->options);
}

int ValidateCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("validate", options, err, [&] {
        // The exit code follows ValidateClaim's result; the lines are split into warnings only to
        // print them as item, row and text.
        FieldList lines;
        const bool valid = ValidateClaim(lines);
        for (const Warning& w : WarningsFromLines(lines)) out << w.item << '\t' << w.row << '\t' << Utf8(w.text) << '\n';
        return valid ? 0 : kExitWarnings;
    });
}

int ProfileCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("profile", options, err, [&] {
        Json profiles = Json::array();
        // One object per profile, with its dependant periods nested under "dependants" and dates
        // as DateText gives them.
        for (const TFamilyProfile& p : BuildFamilyProfiles()) {
            Json dependants = Json::array();
            for (const TDependantPeriod& d : p.dependants) {
                dependants.push_back({{"number", d.number},
                                      {"name", Utf8(d.name)},
                                      {"start", DateText(d.start)},
                                      {"end", DateText(d.end)},
                                      {"code", d.code},
                                      {"care", d.care}});
            }
            profiles.push_back({{"spouse", p.spouseNumber},
                                {"name", Utf8(p.spouseName)},
                                {"start", DateText(p.start)},
                                {"end", DateText(p.end)},
                                {"percentage", p.percentage},
                                {"dependants", std::move(dependants)}});
        }
        Print(out, profiles);
        return 0;
    });
}

int RelevantCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("relevant", options, err, [&] {
        EngineOperation op;  // one reading and at most one message per spouse for both lists
        FieldList spouses;
        FieldList dependants;
        // Both lists are filled inside the same engine operation before anything is printed.
        SpouseList(spouses);
        MaintenanceRelevantDependants(dependants);
        Print(out, Json{{"spouses", Lines(spouses)}, {"dependants", Lines(dependants)}});
        return 0;
    });
}

int PayersCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("payers", options, err, [&] {
        Json payers = Json::array();
        for (const TPayerPeriod& p : BuildPayers()) {
            // The amount is rounded to cents before it becomes a JSON number.
            payers.push_back({{"payer", p.payer},
                              {"recipient", p.recipient},
                              {"start", DateText(p.start)},
                              {"end", DateText(p.end)},
                              {"amount", static_cast<double>(RoundCents(p.amount))}});
        }
        Print(out, payers);
        return 0;
    });
}

int DeriveCommand(const CalcCommandOptions& options, std::ostream&, std::ostream& err)
{
    return Execute("derive", options, err, [&] {
        // A lodged file is locked: a save would write nothing, so say so rather than succeed.
        if (SaveLockSet()) {
            err << "ftbtool: " << options.file << " has been lodged and is locked; nothing was written\n";
            return kExitUnwritable;
        }
        // The derived data goes into the store first. The command-line identity is written only
        // into a blank identity field, so an existing one is kept. Then the file is saved, and any
        // nonzero save result gives kExitUnwritable.
        BuildDerivedClaimData();
        if (Trim(GetFieldStr(tags::file::kIdentity)).empty()) SetFieldStr(tags::file::kIdentity, options.identity);
        return SaveDataFile(options.file) == 0 ? 0 : kExitUnwritable;
    });
}

int ExplainCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("explain", options, err, [&] {
        EngineOperation op;  // the check and the account read the store once
        FieldList warnings;
        // An incomplete claim only adds a note before the account; its warnings are not printed,
        // and the exit code stays 0.
        if (!ValidateClaim(warnings)) {
            out << "Your claim is not complete yet (ftbtool validate lists what is missing); this account may "
                   "change once it is.\n\n";
        }
        out << Utf8(ClaimAccountText(BuildClaimAccount()));
        return 0;
    });
}

namespace {

// Every engine command takes the same arguments.
constexpr std::string_view kTraceArguments = "FILE --identity TEXT [--trace PAGE.html]";

}  // namespace

const std::vector<CalcCommandEntry>& CalcCommandTable()
{
    // Built once on first use; its order is the order of the usage lines and of FindCalcCommand's
    // search.
    static const std::vector<CalcCommandEntry> table{
        {{"validate", kTraceArguments, "warnings of the claim check (exit 1 when any)",
          "Runs the check of the completion page over the whole claim and prints one line per warning: the "
          "screen item, the row (-1 for the screen as a whole) and the text, separated by tabs. Nothing is "
          "printed for a complete claim. Exit 0 when the claim is complete, 1 when it has warnings.",
          "ftbtool validate ~/.local/share/vorn/DEMO.TAX --identity '123 456 782'"},
         ValidateCommand},
        {{"profile", kTraceArguments, "family profiles as JSON",
          "Prints the family profiles: the periods of the income year in which the partner and the agreed "
          "percentage stay the same, each with the dependants counted in it, their codes and care.",
          "ftbtool profile ~/.local/share/vorn/DEMO.TAX --identity '123 456 782'"},
         ProfileCommand},
        {{"relevant", kTraceArguments, "spouses and maintenance-relevant dependants as JSON",
          "Prints the two lists that decide which maintenance questions the interview asks: the spouses, "
          "and the dependants relevant for maintenance.",
          "ftbtool relevant ~/.local/share/vorn/DEMO.TAX --identity '123 456 782'"},
         RelevantCommand},
        {{"payers", kTraceArguments, "maintenance payer periods as JSON (amounts in dollars)",
          "Prints the maintenance spread over its periods: payer, recipient (0 for the claimant, else the "
          "spouse's number), start, end and amount in dollars and cents.",
          "ftbtool payers ~/.local/share/vorn/DEMO.TAX --identity '123 456 782'"},
         PayersCommand},
        {{"derive", kTraceArguments, "write the derived claim data into the file",
          "Builds the derived claim data (worksheet groups 20 and 26) and saves the file as the module does: "
          "the previous version is kept as FILE.BAK. A lodged file is locked and is not written (exit 4).",
          "ftbtool derive ~/.local/share/vorn/DEMO.TAX --identity '123 456 782'"},
         DeriveCommand},
        {{"explain", kTraceArguments, "how the claim is assessed, in plain words",
          "Prints the page \"How your claim is assessed\" of the completion screen as plain text: the income "
          "used, each period of the year with the partner and which children are counted and why not, and "
          "the maintenance counted.",
          "ftbtool explain ~/.local/share/vorn/DEMO.TAX --identity '123 456 782'"},
         ExplainCommand},
    };
    return table;
}

std::string CommandUsageLine(const ToolCommandHelp& help)
{
    std::string line = "  " + std::string(help.name) + " " + std::string(help.arguments);
    // Pads to at least 54 columns and at least three blanks so the summaries line up: "  validate
    // " plus the 40-character arguments is 51, padded to 54; "  explain " gives 50, padded to 54
    // with four blanks.
    line.resize(std::max<std::size_t>(line.size() + 3, 54), ' ');
    return line + std::string(help.summary) + "\n";
}

std::string CommandHelpText(const ToolCommandHelp& help)
{
    std::string summary(help.summary);
    // The summary's first letter is capitalized through unsigned char, so toupper never sees a
    // negative value, and a period ends the summary.
    if (!summary.empty()) summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    return "usage: ftbtool " + std::string(help.name) + " " + std::string(help.arguments) + "\n\n" + summary +
           ".\n" + std::string(help.details) +
           "\n\nFILE is the taxpayer's data file; TEXT is the identity it was saved with (only its digits "
           "make the key). --trace writes the engine's calculation trace as a page (engine commands only). "
           "Options take \"--name VALUE\" or \"--name=VALUE\", in any order.\n\nexample:\n  " +
           std::string(help.example) + "\n";
}

std::string_view ExitCodesText()
{
    return "exit codes:\n"
           "  0  done (validate: the claim is complete)\n"
           "  1  validate: the claim has warnings\n"
           "  2  usage error\n"
           "  3  the file cannot be read or deciphered, or its family benefit answers are damaged\n"
           "  4  the file or the trace cannot be written (a lodged file is locked)\n";
}

int RunOnDataFile(const char* command, const CalcCommandOptions& options, std::ostream& err,
                  const std::function<int()>& body)
{
    return Execute(command, options, err, body);
}

CalcCommand FindCalcCommand(std::string_view name)
{
    for (const CalcCommandEntry& entry : CalcCommandTable()) {
        // A linear search by exact name; unknown names give nullptr.
        if (entry.help.name == name) return entry.run;
    }
    return nullptr;
}

int RunCalcCommand(std::string_view name, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const CalcCommand command = FindCalcCommand(name);
    if (!command) {
        err << "ftbtool: unknown command " << name << '\n';
        return kExitUsage;
    }
    // The parser has already reported a bad argument, so only kExitUsage is returned.
    const auto options = ParseCalcCommandOptions(args, err);
    return options ? command(*options, out, err) : kExitUsage;
}

std::string CalcCommandsUsage()
{
    std::string usage;
    for (const CalcCommandEntry& entry : CalcCommandTable()) usage += CommandUsageLine(entry.help);
    return usage;
}
