/*
 * Checks a 0-to-1 easing curve whose form is set by a shape number, and a point move built on that
 * curve, against tables of worked inputs and exact results. The move feeds the curve with distance
 * over range, then steps from the start by the eased share of the difference. Both tables use the
 * three corner shapes, which a separate test ties to the rounded quotients. The move table runs
 * into a separate result first and then with the result placed over each input in turn.
 */
#include "support/groups.h"

GK_TEST_SUITE(ShapedEase);
GK_TEST_SUITE(EasedMoveTowards);

namespace {

using gk::test::FromBits;
using gk::test::kInf;
using gk::test::kNaN;

// Shapes at the curve's corners: k = shape / (1/90) is 1, 2 and 3 there.
const float kLinear = FromBits(0x3C360B61);     // 1/90
// The second unit of k fades in t - t*t on top of the ramp, completing the ease-out 2t - t*t: at t
// = 1/4 that is 1/4 + 3/16 = 7/16.
const float kQuadratic = FromBits(0x3CB60B61);  // 2/90
// The third unit adds the square of t - t*t: at t = 1/4 that is 7/16 + 9/256 = 121/256. A larger k
// changes nothing, because the weights stop at 1.
const float kQuartic = FromBits(0x3D088889);    // 3/90

struct EaseCase {
  const char* what;
  float t, shape, expected;
};

// The three weights are k, k - 1 and k - 2, held to 0..1. For k = 5/2 they are 1, 1 and 1/2, so t
// = 1/2 gives 1/2 + 1/4 + 1/32 = 0.78125. The ends of t take precedence over the shape: t = 2
// gives 1 even with a NaN shape.
const EaseCase kEaseCases[] = {
    {"k = 1 is the linear ramp", 0.5f, kLinear, 0.5f},
    {"k = 2 at one half", 0.5f, kQuadratic, 0.75f},
    {"k = 2 at one quarter", 0.25f, kQuadratic, 7.0f / 16},
    {"k = 3 at one half", 0.5f, kQuartic, 13.0f / 16},
    {"k = 3 at one quarter", 0.25f, kQuartic, 121.0f / 256},
    {"k = 9 saturates at one half", 0.5f, 0.1f, 13.0f / 16},
    {"k = 9 saturates at one quarter", 0.25f, 0.1f, 121.0f / 256},
    {"infinite shape saturates", 0.5f, kInf, 13.0f / 16},
    {"largest shape overflows k and saturates", 0.5f, FromBits(0x7F7FFFFF), 13.0f / 16},
    {"NaN shape makes every weight 1", 0.5f, kNaN, 13.0f / 16},
    {"k = 1/2 fades the ramp in", 0.5f, FromBits(0x3BB60B61), 0.25f},
    {"k = 3/2 blends ramp and ease-out", 0.5f, FromBits(0x3C888889), 0.625f},
    {"k = 5/2 blends in half the bulge", 0.5f, FromBits(0x3CE38E39), 0.78125f},
    // Just below 1/90 the ramp weight is k itself, one ulp short of 1.
    {"one ulp below 1/90", 0.5f, FromBits(0x3C360B60), FromBits(0x3EFFFFFF)},
    {"one ulp above 1/90 adds a trace of ease-out", 0.25f, FromBits(0x3C360B62), FromBits(0x3E800001)},
    {"one ulp below 2/90 lacks a trace of ease-out", 0.25f, FromBits(0x3CB60B60), FromBits(0x3EDFFFFF)},
    {"one ulp above 2/90", 0.25f, FromBits(0x3CB60B62), 7.0f / 16},
    {"one ulp above 3/90 stays saturated", 0.5f, FromBits(0x3D08888A), 13.0f / 16},
    // k comes from a division: shape * 90 would give 0x3F7FFFCA and 0x3EFFFFCA here.
    {"k is a true division by 1/90", 0.5f, FromBits(0x3C360B3A), FromBits(0x3EFFFFC9)},
    {"k = 0 is a step: zero inside", 0.5f, 0.0f, 0.0f},
    {"negative shape is a step too", 0.5f, -1.0f, 0.0f},
    {"negative infinite shape", 0.5f, -kInf, 0.0f},
    {"k = 0 just below 1", FromBits(0x3F7FFFFF), 0.0f, 0.0f},
    {"k = 0 at 1", 1.0f, 0.0f, 1.0f},
    {"beyond 1 is 1 whatever the shape", 2.0f, -1.0f, 1.0f},
    {"beyond 1 with NaN shape", 2.0f, kNaN, 1.0f},
    {"+infinity is 1", kInf, kLinear, 1.0f},
    {"0 is 0", 0.0f, 0.1f, 0.0f},
    {"-0 is +0", -0.0f, 0.1f, 0.0f},
    {"below 0 is 0", -0.5f, kNaN, 0.0f},
    {"-infinity is 0", -kInf, 0.1f, 0.0f},
    {"NaN t passes both clamps", kNaN, 0.1f, kNaN},
    {"NaN t with the step shape", kNaN, 0.0f, kNaN},
    {"just below 1 rounds up to 1 on the full curve", FromBits(0x3F7FFFFF), 0.1f, 1.0f},
    {"just below 1 on the ramp", FromBits(0x3F7FFFFF), kLinear, FromBits(0x3F7FFFFF)},
    // u * u underflows to 0 and u = t: the result is 2t.
    {"tiny t on the full curve", 1e-30f, 0.1f, FromBits(0x0E224260)},
    {"smallest subnormal t on the ramp", FromBits(0x00000001), kLinear, FromBits(0x00000001)},
};

}  // namespace

