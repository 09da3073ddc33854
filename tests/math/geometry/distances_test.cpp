/*
 * Pins the exact float results of PointLineDistance and DirectionAndDistance, including zero, NaN
 * and infinite input. The first removes from the offset between the points its part along the
 * direction and takes the length of the rest; the second divides the offset by its length and also
 * reports the squared length. Further tests fix that inputs are read before outputs are written,
 * and in which order the outputs are stored.
 */
#include "support/groups.h"

GK_TEST_SUITE(Distances);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kInf;
using test::kNaN;

struct LineCase {
  const char* what;
  Vec3 a, b, direction;
  float expected;
};

// The direction is not normalised. For offset (3, 4, 0) and direction (2, 0, 0) the dot product is
// 6, the part removed is (12, 0, 0), and the rest (-9, 4, 0) has length sqrt 97.
const LineCase kLineCases[] = {
    {"unit direction", {0, 0, 0}, {3, 4, 0}, {1, 0, 0}, 4},
    {"direction used as given: sqrt 97", {0, 0, 0}, {3, 4, 0}, {2, 0, 0}, FromBits(0x411D94EC)},
    {"point on the line", {1, 1, 1}, {1, 1, 5}, {0, 0, 1}, 0},
    {"zero direction: plain distance", {1, 2, 3}, {4, 6, 3}, {0, 0, 0}, 5},
    {"NaN direction", {0, 0, 0}, {3, 4, 0}, {kNaN, 0, 0}, kNaN},
    {"infinite point: inf - inf", {0, 0, 0}, {kInf, 0, 0}, {1, 0, 0}, kNaN},
};

struct DirectionCase {
  const char* what;
  Vec3 from, to, direction;
  float sqrDistance, distance;
};

// The squared length is formed without rescaling: 1e-30 squared becomes 0, so the direction is
// 1e-30 / 0 = infinity, while 1e30 squared becomes infinity and the direction 0.
const DirectionCase kDirectionCases[] = {
    {"3-4-5", {1, 1, 1}, {4, 5, 1}, {FromBits(0x3F19999A), FromBits(0x3F4CCCCD), 0}, 25, 5},
    {"same point: 0/0", {1, 1, 1}, {1, 1, 1}, {kNaN, kNaN, kNaN}, 0, 0},
    {"squared distance underflows to 0", {0, 0, 0}, {1e-30f, -1e-30f, 0}, {kInf, -kInf, kNaN}, 0, 0},
    {"negative zero difference", {0, 0, 0}, {-0.0f, 2, 0}, {-0.0f, 1, 0}, 4, 2},
    {"squared distance overflows", {0, 0, 0}, {1e30f, 0, 0}, {0, 0, 0}, kInf, kInf},
};

}  // namespace

GK_TEST(Distances, PointLineDistanceCases) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    float out = 7;
    PointLineDistance(&c.a, &c.b, &c.direction, &out);
    EXPECT_BITS(c.expected, out);
    // The same bits with the points exchanged.
    out = 7;
    PointLineDistance(&c.b, &c.a, &c.direction, &out);
    EXPECT_BITS(c.expected, out);
  }
}

GK_TEST(Distances, PointLineDistanceOutOverAnInput) {
  Vec3 a{0, 0, 0}, b{3, 4, 0}, direction{1, 0, 0};
  PointLineDistance(&a, &b, &direction, &direction.x);
  EXPECT_BITS(4.0f, direction.x);
}

GK_TEST(Distances, DirectionAndDistanceCases) {
  for (const DirectionCase& c : kDirectionCases) {
    SCOPED_TRACE(c.what);
    Vec3 direction{7, 7, 7};
    float sqrDistance = 7, distance = 7;
    DirectionAndDistance(&c.from, &c.to, &direction, &sqrDistance, &distance);
    EXPECT_VEC3_BITS(c.direction, direction);
    EXPECT_BITS(c.sqrDistance, sqrDistance);
    EXPECT_BITS(c.distance, distance);
  }
}

GK_TEST(Distances, DirectionAndDistanceReadsEverythingFirst) {
  // Every output over the inputs.
  Vec3 from{1, 1, 1}, to{4, 5, 1};
  DirectionAndDistance(&from, &to, &from, &to.x, &to.y);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x3F19999A), FromBits(0x3F4CCCCD), 0}), from);
  EXPECT_BITS(25.0f, to.x);
  EXPECT_BITS(5.0f, to.y);
}

GK_TEST(Distances, DirectionAndDistanceWritesInOrder) {
  // sqrDistance, then distance, then direction: the last write to a shared
  // slot wins.
  const Vec3 from{1, 1, 1}, to{4, 5, 1};
  Vec3 direction;
  float shared;
  DirectionAndDistance(&from, &to, &direction, &shared, &shared);
  EXPECT_BITS(5.0f, shared);
  // 25 goes to y and 5 to x first, then the direction (0.6, 0.8, 0) replaces both.
  DirectionAndDistance(&from, &to, &direction, &direction.y, &direction.x);
  EXPECT_VEC3_BITS((Vec3{FromBits(0x3F19999A), FromBits(0x3F4CCCCD), 0}), direction);
}

GK_VARIANT_END
