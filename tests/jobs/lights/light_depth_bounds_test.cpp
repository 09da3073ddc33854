/*
 * Checks, down to the bit, the depth interval and midpoint that ComputeLightDepthBounds gives each
 * light. RunBounds presets the outputs, runs the job over a list of lights and hands back the
 * results. ExpectCaseBounds uses it for tables worked out by hand, under a view where depth equals
 * world z. The last test sends seeded random records through a rotated view and compares them with
 * host::reference::DepthBounds.
 */
#include <vector>

#include "host/light_records.h"
#include "host/light_reference.h"
#include "jobs/lights/group_trig.h"
#include "jobs/lights/scripted_ranges.h"
#include "support/bit_source.h"
#include "support/groups.h"

GK_TEST_SUITE(LightDepthBounds);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;

// View depth of a world point is its z.
constexpr Mat4 kNegateZ = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};

using host::MakeLight;

void RunBounds(const Mat4& view, const std::vector<LightRecord>& lights, std::vector<DepthPair>* bounds,
               std::vector<float>* midpoints) {
  const int32_t n = static_cast<int32_t>(lights.size());
  // The bounds expected in these tests are zero or above, so a slot the job fails to write keeps
  // -1 and is caught.
  bounds->assign(lights.size(), DepthPair{-1.0f, -1.0f});
  midpoints->assign(lights.size(), -1.0f);
  const LightBoundsData job{view, {lights.data(), n, 0}, {bounds->data(), n, 0}, {midpoints->data(), n, 0}};
  test::RunScripted(&ComputeLightDepthBounds, job, n, 5);
}

// The job over one light a case (view depth is z): each case's interval bit
// for bit (+0, never -0 or NaN), and its midpoint where the case gives one.
template <class Case, size_t N>
void ExpectCaseBounds(const Case (&cases)[N]) {
  std::vector<LightRecord> lights;
  for (const Case& c : cases) lights.push_back(c.light);
  std::vector<DepthPair> bounds;
  std::vector<float> midpoints;
  RunBounds(kNegateZ, lights, &bounds, &midpoints);
  for (size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(test::Bits(cases[i].min), test::Bits(bounds[i].min));
    EXPECT_EQ(test::Bits(cases[i].max), test::Bits(bounds[i].max));
    // A Case type without a midpoint member drops this check at compile time, so both tables can
    // share the template.
    if constexpr (requires { cases[i].midpoint; }) {
      EXPECT_BITS(cases[i].midpoint, midpoints[i]);
    }
  }
}

}  // namespace

GK_TEST(LightDepthBounds, SpheresAndConesSeenAlongTheViewAxis) {
  struct Case {
    const char* what;
    LightRecord light;
    float min, max, midpoint;
  };
  // Each row ends with min, max and midpoint. The sphere at depth 10 with range 3 spans 7 to 13.
  // Around the eye, depth 1 gives -2 to 4 and the near end is raised to 0; the midpoint 2 is that
  // of the clamped interval, not the light's own depth 1.
  const Case cases[] = {
      {"sphere in front", MakeLight(kLightTypeSphere, {0, 0, 10}, {0, 0, 1}, 3, 60), 7, 13, 10},
      {"sphere behind the viewer", MakeLight(kLightTypeSphere, {0, 0, -5}, {0, 0, 1}, 3, 60), 0, 0, 0},
      {"sphere around the eye", MakeLight(kLightTypeSphere, {0, 0, 1}, {0, 0, 1}, 3, 60), 0, 4, 2},
      {"cone pointing away", MakeLight(kLightTypeSpot, {0, 0, 10}, {0, 0, 1}, 3, 60), 10, 13, 11.5f},
      {"cone pointing at the viewer", MakeLight(kLightTypeSpot, {0, 0, 10}, {0, 0, -1}, 3, 60), 7, 10, 8.5f},
      // Across the view: the end circle reaches rEnd = 3 sin 30 degrees
      // (1.4999999 after rounding) to either side of the apex depth.
      {"cone across the view", MakeLight(kLightTypeSpot, {0, 0, 10}, {1, 0, 0}, 3, 60), 8.5f, 11.5f, 10},
      {"cone of range 0", MakeLight(kLightTypeSpot, {0, 0, 10}, {0, 0, 1}, 0, 60), 10, 10, 10},
      {"cone behind the viewer, pointing away", MakeLight(kLightTypeSpot, {0, 0, -10}, {0, 0, -1}, 3, 60), 0, 0, 0},
      {"cone behind the viewer, reaching in", MakeLight(kLightTypeSpot, {0, 0, -1}, {0, 0, 1}, 3, 60), 0, 2, 1},
  };
  ExpectCaseBounds(cases);
}

