/*
 * Checks AimRotationAndScale bit for bit against a table of worked cases. The aim point is
 * rayOrigin plus rayDirection times the distance from rayOrigin to target; the rotation faces from
 * viewer to that point, falling back to identity for a degenerate direction or up. The distance
 * times distanceScale, held at 1 or more, gives logFactor as one plus its natural logarithm, and
 * factor is logFactor capped at 3 and multiplied by factorScale. A second test lays the outputs
 * over the inputs.
 */
#include "support/groups.h"
#include "support/rotations.h"

GK_TEST_SUITE(AimRotation);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kInf;
using test::kNaN;
using test::kHalfSqrt2;
using test::kIdentity;

const float kOnePlusLn2 = FromBits(0x3FD8B90C);
const float kOnePlusLn10 = FromBits(0x40535D8E);

struct AimCase {
  const char* what;
  Vec3 rayOrigin, viewer, rayDirection, up, target;
  // distanceScale acts before the logarithm, factorScale after the cap. At distance 10 with scales
  // 0.2 and 2, the log factor is 1 + ln 2 = 1.693 and the factor 3.386.
  float distanceScale, factorScale;
  Quat rotation;
  // logFactor is returned without the cap: at distance 10 and scale 1 it stays 1 + ln 10 = 3.303,
  // while factor stops at 3 * 2 = 6.
  float logFactor, factor;
};

// Every input different and no zero component in the rotation: also the
// case for outputs laid over inputs.
const AimCase kOffAxisAim = {
    "aim point (4, 1, 1) from the origin", {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 4}, -1, 2,
    {FromBits(0xBDBF984B), FromBits(0x3F1C6E90), FromBits(0x3D9597BF), FromBits(0x3F485AB2)}, 1, 2};

// The ray along +z from the origin with the target 10 away; the viewer at
// the origin faces +z (identity), at (5, 0, 10) it faces -x.
const AimCase kAimCases[] = {
    {"distance scaled to 1: ln 1", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, 0.1f, 2, kIdentity, 1, 2},
    {"distance scaled to 2", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, 0.2f, 2, kIdentity, kOnePlusLn2,
     FromBits(0x4058B90C)},
    {"factor clamped to 3", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, 1, 2, kIdentity, kOnePlusLn10, 6},
    {"facing -x, infinite scale", {0, 0, 0}, {5, 0, 10}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, kInf, 2,
     {0, -kHalfSqrt2, -0.0f, kHalfSqrt2}, kInf, 6},
    {"NaN scale gives the lowest factor", {0, 0, 0}, {5, 0, 10}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, kNaN, 2,
     {0, -kHalfSqrt2, -0.0f, kHalfSqrt2}, 1, 2},
    {"negative scale gives the lowest factor", {0, 0, 0}, {5, 0, 10}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, -3, 2,
     {0, -kHalfSqrt2, -0.0f, kHalfSqrt2}, 1, 2},
    {"viewer on the aim point", {0, 0, 0}, {0, 0, 10}, {0, 0, 1}, {0, 1, 0}, {0, 0, 10}, 1, 2, kIdentity,
     kOnePlusLn10, 6},
    {"aim parallel to up", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 10}, 1, 2, kIdentity, kOnePlusLn10, 6},
    {"up squared overflows", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1e20f, 0, 0}, {0, 0, 10}, 1, 2, kIdentity,
     kOnePlusLn10, 6},
    {"up squared 1e-36 is too small", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1e-18f, 0, 0}, {0, 0, 10}, 1, 2, kIdentity,
     kOnePlusLn10, 6},
    {"large up is normalised", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1e17f, 0, 0}, {0, 0, 10}, 1, 2,
     {-0.0f, 0, -kHalfSqrt2, kHalfSqrt2}, kOnePlusLn10, 6},
    {"small up is normalised", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1e-17f, 0, 0}, {0, 0, 10}, 1, 2,
     {-0.0f, 0, -kHalfSqrt2, kHalfSqrt2}, kOnePlusLn10, 6},
    {"NaN up", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {kNaN, 1, 0}, {0, 0, 10}, 1, 2, kIdentity, kOnePlusLn10, 6},
    {"infinite target: aim direction NaN", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, kInf}, 1, 2,
     kIdentity, kInf, 6},
    kOffAxisAim,
    {"ray direction not normalised: aim point 20 along z", {0, 0, 0}, {0, 0, 15}, {0, 0, 2}, {0, 1, 0}, {0, 0, 10},
     1, 2, kIdentity, kOnePlusLn10, 6},
};

}  // namespace

GK_TEST(AimRotation, Cases) {
  for (const AimCase& c : kAimCases) {
    SCOPED_TRACE(c.what);
    // Seven is not an expected value in the table, so an output left unwritten fails the
    // comparison.
    Quat rotation{7, 7, 7, 7};
    float logFactor = 7, factor = 7;
    AimRotationAndScale(&c.rayOrigin, &c.viewer, &c.rayDirection, &c.up, &c.target, c.distanceScale, c.factorScale,
                        &rotation, &logFactor, &factor);
    EXPECT_QUAT_BITS(c.rotation, rotation);
    EXPECT_BITS(c.logFactor, logFactor);
    EXPECT_BITS(c.factor, factor);
  }
}

// Every input is read before the first output is written.
GK_TEST(AimRotation, OutputsMayShareStorageWithInputs) {
  const AimCase& c = kOffAxisAim;
  for (int input = 0; input < 5; ++input) {
    SCOPED_TRACE(input);
    // Each row holds four floats so that a Quat fits where a Vec3 input lies. The rows are rebuilt
    // on each pass because the call overwrites two of them.
    float storage[5][4] = {};
    Vec3* v[5];
    const Vec3 values[5] = {c.rayOrigin, c.viewer, c.rayDirection, c.up, c.target};
    for (int i = 0; i < 5; ++i) {
      v[i] = reinterpret_cast<Vec3*>(storage[i]);
      *v[i] = values[i];
    }
    float* shared = storage[input];
    // The rotation over one input, the two factors over the next one's x and y.
    float* next = storage[(input + 1) % 5];
    // Both output rows hold inputs of this same call. For input 4 the next row wraps to 0, so the
    // factors land on rayOrigin.
    AimRotationAndScale(v[0], v[1], v[2], v[3], v[4], c.distanceScale, c.factorScale,
                        reinterpret_cast<Quat*>(shared), &next[0], &next[1]);
    EXPECT_QUAT_BITS(c.rotation, *reinterpret_cast<Quat*>(shared));
    EXPECT_BITS(c.logFactor, next[0]);
    EXPECT_BITS(c.factor, next[1]);
  }
}

GK_VARIANT_END
