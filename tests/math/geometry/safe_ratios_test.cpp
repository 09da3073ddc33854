/*
 * Pins how three calculations built on per-axis ratios treat zeros, NaN, infinities and limits.
 * DivideByLargestRatio divides a vector by the largest of three ratios. ThresholdedRatio and its
 * Alt entry keep a ratio where two values differ by more than a limit, and ScaledHalfExtent scales
 * a size by the same kind of filtered ratio, halves the largest candidate and adds a margin. Each
 * has its own table, and the overwrite tests show where an output may share storage with an input
 * and where doing so changes the result.
 */
#include "support/groups.h"

GK_TEST_SUITE(SafeRatios);

namespace {

using gk::test::FromBits;
using gk::test::kInf;
using gk::test::kNaN;

const float kMillionth = FromBits(0x358637BD);  // 1e-6

struct LargestRatioCase {
  const char* what;
  // This table stands before GK_VARIANT_BEGIN, so its types are written with gk::, which the
  // tables inside the block do without.
  gk::Vec3 a, b, c;
  // The offset is added to b, not to a: with a = b = 1 and offset 1 the ratio is 1 / 2, and 4 /
  // 0.5 gives 8.
  float offset;
  gk::Vec3 expected;
};

// One maximum divides all three components of c: for ratios 1, 1 and 3, (3, 6, 9) becomes (1, 2,
// 3). NaN ratios drop out while a number remains, and the sign of a zero maximum decides between
// +infinity and -infinity.
const LargestRatioCase kLargestRatioCases[] = {
    {"x overshoots most", {2, 1, 1}, {1, 1, 1}, {4, 4, 4}, 0, {2, 2, 2}},
    {"z overshoots most", {1, 1, 3}, {1, 1, 1}, {3, 6, 9}, 0, {1, 2, 3}},
    {"the offset is added before dividing", {1, 1, 1}, {1, 1, 1}, {4, 4, 4}, 1, {8, 8, 8}},
    {"a NaN ratio is passed over", {0, 2, 1}, {0, 1, 1}, {4, 4, 4}, 0, {2, 2, 2}},
    {"two NaN ratios are passed over", {0, 0, 3}, {0, 0, 1}, {3, 6, 9}, 0, {1, 2, 3}},
    {"NaN in the middle is passed over", {1, 0, 0}, {1, 0, 0}, {3, 6, 9}, 0, {3, 6, 9}},
    {"an infinite ratio wins and gives 0", {1, 0, 1}, {0, 0, 0}, {4, 4, 4}, 0, {0, 0, 0}},
    {"an infinite ratio against infinite c gives NaN", {1, 1, 1}, {0, 1, 1}, {kInf, 4, -4}, 0, {kNaN, 0, -0.0f}},
    {"three NaN ratios give NaN", {0, 0, 0}, {0, 0, 0}, {4, 4, 4}, 0, {kNaN, kNaN, kNaN}},
    {"negative ratios: the largest is nearest 0", {-1, -2, -4}, {1, 1, 1}, {1, 2, 3}, 0, {-1, -2, -3}},
    // Equal operands give the second: +0 then -0, -0 again: the maximum is -0.
    {"the maximum of +0, -0, -0 is -0", {0, -0.0f, -0.0f}, {1, 1, 1}, {1, 1, 1}, 0, {-kInf, -kInf, -kInf}},
    {"the maximum of -0, +0, +0 is +0", {-0.0f, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0, {kInf, kInf, kInf}},
    {"NaN offset gives NaN everywhere", {2, 1, 1}, {1, 1, 1}, {4, 4, 4}, kNaN, {kNaN, kNaN, kNaN}},
    // c / m, not c * (1 / m): 1 / 3 rounds, and 1 * (1/3) * 3 would not be 1.
    {"each component is a true division", {3, 3, 3}, {1, 1, 1}, {3, 9, 1}, 0,
     {1, 3, FromBits(0x3EAAAAAB)}},
};

}  // namespace

GK_VARIANT_BEGIN

GK_TEST(SafeRatios, DivideByLargestRatioTable) {
  for (const LargestRatioCase& c : kLargestRatioCases) {
    SCOPED_TRACE(c.what);
    Vec3 out{-7, -7, -7};
    DivideByLargestRatio(&c.a, &c.b, &c.c, c.offset, &out);
    EXPECT_VEC3_BITS(c.expected, out);
  }
}

GK_TEST(SafeRatios, DivideByLargestRatioMayOverwriteAnInput) {
  for (const LargestRatioCase& c : kLargestRatioCases) {
    SCOPED_TRACE(c.what);
    // Each copy is overwritten by one call and the other inputs come from the table, so the three
    // calls do not disturb each other.
    Vec3 a = c.a, b = c.b, cc = c.c;
    DivideByLargestRatio(&a, &c.b, &c.c, c.offset, &a);
    DivideByLargestRatio(&c.a, &b, &c.c, c.offset, &b);
    DivideByLargestRatio(&c.a, &c.b, &cc, c.offset, &cc);
    EXPECT_VEC3_BITS(c.expected, a);
    EXPECT_VEC3_BITS(c.expected, b);
    EXPECT_VEC3_BITS(c.expected, cc);
  }
}

namespace {

struct ThresholdCase {
  const char* what;
  Vec3 a, b;
  // The size of a - b must be strictly above the threshold, so a difference equal to it, or a NaN,
  // clears the axis to +0. A negative threshold lets equal values through to the division, where 0
  // / 0 gives NaN.
  float threshold;
  Vec3 expected;
};

const ThresholdCase kThresholdCases[] = {
    {"only axes that differ get a ratio", {2, 5, 1}, {1, 5, 4}, 0.5f, {2, 0, 0.25f}},
    {"a difference equal to the threshold gives 0", {1.5f, 5, 1}, {1, 5, 4}, 0.5f, {0, 0, 0.25f}},
    {"division by 0 is infinite", {2, 5, -1}, {0, 5, 0}, 0.5f, {kInf, 0, -kInf}},
    {"division by -0 is negatively infinite", {2, 5, 1}, {-0.0f, 5, 4}, 0.5f, {-kInf, 0, 0.25f}},
    {"a negative threshold passes equal values", {2, 5, 1}, {1, 5, 4}, -1, {2, 1, 0.25f}},
    {"a negative threshold with two zeros gives NaN", {0, 5, 1}, {0, 5, 4}, -1, {kNaN, 1, 0.25f}},
    // The cleared value is +0 even where a.i / b.i would be negative.
    {"the cleared value is +0", {-3, -5, 1}, {-3, 5, 4}, 0.5f, {0, -1, 0.25f}},
    {"a -0 ratio is kept", {-0.0f, 5, 1}, {1, 5, 4}, 0.5f, {-0.0f, 0, 0.25f}},
    {"NaN difference gives 0", {kNaN, 5, 1}, {1, kNaN, 4}, 0.5f, {0, 0, 0.25f}},
    {"NaN threshold gives 0 everywhere", {2, 5, 1}, {1, 5, 4}, kNaN, {0, 0, 0}},
    {"equal infinities differ by NaN", {kInf, 5, 1}, {kInf, 5, 4}, 0.5f, {0, 0, 0.25f}},
    {"infinite over finite", {kInf, 5, 1}, {1, 5, 4}, 0.5f, {kInf, 0, 0.25f}},
    {"an infinite threshold passes nothing", {2, 5, 1}, {1, 5, -1e38f}, kInf, {0, 0, 0}},
};

}  // namespace

GK_TEST(SafeRatios, ThresholdedRatioTable) {
  for (const ThresholdCase& c : kThresholdCases) {
    SCOPED_TRACE(c.what);
    Vec3 out{-7, -7, -7};
    ThresholdedRatio(&c.a, &c.b, &out, c.threshold);
    EXPECT_VEC3_BITS(c.expected, out);
    Vec3 outAlt{-7, -7, -7};
    ThresholdedRatioAlt(&c.a, &c.b, &outAlt, c.threshold);
    EXPECT_VEC3_BITS(c.expected, outAlt);
  }
}

GK_TEST(SafeRatios, ThresholdedRatioMayOverwriteAnInput) {
  for (const ThresholdCase& c : kThresholdCases) {
    SCOPED_TRACE(c.what);
    Vec3 a = c.a, b = c.b;
    ThresholdedRatio(&a, &c.b, &a, c.threshold);
    ThresholdedRatio(&c.a, &b, &b, c.threshold);
    EXPECT_VEC3_BITS(c.expected, a);
    EXPECT_VEC3_BITS(c.expected, b);
  }
}

// The second entry clears out before it reads anything, so out must be kept
// apart from the inputs; written over b, every axis divides by the cleared 0.
GK_TEST(SafeRatios, ThresholdedRatioAltClearsBeforeReading) {
  const Vec3 a{2, 5, 1};
  Vec3 b{1, 5, 4};
  // With b read first, y would be 0 because 5 equals 5. After the clear the differences are 2, 5
  // and 1, all above 0.5, so y becomes infinite too.
  ThresholdedRatioAlt(&a, &b, &b, 0.5f);
  EXPECT_VEC3_BITS((Vec3{kInf, kInf, kInf}), b);
}

namespace {

struct ExtentCase {
  const char* what;
  Vec3 a, b, size;
  // The margin is added after halving: the largest size 3 with margin -1.5 gives 1.5 - 1.5 = 0,
  // not (3 - 1.5) / 2.
  float margin;
  float expected;
};

// Each axis offers its size and its size times b / a, where the ratio counts as 0 unless a and b
// differ by more than 1e-6. With a.x = 1, b.x = 4 and size (1, 3, 1), the scaled x is 4, which
// beats 3 and gives 4 / 2 + 0.25 = 2.25. NaN candidates drop out unless all of them are NaN.
const ExtentCase kExtentCases[] = {
    {"the unscaled size wins", {1, 1, 1}, {2, 1, 1}, {1, 3, 1}, 0.25f, 1.75f},
    {"the scaled size wins", {1, 1, 1}, {4, 1, 1}, {1, 3, 1}, 0.25f, 2.25f},
    {"the ratio is b over a", {0.5f, 1, 1}, {2, 1, 1}, {1, 3, 1}, 0.25f, 2.25f},
    {"a = 0 with b non-zero is infinite", {0, 1, 1}, {2, 1, 1}, {1, 3, 1}, 0.25f, kInf},
    {"the zero-size infinite product is NaN and passed over", {0, 1, 1}, {2, 1, 1}, {0, 3, 1}, 0.25f, 1.75f},
    {"a difference below 1e-6 has no ratio", {1, 1, 1}, {FromBits(0x3F800004), 1, 1}, {3, 1, 1}, 0.25f, 1.75f},
    {"a difference of exactly 1e-6 has no ratio", {0, 1, 1}, {kMillionth, 1, 1}, {1, 3, 1}, 0.25f, 1.75f},
    {"just above 1e-6 the ratio counts", {0, 1, 1}, {FromBits(0x358637BE), 1, 1}, {1, 3, 1}, 0.25f, kInf},
    {"a negative difference counts by its size", {1, 1, 1}, {1, 1, -4}, {1, 1, -2}, 0, 4},
    // Every ratio is 0, so the scaled sizes are -0 and beat the negative sizes.
    {"zero products take part", {1, 1, 1}, {1, 1, 1}, {-1, -3, -1}, 0.25f, 0.25f},
    {"NaN sizes everywhere give NaN", {1, 1, 1}, {1, 1, 1}, {kNaN, kNaN, kNaN}, 0.25f, kNaN},
    {"one NaN size is passed over", {1, 1, 1}, {2, 1, 1}, {kNaN, 3, 1}, 0.25f, 1.75f},
    {"NaN margin", {1, 1, 1}, {2, 1, 1}, {1, 3, 1}, kNaN, kNaN},
    {"the half comes before the margin", {1, 1, 1}, {1, 1, 1}, {1, 3, 1}, -1.5f, 0},
};

}  // namespace

GK_TEST(SafeRatios, ScaledHalfExtentTable) {
  for (const ExtentCase& c : kExtentCases) {
    SCOPED_TRACE(c.what);
    EXPECT_BITS(c.expected, ScaledHalfExtent(&c.a, &c.b, &c.size, c.margin));
  }
}

GK_VARIANT_END
