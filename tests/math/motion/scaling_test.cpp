/*
 * Checks bit for bit how a scale vector is limited and how two routines derive a new scale, one
 * from the ratio of two span lengths, the other from a direction times three factors. The limit
 * rule is tried alone first; the clamped rows of the other two tables then expect the same rule,
 * where one component past its limit swaps in the whole limit vector. Rows hold their own inputs
 * and expected result, and the tests share no state, so they can run in any order.
 */
#include "math/motion/scale_limit.h"
#include "support/groups.h"

GK_TEST_SUITE(Scaling);

GK_VARIANT_BEGIN

namespace {

using test::kInf;
using test::kNaN;

}  // namespace

// A growing candidate passes when some component has a magnitude strictly above the limit's, a
// shrinking one when it is strictly below. For example, (3, 1, 1) against (2, 5, 5) passes on x
// alone and gives (2, 5, 5), so y and z jump from 1 to 5.
GK_TEST(Scaling, LimitTestComparesMagnitudesAndReplacesTheWholeVector) {
  struct Case {
    const char* what;
    Vec3 v, limit;
    ScaleDirection direction;
    // Only bit 0 is read, so 2 behaves like 0 and the candidate comes back unchanged even when it
    // passes the limit.
    uint8_t clamp;
    Vec3 expected;
  } cases[] = {
      {"inside the growing limit", {1, 1, 1}, {2, 2, 2}, ScaleDirection::kGrowing, 1, {1, 1, 1}},
      {"x passes: whole limit", {3, 1, 1}, {2, 5, 5}, ScaleDirection::kGrowing, 1, {2, 5, 5}},
      {"z passes: whole limit", {1, 1, 9}, {2, 5, 5}, ScaleDirection::kGrowing, 1, {2, 5, 5}},
      {"equal is not passed", {2, 5, 5}, {2, 5, 5}, ScaleDirection::kGrowing, 1, {2, 5, 5}},
      {"negative limit compared by magnitude", {1.5f, 1.5f, 1.5f}, {-2, 2, 2}, ScaleDirection::kGrowing, 1,
       {1.5f, 1.5f, 1.5f}},
      {"negative limit passed keeps its sign", {1.5f, 1.5f, 1.5f}, {-1, 2, 2}, ScaleDirection::kGrowing, 1, {-1, 2, 2}},
      {"negative candidate passes by magnitude", {-3, 1, 1}, {2, 2, 2}, ScaleDirection::kGrowing, 1, {2, 2, 2}},
      {"passed but not clamping", {3, 1, 1}, {2, 5, 5}, ScaleDirection::kGrowing, 0, {3, 1, 1}},
      {"flag byte 2 counts as clear", {3, 1, 1}, {2, 5, 5}, ScaleDirection::kGrowing, 2, {3, 1, 1}},
      {"NaN never passes", {kNaN, 1, 1}, {2, 5, 5}, ScaleDirection::kGrowing, 1, {kNaN, 1, 1}},
      {"infinity passes growing", {1, kInf, 1}, {2, 5, 5}, ScaleDirection::kGrowing, 1, {2, 5, 5}},
      {"inside the shrinking limit", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, ScaleDirection::kShrinking, 1, {1, 1, 1}},
      {"y passes shrinking", {1, 0.25f, 1}, {0.5f, 0.5f, -0.5f}, ScaleDirection::kShrinking, 1, {0.5f, 0.5f, -0.5f}},
      {"negative shrinking limit by magnitude", {1, 1, -0.25f}, {0.1f, 0.1f, -0.5f}, ScaleDirection::kShrinking, 1,
       {0.1f, 0.1f, -0.5f}},
      {"shrinking against an infinite candidate", {kInf, 1, 1}, {0.5f, 0.5f, 0.5f}, ScaleDirection::kShrinking, 1,
       {kInf, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_VEC3_BITS(c.expected, ScaleLimitTest(c.v, c.limit, c.direction, c.clamp)) << c.what;
}

// The change is the ratio of current to reference length minus 1, reduced by the dead zone, times
// the sensitivity; the base scale is multiplied by 1 plus that. Lengths 2 and 3 with sensitivity 2
// and no dead zone give 1 + 0.5 x 2 = 2. A ratio of exactly 1 or NaN counts as neither growing nor
// shrinking and yields the current scale.
GK_TEST(Scaling, ByLengthRatio) {
  const Vec3 kBase{1, 1, 1};
  // Three unequal components that no base-derived result here can produce, so a row expecting them
  // proves that the current scale was kept.
  const Vec3 kCurrent{7, 8, 9};
  // No magnitude is below 0, so this lower limit cannot be passed.
  const Vec3 kNoMin{0, 0, 0};
  const Vec3 kNoMax{1e30f, 1e30f, 1e30f};
  struct Case {
    const char* what;
    Vec3 referenceSpan, currentSpan;
    uint8_t clamp;
    // A change equal to the dead zone is already outside it: lengths 2 and 3 with 0.5 leave a
    // change of 0, which gives the base scale and not the current one.
    float sensitivity, deadZone;
    Vec3 minScale, maxScale;
    Vec3 expected;
  } cases[] = {
      {"twice as long", {1, 0, 0}, {0, 2, 0}, 0, 1, 0, kNoMin, kNoMax, {2, 2, 2}},
      {"twice as long, only x passes the limit", {1, 0, 0}, {0, 2, 0}, 1, 1, 0, kNoMin, {1.5f, 5, 5}, {1.5f, 5, 5}},
      {"twice as long, limit passed, not clamping", {1, 0, 0}, {0, 2, 0}, 0, 1, 0, kNoMin, {1.5f, 5, 5}, {2, 2, 2}},
      {"negative limit not passed by magnitude", {2, 0, 0}, {0, 0, 3}, 1, 1, 0, kNoMin, {-2, 2, 2}, {1.5f, 1.5f, 1.5f}},
      {"sensitivity scales the change", {0, 0, 2}, {0, 0, 3}, 0, 2, 0, kNoMin, kNoMax, {2, 2, 2}},
      {"half as long", {0, 2, 0}, {1, 0, 0}, 0, 1, 0, kNoMin, kNoMax, {0.5f, 0.5f, 0.5f}},
      {"half as long, clamped to the lower limit", {0, 2, 0}, {1, 0, 0}, 1, 1, 0, {0.6f, 0.1f, 0.1f}, kNoMax,
       {0.6f, 0.1f, 0.1f}},
      {"lower limit with a negative component", {0, 2, 0}, {1, 0, 0}, 1, 1, 0, {-0.6f, 0.1f, 0.1f}, kNoMax,
       {-0.6f, 0.1f, 0.1f}},
      {"inside the dead zone", {1, 0, 0}, {1.2f, 0, 0}, 1, 1, 0.5f, kNoMin, kNoMax, kCurrent},
      {"shrinking inside the dead zone", {1.2f, 0, 0}, {1, 0, 0}, 1, 1, 0.5f, kNoMin, kNoMax, kCurrent},
      {"edge of the dead zone: the base scale", {2, 0, 0}, {3, 0, 0}, 0, 1, 0.5f, kNoMin, kNoMax, kBase},
      {"equal lengths", {3, 4, 0}, {0, 0, 5}, 1, 1, 0, kNoMin, kNoMax, kCurrent},
      {"both spans zero (NaN ratio)", {0, 0, 0}, {0, 0, 0}, 1, 1, 0, kNoMin, kNoMax, kCurrent},
      {"zero reference: infinite, clamped", {0, 0, 0}, {1, 0, 0}, 1, 1, 0, kNoMin, {4, 4, 4}, {4, 4, 4}},
      {"zero reference: infinite, not clamped", {0, 0, 0}, {1, 0, 0}, 0, 1, 0, kNoMin, {4, 4, 4}, {kInf, kInf, kInf}},
      {"zero current span: 0, clamped", {1, 0, 0}, {0, 0, 0}, 1, 1, 0, {0.25f, 0.25f, 0.25f}, kNoMax,
       {0.25f, 0.25f, 0.25f}},
      {"NaN sensitivity never passes a limit", {1, 0, 0}, {2, 0, 0}, 1, kNaN, 0, kNoMin, {1, 1, 1},
       {kNaN, kNaN, kNaN}},
  };
  for (const Case& c : cases) {
    Vec3 out{};
    ScaleByLengthRatio(&kBase, &kCurrent, &c.referenceSpan, &c.currentSpan, c.clamp, c.sensitivity, c.deadZone,
                       &c.minScale, &c.maxScale, &out);
    EXPECT_VEC3_BITS(c.expected, out) << c.what;
  }
}

GK_TEST(Scaling, ByLengthRatioWritesTheCurrentScaleFirst) {
  // With out sharing storage with baseScale, the current scale written first
  // becomes the base of the change.
  Vec3 scale{1, 2, 3};
  const Vec3 current{2, 2, 2}, reference{1, 0, 0}, span{2, 0, 0}, low{0, 0, 0}, high{100, 100, 100};
  // The first write turns the shared vector into (2, 2, 2), and the ratio of 2 doubles that to (4,
  // 4, 4). Reading the base before the write would give (2, 4, 6).
  ScaleByLengthRatio(&scale, &current, &reference, &span, 0, 1, 0, &low, &high, &scale);
  EXPECT_VEC3_BITS((Vec3{4, 4, 4}), scale);
}

// The candidate is the current scale plus direction times the product of the factors. Unclamped,
// each component is floored at 0 and NaN becomes 0. Clamped, the sign of the product picks the
// limit: 0.5 - 0.125 = 0.375 is below 0.5, so the whole lower limit is returned. A zero or NaN
// product keeps the current scale, negatives included.
GK_TEST(Scaling, ByStep) {
  const Vec3 kOnes{1, 1, 1};
  const Vec3 kLow{0.5f, 0.5f, 0.5f};
  const Vec3 kHigh{3, 3, 3};
  struct Case {
    const char* what;
    Vec3 currentScale, direction;
    uint8_t clamp;
    float factor1, factor2, factor3;
    Vec3 expected;
  } cases[] = {
      {"unclamped step", kOnes, {1, 1, 1}, 0, 0.5f, 2, 1, {2, 2, 2}},
      {"unclamped step below 0 stops at 0", kOnes, {-3, 0, 0}, 0, 0.5f, 2, 1, {0, 1, 1}},
      {"unclamped zero step still drops negatives", {-1, 2, 0.5f}, {1, 1, 1}, 0, 0, 2, 1, {0, 2, 0.5f}},
      {"unclamped NaN component becomes 0", {kNaN, 2, 1}, {1, 1, 1}, 0, 1, 1, 1, {0, 3, 2}},
      {"flag byte 0xFE counts as clear", kOnes, {5, 0, 0}, 0xFE, 1, 1, 1, {6, 1, 1}},
      {"clamped growing inside", kOnes, {1, 0.5f, 0}, 1, 1, 1, 1, {2, 1.5f, 1}},
      {"clamped growing passes: upper limit", kOnes, {1, 2.5f, 0}, 1, 1, 1, 1, kHigh},
      {"clamped growing, infinite candidate", kOnes, {kInf, 0, 0}, 1, 1, 1, 1, kHigh},
      {"clamped shrinking passes: lower limit", {0.5f, 2, 2}, {1, 0, 0}, 1, -0.125f, 1, 1, kLow},
      {"clamped shrinking inside", {2, 2, 2}, {1, 0, 0}, 1, -0.5f, 1, 1, {1.5f, 2, 2}},
      // A negative step is checked against the lower limit only.
      {"clamped shrinking may grow past the upper limit", kOnes, {-9, 0, 0}, 1, -1, 1, 1, {10, 1, 1}},
      {"clamped zero step keeps the current scale", {-1, 2, 0.5f}, {1, 1, 1}, 1, 0, 2, 1, {-1, 2, 0.5f}},
      {"clamped NaN step keeps the current scale", {-1, 2, 0.5f}, {1, 1, 1}, 1, kNaN, 2, 1, {-1, 2, 0.5f}},
      // (1e30 1e30) 0 is NaN, where 1e30 (1e30 0) would be 0 and keep (1, 1, 1).
      {"factors multiply as (f1 f2) f3", kOnes, {1, 0, 0}, 0, 1e30f, 1e30f, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Starts at zero, so a path that returned without storing the kept scale would fail its row.
    Vec3 out{};
    ScaleByStep(&c.currentScale, &c.direction, c.clamp, &kLow, &kHigh, c.factor1, c.factor2, c.factor3, &out);
    EXPECT_VEC3_BITS(c.expected, out) << c.what;
  }
}

GK_VARIANT_END
