/*
 * Checks two pose calculations bit for bit. OffsetPose moves a position by an offset turned with
 * the pose, and multiplies the rotation by the inverse of the relative rotation from fromRotation
 * to toRotation. PivotAlignedPosition adds a turned point and an offset to an origin and takes
 * away a scaled, turned pivot, with a flag deciding whether the offset turns too. Besides the
 * tables, tests lay outputs over inputs, and for OffsetPose they fix that outPosition is stored
 * before rotation is read again.
 */
#include "support/groups.h"
#include "support/rotations.h"

GK_TEST_SUITE(RigidTransforms);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kNaN;
using test::kHalfSqrt2;
using test::kIdentity;
using test::kQuarterTurnY;

// Inverting divides by the squared length. The squares of two kHalfSqrt2 components sum to just
// under 1 in float (0.99999994), and dividing by that lifts each component by one unit in the last
// place.
const float kHalfSqrt2Up = FromBits(0x3F3504F4);  // one unit in the last place above

struct OffsetCase {
  const char* what;
  Vec3 position;
  Quat rotation;
  Vec3 offset;
  // The relative rotation combines the inverse of fromRotation with toRotation and is then
  // inverted itself, so a zero quaternion in either place ends in 0/0 and a NaN rotation. The
  // position does not depend on them.
  Quat fromRotation, toRotation;
  Vec3 expectedPosition;
  Quat expectedRotation;
};

// A rotation result that differs from every input: also the case for
// outRotation laid over an input.
const OffsetCase kTowardsToRotation = {
    "removes the rotation towards toRotation", {1, 2, 3}, kIdentity, {1, 0, 0}, kIdentity, kQuarterTurnY, {2, 2, 3},
    {0, -kHalfSqrt2Up, 0, kHalfSqrt2Up}};

// The quarter turn about y takes offset (1, 0, 0) to (0, 0, -1), so (1, 2, 3) moves to (1, 2, 2).
// When fromRotation is the quarter turn, its two inversions round up and then back down, which
// gives kHalfSqrt2 again.
const OffsetCase kOffsetCases[] = {
    {"offset turned with the pose", {1, 2, 3}, kQuarterTurnY, {1, 0, 0}, kIdentity, kIdentity, {1, 2, 2},
     kQuarterTurnY},
    kTowardsToRotation,
    {"adds the rotation away from fromRotation", {1, 2, 3}, kIdentity, {1, 0, 0}, kQuarterTurnY, kIdentity, {2, 2, 3},
     kQuarterTurnY},
    {"true inverses of non-unit rotations", {1, 2, 3}, kIdentity, {1, 0, 0}, {0, 0, 0, 2}, kIdentity, {2, 2, 3},
     {0, 0, 0, 2}},
    {"zero fromRotation: NaN rotation, position still right", {1, 2, 3}, kIdentity, {1, 0, 0}, {0, 0, 0, 0},
     kIdentity, {2, 2, 3}, {kNaN, kNaN, kNaN, kNaN}},
    {"zero toRotation: zero relative rotation", {1, 2, 3}, kIdentity, {1, 0, 0}, kIdentity, {0, 0, 0, 0}, {2, 2, 3},
     {kNaN, kNaN, kNaN, kNaN}},
    {"scalar-only rotation leaves the offset unturned", {1, 2, 3}, {0, 0, 0, 2}, {1, 0, 0}, kIdentity, kIdentity,
     {2, 2, 3}, {0, 0, 0, 2}},
};

struct PivotCase {
  const char* what;
  Quat rotation;
  // Only the lowest bit counts: 1, 3 and 0xFFFFFFFF turn the offset, 2 and 0x100 do not.
  uint32_t rotateOffset;
  // The offset enters as (2, 0, 0) and the pivot as (0, 2, 0). The quarter turn takes the point to
  // (1, 0, 0); a turned offset is then (0, 0, -2), giving about (11, -2, -2), and an unturned one
  // gives about (13, -2, 0).
  Vec3 expected;
};

