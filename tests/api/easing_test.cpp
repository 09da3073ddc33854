// Easing, tolerance and ratio routines through their exported entries only,
// as game code reaches them: every argument must arrive in its place (also
// those past the fourth, which the Windows convention passes on the stack),
// and both builds must compute the same bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "gamekernels/entries.h"
#include "host/loaded_library.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/digest.h"

namespace {

using gk::Quat;
using gk::Vec3;
using gk::test::FromBits;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kLinear = FromBits(0x3C360B61);     // shape 1/90: the linear ramp
const float kQuadratic = FromBits(0x3CB60B61);  // shape 2/90: the quadratic ease-out

template <class Fn>
Fn Entry(const char* hash) {
  const Fn entry = host::Entry<Fn>(hash);
  if (!entry) {
    std::fprintf(stderr, "no export %s\n", hash);
    std::abort();
  }
  return entry;
}

TEST(EasingEntries, ShapedEase) {
  const auto ease = Entry<gk::ShapedEaseFn>(gk::kShapedEaseHash);
  EXPECT_BITS(0.5f, ease(0.5f, kLinear));
  EXPECT_BITS(7.0f / 16, ease(0.25f, kQuadratic));
  EXPECT_BITS(121.0f / 256, ease(0.25f, 0.1f));
  EXPECT_BITS(0.0f, ease(0.5f, -1.0f));
  EXPECT_BITS(1.0f, ease(2.0f, -1.0f));
  EXPECT_BITS(13.0f / 16, ease(0.5f, kNaN));
}

TEST(EasingEntries, EasedMoveTowardsTakesEveryArgumentInPlace) {
  const auto move = Entry<gk::EasedMoveTowardsFn>(gk::kEasedMoveTowardsHash);
  // Distance 13 over range 52 on the ease-out: e = 7/16.
  const Vec3 from{1, 2, 3}, to{4, 6, 15};
  Vec3 result{-7, -7, -7};
  EXPECT_EQ(&result, move(&from, &to, kQuadratic, 52, &result));
  EXPECT_VEC3_BITS((Vec3{2.3125f, 3.75f, 8.25f}), result);
  // Written over its own from.
  Vec3 inPlace = from;
  EXPECT_EQ(&inPlace, move(&inPlace, &to, kQuadratic, 52, &inPlace));
  EXPECT_VEC3_BITS((Vec3{2.3125f, 3.75f, 8.25f}), inPlace);
}

TEST(EasingEntries, EasedRotateFromNearerTakesEveryArgumentInPlace) {
  const auto rotate = Entry<gk::EasedRotateFromNearerFn>(gk::kEasedRotateFromNearerHash);
  // Both starts are 180 degrees from the target; fromB has the smaller share
  // of its limit (180/360 against 180/90) and turns half way, its shape
  // 0.5 x 2/90 being the linear ramp.
  const Quat fromA{1, 0, 0, 0}, target{0, 0, 0, 1}, fromB{0, 1, 0, 0};
  Quat result{-7, -7, -7, -7};
  rotate(&fromA, &target, &fromB, 0.5f, 90, 360, kQuadratic, &result);
  const float half = FromBits(0x3F3504F3);  // sin 45 degrees
  EXPECT_QUAT_BITS((Quat{0, half, 0, half}), result);
  // The limits decide which start is used.
  rotate(&fromA, &target, &fromB, 0.5f, 360, 90, kQuadratic, &result);
  EXPECT_QUAT_BITS((Quat{half, 0, 0, half}), result);
}

TEST(EasingEntries, EasedFollowPoseTakesEveryArgumentInPlace) {
  const auto follow = Entry<gk::EasedFollowPoseFn>(gk::kEasedFollowPoseHash);
  // A quarter of the distance range and a quarter of the angle range (180
  // of 720 degrees) on the linear ramp.
  const Vec3 fromPosition{1, 2, 3}, toPosition{4, 6, 15};
  const Quat fromRotation{0, 0, 0, 1}, toRotation{0, 0, 1, 0};
  Vec3 position{-7, -7, -7};
  Quat rotation{-7, -7, -7, -7};
  follow(&fromPosition, &fromRotation, &toPosition, &toRotation, kLinear, 52, 720, &position, &rotation);
  EXPECT_VEC3_BITS((Vec3{1.75f, 3, 6}), position);
  // sin 67.5 and sin 22.5 degrees as the weights of the two ends.
  EXPECT_QUAT_BITS((Quat{0, 0, FromBits(0x3EC3EF16), FromBits(0x3F6C835E)}), rotation);
}

TEST(GeometryEntries, ToleranceTests) {
  const auto within = Entry<gk::WithinToleranceFn>(gk::kWithinToleranceHash);
  const auto withinAlt = Entry<gk::WithinToleranceAltFn>(gk::kWithinToleranceAltHash);
  const auto distance = Entry<gk::WithinDistanceFn>(gk::kWithinDistanceHash);
  const Vec3 origin{0, 0, 0}, half{0.5f, 0, 0}, p{3, 4, 0};
  for (const auto test : {within, withinAlt}) {
    EXPECT_EQ(0, test(&origin, &half, 0.5f));
    EXPECT_EQ(1, test(&origin, &half, FromBits(0x3F000001)));
    EXPECT_EQ(0, test(&origin, &origin, 0.0f));
  }
  EXPECT_EQ(0, distance(&origin, &p, 5));
  EXPECT_EQ(1, distance(&origin, &p, FromBits(0x40A00001)));
  EXPECT_EQ(1, distance(&origin, &p, -6));
}

TEST(GeometryEntries, BeyondInterpolatedRadiusTakesEveryArgumentInPlace) {
  const auto beyond = Entry<gk::BeyondInterpolatedRadiusFn>(gk::kBeyondInterpolatedRadiusHash);
  // Distance 5 against R between 2 and 10: each case fails if two of the
  // six arguments trade places.
  const Vec3 a{0, 0, 0}, b{3, 4, 0};
  EXPECT_EQ(1, beyond(&a, &b, 2, 10, 1, 4));   // R = 4
  EXPECT_EQ(0, beyond(&a, &b, 2, 10, 5, 4));   // R = 10
  EXPECT_EQ(1, beyond(&a, &b, 2, 10, -1, 4));  // R = 2
  EXPECT_EQ(0, beyond(&a, &b, 2, 10, 1, 0));   // R = 10
  EXPECT_EQ(1, beyond(&a, &b, 2, 10, -1, 0));  // R = 2
  EXPECT_EQ(0, beyond(&a, &b, 10, 2, 1, 4));   // R = 8
  EXPECT_EQ(0, beyond(&a, &b, 5, 5, 1, 4));    // R = 5: not beyond
  EXPECT_EQ(1, beyond(&a, &b, 4, 5, 1, 4));    // R = 4.25
  EXPECT_EQ(0, beyond(&b, &b, 0, 0, 1, 4));    // no distance
}

TEST(GeometryEntries, DivideByLargestRatioTakesEveryArgumentInPlace) {
  const auto divide = Entry<gk::DivideByLargestRatioFn>(gk::kDivideByLargestRatioHash);
  // Ratios a / (b + 1) = (1, 0.5, 0.5).
  const Vec3 a{2, 1, 1}, b{1, 1, 1}, c{4, 6, 8};
  Vec3 out{-7, -7, -7};
  divide(&a, &b, &c, 1, &out);
  EXPECT_VEC3_BITS((Vec3{4, 6, 8}), out);
  divide(&a, &b, &c, 0, &out);
  EXPECT_VEC3_BITS((Vec3{2, 3, 4}), out);
  divide(&b, &a, &c, 1, &out);
  EXPECT_VEC3_BITS((Vec3{8, 12, 16}), out);
}

TEST(GeometryEntries, ThresholdedRatios) {
  const auto ratio = Entry<gk::ThresholdedRatioFn>(gk::kThresholdedRatioHash);
  const auto ratioAlt = Entry<gk::ThresholdedRatioAltFn>(gk::kThresholdedRatioAltHash);
  const Vec3 a{2, 5, 1}, b{1, 5, 4};
  for (const auto entry : {ratio, ratioAlt}) {
    Vec3 out{-7, -7, -7};
    entry(&a, &b, &out, 0.5f);
    EXPECT_VEC3_BITS((Vec3{2, 0, 0.25f}), out);
    entry(&a, &b, &out, -1);
    EXPECT_VEC3_BITS((Vec3{2, 1, 0.25f}), out);
  }
  Vec3 inPlace = a;
  ratio(&inPlace, &b, &inPlace, 0.5f);
  EXPECT_VEC3_BITS((Vec3{2, 0, 0.25f}), inPlace);
}

TEST(GeometryEntries, ScaledHalfExtent) {
  const auto extent = Entry<gk::ScaledHalfExtentFn>(gk::kScaledHalfExtentHash);
  const Vec3 a{1, 1, 1}, size{1, 3, 1}, twice{2, 1, 1}, fourTimes{4, 1, 1}, zeroX{0, 1, 1};
  EXPECT_BITS(1.75f, extent(&a, &twice, &size, 0.25f));
  EXPECT_BITS(2.25f, extent(&a, &fourTimes, &size, 0.25f));
  EXPECT_BITS(0.25f, extent(&fourTimes, &a, &size, -1.25f));
  EXPECT_BITS(std::numeric_limits<float>::infinity(), extent(&zeroX, &twice, &size, 0.25f));
}

// Quaternions for the rotation routines: unit ones, near neighbours (for the
// close-rotation and straight-blend thresholds) and arbitrary bits.
Quat NextRotation(gk::test::BitSource& source, const Quat& near) {
  switch (source.Below(4)) {
    case 0: return source.UnitQuat();
    case 1: return {near.x, near.y, near.z, -near.w};
    case 2: {
      const float step = source.Unit() * 0.05f;
      return {near.x + step, near.y - step, near.z, near.w};
    }
    default: return source.NextQuat();
  }
}

// One digest over all twelve entries on seeded inputs; the Linux and the
// Windows builds must both reproduce the recorded value. Record a new value
// only for a deliberate change of results.
TEST(EasingEntries, OutputDigestMatchesRecordedValue) {
  const auto ease = Entry<gk::ShapedEaseFn>(gk::kShapedEaseHash);
  const auto move = Entry<gk::EasedMoveTowardsFn>(gk::kEasedMoveTowardsHash);
  const auto rotate = Entry<gk::EasedRotateFromNearerFn>(gk::kEasedRotateFromNearerHash);
  const auto follow = Entry<gk::EasedFollowPoseFn>(gk::kEasedFollowPoseHash);
  const auto within = Entry<gk::WithinToleranceFn>(gk::kWithinToleranceHash);
  const auto withinAlt = Entry<gk::WithinToleranceAltFn>(gk::kWithinToleranceAltHash);
  const auto distance = Entry<gk::WithinDistanceFn>(gk::kWithinDistanceHash);
  const auto beyond = Entry<gk::BeyondInterpolatedRadiusFn>(gk::kBeyondInterpolatedRadiusHash);
  const auto divide = Entry<gk::DivideByLargestRatioFn>(gk::kDivideByLargestRatioHash);
  const auto ratio = Entry<gk::ThresholdedRatioFn>(gk::kThresholdedRatioHash);
  const auto ratioAlt = Entry<gk::ThresholdedRatioAltFn>(gk::kThresholdedRatioAltHash);
  const auto extent = Entry<gk::ScaledHalfExtentFn>(gk::kScaledHalfExtentHash);

  gk::test::BitSource source(0x6561736Eull);
  gk::test::OutputDigest digest;
  for (int i = 0; i < 4000; ++i) {
    const float t = source.Below(2) ? source.Unit() : source.Next();
    const float s = source.Below(2) ? source.Unit() * 0.04f : source.Next();
    digest.Add(ease(t, s));

    const Vec3 from = source.NextVec3(), to = source.Below(2) ? source.OrdinaryVec3() : source.NextVec3();
    const float range = source.Next();
    Vec3 moved;
    move(&from, &to, s, range, &moved);
    digest.Add(moved);

    const Quat target = source.Below(2) ? source.UnitQuat() : source.NextQuat();
    const Quat fromA = NextRotation(source, target), fromB = NextRotation(source, target);
    // Each draw in its own declarator: the order of evaluation of function
    // arguments differs between compilers, the order of declarators does not.
    const float shapeScale = source.Next(), limitA = source.Next(), limitB = source.Next();
    const float shapeFactor = source.Next(), distanceRange = source.Next(), angleRange = source.Next();
    Quat turned;
    rotate(&fromA, &target, &fromB, shapeScale, limitA, limitB, shapeFactor, &turned);
    digest.Add(turned);
    Vec3 followedPosition;
    Quat followedRotation;
    follow(&from, &fromA, &to, &target, s, distanceRange, angleRange, &followedPosition, &followedRotation);
    digest.Add(followedPosition);
    digest.Add(followedRotation);

    const Vec3 a = source.NextVec3(), b = source.Below(2) ? a : source.NextVec3(), c = source.NextVec3();
    const float limit = source.Next();
    digest.AddBits(static_cast<uint32_t>(within(&a, &b, limit)));
    digest.AddBits(static_cast<uint32_t>(withinAlt(&a, &b, limit)));
    digest.AddBits(static_cast<uint32_t>(distance(&a, &b, limit)));
    const float radius0 = source.Next(), radius1 = source.Next(), numerator = source.Next();
    const float denominator = source.Below(4) ? source.Next() : 0.0f;
    digest.AddBits(static_cast<uint32_t>(beyond(&a, &b, radius0, radius1, numerator, denominator)));

    const float offset = source.Next(), margin = source.Next();
    Vec3 out;
    divide(&a, &b, &c, offset, &out);
    digest.Add(out);
    ratio(&a, &b, &out, limit);
    digest.Add(out);
    ratioAlt(&a, &b, &out, limit);
    digest.Add(out);
    digest.Add(extent(&a, &b, &c, margin));
  }
  EXPECT_EQ(0x3BDC33DC6157AF4Cull, digest.value()) << std::hex << "digest 0x" << digest.value();
}

}  // namespace
