#include <vector>

#include "host/light_reference.h"
#include "host/strip_mask_block.h"
#include "jobs/lights/scripted_ranges.h"
#include "support/bit_source.h"
#include "support/float_control.h"
#include "support/groups.h"

GK_TEST_SUITE(StripLightMasks);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;

struct Light {
  int32_t type;
  float range;
  Vec3 direction, position;
  float coneRadius;
};

Light Sphere(Vec3 position, float range) { return {kLightTypeSphere, range, {0, 0, 1}, position, 0}; }
Light Spot(Vec3 apex, Vec3 axis, float range, float coneRadius) { return {kLightTypeSpot, range, axis, apex, coneRadius}; }

// Four strips across u = -1..+1 of the rectangle at z = 1 in front of an eye
// at the origin.
StripMaskData FourStrips() {
  return host::StripMaskBlock({.stripScale = 0.25f, .eyePosition = {0, 0, 0}, .planeCenterOffset = {0, 0, 1},
                               .stripAxis = {1, 0, 0}, .crossAxis = {0, 1, 0}},
                              {}, 32);
}

struct LightArrays : host::LightColumnArrays {
  explicit LightArrays(const std::vector<Light>& lights) {
    for (const Light& l : lights) {
      types.push_back(l.type);
      ranges.push_back(l.range);
      directions.push_back(l.direction);
      positions.push_back(l.position);
      coneRadii.push_back(l.coneRadius);
    }
  }
  void Attach(StripMaskData* job) const { host::SetLightColumns(Columns(), job); }
};

// Runs strips 0..stripCount-1 over `masks` as given (not cleared).
void RunStrips(StripMaskData job, const std::vector<Light>& lights, int32_t stripCount, std::vector<uint32_t>* masks) {
  const LightArrays arrays(lights);
  arrays.Attach(&job);
  job.masks = {masks->data(), 0, 0};
  test::RunScripted(&BuildStripLightMasks, job, stripCount, 2);
}

// Per light, the set of strips (bit m = strip m) whose one-word mask has its bit.
std::vector<uint32_t> StripsOfEachLight(const StripMaskData& job, const std::vector<Light>& lights) {
  std::vector<uint32_t> masks(4, 0);
  RunStrips(job, lights, 4, &masks);
  std::vector<uint32_t> strips(lights.size(), 0);
  for (size_t k = 0; k < lights.size(); ++k)
    for (uint32_t m = 0; m < 4; ++m)
      if (masks[m] >> k & 1) strips[k] |= 1u << m;
  return strips;
}

}  // namespace

GK_TEST(StripLightMasks, SpheresAndConesReachTheirStrips) {
  const std::vector<Light> lights = {
      Sphere({-0.8f, 0, 1}, 0.1f),                     // strip 0 only
      Sphere({0.8f, 0, 1}, 0.1f),                      // strip 3 only
      Sphere({0, 0, 1}, 5.0f),                         // every strip
      Spot({-0.45f, 0, 1}, {1, 0, 0}, 1.0f, 0.2f),     // 1, 2, 3: its sphere reaches strip 0, its cone not
      Spot({-0.45f, 0, 1}, {-1, 0, 0}, 1.0f, 0.2f),    // 0, 1: its sphere reaches strip 2, its cone not
      Spot({0.1f, 0, 1}, {0, 0, 1}, 2.0f, 0.05f),      // straight ahead inside strip 2
      Spot({0.1f, 0, 1}, {0, 0, 1}, 2.0f, 0.1f),       // its base circle touches strip 1's edge: kept
      Sphere({0, 0, -3}, 0.5f),                        // behind the eye: every strip is a wedge in front
  };
  const std::vector<uint32_t> expected = {0b0001, 0b1000, 0b1111, 0b1110, 0b0011, 0b0100, 0b0110, 0};
  EXPECT_EQ(expected, StripsOfEachLight(FourStrips(), lights));
}

GK_TEST(StripLightMasks, ReversedStripAxisFacesThePlanesOutward) {
  StripMaskData job = FourStrips();
  job.stripAxis = {-1, 0, 0};
  const std::vector<Light> lights = {Sphere({-0.8f, 0, 1}, 0.1f), Sphere({0.8f, 0, 1}, 0.1f)};
  EXPECT_EQ((std::vector<uint32_t>{0, 0}), StripsOfEachLight(job, lights));
}