GK_TEST(LightDepthBounds, NaNAndNegativeResultsBecomeZero) {
  const float nan = FromBits(0x7FC00000u), inf = FromBits(0x7F800000u);
  struct Case {
    const char* what;
    LightRecord light;
    float min, max;
  };
  // The NaN position sits in y, yet the depth is lost too, because NaN times the view's zero term
  // is still NaN. An infinite range gives 10 - inf, raised to 0, and 10 + inf, which stays
  // infinite.
  const Case cases[] = {
      {"NaN range", MakeLight(kLightTypeSphere, {0, 0, 10}, {0, 0, 1}, nan, 60), 0, 0},
      {"NaN position", MakeLight(kLightTypeSphere, {0, nan, 10}, {0, 0, 1}, 3, 60), 0, 0},
      {"infinite range", MakeLight(kLightTypeSphere, {0, 0, 10}, {0, 0, 1}, inf, 60), 0, inf},
      {"minus zero depth", MakeLight(kLightTypeSphere, {0, 0, -0.0f}, {0, 0, 1}, 0, 60), 0, 0},
      // NaN candidates from the cone steps keep the sphere's interval.
      {"NaN cone axis", MakeLight(kLightTypeSpot, {0, 0, 10}, {nan, 0, 0}, 3, 60), 7, 13},
      {"NaN spot angle", MakeLight(kLightTypeSpot, {0, 0, 10}, {0, 0, 1}, 3, nan), 7, 13},
      {"zero cone axis", MakeLight(kLightTypeSpot, {0, 0, 10}, {0, 0, 0}, 3, 60), 10, 10},
  };
  ExpectCaseBounds(cases);
}

GK_TEST(LightDepthBounds, AnyRecordBitsMatchTheOneLightFormulaAndStayNonNegative) {
  test::BitSource bits(1234);
  std::vector<LightRecord> lights(301);
  for (size_t i = 0; i < lights.size(); ++i) {
    const bool ordinary = i % 2 == 0;
    LightRecord& r = lights[i];
    r.type = static_cast<int32_t>(bits.Below(3)) - 1;
    // With the even and odd split above, light 6 is a spot light with ordinary values and light 3
    // one with raw bits, so cones meet both kinds.
    if (i % 3 == 0) r.type = kLightTypeSpot;
    r.position = ordinary ? bits.OrdinaryVec3() : bits.NextVec3();
    r.direction = ordinary ? bits.OrdinaryVec3() : bits.NextVec3();
    r.range = ordinary ? bits.Unit() * 20.0f : bits.Next();
    r.spotAngle = ordinary ? bits.Unit() * 180.0f : bits.Next();
  }
  // A rigid view: rotation about y by about 30 degrees, then a shift.
  const Mat4 view = {{0.8660254f, 0, 0.5f, 0}, {0, 1, 0, 0}, {-0.5f, 0, 0.8660254f, 0}, {1.5f, -2.0f, -30.0f, 1}};
  std::vector<DepthPair> bounds;
  std::vector<float> midpoints;
  RunBounds(view, lights, &bounds, &midpoints);
  for (size_t i = 0; i < lights.size(); ++i) {
    SCOPED_TRACE(i);
    DepthPair expected;
    float midpoint;
    // GroupTrig passes in the variant's own Tan, Cos and Sin, so that trigonometric rounding does
    // not upset the bit comparison.
    host::reference::DepthBounds<GroupTrig>(view, lights[i], &expected, &midpoint);
    EXPECT_EQ(test::Bits(expected.min), test::Bits(bounds[i].min));
    EXPECT_EQ(test::Bits(expected.max), test::Bits(bounds[i].max));
    EXPECT_BITS(midpoint, midpoints[i]);
    // The sign bit is tested because -0 would pass a comparison with 0; a value unequal to itself
    // is NaN.
    EXPECT_FALSE(test::Bits(bounds[i].min) >> 31 || bounds[i].min != bounds[i].min);
    EXPECT_FALSE(test::Bits(bounds[i].max) >> 31 || bounds[i].max != bounds[i].max);
  }
}

GK_VARIANT_END
