#include "support/groups.h"
#include "support/rotations.h"

#include "common/quat_ops.h"

GK_TEST_SUITE(EasedRotateFromNearer);
GK_TEST_SUITE(EasedFollowPose);

namespace {

using gk::test::FromBits;
using gk::test::kNaN;
using gk::test::kHalfSqrt2;
using gk::test::kIdentity;
using gk::test::kQuarterTurnY;

const float kLinear = FromBits(0x3C360B61);     // shape 1/90
const float kQuadratic = FromBits(0x3CB60B61);  // shape 2/90

const gk::Quat kHalfTurnX{1, 0, 0, 0};
const gk::Quat kHalfTurnY{0, 1, 0, 0};
const gk::Quat kThirdTurn{0.5f, 0.5f, 0.5f, 0.5f};  // 120 degrees about (1, 1, 1)
const gk::Quat kTurnY30{0, 0.25881904f, 0, 0.9659258f};

}  // namespace

GK_VARIANT_BEGIN

namespace {

Quat RotateFromNearer(const Quat& fromA, const Quat& target, const Quat& fromB, float shapeScale, float limitA,
                      float limitB, float shapeFactor) {
  Quat result{-7, -7, -7, -7};
  EasedRotateFromNearer(&fromA, &target, &fromB, shapeScale, limitA, limitB, shapeFactor, &result);
  return result;
}

}  // namespace

// Half turns about x and y are both 180 degrees from the identity (their dot
// product is 0), so the limits alone set the ratios and the sine weights
// at e = 1/2 are exactly sin 45 degrees.
GK_TEST(EasedRotateFromNearer, NearerShareOfItsLimitWins) {
  // ratioA = 2, ratioB = 1/2: fromB turns half way.
  EXPECT_QUAT_BITS((Quat{0, kHalfSqrt2, 0, kHalfSqrt2}),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 1, 90, 360, kLinear));
  // ratioA = 1/2, ratioB = 2: fromA turns half way.
  EXPECT_QUAT_BITS((Quat{kHalfSqrt2, 0, 0, kHalfSqrt2}),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 1, 360, 90, kLinear));
  // A tie goes to fromA.
  EXPECT_QUAT_BITS((Quat{kHalfSqrt2, 0, 0, kHalfSqrt2}),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 1, 360, 360, kLinear));
  // A NaN ratioB (0 degrees over a limit of 0) leaves fromA.
  EXPECT_QUAT_BITS((Quat{kHalfSqrt2, 0, 0, kHalfSqrt2}),
                   RotateFromNearer(kHalfTurnX, kIdentity, kIdentity, 1, 360, 0, kLinear));
  // A negative limit makes its ratio negative: that start wins and stays.
  EXPECT_QUAT_BITS(QuatSlerp(kHalfTurnY, kIdentity, 0.0f),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 1, 360, -1, kLinear));
}

GK_TEST(EasedRotateFromNearer, ShapeIsScaleTimesFactor) {
  // 2 x 1/90 is the ease-out: 1/2 eases to 3/4.
  EXPECT_QUAT_BITS(QuatSlerp(kHalfTurnX, kIdentity, 0.75f),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 2, 360, 90, kLinear));
  EXPECT_QUAT_BITS((Quat{kHalfSqrt2, 0, 0, kHalfSqrt2}),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 0.5f, 360, 90, kQuadratic));
  // A zero product is the step curve: no turn inside the limit.
  EXPECT_QUAT_BITS(QuatSlerp(kHalfTurnX, kIdentity, 0.0f),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 0, 360, 90, kLinear));
}

GK_TEST(EasedRotateFromNearer, WorkedRotations) {
  // Already on the target: e = 0 through the straight blend, which gives
  // fromA back (exactly, for a unit fromA of exact components).
  EXPECT_QUAT_BITS(kThirdTurn, RotateFromNearer(kThirdTurn, kThirdTurn, kHalfTurnY, 1, 60, 60, kLinear));
  // -q is the same rotation: 0 degrees, fromA back with its own sign.
  const Quat minusThird{-0.5f, -0.5f, -0.5f, -0.5f};
  EXPECT_QUAT_BITS(kThirdTurn, RotateFromNearer(kThirdTurn, minusThird, kHalfTurnY, 1, 60, 60, kLinear));
  // 90 degrees against a limit of 45 (ratio 2, or a hair above): snapped,
  // e = 1, whatever fromB is as long as its ratio is not smaller.
  EXPECT_QUAT_BITS(QuatSlerp(kIdentity, kQuarterTurnY, 1.0f),
                   RotateFromNearer(kIdentity, kQuarterTurnY, kHalfTurnX, 1, 45, 1, kLinear));
  // 30 degrees against 60 on the ramp: e is the ratio itself, about 1/2.
  const float ratio = QuatAngleDegreesBetween(kTurnY30, kIdentity) / 60;
  EXPECT_QUAT_BITS(QuatSlerp(kIdentity, kTurnY30, ratio),
                   RotateFromNearer(kIdentity, kTurnY30, kHalfTurnX, 1, 60, 180, kLinear));
}

