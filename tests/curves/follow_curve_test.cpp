#include <cstring>

#include "support/groups.h"

GK_TEST_SUITE(CurveFollowers);

GK_VARIANT_BEGIN
namespace {

using test::kNaN;

// Mirrors the followers' snap threshold on the squared distance (2.5000003e-7,
// about 0.0005^2), which the library keeps to itself.
constexpr float kEpsilon = 0x1.0c6f7cp-22f;  // bit pattern 0x348637BE
const float kLinear[2] = {0.0f, 1.0f};
const float kHalf[1] = {0.5f};

template <class Block>
void Fill(Block& block, const float* samples, int32_t count) {
  std::memset(&block, 0, sizeof block);
  block.curve = {{samples, count, 0}, 0, 0};
}

}  // namespace

// The snap is strict: a squared distance exactly at the threshold moves,
// the next float below lands. The scalar follower with rate 0 shows which:
// a move leaves current (0), a snap gives the target.
GK_TEST(CurveFollowers, SnapThresholdIsStrict) {
  ASSERT_EQ(0x348637BEu, test::Bits(kEpsilon));
  const float atThreshold = test::FromBits(0x3A03126Fu);  // 0.0005000000237: squared is kEpsilon
  const float below = test::FromBits(0x3A03126Eu);        // one float less: squared is 0x348637BC
  ASSERT_EQ(test::Bits(kEpsilon), test::Bits(atThreshold * atThreshold));
  ASSERT_LT(below * below, kEpsilon);
  struct Case {
    const char* what;
    float target, expected;
  };
  const Case cases[] = {
      {"squared distance at the threshold: no snap", atThreshold, 0},
      {"the same below the current value", -atThreshold, 0},
      {"one float closer: snaps", below, below},
      {"one float closer below: snaps", -below, -below},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FollowScalarData block;
    Fill(block, kLinear, 2);
    float out = -1;
    block.from = c.target;
    block.to = c.target;
    block.progress = 128;
    block.current = 0;
    block.followRate = 0;
    block.output = &out;
    FollowCurveScalar(&block, nullptr, nullptr, nullptr, 0);
    EXPECT_BITS(c.expected, out);
  }
}

