/*
 * Checks QuatAngleDegrees, which takes the size of the dot product of two quaternions, caps it at
 * 1 and returns twice its arc cosine in degrees, or exactly 0 above 0.999999. The table runs with
 * the arguments in both orders, and one call writes over an input.
 */
#include "support/groups.h"
#include "support/rotations.h"

GK_TEST_SUITE(QuatAngle);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kInf;
using test::kNaN;
using test::kHalfSqrt2;

// A cosine equal to this limit is still measured, as about 0.163 degrees; the next float up gives
// 0.
const float kSameRotationCosine = FromBits(0x3F7FFFEF);  // 0.999999

struct AngleCase {
  const char* what;
  Quat a, b;
  float expected;
};

// The inputs are not normalised: two quaternions with w = 0.5 have dot 0.25, so a rotation
// compared with itself gives 2 * acos 0.25 = 151.04 degrees.
const AngleCase kAngleCases[] = {
    {"quarter turn about y", {0, 0, 0, 1}, {0, kHalfSqrt2, 0, kHalfSqrt2}, 90},
    {"half turn", {0, 0, 0, 1}, {1, 0, 0, 0}, 180},
    {"q and -q are one rotation", {0, 0, 0, 1}, {0, 0, 0, -1}, 0},
    {"cosine exactly 0.999999 is measured", {0, 0, 0, 1}, {0, 0, 0, kSameRotationCosine}, FromBits(0x3E270B63)},
    {"cosine above 0.999999 is 0", {0, 0, 0, 1}, {0, 0, 0, FromBits(0x3F7FFFF0)}, 0},
    {"not normalised: d = 0.25", {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, FromBits(0x43170B84)},
    {"dot above 1 clamps to 0 degrees", {0, 0, 0, 2}, {0, 0, 0, 3}, 0},
    {"negative dot above 1 in magnitude", {0, 0, 0, 2}, {0, 0, 0, -3}, 0},
    {"NaN component", {kNaN, 0, 0, 1}, {0, 0, 0, 1}, 0},
    {"infinite dot", {0, 0, 0, kInf}, {0, 0, 0, 1}, 0},
    {"zero quaternion: acos 0", {0, 0, 0, 0}, {0, 0, 0, 1}, 180},
};

}  // namespace

GK_TEST(QuatAngle, Cases) {
  for (const AngleCase& c : kAngleCases) {
    SCOPED_TRACE(c.what);
    float out = 7;
    QuatAngleDegrees(&c.a, &c.b, &out);
    EXPECT_BITS(c.expected, out);
    out = 7;
    QuatAngleDegrees(&c.b, &c.a, &out);
    EXPECT_BITS(c.expected, out);
  }
}

GK_TEST(QuatAngle, OutOverAnInput) {
  Quat a{0, 0, 0, 1}, b{1, 0, 0, 0};
  QuatAngleDegrees(&a, &b, &b.x);
  EXPECT_BITS(180.0f, b.x);
}

GK_VARIANT_END
