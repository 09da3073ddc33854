// The instance jobs and curve followers through the library's exports, run
// by the host's worker pool as an engine runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "host/cull_scene.h"
#include "host/loaded_library.h"
#include "host/memory.h"
#include "host/stable_order.h"
#include "host/sync_scene.h"
#include "host/worker_pool.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/digest.h"

namespace gk {
namespace {

using host::Entry;

// Identity rotations, rotation source, identity offsets: the quarter turn
// about x with the position as translation, on every worker and in both
// range modes.
TEST(InstancesApi, SyncInstanceTransformsOnManyWorkers) {
  const auto sync = Entry<SyncInstanceTransformsFn>(kSyncInstanceTransformsHash);
  ASSERT_NE(nullptr, sync);
  host::WorkerPool pool(4);
  for (int32_t mode : {kRangeModeWorkStealing, kRangeModeFixed}) {
    SCOPED_TRACE(mode);
    host::SyncScene scene(1000);
    for (int32_t i = 0; i < scene.count(); ++i) {
      scene.transforms.positions[static_cast<size_t>(i)] = {static_cast<float>(i), 2, 3};
      scene.transforms.sortedToUser[static_cast<size_t>(i)] = scene.count() - 1 - i;
    }
    const InstanceSyncData block = scene.Block(0.0f);
    TransformArrayInfo info = scene.Info(mode);
    const int32_t table[8] = {0, 250, 250, 500, 500, 750, 750, 1000};
    if (mode == kRangeModeWorkStealing) pool.RunParallel(sync, &block, scene.count(), 32, &info);
    else pool.RunFixed(sync, &block, table, &info);
    for (int32_t n = 0; n < scene.count(); ++n) {
      const Mat4& m = scene.transformMatrices[static_cast<size_t>(n)];
      ASSERT_EQ(0x3F7FFFFFu, test::Bits(m.c1.y)) << n;  // the exchanged third column: z to y
      ASSERT_EQ(0xBF7FFFFFu, test::Bits(m.c2.z)) << n;  // y to -z
      ASSERT_EQ(static_cast<float>(scene.count() - 1 - n), m.c3.x) << n;
    }
    EXPECT_EQ(0, scene.transforms.callsWithTableRecord.load());
    EXPECT_EQ(0, scene.transforms.callsWithDirtyOutSlot.load());
  }
}

TEST(InstancesApi, CullAndBatchInstances) {
  const auto cull = Entry<CullAndBatchInstancesFn>(kCullAndBatchInstancesHash);
  ASSERT_NE(nullptr, cull);
  constexpr int32_t kCount = 600;
  host::CullScene scene(kCount);
  scene.fadeRanges.assign(kCount, FadeRange{50, 0.5f});
  scene.params.assign(kCount, Vec2{1, 2});
  scene.vectors.assign(kCount, Vec4{3, 4, 5, 6});
  scene.layers.assign(kCount, LayerRecord{1, {}});
  for (int32_t d = 0; d < kCount; ++d) scene.spheres[static_cast<size_t>(d)] = {static_cast<float>(d % 100), 0, 0, 0};  // 0..99 from the camera
  scene.layerMask = 1u << 1;
  const InstanceCullData block = scene.Block();
  const std::vector<InstanceBatch>& batches = scene.batches;
  const std::vector<PackedInstance>& packed = scene.visibleInstances;
  host::WorkerPool pool(2);
  pool.RunOnce(cull, &block);
  // 51 of every 100 are within 50: 306 kept.
  ASSERT_EQ(2, scene.batchCount);
  EXPECT_EQ(250, batches[0].batchEnd);
  EXPECT_EQ(250, batches[1].batchStart);
  EXPECT_EQ(306, batches[1].batchEnd);
  EXPECT_BITS(1.0f, packed[0].fade);
  EXPECT_BITS(0.0f, packed[50].fade);
  EXPECT_BITS(10.0f / 25.0f, packed[51 + 40].fade);  // 40 from the camera: (50 - 40) / (0.5 x 50)
}

TEST(InstancesApi, RadixSortKeysAndScatter) {
  const auto sort = Entry<RadixSortKeysFn>(kRadixSortKeysHash);
  const auto scatter = Entry<ScatterByIndexFn>(kScatterByIndexHash);
  ASSERT_NE(nullptr, sort);
  ASSERT_NE(nullptr, scatter);
  constexpr int32_t kCount = 30000;
  test::BitSource bits(77);
  std::vector<uint32_t> keys(2 * kCount);
  std::vector<int32_t> order(2 * kCount);
  for (int32_t k = 0; k < kCount; ++k) keys[static_cast<size_t>(k)] = bits.Below(3) == 0 ? bits.Below(40) << 24 : bits.NextBits();
  const std::vector<uint32_t> input(keys.begin(), keys.begin() + kCount);
  const RadixSortData block = {{keys.data(), 0, 0}, {order.data(), 2 * kCount, 0}};
  host::ResetMemoryAccounting();
  host::WorkerPool pool(3);
  pool.RunOnce(sort, &block);
  const host::MemoryReport report = host::MemoryAccounting();
  ASSERT_EQ(1u, report.allocations.size());
  EXPECT_EQ(1024u, report.allocations[0].size);
  ASSERT_EQ(1u, report.frees.size());
  EXPECT_TRUE(report.frees[0].known && report.frees[0].kindMatches);

  std::vector<int32_t> expected(kCount);
  std::iota(expected.begin(), expected.end(), 0);
  std::stable_sort(expected.begin(), expected.end(),
                   [&](int32_t a, int32_t b) { return input[static_cast<size_t>(a)] < input[static_cast<size_t>(b)]; });
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), order.begin()));

  // Scatter each key back to where it came from: the input again.
  std::vector<uint64_t> source(kCount), target(kCount);
  for (int32_t k = 0; k < kCount; ++k) source[static_cast<size_t>(k)] = keys[static_cast<size_t>(k)] | (uint64_t{0xFFF8} << 48);
  const ScatterData scatterBlock = {{order.data(), kCount, 0}, {source.data(), kCount, 0}, {target.data(), kCount, 0}};
  pool.RunParallel(scatter, &scatterBlock, kCount, 100);
  for (int32_t k = 0; k < kCount; ++k)
    ASSERT_EQ(input[static_cast<size_t>(k)] | (uint64_t{0xFFF8} << 48), target[static_cast<size_t>(k)]) << k;
}

