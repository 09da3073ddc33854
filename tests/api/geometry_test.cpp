// The geometry and pose routines through the built library's entries only:
// the cases show that every argument (also past the fourth, on the stack
// under the Windows convention) reaches the routine, and a digest over
// seeded inputs ties the Linux and the Windows builds to the same bits.
#include <gtest/gtest.h>

#include <cmath>

#include "host/loaded_library.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/digest.h"

namespace {

using gk::Pose;
using gk::Quat;
using gk::Vec3;
using host::Entry;
using gk::test::FromBits;

const float kHalfSqrt2 = FromBits(0x3F3504F3);
const Quat kIdentity{0, 0, 0, 1};
const Quat kQuarterY{0, kHalfSqrt2, 0, kHalfSqrt2};

#define GK_ENTRY_OF(name) Entry<gk::name##Fn>(gk::k##name##Hash)

TEST(GeometryEntries, ProjectionAndProducts) {
  const Vec3 a{1, 2, 3}, b{-2, 0.5f, 4}, normal{0, 0, 2};
  for (auto project : {GK_ENTRY_OF(ProjectOnPlane), GK_ENTRY_OF(ProjectOnPlaneAlt)}) {
    Vec3 out;
    project(&a, &normal, &out);
    EXPECT_VEC3_BITS((Vec3{1, 2, 0}), out);
  }
  for (auto doubleCross : {GK_ENTRY_OF(DoubleCross), GK_ENTRY_OF(DoubleCrossAlt)}) {
    Vec3 out;
    doubleCross(&a, &b, &out);
    EXPECT_VEC3_BITS((Vec3{-39, -15, 23}), out);
  }
  for (auto product : {GK_ENTRY_OF(ComponentProduct), GK_ENTRY_OF(ComponentProductAlt)}) {
    Vec3 out;
    product(&a, &b, &out);
    EXPECT_VEC3_BITS((Vec3{-2, 1, 12}), out);
  }
}

TEST(GeometryEntries, Distances) {
  const Vec3 origin{0, 0, 0}, point{3, 4, 0}, direction{2, 0, 0};
  float distance = 0;
  GK_ENTRY_OF(PointLineDistance)(&origin, &point, &direction, &distance);
  EXPECT_BITS(FromBits(0x411D94EC), distance);  // sqrt 97

  // Five arguments: each out-pointer gets its own value.
  const Vec3 from{1, 1, 1}, to{4, 5, 1};
  Vec3 unit;
  float sqrDistance = 0;
  GK_ENTRY_OF(DirectionAndDistance)(&from, &to, &unit, &sqrDistance, &distance);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x3F19999A), FromBits(0x3F4CCCCD), 0}), unit);
  EXPECT_BITS(25.0f, sqrDistance);
  EXPECT_BITS(5.0f, distance);
}

TEST(GeometryEntries, LookRotationsAndAngle) {
  const Vec3 forward{0, 0.6f, 0.8f}, up{0, 1, 0};
  const Quat tilted{FromBits(0xBEA1E89C), 0, -0.0f, FromBits(0x3F72DCEA)};
  for (auto onPlane : {GK_ENTRY_OF(LookRotationOnPlane), GK_ENTRY_OF(LookRotationOnPlaneAlt)}) {
    Quat out;
    onPlane(&forward, &up, &out);
    EXPECT_QUAT_BITS(kIdentity, out);
  }
  for (auto orthoUp : {GK_ENTRY_OF(LookRotationOrthoUp), GK_ENTRY_OF(LookRotationOrthoUpAlt)}) {
    Quat out;
    orthoUp(&forward, &up, &out);
    EXPECT_QUAT_BITS(tilted, out);
  }
  float angle = 0;
  GK_ENTRY_OF(QuatAngleDegrees)(&kIdentity, &kQuarterY, &angle);
  EXPECT_BITS(90.0f, angle);
}

