// The runner of one folder's Qt Test suites: `runner SUITE [Qt Test options]` runs the suite that
// was registered under SUITE, as QTEST_MAIN would; without a known SUITE it lists them and fails.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qtest_suites.h"
#include "scripted_prompts.h"

namespace {

std::map<std::string, ftbtest::SuiteMain>& Suites()
{
    static std::map<std::string, ftbtest::SuiteMain> suites;
    return suites;
}

bool& NameClash()
{
    static bool clash = false;
    return clash;
}

std::string SuiteName(const char* file)
{
    std::string name(file);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

int Usage(const char* program, const char* problem)
{
    std::fprintf(stderr, "%s\nusage: %s SUITE [Qt Test options]\nsuites:\n", problem, program);
    for (const auto& [name, run] : Suites())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

}  // namespace

bool ftbtest::RegisterSuite(const char* file, SuiteMain run)
{
    const bool added = Suites().emplace(SuiteName(file), run).second;
    if (!added)
        NameClash() = true;
    return added;
}

int main(int argc, char** argv)
{
    if (NameClash())
        return Usage(argv[0], "two suites share a source file name");
    if (argc < 2 || argv[1][0] == '-')
        return Usage(argv[0], "no suite named");
    const auto found = Suites().find(argv[1]);
    if (found == Suites().end())
        return Usage(argv[0], (std::string("no suite ") + argv[1]).c_str());

    // The suite sees the command line without its own name, as under QTEST_MAIN.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);

    // An answer queued on the scripted prompts and never taken fails the test function that queued
    // it; one left over outside any test function fails the run.
    static bool unusedOutsideTests = false;
    ScriptedPrompts::SetUnusedAnswerHandler([](const std::string& what) {
        if (QTest::currentTestFunction()) {
            if (!QTest::currentTestFailed())
                QTest::qFail(what.c_str(), __FILE__, __LINE__);
        } else {
            std::fprintf(stderr, "FAIL: %s\n", what.c_str());
            unusedOutsideTests = true;
        }
    });

    QApplication app(count, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const int failed = found->second(count, args.data());
    return failed ? failed : unusedOutsideTests ? 1 : 0;
}
