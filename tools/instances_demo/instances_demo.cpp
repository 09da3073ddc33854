// Instance rendering frame by frame, as an engine drives it through the
// library's exports: the camera follows a curve (FollowCurveVec3), moving
// instances are synced from the host's transform array
// (SyncInstanceTransforms, all workers), culled and cut into batches
// (CullAndBatchInstances), the kept instances sorted by material and depth
// (RadixSortKeys) and their parameters reordered (ScatterByIndex).
//
//   gk_instances_demo [instances=4000] [frames=120] [workers=4] [library]
//
// Prints the instances kept and the batches of the last frame and the median
// time of each job on one worker and on all of them (frames alternate
// between the two pools in turns). Exit status 0 when the frame's results
// check out.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gamekernels/engine.h"
#include "gamekernels/entries.h"
#include "host/cull_scene.h"
#include "host/library.h"
#include "host/resolver.h"
#include "host/sync_scene.h"
#include "host/transform_array.h"
#include "host/views.h"
#include "host/worker_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

// A job's times on each of the two pools ([0] one worker, [1] all);
// side < 0 runs the job untimed.
struct JobTimer {
  const char* name;
  std::vector<double> microseconds[2];
  template <class Body>
  void Time(int side, Body&& body) {
    const auto start = Clock::now();
    body();
    if (side >= 0) microseconds[side].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  double Median(int side) const {
    std::vector<double> sorted = microseconds[side];
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
  }
};

// Frames go to the two pools in turns of kTurnFrames; the first frame of a
// turn, whose workers wake from parked, is not timed.
constexpr int kTurnFrames = 8;

}  // namespace

