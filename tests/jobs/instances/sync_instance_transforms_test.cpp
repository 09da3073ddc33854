#include <cstring>
#include <vector>

#include "host/direct_engine.h"
#include "host/sync_scene.h"
#include "host/worker_pool.h"
#include "support/bit_source.h"
#include "support/groups.h"

GK_TEST_SUITE(SyncInstanceTransforms);

GK_VARIANT_BEGIN
namespace {

using test::SameBytes;
using host::SyncScene;

// Runs the job once on one worker over every transform, in the given mode.
void RunAll(SyncScene& scene, float threshold, int32_t rangeMode = kRangeModeWorkStealing) {
  const InstanceSyncData block = scene.Block(threshold);
  TransformArrayInfo info = scene.Info(rangeMode);
  static host::WorkerPool pool(1);
  if (rangeMode == kRangeModeWorkStealing) {
    pool.RunParallel(&SyncInstanceTransforms, &block, scene.count(), 16, &info);
  } else {
    const int32_t table[2] = {0, scene.count()};
    pool.RunFixed(&SyncInstanceTransforms, &block, table, &info);
  }
}

Mat4 FromBits(const uint32_t (&bits)[16]) {
  Mat4 m;
  std::memcpy(&m, bits, sizeof m);
  return m;
}

void ExpectMat4Bits(const Mat4& expected, const Mat4& actual) {
  float e[16], a[16];
  std::memcpy(e, &expected, sizeof e);
  std::memcpy(a, &actual, sizeof a);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(test::Bits(e[k]), test::Bits(a[k])) << "element " << k;
}

}  // namespace

// Identity rotation, rotation source, identity offset: the quarter turn
// about x (y to -z, z to y, within the rounding of sin 45deg squared) with
// the cached position as translation; the transform matrix has its second
// and third columns exchanged. The product with the offset clears the signs
// of the zeros.
GK_TEST(SyncInstanceTransforms, IdentityRotationGivesQuarterTurnAboutX) {
  host::UseHostEngine();
  SyncScene scene(1);
  scene.transforms.positions[0] = {1, 2, 3};
  scene.dirtyFlags[0] = 1;
  RunAll(scene, 0.0f);

  EXPECT_VEC3_BITS((Vec3{1, 2, 3}), scene.cachedPositions[0]);
  const uint32_t transformBits[16] = {0x3F800000, 0x00000000, 0x80000000, 0,            // M0
                                      0x00000000, 0x3F7FFFFF, 0x33800000, 0,            // M2
                                      0x80000000, 0x33800000, 0xBF7FFFFF, 0,            // M1
                                      0x3F800000, 0x40000000, 0x40400000, 0x3F800000};  // (1, 2, 3, 1)
  ExpectMat4Bits(FromBits(transformBits), scene.transformMatrices[0]);
  const uint32_t instanceBits[16] = {0x3F800000, 0, 0, 0, 0, 0x33800000, 0xBF7FFFFF, 0,
                                     0,          0x3F7FFFFF, 0x33800000, 0, 0x3F800000, 0x40000000, 0x40400000,
                                     0x3F800000};
  ExpectMat4Bits(FromBits(instanceBits), scene.instanceMatrices[0]);
  EXPECT_EQ(0, scene.dirtyFlags[0]);

  // The sphere around the rotated unit cube: e and c are the images of the
  // corners (0.5, 0.5, 0.5) and (-0.5, -0.5, -0.5).
  const Mat4& f = scene.instanceMatrices[0];
  const float ey = ((0.5f * f.c0.y + 0.5f * f.c1.y) + 0.5f * f.c2.y) + f.c3.y;
  const float cy = ((-0.5f * f.c0.y - 0.5f * f.c1.y) - 0.5f * f.c2.y) + f.c3.y;
  const float ez = ((0.5f * f.c0.z + 0.5f * f.c1.z) + 0.5f * f.c2.z) + f.c3.z;
  const float cz = ((-0.5f * f.c0.z - 0.5f * f.c1.z) - 0.5f * f.c2.z) + f.c3.z;
  const float dy = ey - cy, dz = ez - cz;
  EXPECT_VEC3_BITS((Vec3{1, 0.5f * (ey + cy), 0.5f * (ez + cz)}), scene.instanceBounds[0].centre);
  EXPECT_BITS(0.5f * __builtin_sqrtf((1.0f + dy * dy) + dz * dz), scene.instanceBounds[0].radius);
}

