#include "calc_commands.h"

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

namespace {

using Json = nlohmann::ordered_json;

// No one can answer a box here: each is written to the error stream and takes its default button.
class StreamPrompts final : public Prompts {
public:
    explicit StreamPrompts(std::ostream& err) : err_(err), previous_(SetPrompts(this)) {}
    ~StreamPrompts() override { SetPrompts(previous_); }
    StreamPrompts(const StreamPrompts&) = delete;
    StreamPrompts& operator=(const StreamPrompts&) = delete;

    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer defaultAnswer, const std::string& caption,
                         const std::string& text) override
    {
        err_ << Cp1252ToUtf8(caption) << ": " << Cp1252ToUtf8(text) << '\n';
        return defaultAnswer;
    }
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
    StreamPrompts prompts(err);
    std::ofstream page;
    if (!options.tracePath.empty()) {
        page.open(options.tracePath, std::ios::binary | std::ios::trunc);
        if (!page) {
            err << "ftbtool: cannot write the trace to " << options.tracePath << '\n';
            return kExitUnwritable;
        }
    }

    CreateFieldStore();
    ResetRunState();
    IdentityText = options.identity;
    if (OpenDataFile(options.file) != kOpenReadToEnd) {
        err << "ftbtool: " << options.file << " could not be read completely; nothing was calculated\n";
        return kExitUnreadable;
    }

    HtmlTraceSink sink;
    int code = 0;
    {
        std::optional<ScopedTraceSink> tracing;
        if (page.is_open()) tracing.emplace(&sink);
        code = body();
    }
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

Json Lines(const FieldList& lines)
{
    Json array = Json::array();
    for (const std::string& line : lines) array.push_back(Utf8(line));
    return array;
}

void Print(std::ostream& out, const Json& json) { out << json.dump(2) << '\n'; }

}  // namespace

namespace {

// Shared by every command; without `readCommand` the command word was taken before.
std::optional<ToolCommandLine> ParseArguments(const std::vector<std::string>& args, bool readCommand, std::ostream& err)
{
    ToolCommandLine line;
    std::optional<std::string> identity;
    bool haveTrace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> value;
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
                value = args[++i];
            }
            if (name == "--identity") {
                identity = *value;
            } else {
                line.options.tracePath = *value;
                haveTrace = true;
            }
        } else if (arg.size() > 1 && arg.starts_with("-")) {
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
    if (haveTrace && line.options.tracePath.empty()) {
        err << "ftbtool: --trace needs a value\n";
        return std::nullopt;
    }
    std::string problem;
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
    auto line = ParseArguments(args, false, err);
    if (!line) return std::nullopt;
    return std::move(line->options);
}

int ValidateCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("validate", options, err, [&] {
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
        BuildDerivedClaimData();
        if (Trim(GetFieldStr(1)).empty()) SetFieldStr(1, options.identity);
        return SaveDataFile(options.file) == 0 ? 0 : kExitUnwritable;
    });
}

int ExplainCommand(const CalcCommandOptions& options, std::ostream& out, std::ostream& err)
{
    return Execute("explain", options, err, [&] {
        EngineOperation op;  // the check and the account read the store once
        FieldList warnings;
        if (!ValidateClaim(warnings)) {
            out << "Your claim is not complete yet (ftbtool validate lists what is missing); this account may "
                   "change once it is.\n\n";
        }
        out << Utf8(ClaimAccountText(BuildClaimAccount()));
        return 0;
    });
}

int RunOnDataFile(const char* command, const CalcCommandOptions& options, std::ostream& err,
                  const std::function<int()>& body)
{
    return Execute(command, options, err, body);
}

CalcCommand FindCalcCommand(std::string_view name)
{
    if (name == "validate") return ValidateCommand;
    if (name == "profile") return ProfileCommand;
    if (name == "relevant") return RelevantCommand;
    if (name == "payers") return PayersCommand;
    if (name == "derive") return DeriveCommand;
    if (name == "explain") return ExplainCommand;
    return nullptr;
}

int RunCalcCommand(std::string_view name, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const CalcCommand command = FindCalcCommand(name);
    if (!command) {
        err << "ftbtool: unknown command " << name << '\n';
        return kExitUsage;
    }
    const auto options = ParseCalcCommandOptions(args, err);
    return options ? command(*options, out, err) : kExitUsage;
}

std::string CalcCommandsUsage()
{
    return "  validate FILE --identity TEXT [--trace PAGE.html]   warnings of the claim check (exit 1 when any)\n"
           "  profile FILE --identity TEXT [--trace PAGE.html]    family profiles as JSON\n"
           "  relevant FILE --identity TEXT [--trace PAGE.html]   spouses and maintenance-relevant dependants as JSON\n"
           "  payers FILE --identity TEXT [--trace PAGE.html]     maintenance payer periods as JSON (amounts in dollars)\n"
           "  derive FILE --identity TEXT [--trace PAGE.html]     write the derived claim data into the file\n"
           "  explain FILE --identity TEXT [--trace PAGE.html]    how the claim is assessed, in plain words\n";
}