GK_VARIANT_BEGIN

GK_TEST(ShapedEase, CurveTable) {
  for (const EaseCase& c : kEaseCases) {
    SCOPED_TRACE(c.what);
    // Some expected values lie one ulp from a neighbouring row's, so a comparison with a tolerance
    // would miss what those rows test.
    EXPECT_BITS(c.expected, ShapedEase(c.t, c.shape));
  }
}

// The one-ulp rows above are built as neighbours of these bit patterns, so a corner that was off
// by one bit would put them on the wrong side of it.
GK_TEST(ShapedEase, CornerShapesAreTheRoundedNinetieths) {
  EXPECT_EQ(kLinear, 1.0f / 90);
  EXPECT_EQ(kQuadratic, 2.0f / 90);
  EXPECT_EQ(kQuartic, 3.0f / 90);
}

namespace {

// For {1, 1, 1} to {4, 5, 13} the distance is 13; over range 26 that is t = 1/2, which the
// ease-out turns into 3/4, giving {3.25, 4, 10}.
struct MoveCase {
  const char* what;
  Vec3 from, to;
  float shape, range;
  Vec3 expected;
};

// The odd ranges follow from the division: a positive distance over 0 is infinite and eases to 1,
// 0 over 0 is NaN, and a negative range gives a negative t, which eases to 0.
const MoveCase kMoveCases[] = {
    {"half the range on the ramp moves half way", {0, 0, 0}, {10, 0, 0}, kLinear, 20, {5, 0, 0}},
    {"twice the range reaches the target", {0, 0, 0}, {10, 0, 0}, kLinear, 5, {10, 0, 0}},
    {"exactly the range reaches the target", {0, 0, 0}, {10, 0, 0}, kLinear, 10, {10, 0, 0}},
    {"half the range on the ease-out", {0, 0, 0}, {10, 0, 0}, kQuadratic, 20, {7.5f, 0, 0}},
    {"distance over all three axes", {0, 0, 0}, {3, 4, 12}, kLinear, 26, {1.5f, 2, 6}},
    {"distance over all three axes, ease-out", {1, 1, 1}, {4, 5, 13}, kQuadratic, 26, {3.25f, 4, 10}},
    {"the step shape stays put inside the range", {1, 2, 3}, {4, 6, 3}, 0.0f, 10, {1, 2, 3}},
    // Reaching means from + (to - from), not a copy of to: 1e-8 - 1 rounds to -1.
    {"reaching is from plus the difference", {1, 0, 0}, {1e-8f, 0, 0}, kLinear, 0.5f, {0, 0, 0}},
    {"range 0 with distinct points reaches", {1, 2, 3}, {2, 2, 3}, kLinear, 0, {2, 2, 3}},
    {"range 0 with equal points is NaN", {1, 2, 3}, {1, 2, 3}, kLinear, 0, {kNaN, kNaN, kNaN}},
    {"negative range stays put", {1, 2, 3}, {4, 6, 3}, kLinear, -5, {1, 2, 3}},
    {"equal points stay put", {1, 2, 3}, {1, 2, 3}, kQuartic, 5, {1, 2, 3}},
    {"infinite range stays put", {1, 2, 3}, {4, 6, 3}, kLinear, kInf, {1, 2, 3}},
    {"NaN range is NaN", {1, 2, 3}, {4, 6, 3}, kLinear, kNaN, {kNaN, kNaN, kNaN}},
    {"a NaN coordinate spoils every component", {1, 2, 3}, {4, kNaN, 3}, kLinear, 5, {kNaN, kNaN, kNaN}},
    {"NaN shape takes the full curve", {0, 0, 0}, {10, 0, 0}, kNaN, 20, {8.125f, 0, 0}},
    {"infinite distance reaches", {0, 0, 0}, {kInf, 1, 0}, kLinear, 1,
     {kInf, 1, 0}},
};

}  // namespace

GK_TEST(EasedMoveTowards, MoveTable) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.what);
    // No expected component is -7, so one left unwritten fails the comparison.
    Vec3 result{-7, -7, -7};
    EXPECT_EQ(&result, EasedMoveTowards(&c.from, &c.to, c.shape, c.range, &result));
    EXPECT_VEC3_BITS(c.expected, result);
  }
}

// The result may be written over either input: both are read first.
GK_TEST(EasedMoveTowards, ResultMayOverwriteAnInput) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.what);
    // Overwriting a copy keeps the table row intact for the second call, which reads c.from again.
    Vec3 from = c.from;
    EXPECT_EQ(&from, EasedMoveTowards(&from, &c.to, c.shape, c.range, &from));
    EXPECT_VEC3_BITS(c.expected, from);
    Vec3 to = c.to;
    EXPECT_EQ(&to, EasedMoveTowards(&c.from, &to, c.shape, c.range, &to));
    EXPECT_VEC3_BITS(c.expected, to);
  }
}

GK_VARIANT_END
