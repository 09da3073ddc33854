// Instance rendering jobs: transform synchronisation on a small engine
// transform array, culling and batching, the radix sort with a few keys and
// the index scatter.
#include <cstring>
#include <vector>

#include "host/cull_scene.h"
#include "host/memory.h"
#include "host/sync_scene.h"
#include "host/transform_array.h"
#include "host/views.h"
#include "tools/probe/entry_checks.h"

namespace probe {
namespace {

using gk::Mat4;
using gk::Quat;
using gk::Vec3;
using gk::Vec4;

using host::ConstViewOf;
using host::ViewOf;

// A matrix no rebuild can produce: an instance left alone keeps it.
const Mat4 kUntouched{{-7, -7, -7, -7}, {-7, -7, -7, -7}, {-7, -7, -7, -7}, {-7, -7, -7, -7}};

bool SameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Four instances, threshold 0.25 (squared distance):
//   0  moved from (0,0,0) to (1,2,3), dirty, rotation from its cached copy:
//      rebuilt as the -90 degree turn about x with translation (1,2,3);
//   1  unmoved, dirty, from the engine's local-to-world matrix (a
//      translation by (4,5,6)): rebuilt;
//   2  moved by exactly the threshold, flag 2 (bit 0 clear): left alone;
//   3  rotation flipped to -q in the engine, not dirty: rebuilt.
void CheckSync(Check& c) {
  constexpr int kCount = 4;
  host::SyncScene scene(kCount);
  host::TransformArray& transforms = scene.transforms;
  transforms.positions[0] = Vec3{1, 2, 3};
  transforms.positions[2] = Vec3{0.5f, 0, 0};
  transforms.rotations[3] = Quat{0, 0, 0, -1};
  transforms.localToWorld[1].c3 = Vec4{4, 5, 6, 1};
  scene.dirtyFlags = {1, 1, 2, 0};
  scene.matrixSources = {gk::kMatrixSourceRotation, gk::kMatrixSourceLocalToWorld, gk::kMatrixSourceRotation,
                         gk::kMatrixSourceRotation};
  scene.instanceMatrices.assign(kCount, kUntouched);
  scene.transformMatrices.assign(kCount, kUntouched);
  const std::vector<Vec3>& cachedPositions = scene.cachedPositions;
  const std::vector<Quat>& cachedRotations = scene.cachedRotations;
  const std::vector<uint8_t>& dirty = scene.dirtyFlags;
  const std::vector<Mat4>& instanceMatrices = scene.instanceMatrices;
  const std::vector<Mat4>& transformMatrices = scene.transformMatrices;
  const std::vector<gk::InstanceBounds>& bounds = scene.instanceBounds;
  const gk::InstanceSyncData block = scene.Block(0.25f);
  gk::TransformArrayInfo info = scene.Info(gk::kRangeModeWorkStealing);
  c.pool().RunParallel(c.Entry<gk::SyncInstanceTransformsFn>(), &block, kCount, 1, &info);

  // The -90 degree turn about x: y goes to -z, z to y. The quarter turn's
  // components (0.70710677 each) leave 2^-24 on the diagonal and
  // 1 - 2^-24 off it.
  const float tiny = FromBits(0x33800000), nearOne = FromBits(0x3F7FFFFF);
  auto turnedAt = [&](float x, float y, float z) {
    return Mat4{{1, 0, 0, 0}, {0, tiny, -nearOne, 0}, {0, nearOne, tiny, 0}, {x, y, z, 1}};
  };
  c.Bits("instance 0: cached position", Vec3{1, 2, 3}, cachedPositions[0]);
  c.True("instance 0: matrix is the -90 degree turn about x at (1,2,3)", SameMatrix(instanceMatrices[0], turnedAt(1, 2, 3)));
  // The transform matrix is the turn itself, before the product with the
  // offset cleared the signs of its zeros, with the second and third
  // columns exchanged.
  c.True("instance 0: transform matrix has the second and third columns exchanged",
         SameMatrix(transformMatrices[0],
                    Mat4{{1, 0, -0.0f, 0}, {0, nearOne, tiny, 0}, {-0.0f, tiny, -nearOne, 0}, {1, 2, 3, 1}}));
  c.Bits("instance 0: bounds centre", Vec3{1, 2, 3}, bounds[0].centre);
  c.Bits("instance 0: bounds radius (half the cube diagonal)", 0.8660254f, bounds[0].radius);
  c.True("instance 1: matrix from local-to-world, turned", SameMatrix(instanceMatrices[1], turnedAt(4, 5, 6)));
  c.True("instance 2 (moved by exactly the threshold): left alone",
         SameMatrix(instanceMatrices[2], kUntouched) && SameMatrix(transformMatrices[2], kUntouched));
  c.Bits("instance 2: cached position kept", Vec3{0, 0, 0}, cachedPositions[2]);
  c.True("instance 3 (rotation q to -q): rebuilt", SameMatrix(instanceMatrices[3], turnedAt(0, 0, 0)));
  c.Bits("instance 3: cached rotation", Quat{0, 0, 0, -1}, cachedRotations[3]);
  c.Equal("dirty flag 0 after the rebuild", 0, dirty[0]);
  c.Equal("dirty flag 1 after the rebuild", 0, dirty[1]);
  c.Equal("dirty flag 2 (bit 0 clear) kept", 2, dirty[2]);
  c.Equal("transform service calls with the table's own record", 0, transforms.callsWithTableRecord.load());
  c.Equal("transform service calls with an out-slot not zeroed", 0, transforms.callsWithDirtyOutSlot.load());
}

// Instances: 0 exactly at its limit (fade 0), 1 well inside (fade 1 x
// opacity 0.5), 2 on layer 33 (bit 1) with a radius that extends its limit
// (fade 0.5), 3 on a hidden layer, 4 too far. Candidates 4, 2, 3, 1, 0.
void CheckCull(Check& c) {
  constexpr int kInstances = 5;
  host::CullScene scene(kInstances);
  for (int i = 0; i < kInstances; ++i) {
    const float f = static_cast<float>(i);
    scene.sourceMatrices[i] = Mat4{{f, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, f}};
    scene.basisMatrices[i] = Mat4{{f + 0.5f, 2, 3, 99}, {4, 5, 6, 99}, {7, 8, 9, 99}, {99, 99, 99, 99}};
    scene.vectors[i] = Vec4{10 + f, 20 + f, 30 + f, 40 + f};
    scene.params[i] = gk::Vec2{-f, f * 2};
  }
  scene.fadeRanges = {{10, 0.5f}, {10, 0.5f}, {30, 0.25f}, {10, 0.5f}, {10, 0.5f}};
  scene.layers = {{1, {}}, {1, {}}, {33, {}}, {2, {}}, {1, {}}};
  scene.opacities = {1, 0.5f, 1, 1, 1};
  scene.spheres = {{0, 0, 10, 0}, {0, 3, 4, 0}, {0, 0, 20, 2}, {0, 0, 1, 0}, {0, 0, 50, 0}};
  scene.candidates = {4, 2, 3, 1, 0};
  scene.layerMask = 0x2;
  scene.maxDistance = 100;
  gk::InstanceCullData block = scene.Block();
  c.pool().RunOnce(c.Entry<gk::CullAndBatchInstancesFn>(), &block);

  const std::vector<gk::InstanceBatch>& batches = scene.batches;
  c.Equal("batch count", 1, scene.batchCount);
  c.Equal("batch 0 start", 0, batches[0].batchStart);
  c.Equal("batch 0 end (instances 2, 1, 0 kept)", 3, batches[0].batchEnd);
  const int kept[3] = {2, 1, 0};
  const float wantFades[3] = {0.5f, 0.5f, 0};
  for (int j = 0; j < 3; ++j) {
    const int d = kept[j];
    const std::string what = "visible " + std::to_string(j);
    c.True(what + ": matrix copied from instance " + std::to_string(d),
           SameMatrix(scene.visibleMatrices[j], scene.sourceMatrices[d]));
    const gk::PackedInstance& p = scene.visibleInstances[j];
    const Vec4& vector = scene.vectors[d];
    c.Bits(what + ": column 0 x", scene.basisMatrices[d].c0.x, p.column0.x);
    c.True(what + ": packed basis and vector",
           p.column0.y == 2 && p.column0.z == 3 && p.column0.w == vector.x && p.column1.x == 4 &&
               p.column1.y == 5 && p.column1.z == 6 && p.column1.w == vector.y && p.column2.x == 7 &&
               p.column2.y == 8 && p.column2.z == 9 && p.column2.w == vector.z && p.vectorW == vector.w);
    c.True(what + ": packed parameters", p.params.x == scene.params[d].x && p.params.y == scene.params[d].y);
    c.Bits(what + ": fade", wantFades[j], p.fade);
  }

  // 251 copies of instance 1 make two batches, (0, 250) and (250, 251).
  scene.candidates.assign(251, 1);
  block = scene.Block();
  c.pool().RunOnce(c.Entry<gk::CullAndBatchInstancesFn>(), &block);
  c.Equal("251 visible: batch count", 2, scene.batchCount);
  c.True("251 visible: batches (0, 250) and (250, 251)", batches[0].batchStart == 0 && batches[0].batchEnd == 250 &&
                                                             batches[1].batchStart == 250 && batches[1].batchEnd == 251);
  block.candidateCount = 0;
  c.pool().RunOnce(c.Entry<gk::CullAndBatchInstancesFn>(), &block);
  c.Equal("no candidates: batch count", 0, scene.batchCount);
}

void CheckRadixSort(Check& c) {
  // Seven keys (n = 7 from an odd order count of 15): unsigned order, equal
  // keys in their first order, and the 15th elements left alone.
  constexpr int kKeys = 7;
  const uint32_t input[kKeys] = {0x80000000u, 5, 0x7FFFFFFFu, 5, 0, 0x00010000u, 3};
  uint32_t keys[2 * kKeys + 1];
  int32_t order[2 * kKeys + 1];
  for (int i = 0; i < 2 * kKeys + 1; ++i) {
    keys[i] = 0xAAAAAAAAu;
    order[i] = -99;
  }
  std::memcpy(keys, input, sizeof input);
  const gk::RadixSortData block{ViewOf(keys, 2 * kKeys + 1), ViewOf(order, 2 * kKeys + 1)};
  host::ResetMemoryAccounting();
  c.pool().RunOnce(c.Entry<gk::RadixSortKeysFn>(), &block);
  const host::MemoryReport memory = host::MemoryAccounting();
  const uint32_t sortedKeys[kKeys] = {0, 3, 5, 5, 0x00010000u, 0x7FFFFFFFu, 0x80000000u};
  const int32_t sortedFrom[kKeys] = {4, 6, 1, 3, 5, 2, 0};
  for (int k = 0; k < kKeys; ++k) {
    c.Hex("key " + std::to_string(k), sortedKeys[k], keys[k]);
    c.Equal("order " + std::to_string(k), sortedFrom[k], order[k]);
  }
  c.Hex("key 14 (past 2n)", 0xAAAAAAAAu, keys[2 * kKeys]);
  c.Equal("order 14 (past 2n)", -99, order[2 * kKeys]);
  c.True("one Malloc of 1024 bytes, alignment 4, kind 2",
         memory.allocations.size() == 1 && memory.allocations[0].size == 1024 &&
             memory.allocations[0].alignment == 4 && memory.allocations[0].kind == 2);
  c.True("the buffer is freed with kind 2",
         memory.live.empty() && memory.frees.size() == 1 && memory.frees[0].known && memory.frees[0].kindMatches);
}

void CheckScatter(Check& c) {
  constexpr int kCount = 6;
  const int32_t indices[kCount] = {3, 0, 5, 1, 4, 2};
  uint64_t source[kCount], target[kCount];
  for (int i = 0; i < kCount; ++i) {
    source[i] = 0x7FF8000000000001ull + static_cast<uint64_t>(i) * 0x0101010101ull;  // NaN patterns too
    target[i] = 0;
  }
  const gk::ScatterData block{ViewOf(indices, kCount), ConstViewOf(source, kCount), ViewOf(target, kCount)};
  c.pool().RunParallel(c.Entry<gk::ScatterByIndexFn>(), &block, kCount, 2);
  for (int i = 0; i < kCount; ++i)
    c.Hex("target[" + std::to_string(indices[i]) + "] from source[" + std::to_string(i) + "]", source[i],
          target[indices[i]]);
}

}  // namespace

std::vector<EntryCheck> InstanceChecks() {
  return {
      {gk::EntryId::SyncInstanceTransforms, CheckSync},
      {gk::EntryId::CullAndBatchInstances, CheckCull},
      {gk::EntryId::RadixSortKeys, CheckRadixSort},
      {gk::EntryId::ScatterByIndex, CheckScatter},
  };
}

}  // namespace probe
