// The instance jobs, the sampled curve and the followers in both variant
// groups over special and random bit patterns: computed values must agree
// bit for bit (a NaN wherever the other group has a NaN), copied values in
// every bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/cull_scene.h"
#include "host/direct_engine.h"
#include "host/sync_scene.h"
#include "host/worker_pool.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/variants.h"

namespace gk {
namespace sse2 {
// Prepares equal inputs for both groups, lets each group write to storage of its own and compares
// the two afterwards. The sync and cull tests keep that storage in two scene objects and go
// through several limits without refilling them, so each pass starts from what the one before
// left. The scatter jobs take their indices from the order the sort has just produced. Sync and
// scatter run through a WorkerPool, while cull, sort and followers are called directly with null
// and zero for the remaining arguments. SampleCurve is called by its namespace, hence the
// declarations here.
float SampleCurve(const SampledCurve* curve, float t);
}
namespace avx2 {
// Namespace and parameter types must match the definition, or the link fails. The return type is
// not part of the linked name of an ordinary function, so a change there would not be noticed by
// the linker.
float SampleCurve(const SampledCurve* curve, float t);
}

namespace {

using test::BitSource;
using test::SameBytes;
using test::SameFloats;

class InstancesDifferential : public test::BothGroupsTest {
 protected:
  // GoogleTest calls only the most derived SetUp, so the base version has to be called explicitly.
  // The engine is in place before any test body of this fixture runs.
  void SetUp() override {
    BothGroupsTest::SetUp();
    host::UseHostEngine();
  }
};

Mat4 NextMat4(BitSource& bits) { return {bits.NextVec4(), bits.NextVec4(), bits.NextVec4(), bits.NextVec4()}; }

TEST_F(InstancesDifferential, SyncInstanceTransforms) {
  constexpr int32_t kCount = 2000;
  host::SyncScene scenes[2] = {host::SyncScene(kCount), host::SyncScene(kCount)};
  BitSource bits(31);
  for (int32_t i = 0; i < kCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    // In about half of the instances the cached position is exactly zero, whatever patterns
    // NextVec3 yields for the rest.
    const Vec3 cachedP = bits.Below(2) ? bits.NextVec3() : Vec3{0, 0, 0};
    const Quat cachedQ = bits.NextQuat();
    const Vec3 cachedS = bits.NextVec3();
    const Vec3 p = bits.NextVec3();
    const Quat q = bits.Below(2) ? bits.NextQuat() : bits.UnitQuat();
    const Vec3 s = bits.NextVec3();
    const Mat4 l = NextMat4(bits), offset = NextMat4(bits);
    const uint8_t flag = bits.NextFlag();
    const int32_t source = static_cast<int32_t>(bits.Below(3));
    // The values are drawn once, outside this loop, and stored in both scenes. Drawing inside it
    // would give the groups different inputs.
    for (host::SyncScene& scene : scenes) {
      scene.cachedPositions[k] = cachedP;
      scene.cachedRotations[k] = cachedQ;
      scene.cachedScales[k] = cachedS;
      scene.transforms.positions[k] = p;
      scene.transforms.rotations[k] = q;
      scene.transforms.localScales[k] = s;
      scene.transforms.localToWorld[k] = l;
      scene.offsetMatrices[k] = offset;
      scene.dirtyFlags[k] = flag;
      scene.matrixSources[k] = source;
    }
  }
  const SyncInstanceTransformsFn routines[2] = {GK_ROUTINE(kSse2Table, SyncInstanceTransforms),
                                                GK_ROUTINE(kAvx2Table, SyncInstanceTransforms)};
  host::WorkerPool pool(4);
  // The scenes carry over from one threshold to the next. For the NaN threshold every ordered
  // comparison is false, so the groups agree only if they take the same branch in that case.
  for (float threshold : {0.0f, 1.0f, -1.0f, __builtin_nanf("")}) {
    for (int g = 0; g < 2; ++g) {
      const InstanceSyncData block = scenes[g].Block(threshold);
      TransformArrayInfo info = scenes[g].Info(kRangeModeWorkStealing);
      pool.RunParallel(routines[g], &block, kCount, 13, &info);
    }
    SCOPED_TRACE(threshold);
    // Byte comparison also covers the payload of a NaN, which a copy keeps. The matrices and
    // bounds below are computed, and there the payload may differ between the groups, so they use
    // SameFloats.
    EXPECT_TRUE(SameBytes(scenes[0].cachedPositions, scenes[1].cachedPositions));
    EXPECT_TRUE(SameBytes(scenes[0].cachedRotations, scenes[1].cachedRotations));
    EXPECT_TRUE(SameBytes(scenes[0].cachedScales, scenes[1].cachedScales));
    EXPECT_TRUE(SameBytes(scenes[0].dirtyFlags, scenes[1].dirtyFlags));
    EXPECT_TRUE(SameFloats(scenes[0].transformMatrices, scenes[1].transformMatrices));
    EXPECT_TRUE(SameFloats(scenes[0].instanceMatrices, scenes[1].instanceMatrices));
    EXPECT_TRUE(SameFloats(scenes[0].instanceBounds, scenes[1].instanceBounds));
  }
}

TEST_F(InstancesDifferential, CullAndBatchInstances) {
  constexpr int32_t kCount = 3000;
  BitSource bits(8);
  host::CullScene scenes[2] = {host::CullScene(kCount), host::CullScene(kCount)};
  host::CullScene& in = scenes[0];
  for (int32_t d = 0; d < kCount; ++d) {
    const size_t k = static_cast<size_t>(d);
    in.sourceMatrices[k] = NextMat4(bits);
    in.basisMatrices[k] = NextMat4(bits);
    // Mostly ordinary limits so that many survive; some special patterns.
    in.fadeRanges[k] = {bits.Below(4) ? 60.0f + bits.Ordinary() : bits.Next(), bits.Below(4) ? bits.Unit() : bits.Next()};
    in.params[k] = bits.NextVec2();
    in.vectors[k] = bits.NextVec4();
    in.spheres[k] = bits.Below(4) ? Vec4{bits.Ordinary(), bits.Ordinary(), bits.Ordinary(), bits.Unit()} : bits.NextVec4();
    in.layers[k] = {static_cast<uint8_t>(bits.Below(256)), {1, 2, 3}};
    in.opacities[k] = bits.Below(4) ? bits.Unit() : bits.Next();
    // Indices are drawn independently within 0 to kCount - 1, so each is valid, but some instances
    // are listed more than once and others not at all.
    in.candidates[k] = static_cast<int32_t>(bits.Below(kCount));
  }
  in.cameraPosition = {1.5f, -2.0f, 0.25f};
  in.layerMask = 0x5F3759DFu;
  // Copies the inputs only after the camera and the layer mask are set; anything assigned through
  // in after this line would reach the first scene alone.
  scenes[1] = scenes[0];
  const CullAndBatchInstancesFn routines[2] = {GK_ROUTINE(kSse2Table, CullAndBatchInstances),
                                               GK_ROUTINE(kAvx2Table, CullAndBatchInstances)};
  // The square of 1e30 is beyond the range of float and becomes infinity, and the NaN makes
  // ordered comparisons false, so two of the three limits are edge cases.
  for (float maxDistance : {80.0f, __builtin_nanf(""), 1e30f}) {
    for (int g = 0; g < 2; ++g) {
      scenes[g].maxDistance = maxDistance;
      // The block is taken after maxDistance is set and from the scene's own storage, so that each
      // group works with the current limit and writes to its own arrays.
      const InstanceCullData block = scenes[g].Block();
      routines[g](&block, nullptr, nullptr, nullptr, 0);
    }
    SCOPED_TRACE(maxDistance);
    // Guards against an empty success: if both groups dropped every instance, the comparisons
    // below would have nothing to tell them apart.
    EXPECT_GT(scenes[0].batchCount, 1);
    EXPECT_EQ(scenes[0].batchCount, scenes[1].batchCount);
    EXPECT_TRUE(SameBytes(scenes[0].batches, scenes[1].batches));
    EXPECT_TRUE(SameBytes(scenes[0].visibleMatrices, scenes[1].visibleMatrices));  // copies
    // The loop covers the whole array, not just the entries used in this pass. Entries that
    // neither group wrote still agree, because the scenes began as copies.
    for (size_t j = 0; j < scenes[0].visibleInstances.size(); ++j) {
      const PackedInstance& a = scenes[0].visibleInstances[j];
      const PackedInstance& b = scenes[1].visibleInstances[j];
      ASSERT_TRUE(test::SameFloat(a.fade, b.fade)) << j;
      PackedInstance copiedA = a, copiedB = b;
      // The fade is computed and may be a NaN with a different payload in each group. It has been
      // compared above, so it is set to zero in local copies before the byte comparison.
      copiedA.fade = copiedB.fade = 0;
      ASSERT_TRUE(SameBytes(copiedA, copiedB)) << j;  // everything but the fade is copied
    }
  }
}

TEST_F(InstancesDifferential, RadixSortKeysAndScatterByIndex) {
  BitSource bits(64);
  for (int32_t n : {1, 7, 1000, 70000}) {
    std::vector<uint32_t> keys[2];
    std::vector<int32_t> order[2];
    keys[0].resize(static_cast<size_t>(2 * n) + 1);
    // About half of the keys have only their top two bits in play: 0, 0x40000000, 0x80000000 or
    // 0xC0000000. The many equal keys make the order chosen among duplicates visible in the order
    // array.
    for (uint32_t& key : keys[0]) key = bits.Below(2) ? bits.NextBits() : bits.Below(4) << 30;
    keys[1] = keys[0];
    order[0].assign(static_cast<size_t>(2 * n) + 1, 5);
    order[1] = order[0];
    const RadixSortKeysFn sorts[2] = {GK_ROUTINE(kSse2Table, RadixSortKeys), GK_ROUTINE(kAvx2Table, RadixSortKeys)};
    for (int g = 0; g < 2; ++g) {
      // The keys are passed with length 0, and the length 2 * n + 1 travels with the order array,
      // so for n = 7 it is 15.
      const RadixSortData block = {{keys[g].data(), 0, 0}, {order[g].data(), 2 * n + 1, 0}};
      sorts[g](&block, nullptr, nullptr, nullptr, 0);
    }
    EXPECT_TRUE(SameBytes(keys[0], keys[1])) << n;
    EXPECT_TRUE(SameBytes(order[0], order[1])) << n;

    std::vector<uint64_t> source(static_cast<size_t>(n)), targets[2];
    for (uint64_t& v : source) v = bits.NextBits64();
    const ScatterByIndexFn scatters[2] = {GK_ROUTINE(kSse2Table, ScatterByIndex), GK_ROUTINE(kAvx2Table, ScatterByIndex)};
    host::WorkerPool pool(3);
    for (int g = 0; g < 2; ++g) {
      targets[g].assign(static_cast<size_t>(n), 0);
      // Both groups scatter by the order of the first group, so a difference in sorting cannot
      // cause a second failure here. The targets have n elements, so the first n entries of that
      // order must be indices below n.
      const ScatterData block = {{order[0].data(), 0, 0}, {source.data(), 0, 0}, {targets[g].data(), 0, 0}};
      pool.RunParallel(scatters[g], &block, n, 32);
    }
    EXPECT_TRUE(SameBytes(targets[0], targets[1])) << n;
  }
}

TEST_F(InstancesDifferential, SampleCurve) {
  BitSource bits(12);
  float samples[6];
  for (int run = 0; run < 200000; ++run) {
    // The count runs from 1 to 6, the size of samples, so the curve is never empty and never
    // claims more samples than exist.
    const int32_t count = 1 + static_cast<int32_t>(bits.Below(6));
    for (float& s : samples) s = bits.Next();
    const int32_t modes[] = {0, 1, 2, 3, 4, 8, -1};
    const SampledCurve curve = {{samples, count, 0}, modes[bits.Below(7)], modes[bits.Below(7)]};
    float t = bits.Below(2) ? bits.Next() : 8.0f * bits.Ordinary() / 100.0f;
    // For a finite t the difference is 0. For an infinity or a NaN it is NaN, and NaN != 0 is
    // true, so the time is replaced.
    if (t - t != 0.0f) t = bits.Unit();  // times are finite by contract
    const float a = sse2::SampleCurve(&curve, t);
    const float b = avx2::SampleCurve(&curve, t);
    ASSERT_TRUE(test::SameFloat(a, b)) << "t " << test::Describe(t) << " count " << count;
  }
}

// One generic driver for the five followers: random blocks, run in both
// groups, outputs compared float by float; the bytes after the output stay.
template <class Block, class Fn>
void CompareFollower(Fn sse2Fn, Fn avx2Fn, uint64_t seed) {
  BitSource bits(seed);
  float samples[5];
  for (int run = 0; run < 20000; ++run) {
    Block block;
    test::FillWords(block, [&] { return test::Bits(bits.Next()); });  // every field, then the fixed ones
    for (float& s : samples) s = bits.Next();
    // The random fill above also covers the pointers in the block, so curve and output must be
    // assigned before the block is used.
    block.progress = static_cast<uint8_t>(bits.Below(256));
    block.curve = {{samples, 1 + static_cast<int32_t>(bits.Below(5)), 0}, static_cast<int32_t>(bits.Below(5)),
                   static_cast<int32_t>(bits.Below(5))};
    // Only a block type that has an anchorMode member compiles this assignment; for the others the
    // statement is discarded.
    if constexpr (requires { block.anchorMode; }) block.anchorMode = static_cast<uint8_t>(bits.Below(4));
    using T = std::remove_pointer_t<decltype(block.output)>;
    // The first index is the group and the second the element: element 0 receives the output, and
    // element 1 stands behind it to show a write that runs too far.
    T out[2][2];
    std::memset(out, 0x77, sizeof out);
    block.output = &out[0][0];
    sse2Fn(&block, nullptr, nullptr, nullptr, 0);
    block.output = &out[1][0];
    avx2Fn(&block, nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(SameFloats(out[0][0], out[1][0])) << run;
    ASSERT_TRUE(SameBytes(out[0][1], out[1][1]));
    T untouched;
    std::memset(&untouched, 0x77, sizeof untouched);
    // Together with the previous check this covers both groups: the trailing elements are equal,
    // and the first one still holds the fill bytes.
    ASSERT_TRUE(SameBytes(untouched, out[0][1]));
  }
}

// An ASSERT that fails inside CompareFollower returns only from that call, so the remaining
// followers are still tested. Fn is deduced, while the block type has to be named.
TEST_F(InstancesDifferential, Followers) {
  CompareFollower<FollowScalarData>(GK_ROUTINE(kSse2Table, FollowCurveScalar), GK_ROUTINE(kAvx2Table, FollowCurveScalar), 1);
  CompareFollower<FollowVec2Data>(GK_ROUTINE(kSse2Table, FollowCurveVec2), GK_ROUTINE(kAvx2Table, FollowCurveVec2), 2);
  CompareFollower<FollowVec3Data>(GK_ROUTINE(kSse2Table, FollowCurveVec3), GK_ROUTINE(kAvx2Table, FollowCurveVec3), 3);
  CompareFollower<FollowVec4Data>(GK_ROUTINE(kSse2Table, FollowCurveVec4), GK_ROUTINE(kAvx2Table, FollowCurveVec4), 4);
  CompareFollower<FollowVec4AnchoredData>(GK_ROUTINE(kSse2Table, FollowCurveVec4Anchored),
                                          GK_ROUTINE(kAvx2Table, FollowCurveVec4Anchored), 5);
}

}  // namespace
}  // namespace gk
