// The host's worker pool under the light chain, through the built library's
// exported entries as an engine calls them. Every figure is the caller's
// view, end to end: hand the job out, wake the workers, run, wait.
//
// Goals: one light job of 400 lights on 8 workers at most 20 us; a
// single-run job at most 5 us; the 4,096-light chain (240 x 135 tiles, 128
// depth slices) at least 5x faster on 8 workers than on 1.
//
// The side-by-side benchmarks run every pool in each iteration, so that all
// of them see the same machine, and report medians and ratios as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "gamekernels/entries.h"
#include "host/library.h"
#include "host/light_chain.h"
#include "host/services.h"
#include "host/worker_pool.h"
#include "side_by_side.h"

namespace {

using bench::Median;

const host::LightChainEntries& Entries() {
  static const host::LightChainEntries entries = [] {
    static host::KernelLibrary library;
    const std::string path = host::DefaultLibraryPath();
    if (!library.OpenAndInitialize(path)) {
      std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), library.error().c_str());
      std::exit(1);
    }
    const host::LightChainEntries found = host::ExportedLightChainEntries(library);
    if (!found.complete()) {
      std::fprintf(stderr, "%s lacks a light-chain entry\n", path.c_str());
      std::exit(1);
    }
    return found;
  }();
  return entries;
}

// A frame's lights in front of the camera, on a screen of tile columns x
// rows and depth slices, scattered in their own order.
struct ChainScene {
  host::LightCamera camera = host::LookAtCamera({0, 2, 0}, {0, 1, 40}, 60.0, 16.0 / 9.0);
  host::LightGrid grid;
  std::vector<gk::LightRecord> records;
  std::vector<int32_t> destinations;

  ChainScene(int32_t lights, int32_t columns, int32_t rows, int32_t slices) {
    grid.columns = columns;
    grid.rows = rows;
    grid.slices = slices;
    records = host::SampleLightScene(camera, lights, 7, 0.5f, grid.farDepth);
    destinations.resize(records.size());
    std::iota(destinations.begin(), destinations.end(), 0);
  }
};

// 3840 x 2160 in 16-pixel tiles.
const ChainScene& FrameOf4096() {
  static const ChainScene scene(4096, 240, 135, 128);
  return scene;
}
// The lights demo's size: 1920 x 1080.
const ChainScene& FrameOf400() {
  static const ChainScene scene(400, 120, 68, 64);
  return scene;
}

double ChainSeconds(const host::LightChainOutput& out) {
  double total = 0;
  for (double s : out.seconds) total += s;
  return total;
}

void RunChain(host::WorkerPool& pool, const ChainScene& scene, host::LightChainOutput* out) {
  host::RunLightChain(pool, Entries(), scene.camera, scene.grid, scene.records, scene.destinations, out);
}

// The 4,096-light chain on one pool; the time is the sum of the seven jobs.
void BM_LightChain4096(benchmark::State& state) {
  host::WorkerPool pool(static_cast<int>(state.range(0)));
  host::LightChainOutput out;
  for (auto _ : state) {
    RunChain(pool, FrameOf4096(), &out);
    state.SetIterationTime(ChainSeconds(out));
  }
}
BENCHMARK(BM_LightChain4096)->ArgName("workers")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The chain on pools of different sizes side by side. Each iteration runs
// it on every pool twice in a row, as frames follow each other, and times
// the second run (its workers are awake); the first job of the first run
// is the wake from parked threads. Between pools the threads park, so that
// no pool spins beside another. The iteration time is the largest
// pool's chain. Counters: median chain time (us) and speed-up over the
// first pool per pool size, median time (us) of each job per pool size, and
// the first job after idle on the largest pool.
// With a time goal, each job's median on the largest pool is reported with
// whether it meets it; with a speed-up goal, the chain's on the largest.
struct Goals {
  double largestPoolSpeedup = 0;
  double jobMicrosecondsOnLargest = 0;
};