// Scalar follower: target on the path from `from` to `to` by the curve,
// then a fraction of the way from `current`, snapping when close.
GK_TEST(CurveFollowers, ScalarFollowsTheCurvedPath) {
  struct Case {
    const char* what;
    float from, to;
    uint8_t progress;
    float current, rate, expected;
  };
  const Case cases[] = {
      {"progress 0 takes the first sample", 10, 20, 0, 0, 1, 10},
      {"progress 255 takes the last", 10, 20, 255, 0, 1, 20},
      {"rate 1 lands on the target", 0, 255, 51, 7, 1, 51},
      {"rate 0 stays", 0, 10, 255, 3, 0, 3},
      {"rate 0 snaps when within 0.0005", 0, 10, 255, 10.0004f, 0, 10},
      {"half way", 0, 10, 255, 4, 0.5f, 7},
      {"from equals to", 5, 5, 100, 0, 1, 5},
      {"from within 0.0005 of to gives to", 5, 5.0004f, 0, 0, 1, 5.0004f},
      {"NaN rate interpolates", 0, 10, 255, 4, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FollowScalarData block;
    Fill(block, kLinear, 2);
    float out[2] = {-1, -99};
    block.from = c.from;
    block.to = c.to;
    block.progress = c.progress;
    block.current = c.current;
    block.followRate = c.rate;
    block.output = out;
    FollowCurveScalar(&block, nullptr, nullptr, nullptr, 0);
    EXPECT_BITS(c.expected, out[0]);
    EXPECT_BITS(-99.0f, out[1]);  // exactly one float written
  }
}

// The path parameter is progress / 255 through the curve: a linear curve
// moves the target linearly, a constant curve holds it.
GK_TEST(CurveFollowers, ProgressRunsThroughTheCurve) {
  for (int progress = 0; progress < 256; progress += 15) {
    FollowVec2Data block;
    Fill(block, kLinear, 2);
    Vec2 out[2] = {{}, {-9, -9}};
    block.from = {0, 0};
    block.to = {255, -255};
    block.progress = static_cast<uint8_t>(progress);
    block.followRate = 1;
    block.current = {1000, 1000};
    block.output = out;
    FollowCurveVec2(&block, nullptr, nullptr, nullptr, 0);
    const float t = static_cast<float>(progress) / 255.0f;
    EXPECT_BITS(0.0f + 255.0f * t, out[0].x);
    EXPECT_BITS(0.0f + -255.0f * t, out[0].y);  // from + d * x: +0 at the start
    EXPECT_BITS(-9.0f, out[1].x);

    Fill(block, kHalf, 1);
    block.from = {0, 0};
    block.to = {2, 4};
    block.progress = static_cast<uint8_t>(progress);
    block.followRate = 1;
    block.output = out;
    FollowCurveVec2(&block, nullptr, nullptr, nullptr, 0);
    EXPECT_BITS(1.0f, out[0].x);
    EXPECT_BITS(2.0f, out[0].y);
  }
}

// Three and four components: the snap distance sums all components.
GK_TEST(CurveFollowers, SnapUsesAllComponents) {
  FollowVec3Data block3;
  Fill(block3, kLinear, 2);
  Vec3 out3[2] = {{}, {-9, -9, -9}};
  block3.from = {0, 0, 0};
  block3.to = {0, 0, 0};
  block3.current = {0.0003f, 0.0003f, 0.0003f};  // 2.7e-7 squared: no snap
  block3.followRate = 0;
  block3.output = out3;
  FollowCurveVec3(&block3, nullptr, nullptr, nullptr, 0);
  EXPECT_VEC3_BITS(block3.current, out3[0]);
  EXPECT_BITS(-9.0f, out3[1].x);
  block3.current = {0.0003f, 0.0003f, 0.0f};  // 1.8e-7: snaps
  FollowCurveVec3(&block3, nullptr, nullptr, nullptr, 0);
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), out3[0]);

  FollowVec4Data block4;
  Fill(block4, kLinear, 2);
  Vec4 out4[2] = {{}, {-9, -9, -9, -9}};
  block4.from = {0, 0, 0, 0};
  block4.to = {8, 4, 2, 1};
  block4.progress = 255;
  block4.current = {0, 0, 0, 0.0004f};
  block4.followRate = 0.5f;
  block4.output = out4;
  FollowCurveVec4(&block4, nullptr, nullptr, nullptr, 0);
  EXPECT_BITS(4.0f, out4[0].x);
  EXPECT_BITS(0.0004f + (1.0f - 0.0004f) * 0.5f, out4[0].w);
  EXPECT_BITS(-9.0f, out4[1].x);
}

// Anchor modes: 1 scales the path and adds the anchor, 2 pulls the target
// toward the anchor (leaving a target on the anchor), others ignore both.
GK_TEST(CurveFollowers, AnchoredModes) {
  struct Case {
    uint8_t mode;
    Vec4 anchor;
    float factor;
    Vec4 expected;
  };
  const Case cases[] = {
      {1, {0, 0, 0, 0}, 1, {2, 4, 6, 8}},      // like the plain follower
      {1, {1, 1, 1, 1}, 0.5f, {2, 3, 4, 5}},   // target * factor + anchor
      {2, {0, 0, 0, 0}, 0.5f, {1, 2, 3, 4}},   // anchor + (target - anchor) * factor
      {2, {2, 4, 6, 8}, 0.5f, {2, 4, 6, 8}},   // target on the anchor stays
      {2, {2, 4, 6, 7.9999f}, 3, {2, 4, 6, 8}},
      {0, {5, 5, 5, 5}, 9, {2, 4, 6, 8}},
      {3, {5, 5, 5, 5}, 9, {2, 4, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    FollowVec4AnchoredData block;
    Fill(block, kLinear, 2);
    Vec4 out[2] = {{}, {-9, -9, -9, -9}};
    block.from = {0, 0, 0, 0};
    block.to = {2, 4, 6, 8};
    block.progress = 255;
    block.current = {100, 100, 100, 100};
    block.followRate = 1;
    block.anchor = c.anchor;
    block.anchorMode = c.mode;
    block.anchorFactor = c.factor;
    block.output = out;
    FollowCurveVec4Anchored(&block, nullptr, nullptr, nullptr, 0);
    EXPECT_VEC4_BITS(c.expected, out[0]);
    EXPECT_BITS(-9.0f, out[1].x);
  }
}

GK_VARIANT_END