// Local-to-world source: M = L x R4(quarter turn), L's translation kept.
GK_TEST(SyncInstanceTransforms, LocalToWorldSourceAppliesQuarterTurnOnTheRight) {
  host::UseHostEngine();
  SyncScene scene(1);
  scene.matrixSources[0] = kMatrixSourceLocalToWorld;
  scene.dirtyFlags[0] = 1;
  scene.transforms.localToWorld[0] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, 5, 6, 1}};
  RunAll(scene, 0.0f);
  const uint32_t transformBits[16] = {0x3F800000, 0, 0, 0, 0, 0x3F7FFFFF, 0x33800000, 0,
                                      0,          0x33800000, 0xBF7FFFFF, 0, 0x40800000, 0x40A00000, 0x40C00000,
                                      0x3F800000};
  ExpectMat4Bits(FromBits(transformBits), scene.transformMatrices[0]);
}

// NaN in the engine's matrix spreads through the zero terms of the product.
GK_TEST(SyncInstanceTransforms, NaNInLocalToWorldSpreadsThroughZeroTerms) {
  host::UseHostEngine();
  SyncScene scene(1);
  scene.matrixSources[0] = kMatrixSourceLocalToWorld;
  scene.dirtyFlags[0] = 1;
  scene.transforms.localToWorld[0] = host::kIdentityMat4;
  scene.transforms.localToWorld[0].c0.x = __builtin_nanf("");
  RunAll(scene, 0.0f);
  const Mat4& m = scene.transformMatrices[0];
  // Row x of every column of M has the term L0.x * Rk.x or L0.x * 0.
  EXPECT_TRUE(m.c0.x != m.c0.x && m.c1.x != m.c1.x && m.c2.x != m.c2.x && m.c3.x != m.c3.x);
  EXPECT_BITS(1.0f, m.c3.w);
}

