/*
 * Checks three strict comparisons between two points through tables of cases: a per-axis
 * tolerance, a distance against a radius, and a distance against a radius interpolated between two
 * values. A value exactly on the limit gives 0 in each of them, and so does NaN, except in the
 * fraction of the interpolated radius, where it selects radius1. The rows therefore come in pairs
 * one float apart, or use subnormals, infinities and overflowing values, to fix where the answer
 * flips.
 */
#include "support/groups.h"

GK_TEST_SUITE(WithinAndBeyond);

namespace {

using gk::test::FromBits;
using gk::test::kInf;
using gk::test::kNaN;

// The float directly above 0.5, whose bits are 0x3F000000. Paired with 0.5 itself it shows that
// the comparison is strict.
const float kAboveHalf = FromBits(0x3F000001);
// The float directly above 5, the length of the (3, 4, 0) offset used in the distance tables.
const float kAboveFive = FromBits(0x40A00001);
const float kSmallestSubnormal = FromBits(0x00000001);

// Inputs of one tolerance check. The result is an int32_t that must be exactly 1 or 0, not just
// any nonzero value.
struct ToleranceCase {
  const char* what;
  gk::Vec3 a, b;
  float tolerance;
  int32_t expected;
};

// A pair passes when the difference on each axis is smaller in size than the tolerance. (1, 2, 3)
// and (1.25, 1.75, 3.25) differ by 0.25 on each axis and pass, while equal points fail at
// tolerance 0 because 0 < 0 is false. A NaN difference or tolerance fails since no ordered
// comparison with NaN holds.
const ToleranceCase kToleranceCases[] = {
    {"difference equal to the tolerance fails", {0, 0, 0}, {0.5f, 0, 0}, 0.5f, 0},
    {"the next float above passes", {0, 0, 0}, {0.5f, 0, 0}, kAboveHalf, 1},
    {"negative difference equal to the tolerance fails", {0.5f, 0, 0}, {0, 0, 0}, 0.5f, 0},
    {"y decides", {0, 0, 0}, {0, -0.5f, 0}, 0.5f, 0},
    {"z decides", {0, 0, 0}, {0, 0, 0.5f}, 0.5f, 0},
    {"all three inside", {1, 2, 3}, {1.25f, 1.75f, 3.25f}, kAboveHalf, 1},
    {"equal points, tolerance 0", {1, 2, 3}, {1, 2, 3}, 0, 0},
    {"equal points, negative tolerance", {1, 2, 3}, {1, 2, 3}, -1, 0},
    {"equal points, smallest positive tolerance", {1, 2, 3}, {1, 2, 3}, kSmallestSubnormal, 1},
    {"+0 and -0 are equal", {0, -0.0f, 0}, {-0.0f, 0, -0.0f}, kSmallestSubnormal, 1},
    {"NaN in a.x", {kNaN, 0, 0}, {0, 0, 0}, 1, 0},
    {"NaN in b.y", {0, 0, 0}, {0, kNaN, 0}, 1, 0},
    {"NaN in a.z", {0, 0, kNaN}, {0, 0, 0}, 1, 0},
    {"NaN tolerance", {1, 2, 3}, {1, 2, 3}, kNaN, 0},
    {"equal infinities differ by NaN", {kInf, 0, 0}, {kInf, 0, 0}, kInf, 0},
    {"infinite tolerance holds every finite difference", {-1e38f, 0, 0}, {1e38f, 0, 0}, kInf, 1},
    {"an infinite difference fails even an infinite tolerance", {kInf, 0, 0}, {0, 0, 0}, kInf, 0},
    // 3e38 - (-3e38) overflows to infinity before the test.
    {"an overflowing difference fails the largest finite tolerance", {3e38f, 0, 0}, {-3e38f, 0, 0},
     FromBits(0x7F7FFFFF), 0},
};

}  // namespace

GK_VARIANT_BEGIN

GK_TEST(WithinAndBeyond, WithinToleranceTable) {
  for (const ToleranceCase& c : kToleranceCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, WithinTolerance(&c.a, &c.b, c.tolerance));
    // Both entries share the table, so a change in edge behaviour must be made in both or one of
    // these two checks fails.
    EXPECT_EQ(c.expected, GK_SLOT(WithinToleranceAlt)(&c.a, &c.b, c.tolerance));
  }
}

namespace {

struct DistanceCase {
  const char* what;
  Vec3 a, b;
  float radius;
  int32_t expected;
};

// The squares are compared, radius * radius > distance squared, which explains the odd rows.
// Radius -6 gives 36 > 25 and passes, and -5 gives 25 > 25 and fails. The offset (3, 4, 12) has
// length 13 for the three-axis rows. A radius of 2^-60 squares to 2^-120, still above 0, so equal
// points pass.
const DistanceCase kDistanceCases[] = {
    {"radius equal to the distance fails", {0, 0, 0}, {3, 4, 0}, 5, 0},
    {"the next float above passes", {0, 0, 0}, {3, 4, 0}, kAboveFive, 1},
    {"a negative radius counts by its size", {0, 0, 0}, {3, 4, 0}, -6, 1},
    {"a negative radius equal to the distance fails", {0, 0, 0}, {3, 4, 0}, -5, 0},
    {"all three axes", {1, 1, 1}, {4, 5, 13}, 13, 0},
    {"all three axes, inside", {1, 1, 1}, {4, 5, 13}, FromBits(0x41500001), 1},
    {"equal points, radius 0", {1, 2, 3}, {1, 2, 3}, 0, 0},
    // The squared radius underflows to 0 and 0 > 0 fails.
    {"equal points, subnormal radius", {1, 2, 3}, {1, 2, 3}, kSmallestSubnormal, 0},
    {"equal points, radius 2^-60", {1, 2, 3}, {1, 2, 3}, FromBits(0x21800000), 1},
    {"NaN radius", {0, 0, 0}, {3, 4, 0}, kNaN, 0},
    {"NaN coordinate", {0, 0, kNaN}, {3, 4, 0}, 100, 0},
    {"infinite radius holds a finite distance", {0, 0, 0}, {3, 4, 0}, kInf, 1},
    {"infinite radius, infinite distance", {0, 0, 0}, {kInf, 0, 0}, kInf, 0},
    // 1e20 squared overflows: infinity > infinity fails.
    {"overflowing square of both", {0, 0, 0}, {1e20f, 0, 0}, 2e20f, 0},
};

}  // namespace

