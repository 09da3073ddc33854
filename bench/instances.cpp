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

#include "host/worker_pool.h"
#include "loaded_library.h"
#include "support/bit_source.h"
#include "support/host_engine.h"
#include "support/sync_scene.h"
#include "support/variants.h"

namespace {

using namespace gk;

const test::VariantGroupTable& Group() { return bench::Avx2Bound() ? test::kAvx2Table : test::kSse2Table; }

double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

void BM_CullAndBatchInstances(benchmark::State& state) {
  constexpr int32_t kCount = 100000;
  test::BitSource bits(1);
  std::vector<Mat4> matrices(kCount, test::kIdentityMat4);
  std::vector<FadeRange> fades(kCount);
  std::vector<Vec2> params(kCount, Vec2{1, 2});
  std::vector<Vec4> vectors(kCount, Vec4{1, 2, 3, 4}), spheres(kCount);
  std::vector<LayerRecord> layers(kCount);
  std::vector<float> opacities(kCount, 1.0f);
  std::vector<int32_t> candidates(kCount);
  for (int32_t d = 0; d < kCount; ++d) {
    const size_t k = static_cast<size_t>(d);
    fades[k] = {60.0f + bits.Ordinary() * 0.5f, 0.5f};
    spheres[k] = {bits.Ordinary(), bits.Ordinary(), bits.Ordinary(), 1.0f};
    layers[k].layer = static_cast<uint8_t>(bits.Below(8));
    candidates[k] = static_cast<int32_t>(bits.Below(kCount));
  }
  std::vector<Mat4> visible(kCount);
  std::vector<PackedInstance> packed(kCount);
  std::vector<InstanceBatch> batches(kCount / 250 + 1);
  int32_t batchCount = 0;
  InstanceCullData block = {};
  block.sourceMatrices = {matrices.data(), 0, 0};
  block.basisMatrices = {matrices.data(), 0, 0};
  block.fadeRanges = {fades.data(), 0, 0};
  block.instanceParams = {params.data(), 0, 0};
  block.instanceVectors = {vectors.data(), 0, 0};
  block.layerRecords = {layers.data(), 0, 0};
  block.opacities = {opacities.data(), 0, 0};
  block.boundingSpheres = {spheres.data(), 0, 0};
  block.layerMask = 0x7Fu;  // 7 of 8 layers
  block.candidateIndices = {candidates.data(), 0, 0};
  block.candidateCount = kCount;
  block.maxDistance = 1000;
  block.visibleMatrices = {visible.data(), 0, 0};
  block.visibleInstances = {packed.data(), 0, 0};
  block.batches = {batches.data(), 0, 0};
  block.batchCount = &batchCount;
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
  test::UseHostEngine();
  test::SyncScene scene(kTransforms);
  TransformArrayInfo info = scene.Info(1);
  host::WorkerPool pool(static_cast<int>(state.range(0)));
  const auto sync = GK_ROUTINE(Group(), SyncInstanceTransforms);
  for (int32_t n = 0; n < kTransforms; ++n) scene.matrixSources[static_cast<size_t>(n)] = n % 2;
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