void SideBySide(benchmark::State& state, const ChainScene& scene, std::vector<int> sizes, Goals goals) {
  static constexpr const char* kShort[host::kLightJobCount] = {"scatter", "extract", "bounds", "bins",
                                                               "rows",    "columns", "tiles"};
  std::vector<std::unique_ptr<host::WorkerPool>> pools;
  for (int workers : sizes) pools.push_back(std::make_unique<host::WorkerPool>(workers));
  std::vector<std::vector<double>> chains(sizes.size());
  std::vector<std::vector<std::vector<double>>> jobs(sizes.size(), std::vector<std::vector<double>>(host::kLightJobCount));
  std::vector<double> afterIdle;
  host::LightChainOutput out;
  for (auto _ : state) {
    for (size_t p = 0; p < pools.size(); ++p) {
      RunChain(*pools[p], scene, &out);
      if (p + 1 == pools.size()) afterIdle.push_back(out.seconds[0]);
      RunChain(*pools[p], scene, &out);
      chains[p].push_back(ChainSeconds(out));
      for (int j = 0; j < host::kLightJobCount; ++j) jobs[p][static_cast<size_t>(j)].push_back(out.seconds[j]);
      std::this_thread::sleep_for(3 * host::WorkerPool::kSpinTime);  // parked: no spinning pool beside the next
    }
    state.SetIterationTime(chains.back().back());
  }
  const double first = Median(chains[0]);
  for (size_t p = 0; p < pools.size(); ++p) {
    const std::string n = std::to_string(sizes[p]);
    const bool largest = p + 1 == pools.size();
    state.counters["chain_" + n] = Median(chains[p]) * 1e6;
    if (p > 0) {
      if (largest && goals.largestPoolSpeedup > 0) {
        bench::ReportRatio(state, "speedup_" + n, first / Median(chains[p]), goals.largestPoolSpeedup, true);
      } else {
        state.counters["speedup_" + n] = first / Median(chains[p]);
      }
    }
    if (p > 0 && !largest) continue;
    for (int j = 0; j < host::kLightJobCount; ++j) {
      const std::string name = std::string(kShort[j]) + "_" + n;
      const double microseconds = Median(jobs[p][static_cast<size_t>(j)]) * 1e6;
      if (largest && goals.jobMicrosecondsOnLargest > 0) {
        bench::ReportRatio(state, name, microseconds, goals.jobMicrosecondsOnLargest, false);
      } else {
        state.counters[name] = microseconds;
      }
    }
  }
  state.counters["first_job_after_idle_" + std::to_string(sizes.back())] = Median(afterIdle) * 1e6;
  bench::ReportLoad(state);
}

void BM_LightChain4096SideBySide(benchmark::State& state) { SideBySide(state, FrameOf4096(), {1, 2, 4, 8}, {5.0, 0}); }
BENCHMARK(BM_LightChain4096SideBySide)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The lights demo's frame, each job on one worker and on eight.
void BM_LightChain400SideBySide(benchmark::State& state) { SideBySide(state, FrameOf400(), {1, 8}, {0, 20.0}); }
BENCHMARK(BM_LightChain400SideBySide)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Jobs that do nothing: the pool's own time. A single-run job, and a
// parallel job of one index per worker that asks for ranges until none is
// left, back to back (workers spinning) and after a pause long enough for
// every thread to park.
void NoWork(const int*, void*, void*, gk::WorkRanges*, int32_t) {}
void TakeEveryRange(const int*, void*, void*, gk::WorkRanges* ranges, int32_t jobIndex) {
  int32_t begin = 0, end = 0;
  while (host::GetWorkStealingRange(ranges, jobIndex, &begin, &end) != 0) benchmark::DoNotOptimize(end);
}

void BM_EmptyJob(benchmark::State& state) {
  const bool single = state.range(0) == 0, afterPause = state.range(1) != 0;
  host::WorkerPool pool(8);
  const int data = 0;
  std::vector<double> times;
  for (auto _ : state) {
    if (afterPause) std::this_thread::sleep_for(3 * host::WorkerPool::kSpinTime);
    const auto start = std::chrono::steady_clock::now();
    if (single) {
      pool.RunOnce(&NoWork, &data);
    } else {
      pool.RunParallel(&TakeEveryRange, &data, 8, 1);
    }
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetIterationTime(times.back());
  }
  // The single-run job's goal holds for jobs that follow each other.
  if (single && !afterPause) {
    bench::ReportRatio(state, "median_us", Median(times) * 1e6, 5.0, false);
  } else {
    state.counters["median_us"] = Median(times) * 1e6;
  }
  bench::ReportLoad(state);
}
BENCHMARK(BM_EmptyJob)->ArgNames({"parallel", "after_pause"})->Args({0, 0})->Args({1, 0})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyJob)->ArgNames({"parallel", "after_pause"})->Args({0, 1})->Args({1, 1})->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