GK_TEST(StripLightMasks, NaNDistancesNeverRejectALight) {
  const float nan = FromBits(0x7FC00000u);
  const std::vector<Light> lights = {
      Sphere({nan, 0, 1}, 0.1f),
      Sphere({-0.8f, 0, 1}, nan),
      Spot({-0.45f, 0, 1}, {nan, 0, 0}, 1.0f, 0.2f),  // NaN base point: only the sphere tests count
      Spot({-0.45f, 0, 1}, {1, 0, 0}, 1.0f, nan),
  };
  EXPECT_EQ((std::vector<uint32_t>{0b1111, 0b1111, 0b1111, 0b1111}), StripsOfEachLight(FourStrips(), lights));

  // A degenerate rectangle gives NaN normals: every light gets its bit.
  StripMaskData flat = FourStrips();
  flat.crossAxis = {0, 0, 0};
  const std::vector<Light> far = {Sphere({100, 0, 1}, 0.1f), Spot({0, 50, -9}, {0, 1, 0}, 1, 0.1f)};
  EXPECT_EQ((std::vector<uint32_t>{0b1111, 0b1111}), StripsOfEachLight(flat, far));
}

GK_TEST(StripLightMasks, WordLayoutAndOring) {
  const Light everywhere = Sphere({0, 0, 1}, 5.0f);
  {
    // No lights: no word is touched.
    std::vector<uint32_t> masks(8, 0xDEADBEEFu);
    RunStrips(FourStrips(), {}, 4, &masks);
    EXPECT_EQ(std::vector<uint32_t>(8, 0xDEADBEEFu), masks);
  }
  {
    // 33 lights, two words per strip: only bit 0 of each second word is set.
    StripMaskData job = FourStrips();
    job.maskStrideBits = 64;
    std::vector<uint32_t> masks(8, 0);
    RunStrips(job, std::vector<Light>(33, everywhere), 4, &masks);
    EXPECT_EQ((std::vector<uint32_t>{~0u, 1, ~0u, 1, ~0u, 1, ~0u, 1}), masks);
  }
  {
    // Bits already set survive: the words are ORed, never cleared.
    std::vector<uint32_t> masks = {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u | 0x10u};
    RunStrips(FourStrips(), {Sphere({-0.8f, 0, 1}, 0.1f), Sphere({0.8f, 0, 1}, 0.1f)}, 4, &masks);
    EXPECT_EQ((std::vector<uint32_t>{0x80000001u, 0x80000000u, 0x80000000u, 0x80000012u}), masks);
  }
  {
    // Stride 64 and 40 lights that all reach strip 3: words 6 and 7.
    StripMaskData job = FourStrips();
    job.maskStrideBits = 64;
    std::vector<uint32_t> masks(10, 0);
    std::vector<Light> lights(40, Sphere({0.8f, 0, 1}, 0.1f));
    RunStrips(job, lights, 4, &masks);
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFu, 0, 0}), masks);
  }
  {
    // A stride wider than the mask leaves the gap words alone.
    StripMaskData job = FourStrips();
    job.maskStrideBits = 96;
    std::vector<uint32_t> masks(12, 0x55u << 8);
    RunStrips(job, std::vector<Light>(35, everywhere), 4, &masks);
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(~0u, masks[3 * m]);
      EXPECT_EQ(0x5507u, masks[3 * m + 1]);
      EXPECT_EQ(0x5500u, masks[3 * m + 2]);
    }
  }
}