TEST(GeometryEntries, OffsetPose) {
  // Seven arguments, all distinct: the offset is turned by the pose, the
  // rotation loses the turn from fromRotation to toRotation.
  const Vec3 position{1, 2, 3}, offset{1, 0, 0};
  const Quat from{0, 0, 0, 2};
  Vec3 outPosition;
  Quat outRotation;
  GK_ENTRY_OF(OffsetPose)(&position, &kQuarterY, &offset, &from, &kIdentity, &outPosition, &outRotation);
  EXPECT_VEC3_BITS((Vec3{1, 2, 2}), outPosition);
  EXPECT_QUAT_BITS((Quat{0, kHalfSqrt2 * 2, 0, kHalfSqrt2 * 2}), outRotation);
  GK_ENTRY_OF(OffsetPose)(&position, &kIdentity, &offset, &kIdentity, &kQuarterY, &outPosition, &outRotation);
  EXPECT_VEC3_BITS((Vec3{2, 2, 3}), outPosition);
  EXPECT_QUAT_BITS((Quat{0, -FromBits(0x3F3504F4), 0, FromBits(0x3F3504F4)}), outRotation);
}

TEST(GeometryEntries, PivotAlignedPosition) {
  // Nine arguments; the 32-bit flag counts by its lowest bit only.
  const Vec3 origin{10, 0, 0}, scale{2, 2, 2}, offset{1, 0, 0}, pivot{0, 1, 0}, point{0, 0, 1};
  const auto pivotAligned = GK_ENTRY_OF(PivotAlignedPosition);
  struct Case {
    uint32_t rotateOffset;
    Vec3 expected;
  };
  const Case cases[] = {{1, {11, -2, FromBits(0xBFFFFFFE)}}, {0, {13, -2, 0x1p-24f}}, {2, {13, -2, 0x1p-24f}},
                        {0x100, {13, -2, 0x1p-24f}}, {0xFFFFFFFF, {11, -2, FromBits(0xBFFFFFFE)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotateOffset);
    Vec3 out;
    pivotAligned(&origin, &kQuarterY, &kIdentity, &scale, c.rotateOffset, &offset, &pivot, &point, &out);
    EXPECT_VEC3_BITS(c.expected, out);
  }
  // pivotRotation is its own argument: it turns the scaled pivot (0, 2, 0)
  // to about (0, 0, 2), which lands on the point (0, 0, 1).
  const Quat quarterX{kHalfSqrt2, 0, 0, kHalfSqrt2};
  Vec3 out;
  pivotAligned(&origin, &kIdentity, &quarterX, &scale, 0, &offset, &pivot, &point, &out);
  EXPECT_VEC3_BITS((Vec3{12, FromBits(0xB4000000), FromBits(0xBF7FFFFE)}), out);
}

TEST(GeometryEntries, AimRotationAndScale) {
  // Ten arguments: distanceScale and factorScale each leave their mark, the
  // three outputs are written separately.
  const Vec3 rayOrigin{0, 0, 0}, viewer{5, 0, 10}, rayDirection{0, 0, 1}, up{0, 1, 0}, target{0, 0, 10};
  Quat rotation;
  float logFactor = 0, factor = 0;
  GK_ENTRY_OF(AimRotationAndScale)(&rayOrigin, &viewer, &rayDirection, &up, &target, 0.2f, 3, &rotation, &logFactor,
                                   &factor);
  EXPECT_QUAT_BITS((Quat{0, -kHalfSqrt2, -0.0f, kHalfSqrt2}), rotation);
  EXPECT_BITS(FromBits(0x3FD8B90C), logFactor);  // 1 + ln 2
  EXPECT_BITS(FromBits(0x3FD8B90C) * 3, factor);
}

TEST(GeometryEntries, InterpolatePoseTimed) {
  // Seven arguments: the fraction is elapsed / duration = 0.5, and elapsed
  // then advances by deltaTime.
  Pose pose{{1, 2, 3}, kIdentity};
  Vec3 extra{-2, 0, 8};
  const Pose target{{5, -2, 3}, kIdentity};
  const Vec3 extraTarget{4, 0, -8};
  float elapsed = 1;
  GK_ENTRY_OF(InterpolatePoseTimed)(&pose, &extra, &target, &extraTarget, 0.25f, 2, &elapsed);
  EXPECT_VEC3_BITS((Vec3{3, 0, 3}), pose.position);
  EXPECT_QUAT_BITS(kIdentity, pose.rotation);
  EXPECT_VEC3_BITS((Vec3{1, 0, 0}), extra);
  EXPECT_BITS(1.25f, elapsed);
}

TEST(GeometryEntries, FollowPoseTakesAllFourteenArguments) {
  // Every rate and blend has its own value, and each channel's result shows
  // whether its own pair arrived: position moves by 0.25 x 0.5 then three
  // quarters of the rest, the further vector by 1.5 x 0.5 then an eighth. The
  // rotation, from identity towards (0, 0, 0, 3), blends straight: by -2 x
  // 0.5 = -1 it turns to (0, 0, 0, -1), then by -1 back to (0, 0, 0, 1); a
  // wrong fraction would leave -1 or give NaN.
  Pose pose{{0, 0, 0}, kIdentity};
  Vec3 extra{0, 0, 0};
  const Pose target{{8, 16, 32}, {0, 0, 0, 3}};
  const Vec3 extraTarget{64, -64, 128};
  const auto follow = GK_ENTRY_OF(FollowPose);
  follow(&pose, &extra, &target, &extraTarget, 0.5f, 1, 0.25f, 0.75f, 3, -2, -1, 0xFF, 1.5f, 0.125f);
  EXPECT_VEC3_BITS((Vec3{6.25f, 12.5f, 25}), pose.position);
  EXPECT_QUAT_BITS((Quat{0, 0, 0, 1}), pose.rotation);
  EXPECT_VEC3_BITS((Vec3{50, -50, 100}), extra);

  // Each flag switches its own channel: off, the channel copies its target.
  struct FlagCase {
    uint8_t position, rotation, extra;
  };
  for (const FlagCase& flags : {FlagCase{2, 1, 1}, FlagCase{1, 0xFE, 1}, FlagCase{1, 1, 0}}) {
    Pose moving{{0, 0, 0}, kIdentity};
    Vec3 further{0, 0, 0};
    follow(&moving, &further, &target, &extraTarget, 0.5f, flags.position, 0.25f, 0.75f, flags.rotation, -2, -1,
           flags.extra, 1.5f, 0.125f);
    const Vec3 position = flags.position == 1 ? Vec3{6.25f, 12.5f, 25} : target.position;
    const Quat rotation = flags.rotation == 1 ? Quat{0, 0, 0, 1} : target.rotation;
    const Vec3 furtherExpected = flags.extra == 1 ? Vec3{50, -50, 100} : extraTarget;
    EXPECT_VEC3_BITS(position, moving.position);
    EXPECT_QUAT_BITS(rotation, moving.rotation);
    EXPECT_VEC3_BITS(furtherExpected, further);
  }
}

// One digest over seeded inputs through every entry of the group; the Linux
// and the Windows builds, in either variant group, must reproduce it.
TEST(GeometryEntries, CrossBuildDigest) {
  gk::test::BitSource bits(0x6E0E7C0DEull);
  gk::test::OutputDigest digest;
  const auto vec3 = [&] { return bits.Below(4) == 0 ? bits.OrdinaryVec3() : bits.NextVec3(); };
  // Near-unit rotations of ordinary values, or any bits.
  const auto quat = [&] {
    if (bits.Below(2) != 0) return bits.NextQuat();
    const Quat q{bits.Ordinary(), bits.Ordinary(), bits.Ordinary(), bits.Ordinary()};
    const float scale = 0.01f;
    return Quat{q.x * scale, q.y * scale, q.z * scale, q.w * scale};
  };
  const auto fraction = [&] { return bits.Below(2) == 0 ? bits.Unit() : bits.Next(); };

  const gk::ProjectOnPlaneFn vectorPairs[] = {
      GK_ENTRY_OF(ProjectOnPlane),   GK_ENTRY_OF(ProjectOnPlaneAlt),   GK_ENTRY_OF(DoubleCross),
      GK_ENTRY_OF(DoubleCrossAlt),   GK_ENTRY_OF(ComponentProduct),    GK_ENTRY_OF(ComponentProductAlt)};
  const gk::LookRotationOnPlaneFn lookRotations[] = {
      GK_ENTRY_OF(LookRotationOnPlane), GK_ENTRY_OF(LookRotationOnPlaneAlt), GK_ENTRY_OF(LookRotationOrthoUp),
      GK_ENTRY_OF(LookRotationOrthoUpAlt)};

  for (int round = 0; round < 2000; ++round) {
    for (auto entry : vectorPairs) {
      const Vec3 a = vec3(), b = vec3();
      Vec3 out;
      entry(&a, &b, &out);
      digest.Add(out);
    }
    for (auto entry : lookRotations) {
      const Vec3 forward = vec3(), up = vec3();
      Quat out;
      entry(&forward, &up, &out);
      digest.Add(out);
    }
    {
      const Vec3 a = vec3(), b = vec3(), direction = vec3();
      float out;
      GK_ENTRY_OF(PointLineDistance)(&a, &b, &direction, &out);
      digest.Add(out);
      Vec3 unit;
      float sqrDistance, distance;
      GK_ENTRY_OF(DirectionAndDistance)(&a, &b, &unit, &sqrDistance, &distance);
      digest.Add(unit), digest.Add(sqrDistance), digest.Add(distance);
    }
    {
      const Quat a = quat(), b = quat();
      float angle;
      GK_ENTRY_OF(QuatAngleDegrees)(&a, &b, &angle);
      digest.Add(angle);
    }
    {
      const Vec3 position = vec3(), offset = vec3();
      const Quat rotation = quat(), from = quat(), to = quat();
      Vec3 outPosition;
      Quat outRotation;
      GK_ENTRY_OF(OffsetPose)(&position, &rotation, &offset, &from, &to, &outPosition, &outRotation);
      digest.Add(outPosition), digest.Add(outRotation);
    }
    {
      const Vec3 origin = vec3(), scale = vec3(), offset = vec3(), pivot = vec3(), point = vec3();
      const Quat rotation = quat(), pivotRotation = quat();
      const uint32_t rotateOffset = bits.NextBits();
      Vec3 out;
      GK_ENTRY_OF(PivotAlignedPosition)(&origin, &rotation, &pivotRotation, &scale, rotateOffset, &offset, &pivot,
                                        &point, &out);
      digest.Add(out);
    }
    {
      const Vec3 rayOrigin = vec3(), viewer = vec3(), rayDirection = vec3(), up = vec3(), target = vec3();
      const float distanceScale = bits.Next(), factorScale = bits.Next();
      Quat rotation;
      float logFactor, factor;
      GK_ENTRY_OF(AimRotationAndScale)(&rayOrigin, &viewer, &rayDirection, &up, &target, distanceScale, factorScale,
                                       &rotation, &logFactor, &factor);
      digest.Add(rotation), digest.Add(logFactor), digest.Add(factor);
    }
    {
      Pose pose{vec3(), quat()};
      Vec3 extra = vec3();
      const Pose target{vec3(), quat()};
      const Vec3 extraTarget = vec3();
      float elapsed = fraction();
      const float deltaTime = fraction(), duration = bits.Below(2) == 0 ? 1.0f : bits.Next();
      GK_ENTRY_OF(InterpolatePoseTimed)(&pose, &extra, &target, &extraTarget, deltaTime, duration, &elapsed);
      digest.Add(pose.position), digest.Add(pose.rotation), digest.Add(extra), digest.Add(elapsed);
    }
    {
      Pose pose{vec3(), quat()};
      Vec3 extra = vec3();
      const Pose target{vec3(), quat()};
      const Vec3 extraTarget = vec3();
      const float deltaTime = fraction();
      const uint8_t positionEnabled = bits.NextFlag(), rotationEnabled = bits.NextFlag(),
                    extraEnabled = bits.NextFlag();
      float f[6];
      for (float& value : f) value = fraction();
      GK_ENTRY_OF(FollowPose)(&pose, &extra, &target, &extraTarget, deltaTime, positionEnabled, f[0], f[1],
                              rotationEnabled, f[2], f[3], extraEnabled, f[4], f[5]);
      digest.Add(pose.position), digest.Add(pose.rotation), digest.Add(extra);
    }
  }
  EXPECT_EQ(0x503D0FBB162B4983ull, digest.value()) << std::hex << digest.value();
}

}  // namespace
