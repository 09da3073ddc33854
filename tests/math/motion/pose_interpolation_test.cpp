#include "support/groups.h"
#include "support/rotations.h"

GK_TEST_SUITE(PoseInterpolation);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kNaN;
using test::kHalfSqrt2;
using test::kIdentity;
using test::kQuarterTurnY;

const float kLinearCosine = FromBits(0x3F7FDF3B);  // 0.9995

// The rotation step alone: InterpolatePoseTimed with elapsed = f, duration 1.
Quat Slerp(const Quat& from, const Quat& to, float f) {
  Pose pose{{0, 0, 0}, from};
  const Pose target{{0, 0, 0}, to};
  Vec3 extra{0, 0, 0};
  const Vec3 extraTarget{0, 0, 0};
  float elapsed = f;
  InterpolatePoseTimed(&pose, &extra, &target, &extraTarget, 0, 1, &elapsed);
  return pose.rotation;
}

struct SlerpCase {
  const char* what;
  Quat from, to;
  float f;
  Quat expected;
};

const SlerpCase kSlerpCases[] = {
    {"opposite sign, same rotation: normalised from", {0, 0, 0, 2}, {0, 0, 0, -2}, 0.3f, {0, 0, 0, 1}},
    {"opposite sign at f = 1 still lands on from, normalised", kQuarterTurnY, {0, -kHalfSqrt2, 0, -kHalfSqrt2}, 1,
     {0, FromBits(0x3F3504F4), 0, FromBits(0x3F3504F4)}},
    {"quarter turn halved on the arc", kIdentity, kQuarterTurnY, 0.5f,
     {0, FromBits(0x3EC3EF15), 0, FromBits(0x3F6C835E)}},
    // A scalar-only q1 keeps the straight blend on the w axis, so it
    // normalises to exactly 1; the arc gives a w of non-unit length.
    {"cosine exactly 0.9995 blends straight", kIdentity, {0, 0, 0, kLinearCosine}, 0.5f, kIdentity},
    {"one step below 0.9995 takes the arc", kIdentity, {0, 0, 0, FromBits(0x3F7FDF3A)}, 0.5f,
     {0, 0, 0, FromBits(0x3F7FF76C)}},
    {"negative dot negates the copy of q1", kIdentity, {0, -kHalfSqrt2, 0, -kHalfSqrt2}, 0.5f,
     {0, FromBits(0x3EC3EF15), 0, FromBits(0x3F6C835E)}},
    {"f = 2 extrapolates along the arc", kIdentity, kQuarterTurnY, 2, {0, FromBits(0x3F7FFFFF), 0, 0}},
    {"NaN dot blends straight into NaN", {kNaN, 0, 0, 1}, kIdentity, 0.5f, {kNaN, kNaN, kNaN, kNaN}},
    {"zero rotations: the arc weighs zeros", {0, 0, 0, 0}, {0, 0, 0, 0}, 0.5f, {0, 0, 0, 0}},
    {"straight blend through zero length: no guard", kIdentity, {0, 0, 0, 2}, -1, {kNaN, kNaN, kNaN, kNaN}},
};

}  // namespace

GK_TEST(PoseInterpolation, SlerpCases) {
  for (const SlerpCase& c : kSlerpCases) {
    SCOPED_TRACE(c.what);
    EXPECT_QUAT_BITS(c.expected, Slerp(c.from, c.to, c.f));
  }
}

