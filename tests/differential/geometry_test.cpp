// The geometry and pose routines of both variant groups, fed the same
// special, random and ordinary bit patterns, compared bit for bit (NaN
// wherever NaN). Each Alt entry is compared with its twin in the same way.
#include <gtest/gtest.h>

#include "support/bit_source.h"
#include "support/bits.h"
#include "support/variants.h"

namespace gk::test {
namespace {

// Feeds equal inputs to the SSE2 and the AVX2 entry of each routine and stops a test at its first
// differing round. Routines with two input vectors and one output share CompareTwoVectorEntries,
// which also runs an Alt entry; the others have loops of their own. Several outputs of one routine
// are gathered in a struct, so that one SameFloats call covers them. The last two tests give each
// group its own copy of a starting state, because the state also receives the result. Fixed seeds,
// 1 to 13, make the reported round number enough to find the inputs again.
constexpr int kRounds = 20000;

using GeometryDifferential = gk::test::BothGroupsTest;

// Vectors from BitSource, sometimes made of ordinary values so that the
// geometry is not drowned in NaN.
Vec3 InputVec3(BitSource& bits) { return bits.Below(4) == 0 ? bits.OrdinaryVec3() : bits.NextVec3(); }
// About half of the results come from UnitQuat, and half of those are negated, which keeps the
// rotation but flips the sign of its dot product with any other quaternion.
Quat InputQuat(BitSource& bits) {
  switch (bits.Below(4)) {
    case 0: return bits.UnitQuat();
    case 1: {
      const Quat q = bits.UnitQuat();
      return {-q.x, -q.y, -q.z, -q.w};
    }
    default: return bits.NextQuat();
  }
}

using Vec3Pair = void (*)(const Vec3*, const Vec3*, Vec3*);
using QuatFromVecs = void (*)(const Vec3*, const Vec3*, Quat*);

// Out appears in no parameter and cannot be deduced, so callers name both template arguments. The
// return type has to stay void, because a failing ASSERT leaves the function with a plain return.
template <class Fn, class Out>
void CompareTwoVectorEntries(Fn sse2, Fn avx2, Fn twin, uint64_t seed) {
  BitSource bits(seed);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 a = InputVec3(bits), b = InputVec3(bits);
    // The outputs start at zero, so a component that only one group writes shows up unless the
    // written value is zero as well.
    Out x{}, y{}, z{};
    sse2(&a, &b, &x);
    avx2(&a, &b, &y);
    twin(&a, &b, &z);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
    // The SSE2 result is the reference for the twin, whichever table the twin comes from. As x and
    // y already agree at this point, a match with x is also a match with y.
    ASSERT_TRUE(SameFloats(x, z)) << "Alt, round " << i;
  }
}

// Expands to two arguments with a comma between them, so it fits only inside an argument list,
// where it fills the sse2 and avx2 parameters in that order.
#define GK_BOTH(name) GK_ROUTINE(kSse2Table, name), GK_ROUTINE(kAvx2Table, name)

TEST_F(GeometryDifferential, ProjectOnPlane) {
  CompareTwoVectorEntries<Vec3Pair, Vec3>(GK_BOTH(ProjectOnPlane), GK_ROUTINE(kAvx2Table, ProjectOnPlaneAlt), 1);
}
TEST_F(GeometryDifferential, DoubleCross) {
  CompareTwoVectorEntries<Vec3Pair, Vec3>(GK_BOTH(DoubleCross), GK_ROUTINE(kAvx2Table, DoubleCrossAlt), 2);
}
TEST_F(GeometryDifferential, ComponentProduct) {
  // Here the Alt entry is taken from the SSE2 table, while the two tests above take theirs from
  // the AVX2 table. Each Alt entry in these tests runs in one group only.
  CompareTwoVectorEntries<Vec3Pair, Vec3>(GK_BOTH(ComponentProduct), GK_ROUTINE(kSse2Table, ComponentProductAlt), 3);
}
TEST_F(GeometryDifferential, LookRotationOnPlane) {
  CompareTwoVectorEntries<QuatFromVecs, Quat>(GK_BOTH(LookRotationOnPlane),
                                              GK_ROUTINE(kAvx2Table, LookRotationOnPlaneAlt), 4);
}
TEST_F(GeometryDifferential, LookRotationOrthoUp) {
  CompareTwoVectorEntries<QuatFromVecs, Quat>(GK_BOTH(LookRotationOrthoUp),
                                              GK_ROUTINE(kSse2Table, LookRotationOrthoUpAlt), 5);
}

TEST_F(GeometryDifferential, PointLineDistance) {
  BitSource bits(6);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 a = InputVec3(bits), b = InputVec3(bits), direction = InputVec3(bits);
    float x = 0, y = 0;
    GK_ROUTINE(kSse2Table, PointLineDistance)(&a, &b, &direction, &x);
    GK_ROUTINE(kAvx2Table, PointLineDistance)(&a, &b, &direction, &y);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

TEST_F(GeometryDifferential, DirectionAndDistance) {
  // Holds floats only, so that SameFloats can compare the three outputs as one value. A member of
  // another type would not suit that comparison.
  struct Out {
    Vec3 direction;
    float sqrDistance, distance;
  };
  BitSource bits(7);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 from = InputVec3(bits), to = InputVec3(bits);
    Out x{}, y{};
    GK_ROUTINE(kSse2Table, DirectionAndDistance)(&from, &to, &x.direction, &x.sqrDistance, &x.distance);
    GK_ROUTINE(kAvx2Table, DirectionAndDistance)(&from, &to, &y.direction, &y.sqrDistance, &y.distance);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

TEST_F(GeometryDifferential, QuatAngleDegrees) {
  BitSource bits(8);
  for (int i = 0; i < kRounds; ++i) {
    const Quat a = InputQuat(bits), b = InputQuat(bits);
    float x = 0, y = 0;
    GK_ROUTINE(kSse2Table, QuatAngleDegrees)(&a, &b, &x);
    GK_ROUTINE(kAvx2Table, QuatAngleDegrees)(&a, &b, &y);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
    // SameFloats accepts a NaN in both groups, so the absence of NaN needs a check of its own.
    // Only a NaN differs from itself, and testing x is enough because y has just been matched with
    // it.
    ASSERT_FALSE(x != x) << "never NaN, round " << i;
  }
}

TEST_F(GeometryDifferential, OffsetPose) {
  struct Out {
    Vec3 position;
    Quat rotation;
  };
  BitSource bits(9);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 position = InputVec3(bits), offset = InputVec3(bits);
    const Quat rotation = InputQuat(bits), from = InputQuat(bits), to = InputQuat(bits);
    Out x{}, y{};
    GK_ROUTINE(kSse2Table, OffsetPose)(&position, &rotation, &offset, &from, &to, &x.position, &x.rotation);
    GK_ROUTINE(kAvx2Table, OffsetPose)(&position, &rotation, &offset, &from, &to, &y.position, &y.rotation);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

TEST_F(GeometryDifferential, PivotAlignedPosition) {
  // The values tell different readings of the flag apart: 2 is nonzero with bit 0 clear, and 0x100
  // is nonzero with a zero low byte. A group that tested one bit or one byte where the other tests
  // the whole word would differ here.
  static constexpr uint32_t kFlags[] = {0, 1, 2, 3, 0x100, 0xFFFFFFFF};
  BitSource bits(10);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 origin = InputVec3(bits), scale = InputVec3(bits), offset = InputVec3(bits), pivot = InputVec3(bits),
               point = InputVec3(bits);
    const Quat rotation = InputQuat(bits), pivotRotation = InputQuat(bits);
    // The bound must equal the number of entries in kFlags, since the draw is used as an index
    // without a further check.
    const uint32_t flag = kFlags[bits.Below(6)];
    Vec3 x{}, y{};
    GK_ROUTINE(kSse2Table, PivotAlignedPosition)(&origin, &rotation, &pivotRotation, &scale, flag, &offset, &pivot,
                                                 &point, &x);
    GK_ROUTINE(kAvx2Table, PivotAlignedPosition)(&origin, &rotation, &pivotRotation, &scale, flag, &offset, &pivot,
                                                 &point, &y);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

TEST_F(GeometryDifferential, AimRotationAndScale) {
  struct Out {
    Quat rotation;
    float logFactor, factor;
  };
  BitSource bits(11);
  for (int i = 0; i < kRounds; ++i) {
    // With five vectors, the ordinary branch of InputVec3 is taken for all of them in only about
    // one round of 1024, some 20 of the 20000.
    const Vec3 rayOrigin = InputVec3(bits), viewer = InputVec3(bits), rayDirection = InputVec3(bits),
               up = InputVec3(bits), target = InputVec3(bits);
    const float distanceScale = bits.Next(), factorScale = bits.Next();
    Out x{}, y{};
    GK_ROUTINE(kSse2Table, AimRotationAndScale)(&rayOrigin, &viewer, &rayDirection, &up, &target, distanceScale,
                                                factorScale, &x.rotation, &x.logFactor, &x.factor);
    GK_ROUTINE(kAvx2Table, AimRotationAndScale)(&rayOrigin, &viewer, &rayDirection, &up, &target, distanceScale,
                                                factorScale, &y.rotation, &y.logFactor, &y.factor);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

struct PoseState {
  Pose pose;
  Vec3 extra;
  float elapsed;
};

// One state for each group, alike, and the target a step moves them toward.
struct PoseStep {
  PoseState x, y;
  Pose target;
  Vec3 extraTarget;
};

PoseStep InputStep(BitSource& bits) {
  // Elements of a braced list are evaluated from left to right, so the draws have a fixed order:
  // position, rotation, extra, elapsed. As arguments of an ordinary call their order would be
  // unspecified.
  const PoseState state{{InputVec3(bits), InputQuat(bits)}, InputVec3(bits), bits.Next()};
  const Pose target{InputVec3(bits), InputQuat(bits)};
  // The one state is copied into both x and y, so the groups start from the same bits, NaN
  // payloads included.
  return {state, state, target, InputVec3(bits)};
}

TEST_F(GeometryDifferential, InterpolatePoseTimed) {
  BitSource bits(12);
  for (int i = 0; i < kRounds; ++i) {
    // The bindings name the members of a local copy of the PoseStep and are not const, so the
    // routines can update x and y through the pointers passed below.
    auto [x, y, target, extraTarget] = InputStep(bits);
    const float deltaTime = bits.Next(), duration = bits.Next();
    GK_ROUTINE(kSse2Table, InterpolatePoseTimed)(&x.pose, &x.extra, &target, &extraTarget, deltaTime, duration,
                                                 &x.elapsed);
    GK_ROUTINE(kAvx2Table, InterpolatePoseTimed)(&y.pose, &y.extra, &target, &extraTarget, deltaTime, duration,
                                                 &y.elapsed);
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

TEST_F(GeometryDifferential, FollowPose) {
  BitSource bits(13);
  for (int i = 0; i < kRounds; ++i) {
    auto [x, y, target, extraTarget] = InputStep(bits);
    const float deltaTime = bits.Next();
    // Each flag is passed ahead of its own pair of floats: flags[0] with f[0] and f[1], flags[1]
    // with f[2] and f[3], flags[2] with f[4] and f[5].
    const uint8_t flags[3] = {bits.NextFlag(), bits.NextFlag(), bits.NextFlag()};
    float f[6];
    for (float& value : f) value = bits.Below(2) ? bits.Unit() : bits.Next();
    GK_ROUTINE(kSse2Table, FollowPose)(&x.pose, &x.extra, &target, &extraTarget, deltaTime, flags[0], f[0], f[1],
                                       flags[1], f[2], f[3], flags[2], f[4], f[5]);
    GK_ROUTINE(kAvx2Table, FollowPose)(&y.pose, &y.extra, &target, &extraTarget, deltaTime, flags[0], f[0], f[1],
                                       flags[1], f[2], f[3], flags[2], f[4], f[5]);
    // This compares elapsed too, although its address is not passed to FollowPose: both copies
    // still hold the value they were given by InputStep.
    ASSERT_TRUE(SameFloats(x, y)) << "round " << i;
  }
}

}  // namespace
}  // namespace gk::test
