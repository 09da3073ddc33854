// The motion routines of both variant groups side by side on seeded special,
// random and ordinary inputs, compared bit for bit (NaN wherever NaN).
#include <gtest/gtest.h>

#include <vector>

#include "host/direct_engine.h"
#include "host/vector_slerp.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/variants.h"

namespace {

using gk::Pose;
using gk::Vec3;
using gk::test::BitSource;
using gk::kAvx2Table;
using gk::kSse2Table;
using gk::test::MarkUnwritten;

constexpr int kRounds = 20000;

using MotionDifferential = gk::test::BothGroupsTest;

// Half of the poses are ordinary with a unit quaternion, so that rotations take their normal
// course; the rest may hold special values in either part. Braced initialisation evaluates left to
// right, so the vector is drawn before the quaternion and a seed gives the same poses on each
// compiler.
Pose MixedPose(BitSource& bits) {
  if (bits.Below(2) == 0) return {bits.OrdinaryVec3(), bits.UnitQuat()};
  return {bits.MixedVec3(), bits.NextQuat()};
}

// Both macros end in an open stream expression, so a failure prints the round that reproduces it
// and the caller supplies the semicolon. An argument with commas of its own, such as a braced
// Vec3, needs parentheses around it.
#define EXPECT_SAME_VEC3(a, b, round) EXPECT_VEC3_BITS(a, b) << "round " << round
#define EXPECT_SAME_FLOAT(a, b, round) EXPECT_BITS(a, b) << "round " << round

TEST_F(MotionDifferential, BezierPoints) {
  BitSource bits(0x7101);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 p0 = bits.MixedVec3(), p1 = bits.MixedVec3(), p2 = bits.MixedVec3(), p3 = bits.MixedVec3();
    // About half of the rounds take the curve parameter from Unit(), the others from the mixed
    // source, so that t is also tried with values no ordinary curve would be given.
    const float t = bits.Below(2) ? bits.Unit() : bits.Mixed();
    Vec3 a, b;
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, QuadraticBezierPoint)(&p0, &p1, &p2, t, &a);
    GK_ROUTINE(kAvx2Table, QuadraticBezierPoint)(&p0, &p1, &p2, t, &b);
    EXPECT_SAME_VEC3(a, b, i);
    // The outputs are marked again before the next pair of calls. After a passing comparison a and
    // b hold equal bits, so without this a second routine that wrote nothing in both groups would
    // pass on the first one's results.
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, CubicBezierPoint)(&p0, &p1, &p2, &p3, t, &a);
    GK_ROUTINE(kAvx2Table, CubicBezierPoint)(&p0, &p1, &p2, &p3, t, &b);
    EXPECT_SAME_VEC3(a, b, i);
    Vec3 ac[4], bc[4];
    MarkUnwritten(&ac, &bc);
    GK_ROUTINE(kSse2Table, QuadraticToCubicControls)(&p0, &p1, &p2, &ac[0], &ac[1], &ac[2], &ac[3]);
    GK_ROUTINE(kAvx2Table, QuadraticToCubicControls)(&p0, &p1, &p2, &bc[0], &bc[1], &bc[2], &bc[3]);
    for (int k = 0; k < 4; ++k) EXPECT_SAME_VEC3(ac[k], bc[k], i);
  }
}

TEST_F(MotionDifferential, Ballistics) {
  BitSource bits(0x7102);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 position = bits.MixedVec3(), velocity = bits.MixedVec3(), acceleration = bits.MixedVec3();
    const float t = bits.Mixed();
    Vec3 a, b;
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, BallisticPosition)(&position, &velocity, &acceleration, t, &a);
    GK_ROUTINE(kAvx2Table, BallisticPosition)(&position, &velocity, &acceleration, t, &b);
    EXPECT_SAME_VEC3(a, b, i);
    const float speed = bits.Mixed(), gravity = bits.Mixed(), speedScale = bits.Mixed(), height = bits.Mixed(),
                offset = bits.Mixed();
    // The two start values differ on purpose: if neither group wrote its output, -1 would be
    // compared with -2 and the round would fail.
    float fa = -1, fb = -2;
    GK_ROUTINE(kSse2Table, BallisticFlightTime)(speed, gravity, speedScale, height, offset, &fa);
    GK_ROUTINE(kAvx2Table, BallisticFlightTime)(speed, gravity, speedScale, height, offset, &fb);
    EXPECT_SAME_FLOAT(fa, fb, i);
  }
}