// origin (10, 0, 0), pivotRotation identity, scale (2, 2, 2), offset (1, 0, 0),
// pivot (0, 1, 0), point (0, 0, 1).
const PivotCase kPivotCases[] = {
    {"identity rotations", kIdentity, 0, {12, -2, 1}},
    {"rotation turns point and offset", kQuarterTurnY, 1, {11, -2, FromBits(0xBFFFFFFE)}},
    {"rotation turns the point only", kQuarterTurnY, 0, {13, -2, 0x1p-24f}},
    {"flag bit 1 alone is false", kQuarterTurnY, 2, {13, -2, 0x1p-24f}},
    {"flag bit 8 alone is false", kQuarterTurnY, 0x100, {13, -2, 0x1p-24f}},
    {"flag 3 is true", kQuarterTurnY, 3, {11, -2, FromBits(0xBFFFFFFE)}},
    {"flag 0xFFFFFFFF is true", kQuarterTurnY, 0xFFFFFFFFu, {11, -2, FromBits(0xBFFFFFFE)}},
};

}  // namespace

GK_TEST(RigidTransforms, OffsetPoseCases) {
  for (const OffsetCase& c : kOffsetCases) {
    SCOPED_TRACE(c.what);
    Vec3 outPosition{7, 7, 7};
    Quat outRotation{7, 7, 7, 7};
    OffsetPose(&c.position, &c.rotation, &c.offset, &c.fromRotation, &c.toRotation, &outPosition, &outRotation);
    EXPECT_VEC3_BITS(c.expectedPosition, outPosition);
    EXPECT_QUAT_BITS(c.expectedRotation, outRotation);
  }
}

GK_TEST(RigidTransforms, OffsetPoseOutRotationOverAnyInput) {
  const OffsetCase& c = kTowardsToRotation;
  for (int input = 0; input < 3; ++input) {
    SCOPED_TRACE(input);
    // The copies are made anew on each pass, since the call overwrites the one that shared points
    // to.
    Quat rotation = c.rotation, from = c.fromRotation, to = c.toRotation;
    Quat* shared = input == 0 ? &rotation : input == 1 ? &from : &to;
    Vec3 outPosition;
    OffsetPose(&c.position, &rotation, &c.offset, &from, &to, &outPosition, shared);
    EXPECT_VEC3_BITS(c.expectedPosition, outPosition);
    EXPECT_QUAT_BITS(c.expectedRotation, *shared);
  }
}

// outPosition is written before rotation is read the second time, and the
// relative rotation uses the inputs as they were: an outPosition laid over
// fromRotation or toRotation changes nothing, one laid over rotation feeds
// the new position into the rotation product.
GK_TEST(RigidTransforms, OffsetPoseReadOrder) {
  const Vec3 position{1, 2, 3}, offset{1, 0, 0};
  const Quat rotation{0.5f, 0.5f, 0.5f, 0.5f};
  const Quat from = kQuarterTurnY;
  const Quat to{0, 0, 0.6f, 0.8f};
  Vec3 expectedPosition;
  Quat expectedRotation;
  // This call with all storage apart is the reference. The rotation takes the offset to (0, 1, 0),
  // so expectedPosition is (1, 3, 3).
  OffsetPose(&position, &rotation, &offset, &from, &to, &expectedPosition, &expectedRotation);

  float storage[4];
  auto* overQuat = reinterpret_cast<Quat*>(storage);
  auto* overVec = reinterpret_cast<Vec3*>(storage);
  for (int overFrom = 0; overFrom < 2; ++overFrom) {
    SCOPED_TRACE(overFrom ? "outPosition over fromRotation" : "outPosition over toRotation");
    *overQuat = overFrom ? from : to;
    Quat outRotation;
    OffsetPose(&position, &rotation, &offset, overFrom ? overQuat : &from, overFrom ? &to : overQuat, overVec,
               &outRotation);
    EXPECT_VEC3_BITS(expectedPosition, *overVec);
    EXPECT_QUAT_BITS(expectedRotation, outRotation);
  }

  SCOPED_TRACE("outPosition over rotation");
  *overQuat = rotation;
  Quat outRotation;
  OffsetPose(&position, overQuat, &offset, &from, &to, overVec, &outRotation);
  EXPECT_VEC3_BITS(expectedPosition, *overVec);
  // outPosition covers x, y and z but not w, so the rotation product sees (1, 3, 3, 0.5). Passing
  // that value as a plain input gives the rotation to expect.
  const Quat rotationAfterWrite{expectedPosition.x, expectedPosition.y, expectedPosition.z, rotation.w};
  Vec3 unused;
  Quat expectedFromNewRotation;
  OffsetPose(&position, &rotationAfterWrite, &offset, &from, &to, &unused, &expectedFromNewRotation);
  EXPECT_QUAT_BITS(expectedFromNewRotation, outRotation);
}

