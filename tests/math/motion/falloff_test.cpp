/*
 * Checks a weight that falls linearly from maxValue at ratio 0 to zero at ratio 1 and is kept from
 * dropping below minValue, then the two functions that scale such a weight. PointFalloff forms the
 * ratio from squared distances and ValueFalloff from a plain value and range. Both rely on the
 * weight's treatment of NaN and infinite ratios when the range is 0.
 */
#include "math/motion/falloff_weight.h"
#include "support/groups.h"

GK_TEST_SUITE(Falloff);

GK_VARIANT_BEGIN

namespace {

using test::kInf;
using test::kNaN;

}  // namespace

GK_TEST(Falloff, WeightClampsAndLimits) {
  // The product (1 - r) * maxValue is capped at maxValue first and raised to minValue last, so
  // minValue 2 over maxValue 1 gives 2.
  struct Case {
    const char* what;
    float r, minValue, maxValue;
    float expected;
  } cases[] = {
      {"near end", 0, 0, 1, 1},
      {"a quarter of the way", 0.25f, 0, 1, 0.75f},
      {"far end", 1, 0, 1, 0},
      {"beyond the far end", 3, 0.2f, 1, 0.2f},
      {"negative ratio counts as 0", -2, 0, 1, 1},
      {"NaN ratio counts as 1", kNaN, 0, 1, 0},
      {"infinite ratio counts as 1", kInf, 0.25f, 1, 0.25f},
      {"minValue above maxValue wins", 0, 2, 1, 2},
      {"minValue above maxValue wins at the far end", 1, 2, 1, 2},
      // k = (1 - r) max = -0.5 is above max = -1: the weight never exceeds max.
      {"negative maxValue caps", 0.5f, -3, -1, -1},
      {"NaN maxValue gives minValue", 0.5f, 0.3f, kNaN, 0.3f},
      {"NaN minValue is ignored", 0.5f, kNaN, 1, 0.5f},
      // (1 - 1) inf = NaN: v = maxValue.
      {"infinite maxValue at the far end", 1, 0, kInf, kInf},
  };
  for (const Case& c : cases) EXPECT_BITS(c.expected, FalloffWeight(c.r, c.minValue, c.maxValue)) << c.what;
}

GK_TEST(Falloff, PointFalloffUsesTheSquaredDistance) {
  // The range arrives already squared and the distance is never rooted, so the weight is not
  // linear in distance: half way out, 4 / 16 = 0.25 and the result is 0.75 * 10 = 7.5. With range
  // 0, 1 / 0 and 0 / 0 both count as ratio 1 and leave scale * minValue.
  struct Case {
    const char* what;
    Vec3 from, to;
    float squaredRange, scale, minValue, maxValue;
    float expected;
  } cases[] = {
      {"same point", {1, 2, 3}, {1, 2, 3}, 16, 10, 0, 1, 10},
      {"same point, minValue above maxValue", {1, 2, 3}, {1, 2, 3}, 16, 10, 2, 1, 20},
      {"squared distance 4 of 16", {0, 0, 0}, {2, 0, 0}, 16, 10, 0, 1, 7.5f},
      {"squared distance 9 of 36 along a diagonal", {1, 1, 1}, {2, 3, 3}, 36, 4, 0, 1, 3},
      {"beyond the range", {0, 0, 0}, {5, 0, 0}, 16, 10, 0.2f, 1, 2},
      {"zero range", {0, 0, 0}, {1, 0, 0}, 0, 10, 0.5f, 1, 5},
      {"zero range and distance (0 / 0)", {1, 1, 1}, {1, 1, 1}, 0, 10, 0, 1, 0},
  };
  for (const Case& c : cases) {
    float out = -1;
    PointFalloff(&c.from, &c.to, c.squaredRange, c.scale, c.minValue, c.maxValue, &out);
    EXPECT_BITS(c.expected, out) << c.what;
  }
}

GK_TEST(Falloff, ValueFalloffScalesTheWeight) {
  // The ratio is value / range: 1 / 2 leaves a weight of 0.5, times 4 is 2. A negative value
  // counts as ratio 0 and gives the full weight.
  struct Case {
    const char* what;
    float scale, value, range, minValue, maxValue;
    float expected;
  } cases[] = {
      {"half way", 4, 1, 2, 0, 1, 2},
      {"value 0, range 0: the far end, not NaN", 4, 0, 0, 0, 1, 0},
      {"minValue above maxValue", 3, 0.5f, 1, 2, 1, 6},
      {"negative value", 3, -1, 1, 0, 2, 6},
      {"NaN scale", kNaN, 0.5f, 1, 0, 1, kNaN},
  };
  for (const Case& c : cases) {
    float out = -1;
    ValueFalloff(c.scale, c.value, c.range, c.minValue, c.maxValue, &out);
    EXPECT_BITS(c.expected, out) << c.what;
  }
}

GK_VARIANT_END
