// The engine operations that run on screen changes, on the large family. Goals for a screen change
// to feel instant, which these figures are read against (nothing enforces them): relevant
// dependants under 2 ms, derived data under 20 ms, claim check under 5 ms.
#include <benchmark/benchmark.h>

#include "claim_validation.h"
#include "family_profile.h"
#include "maintenance.h"
#include "scenarios.h"

namespace {

void LargeFamilyInStore()
{
    fixture::Family f;
    fixture::LargeFamily(f);
}

void BM_MaintenanceRelevantDependants(benchmark::State& state)
{
    LargeFamilyInStore();
    FieldList list;
    for (auto _ : state) {
        MaintenanceRelevantDependants(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["dependants"] = static_cast<double>(list.size());
}
BENCHMARK(BM_MaintenanceRelevantDependants)->Unit(benchmark::kMillisecond);

void BM_BuildDerivedClaimData(benchmark::State& state)
{
    LargeFamilyInStore();
    for (auto _ : state) benchmark::DoNotOptimize(BuildDerivedClaimData());
}
BENCHMARK(BM_BuildDerivedClaimData)->Unit(benchmark::kMillisecond);

void BM_ValidateClaim(benchmark::State& state)
{
    LargeFamilyInStore();
    FieldList list;
    for (auto _ : state) benchmark::DoNotOptimize(ValidateClaim(list));
    state.counters["warnings"] = static_cast<double>(list.size() / 3);
}
BENCHMARK(BM_ValidateClaim)->Unit(benchmark::kMillisecond);

// The same reading the store afresh at every access, as the reference path does: what the
// operation's cache saves.
void BM_BuildDerivedClaimDataPlainReading(benchmark::State& state)
{
    LargeFamilyInStore();
    SetEngineReadMode(EngineReadMode::Plain);
    for (auto _ : state) benchmark::DoNotOptimize(BuildDerivedClaimData());
    SetEngineReadMode(EngineReadMode::Cached);
}
BENCHMARK(BM_BuildDerivedClaimDataPlainReading)->Unit(benchmark::kMillisecond);

// The two halves of the derived data, to see where its time goes.
void BM_BuildFamilyProfiles(benchmark::State& state)
{
    LargeFamilyInStore();
    for (auto _ : state) benchmark::DoNotOptimize(BuildFamilyProfiles().size());
}
BENCHMARK(BM_BuildFamilyProfiles)->Unit(benchmark::kMillisecond);

void BM_BuildPayers(benchmark::State& state)
{
    LargeFamilyInStore();
    for (auto _ : state) benchmark::DoNotOptimize(BuildPayers().size());
}
BENCHMARK(BM_BuildPayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