// The target's sign is flipped to the start's side: from the identity half
// way toward the negated 60 degree turn about y is +30 degrees with w > 0.
GK_TEST(EasedRotateFromNearer, BlendsOnTheShorterArc) {
  const Quat minusTurnY60{0, -0.5f, 0, -0.8660254f};
  const Quat result = RotateFromNearer(kIdentity, minusTurnY60, kHalfTurnX, 1, 120, 180, kLinear);
  const float ratio = QuatAngleDegreesBetween(minusTurnY60, kIdentity) / 120;
  EXPECT_QUAT_BITS(QuatSlerp(kIdentity, minusTurnY60, ratio), result);
  EXPECT_GT(result.w, 0.96f);
  EXPECT_GT(result.y, 0.25f);
}

GK_TEST(EasedRotateFromNearer, DegenerateLimits) {
  // A limit of 0 snaps a distinct rotation onto the target ...
  EXPECT_QUAT_BITS(QuatSlerp(kHalfTurnX, kIdentity, 1.0f),
                   RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 1, 0, 0, kLinear));
  // ... and gives NaN (0 / 0) for an equal one.
  const Quat nan{kNaN, kNaN, kNaN, kNaN};
  EXPECT_QUAT_BITS(nan, RotateFromNearer(kIdentity, kIdentity, kIdentity, 1, 0, 0, kLinear));
  // A NaN limit on fromA: fromA is kept and its NaN fraction spoils the result.
  EXPECT_QUAT_BITS(nan, RotateFromNearer(kHalfTurnX, kIdentity, kHalfTurnY, 1, kNaN, 90, kLinear));
}

namespace {

struct Follow {
  Vec3 position;
  Quat rotation;
};

Follow FollowPoseOnce(const Vec3& fromPosition, const Quat& fromRotation, const Vec3& toPosition,
                      const Quat& toRotation, float shape, float distanceRange, float angleRange) {
  Follow out{{-7, -7, -7}, {-7, -7, -7, -7}};
  EasedFollowPose(&fromPosition, &fromRotation, &toPosition, &toRotation, shape, distanceRange, angleRange,
                  &out.position, &out.rotation);
  return out;
}

}  // namespace

GK_TEST(EasedFollowPose, WorkedPose) {
  // Distance 10 over range 5 arrives; 20 degrees over 40 on the ramp turns
  // by the ratio itself, about half way.
  const Quat turnZ20{0, 0, 0.17364818f, 0.9848077f};
  const Follow out = FollowPoseOnce({1, 2, 3}, kIdentity, {7, 10, 3}, turnZ20, kLinear, 5, 40);
  EXPECT_VEC3_BITS((Vec3{7, 10, 3}), out.position);
  const float ratio = QuatAngleDegreesBetween(kIdentity, turnZ20) / 40;
  EXPECT_QUAT_BITS(QuatSlerp(kIdentity, turnZ20, ratio), out.rotation);
}

GK_TEST(EasedFollowPose, PositionAndRotationShareTheShape) {
  // A quarter of each range on the ease-out: e = 7/16 for both.
  const Vec3 from{1, 2, 3}, to{4, 6, 15};
  const Follow out = FollowPoseOnce(from, kIdentity, to, kHalfTurnY, kQuadratic, 52, 720);
  EXPECT_VEC3_BITS((Vec3{2.3125f, 3.75f, 8.25f}), out.position);
  EXPECT_QUAT_BITS(QuatSlerp(kIdentity, kHalfTurnY, 7.0f / 16), out.rotation);
  // The position step is the eased point move's.
  Vec3 moved;
  for (float range : {52.0f, 13.0f, 0.0f, -1.0f, kNaN}) {
    SCOPED_TRACE(range);
    EasedMoveTowards(&from, &to, kQuadratic, range, &moved);
    EXPECT_VEC3_BITS(moved, FollowPoseOnce(from, kIdentity, to, kHalfTurnY, kQuadratic, range, 720).position);
  }
}

GK_TEST(EasedFollowPose, DegenerateRanges) {
  const Quat nan{kNaN, kNaN, kNaN, kNaN};
  // Equal rotations over an angle range of 0: NaN rotation; the position is
  // unaffected.
  Follow out = FollowPoseOnce({0, 0, 0}, kThirdTurn, {10, 0, 0}, kThirdTurn, kLinear, 20, 0);
  EXPECT_VEC3_BITS((Vec3{5, 0, 0}), out.position);
  EXPECT_QUAT_BITS(nan, out.rotation);
  // A distinct rotation over 0 is reached; a negative range stays.
  out = FollowPoseOnce({0, 0, 0}, kIdentity, {10, 0, 0}, kHalfTurnX, kLinear, -1, 0);
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), out.position);
  EXPECT_QUAT_BITS(QuatSlerp(kIdentity, kHalfTurnX, 1.0f), out.rotation);
  out = FollowPoseOnce({0, 0, 0}, kIdentity, {10, 0, 0}, kHalfTurnX, kLinear, 0, -1);
  EXPECT_VEC3_BITS((Vec3{10, 0, 0}), out.position);
  EXPECT_QUAT_BITS(kIdentity, out.rotation);
}

GK_VARIANT_END
