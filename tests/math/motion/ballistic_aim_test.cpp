/*
 * Runs AimBallisticVelocity on an engine that logs its slerp calls, and checks both the velocity
 * written and the calls made. RunAim installs that engine and empties the log before each run, so
 * the log has to be read before the next run. One table covers paths that must leave the log
 * empty, the other covers paths that must make exactly one call, whose arguments are then compared
 * bit for bit.
 */
#include <vector>

#include "host/direct_engine.h"
#include "host/vector_slerp.h"
#include "support/groups.h"

GK_TEST_SUITE(BallisticAim);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kNaN;
// Passed as the epsilon argument. The rows with gravity 0 fall below it and take the path that
// ignores gravity.
constexpr float kEpsilon = 0.001f;
const Vec3 kZero{0, 0, 0};
// 10 (cos 45, sin 45, 0), rounded per component.
const Vec3 kUpward45{7.0710678f, 7.0710678f, 0};

// The arguments of one call, in the order the function takes them. maxAngle is in degrees, as the
// row 30 degrees off target with a limit of 20 shows. maxSpeedFactor is relative: 0.5 at speed 10
// caps the launch at 5. blend is the fraction of the way from the current velocity to the launch,
// from 0 for the current one to 1 for the launch.
struct Aim {
  Vec3 origin, target, velocity;
  float gravity, maxAngle, minSpeed, maxSpeedFactor, blend, epsilon;
};

Vec3 RunAim(const Aim& a) {
  host::UseHostEngine();
  // Without this, calls logged by an earlier case would still be there and break the checks on the
  // number of calls.
  host::ClearSlerpCalls();
  // No early exit row expects (-1, -1, -1), so a path that returns without writing out is caught.
  Vec3 out{-1, -1, -1};
  AimBallisticVelocity(&a.origin, &a.target, &a.velocity, a.gravity, a.maxAngle, a.minSpeed, a.maxSpeedFactor,
                       a.blend, a.epsilon, &out);
  return out;
}

}  // namespace

// Paths that stop before the blend: out is written without calling the
// engine's slerp.
GK_TEST(BallisticAim, EarlyExits) {
  // The two zero-velocity rows fix the order of the tests. Both have minSpeed 1, yet gravity 0
  // gives +0, speed 0 times a direction, while gravity 10 returns the -0 input untouched, so
  // gravity is tested before speed. In the turning row the offset (2, -1, 3) has length 3.742, and
  // speed 6 along it gives (3.207, -1.604, 4.811); the blend of 0.5 plays no part there.
  struct Case {
    const char* what;
    Aim aim;
    Vec3 expected;
  } cases[] = {
      {"30 degrees away with maxAngle 20: unchanged",
       {{0, 0, 0}, {10, 0, 0}, {8.6602535f, 5, 0}, 10, 20, 0, 2, 1, kEpsilon}, {8.6602535f, 5, 0}},
      {"gravity below epsilon: turned straight at the target, speed kept",
       {{1, 1, 1}, {3, 0, 4}, {0, 0, -6}, 0, 180, 0, 2, 0.5f, kEpsilon},
       {FromBits(0x404D41B2), FromBits(0xBFCD41B2), FromBits(0x4099F146)}},
      {"slower than minSpeed: unchanged", {{0, 0, 0}, {10, 0, 0}, {3, 1, 0}, 10, 60, 5, 2, 1, kEpsilon}, {3, 1, 0}},
      {"target straight above: unchanged", {{0, 0, 0}, {0, 5, 0}, {0, 10, 0}, 10, 60, 0, 2, 1, kEpsilon}, {0, 10, 0}},
      {"target above 45 degrees: unchanged", {{0, 0, 0}, {1, 2, 0}, {3, 6, 0}, 10, 10, 0, 2, 1, kEpsilon}, {3, 6, 0}},
      {"target at exactly 45 degrees: unchanged", {{0, 0, 0}, {3, 3, 0}, {3, 3, 0}, 10, 10, 0, 2, 1, kEpsilon},
       {3, 3, 0}},
      {"zero velocity, gravity below epsilon: zero", {{0, 0, 0}, {1, 2, 3}, {-0.0f, -0.0f, -0.0f}, 0, 0, 1, 2, 1,
       kEpsilon}, {0, 0, 0}},
      {"zero velocity, positive minSpeed: the velocity itself",
       {{0, 0, 0}, {1, 2, 3}, {-0.0f, -0.0f, -0.0f}, 10, 0, 1, 2, 1, kEpsilon}, {-0.0f, -0.0f, -0.0f}},
      {"target at the origin: unchanged", {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, 10, 0, 0, 2, 1, kEpsilon}, {4, 5, 6}},
      {"target at the origin, gravity below epsilon: NaN", {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, 0, 0, 0, 2, 1, kEpsilon},
       {kNaN, kNaN, kNaN}},
  };
  for (const Case& c : cases) {
    EXPECT_VEC3_BITS(c.expected, RunAim(c.aim)) << c.what;
    EXPECT_TRUE(host::SlerpCalls().empty()) << c.what;
  }
}

