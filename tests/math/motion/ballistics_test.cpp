/*
 * Checks two closed formulas of motion under constant acceleration: the position after a time, and
 * the time a vertical launch takes to come down to a level. The positions accept any sign of time
 * and may be written over the input. The flight time never comes out negative or NaN in these
 * rows, because such results are replaced by 0.
 */
#include "support/groups.h"

GK_TEST_SUITE(Ballistics);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kInf;
using test::kNaN;

}  // namespace

GK_TEST(Ballistics, PositionAfterTime) {
  // At t = 2 the velocity adds (8, 10, 12) and the acceleration is weighted by 0.5 * 2 * 2 = 2, so
  // y is 2 + 10 - 20 = -8.
  struct Case {
    const char* what;
    float t;
    Vec3 expected;
  } cases[] = {
      // (p + t v) + ((0.5 t) t) a
      {"t = 2", 2.0f, {9, -8, 15}},
      {"t = 0", 0.0f, {1, 2, 3}},
      {"t = -1 runs backwards", -1.0f, {-3, -8, -3}},
      {"t = 0.1", 0.1f, {FromBits(0x3FB33333), FromBits(0x401CCCCD), FromBits(0x40666666)}},
  };
  const Vec3 position{1, 2, 3}, velocity{4, 5, 6}, acceleration{0, -10, 0};
  for (const Case& c : cases) {
    Vec3 out{};
    BallisticPosition(&position, &velocity, &acceleration, c.t, &out);
    EXPECT_VEC3_BITS(c.expected, out) << c.what;
  }
  Vec3 inPlace = position;
  BallisticPosition(&inPlace, &velocity, &acceleration, 2.0f, &inPlace);
  EXPECT_VEC3_BITS((Vec3{9, -8, 15}), inPlace);
}

GK_TEST(Ballistics, FlightTime) {
  // Heights from 0 up to just below this use 2 v / g. At speed 0 that gives exactly 0, while the
  // root gives a small positive time, so the two rows on either side tell the branches apart.
  const float kLevel = FromBits(0x35800000);  // 2^-20
  // The root is (v + sqrt(v^2 + 2 g h)) / g: speed 10, gravity 10 and height 15 give (10 + 20) /
  // 10 = 3. The offset is added before the limit at 0, so 2 - 3 gives 0.
  struct Case {
    const char* what;
    float speed, gravity, speedScale, height, timeOffset;
    float expected;
  } cases[] = {
      {"on the level: 2 v / g", 10, 10, 1, 0, 0, 2},
      {"15 above: the root", 10, 10, 1, 15, 0, 3},
      {"speed is scaled", 5, 10, 2, 15, 0, 3},
      {"offset is added", 10, 10, 1, 15, 1, 4},
      {"below the level: the offset alone", 10, 10, 1, -1, 0.5f, 0.5f},
      {"below the level, negative offset: 0", 10, 10, 1, -1, -0.5f, 0},
      {"-0 counts as on the level", 10, 10, 1, -0.0f, 0, 2},
      {"NaN height: 0", 10, 10, 1, kNaN, 0, 0},
      {"NaN offset: 0", 10, 10, 1, 15, kNaN, 0},
      {"just below 2^-20 counts as on the level", 0, 10, 1, FromBits(0x357FFFFF), 0, 0},
      {"2^-20 itself takes the root", 0, 10, 1, kLevel, 0, FromBits(0x39E4F92E)},
      {"zero gravity, upward: infinite", 10, 0, 1, 0, 0, kInf},
      {"zero gravity, downward: 0", -10, 0, 1, 0, 0, 0},
      {"zero gravity and speed: NaN gives 0", 0, 0, 1, 0, 0, 0},
      {"negative radicand: 0", 1, -10, 1, 15, 0, 0},
      {"flight ending before the offset: 0", 10, 10, 1, 0, -3, 0},
  };
  for (const Case& c : cases) {
    float out = -1.0f;
    BallisticFlightTime(c.speed, c.gravity, c.speedScale, c.height, c.timeOffset, &out);
    EXPECT_BITS(c.expected, out) << c.what;
  }
}

GK_VARIANT_END
