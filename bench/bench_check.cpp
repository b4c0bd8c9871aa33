// ftbtool check over a practice of 1,000 client files (the engine's scenario families saved under
// other identities): the throughput with one and with two worker processes, and the in-process
// floor of one open plus claim check per file that the per-file cost is read against. Goals, read
// against these figures (nothing enforces them): two workers at least 1.7 times one on two cores;
// one worker's per-file time at most 1.3 times the floor.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "check_report.h"
#include "check_workers.h"
#include "claim_validation.h"
#include "client_list.h"
#include "data_file.h"
#include "field_store.h"
#include "prompts.h"
#include "run_state.h"
#include "scenarios.h"

namespace {

constexpr int kClients = 1000;

class QuietPrompts final : public Prompts {
public:
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer answer, const std::string&, const std::string&) override
    {
        return answer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// CPU seconds of this process and of its ended children (the workers).
double CpuSeconds()
{
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage use {};
        ::getrusage(who, &use);
        total += double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + 1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    }
    return total;
}

// Processor time per file, which the other agents' load on the machine hardly changes.
void CountCpuPerFile(benchmark::State& state, double cpuBefore)
{
    state.counters["cpu_us/file"] = 1e6 * (CpuSeconds() - cpuBefore) / (double(state.iterations()) * kClients);
    state.counters["files/s"] = benchmark::Counter(double(kClients), benchmark::Counter::kIsIterationInvariantRate);
}

// The practice's folder and list, made once and removed at exit.
struct Practice {
    std::string folder;
    std::vector<ClientEntry> entries;

    Practice()
    {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/ftbcheck-bench.XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        folder = tmpl;
        const std::vector<std::function<void(fixture::Family&)>> families = {
            fixture::SeparatedFamily, fixture::IncompleteFamily, fixture::LargeFamily};
        std::string list;
        for (int i = 0; i < kClients; ++i) {
            fixture::Family f;
            families[static_cast<std::size_t>(i) % families.size()](f);
            const std::string identity = "900 000 " + std::to_string(1000 + i);
            SetFieldStr(1, identity);
            const std::string name = "client" + std::to_string(i) + ".tax";
            if (SaveDataFile(folder + "/" + name) != 0) std::abort();
            list += name + "," + identity + "\n";
        }
        entries = ParseClientList(list, folder);
    }
    ~Practice() { std::filesystem::remove_all(folder); }
};

Practice& ThePractice()
{
    static Practice practice;
    return practice;
}

// One open plus claim check of each file in this process: the least a check can cost.
void BM_InProcessOpenAndClaimCheck(benchmark::State& state)
{
    const Practice& p = ThePractice();
    QuietPrompts quiet;
    Prompts* previous = SetPrompts(&quiet);
    const double cpu = CpuSeconds();
    for (auto _ : state) {
        for (const ClientEntry& e : p.entries) {
            CreateFieldStore();
            ResetRunState();
            IdentityText = e.identity;
            if (OpenDataFile(e.path) != kOpenReadToEnd) state.SkipWithError("a client file did not open");
            FieldList warnings;
            benchmark::DoNotOptimize(ValidateClaim(warnings));
        }
    }
    SetPrompts(previous);
    CountCpuPerFile(state, cpu);
}
BENCHMARK(BM_InProcessOpenAndClaimCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The judgement of one client as a worker makes it, in this process: the floor plus the holdings.
void BM_InProcessCheckClient(benchmark::State& state)
{
    const Practice& p = ThePractice();
    QuietPrompts quiet;
    Prompts* previous = SetPrompts(&quiet);
    const double cpu = CpuSeconds();
    for (auto _ : state) {
        for (const ClientEntry& e : p.entries) benchmark::DoNotOptimize(CheckClient(e.path, e.identity).state);
    }
    SetPrompts(previous);
    CountCpuPerFile(state, cpu);
}
BENCHMARK(BM_InProcessCheckClient)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole check as the command runs it: the workers, and the report.
void BM_CheckClientList(benchmark::State& state)
{
    const Practice& p = ThePractice();
    const int jobs = static_cast<int>(state.range(0));
    const double cpu = CpuSeconds();
    for (auto _ : state) {
        const std::vector<ClientResult> results = CheckInWorkers(p.entries, jobs, nullptr);
        std::vector<ReportRow> rows;
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].state == ClientState::CannotOpen) state.SkipWithError("a client file did not open");
            rows.push_back({p.entries[i].line, p.entries[i].file, results[i]});
        }
        std::ostringstream report;
        WriteReport(report, ReportFormat::Table, rows);
        benchmark::DoNotOptimize(report.str().size());
    }
    CountCpuPerFile(state, cpu);
}
BENCHMARK(BM_CheckClientList)->Arg(1)->Arg(2)->ArgName("jobs")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
