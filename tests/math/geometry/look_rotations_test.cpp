/*
 * Checks two ways of building a rotation from a forward and an up vector, each through two entry
 * points that must give the same bits. LookRotationOnPlane flattens forward onto the plane across
 * up, while LookRotationOrthoUp keeps forward and squares up against it. One table feeds both,
 * with a pointer to member choosing the expected column. Further tests cover output storage shared
 * with an input and the effect of a zero's sign.
 */
#include "support/groups.h"
#include "support/rotations.h"

GK_TEST_SUITE(LookRotations);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kNaN;
using test::kHalfSqrt2;
using LookEntry = void (*)(const Vec3*, const Vec3*, Quat*);

// (-1/sqrt 10, 3/sqrt 10) as this operation order rounds them: one unit in
// the last place above the correctly rounded 0xBEA1E89B and 0x3F72DCE9.
const float kTiltX = FromBits(0xBEA1E89C);
const float kTiltW = FromBits(0x3F72DCEA);

struct LookCase {
  const char* what;
  Vec3 forward, up;
  // The two rotations part where forward and up are not at right angles: forward (0, 0.6, 0.8)
  // with up along y gives identity on the plane, but a tilt of about -36.9 degrees about x with
  // ortho up.
  Quat onPlane, orthoUp;
};

// For forward (0, 0, -1) and up (0, 1, 0.5) the dot product is -0.5 and up squared is 1.25, so the
// projection adds 0.4 * up and leaves (0, 0.4, -0.8). The expected z / y is then 2/9; restoring
// unit length would give about 0.236.
const LookCase kLookCases[] = {
    {"identity basis (w largest)", {0, 0, 1}, {0, 1, 0}, {0, 0, 0, 1}, {-0.0f, 0, -0.0f, 1}},
    {"facing +x", {1, 0, 0}, {0, 1, 0}, {0, kHalfSqrt2, 0, kHalfSqrt2}, {0, kHalfSqrt2, 0, kHalfSqrt2}},
    {"facing -z (y largest)", {0, 0, -1}, {0, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}},
    {"upside down facing +z (z largest)", {0, 0, 1}, {0, -1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
    {"facing up, up -z: signed zeros", {0, 1, 0}, {0, 0, -1}, {-kHalfSqrt2, 0, -0.0f, kHalfSqrt2},
     {-kHalfSqrt2, 0, -0.0f, kHalfSqrt2}},
    {"facing down, up +z", {0, -1, 0}, {0, 0, 1}, {kHalfSqrt2, 0, 0, kHalfSqrt2}, {kHalfSqrt2, 0, 0, kHalfSqrt2}},
    {"projected forward (0, 0.4, -0.8) is not re-normalised",
     {0, 0, -1},
     {0, 1, 0.5f},
     {0, FromBits(0x3F79E765), FromBits(0x3E5E2305), 0},
     {0, 1, 0, 0}},
    {"tilt flattened on the plane, kept by ortho up", {0, 0.6f, 0.8f}, {0, 1, 0}, {0, 0, 0, 1},
     {kTiltX, 0, -0.0f, kTiltW}},
    {"up squared below 2^-23: no flattening", {0, 0.6f, 0.8f}, {0, 1e-4f, 0}, {kTiltX, 0, 0, kTiltW},
     {kTiltX, 0, -0.0f, kTiltW}},
    {"forward parallel to up", {0, 2, 0}, {0, 1, 0}, {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}},
    {"zero up", {1, 0, 0}, {0, 0, 0}, {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}},
    {"zero forward", {0, 0, 0}, {0, 1, 0}, {kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}},
};

void CheckPair(LookEntry first, LookEntry second, Quat LookCase::*expected) {
  for (LookEntry entry : {first, second}) {
    for (const LookCase& c : kLookCases) {
      SCOPED_TRACE(c.what);
      Quat out{7, 7, 7, 7};
      entry(&c.forward, &c.up, &out);
      EXPECT_QUAT_BITS(c.*expected, out);
    }
  }
}

// out over the forward and over the up input: both are read first.
void CheckAliasing(LookEntry entry, Quat LookCase::*expected) {
  for (const LookCase& c : kLookCases) {
    SCOPED_TRACE(c.what);
    // The vector fills the first three of the four floats that the Quat covers, so each call
    // destroys its input and the storage must be loaded again before the second call.
    float storage[4];
    auto* vector = reinterpret_cast<Vec3*>(storage);
    auto* out = reinterpret_cast<Quat*>(storage);
    *vector = c.forward;
    entry(vector, &c.up, out);
    EXPECT_QUAT_BITS(c.*expected, *out);
    *vector = c.up;
    entry(&c.forward, vector, out);
    EXPECT_QUAT_BITS(c.*expected, *out);
  }
}

}  // namespace

GK_TEST(LookRotations, OnPlaneBothEntries) { CheckPair(&LookRotationOnPlane, GK_SLOT(LookRotationOnPlaneAlt), &LookCase::onPlane); }

GK_TEST(LookRotations, OrthoUpBothEntries) { CheckPair(&LookRotationOrthoUp, GK_SLOT(LookRotationOrthoUpAlt), &LookCase::orthoUp); }

GK_TEST(LookRotations, OutMayShareStorageWithAnInput) {
  CheckAliasing(&LookRotationOnPlane, &LookCase::onPlane);
  CheckAliasing(&LookRotationOrthoUp, &LookCase::orthoUp);
}

// The sign bits of zeros pick which component carries the trace: forward
// (0, -0, 1) instead of (0, 0, 1) gives the same rotation with the opposite
// sign.
GK_TEST(LookRotations, SignOfZeroPicksTheBranch) {
  const Vec3 up{1, -0.0f, 0};
  const Vec3 forward{0, 0, 1}, forwardNegativeZero{0, -0.0f, 1};
  Quat positive, negative;
  LookRotationOrthoUp(&forward, &up, &positive);
  LookRotationOrthoUp(&forwardNegativeZero, &up, &negative);
  // Both values are the same quarter turn about z, since q and -q are one rotation, but a
  // comparison of bits tells them apart.
  EXPECT_QUAT_BITS((Quat{0, 0, kHalfSqrt2, -kHalfSqrt2}), positive);
  EXPECT_QUAT_BITS((Quat{0, 0, -kHalfSqrt2, kHalfSqrt2}), negative);
}

GK_VARIANT_END