GK_TEST(RigidTransforms, PivotAlignedPositionCases) {
  const Vec3 origin{10, 0, 0}, scale{2, 2, 2}, offset{1, 0, 0}, pivot{0, 1, 0}, point{0, 0, 1};
  for (const PivotCase& c : kPivotCases) {
    SCOPED_TRACE(c.what);
    Vec3 out{7, 7, 7};
    PivotAlignedPosition(&origin, &c.rotation, &kIdentity, &scale, c.rotateOffset, &offset, &pivot, &point, &out);
    EXPECT_VEC3_BITS(c.expected, out);
  }
}

GK_TEST(RigidTransforms, PivotAlignedPositionScalesAndTurnsThePivot) {
  // The pivot is scaled per component to (1, 2, 3) and turned by
  // pivotRotation to about (3, 2, -1); the point is not scaled.
  const Vec3 origin{0, 0, 0}, scale{1, 2, 3}, offset{0, 0, 0}, pivot{1, 1, 1}, point{1, 1, 1};
  Vec3 out;
  PivotAlignedPosition(&origin, &kIdentity, &kQuarterTurnY, &scale, 0, &offset, &pivot, &point, &out);
  // (1, 1, 1) less the turned pivot (3, 2, -1) is (-2, -1, 2); the rounded quarter turn leaves x
  // and z two units in the last place nearer to 0.
  EXPECT_VEC3_BITS((Vec3{FromBits(0xBFFFFFFE), -1, FromBits(0x3FFFFFFE)}), out);
}

GK_TEST(RigidTransforms, PivotAlignedPositionOutOverAnyInput) {
  const Vec3 origin{10, 0, 0}, scale{2, 2, 2}, offset{1, 0, 0}, pivot{0, 1, 0}, point{0, 0, 1};
  const Vec3 expected{11, -2, FromBits(0xBFFFFFFE)};
  for (int input = 0; input < 5; ++input) {
    SCOPED_TRACE(input);
    Vec3 v[5] = {origin, scale, offset, pivot, point};
    PivotAlignedPosition(&v[0], &kQuarterTurnY, &kIdentity, &v[1], 1, &v[2], &v[3], &v[4], &v[input]);
    EXPECT_VEC3_BITS(expected, v[input]);
  }
  // And over the rotation.
  float storage[4] = {0, kHalfSqrt2, 0, kHalfSqrt2};
  // The result replaces the first three floats of the rotation, so the rotation must have been
  // read in full by then.
  auto* shared = reinterpret_cast<Vec3*>(storage);
  PivotAlignedPosition(&origin, reinterpret_cast<Quat*>(storage), &kIdentity, &scale, 1, &offset, &pivot, &point,
                       shared);
  EXPECT_VEC3_BITS(expected, *shared);
}

GK_VARIANT_END