namespace {

// `count` lights in front of a tilted camera: spheres and cones, ordinary
// sizes, with a NaN position now and then.
std::vector<Light> RandomLights(test::BitSource& bits, int32_t count) {
  std::vector<Light> lights;
  for (int32_t k = 0; k < count; ++k) {
    Light l;
    l.type = k % 3 == 0 ? kLightTypeSphere : kLightTypeSpot;
    l.position = {bits.Ordinary() * 0.3f, bits.Ordinary() * 0.2f, bits.Unit() * 60.0f - 10.0f};
    Vec3 d = {bits.Ordinary(), bits.Ordinary(), bits.Ordinary()};
    const float length = std::sqrt(host::reference::Dot(d, d));
    l.direction = {d.x / length, d.y / length, d.z / length};
    l.range = bits.Unit() * 12.0f;
    l.coneRadius = l.range * bits.Unit() * 1.5f;
    if (k % 11 == 7) l.position.x = FromBits(0x7FC00000u);
    lights.push_back(l);
  }
  return lights;
}

// That camera's strips: columns or rows, stripCount of them. Their planes
// face out of the strips unless `facingIn` (the cross axis negated).
StripMaskData TiltedStrips(bool rows, int32_t stripCount, int32_t lightCount, bool facingIn = false) {
  host::StripGeometry geometry{};
  geometry.stripScale = 1.0f / static_cast<float>(stripCount);
  geometry.eyePosition = {0.5f, 1.25f, -2.0f};
  geometry.planeCenterOffset = {0.1f, -0.05f, 1.0f};
  geometry.stripAxis = rows ? Vec3{0, 0.5625f, 0} : Vec3{1, 0, -0.1f};
  geometry.crossAxis = rows ? Vec3{1, 0, -0.1f} : Vec3{0, -0.5625f, 0};
  if (facingIn) geometry.crossAxis = {-geometry.crossAxis.x, -geometry.crossAxis.y, -geometry.crossAxis.z};
  return host::StripMaskBlock(geometry, {}, 32 * host::LightMaskWords(lightCount) + 32);
}

// Lights on the strips' edge planes (up to rounding), where a distance's
// last bit decides: spheres whose range is exactly minus their distance to
// the far plane of the strip before the edge, as the rounding mode in force
// computes it (so that -R > s is just false there), and cones with the apex
// there and a point for a base.
std::vector<Light> LightsOnEdges(test::BitSource& bits, const StripMaskData& job, int32_t stripCount, int32_t count) {
  std::vector<Light> lights;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t edge = 1 + static_cast<int32_t>(bits.Below(static_cast<uint32_t>(stripCount) - 1));
    const float before = static_cast<float>(edge - 1);
    const float u = 2.0f * ((before + 1.0f) * job.stripScale) - 1.0f;
    const float t = bits.Unit() * 2.0f - 1.0f, depth = bits.Unit() * 40.0f;
    const Vec3& a = job.stripAxis;
    const Vec3& c = job.crossAxis;
    const Vec3& o = job.planeCenterOffset;
    const Vec3 p = {job.eyePosition.x + depth * ((u * a.x + o.x) + t * c.x),
                    job.eyePosition.y + depth * ((u * a.y + o.y) + t * c.y),
                    job.eyePosition.z + depth * ((u * a.z + o.z) + t * c.z)};
    const float farDistance = host::reference::Distance(host::reference::EdgePlane(job, u, true), p);
    lights.push_back(k % 2 ? Sphere(p, -farDistance) : Spot(p, {a.x, a.y, a.z}, FromBits(bits.Below(64)), 0.0f));
  }
  return lights;
}

// The job over strips handed out as `ranges`, against the one-light formula
// strip by strip, into masks that start out with a few bits set.
void ExpectFormulaMasks(StripMaskData job, const std::vector<Light>& lights, int32_t stripCount,
                        const std::vector<std::pair<int32_t, int32_t>>& ranges, int64_t* setBits = nullptr) {
  const LightArrays arrays(lights);
  arrays.Attach(&job);
  const size_t words = static_cast<size_t>(job.maskStrideBits / 32 * stripCount);
  std::vector<uint32_t> masks(words, 0), expected(words, 0);
  for (size_t i = 0; i < words; i += 5) masks[i] = expected[i] = 0x80000000u >> (i % 32);
  job.masks = {masks.data(), 0, 0};
  test::ScriptedRanges script;
  script.ranges = ranges;
  g_services.GetWorkStealingRange = &test::ScriptedRanges::Service;
  BuildStripLightMasks(&job, nullptr, nullptr, &script.engine, 7);
  for (int32_t m = 0; m < stripCount; ++m) host::reference::StripMask(job, m, expected.data());
  ASSERT_EQ(expected, masks);
  if (setBits)
    for (uint32_t word : masks) *setBits += __builtin_popcount(word);
}

// [0, count) in chunks of `chunk`, the chunks in reverse order.
std::vector<std::pair<int32_t, int32_t>> ReversedChunks(int32_t count, int32_t chunk) {
  std::vector<std::pair<int32_t, int32_t>> ranges;
  for (int32_t b = 0; b < count; b += chunk) ranges.insert(ranges.begin(), {b, b + chunk < count ? b + chunk : count});
  return ranges;
}

}  // namespace