GK_TEST(WithinAndBeyond, WithinDistanceTable) {
  for (const DistanceCase& c : kDistanceCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, WithinDistance(&c.a, &c.b, c.radius));
  }
}

namespace {

// The fraction t is numerator / denominator clamped to 0..1, with NaN counting as 1, and R =
// (radius1 - radius0) t + radius0. For radii 2 and 10, 1 / 4 gives R = 8 * 0.25 + 2 = 4 and 25 >
// 16 holds, while 1 / 2 gives R = 6 and 25 > 36 does not. Division by zero needs no case of its
// own: 1 / 0 is infinite and clamps to 1, -1 / 0 clamps to 0.
struct BeyondCase {
  const char* what;
  Vec3 a, b;
  float radius0, radius1, numerator, denominator;
  // 1 only when the distance is strictly greater than R. This is not the negation of
  // WithinDistance: at distance 5 and radius 5, or with a NaN coordinate, both return 0.
  int32_t expected;
};

// Distance 5 throughout, unless a case says otherwise.
const BeyondCase kBeyondCases[] = {
    {"a quarter of the way: R = 4", {0, 0, 0}, {3, 4, 0}, 2, 10, 1, 4, 1},
    {"half way: R = 6", {0, 0, 0}, {3, 4, 0}, 2, 10, 1, 2, 0},
    {"above 1 clamps to radius1", {0, 0, 0}, {3, 4, 0}, 2, 10, 5, 4, 0},
    {"below 0 clamps to radius0", {0, 0, 0}, {3, 4, 0}, 2, 10, -1, 4, 1},
    {"positive over 0 is radius1", {0, 0, 0}, {3, 4, 0}, 2, 10, 1, 0, 0},
    {"0 over 0 is radius1", {0, 0, 0}, {3, 4, 0}, 2, 10, 0, 0, 0},
    {"NaN over 0 is radius1", {0, 0, 0}, {3, 4, 0}, 2, 10, kNaN, 0, 0},
    {"NaN over 4 is radius1", {0, 0, 0}, {3, 4, 0}, 2, 10, kNaN, 4, 0},
    {"negative over 0 is radius0", {0, 0, 0}, {3, 4, 0}, 2, 10, -1, 0, 1},
    {"-0 over 4 is radius0", {0, 0, 0}, {3, 4, 0}, 2, 10, -0.0f, 4, 1},
    {"constant radius equal to the distance", {0, 0, 0}, {3, 4, 0}, 5, 5, 1, 2, 0},
    {"interpolated radius equal to the distance", {0, 0, 0}, {3, 4, 0}, 0, 10, 1, 2, 0},
    {"interpolated radius just below the distance", {0, 0, 0}, {3, 4, 0}, 0, FromBits(0x411FFFFF), 1, 2, 1},
    {"all three axes", {1, 1, 1}, {4, 5, 13}, 12, 14, 1, 2, 0},
    {"negative radii count by their size", {0, 0, 0}, {3, 4, 0}, -6, -6, 1, 2, 0},
    {"negative radius below the distance", {0, 0, 0}, {3, 4, 0}, -4, -4, 1, 2, 1},
    {"NaN radius0", {0, 0, 0}, {3, 4, 0}, kNaN, 1, 1, 2, 0},
    {"NaN radius1", {0, 0, 0}, {3, 4, 0}, 1, kNaN, 1, 2, 0},
    {"NaN radius1 at t = 0 still spoils R", {0, 0, 0}, {3, 4, 0}, 1, kNaN, -1, 2, 0},
    {"NaN coordinate", {0, 0, 0}, {kNaN, 4, 0}, 1, 1, 1, 2, 0},
    {"infinite distance beyond a finite radius", {0, 0, 0}, {-kInf, 0, 0}, 1, 1, 1, 2, 1},
    // At t = 1, R = (1 - 1e8) + 1e8 = 0, not radius1: 1 - 1e8 rounds to -1e8.
    {"R is the difference times t plus radius0", {0, 0, 0}, {0.5f, 0, 0}, 1e8f, 1, 5, 4, 1},
};

}  // namespace

GK_TEST(WithinAndBeyond, BeyondInterpolatedRadiusTable) {
  for (const BeyondCase& c : kBeyondCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, BeyondInterpolatedRadius(&c.a, &c.b, c.radius0, c.radius1, c.numerator, c.denominator));
  }
}

GK_VARIANT_END
