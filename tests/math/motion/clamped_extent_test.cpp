/*
 * Checks how a requested extent is limited and how a span and an offset along an axis follow from
 * it. The request is capped at the full extent and then raised to at least 0.125, in that order,
 * so the floor wins even over a smaller full extent.
 */
#include "support/groups.h"

GK_TEST_SUITE(ClampedExtent);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kNaN;

}  // namespace

GK_TEST(ClampedExtent, ExtentSpanAndOffset) {
  // The span is fraction * (fullExtent + extent), and the offset is the axis times fullExtent -
  // span. In the first row that is 0.5 * (2 + 1) = 1.5, which leaves 0.5 to scale (1, -2, 4).
  struct Case {
    const char* what;
    float fraction, fullExtent, requestedExtent;
    float extent, span;
    Vec3 offset;
  } cases[] = {
      {"request inside the full extent", 0.5f, 2, 1, 1, 1.5f, {0.5f, -1, 2}},
      {"request above the full extent", 0.5f, 2, 3, 2, 2, {0, -0.0f, 0}},
      {"request equal to the full extent", 0.25f, 2, 2, 2, 1, {1, -2, 4}},
      {"small request: floor 0.125", 0.5f, 2, 0.01f, 0.125f, 1.0625f, {0.9375f, -1.875f, 3.75f}},
      {"floor wins over a smaller full extent", 0.5f, 0.1f, 1, 0.125f, FromBits(0x3DE66666),
       {FromBits(0xBC4CCCC8), FromBits(0x3CCCCCC8), FromBits(0xBD4CCCC8)}},
      {"NaN full extent lets the request through", 0.5f, kNaN, 1, 1, kNaN, {kNaN, kNaN, kNaN}},
      {"NaN request gives the full extent", 0.5f, 2, kNaN, 2, 2, {0, -0.0f, 0}},
      {"both NaN give the floor", 0.5f, kNaN, kNaN, 0.125f, kNaN, {kNaN, kNaN, kNaN}},
      {"negative request gives the floor", 1, 2, -5, 0.125f, 2.125f, {-0.125f, 0.25f, -0.5f}},
  };
  const Vec3 axis{1, -2, 4};
  for (const Case& c : cases) {
    Vec3 offset{};
    float span = -1, extent = -1;
    ClampedExtentOffset(c.fraction, c.fullExtent, c.requestedExtent, &axis, &offset, &span, &extent);
    EXPECT_BITS(c.extent, extent) << c.what;
    EXPECT_BITS(c.span, span) << c.what;
    EXPECT_VEC3_BITS(c.offset, offset) << c.what;
  }
}

GK_VARIANT_END