GK_TEST(PoseInterpolation, TimedBlendByElapsedOverDuration) {
  struct Case {
    const char* what;
    float deltaTime, duration, elapsed;
    Vec3 position, extra;
    float elapsedAfter;
  };
  // From position (1, 2, 3) to (5, -2, 3); extra from (-0, 0, 8) to (4, 0, -8).
  const Case cases[] = {
      {"elapsed 0: position stays, the time advances", 0.25f, 2, 0, {1, 2, 3}, {0, 0, 8}, 0.25f},
      {"half way", 0.25f, 2, 1, {3, 0, 3}, {2, 0, 0}, 1.25f},
      {"elapsed equal to duration lands on the target", 0.5f, 2, 2, {5, -2, 3}, {4, 0, -8}, 2.5f},
      {"fraction 1.5 overshoots", 0.5f, 2, 3, {7, -4, 3}, {6, 0, -16}, 3.5f},
      {"zero duration, zero elapsed: NaN", 1, 0, 0, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, 1},
      {"negative time step is added as given", -0.5f, 4, 1, {2, 1, 3}, {1, 0, 4}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pose pose{{1, 2, 3}, kIdentity};
    Vec3 extra{-0.0f, 0, 8};
    const Pose target{{5, -2, 3}, kIdentity};
    const Vec3 extraTarget{4, 0, -8};
    float elapsed = c.elapsed;
    InterpolatePoseTimed(&pose, &extra, &target, &extraTarget, c.deltaTime, c.duration, &elapsed);
    EXPECT_VEC3_BITS(c.position, pose.position);
    EXPECT_VEC3_BITS(c.extra, extra);
    EXPECT_BITS(c.elapsedAfter, elapsed);
  }
}

GK_TEST(PoseInterpolation, TimedBlendMovesTheRotation) {
  Pose pose{{0, 0, 0}, kIdentity};
  Vec3 extra{0, 0, 0};
  const Pose target{{0, 0, 0}, kQuarterTurnY};
  float elapsed = 1;
  InterpolatePoseTimed(&pose, &extra, &target, &extra, 1, 2, &elapsed);
  EXPECT_QUAT_BITS((Quat{0, FromBits(0x3EC3EF15), 0, FromBits(0x3F6C835E)}), pose.rotation);
  EXPECT_BITS(2.0f, elapsed);
}

GK_TEST(PoseInterpolation, FollowWithAllChannelsOffCopiesTheTargets) {
  Pose pose{{1, 2, 3}, kQuarterTurnY};
  Vec3 extra{4, 5, 6};
  // Copies keep every bit, NaN payloads and signed zeros included.
  const Pose target{{FromBits(0x7FC01234), -0.0f, 9}, {FromBits(0xFFC00005), -0.0f, 2, 3}};
  const Vec3 extraTarget{-0.0f, FromBits(0x7FA00001), 7};
  for (uint8_t off : {uint8_t{0}, uint8_t{2}, uint8_t{0xFE}}) {
    FollowPose(&pose, &extra, &target, &extraTarget, 0.5f, off, 0.25f, 0.5f, off, 0.25f, 0.5f, off, 0.25f, 0.5f);
    EXPECT_TRUE(test::SameBytes(target, pose)) << "flags " << int{off};
    EXPECT_TRUE(test::SameBytes(extraTarget, extra)) << "flags " << int{off};
  }
}

// Every rate, blend and flag reaches its own channel: position moves by
// 0.1 then half of what remains, the further vector by 0.4 then a quarter.
GK_TEST(PoseInterpolation, FollowMovesEachChannelInTwoSteps) {
  Pose pose{{0, 0, 0}, kIdentity};
  Vec3 extra{0, 0, 0};
  const Pose target{{10, 0, 0}, kQuarterTurnY};
  const Vec3 extraTarget{0, 100, 0};
  FollowPose(&pose, &extra, &target, &extraTarget, 0.2f, 1, 0.5f, 0.5f, 3, 5, 0, 0xFF, 2, 0.25f);
  EXPECT_VEC3_BITS((Vec3{5.5f, 0, 0}), pose.position);
  EXPECT_QUAT_BITS(kQuarterTurnY, pose.rotation);  // rate 5 x 0.2 = 1: all the way
  EXPECT_VEC3_BITS((Vec3{0, 55, 0}), extra);
}

GK_TEST(PoseInterpolation, FollowBlendAloneMovesHalfWay) {
  Pose pose{{0, 0, 0}, kIdentity};
  Vec3 extra{2, 2, 2};
  const Pose target{{8, -4, 2}, kQuarterTurnY};
  const Vec3 extraTarget{4, 4, 4};
  FollowPose(&pose, &extra, &target, &extraTarget, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f);
  EXPECT_VEC3_BITS((Vec3{4, -2, 1}), pose.position);
  // The first step (fraction 0) runs on the arc too and leaves the rotation
  // off unit length by rounding, so this is not the single half-way slerp.
  EXPECT_QUAT_BITS((Quat{0, FromBits(0x3EC3EF14), 0, FromBits(0x3F6C835C)}), pose.rotation);
  EXPECT_VEC3_BITS((Vec3{3, 3, 3}), extra);
}

// Each step reads the caller's records as the previous step left them: with
// the target laid over the moving pose, the second position step blends
// towards the already moved position.
GK_TEST(PoseInterpolation, FollowStepsReadTheStoredState) {
  Pose pose{{0, 0, 0}, kIdentity};
  Vec3 extra{0, 0, 0};
  const Vec3 extraTarget{0, 0, 0};
  FollowPose(&pose, &extra, &pose, &extraTarget, 1, 1, 0.5f, 0.5f, 1, 0.5f, 0.5f, 1, 0.5f, 0.5f);
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), pose.position);
  EXPECT_QUAT_BITS(kIdentity, pose.rotation);
}

GK_VARIANT_END
