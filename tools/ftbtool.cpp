// ftbtool: a command-line tool over the taxpayer's data files, built on the Qt-free store.
//
//   ftbtool dump FILE --identity TEXT    the file as JSON on standard output
//   ftbtool write FILE --identity TEXT   JSON from standard input into the file (a normal save)
//   ftbtool new FILE --identity TEXT     a new file holding the identity only
//   and the engine's commands (calc_commands.h). Every command reads its command line alike.
//
// Exit codes: 0 success, 2 usage error, 3 the file cannot be read or deciphered, 4 the file
// cannot be written.
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc_commands.h"
#include "cipher.h"
#include "cp1252_utf8.h"
#include "data_file.h"
#include "field_store.h"
#include "ftbtool_check.h"
#include "prompts.h"
#include "run_state.h"
#include "store_json.h"

namespace {

constexpr int kExitOk = 0;

constexpr const char* kUsage =
    "usage: ftbtool COMMAND FILE --identity TEXT (or --identity=TEXT), options in any order\n"
    "  dump FILE --identity TEXT    the file as JSON\n"
    "  write FILE --identity TEXT   JSON on standard input into the file\n"
    "  new FILE --identity TEXT     a new file holding the identity only\n";

// The store's messages go to standard error, as the tool's own.
class StderrPrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer defaultAnswer, const std::string&,
                         const std::string& text) override
    {
        std::cerr << "ftbtool: " << Cp1252ToUtf8(text) << "\n";
        return defaultAnswer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

int Usage(const std::string& problem)
{
    std::cerr << "ftbtool: " << problem << "\n" << kUsage << CalcCommandsUsage();
    return kExitUsage;
}

using Args = CalcCommandOptions;

void StartRun(const Args& a)
{
    CreateFieldStore();
    ResetRunState();
    ScreenHistory.clear();
    IdentityText = a.identity;
    DataFileName = CurrentFileName = a.file;
}

int Dump(const Args& a)
{
    StartRun(a);
    if (OpenDataFile(a.file) != kOpenReadToEnd)
        return kExitUnreadable;
    std::cout << StoreToJson().dump(2) << "\n";
    return std::cout.flush() ? kExitOk : kExitUnwritable;
}

int Save(const std::string& file)
{
    if (SaveLockSet()) {
        std::cerr << "ftbtool: the return has been saved after lodgment (tag 1453) and is locked: nothing written\n";
        return kExitUnwritable;
    }
    return SaveDataFile(file) == 0 ? kExitOk : kExitUnwritable;
}

int Write(const Args& a)
{
    const std::string input((std::istreambuf_iterator<char>(std::cin)), {});
    const nlohmann::json json = nlohmann::json::parse(input, nullptr, false);
    if (json.is_discarded())
        return Usage("standard input is not valid JSON");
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
    if (::lstat(a.file.c_str(), &st) == 0) {
        std::cerr << "ftbtool: " << a.file << " already exists\n";
        return kExitUnwritable;
    }
    StartRun(a);
    SetFieldStr(1, a.identity);
    return Save(a.file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> code = RunCheckCommandLine(argc, argv)) return *code;
    std::ostringstream problem;
    const std::optional<ToolCommandLine> line = ParseToolCommandLine({argv + 1, argv + argc}, problem);
    if (!line) {
        std::cerr << problem.str() << kUsage << CalcCommandsUsage();
        return kExitUsage;
    }
    if (const CalcCommand command = FindCalcCommand(line->command))
        return command(line->options, std::cout, std::cerr);
    const Args& args = line->options;
    if (line->command != "dump" && line->command != "write" && line->command != "new")
        return Usage("unknown command " + line->command);
    if (!args.tracePath.empty())
        return Usage("--trace is for the engine commands only");
    StderrPrompts prompts;
    SetPrompts(&prompts);
    if (line->command == "dump")
        return Dump(args);
    if (line->command == "write")
        return Write(args);
    return New(args);
}
