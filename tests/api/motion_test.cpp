// The motion routines through their hash entries. Every argument gets a
// value of its own, so an argument that arrives in another place (on
// Windows, those past the fourth travel on the stack) changes the result.
#include <gtest/gtest.h>

#include <vector>

#include "host/loaded_library.h"
#include "host/vector_slerp.h"
#include "support/bits.h"

namespace {

using gk::Pose;
using gk::Vec3;
using host::Entry;
using gk::test::FromBits;

TEST(MotionEntries, BezierPoints) {
  const Vec3 p0{0.3f, -1.7f, 2.9f}, p1{5.1f, 0.2f, -3.3f}, p2{-2.2f, 4.4f, 1.1f}, p3{7.5f, -0.9f, 0.6f};
  Vec3 out{};
  Entry<gk::QuadraticBezierPointFn>(gk::kQuadraticBezierPointHash)(&p0, &p1, &p2, 0.1f, &out);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x3F91CAC0), FromBits(0xBFA60418), FromBits(0x3FE20C4A)}), out);
  Entry<gk::CubicBezierPointFn>(gk::kCubicBezierPointHash)(&p0, &p1, &p2, &p3, 0.3f, &out);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x4008E076), FromBits(0x3E9FF2E4), FromBits(0xBE722D0C)}), out);

  Vec3 c0{}, c1{}, c2{}, c3{};
  Entry<gk::QuadraticToCubicControlsFn>(gk::kQuadraticToCubicControlsHash)(&p0, &p1, &p2, &c0, &c1, &c2, &c3);
  EXPECT_VEC3_BITS(p0, c0);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x405FFFFF), FromBits(0xBEDDDDDC), FromBits(0xBF9DDDDC)}), c1);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x402AAAAB), FromBits(0x3FCCCCCC), FromBits(0xBFEAAAAB)}), c2);
  EXPECT_VEC3_BITS(p2, c3);
}

TEST(MotionEntries, Ballistics) {
  const Vec3 position{1, 2, 3}, velocity{4, 5, 6}, acceleration{0, -10, 0};
  Vec3 out{};
  Entry<gk::BallisticPositionFn>(gk::kBallisticPositionHash)(&position, &velocity, &acceleration, 0.1f, &out);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x3FB33333), FromBits(0x401CCCCD), FromBits(0x40666666)}), out);

  const auto flightTime = Entry<gk::BallisticFlightTimeFn>(gk::kBallisticFlightTimeHash);
  struct Case {
    float speed, gravity, speedScale, height, timeOffset, expected;
  } cases[] = {
      {5, 10, 2, 15, 0.5f, 3.5f},   // v = 10: (sqrt(300 + 100) + 10) / 10 + 0.5
      {5, 10, 2, 0, 0.25f, 2.25f},  // on the level: 2 v / g + 0.25
      {5, 10, 2, -1, 0.75f, 0.75f}, // below the level
      {5, 10, 2, 15, -4, 0},
  };
  for (const Case& c : cases) {
    float time = -1;
    flightTime(c.speed, c.gravity, c.speedScale, c.height, c.timeOffset, &time);
    EXPECT_BITS(c.expected, time) << "height " << c.height << " offset " << c.timeOffset;
  }
}

TEST(MotionEntries, ClampedExtentOffset) {
  const Vec3 axis{1, -2, 4};
  Vec3 offset{};
  float span = -1, extent = -1;
  Entry<gk::ClampedExtentOffsetFn>(gk::kClampedExtentOffsetHash)(0.25f, 2, 1, &axis, &offset, &span, &extent);
  EXPECT_BITS(1.0f, extent);
  EXPECT_BITS(0.75f, span);
  EXPECT_VEC3_BITS((Vec3{1.25f, -2.5f, 5}), offset);
}

TEST(MotionEntries, Falloff) {
  const Vec3 from{1, 1, 1}, to{3, 1, 1};  // squared distance 4
  float out = -1;
  // r = 0.25: (1 - r) 2 = 1.5, times scale 10.
  Entry<gk::PointFalloffFn>(gk::kPointFalloffHash)(&from, &to, 16, 10, 0.5f, 2, &out);
  EXPECT_BITS(15.0f, out);
  Entry<gk::PointFalloffFn>(gk::kPointFalloffHash)(&from, &to, 16, 10, 2, 0.5f, &out);
  EXPECT_BITS(20.0f, out);
  // r = 0.5: (1 - r) 3 = 1.5, times scale 4.
  Entry<gk::ValueFalloffFn>(gk::kValueFalloffHash)(4, 1, 2, 0.25f, 3, &out);
  EXPECT_BITS(6.0f, out);
  Entry<gk::ValueFalloffFn>(gk::kValueFalloffHash)(4, 1, 2, 3, 0.25f, &out);
  EXPECT_BITS(12.0f, out);
}