// Enough keys for the partition by the middle digit, whose frame holds
// more than a page and probes its way down a worker's stack (on Windows a
// stack committed page by page through its guard page): both halves of
// both arrays as the four byte passes leave them.
TEST(InstancesApi, RadixSortKeysOfALargeCountOnAWorker) {
  const auto sort = Entry<RadixSortKeysFn>(kRadixSortKeysHash);
  ASSERT_NE(nullptr, sort);
  constexpr int32_t kCount = 300000;
  test::BitSource bits(78);
  std::vector<uint32_t> keys(2 * kCount);
  std::vector<int32_t> order(2 * kCount);
  for (int32_t k = 0; k < kCount; ++k) keys[static_cast<size_t>(k)] = bits.NextBits();
  const std::vector<uint32_t> input(keys.begin(), keys.begin() + kCount);
  const RadixSortData block = {{keys.data(), 0, 0}, {order.data(), 2 * kCount, 0}};
  host::WorkerPool pool(1);
  pool.RunOnce(sort, &block);
  for (uint32_t mask : {0xFFFFFFFFu, 0x00FFFFFFu}) {
    const std::vector<int32_t> expected = host::StableOrder(input, mask);
    const size_t half = mask == 0xFFFFFFFFu ? 0 : kCount;
    for (size_t k = 0; k < kCount; ++k) {
      ASSERT_EQ(expected[k], order[half + k]) << "mask " << mask << " at " << k;
      ASSERT_EQ(input[static_cast<size_t>(expected[k])], keys[half + k]) << "mask " << mask << " at " << k;
    }
  }
}

// Every follower over seeded inputs, digested: the Linux and Windows builds
// must agree on every bit. The curves stay within [0, 1] (t = progress / 255).
TEST(InstancesApi, FollowersDigest) {
  const auto scalar = Entry<FollowCurveScalarFn>(kFollowCurveScalarHash);
  const auto vec2 = Entry<FollowCurveVec2Fn>(kFollowCurveVec2Hash);
  const auto vec3 = Entry<FollowCurveVec3Fn>(kFollowCurveVec3Hash);
  const auto vec4 = Entry<FollowCurveVec4Fn>(kFollowCurveVec4Hash);
  const auto anchored = Entry<FollowCurveVec4AnchoredFn>(kFollowCurveVec4AnchoredHash);
  ASSERT_TRUE(scalar && vec2 && vec3 && vec4 && anchored);
  test::BitSource bits(4242);
  test::OutputDigest digest;
  float samples[9];
  for (int run = 0; run < 2000; ++run) {
    const int32_t count = 1 + static_cast<int32_t>(bits.Below(9));
    for (float& s : samples) s = bits.Next();
    const SampledCurve curve = {{samples, count, 0}, static_cast<int32_t>(bits.Below(6)),
                                static_cast<int32_t>(bits.Below(6))};
    const uint8_t progress = static_cast<uint8_t>(bits.Below(256));
    const float rate = bits.Next();
    // The fields every follower shares, one run, its output digested.
    auto follow = [&](auto block, auto out, auto entry) {
      block.progress = progress, block.curve = curve, block.followRate = rate, block.output = &out;
      entry(&block, nullptr, nullptr, nullptr, 0);
      digest.Add(out);
    };
    {
      FollowScalarData b = {};
      b.anchor = bits.Next(), b.from = bits.Next(), b.to = bits.Next(), b.current = bits.Next();
      follow(b, float{0}, scalar);
    }
    {
      FollowVec2Data b = {};
      b.from = bits.NextVec2(), b.to = bits.NextVec2(), b.current = bits.NextVec2();
      follow(b, Vec2{}, vec2);
    }
    {
      FollowVec3Data b = {};
      b.from = bits.OrdinaryVec3(), b.to = bits.NextVec3(), b.current = bits.OrdinaryVec3();
      follow(b, Vec3{}, vec3);
    }
    {
      FollowVec4Data b = {};
      b.from = bits.NextVec4(), b.to = bits.NextVec4(), b.current = bits.NextVec4();
      follow(b, Vec4{}, vec4);
    }
    {
      FollowVec4AnchoredData b = {};
      b.anchor = bits.NextVec4(), b.from = bits.NextVec4(), b.to = bits.NextVec4(), b.current = bits.NextVec4();
      b.anchorMode = static_cast<uint8_t>(bits.Below(4)), b.anchorFactor = bits.Next();
      follow(b, Vec4{}, anchored);
    }
  }
  EXPECT_EQ(1659588961485401649ull, digest.value());
}

}  // namespace
}  // namespace gk
