#include <limits>

#include "support/groups.h"
#include "support/rotations.h"

GK_TEST_SUITE(AxisConstraint);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kInf;
using test::kNaN;
using test::kQuarterTurnY;
constexpr int32_t kLocal = 0, kPlanar = 1, kWorld = 2;

// Flag bytes for a pattern of three bits (x = bit 0, y = bit 1, z = bit 2);
// set flags use odd bytes other than 1 and clear ones even bytes other than
// 0, as only the lowest bit counts.
struct Flags {
  uint8_t x, y, z;
};
Flags FlagBytes(int pattern, bool plain) {
  const uint8_t on = plain ? 1 : 0xFF, off = plain ? 0 : 2;
  return {pattern & 1 ? on : off, pattern & 2 ? on : off, pattern & 4 ? on : off};
}

Vec3 Constrain(const Vec3& point, const Pose& pose, int32_t space, Flags flags) {
  Vec3 out{};
  ConstrainToAxes(&point, &pose, space, flags.x, flags.y, flags.z, &out);
  return out;
}

}  // namespace

// Upright poses whose axes are exactly world axes (up to sign): every mode
// keeps exactly the enabled components of the offset, except Planar with x
// and z, which keeps the horizontal part whatever axisY says.
GK_TEST(AxisConstraint, UprightPosesEveryModeAndFlagPattern) {
  const Quat rotations[] = {{0, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, -1, 0, 0}};
  const Vec3 position{10, 20, 30};
  const Vec3 point{11, 22, 33};
  for (const Quat& rotation : rotations) {
    const Pose pose{position, rotation};
    for (int32_t space : {kLocal, kPlanar, kWorld}) {
      for (int pattern = 0; pattern < 8; ++pattern) {
        const bool x = pattern & 1, y = pattern & 2, z = pattern & 4;
        const bool keepY = space == kPlanar && x && z ? false : y;
        const Vec3 expected{x ? 11.0f : 10.0f, keepY ? 22.0f : 20.0f, z ? 33.0f : 30.0f};
        for (bool plain : {true, false}) {
          EXPECT_VEC3_BITS(expected, Constrain(point, pose, space, FlagBytes(pattern, plain)))
              << "rotation (" << rotation.x << ", " << rotation.y << ", " << rotation.z << ", " << rotation.w
              << ") space " << space << " pattern " << pattern << (plain ? "" : " (other flag bytes)");
        }
      }
    }
  }
}

GK_TEST(AxisConstraint, TiltedPoseEveryModeAndFlagPattern) {
  const Pose pose{{0.5f, 1.0f, -0.75f}, {0.2f, 0.3f, 0.1f, 0.9273618f}};
  const Vec3 point{1.5f, -2.25f, 4.0f};
  struct Case {
    int32_t space;
    int pattern;
    Vec3 expected;
  } cases[] = {
      {kLocal, 0, {FromBits(0x3F000000), FromBits(0x3F800000), FromBits(0xBF400000)}},
      {kLocal, 1, {FromBits(0xBFCEED2E), FromBits(0x3E4464F8), FromBits(0x3F1DC716)}},
      {kLocal, 2, {FromBits(0x3F0FD04D), FromBits(0x3E1A7BF4), FromBits(0xBF940B23)}},
      {kLocal, 3, {FromBits(0xBFC70508), FromBits(0xBF2847C4), FromBits(0x3E56C340)}},
      {kLocal, 4, {FromBits(0x40638284), FromBits(0xBF17B83A), FromBits(0x404293CB)}},
      {kLocal, 5, {FromBits(0x3FB817DA), FromBits(0xBFB34F7E), FromBits(0x408D02C8)}},
      {kLocal, 6, {FromBits(0x40677697), FromBits(0xBFB88C9E), FromBits(0x40288E39)}},
      {kLocal, 7, {FromBits(0x3FC00000), FromBits(0xC0100000), FromBits(0x40800000)}},
      {kPlanar, 0, {FromBits(0x3F000000), FromBits(0x3F800000), FromBits(0xBF400000)}},
      {kPlanar, 1, {FromBits(0xBFCEED2E), FromBits(0x3F800000), FromBits(0x3F1DC716)}},
      {kPlanar, 2, {FromBits(0x3F0FD04D), FromBits(0xC0100000), FromBits(0xBF940B23)}},
      {kPlanar, 3, {FromBits(0xBFC70508), FromBits(0xC0100000), FromBits(0x3E56C340)}},
      {kPlanar, 4, {FromBits(0x40638284), FromBits(0x3F800000), FromBits(0x404293CB)}},
      {kPlanar, 5, {FromBits(0x3FC00000), FromBits(0x3F800000), FromBits(0x40800000)}},
      {kPlanar, 6, {FromBits(0x40677697), FromBits(0xC0100000), FromBits(0x40288E39)}},
      {kPlanar, 7, {FromBits(0x3FC00000), FromBits(0x3F800000), FromBits(0x40800000)}},
      {kWorld, 0, {FromBits(0x3F000000), FromBits(0x3F800000), FromBits(0xBF400000)}},
      {kWorld, 1, {FromBits(0x3FC00000), FromBits(0x3F800000), FromBits(0xBF400000)}},
      {kWorld, 2, {FromBits(0x3F000000), FromBits(0xC0100000), FromBits(0xBF400000)}},
      {kWorld, 3, {FromBits(0x3FC00000), FromBits(0xC0100000), FromBits(0xBF400000)}},
      {kWorld, 4, {FromBits(0x3F000000), FromBits(0x3F800000), FromBits(0x40800000)}},
      {kWorld, 5, {FromBits(0x3FC00000), FromBits(0x3F800000), FromBits(0x40800000)}},
      {kWorld, 6, {FromBits(0x3F000000), FromBits(0xC0100000), FromBits(0x40800000)}},
      {kWorld, 7, {FromBits(0x3FC00000), FromBits(0xC0100000), FromBits(0x40800000)}},
  };
  for (const Case& c : cases) {
    for (bool plain : {true, false}) {
      EXPECT_VEC3_BITS(c.expected, Constrain(point, pose, c.space, FlagBytes(c.pattern, plain)))
          << "space " << c.space << " pattern " << c.pattern << (plain ? "" : " (other flag bytes)");
    }
  }
}

