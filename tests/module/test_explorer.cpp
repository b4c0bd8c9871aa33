// The whole interview walked by a seeded random user who goes back, presses Next too early, ticks
// boxes in any order, deletes, closes and reopens; every step is checked against the promises that
// hold on every path (explorer_driver.h). A failure prints its seed and every step, for replay.
//
// The test command runs a fixed set of seeds and the scripted replays. Longer walks:
//   module_tests test_explorer walk --seed 7 --steps 5000 [--seeds 20] [--start empty|couple|family|namesakes]
// walk seeds 7 to 26 (from every kind of start unless one is named) for 5000 steps each, each walk
// stopping at its first fault; FTB_EXPLORER_STEPS=n changes the fixed walks' length (shorter under
// the sanitizers).
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "explorer_driver.h"
#include "qtest_suites.h"
#include "whole_claims.h"

using explorer::Start;

namespace {

struct LongRun {
    bool asked = false;
    unsigned seed = 1;
    int steps = 1000;
    int seeds = 1;
    std::optional<Start> start;
};

LongRun& CommandLine()
{
    static LongRun run;
    return run;
}

// Sanitized code runs several times slower: the same seeds, shorter walks.
int FixedSteps()
{
    if (const char* steps = std::getenv("FTB_EXPLORER_STEPS"); steps && std::atoi(steps) > 0)
        return std::atoi(steps);
#if defined(__SANITIZE_ADDRESS__)
    return 60;
#else
    return 300;
#endif
}

// The test command's walks: seeds that, between them, pass through every loop, refusal and
// deletion that the checks watch, from each kind of start.
struct Fixed {
    Start start;
    unsigned seed;
};
constexpr Fixed kFixed[] = {
    {Start::Empty, 1},      {Start::Empty, 1001},   {Start::Couple, 1},      {Start::Couple, 7},
    {Start::Couple, 1017},  {Start::Couple, 1025},  {Start::Family, 1},      {Start::Family, 3},
    {Start::Family, 7},     {Start::Family, 158},   {Start::Family, 1009},   {Start::Family, 1011},
    {Start::Namesakes, 3},  {Start::Namesakes, 5},  {Start::Namesakes, 1098},
};

}  // namespace

// Replays of paths that the fixed seeds reach only by chance, each from the family at its screen.
struct Replay {
    const char* name;
    Start start;
    int screen;
    std::vector<std::string> steps;
};

const std::vector<std::string> kLilyActionTaken{"Yes", "Yes", "cell 0 1 pick:0", "cell 1 1 01/01/2000",
                                                "cell 2 1 01/03/2000", "Next", "No"};

std::vector<Replay> Replays()
{
    std::vector<std::string> lilyDone = kLilyActionTaken;
    lilyDone.insert(lilyDone.end(), {"cell 0 1 pick:0", "cell 1 1 pick:0", "cell 2 1 01/07/2002",
                                     "cell 3 1 30/06/2003", "cell 4 1 1800", "Next"});
    std::vector<std::string> amountLate = kLilyActionTaken;
    amountLate.insert(amountLate.end(), {"cell 0 2 pick:0", "cell 1 2 pick:0", "cell 2 2 01/07/2002",
                                         "cell 3 2 30/06/2003", "Next", "cell 4 2 1800", "Next"});
    lilyDone.push_back("Prev");
    lilyDone.push_back("Next");
    return {
        // Lily's maintenance done, Sam's question shows; Prev goes back to Lily's table, and Next
        // from there returns to Sam without answering for him.
        {"Prev from the second child's 7852", Start::Family, 7851, lilyDone},
        // A second row for Lily without its amount is refused; the amount typed, Next moves on.
        {"7856 refused, then completed", Start::Family, 7851, amountLate},
        // A period outside the year refused on 7847; Prev still goes back.
        {"7847 refused, then Prev", Start::Family, 7843,
         {"Yes", "Yes", "No", "cell 0 1 pick:0", "cell 1 1 15/06/2002", "cell 2 1 30/06/2003", "cell 3 1 500", "Next",
          "Prev"}},
        // Both children named Sam Lee answered; the second picked from the side list is the one opened.
        {"7852 picks the second of two namesakes", Start::Namesakes, 7851, {"Yes", "No", "No", "No", "list 1"}},
        // The exemption ticked before the sex stays ticked.
        {"7818 exemption, then Male", Start::Family, 7818, {"tick CheckBoxTFNExemption", "tick chbSexMale"}},
    };
}

class TestExplorer : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::string couple_;

private slots:
    void initTestCase();
    void walk_data();
    void walk();
    void replay_data();
    void replay();

