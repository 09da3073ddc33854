/*
 * Checks quadratic and cubic Bezier evaluation and the conversion of a quadratic into the four
 * control points of the same curve as a cubic. Results are compared by bits, so the order of
 * products and sums matters as well as the formula. The parameter is not clamped: values outside
 * 0..1 continue the curve past its ends.
 */
#include "support/groups.h"

GK_TEST_SUITE(Bezier);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;

// Decimals such as 0.3 and -1.7 have no exact float, so rounding shows in results built from these
// points, and a reordered sum can change the expected bits.
const Vec3 kP0{0.3f, -1.7f, 2.9f};
const Vec3 kP1{5.1f, 0.2f, -3.3f};
const Vec3 kP2{-2.2f, 4.4f, 1.1f};
const Vec3 kP3{7.5f, -0.9f, 0.6f};

}  // namespace

GK_TEST(Bezier, QuadraticPoints) {
  // With u = 1 - t, t = 2 gives u = -1 and the weights 1, -4 and 4. The points (0, 0, 0), (1, 1,
  // 0) and (2, 0, 0) then give (-4 + 8, -4, 0) = (4, -4, 0).
  struct Case {
    const char* what;
    Vec3 p0, p1, p2;
    float t;
    Vec3 expected;
  } cases[] = {
      {"t = 0 gives p0", kP0, kP1, kP2, 0.0f, kP0},
      {"t = 1 gives p2", kP0, kP1, kP2, 1.0f, kP2},
      {"t = 2 extrapolates", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 2.0f, {4, -4, 0}},
      {"t = -1 extrapolates", {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, -1.0f, {-2, -4, 0}},
      // b0 = u u, b1 = (u + u) t, b2 = t t, summed (b0 p0 + b1 p1) + b2 p2.
      {"t = 0.1", kP0, kP1, kP2, 0.1f, {FromBits(0x3F91CAC0), FromBits(0xBFA60418), FromBits(0x3FE20C4A)}},
  };
  for (const Case& c : cases) {
    Vec3 out{};
    QuadraticBezierPoint(&c.p0, &c.p1, &c.p2, c.t, &out);
    EXPECT_VEC3_BITS(c.expected, out) << c.what;
  }
}

GK_TEST(Bezier, CubicPoints) {
  // The weights are u^3, 3 u^2 t, 3 u t^2 and t^3. At t = 0.5 they are 1, 3, 3 and 1 eighths, so x
  // is (0 + 3 + 12 + 8) / 8 = 2.875.
  struct Case {
    const char* what;
    Vec3 p0, p1, p2, p3;
    float t;
    Vec3 expected;
  } cases[] = {
      {"t = 0 gives p0", kP0, kP1, kP2, kP3, 0.0f, kP0},
      {"t = 1 gives p3", kP0, kP1, kP2, kP3, 1.0f, kP3},
      {"t = 0.5 is (p0 + 3 p1 + 3 p2 + p3) / 8", {0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {8, 8, 8}, 0.5f, {2.875f, 3.625f, 4.375f}},
      // u = -1: b0 = -1, b1 = 6, b2 = -12, b3 = 8.
      {"t = 2 extrapolates", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, 2.0f, {7, 14, -4}},
      {"t = 0.3", kP0, kP1, kP2, kP3, 0.3f, {FromBits(0x4008E076), FromBits(0x3E9FF2E4), FromBits(0xBE722D0C)}},
  };
  for (const Case& c : cases) {
    Vec3 out{};
    CubicBezierPoint(&c.p0, &c.p1, &c.p2, &c.p3, c.t, &out);
    EXPECT_VEC3_BITS(c.expected, out) << c.what;
  }
}

GK_TEST(Bezier, OutputMayShareStorageWithAnInput) {
  Vec3 p0 = kP0;
  QuadraticBezierPoint(&p0, &kP1, &kP2, 1.0f, &p0);
  EXPECT_VEC3_BITS(kP2, p0);
  Vec3 p3 = kP3;
  // One slot serves as first point, last point and output at once. At t = 0 the first point comes
  // back, which here is kP3.
  CubicBezierPoint(&p3, &kP1, &kP2, &p3, 0.0f, &p3);
  EXPECT_VEC3_BITS(kP3, p3);
}

GK_TEST(Bezier, QuadraticToCubicControls) {
  // The inner controls lie two thirds of the way from each end to p1. For 0, 3 and 6 that gives c1
  // = 0 + 2 = 2 and c2 = 6 - 2 = 4. The end points must come through bit for bit.
  struct Case {
    const char* what;
    Vec3 p0, p1, p2;
    Vec3 c1, c2;
  } cases[] = {
      {"straight quadratic: thirds of the segment", {0, 0, 0}, {3, 3, 3}, {6, 6, 6}, {2, 2, 2}, {4, 4, 4}},
      {"k is 0x3F2AAAAB", {0, 0, 0}, {1, -1, 0}, {0, 0, 0}, {0.6666667f, -0.6666667f, 0}, {0.6666667f, -0.6666667f, 0}},
      {"general", kP0, kP1, kP2, {FromBits(0x405FFFFF), FromBits(0xBEDDDDDC), FromBits(0xBF9DDDDC)},
       {FromBits(0x402AAAAB), FromBits(0x3FCCCCCC), FromBits(0xBFEAAAAB)}},
  };
  for (const Case& c : cases) {
    Vec3 c0{}, c1{}, c2{}, c3{};
    QuadraticToCubicControls(&c.p0, &c.p1, &c.p2, &c0, &c1, &c2, &c3);
    EXPECT_VEC3_BITS(c.p0, c0) << c.what;
    EXPECT_VEC3_BITS(c.c1, c1) << c.what;
    EXPECT_VEC3_BITS(c.c2, c2) << c.what;
    EXPECT_VEC3_BITS(c.p2, c3) << c.what;
  }
}

GK_TEST(Bezier, ControlsAreWrittenInOrder) {
  // One slot for all four outputs keeps the last write, c3 = p2.
  Vec3 slot{};
  QuadraticToCubicControls(&kP0, &kP1, &kP2, &slot, &slot, &slot, &slot);
  EXPECT_VEC3_BITS(kP2, slot);
}

GK_VARIANT_END