GK_TEST(StripLightMasks, ManyLightsMatchTheOneLightFormula) {
  // Random scenes, every light count from 1 to 70 (full and partial lane
  // groups and words), rows and columns.
  test::BitSource bits(2024);
  int64_t setBits = 0, testedBits = 0;  // the scenes must exercise both outcomes
  for (int32_t count = 1; count <= 70; ++count) {
    SCOPED_TRACE(count);
    const std::vector<Light> lights = RandomLights(bits, count);
    for (int rows = 0; rows < 2; ++rows) {
      SCOPED_TRACE(rows ? "rows" : "columns");
      ExpectFormulaMasks(TiltedStrips(rows != 0, 7, count), lights, 7, test::ScriptedRanges::Chunked(7, 3).ranges,
                         &setBits);
      testedBits += 7 * count;
    }
  }
  EXPECT_GT(setBits, testedBits / 10);
  EXPECT_LT(setBits, testedBits * 9 / 10);
}

GK_TEST(StripLightMasks, EveryRoundingModeAndHandoutMatchesTheOneLightFormula) {
  // Neighbouring strips of one handed-out range share their edge, which is
  // exact only under sign-symmetric rounding; ranges of every length, in
  // any order, and runs longer than the strips kept at once.
  test::BitSource bits(77);
  constexpr int32_t kStrips = 41;
  for (const test::ControlWordCase& control : test::kControlWords) {
    SCOPED_TRACE(control.name);
    const test::ScopedControlWord mode(control.word);
    for (int32_t count : {5, 32, 70}) {
      for (int rows = 0; rows < 2; ++rows) {
        const StripMaskData job = TiltedStrips(rows != 0, kStrips, 2 * count, true);
        std::vector<Light> lights = RandomLights(bits, count);
        for (const Light& l : LightsOnEdges(bits, job, kStrips, count)) lights.push_back(l);
        for (int32_t chunk : {1, 2, 3, 7, 22, 23, 24, 33, 41}) {
          SCOPED_TRACE(testing::Message() << count << " lights, chunks of " << chunk << (rows ? ", rows" : ""));
          ExpectFormulaMasks(job, lights, kStrips, test::ScriptedRanges::Chunked(kStrips, chunk).ranges);
          ExpectFormulaMasks(job, lights, kStrips, ReversedChunks(kStrips, chunk));
        }
      }
    }
  }
}

GK_TEST(StripLightMasks, StripNumbersPastExactFloatsTakeTheirOwnEdges) {
  // From m = 2^24 on, float(m) + 1 is no longer float(m + 1): a strip's far
  // edge and the next strip's near edge differ. Strips around there, with
  // the mask base moved so that they land in a small array.
  constexpr int32_t kFirst = (1 << 24) - 6, kStrips = 14;
  test::BitSource bits(5);
  std::vector<Light> lights;
  for (int32_t k = 0; k < 32; ++k)
    lights.push_back(k % 2 ? Sphere({1.0f + (bits.Unit() - 0.5f) * 4e-6f, 0, 1}, bits.Unit() * 2e-6f)
                           : Spot({1.0f + (bits.Unit() - 0.5f) * 4e-6f, 0, 1}, {1, 0, 0}, 1e-6f, 1e-6f));
  for (const test::ControlWordCase& control : test::kControlWords) {
    SCOPED_TRACE(control.name);
    const test::ScopedControlWord mode(control.word);
    StripMaskData job = FourStrips();
    job.stripScale = 1.0f / 16777216.0f;
    const LightArrays arrays(lights);
    arrays.Attach(&job);
    std::vector<uint32_t> masks(kStrips, 0), expected(kStrips, 0);
    // Strip m writes word m; the base is moved back by kFirst words.
    auto shifted = [](std::vector<uint32_t>& v) {
      return reinterpret_cast<uint32_t*>(reinterpret_cast<uintptr_t>(v.data()) - uintptr_t{4} * kFirst);
    };
    job.masks = {shifted(masks), 0, 0};
    test::ScriptedRanges script;
    script.ranges = {{kFirst, kFirst + kStrips}};
    g_services.GetWorkStealingRange = &test::ScriptedRanges::Service;
    BuildStripLightMasks(&job, nullptr, nullptr, &script.engine, 0);
    for (int32_t m = kFirst; m < kFirst + kStrips; ++m) host::reference::StripMask(job, m, shifted(expected));
    EXPECT_EQ(expected, masks);
    uint32_t any = 0;
    for (uint32_t word : masks) any |= word;
    EXPECT_NE(0u, any);
  }
}

GK_VARIANT_END