TEST(MotionEntries, WalkPathSegment) {
  const auto walk = Entry<gk::WalkPathSegmentFn>(gk::kWalkPathSegmentHash);
  const Vec3 limit{0, 2, 0}, start{0, 0, 0};
  Vec3 end{4, 0, 0};
  float travelled = 0.5f;
  // Pulled in to length 2, then the budget 1.5 ends half way along it.
  EXPECT_EQ(1, walk(1.5f, 1, &limit, &start, &end, &travelled));
  EXPECT_VEC3_BITS((Vec3{1, 0, 0}), end);
  EXPECT_BITS(2.5f, travelled);
  end = {4, 0, 0};
  travelled = 0.5f;
  EXPECT_EQ(0, walk(4.5f, 2, &limit, &start, &end, &travelled));
  EXPECT_VEC3_BITS((Vec3{4, 0, 0}), end);
  EXPECT_BITS(4.5f, travelled);
  // The zero-length segment on which the budget ends: its start.
  const Vec3 point{1, 2, 3};
  end = point;
  travelled = 5;
  EXPECT_EQ(1, walk(4, 0, nullptr, &point, &end, &travelled));
  EXPECT_VEC3_BITS(point, end);
}

TEST(MotionEntries, ScaleByLengthRatio) {
  const auto scale = Entry<gk::ScaleByLengthRatioFn>(gk::kScaleByLengthRatioHash);
  const Vec3 base{1, 2, 3}, current{7, 8, 9}, shortSpan{1, 0, 0}, longSpan{0, 2, 0};
  const Vec3 low{0.1f, 0.1f, 0.1f}, high{5, 5, 5}, lowHit{0.9f, 0.1f, -0.1f}, highHit{1, 5, -5};
  Vec3 out{};
  // Ratio 2: e = (2 - 1) 0.5 - 0.25 = 0.25, base times 1.25.
  scale(&base, &current, &shortSpan, &longSpan, 1, 0.5f, 0.25f, &low, &high, &out);
  EXPECT_VEC3_BITS((Vec3{1.25f, 2.5f, 3.75f}), out);
  scale(&base, &current, &shortSpan, &longSpan, 1, 0.5f, 0.25f, &low, &highHit, &out);
  EXPECT_VEC3_BITS(highHit, out);
  scale(&base, &current, &shortSpan, &longSpan, 0, 0.5f, 0.25f, &low, &highHit, &out);
  EXPECT_VEC3_BITS((Vec3{1.25f, 2.5f, 3.75f}), out);
  // Ratio 0.5: e = 0.25, base divided by 1.25.
  scale(&base, &current, &longSpan, &shortSpan, 1, 0.5f, 0.25f, &lowHit, &high, &out);
  EXPECT_VEC3_BITS(lowHit, out);
  // Inside the dead zone: the current scale.
  scale(&base, &current, &shortSpan, &longSpan, 1, 0.5f, 0.75f, &low, &high, &out);
  EXPECT_VEC3_BITS(current, out);
}

TEST(MotionEntries, ScaleByStep) {
  const auto step = Entry<gk::ScaleByStepFn>(gk::kScaleByStepHash);
  const Vec3 current{1, 2, 3}, direction{0.5f, -1, 2};
  const Vec3 low{0.1f, 0.1f, 0.1f}, high{2, 7, 7}, highHit{2, 7, 5};
  Vec3 out{};
  // s = (2 0.5) 1.5 = 1.5: c = (1.75, 0.5, 6).
  step(&current, &direction, 1, &low, &high, 2, 0.5f, 1.5f, &out);
  EXPECT_VEC3_BITS((Vec3{1.75f, 0.5f, 6}), out);
  step(&current, &direction, 1, &low, &highHit, 2, 0.5f, 1.5f, &out);
  EXPECT_VEC3_BITS(highHit, out);
  // s = -1.5: c = (0.25, 3.5, 0), z under the lower limit.
  step(&current, &direction, 1, &low, &high, 2, 0.5f, -1.5f, &out);
  EXPECT_VEC3_BITS(low, out);
  step(&current, &direction, 2, &low, &high, 2, 0.5f, -1.5f, &out);
  EXPECT_VEC3_BITS((Vec3{0.25f, 3.5f, 0}), out);
  // (1e30 1e30) 0 is NaN, and an unclamped NaN becomes 0.
  step(&current, &direction, 0, &low, &high, 1e30f, 1e30f, 0, &out);
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), out);
}

