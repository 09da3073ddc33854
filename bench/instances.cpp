// Instance jobs against their baselines (RadixSortKeys has its own
// program, bench/sort.cpp):
//   CullAndBatchInstances at 1e5 candidates
//   SyncInstanceTransforms at 1e5 transforms, a tenth moving per run, on 1,
//                   2, 4 and 8 workers, on the host's transform arrays.
// The routines run in the group kernels.initialize would bind here. On a
// shared machine single runs scatter widely: the sync benchmarks repeat five
// times and report mean, median and min.
#include <benchmark/benchmark.h>

#include <algorithm>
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

double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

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