// The three change tests are strict; the cache takes the newly fetched
// value; a negative threshold rebuilds every run.
GK_TEST(SyncInstanceTransforms, ThresholdsAreStrictAndCachesFollow) {
  struct Case {
    const char* what;
    float threshold;
    Vec3 position;  // new engine position (cache starts at 0)
    Quat rotation;  // new engine rotation (cache starts at identity)
    Vec3 scale;     // new engine scale (cache starts at 1)
    bool rebuilt;
  };
  const Case cases[] = {
      {"moved by exactly the threshold", 0.25f, {0.5f, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, false},
      {"moved just beyond", 0.2499999f, {0.5f, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, true},
      {"no change, zero threshold", 0.0f, {0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, false},
      {"tiny change, zero threshold", 0.0f, {0, 1e-20f, 0}, {0, 0, 0, 1}, {1, 1, 1}, true},
      {"no change, negative threshold", -1.0f, {0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, true},
      {"rotation flipped to -q", 3.99f, {0, 0, 0}, {0, 0, 0, -1}, {1, 1, 1}, true},
      {"rotation flipped, threshold 4", 4.0f, {0, 0, 0}, {0, 0, 0, -1}, {1, 1, 1}, false},
      {"scale only", 0.5f, {0, 0, 0}, {0, 0, 0, 1}, {2, 2, 2}, true},
      {"NaN position never counts", 0.0f, {__builtin_nanf(""), 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, false},
  };
  host::UseHostEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SyncScene scene(1);
    scene.transforms.positions[0] = c.position;
    scene.transforms.rotations[0] = c.rotation;
    scene.transforms.localScales[0] = c.scale;
    RunAll(scene, c.threshold);
    EXPECT_EQ(c.rebuilt, scene.Rebuilt(0));
    const bool moved = !SameBytes(c.position, Vec3{0, 0, 0}) && c.rebuilt;
    EXPECT_TRUE(SameBytes(scene.cachedPositions[0], moved ? c.position : Vec3{0, 0, 0}));
  }
}

// Scale only triggers the rebuild in the rotation source: the matrix has no
// scale. A movement within the threshold is not applied.
GK_TEST(SyncInstanceTransforms, ComposedMatrixIgnoresScaleAndUnacceptedMovement) {
  host::UseHostEngine();
  SyncScene reference(1);
  reference.dirtyFlags[0] = 1;
  RunAll(reference, 0.5f);

  SyncScene scene(1);
  scene.transforms.localScales[0] = {3, 3, 3};
  scene.transforms.positions[0] = {0.5f, 0, 0};  // 0.25, within the threshold
  RunAll(scene, 0.5f);
  ASSERT_TRUE(scene.Rebuilt(0));
  EXPECT_VEC3_BITS((Vec3{3, 3, 3}), scene.cachedScales[0]);
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), scene.cachedPositions[0]);
  EXPECT_TRUE(SameBytes(reference.transformMatrices, scene.transformMatrices));
  EXPECT_TRUE(SameBytes(reference.instanceMatrices, scene.instanceMatrices));
}

// A dirty, unchanged instance is rebuilt once and skipped afterwards; only
// bit 0 of the flag counts.
GK_TEST(SyncInstanceTransforms, DirtyFlagRebuildsOnce) {
  host::UseHostEngine();
  SyncScene scene(4);
  scene.dirtyFlags = {1, 0xFE, 0xFF, 0};
  RunAll(scene, 0.0f);
  EXPECT_TRUE(scene.Rebuilt(0));
  EXPECT_FALSE(scene.Rebuilt(1));
  EXPECT_TRUE(scene.Rebuilt(2));
  EXPECT_FALSE(scene.Rebuilt(3));
  EXPECT_EQ((std::vector<uint8_t>{0, 0xFE, 0, 0}), scene.dirtyFlags);
  scene.ResetOutputs();
  RunAll(scene, 0.0f);
  for (int32_t n = 0; n < 4; ++n) EXPECT_FALSE(scene.Rebuilt(n)) << n;
}

// The engine's services, in order, per instance: the three tests (each
// followed by a re-fetch when it accepts a change), then the matrix source.
GK_TEST(SyncInstanceTransforms, ServiceCallOrder) {
  using S = host::TransformService;
  host::UseHostEngine();
  SyncScene scene(4);
  scene.transforms.positions[1] = {9, 0, 0};
  scene.matrixSources[1] = kMatrixSourceLocalToWorld;
  scene.transforms.rotations[2] = {0, 1, 0, 0};
  scene.transforms.localScales[3] = {2, 1, 1};
  scene.dirtyFlags[3] = 1;
  scene.transforms.StartRecording();
  RunAll(scene, 0.0f, kRangeModeFixed);
  const std::vector<host::TransformCall> calls = scene.transforms.StopRecording();
  const std::vector<std::pair<S, int32_t>> expected = {
      {S::Position, 0},   {S::Rotation, 0},   {S::LocalScale, 0},                                    // unchanged
      {S::Position, 1},   {S::Position, 1},   {S::Rotation, 1},   {S::LocalScale, 1},                // moved,
      {S::LocalToWorldMatrix, 1},                                                                    // matrix source
      {S::Position, 2},   {S::Rotation, 2},   {S::Rotation, 2},   {S::LocalScale, 2}, {S::Rotation, 2},  // turned
      {S::Position, 3},   {S::Rotation, 3},   {S::LocalScale, 3}, {S::LocalScale, 3}, {S::Rotation, 3},  // scaled
  };
  ASSERT_EQ(expected.size(), calls.size());
  for (size_t k = 0; k < calls.size(); ++k) {
    EXPECT_EQ(expected[k].first, calls[k].service) << k;
    EXPECT_EQ(expected[k].second, calls[k].transform) << k;
  }
  EXPECT_EQ(0, scene.transforms.callsWithTableRecord.load());
  EXPECT_EQ(0, scene.transforms.callsWithDirtyOutSlot.load());
}

// Sorted position i serves user index sortedToUser[i]: caches and outputs
// are indexed by the user index.
GK_TEST(SyncInstanceTransforms, SortedPositionsMapToUserIndices) {
  host::UseHostEngine();
  SyncScene scene(3);
  scene.transforms.sortedToUser = {2, 0, 1};
  scene.transforms.positions = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
  RunAll(scene, 0.0f);
  EXPECT_VEC3_BITS((Vec3{20, 0, 0}), scene.cachedPositions[0]);
  EXPECT_VEC3_BITS((Vec3{30, 0, 0}), scene.cachedPositions[1]);
  EXPECT_VEC3_BITS((Vec3{10, 0, 0}), scene.cachedPositions[2]);
  EXPECT_BITS(10.0f, scene.instanceMatrices[2].c3.x);
}

// Fixed-range mode: each worker processes the pair of the table at
// 2 x jobIndex once; an empty or reversed pair does nothing.
GK_TEST(SyncInstanceTransforms, FixedRangesProcessEachPairOnce) {
  host::UseHostEngine();
  SyncScene scene(10);
  for (uint8_t& flag : scene.dirtyFlags) flag = 1;
  const InstanceSyncData block = scene.Block(0.0f);
  TransformArrayInfo info = scene.Info(kRangeModeFixed);
  const int32_t table[8] = {0, 3, 5, 5, 7, 6, 6, 9};
  host::WorkerPool pool(4);
  pool.RunFixed(&SyncInstanceTransforms, &block, table, &info);
  const bool rebuilt[10] = {true, true, true, false, false, false, true, true, true, false};
  for (int32_t n = 0; n < 10; ++n) {
    EXPECT_EQ(rebuilt[n], scene.Rebuilt(n)) << n;
    EXPECT_EQ(rebuilt[n] ? 0 : 1, scene.dirtyFlags[static_cast<size_t>(n)]) << n;
  }
}

// Many workers over several runs of a moving scene, in both range modes and
// with both matrix sources: the same bits as one worker, every instance
// handled once, and the callers' duties kept on every call.
GK_TEST(SyncInstanceTransforms, ManyWorkersMatchOneWorkerOverSeveralRuns) {
  host::UseHostEngine();
  constexpr int32_t kCount = 3000;
  constexpr int kWorkers = 8;
  SyncScene one(kCount), many(kCount);
  test::BitSource bits(17);
  for (SyncScene* scene : {&one, &many}) {
    test::BitSource setup(5);
    for (int32_t n = 0; n < kCount; ++n) {
      scene->matrixSources[static_cast<size_t>(n)] = static_cast<int32_t>(setup.Below(3));
      scene->dirtyFlags[static_cast<size_t>(n)] = setup.NextFlag();
      scene->transforms.sortedToUser[static_cast<size_t>(n)] = (n * 7919) % kCount;
      Mat4& offset = scene->offsetMatrices[static_cast<size_t>(n)];
      offset.c3 = {setup.Ordinary(), setup.Ordinary(), setup.Ordinary(), 1};
    }
  }
  host::WorkerPool pool(kWorkers);
  for (int run = 0; run < 6; ++run) {
    // About a tenth of the transforms move, turn, scale or re-base.
    for (int32_t i = 0; i < kCount; ++i) {
      if (bits.Below(10) != 0) continue;
      const Vec3 p = bits.OrdinaryVec3();
      const Quat q = bits.UnitQuat();
      const Vec3 s = {1 + bits.Unit(), 1, 1};
      Mat4 l = host::kIdentityMat4;
      l.c3 = {bits.Ordinary(), bits.Ordinary(), bits.Ordinary(), 1};
      for (SyncScene* scene : {&one, &many}) {
        scene->transforms.positions[static_cast<size_t>(i)] = p;
        scene->transforms.rotations[static_cast<size_t>(i)] = q;
        scene->transforms.localScales[static_cast<size_t>(i)] = s;
        scene->transforms.localToWorld[static_cast<size_t>(i)] = l;
      }
    }
    const float threshold = run == 3 ? -1.0f : 0.01f;
    RunAll(one, threshold, run % 2 == 0 ? kRangeModeWorkStealing : kRangeModeFixed);

    const InstanceSyncData block = many.Block(threshold);
    TransformArrayInfo info = many.Info(run % 2 == 0 ? kRangeModeFixed : kRangeModeWorkStealing);
    if (info.rangeMode == kRangeModeWorkStealing) {
      pool.RunParallel(&SyncInstanceTransforms, &block, kCount, 7, &info);
    } else {
      std::vector<int32_t> table;
      for (int w = 0; w < kWorkers; ++w) {
        table.push_back(kCount * w / kWorkers);
        table.push_back(kCount * (w + 1) / kWorkers);
      }
      pool.RunFixed(&SyncInstanceTransforms, &block, table.data(), &info);
    }
    SCOPED_TRACE(run);
    EXPECT_TRUE(SameBytes(one.cachedPositions, many.cachedPositions));
    EXPECT_TRUE(SameBytes(one.cachedRotations, many.cachedRotations));
    EXPECT_TRUE(SameBytes(one.cachedScales, many.cachedScales));
    EXPECT_TRUE(SameBytes(one.dirtyFlags, many.dirtyFlags));
    EXPECT_TRUE(SameBytes(one.instanceMatrices, many.instanceMatrices));
    EXPECT_TRUE(SameBytes(one.transformMatrices, many.transformMatrices));
    EXPECT_TRUE(SameBytes(one.instanceBounds, many.instanceBounds));
  }
  EXPECT_GT(many.transforms.serviceCalls(), 6 * 3 * kCount - 1);
  EXPECT_EQ(0, many.transforms.callsWithTableRecord.load());
  EXPECT_EQ(0, many.transforms.callsWithDirtyOutSlot.load());
  EXPECT_EQ(0, one.transforms.callsWithDirtyOutSlot.load());
}

GK_VARIANT_END