TEST(MotionEntries, ConstrainToAxes) {
  const auto constrain = Entry<gk::ConstrainToAxesFn>(gk::kConstrainToAxesHash);
  const Pose pose{{0.5f, 1.0f, -0.75f}, {0.2f, 0.3f, 0.1f, 0.9273618f}};
  const Vec3 point{1.5f, -2.25f, 4.0f};
  struct Case {
    int32_t space;
    uint8_t x, y, z;
    Vec3 expected;
  } cases[] = {
      {0, 1, 0, 0, {FromBits(0xBFCEED2E), FromBits(0x3E4464F8), FromBits(0x3F1DC716)}},
      {0, 0, 3, 2, {FromBits(0x3F0FD04D), FromBits(0x3E1A7BF4), FromBits(0xBF940B23)}},
      {0, 0, 0, 0xFF, {FromBits(0x40638284), FromBits(0xBF17B83A), FromBits(0x404293CB)}},
      {1, 1, 0, 1, {1.5f, 1, 4}},
      {1, 0, 1, 0, {FromBits(0x3F0FD04D), -2.25f, FromBits(0xBF940B23)}},
      {2, 1, 1, 0, {1.5f, -2.25f, -0.75f}},
      {3, 1, 1, 1, {0.5f, 1, -0.75f}},
  };
  for (const Case& c : cases) {
    Vec3 out{};
    constrain(&point, &pose, c.space, c.x, c.y, c.z, &out);
    EXPECT_VEC3_BITS(c.expected, out) << "space " << c.space << " flags " << int(c.x) << int(c.y) << int(c.z);
  }
}

TEST(MotionEntries, AimBallisticVelocity) {
  const auto aim = Entry<gk::AimBallisticVelocityFn>(gk::kAimBallisticVelocityHash);
  const Vec3 origin{1, 2, 3}, target{-4, 2.5f, 9}, velocity{-3, 4, 5};
  Vec3 out{};
  // Each value in its place: gravity 9.81, maxAngle 45, minSpeed 1,
  // maxSpeedFactor 1.5, blend 1 (the slerp then answers the launch direction
  // exactly), epsilon 0.001.
  host::ClearSlerpCalls();
  aim(&origin, &target, &velocity, 9.81f, 45, 1, 1.5f, 1, 0.001f, &out);
  std::vector<host::SlerpCall> calls = host::SlerpCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_VEC3_BITS((Vec3{FromBits(0xBED93924), FromBits(0x3F10D0C3), FromBits(0x3F3504F4)}), calls[0].a);
  const Vec3 launch{FromBits(0xBEE7C57F), FromBits(0x3F3504F3), FromBits(0x3F0B101A)};
  EXPECT_VEC3_BITS(launch, calls[0].b);
  EXPECT_BITS(1.0f, calls[0].t);
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), calls[0].outOnEntry);
  // At blend 1 the length is the launch speed.
  const float length = FromBits(0x4110C2F7);
  EXPECT_VEC3_BITS((Vec3{launch.x * length, launch.y * length, launch.z * length}), out);

  host::ClearSlerpCalls();
  aim(&origin, &target, &velocity, 9.81f, 45, 1, 1.5f, 0.375f, 0.001f, &out);
  calls = host::SlerpCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_BITS(0.375f, calls[0].t);

  // maxAngle 30 is below the 31.9 degrees between velocity and target.
  host::ClearSlerpCalls();
  aim(&origin, &target, &velocity, 9.81f, 30, 1, 1.5f, 1, 0.001f, &out);
  EXPECT_VEC3_BITS(velocity, out);
  // minSpeed 8 is above |velocity| = 7.07.
  aim(&origin, &target, &velocity, 9.81f, 45, 8, 1.5f, 1, 0.001f, &out);
  EXPECT_VEC3_BITS(velocity, out);
  // epsilon 10 is above gravity: straight at the target with the speed kept.
  aim(&origin, &target, &velocity, 9.81f, 45, 1, 1.5f, 1, 10, &out);
  EXPECT_VEC3_BITS((Vec3{FromBits(0xC0908FAF), FromBits(0x3EE74C4B), FromBits(0x40AD7938)}), out);
  EXPECT_TRUE(host::SlerpCalls().empty());
  // A target above 45 degrees, aimed at directly, leaves the velocity unchanged.
  const Vec3 steep{2, 9, 4}, atSteep{1, 7, 1};
  aim(&origin, &steep, &atSteep, 9.81f, 45, 1, 1.5f, 1, 0.001f, &out);
  EXPECT_VEC3_BITS(atSteep, out);
  EXPECT_TRUE(host::SlerpCalls().empty());
}

}  // namespace