int main(int argc, char** argv) {
  const int32_t count = argc > 1 ? std::atoi(argv[1]) : 4000;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 120;
  const int workers = argc > 3 ? std::atoi(argv[3]) : 4;
  const std::string path = argc > 4 ? argv[4] : host::DefaultLibraryPath();
  if (count < 1 || frames < 1 || workers < 1) {
    std::fprintf(stderr, "usage: gk_instances_demo [instances>0] [frames>0] [workers>0] [library]\n");
    return 2;
  }

  host::KernelLibrary library;
  if (!library.OpenAndInitialize(path)) {
    std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), library.error().c_str());
    return 1;
  }
  const auto sync = library.FindAs<gk::SyncInstanceTransformsFn>(gk::kSyncInstanceTransformsHash);
  const auto cull = library.FindAs<gk::CullAndBatchInstancesFn>(gk::kCullAndBatchInstancesHash);
  const auto sort = library.FindAs<gk::RadixSortKeysFn>(gk::kRadixSortKeysHash);
  const auto scatter = library.FindAs<gk::ScatterByIndexFn>(gk::kScatterByIndexHash);
  const auto follow = library.FindAs<gk::FollowCurveVec3Fn>(gk::kFollowCurveVec3Hash);
  if (!sync || !cull || !sort || !scatter || !follow) {
    std::fprintf(stderr, "%s lacks an export the demo needs\n", path.c_str());
    return 1;
  }

  // The world: instances on a grid of rings, every tenth one orbiting.
  host::SyncScene world(count);
  host::TransformArray& transforms = world.transforms;
  for (int32_t i = 0; i < count; ++i) {
    const float ring = static_cast<float>(i % 64), slot = static_cast<float>(i / 64);
    transforms.positions[i] = {ring * 4.0f - 128.0f, 0.0f, slot * 4.0f - 64.0f};
    transforms.localToWorld[i].c3 = {transforms.positions[i].x, 0, transforms.positions[i].z, 1};
    world.dirtyFlags[i] = 1;
    world.matrixSources[i] = i % 3 == 0 ? gk::kMatrixSourceLocalToWorld : gk::kMatrixSourceRotation;
    gk::Mat4& offset = world.offsetMatrices[i];
    offset.c0.x = offset.c1.y = offset.c2.z = 1.0f + static_cast<float>(i % 5) * 0.25f;
  }
  const gk::InstanceSyncData syncBlock = world.Block(0.0001f);
  gk::TransformArrayInfo arrayInfo = world.Info(gk::kRangeModeWorkStealing);

  // Culling: the candidates' matrices are the transform job's outputs, read
  // where that job wrote them; the spheres are copied from its bounds.
  host::CullScene scene(count);
  scene.fadeRanges.assign(count, gk::FadeRange{90.0f, 0.6f});
  scene.vectors.assign(count, gk::Vec4{1, 1, 1, 1});
  for (int32_t i = 0; i < count; ++i) {
    scene.params[i] = {static_cast<float>(i), static_cast<float>(i % 16)};  // instance id, material
    scene.layers[i].layer = static_cast<uint8_t>(i % 7);
  }
  scene.layerMask = ~(1u << 6);  // layer 6 hidden
  scene.maxDistance = 120.0f;
  gk::InstanceCullData cullBlock = scene.Block();
  cullBlock.sourceMatrices = host::ConstViewOf(world.instanceMatrices);
  cullBlock.basisMatrices = host::ConstViewOf(world.transformMatrices);
  const std::vector<gk::InstanceBounds>& bounds = world.instanceBounds;
  std::vector<gk::Vec4>& spheres = scene.spheres;
  const std::vector<gk::Mat4>& visibleMatrices = scene.visibleMatrices;
  const std::vector<gk::PackedInstance>& visible = scene.visibleInstances;
  const std::vector<gk::InstanceBatch>& batches = scene.batches;
  const int32_t& batchCount = scene.batchCount;

  // Sorting and reordering.
  std::vector<uint32_t> keys(2 * static_cast<size_t>(count));
  std::vector<int32_t> order(2 * static_cast<size_t>(count)), destination(count);
  std::vector<uint64_t> packedParams(count), sortedParams(count);

  // The camera glides between two points along an ease-in-out curve.
  const std::vector<float> easeSamples = {0.0f, 0.1f, 0.35f, 0.65f, 0.9f, 1.0f};
  gk::Vec3 camera = {0, 30, -100};
  gk::FollowVec3Data cameraBlock = {};
  cameraBlock.from = {-60, 30, -100};
  cameraBlock.to = {60, 10, 40};
  cameraBlock.curve = {host::ConstViewOf(easeSamples), 0, 0};
  cameraBlock.followRate = 0.25f;
  cameraBlock.output = &camera;

  host::WorkerPool manyPool(workers), onePool(1);
  JobTimer followTime{"FollowCurveVec3"}, syncTime{"SyncInstanceTransforms"}, cullTime{"CullAndBatchInstances"},
      sortTime{"RadixSortKeys"}, scatterTime{"ScatterByIndex"};
  int32_t kept = 0;
  bool ok = true;
  for (int frame = 0; frame < frames; ++frame) {
    const int turn = frame / kTurnFrames % 2;  // 0: one worker, 1: all of them
    host::WorkerPool& pool = turn ? manyPool : onePool;
    const int side = frame % kTurnFrames == 0 ? -1 : turn;
    // Game code: every tenth instance orbits its grid point.
    const float angle = static_cast<float>(frame) * 0.05f;
    for (int32_t i = 0; i < count; i += 10) {
      const float ring = static_cast<float>(i % 64), slot = static_cast<float>(i / 64);
      gk::Vec3& p = transforms.positions[i];
      p = {ring * 4.0f - 128.0f + std::cos(angle + ring), std::sin(angle) * 2.0f, slot * 4.0f - 64.0f + std::sin(angle + ring)};
      transforms.rotations[i] = {0, std::sin(angle * 0.5f), 0, std::cos(angle * 0.5f)};
      transforms.localToWorld[i].c3 = {p.x, p.y, p.z, 1};
    }
    cameraBlock.progress = static_cast<uint8_t>(frame * 255 / (frames > 1 ? frames - 1 : 1));
    cameraBlock.current = camera;
    followTime.Time(side, [&] { pool.RunOnce(follow, &cameraBlock); });
    cullBlock.cameraPosition = camera;

    syncTime.Time(side, [&] { pool.RunParallel(sync, &syncBlock, count, 64, &arrayInfo); });

    for (int32_t i = 0; i < count; ++i) spheres[i] = {bounds[i].centre.x, bounds[i].centre.y, bounds[i].centre.z, bounds[i].radius};
    cullTime.Time(side, [&] { pool.RunOnce(cull, &cullBlock); });
    kept = batchCount > 0 ? batches[batchCount - 1].batchEnd : 0;

    // Key: material in the high byte, then depth in 1/64 units, so that
    // draws group by material and run front to back within one.
    for (int32_t j = 0; j < kept; ++j) {
      const gk::PackedInstance& p = visible[j];
      const gk::Vec4& t = visibleMatrices[j].c3;
      const float dx = t.x - camera.x, dy = t.y - camera.y, dz = t.z - camera.z;
      const float depth = std::sqrt(dx * dx + dy * dy + dz * dz) * 64.0f;
      keys[j] = (static_cast<uint32_t>(p.params.y) << 24) | (static_cast<uint32_t>(depth) & 0xFFFFFFu);
      std::memcpy(&packedParams[j], &p.params, sizeof(uint64_t));
    }
    const gk::RadixSortData sortBlock = {host::ViewOf(keys.data(), 2 * kept), host::ViewOf(order.data(), 2 * kept)};
    sortTime.Time(side, [&] { pool.RunOnce(sort, &sortBlock); });

    // Scatter each kept instance's parameters to its sorted position.
    for (int32_t k = 0; k < kept; ++k) destination[order[k]] = k;
    const gk::ScatterData scatterBlock = {host::ConstViewOf(destination.data(), kept),
                                          host::ConstViewOf(packedParams.data(), kept),
                                          host::ViewOf(sortedParams.data(), kept)};
    scatterTime.Time(side, [&] { pool.RunParallel(scatter, &scatterBlock, kept, 256); });
  }

  // Checks of the last frame: keys ascending, parameters moved with them,
  // batches contiguous and at most kMaxBatchInstances long.
  for (int32_t k = 1; k < kept; ++k) ok = ok && keys[k - 1] <= keys[k];
  for (int32_t k = 0; k < kept; ++k) ok = ok && std::memcmp(&sortedParams[k], &visible[order[k]].params, 8) == 0;
  for (int32_t b = 0; b < batchCount; ++b) {
    ok = ok && batches[b].batchStart == (b ? batches[b - 1].batchEnd : 0) &&
         batches[b].batchEnd - batches[b].batchStart <= gk::kMaxBatchInstances && batches[b].batchEnd > batches[b].batchStart;
  }
  ok = ok && transforms.callsWithTableRecord.load() == 0 && transforms.callsWithDirtyOutSlot.load() == 0;

  std::printf("library:   %s\n", path.c_str());
  std::printf("instances: %d on %d workers, %d frames, a tenth moving each frame\n", count, workers, frames);
  std::printf("camera:    (%.2f, %.2f, %.2f) at the end of its curve\n", camera.x, camera.y, camera.z);
  std::printf("kept:      %d of %d, in %d batches (last frame)\n", kept, count, batchCount);
  std::printf("median time per job:        1 worker %3d workers\n", workers);
  for (const JobTimer* t : {&followTime, &syncTime, &cullTime, &sortTime, &scatterTime})
    std::printf("  %-24s %7.1f us %8.1f us\n", t->name, t->Median(0), t->Median(1));
  std::printf("checks:    %s\n", ok ? "sorted keys, reordered parameters and batches as expected" : "FAILED");
  return ok ? 0 : 1;
}