TEST_F(MotionDifferential, ClampedExtentOffset) {
  BitSource bits(0x7103);
  for (int i = 0; i < kRounds; ++i) {
    const float fraction = bits.Mixed(), full = bits.Mixed(), requested = bits.Mixed();
    const Vec3 axis = bits.MixedVec3();
    Vec3 oa, ob;
    MarkUnwritten(&oa, &ob);
    // As with the flight time, each pair starts from unequal values, so a scalar output that both
    // groups leave alone shows up as a mismatch.
    float sa = -1, sb = -2, ea = -1, eb = -2;
    GK_ROUTINE(kSse2Table, ClampedExtentOffset)(fraction, full, requested, &axis, &oa, &sa, &ea);
    GK_ROUTINE(kAvx2Table, ClampedExtentOffset)(fraction, full, requested, &axis, &ob, &sb, &eb);
    EXPECT_SAME_VEC3(oa, ob, i);
    EXPECT_SAME_FLOAT(sa, sb, i);
    EXPECT_SAME_FLOAT(ea, eb, i);
  }
}

TEST_F(MotionDifferential, Falloff) {
  BitSource bits(0x7104);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 from = bits.MixedVec3(), to = bits.MixedVec3();
    const float range = bits.Mixed(), scale = bits.Mixed(), minValue = bits.Mixed(), maxValue = bits.Mixed(),
                value = bits.Mixed();
    float a, b;
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, PointFalloff)(&from, &to, range, scale, minValue, maxValue, &a);
    GK_ROUTINE(kAvx2Table, PointFalloff)(&from, &to, range, scale, minValue, maxValue, &b);
    EXPECT_SAME_FLOAT(a, b, i);
    // Both falloff routines share a and b, so these are marked afresh here too. The two calls
    // reuse the same scale, range and limits but take them in a different order, which matters
    // when an argument is added or moved.
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, ValueFalloff)(scale, value, range, minValue, maxValue, &a);
    GK_ROUTINE(kAvx2Table, ValueFalloff)(scale, value, range, minValue, maxValue, &b);
    EXPECT_SAME_FLOAT(a, b, i);
  }
}

TEST_F(MotionDifferential, WalkPathSegment) {
  BitSource bits(0x7105);
  for (int i = 0; i < kRounds; ++i) {
    const float budget = bits.Mixed();
    const uint8_t flag = bits.NextFlag();
    // One round in eight uses the start point as the end point as well, giving a segment of length
    // zero, which independent draws would hardly ever produce. Declarators are initialised in
    // order, so start already has its value when end refers to it.
    const Vec3 limit = bits.MixedVec3(), start = bits.MixedVec3(), end = bits.Below(8) ? bits.MixedVec3() : start;
    const float travelled = bits.Mixed();
    // The end point and the travelled distance go in through the same pointers that bring results
    // back. Each group therefore gets its own copy of identical inputs; sharing one copy would
    // feed the first group's result to the second, and unequal markers would make the inputs
    // differ.
    Vec3 ea = end, eb = end;
    float ta = travelled, tb = travelled;
    const uint8_t ra = GK_ROUTINE(kSse2Table, WalkPathSegment)(budget, flag, &limit, &start, &ea, &ta);
    const uint8_t rb = GK_ROUTINE(kAvx2Table, WalkPathSegment)(budget, flag, &limit, &start, &eb, &tb);
    EXPECT_EQ(ra, rb) << "round " << i;
    EXPECT_SAME_VEC3(ea, eb, i);
    EXPECT_SAME_FLOAT(ta, tb, i);
  }
}

TEST_F(MotionDifferential, Scaling) {
  BitSource bits(0x7106);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 base = bits.MixedVec3(), current = bits.MixedVec3(), reference = bits.MixedVec3(),
               span = bits.MixedVec3(), low = bits.MixedVec3(), high = bits.MixedVec3(), direction = bits.MixedVec3();
    const uint8_t clamp = bits.NextFlag();
    const float sensitivity = bits.Mixed(), deadZone = bits.Mixed(), f1 = bits.Mixed(), f2 = bits.Mixed(),
                f3 = bits.Mixed();
    Vec3 a, b;
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, ScaleByLengthRatio)(&base, &current, &reference, &span, clamp, sensitivity, deadZone, &low,
                                               &high, &a);
    GK_ROUTINE(kAvx2Table, ScaleByLengthRatio)(&base, &current, &reference, &span, clamp, sensitivity, deadZone, &low,
                                               &high, &b);
    EXPECT_SAME_VEC3(a, b, i);
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, ScaleByStep)(&current, &direction, clamp, &low, &high, f1, f2, f3, &a);
    GK_ROUTINE(kAvx2Table, ScaleByStep)(&current, &direction, clamp, &low, &high, f1, f2, f3, &b);
    EXPECT_SAME_VEC3(a, b, i);
  }
}

