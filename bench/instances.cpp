// Instance jobs against their baselines:
//   RadixSortKeys   vs std::stable_sort of (key, index) pairs and vs four
//                   memcpy passes over both halves: each pass copies n keys
//                   and n positions from one half of their arrays to the
//                   other, alternating direction (16n bytes per pass, the
//                   memory traffic floor of a four-pass ping-pong sort).
//                   Every timed sort starts from the same random keys; the
//                   copy that restores them (and the pairs' refill for
//                   stable_sort) is outside the timing. The three also run
//                   side by side, for ratios measured on the same machine.
//   CullAndBatchInstances at 1e5 candidates
//   SyncInstanceTransforms at 1e5 transforms, a tenth moving per run, on 1,
//                   2, 4 and 8 workers, on the host's transform arrays.
// The routines run in the group kernels.initialize would bind here. On a
// shared machine single runs scatter widely: the sort and sync benchmarks
// repeat five times and report mean, median and min.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "bound_group.h"
#include "frame/variant_groups.h"
#include "host/cull_scene.h"
#include "host/direct_engine.h"
#include "host/random_bits.h"
#include "host/sync_scene.h"
#include "host/worker_pool.h"

namespace {

using namespace gk;

const VariantGroupTable& Group() { return bench::Avx2Bound() ? kAvx2Table : kSse2Table; }

std::vector<uint32_t> RandomKeys(size_t n) {
  host::SplitMix64 random(n);
  std::vector<uint32_t> keys(n);
  for (uint32_t& key : keys) key = random.NextBits();
  return keys;
}

// Each way of ordering n keys owns its arrays: Reset() puts the unsorted
// input back (never timed), Run() is the timed work.
class RadixSortRun {
 public:
  explicit RadixSortRun(const std::vector<uint32_t>& input)
      : input_(input), keys_(2 * input.size()), order_(2 * input.size()),
        block_{{keys_.data(), 0, 0}, {order_.data(), static_cast<int32_t>(2 * input.size()), 0}},
        sort_(GK_ROUTINE(Group(), RadixSortKeys)) {
    host::UseHostEngine();
  }
  void Reset() { std::memcpy(keys_.data(), input_.data(), input_.size() * sizeof(uint32_t)); }
  void Run() {
    sort_(&block_, nullptr, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(keys_.data());
  }

 private:
  const std::vector<uint32_t>& input_;
  std::vector<uint32_t> keys_;
  std::vector<int32_t> order_;
  RadixSortData block_;
  RadixSortKeysFn sort_;
};

class StableSortRun {
 public:
  explicit StableSortRun(const std::vector<uint32_t>& input) : input_(input), pairs_(input.size()) {}
  void Reset() {
    for (size_t k = 0; k < input_.size(); ++k) pairs_[k] = {input_[k], static_cast<int32_t>(k)};
  }
  void Run() {
    std::stable_sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(pairs_.data());
  }

 private:
  const std::vector<uint32_t>& input_;
  std::vector<std::pair<uint32_t, int32_t>> pairs_;
};

class FourMemcpyPassesRun {
 public:
  explicit FourMemcpyPassesRun(const std::vector<uint32_t>& input)
      : n_(input.size()), keys_(2 * n_), order_(2 * n_, 1) {
    std::copy(input.begin(), input.end(), keys_.begin());
  }
  void Reset() {}
  void Run() {
    for (int pass = 0; pass < 4; ++pass) {
      const size_t from = pass % 2 == 0 ? 0 : n_, to = n_ - from;
      std::memcpy(keys_.data() + to, keys_.data() + from, n_ * sizeof(uint32_t));
      std::memcpy(order_.data() + to, order_.data() + from, n_ * sizeof(int32_t));
    }
    benchmark::DoNotOptimize(keys_.data());
    benchmark::DoNotOptimize(order_.data());
  }