private:
    void Report(const std::string& walk, const explorer::Outcome& out, const std::string& replay);
};

// The couple's finished claim, for the walks that begin with it.
void TestExplorer::initTestCase()
{
    QVERIFY(dir_.isValid());
    couple_ = dir_.filePath(QStringLiteral("COUPLE.TAX")).toStdString();
    whole_claims::EnterCoupleClaim(couple_);
}

void TestExplorer::walk_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("steps");
    const LongRun& asked = CommandLine();
    const auto add = [](unsigned seed, Start start, int steps) {
        QTest::addRow("%s seed %u", explorer::StartName(start), seed) << seed << int(start) << steps;
    };
    if (!asked.asked) {
        for (const Fixed& f : kFixed)
            add(f.seed, f.start, FixedSteps());
        return;
    }
    for (Start start : {Start::Empty, Start::Couple, Start::Family, Start::Namesakes})
        if (!asked.start || *asked.start == start)
            for (int i = 0; i < asked.seeds; ++i)
                add(asked.seed + unsigned(i), start, asked.steps);
}

void TestExplorer::walk()
{
    QFETCH(unsigned, seed);
    QFETCH(int, start);
    QFETCH(int, steps);
    explorer::Walk walk;
    walk.seed = seed;
    walk.steps = steps;
    walk.start = Start(start);
    walk.folder = dir_.path().toStdString();
    walk.coupleTemplate = couple_;
    const explorer::Outcome out = explorer::Explore(walk);
    Report(std::string(explorer::StartName(walk.start)) + " seed " + std::to_string(seed), out,
           "module_tests test_explorer walk --seed " + std::to_string(seed) + " --steps " + std::to_string(out.steps) +
               " --start " + explorer::StartName(walk.start));
    QVERIFY2(!out.fault, out.fault ? out.fault->c_str() : "");
    QCOMPARE(out.steps, steps);
}

void TestExplorer::replay_data()
{
    QTest::addColumn<int>("which");
    const std::vector<Replay> replays = Replays();
    for (std::size_t i = 0; i < replays.size(); ++i)
        QTest::newRow(replays[i].name) << int(i);
}

void TestExplorer::replay()
{
    QFETCH(int, which);
    const Replay replay = Replays()[std::size_t(which)];
    explorer::Walk walk;
    walk.start = replay.start;
    walk.startScreen = replay.screen;
    walk.script = replay.steps;
    walk.folder = dir_.path().toStdString();
    const explorer::Outcome out = explorer::Explore(walk);
    Report(std::string("replay \"") + replay.name + "\"", out,
           std::string("module_tests test_explorer \"replay:") + replay.name + "\"");
    QVERIFY2(!out.fault, out.fault ? out.fault->c_str() : "");
    QCOMPARE(out.steps, int(replay.steps.size()));
}

// Every walk says how far it went; a failed one lists its steps and how to run it again.
void TestExplorer::Report(const std::string& walk, const explorer::Outcome& out, const std::string& replay)
{
    std::fprintf(stderr, "explorer: %s: %d steps, %s\n", walk.c_str(), out.steps,
                 out.fault ? out.fault->c_str() : "no fault");
    if (!out.fault)
        return;
    for (const std::string& line : out.log)
        std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "replay: %s\n", replay.c_str());
}

namespace ftbtest {

// The suite takes its own options off the command line before Qt Test reads the rest.
template <>
int RunSuite<TestExplorer>(int argc, char** argv)
{
    LongRun& asked = CommandLine();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        const bool ours = option == "--seed" || option == "--steps" || option == "--seeds" || option == "--start";
        if (!ours) {
            rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", option.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        asked.asked = true;
        if (option == "--start") {
            asked.start = explorer::StartNamed(value);
            if (!asked.start) {
                std::fprintf(stderr, "--start takes empty, couple, family or namesakes, not %s\n", value.c_str());
                return 2;
            }
            continue;
        }
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (!end || *end != '\0' || n < (option == "--seed" ? 0 : 1)) {
            std::fprintf(stderr, "%s takes a whole number, not %s\n", option.c_str(), value.c_str());
            return 2;
        }
        if (option == "--seed")
            asked.seed = unsigned(n);
        else if (option == "--steps")
            asked.steps = int(n);
        else
            asked.seeds = int(n);
    }
    TestExplorer suite;
    rest.push_back(nullptr);
    return QTest::qExec(&suite, int(rest.size()) - 1, rest.data());
}

}  // namespace ftbtest

FTB_TEST_SUITE(TestExplorer)
#include "test_explorer.moc"