TEST_F(MotionDifferential, ConstrainToAxes) {
  BitSource bits(0x7107);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 point = bits.MixedVec3();
    const Pose pose = MixedPose(bits);
    const int32_t space = static_cast<int32_t>(bits.Below(5)) - 1;  // -1 to 3
    const uint8_t x = bits.NextFlag(), y = bits.NextFlag(), z = bits.NextFlag();
    Vec3 a, b;
    MarkUnwritten(&a, &b);
    GK_ROUTINE(kSse2Table, ConstrainToAxes)(&point, &pose, space, x, y, z, &a);
    GK_ROUTINE(kAvx2Table, ConstrainToAxes)(&point, &pose, space, x, y, z, &b);
    EXPECT_SAME_VEC3(a, b, i);
  }
}

// What one group did with an aim: its output and the slerp calls it made.
struct AimResult {
  Vec3 out;
  std::vector<host::SlerpCall> calls;
};

// Runs one group's aim and gathers everything the comparison needs. Both groups go through this
// one function with the same arguments, and the array reference fixes the number of scalars at six
// at compile time.
template <class Fn>
AimResult RunAim(Fn aim, const Vec3& origin, const Vec3& target, const Vec3& velocity, const float (&scalars)[6]) {
  // The host's call log outlives a single aim, so it is emptied first; otherwise the second
  // group's result would also contain the first group's calls.
  host::ClearSlerpCalls();
  AimResult result{{-1, -1, -1}, {}};
  aim(&origin, &target, &velocity, scalars[0], scalars[1], scalars[2], scalars[3], scalars[4], scalars[5],
      &result.out);
  // The calls are kept in the result's own vector because the next RunAim clears the log before
  // the two results are compared.
  result.calls = host::SlerpCalls();
  return result;
}

TEST_F(MotionDifferential, AimBallisticVelocity) {
  host::UseHostEngine();
  BitSource bits(0x7108);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 origin = bits.MixedVec3(), target = bits.MixedVec3();
    // Often roughly towards the target, so that the blend is reached.
    Vec3 velocity = bits.MixedVec3();
    if (bits.Below(2) == 0) {
      // The velocity is the offset to the target times k, plus a small disturbance. With origin.x
      // 1, target.x 4 and k 2, the x part is 3 * 2 = 6 plus one Unit() draw; y gets eight times
      // such a draw and z none.
      const float k = bits.Unit() * 4;
      velocity = {(target.x - origin.x) * k + bits.Unit(), (target.y - origin.y) * k + bits.Unit() * 8,
                  (target.z - origin.z) * k};
    }
    // One draw decides for all six scalars together. If each were chosen separately, only about
    // one round in 64 would have six ordinary values, and the paths that need them all would
    // rarely run.
    const bool ordinary = bits.Below(2) == 0;
    const float scalars[6] = {ordinary ? bits.Unit() * 20 : bits.Mixed(), ordinary ? bits.Unit() * 90 : bits.Mixed(),
                              ordinary ? bits.Unit() : bits.Mixed(),      ordinary ? bits.Unit() * 3 : bits.Mixed(),
                              ordinary ? bits.Unit() : bits.Mixed(),      ordinary ? 0.001f : bits.Mixed()};
    const AimResult a = RunAim(GK_ROUTINE(kSse2Table, AimBallisticVelocity), origin, target, velocity, scalars);
    const AimResult b = RunAim(GK_ROUTINE(kAvx2Table, AimBallisticVelocity), origin, target, velocity, scalars);
    EXPECT_SAME_VEC3(a.out, b.out, i);
    // The loop below indexes both logs by the first one's size, so unequal sizes must end the test
    // here, before an element that does not exist is read.
    ASSERT_EQ(a.calls.size(), b.calls.size()) << "round " << i;
    ASSERT_LE(a.calls.size(), 1u) << "round " << i;
    for (size_t k = 0; k < a.calls.size(); ++k) {
      EXPECT_SAME_VEC3(a.calls[k].a, b.calls[k].a, i);
      EXPECT_SAME_VEC3(a.calls[k].b, b.calls[k].b, i);
      EXPECT_SAME_FLOAT(a.calls[k].t, b.calls[k].t, i);
      // The output passed to the slerp must hold positive zeros on entry; as bits are compared, a
      // negative zero would fail too. The parentheses keep the commas of the braced value inside
      // one macro argument.
      EXPECT_SAME_VEC3((Vec3{0, 0, 0}), a.calls[k].outOnEntry, i);
    }
  }
}

}  // namespace
