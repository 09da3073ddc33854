// What an entry costs: a call through an exported entry (the engine's
// indirect call, then the trampoline's jump through its slot) against a
// direct call of the variant function the slot is bound to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bound_group.h"
#include "frame/cpu_features.h"
#include "frame/variant_groups.h"
#include "gamekernels/engine.h"
#include "host/loaded_library.h"

namespace {

using bench::Avx2Bound;
using host::LoadedLibrary;

void EntryAlwaysOne(benchmark::State& state) {
  const auto entry = LoadedLibrary().FindAs<gk::AlwaysOneFn>(gk::kAlwaysOneHash);
  benchmark::DoNotOptimize(entry);
  for (auto _ : state) benchmark::DoNotOptimize(entry());
}

void DirectAlwaysOne(benchmark::State& state) {
  if (Avx2Bound()) {
    for (auto _ : state) benchmark::DoNotOptimize(gk::avx2::AlwaysOne());
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(gk::sse2::AlwaysOne());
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

void EntryGetFloatControlWord(benchmark::State& state) {
  const auto entry = LoadedLibrary().FindAs<gk::GetFloatControlWordFn>(gk::kGetFloatControlWordHash);
  benchmark::DoNotOptimize(entry);
  for (auto _ : state) benchmark::DoNotOptimize(entry());
}

void DirectGetFloatControlWord(benchmark::State& state) {
  if (Avx2Bound()) {
    for (auto _ : state) benchmark::DoNotOptimize(gk::avx2::GetFloatControlWord());
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(gk::sse2::GetFloatControlWord());
  }
}

}  // namespace

BENCHMARK(DirectAlwaysOne);
BENCHMARK(PointerAlwaysOne);
BENCHMARK(EntryAlwaysOne);
BENCHMARK(DirectGetFloatControlWord);
BENCHMARK(EntryGetFloatControlWord);

BENCHMARK_MAIN();
