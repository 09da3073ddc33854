/*
 * Checks the jobs that split light records into separate arrays (ExtractLightData) and move whole
 * records to new places (ScatterLightRecords). Extract runs the first over a list and returns its
 * arrays in an Extracted. Copied fields are compared by their bits, so NaN patterns and the sign
 * of zero count, while cone radii are worked out again with Tan. The last test calls the job
 * directly with scripted ranges to check how it asks for work.
 */
#include <cstring>
#include <vector>

#include "common/angle_units.h"
#include "common/stdmath/stdmath.h"
#include "host/light_records.h"
#include "jobs/lights/scripted_ranges.h"
#include "support/bit_source.h"
#include "support/groups.h"

GK_TEST_SUITE(LightRecords);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;

// Words no job reads hold 0xA5000000 + their index.
constexpr uint32_t kGameWordMark = 0xA5000000u;

struct Extracted {
  std::vector<int32_t> types;
  std::vector<float> ranges, coneRadii;
  std::vector<Vec3> directions, positions;
};

Extracted Extract(const std::vector<LightRecord>& lights) {
  const size_t n = lights.size();
  // Every output starts at -1, so an element the job skips does not pass for a copied one.
  Extracted out{std::vector<int32_t>(n, -1), std::vector<float>(n, -1.0f), std::vector<float>(n, -1.0f),
                std::vector<Vec3>(n, Vec3{-1, -1, -1}), std::vector<Vec3>(n, Vec3{-1, -1, -1})};
  const LightExtractData job{{lights.data(), static_cast<int32_t>(n), 0},
                             {out.types.data(), static_cast<int32_t>(n), 0},
                             {out.ranges.data(), static_cast<int32_t>(n), 0},
                             {out.directions.data(), static_cast<int32_t>(n), 0},
                             {out.positions.data(), static_cast<int32_t>(n), 0},
                             {out.coneRadii.data(), static_cast<int32_t>(n), 0}};
  test::RunScripted(&ExtractLightData, job, static_cast<int32_t>(n));
  return out;
}

// Copies the bytes straight into an integer, so a signalling NaN is compared as stored and is not
// loaded as a float here.
uint32_t WordBits(const void* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

}  // namespace

GK_TEST(LightRecords, ExtractCopiesFieldsAndComputesConeRadii) {
  struct Case {
    int32_t type;
    float range, spotAngle, coneRadius;
  };
  // The radius is the tangent of half the angle times the range: 60 degrees and range 2 give about
  // 0.577 x 2 = 1.155. Calling Tan rather than writing a constant keeps its rounding in the
  // expected value.
  const float kTan30 = Tan(0.52359879f);  // (60 x 0.5) x 0.017453292
  // The job does not judge the type: -7 is copied as it stands and still gets a radius, as does
  // the sphere.
  const Case cases[] = {
      {kLightTypeSpot, 2.0f, 60.0f, kTan30 * 2.0f},
      {kLightTypeSpot, 5.0f, 0.0f, 0.0f},              // no opening angle
      {kLightTypeSpot, 0.0f, 75.0f, 0.0f},             // no range
      {kLightTypeSphere, 3.0f, 60.0f, kTan30 * 3.0f},    // a sphere still gets a radius from its angle word
      {-7, 1.0f, 90.0f, Tan(FromBits(0x3F490FDBu))},  // float pi / 4
      {kLightTypeSpot, -2.0f, 60.0f, kTan30 * -2.0f},  // signs carried through the product
      {2, 1.0f, FromBits(0x7FC00000u), FromBits(0x7FC00000u)},
      {kLightTypeSpot, FromBits(0x7F800000u), 0.0f, FromBits(0x7FC00000u)},  // 0 x inf
  };
  std::vector<LightRecord> lights;
  for (const Case& c : cases)
    lights.push_back(
        host::MakeLight(c.type, {1.5f, -2.0f, 3.25f}, {0.0f, -1.0f, 0.0f}, c.range, c.spotAngle, kGameWordMark));
  const Extracted out = Extract(lights);
  for (size_t i = 0; i < lights.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].type, out.types[i]);
    EXPECT_EQ(test::Bits(cases[i].range), test::Bits(out.ranges[i]));
    EXPECT_VEC3_BITS(lights[i].position, out.positions[i]);
    EXPECT_VEC3_BITS(lights[i].direction, out.directions[i]);
    EXPECT_BITS(cases[i].coneRadius, out.coneRadii[i]);
  }
}