GK_TEST(AxisConstraint, QuarterTurnKeepsTheForwardOffset) {
  // Turned 90 degrees about the vertical, the pose's forward axis is world x:
  // only the x offset survives.
  const Pose pose{{10, 20, 30}, kQuarterTurnY};
  EXPECT_VEC3_BITS((Vec3{11, 20, 30}), Constrain({11, 22, 33}, pose, kLocal, {0, 0, 1}));
}

GK_TEST(AxisConstraint, OtherModesLeaveThePosition) {
  const Pose pose{{-0.0f, 1.5f, -2}, {0.2f, 0.3f, 0.1f, 0.9273618f}};
  for (int32_t space : {3, -1, 7, std::numeric_limits<int32_t>::min()}) {
    for (int pattern = 0; pattern < 8; ++pattern) {
      // position + (0, 0, 0): -0 + +0 is +0.
      EXPECT_VEC3_BITS((Vec3{0, 1.5f, -2}), Constrain({5, 6, 7}, pose, space, FlagBytes(pattern, true)))
          << "space " << space << " pattern " << pattern;
    }
  }
}

GK_TEST(AxisConstraint, NonFiniteOffsets) {
  const Pose upright{{0, 0, 0}, {0, 0, 0, 1}};
  // World: each term goes through the full dot product, so an infinite x
  // makes the y term NaN (inf 0) as well.
  const Vec3 infiniteX{kInf, 2, 3};
  EXPECT_VEC3_BITS((Vec3{kNaN, kNaN, kNaN}), Constrain(infiniteX, upright, kWorld, {0, 1, 0}));
  EXPECT_VEC3_BITS((Vec3{0, 0, 0}), Constrain(infiniteX, upright, kWorld, {0, 0, 0}));
  // Planar x and z: r - dot(r, up) up, with inf 0 in the dot product.
  EXPECT_VEC3_BITS((Vec3{kNaN, kNaN, kNaN}), Constrain({1, 2, kInf}, upright, kPlanar, {1, 0, 1}));
}

GK_TEST(AxisConstraint, ZeroLengthAxisDividesByZero) {
  // Used without normalising, (0.5, 0, 0.5, 0) turns the up axis into
  // exactly (0, 0, 0): its projection is 0 / 0.
  const Pose pose{{1, 1, 1}, {0.5f, 0, 0.5f, 0}};
  EXPECT_VEC3_BITS((Vec3{kNaN, kNaN, kNaN}), Constrain({1, 2, 3}, pose, kLocal, {0, 1, 0}));
  // The other axes are fine, and a disabled zero axis contributes nothing.
  EXPECT_VEC3_BITS((Vec3{1, 1, 1}), Constrain({1, 1, 1}, pose, kLocal, {1, 0, 1}));
}

GK_VARIANT_END