// Paths that blend: one slerp call from the current to the launch
// direction at the fraction blend, into a slot holding (0, 0, 0); out is
// its result times the blended length.
GK_TEST(BallisticAim, BlendsTowardsTheLaunchVelocity) {
  // The launch speeds follow from the flight. From 10 above, the fall lasts sqrt(2 * 10 / 10) =
  // 1.414, so covering 10 across takes a horizontal 7.071. Just below 45 degrees the speed needed
  // by a 45-degree launch becomes huge, and the cap of 2 * 4.243 = 8.485 sets the length.
  struct Case {
    const char* what;
    Aim aim;
    Vec3 from, to;
    // The current and the launch speed blended linearly. The level row launches at 14.577, so half
    // way from 11.5 the length is 13.038.
    float length;
  } cases[] = {
      {"pointing up at 45 degrees, speed 10: the 45-degree launch",
       {{0, 0, 0}, {10, 0, 0}, kUpward45, 10, 60, 0, 2, 1, kEpsilon},
       {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, 10},
      {"level at speed 11.5: the flat launch is kept",
       {{0, 0, 0}, {10, 0, 0}, {11.5f, 0, 0}, 10, 60, 0, 2, 1, kEpsilon},
       {1, 0, 0}, {FromBits(0x3F785B42), FromBits(0x3E785B42), 0}, FromBits(0x41693CF3)},
      {"level at speed 11.5, half blended",
       {{0, 0, 0}, {10, 0, 0}, {11.5f, 0, 0}, 10, 60, 0, 2, 0.5f, kEpsilon},
       {1, 0, 0}, {FromBits(0x3F785B42), FromBits(0x3E785B42), 0}, FromBits(0x41509E7A)},
      {"30 degrees up at speed 11.5: the 45-degree launch",
       {{0, 0, 0}, {10, 0, 0}, {9.959292f, 5.75f, 0}, 10, 60, 0, 2, 1, kEpsilon},
       {FromBits(0x3F5DB3D8), FromBits(0x3F000000), 0}, {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, 10},
      {"target below: the horizontal launch",
       {{0, 10, 0}, {10, 0, 0}, {10, -10, 0}, 10, 60, 0, 2, 1, kEpsilon},
       {FromBits(0x3F3504F4), FromBits(0xBF3504F4), 0}, {1, 0, 0}, FromBits(0x40E24630)},
      {"speed capped at maxSpeedFactor times the given one",
       {{0, 0, 0}, {10, 0, 0}, kUpward45, 10, 60, 0, 0.5f, 1, kEpsilon},
       {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, 5},
      {"NaN maxSpeedFactor: no cap", {{0, 0, 0}, {10, 0, 0}, kUpward45, 10, 60, 0, kNaN, 1, kEpsilon},
       {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0}, 10},
      {"just below 45 degrees: a finite launch",
       {{0, 0, 0}, {3, FromBits(0x403FFFFF), 0}, {3, 3, 0}, 10, 10, 0, 2, 1, kEpsilon},
       {FromBits(0x3F3504F4), FromBits(0x3F3504F4), 0}, {FromBits(0x3F3504F3), FromBits(0x3F3504F3), 0},
       FromBits(0x4107C3B6)},
      {"in three dimensions", {{1, 2, 3}, {-4, 2.5f, 9}, {-3, 4, 5}, 9.81f, 45, 1, 1.5f, 0.75f, kEpsilon},
       {FromBits(0xBED93924), FromBits(0x3F10D0C3), FromBits(0x3F3504F4)},
       {FromBits(0xBEE7C57F), FromBits(0x3F3504F3), FromBits(0x3F0B101A)}, FromBits(0x4108DAFF)},
  };
  for (const Case& c : cases) {
    const Vec3 out = RunAim(c.aim);
    const std::vector<host::SlerpCall> calls = host::SlerpCalls();
    // An assertion that ends the test, because the lines below index calls[0], which an empty log
    // does not have.
    ASSERT_EQ(1u, calls.size()) << c.what;
    EXPECT_VEC3_BITS(c.from, calls[0].a) << c.what;
    EXPECT_VEC3_BITS(c.to, calls[0].b) << c.what;
    EXPECT_BITS(c.aim.blend, calls[0].t) << c.what;
    EXPECT_VEC3_BITS(kZero, calls[0].outOnEntry) << c.what;
    // The expected velocity is rebuilt with the host's own slerp, so these rows check the
    // arguments and the scaling by length, not the slerp itself.
    const Vec3 r = host::SlerpUnitVectors(c.from, c.to, c.aim.blend);
    EXPECT_VEC3_BITS((Vec3{r.x * c.length, r.y * c.length, r.z * c.length}), out) << c.what;
  }
}

GK_TEST(BallisticAim, WorkedExampleLandsOnTheFortyFiveDegreeLaunch) {
  // Speed 10 at 45 degrees towards a target 10 away on level ground, under
  // gravity 10: exactly the launch that reaches it.
  const Vec3 out = RunAim({{0, 0, 0}, {10, 0, 0}, kUpward45, 10, 60, 0, 2, 1, kEpsilon});
  // Stated as plain bits, without going through the host slerp as the table does. Both directions
  // are equal and both speeds are 10, so the given velocity comes back: 10 * 0.7071 = 7.071 in x
  // and y.
  EXPECT_VEC3_BITS((Vec3{FromBits(0x40E24630), FromBits(0x40E24630), 0}), out);
}

GK_VARIANT_END