GK_TEST(LightRecords, ExtractKeepsEveryBitOfCopiedFields) {
  test::BitSource bits(41);
  std::vector<LightRecord> lights(37);
  for (LightRecord& r : lights)
    test::FillWords(r, [&] { return test::Bits(bits.Next()); });
  lights[3].range = FromBits(0x7FA00001u);  // signalling NaN
  // This is a signalling NaN with the sign bit set, and the next line plants -0. A float
  // comparison could check neither, since NaN differs from itself and -0 equals +0.
  lights[4].position.y = FromBits(0xFF800001u);
  lights[5].direction.z = FromBits(0x80000000u);
  const Extracted out = Extract(lights);
  for (size_t i = 0; i < lights.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lights[i].type, out.types[i]);
    EXPECT_EQ(WordBits(&lights[i].range), WordBits(&out.ranges[i]));
    EXPECT_EQ(0, std::memcmp(&lights[i].position, &out.positions[i], 12));
    EXPECT_EQ(0, std::memcmp(&lights[i].direction, &out.directions[i], 12));
    // The radius from any bits is the one-light formula's, lane forms or not.
    const float radius = Tan((lights[i].spotAngle * 0.5f) * kRadiansPerDegree) * lights[i].range;
    EXPECT_EQ(test::Bits(radius), test::Bits(out.coneRadii[i]));
  }
}

GK_TEST(LightRecords, ScatterMovesWholeRecordsToTheirDestinations) {
  test::BitSource bits(7);
  std::vector<LightRecord> source(3);
  for (LightRecord& r : source)
    test::FillWords(r, [&] { return bits.NextBits(); });
  source[1].range = FromBits(0x7F800001u);  // NaN patterns travel unchanged
  source[2].gameWords27[1] = 0xFFC00001u;
  // Source i goes to destinations[i]: 0 to 2, 1 to 0 and 2 to 1. The permutation is not its own
  // inverse, so a job that read from source[destinations[i]] instead would fail.
  const std::vector<int32_t> destinations = {2, 0, 1};
  std::vector<LightRecord> destination(3);
  // Sets a known fill, so a record the job leaves unwritten does not match its source.
  std::memset(destination.data(), 0xEE, sizeof(LightRecord) * 3);
  const LightScatterData job{{destinations.data(), 3, 0}, {source.data(), 3, 0}, {destination.data(), 3, 0}};
  test::RunScripted(&ScatterLightRecords, job, 3, 1);
  EXPECT_EQ(0, std::memcmp(&destination[0], &source[1], sizeof(LightRecord)));
  EXPECT_EQ(0, std::memcmp(&destination[1], &source[2], sizeof(LightRecord)));
  EXPECT_EQ(0, std::memcmp(&destination[2], &source[0], sizeof(LightRecord)));
}

GK_TEST(LightRecords, JobsFollowTheRangeProtocol) {
  // Only the handed-out indices are written; the job asks with its own index
  // until no work is left.
  std::vector<LightRecord> lights(10,
                                 host::MakeLight(kLightTypeSphere, {1, 2, 3}, {0, 0, 1}, 4.0f, 20.0f, kGameWordMark));
  std::vector<int32_t> types(10, -1);
  std::vector<float> ranges(10, -1), radii(10, -1);
  std::vector<Vec3> directions(10), positions(10);
  const LightExtractData job{{lights.data(), 10, 0},     {types.data(), 10, 0},     {ranges.data(), 10, 0},
                             {directions.data(), 10, 0}, {positions.data(), 10, 0}, {radii.data(), 10, 0}};
  test::ScriptedRanges script;
  // Indices 2 and 3 come from the first range and 9 from the last. The empty {6, 6} and reversed
  // {8, 7} must write nothing, and must not end the loop before {9, 10} is handed out.
  script.ranges = {{2, 4}, {6, 6}, {8, 7}, {9, 10}};
  g_services.GetWorkStealingRange = &test::ScriptedRanges::Service;
  ExtractLightData(&job, nullptr, nullptr, &script.engine, 3);
  EXPECT_EQ((std::vector<int32_t>{-1, -1, 1, 1, -1, -1, -1, -1, -1, 1}), types);
  // Four requests receive a range and the fifth finds none left; each carries 3, the index passed
  // in the call.
  EXPECT_EQ((std::vector<int32_t>{3, 3, 3, 3, 3}), script.askedWith);
}

GK_VARIANT_END
