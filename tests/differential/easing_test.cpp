// The easing, tolerance and ratio routines of both variant groups side by
// side on special and random bit patterns: every output bit for bit (NaN
// wherever NaN), every predicate exactly.
#include <gtest/gtest.h>

#include "support/bit_source.h"
#include "support/bits.h"
#include "support/variants.h"

namespace {

using gk::Quat;
using gk::Vec3;
using gk::test::BitSource;
using gk::kAvx2Table;
using gk::kSse2Table;
using gk::test::MarkUnwritten;

// Draws the inputs once per round, passes the same values to the SSE2 and the AVX2 entry of a
// routine, and compares the two results with each other, not with an expected value. Every test
// owns a BitSource with a fixed seed, 101 to 106, so its inputs do not depend on which tests ran
// before it. The helpers derive second points and rotations from the first, because independent
// random bits would rarely be equal or nearly so. Mismatches are reported with EXPECT, so the
// later rounds still run.
constexpr int kRounds = 20000;

using EasingGroups = gk::test::BothGroupsTest;

// A progress or ratio value: mostly inside [0, 1], else any pattern.
float NextFraction(BitSource& source) { return source.Below(2) ? source.Unit() : source.Next(); }
// A shape: mostly around the curve's corners (k from 0 to 4), else any pattern.
float NextShape(BitSource& source) { return source.Below(2) ? source.Unit() * 0.045f : source.Next(); }
// A second point: often the first one or close to it, so that tolerance and
// threshold tests see equal and nearly equal values.
Vec3 NextNear(BitSource& source, const Vec3& p) {
  switch (source.Below(4)) {
    case 0: return p;
    // The x step is at most 1e-6 and can round away: at p.x = 100 neighbouring floats are about
    // 7.6e-6 apart, so x stays 100, while at p.x = 0 the step survives whole. The z step is much
    // larger, up to 1.
    case 1: return {p.x + source.Unit() * 1e-6f, p.y, p.z - source.Unit()};
    case 2: return source.OrdinaryVec3();
    default: return source.NextVec3();
  }
}
// A rotation: a unit one, its negation, a near neighbour or arbitrary bits.
Quat NextRotation(BitSource& source, const Quat& q) {
  switch (source.Below(5)) {
    case 0: return source.UnitQuat();
    // For a unit q, q and -q stand for the same rotation but their dot product is -1, so this case
    // reaches sign handling that a plain copy of q does not.
    case 1: return {-q.x, -q.y, -q.z, -q.w};
    case 2: return q;
    case 3: {
      // The step is added to x and taken from z without normalising again, so even for a unit q
      // the result is only approximately of unit length.
      const float step = source.Unit() * 0.04f;
      return {q.x + step, q.y, q.z - step, q.w};
    }
    default: return source.NextQuat();
  }
}

TEST_F(EasingGroups, ShapedEase) {
  BitSource source(101);
  for (int i = 0; i < kRounds; ++i) {
    const float t = NextFraction(source), shape = NextShape(source);
    EXPECT_BITS(GK_ROUTINE(kSse2Table, ShapedEase)(t, shape), GK_ROUTINE(kAvx2Table, ShapedEase)(t, shape))
        << "t " << gk::test::Describe(t) << " shape " << gk::test::Describe(shape);
  }
}

TEST_F(EasingGroups, EasedMoveTowards) {
  BitSource source(102);
  for (int i = 0; i < kRounds; ++i) {
    // Declarators are evaluated from left to right, so NextNear can already use from, and the
    // draws come in a fixed order for a given seed.
    const Vec3 from = source.NextVec3(), to = NextNear(source, from);
    const float shape = NextShape(source), range = source.Next();
    Vec3 sse2, avx2;
    MarkUnwritten(&sse2, &avx2);
    // The routine returns the address of its output, and that is checked as well as the value.
    EXPECT_EQ(&sse2, GK_ROUTINE(kSse2Table, EasedMoveTowards)(&from, &to, shape, range, &sse2));
    EXPECT_EQ(&avx2, GK_ROUTINE(kAvx2Table, EasedMoveTowards)(&from, &to, shape, range, &avx2));
    EXPECT_VEC3_BITS(sse2, avx2);
  }
}

TEST_F(EasingGroups, EasedRotateFromNearer) {
  BitSource source(103);
  for (int i = 0; i < kRounds; ++i) {
    const Quat target = source.Below(2) ? source.UnitQuat() : source.NextQuat();
    // Both candidates derive from the same target, so ties occur: each is a copy of target in
    // about one round of five, and both are in about one of 25, some 800 of the 20000 rounds.
    const Quat fromA = NextRotation(source, target), fromB = NextRotation(source, target);
    const float shapeScale = source.Below(2) ? 1.0f : source.Next(), shapeFactor = NextShape(source);
    const float limitA = source.Below(2) ? source.Unit() * 180 : source.Next();
    const float limitB = source.Below(2) ? source.Unit() * 180 : source.Next();
    Quat sse2, avx2;
    MarkUnwritten(&sse2, &avx2);
    GK_ROUTINE(kSse2Table, EasedRotateFromNearer)(&fromA, &target, &fromB, shapeScale, limitA, limitB, shapeFactor,
                                                  &sse2);
    GK_ROUTINE(kAvx2Table, EasedRotateFromNearer)(&fromA, &target, &fromB, shapeScale, limitA, limitB, shapeFactor,
                                                  &avx2);
    EXPECT_QUAT_BITS(sse2, avx2);
  }
}

TEST_F(EasingGroups, EasedFollowPose) {
  BitSource source(104);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 fromPosition = source.NextVec3(), toPosition = NextNear(source, fromPosition);
    const Quat fromRotation = source.Below(2) ? source.UnitQuat() : source.NextQuat();
    // Derived from fromRotation, so that rounds with equal rotations, or with only the signs
    // flipped, turn up regularly.
    const Quat toRotation = NextRotation(source, fromRotation);
    const float shape = NextShape(source), distanceRange = source.Next();
    const float angleRange = source.Below(2) ? source.Unit() * 180 : source.Next();
    Vec3 sse2Position, avx2Position;
    Quat sse2Rotation, avx2Rotation;
    MarkUnwritten(&sse2Position, &avx2Position);
    MarkUnwritten(&sse2Rotation, &avx2Rotation);
    GK_ROUTINE(kSse2Table, EasedFollowPose)(&fromPosition, &fromRotation, &toPosition, &toRotation, shape,
                                            distanceRange, angleRange, &sse2Position, &sse2Rotation);
    GK_ROUTINE(kAvx2Table, EasedFollowPose)(&fromPosition, &fromRotation, &toPosition, &toRotation, shape,
                                            distanceRange, angleRange, &avx2Position, &avx2Rotation);
    EXPECT_VEC3_BITS(sse2Position, avx2Position);
    EXPECT_QUAT_BITS(sse2Rotation, avx2Rotation);
  }
}

