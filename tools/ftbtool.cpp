// ftbtool: a command-line tool over the taxpayer's data files, built on the Qt-free store.
//
// The file's own commands (dump, write, new) are in kFileCommands below, the engine's in
// calc_commands.h; `ftbtool help` lists both tables and `ftbtool help COMMAND` explains one.
// Every command reads its command line alike. Exit codes: ExitCodesText().
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc_commands.h"
#include "cipher.h"
#include "cp1252_utf8.h"
#include "data_file.h"
#include "field_store.h"
#include "ftbtool_check.h"
#include "ftbtool_year.h"
#include "prompts.h"
#include "run_state.h"
#include "store_json.h"

namespace {

constexpr int kExitOk = 0;

// Shared by write and new, whose arguments are the same.
constexpr std::string_view kFileArguments = "FILE --identity TEXT";

// The commands over the file itself; a command joins with one entry.
const ToolCommandHelp kFileCommands[] = {
    {"dump", "FILE --identity TEXT [--accept-damage]", "the file as JSON",
     "Opens FILE with the key made from the digits of TEXT and prints every field as JSON: each tag with "
     "its type and value, worksheets with their rows. Nothing is written. The JSON is what write reads. "
     "Family benefit answers that fail their check value are refused (exit 3) unless --accept-damage is "
     "given, which dumps them as they are.",
     "ftbtool dump ~/.local/share/vorn/DEMO.TAX --identity '123 456 782' > demo.json"},
    {"write", kFileArguments, "JSON on standard input into the file",
     "Reads the JSON that dump prints from standard input and saves it into FILE as the module does: the "
     "previous version is kept as FILE.BAK. Field 1 must hold the digits of TEXT (it is set when absent); "
     "a lodged file is locked and is not written (exit 4).",
     "ftbtool write ~/.local/share/vorn/DEMO.TAX --identity '123 456 782' < demo.json"},
    {"new", kFileArguments, "a new file holding the identity only",
     "Creates FILE, which must not exist yet, holding only the identity in field 1: the return as the "
     "host makes it before the interview has been run.",
     "ftbtool new /tmp/SMITH.TAX --identity 'Jane Citizen 123-456-782'"},
};

// The commands with command lines of their own, dispatched before the shared parser.
const ToolCommandHelp kOwnLineCommands[] = {
    {"year", "FILE --identity TEXT --png OUT.png [--width N]", "\"Your year at a glance\" as a picture",
     "Draws the picture of the family's income year that the completion page opens: one row per person "
     "and per maintenance payer, the days counted and not counted with their reasons, and the family "
     "income per period. Needs a build with Qt.",
     "ftbtool year ~/.local/share/vorn/DEMO.TAX --identity '123 456 782' --png year.png"},
    {"summary", "FILE --identity TEXT --pdf OUT.pdf", "the picture, the claim account and every answer as a PDF",
     "Writes a summary to keep: the picture of the year, \"How your claim is assessed\", and every answer "
     "of the interview grouped by section in the screens' own words, with page numbers and the return's "
     "identity on each page. Needs a build with Qt.",
     "ftbtool summary ~/.local/share/vorn/DEMO.TAX --identity '123 456 782' --pdf claim.pdf"},
    {"check", "--clients LIST.csv [--jobs N] [--format table|csv|json|html] [--out FILE]",
     "a practice's client list checked at once",
     "Opens every client's file read-only (never writes one) in N worker processes and reports each "
     "client: complete, to do (with the claim check's warnings), no claim, cannot open (with the reason) "
     "or locked/lodged. Exit 0 all complete or no claim, 1 some have things to do, 3 some cannot be "
     "opened, 2 usage errors.",
     "ftbtool check --clients clients.csv --jobs 2 --format html --out report.html"},
};

// Searches only the file commands and returns null for any other name; main uses this to reject
// names that neither the engine nor the file tables know.
const ToolCommandHelp* FindFileCommand(std::string_view name)
{
    for (const ToolCommandHelp& help : kFileCommands) {
        if (help.name == name) return &help;
    }
    return nullptr;
}

// The order is the file commands, the engine commands and the own-line commands, then the exit
// codes.
std::string UsageText()
{
    std::string usage = "usage: ftbtool COMMAND FILE --identity TEXT (or --identity=TEXT), options in any order\n"
                        "       ftbtool help [COMMAND]\n";
    for (const ToolCommandHelp& help : kFileCommands) usage += CommandUsageLine(help);
    usage += CalcCommandsUsage();
    for (const ToolCommandHelp& help : kOwnLineCommands) usage += CommandUsageLine(help);
    return usage + std::string(ExitCodesText());
}

// `ftbtool help`, `--help` or `-h` anywhere: the usage, or one command's help after a command word.
std::optional<int> Help(const std::vector<std::string>& args)
{
    // The first --help or -h anywhere on the line counts, whatever comes before it.
    const auto asked = std::find_if(args.begin(), args.end(),
                                    [](const std::string& a) { return a == "--help" || a == "-h"; });
    // Returns nothing, so main goes on, unless the first word is help or a help flag appears.
    if (args.empty() || (args[0] != "help" && asked == args.end()))
        return std::nullopt;
    std::string topic;
    // After "help" the topic is the next word. Otherwise it is the first word, unless that word is
    // the flag itself or another option. So "dump --help" explains dump, while "--identity x -h"
    // prints the whole usage.
    if (args[0] == "help" && args.size() > 1)
        topic = args[1];
    else if (args[0] != "help" && args[0] != *asked && !args[0].starts_with("-"))
        topic = args[0];
    if (topic.empty()) {
        std::cout << UsageText();
        return kExitOk;
    }
    // kOwnLineCommands[2] must stay check's entry; reordering that table would print another
    // command's example here.
    if (topic == "check") {  // its own options and exit codes
        std::cout << CheckUsage() << "\nexample:\n  " << kOwnLineCommands[2].example << "\n";
        return std::cout.flush() ? kExitOk : kExitUnwritable;
    }
    // The file commands are searched first, then the engine's, then the own-line ones. Each later
    // loop fills help only while it is still null, so the first match wins.
    const ToolCommandHelp* help = FindFileCommand(topic);
    for (const CalcCommandEntry& entry : CalcCommandTable()) {
        if (!help && entry.help.name == topic) help = &entry.help;
    }
    for (const ToolCommandHelp& own : kOwnLineCommands) {
        if (!help && own.name == topic) help = &own;
    }
    if (!help) {
        std::cerr << "ftbtool: unknown command " << topic << "\n" << UsageText();
        return kExitUsage;
    }
    std::cout << CommandHelpText(*help) << ExitCodesText();
    return kExitOk;
}

// One line of standard error per line of `text`.
void Tell(const std::string& text)
{
    // Text is converted from Windows-1252 before it is split, and every line gets the tool's
    // prefix.
    std::istringstream lines(Cp1252ToUtf8(text));
    for (std::string line; std::getline(lines, line);)
        std::cerr << "ftbtool: " << line << "\n";
}

// The store's messages go to standard error, as the tool's own.
class StderrPrompts final : public Prompts {
public:
    // Answers with the default without asking, so no store message ever waits for a user.
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer defaultAnswer, const std::string&,
                         const std::string& text) override
    {
        Tell(text);
        return defaultAnswer;
    }
    // No input is ever given; the store gets nothing back.
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

int Usage(const std::string& problem)
{
    std::cerr << "ftbtool: " << problem << "\n" << UsageText();
    return kExitUsage;
}

using Args = CalcCommandOptions;

// Each file command starts on a fresh store and run state. The identity must be set here because
// it keys the reading and the saving of the file.
void StartRun(const Args& a)
{
    CreateFieldStore();
    ResetRunState();
    ScreenHistory.clear();
    IdentityText = a.identity;
    DataFileName = CurrentFileName = a.file;
}

int Dump(const Args& a, bool acceptDamage)
{
    StartRun(a);
    const OpenReport report = ReadDataFile(a.file);
    // Damaged family benefit answers are the only failure that can go on, and only with
    // --accept-damage. Every other failure exits unreadable after saying why.
    if (report.code != kOpenReadToEnd) {
        Tell(OpenFailureText(a.file, report));
        if (report.code != kOpenDamagedAnswers)
            return kExitUnreadable;
        if (!acceptDamage) {
            Tell("damaged: --accept-damage dumps the answers as they are");
            return kExitUnreadable;
        }
    }
    // A failed flush means the JSON did not all reach standard output, so it exits unwritable.
    std::cout << StoreToJson().dump(2) << "\n";
    return std::cout.flush() ? kExitOk : kExitUnwritable;
}

int Save(const std::string& file)
{
    // A locked return is refused before SaveDataFile is called, so the file is left as it was.
    if (SaveLockSet()) {
        std::cerr << "ftbtool: the return has been saved after lodgment (tag 1453) and is locked: nothing written\n";
        return kExitUnwritable;
    }
    return SaveDataFile(file) == 0 ? kExitOk : kExitUnwritable;
}

int Write(const Args& a)
{
    // All of standard input is read before the store is touched.
    const std::string input((std::istreambuf_iterator<char>(std::cin)), {});
    // Parses with exceptions turned off: bad JSON gives a discarded value that is reported as a
    // usage error instead of being thrown.
    const nlohmann::json json = nlohmann::json::parse(input, nullptr, false);
    if (json.is_discarded())
        return Usage("standard input is not valid JSON");
    // StartRun comes after parsing, so the fresh store holds exactly what StoreFromJson loads.
    StartRun(a);
    std::string error;
    if (!StoreFromJson(json, error))
        return Usage(error);
    // The file is keyed by the digits of tag 1, which must be the identity it will be opened with.
    if (GetFieldType(1) == dtNone)
        SetFieldStr(1, a.identity);
    else if (KeyDigits(GetFieldStr(1)) != KeyDigits(a.identity))
        return Usage("field 1 does not hold the digits of --identity: the file could not be opened with it");
    return Save(a.file);
}

int New(const Args& a)
{
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as existing and is never written
    // through.
    if (::lstat(a.file.c_str(), &st) == 0) {
        std::cerr << "ftbtool: " << a.file << " already exists\n";
        return kExitUnwritable;
    }
    // The new store holds nothing but the identity in field 1, which is also what keys the file.
    StartRun(a);
    SetFieldStr(1, a.identity);
    return Save(a.file);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    // Help runs first, so --help or -h anywhere wins over every command.
    if (const std::optional<int> code = Help(words))
        return *code;
    // check reads its own command line: a client list, not one data file.
    if (const std::optional<int> code = RunCheckCommandLine(argc, argv)) return *code;
    // dump's own option; the shared parser knows the options every command takes.
    bool acceptDamage = false;
    // --accept-damage is removed only for dump and before the shared parser, which knows only the
    // options every command takes. std::erase removes every copy, and a change in size sets the
    // flag.
    if (!words.empty() && words.front() == "dump") {
        const auto before = words.size();
        std::erase(words, std::string("--accept-damage"));
        acceptDamage = words.size() != before;
    }
    // The picture commands get their turn before the shared parser; a result ends the run.
    if (const std::optional<int> code = RunPictureCommand(words, std::cerr)) return *code;
    std::ostringstream problem;
    const std::optional<ToolCommandLine> line = ParseToolCommandLine(words, problem);
    if (!line) {
        std::cerr << problem.str() << UsageText();
        return kExitUsage;
    }
    // An engine command of the same name takes priority over the file commands. It runs with its
    // own streams, before the prompts are installed.
    if (const CalcCommand command = FindCalcCommand(line->command))
        return command(line->options, std::cout, std::cerr);
    const Args& args = line->options;
    if (!FindFileCommand(line->command))
        return Usage("unknown command " + line->command);
    // --trace is parsed for every command but only the engine uses it, so it is refused here
    // rather than ignored.
    if (!args.tracePath.empty())
        return Usage("--trace is for the engine commands only");
    // The prompts object lives until main returns, so it covers every store message from the file
    // command.
    StderrPrompts prompts;
    SetPrompts(&prompts);
    if (line->command == "dump")
        return Dump(args, acceptDamage);
    if (line->command == "write")
        return Write(args);
    // The only known file command left is new.
    return New(args);
}