 private:
  size_t n_;
  std::vector<uint32_t> keys_;
  std::vector<int32_t> order_;
};

template <class Method>
void TimeMethod(benchmark::State& state) {
  const std::vector<uint32_t> input = RandomKeys(static_cast<size_t>(state.range(0)));
  Method method(input);
  for (auto _ : state) {
    state.PauseTiming();
    method.Reset();
    state.ResumeTiming();
    method.Run();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}

void BM_RadixSortKeys(benchmark::State& state) { TimeMethod<RadixSortRun>(state); }
void BM_StableSortPairs(benchmark::State& state) { TimeMethod<StableSortRun>(state); }
void BM_FourMemcpyPasses(benchmark::State& state) { TimeMethod<FourMemcpyPassesRun>(state); }

double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

#define GK_SORT_SIZES                                                                              \
  ->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond)            \
      ->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest)
BENCHMARK(BM_RadixSortKeys) GK_SORT_SIZES;
BENCHMARK(BM_StableSortPairs) GK_SORT_SIZES;
BENCHMARK(BM_FourMemcpyPasses) GK_SORT_SIZES;

// The three side by side: every iteration runs each once, so all three see
// the same machine. On a shared machine whose speed drifts between
// benchmarks this is the fair ratio. The iteration time is the sort's; the
// counters are the fastest stable_sort over the fastest sort (how many
// times faster the sort is) and the fastest sort over the fastest memcpy
// passes.
double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class Method>
double TimeOnce(Method& method) {
  method.Reset();
  const auto start = std::chrono::steady_clock::now();
  method.Run();
  return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_SortRatiosSideBySide(benchmark::State& state) {
  const std::vector<uint32_t> input = RandomKeys(static_cast<size_t>(state.range(0)));
  RadixSortRun radix(input);
  StableSortRun stable(input);
  FourMemcpyPassesRun copies(input);
  double radixBest = 1e30, stableBest = 1e30, copiesBest = 1e30;
  for (auto _ : state) {
    const double radixTime = TimeOnce(radix);
    stableBest = std::min(stableBest, TimeOnce(stable));
    copiesBest = std::min(copiesBest, TimeOnce(copies));
    radixBest = std::min(radixBest, radixTime);
    state.SetIterationTime(radixTime);
  }
  state.counters["stable_sort_over_sort"] = stableBest / radixBest;
  state.counters["sort_over_memcpy"] = radixBest / copiesBest;
}
BENCHMARK(BM_SortRatiosSideBySide)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);
BENCHMARK(BM_SortRatiosSideBySide)->Arg(10000000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_CullAndBatchInstances(benchmark::State& state) {
  constexpr int32_t kCount = 100000;
  host::SplitMix64 random(1);
  host::CullScene scene(kCount);
  scene.params.assign(kCount, Vec2{1, 2});
  scene.vectors.assign(kCount, Vec4{1, 2, 3, 4});
  for (int32_t d = 0; d < kCount; ++d) {
    const size_t k = static_cast<size_t>(d);
    scene.fadeRanges[k] = {60.0f + random.Ordinary() * 0.5f, 0.5f};
    scene.spheres[k] = {random.Ordinary(), random.Ordinary(), random.Ordinary(), 1.0f};
    scene.layers[k].layer = static_cast<uint8_t>(random.Below(8));
    scene.candidates[k] = static_cast<int32_t>(random.Below(kCount));
  }
  scene.layerMask = 0x7Fu;  // 7 of 8 layers
  const InstanceCullData block = scene.Block();
  int32_t& batchCount = scene.batchCount;
  const auto cull = GK_ROUTINE(Group(), CullAndBatchInstances);
  for (auto _ : state) {
    cull(&block, nullptr, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(batchCount);
  }
  state.counters["batches"] = batchCount;
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CullAndBatchInstances)->Unit(benchmark::kMicrosecond);

constexpr int32_t kTransforms = 100000;

// Runs the sync job over a scene in which a tenth of the transforms move
// every run (they toggle between two positions, set outside the timing).
void BM_SyncInstanceTransforms(benchmark::State& state) {
  host::UseHostEngine();
  host::SyncScene scene(kTransforms);
  TransformArrayInfo info = scene.Info(kRangeModeWorkStealing);
  host::WorkerPool pool(static_cast<int>(state.range(0)));
  const auto sync = GK_ROUTINE(Group(), SyncInstanceTransforms);
  for (int32_t n = 0; n < kTransforms; ++n) scene.matrixSources[static_cast<size_t>(n)] = n % 2 ? kMatrixSourceLocalToWorld : kMatrixSourceRotation;
  const InstanceSyncData block = scene.Block(1e-6f);
  float x = 0;
  for (auto _ : state) {
    state.PauseTiming();
    x = 1.0f - x;
    for (int32_t i = 0; i < kTransforms; i += 10) scene.transforms.positions[static_cast<size_t>(i)].x = x;
    state.ResumeTiming();
    pool.RunParallel(sync, &block, kTransforms, 256, &info);
  }
  state.SetItemsProcessed(state.iterations() * kTransforms);
}
BENCHMARK(BM_SyncInstanceTransforms)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
