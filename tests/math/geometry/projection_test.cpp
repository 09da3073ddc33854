/*
 * Checks that both ProjectOnPlane entries remove from a vector its part along a normal that need
 * not be of unit length, as v - n * dot / squared length, and return the vector untouched when
 * that squared length is below 2^-23. The table probes both sides of the limit and non-finite
 * normals; a second test writes the output over each input.
 */
#include "support/groups.h"

GK_TEST_SUITE(ProjectOnPlane);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kInf;
using test::kNaN;

constexpr float kTwoPowMinus12 = 0x1p-12f;
const float kJustBelowTwoPowMinus12 = FromBits(0x397FFFFF);  // squared and summed: 2^-23 - 2^-47

struct ProjectionCase {
  const char* what;
  Vec3 vector, normal, expected;
};

// At the limit, two components of 2^-12 square and sum to 2^-23. The dot product 3 * 2^-12 then
// removes 1.5 from x and y, giving (-0.5, 0.5, 3).
const ProjectionCase kProjectionCases[] = {
    {"unit-free normal", {1, 2, 3}, {0, 0, 2}, {1, 2, 0}},
    {"normal squared 1e-8 is below 2^-23: unchanged", {1, 2, 3}, {1e-4f, 0, 0}, {1, 2, 3}},
    {"squared length exactly 2^-23 projects", {1, 2, 3}, {kTwoPowMinus12, kTwoPowMinus12, 0}, {-0.5f, 0.5f, 3}},
    {"one step below 2^-23: unchanged", {1, 2, 3}, {kTwoPowMinus12, kJustBelowTwoPowMinus12, 0}, {1, 2, 3}},
    {"zero normal keeps every bit of the vector", {-0.0f, kNaN, -kInf}, {0, -0.0f, 0}, {-0.0f, kNaN, -kInf}},
    {"NaN squared length fails the guard and projects", {1, 2, 3}, {kNaN, 0, 0}, {kNaN, kNaN, kNaN}},
    {"infinite normal: inf/inf", {1, 2, 3}, {kInf, 0, 0}, {kNaN, kNaN, kNaN}},
    // n.i (d / ls) would give 0x3F21F58C, 0x3F07D632, 0xBE9CBC18.
    {"product formed before the division",
     {1, 2, 3},
     {0.1f, 0.4f, 0.9f},
     {FromBits(0x3F21F58D), FromBits(0x3F07D634), FromBits(0xBE9CBC10)}},
};

}  // namespace

GK_TEST(ProjectOnPlane, CasesThroughBothEntries) {
  for (auto entry : {&ProjectOnPlane, GK_SLOT(ProjectOnPlaneAlt)}) {
    for (const ProjectionCase& c : kProjectionCases) {
      SCOPED_TRACE(c.what);
      Vec3 out{7, 7, 7};
      entry(&c.vector, &c.normal, &out);
      EXPECT_VEC3_BITS(c.expected, out);
    }
  }
}

GK_TEST(ProjectOnPlane, OutMayShareStorageWithEitherInput) {
  const Vec3 vector{1, 2, 3}, normal{0, 0, 2};
  Vec3 expected;
  ProjectOnPlane(&vector, &normal, &expected);
  for (auto entry : {&ProjectOnPlane, GK_SLOT(ProjectOnPlaneAlt)}) {
    Vec3 v = vector, n = normal;
    entry(&v, &n, &v);
    EXPECT_VEC3_BITS(expected, v);
    // The call before replaced v with the projection, so the vector is restored before the normal
    // is overwritten.
    v = vector;
    entry(&v, &n, &n);
    EXPECT_VEC3_BITS(expected, n);
  }
}

GK_VARIANT_END
