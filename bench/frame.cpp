// What an entry costs: a call through an exported entry (the engine's
// indirect call, then the trampoline's jump through its slot) against a
// direct call of the variant function the slot is bound to. Goal: an entry
// call costs at most 1.3 times the direct call, measured side by side (the
// *SideBySide benchmarks print the ratio and whether it is met).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bound_group.h"
#include "frame/cpu_features.h"
#include "frame/variant_groups.h"
#include "gamekernels/engine.h"
#include "host/loaded_library.h"
#include "side_by_side.h"

namespace {

using bench::Avx2Bound;
using host::LoadedLibrary;

// An entry called through the export, looked up by its hash.
template <class Fn, const char* kHash>
void EntryCalls(benchmark::State& state) {
  const auto entry = LoadedLibrary().FindAs<Fn>(kHash);
  benchmark::DoNotOptimize(entry);
  for (auto _ : state) benchmark::DoNotOptimize(entry());
}

// The variant function of the bound group, called directly.
template <auto kSse2, auto kAvx2>
void DirectCalls(benchmark::State& state) {
  if (Avx2Bound()) {
    for (auto _ : state) benchmark::DoNotOptimize(kAvx2());
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(kSse2());
  }
}

// The variant called through a plain function pointer, as an engine would
// call an export that was the variant itself: separates the cost of the
// engine's indirect call from that of the trampoline's jump.
void PointerAlwaysOne(benchmark::State& state) {
  gk::AlwaysOneFn routine = Avx2Bound() ? &gk::avx2::AlwaysOne : &gk::sse2::AlwaysOne;
  benchmark::DoNotOptimize(routine);
  for (auto _ : state) benchmark::DoNotOptimize(routine());
}

// Calls per timed run: long enough for the clock, short enough for many runs.
constexpr int kCallsPerRun = 4096;

// `direct` makes kCallsPerRun direct calls, `entry` as many through the
// export.
template <class Direct, class Entry>
void EntryOverDirect(benchmark::State& state, Direct direct, Entry entry) {
  const auto t = bench::InterleavedMedians<2>(state, {direct, entry});
  bench::ReportRatio(state, "entry_over_direct", t[1] / t[0], 1.3, false);
  bench::ReportLoad(state);
}

#define GK_CALLS(call)                                                        \
  [&] {                                                                       \
    for (int i = 0; i < kCallsPerRun; ++i) benchmark::DoNotOptimize(call);    \
  }

void AlwaysOneSideBySide(benchmark::State& state) {
  const auto entry = LoadedLibrary().FindAs<gk::AlwaysOneFn>(gk::kAlwaysOneHash);
  benchmark::DoNotOptimize(entry);
  if (Avx2Bound()) EntryOverDirect(state, GK_CALLS(gk::avx2::AlwaysOne()), GK_CALLS(entry()));
  else EntryOverDirect(state, GK_CALLS(gk::sse2::AlwaysOne()), GK_CALLS(entry()));
}

void GetFloatControlWordSideBySide(benchmark::State& state) {
  const auto entry = LoadedLibrary().FindAs<gk::GetFloatControlWordFn>(gk::kGetFloatControlWordHash);
  benchmark::DoNotOptimize(entry);
  if (Avx2Bound()) EntryOverDirect(state, GK_CALLS(gk::avx2::GetFloatControlWord()), GK_CALLS(entry()));
  else EntryOverDirect(state, GK_CALLS(gk::sse2::GetFloatControlWord()), GK_CALLS(entry()));
}
#undef GK_CALLS

}  // namespace

BENCHMARK(AlwaysOneSideBySide)->Iterations(2001);
BENCHMARK(GetFloatControlWordSideBySide)->Iterations(2001);
BENCHMARK_TEMPLATE(DirectCalls, &gk::sse2::AlwaysOne, &gk::avx2::AlwaysOne)->Name("DirectAlwaysOne");
BENCHMARK(PointerAlwaysOne);
BENCHMARK_TEMPLATE(EntryCalls, gk::AlwaysOneFn, gk::kAlwaysOneHash)->Name("EntryAlwaysOne");
BENCHMARK_TEMPLATE(DirectCalls, &gk::sse2::GetFloatControlWord, &gk::avx2::GetFloatControlWord)
    ->Name("DirectGetFloatControlWord");
BENCHMARK_TEMPLATE(EntryCalls, gk::GetFloatControlWordFn, gk::kGetFloatControlWordHash)
    ->Name("EntryGetFloatControlWord");

BENCHMARK_MAIN();