TEST_F(EasingGroups, ToleranceTests) {
  BitSource source(105);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 a = source.NextVec3(), b = NextNear(source, a);
    const float limit = source.Next();
    // The last value is exactly zero in at least about one round of four, whatever Next returns.
    const float r0 = source.Next(), r1 = source.Next(), n = source.Next(), d = source.Below(4) ? source.Next() : 0;
    EXPECT_EQ(GK_ROUTINE(kSse2Table, WithinTolerance)(&a, &b, limit),
              GK_ROUTINE(kAvx2Table, WithinTolerance)(&a, &b, limit));
    // The Alt entry is compared across the two groups only, not with WithinTolerance.
    EXPECT_EQ(GK_ROUTINE(kSse2Table, WithinToleranceAlt)(&a, &b, limit),
              GK_ROUTINE(kAvx2Table, WithinToleranceAlt)(&a, &b, limit));
    EXPECT_EQ(GK_ROUTINE(kSse2Table, WithinDistance)(&a, &b, limit),
              GK_ROUTINE(kAvx2Table, WithinDistance)(&a, &b, limit));
    EXPECT_EQ(GK_ROUTINE(kSse2Table, BeyondInterpolatedRadius)(&a, &b, r0, r1, n, d),
              GK_ROUTINE(kAvx2Table, BeyondInterpolatedRadius)(&a, &b, r0, r1, n, d));
  }
}

TEST_F(EasingGroups, SafeRatios) {
  BitSource source(106);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 a = source.NextVec3(), b = NextNear(source, a), c = source.NextVec3();
    const float offset = source.Next(), threshold = source.Next(), margin = source.Next();
    Vec3 sse2, avx2;
    MarkUnwritten(&sse2, &avx2);
    GK_ROUTINE(kSse2Table, DivideByLargestRatio)(&a, &b, &c, offset, &sse2);
    GK_ROUTINE(kAvx2Table, DivideByLargestRatio)(&a, &b, &c, offset, &avx2);
    EXPECT_VEC3_BITS(sse2, avx2);
    // Replaces what DivideByLargestRatio left in both outputs, so that the next comparison does
    // not look at old results.
    MarkUnwritten(&sse2, &avx2);
    GK_ROUTINE(kSse2Table, ThresholdedRatio)(&a, &b, &sse2, threshold);
    GK_ROUTINE(kAvx2Table, ThresholdedRatio)(&a, &b, &avx2, threshold);
    EXPECT_VEC3_BITS(sse2, avx2);
    // For separate storage the second entry gives the same values.
    const Vec3 direct = sse2;
    MarkUnwritten(&sse2, &avx2);
    GK_ROUTINE(kSse2Table, ThresholdedRatioAlt)(&a, &b, &sse2, threshold);
    GK_ROUTINE(kAvx2Table, ThresholdedRatioAlt)(&a, &b, &avx2, threshold);
    EXPECT_VEC3_BITS(sse2, avx2);
    // One comparison is enough: each entry has just been matched across the groups, so if the SSE2
    // results of both entries agree, the AVX2 results do too.
    EXPECT_VEC3_BITS(direct, sse2);
    EXPECT_BITS(GK_ROUTINE(kSse2Table, ScaledHalfExtent)(&a, &b, &c, margin),
                GK_ROUTINE(kAvx2Table, ScaledHalfExtent)(&a, &b, &c, margin));
  }
}

}  // namespace
