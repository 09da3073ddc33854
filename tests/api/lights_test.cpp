// The six light jobs through the built library's exports, run by the host's
// worker pool as an engine runs them: the whole chain against the
// one-light-at-a-time formulas, the worked cases of each job, and a digest
// of outputs that the Linux and Windows builds must share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "host/light_chain.h"
#include "host/loaded_library.h"
#include "host/strip_mask_block.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/digest.h"
#include "support/light_chain_check.h"

namespace {

using host::Entry;
using gk::test::SameBytes;

// Single-precision functions evaluated in double and rounded once: the
// correctly rounded result for all but vanishingly rare inputs.
struct DoubleTrig {
  static float Tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
  static float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
  static float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
};

// The braces fill the result by position, so the six entries must stay in the order in which
// host::LightChainEntries takes them.
host::LightChainEntries ExportedEntries() {
  return {Entry<gk::ScatterLightRecordsFn>(gk::kScatterLightRecordsHash),
          Entry<gk::ExtractLightDataFn>(gk::kExtractLightDataHash),
          Entry<gk::ComputeLightDepthBoundsFn>(gk::kComputeLightDepthBoundsHash),
          Entry<gk::BinLightsByDepthFn>(gk::kBinLightsByDepthHash),
          Entry<gk::BuildStripLightMasksFn>(gk::kBuildStripLightMasksHash),
          Entry<gk::CombineLightMasksFn>(gk::kCombineLightMasksHash)};
}

// The inputs of one chain run: a fixed camera and grid, sampled lights, and a destination index
// for each record. The camera's initializer runs before the constructor body, which needs it to
// place the lights.
struct Scene {
  host::LightCamera camera = host::LookAtCamera({-2, 3, 5}, {6, 1, -25}, 55.0, 16.0 / 9.0);
  host::LightGrid grid;
  std::vector<gk::LightRecord> records;
  std::vector<int32_t> destinations;

  explicit Scene(int32_t lightCount) {
    // 48 by 27 tiles keep the same 16 to 9 ratio that is passed to the camera.
    grid.columns = 48;
    grid.rows = 27;
    grid.slices = 100;
    grid.farDepth = 80;
    records = host::SampleLightScene(camera, lightCount, 77, 0.5f, 75.0f);
    // Counting up and then reversing gives n-1 down to 0, so three lights get 2, 1, 0. It is a
    // permutation: each slot is the destination of exactly one record, and parallel workers never
    // share one.
    destinations.resize(records.size());
    std::iota(destinations.begin(), destinations.end(), 0);
    std::reverse(destinations.begin(), destinations.end());
  }
};

TEST(LightsApi, ChainOnEightWorkersMatchesTheOneLightFormulas) {
  const Scene scene(1500);
  host::WorkerPool pool(8);
  host::LightChainOutput out;
  host::RunLightChain(pool, ExportedEntries(), scene.camera, scene.grid, scene.records, scene.destinations, &out);

  gk::test::ExpectChainMatchesFormulas<DoubleTrig>(scene.camera, scene.grid, scene.records, scene.destinations, out);
}

TEST(LightsApi, WorkedCasesThroughTheEntries) {
  host::WorkerPool pool(3);
  // Depth bounds: a spot light at depth 10, range 3, 60 degrees, across the view.
  std::vector<gk::LightRecord> lights(1);
  // Zeroing the record gives a defined value to the fields not set below, among them type, which
  // stays 0 for this spot light; the spheres further down use 1.
  std::memset(lights.data(), 0, sizeof(gk::LightRecord));
  lights[0].position = {0, 0, 10};
  lights[0].direction = {1, 0, 0};
  lights[0].range = 3;
  lights[0].spotAngle = 60;
  std::vector<gk::DepthPair> bounds(1);
  std::vector<float> midpoints(1);
  const gk::LightBoundsData boundsJob{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}},
                                      host::ConstViewOf(lights), host::ViewOf(bounds), host::ViewOf(midpoints)};
  pool.RunParallel(Entry<gk::ComputeLightDepthBoundsFn>(gk::kComputeLightDepthBoundsHash), &boundsJob, 1);
  // The cone points across the depth axis, so it spreads by range times the sine of half the
  // angle: 3 sin 30 = 1.5 on either side of depth 10, which gives 8.5 and 11.5.
  EXPECT_BITS(8.5f, bounds[0].min);
  EXPECT_BITS(11.5f, bounds[0].max);

  // Depth bins: scale 4, lights (0, 1) and (4, 9).
  const std::vector<gk::DepthPair> pairs = {{0, 1}, {4, 9}};
  // The 7s are neither a light index of this case nor the empty mark, so a bin the job leaves
  // unwritten fails the check.
  std::vector<gk::DepthBin> bins(100, gk::DepthBin{7, 7});
  const gk::LightBinData binJob{host::ViewOf(bins), host::ConstViewOf(pairs), 0, 4.0f};
  pool.RunParallel(Entry<gk::BinLightsByDepthFn>(gk::kBinLightsByDepthHash), &binJob, 2, 1);
  for (int k = 0; k < 100; ++k) {
    // The expected bins follow the square root of depth times the scale: light 0 runs from 4
    // sqrt(0) = 0 to 4 sqrt(1) = 4, light 1 from 4 sqrt(4) = 8 to 4 sqrt(9) = 12. No bin holds
    // both lights, so first and last agree, and bins without a light hold 0xFFFF in both.
    const uint16_t expected = k <= 4 ? 0 : (k >= 8 && k <= 12) ? 1 : 0xFFFF;
    EXPECT_EQ(expected, bins[static_cast<size_t>(k)].firstLight) << k;
    EXPECT_EQ(expected, bins[static_cast<size_t>(k)].lastLight) << k;
  }

  // Strip masks: stride 64, 40 small spheres in the last of four strips.
  const std::vector<int32_t> types(40, 1);
  const std::vector<float> ranges(40, 0.1f), radii(40, 0.0f);
  const std::vector<gk::Vec3> directions(40, gk::Vec3{0, 0, 1}), positions(40, gk::Vec3{0.8f, 0, 1});
  std::vector<uint32_t> masks(8, 0);
  masks[1] = 0x80000000u;  // ORed into, never cleared
  const gk::StripMaskData stripJob = host::StripMaskBlock(
      {.stripScale = 0.25f, .eyePosition = {0, 0, 0}, .planeCenterOffset = {0, 0, 1}, .stripAxis = {1, 0, 0},
       .crossAxis = {0, 1, 0}},
      {.types = types.data(), .ranges = ranges.data(), .directions = directions.data(), .positions = positions.data(),
       .coneRadii = radii.data(), .count = 40},
      64, host::ViewOf(masks));
  pool.RunParallel(Entry<gk::BuildStripLightMasksFn>(gk::kBuildStripLightMasksHash), &stripJob, 4, 1);
  // A stride of 64 lights is two words per strip, so strip 3 owns words 6 and 7. Its 40 lights
  // fill the 32 bits of word 6 and the low 8 bits of word 7.
  EXPECT_EQ((std::vector<uint32_t>{0, 0x80000000u, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFu}), masks);

  // Tile masks: 3 columns of 2 words; tile (1, 2) at words 10 and 11.
  const std::vector<uint32_t> rowMasks = {1, 2, 0xF0F0u, 0xFFFFu}, columnMasks = {1, 1, 1, 1, 0xFF00u, 0x0F0Fu};
  std::vector<uint32_t> tiles(12, 0xEEEEEEEEu);
  const gk::TileMaskData tileJob{3, 0, 2, 0, host::ConstViewOf(rowMasks), host::ConstViewOf(columnMasks),
                                 host::ViewOf(tiles)};
  pool.RunParallel(Entry<gk::CombineLightMasksFn>(gk::kCombineLightMasksHash), &tileJob, 2, 1);
  // Each tile word is its row's word ANDed with its column's word, stored at (row x 3 + column) x
  // 2 + word. For row 1 and column 2, 0xF0F0 & 0xFF00 = 0xF000 goes to word 10 and 0xFFFF & 0x0F0F
  // = 0x0F0F to word 11.
  EXPECT_EQ((std::vector<uint32_t>{1, 0, 1, 0, 0, 2, 0, 1, 0, 1, 0xF000u, 0x0F0Fu}), tiles);
}

TEST(LightsApi, OutputDigestOfSeededInputs) {
  // Arbitrary and special record bits through every job; the digest is the
  // same on every platform and build.
  gk::test::BitSource bits(2718);
  const int32_t n = 203;
  std::vector<gk::LightRecord> records(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    gk::LightRecord& r = records[static_cast<size_t>(k)];
    // This has to come first, since it fills the whole record and the lines below then replace
    // single fields. The order of the draws is part of the recorded digest: one draw added,
    // dropped or moved changes the inputs after it.
    gk::test::FillWords(r, [&] { return bits.NextBits(); });
    r.type = static_cast<int32_t>(bits.Below(2));
    // The moduli mix the two kinds of input: when k is a multiple of 6 all four fields below are
    // ordinary, when k is odd and not a multiple of 3 all four are arbitrary, and other records
    // combine both.
    r.position = k % 2 ? bits.NextVec3() : bits.OrdinaryVec3();
    r.direction = k % 3 ? bits.NextVec3() : gk::Vec3{bits.Unit() - 0.5f, bits.Unit() - 0.5f, bits.Unit() - 0.5f};
    r.range = k % 2 ? bits.Next() : bits.Unit() * 20.0f;
    r.spotAngle = k % 2 ? bits.Next() : bits.Unit() * 170.0f;
  }
  // Only the camera and grid of this scene are kept; its single sampled light and destination are
  // replaced.
  Scene scene(1);
  scene.records = records;
  scene.destinations.resize(records.size());
  // 5 and 203 share no factor, so this too is a permutation: 1, 6, 11 and so on, wrapping from 201
  // at i = 40 to 3 at i = 41. A new n must not be a multiple of 5, or destinations would repeat.
  for (int32_t i = 0; i < n; ++i) scene.destinations[static_cast<size_t>(i)] = (i * 5 + 1) % n;
  host::WorkerPool pool(4);
  host::LightChainOutput out;
  host::RunLightChain(pool, ExportedEntries(), scene.camera, scene.grid, scene.records, scene.destinations, &out);

  gk::test::OutputDigest digest;
  for (const gk::LightRecord& r : out.records)
    for (uint32_t w : gk::test::WordsOf(r)) digest.AddBits(w);
  for (float x : out.coneRadii) digest.Add(x);
  for (const gk::DepthPair& p : out.depthBounds) digest.Add(p.min), digest.Add(p.max);
  for (float x : out.midpoints) digest.Add(x);
  // Both 16-bit indices go into one word, the first light in the low half. The cast before the
  // shift keeps an empty bin's 0xFFFF from overflowing a signed int.
  for (const gk::DepthBin& b : out.bins) digest.AddBits(static_cast<uint32_t>(b.firstLight) | static_cast<uint32_t>(b.lastLight) << 16);
  for (uint32_t w : out.rowMasks) digest.AddBits(w);
  for (uint32_t w : out.columnMasks) digest.AddBits(w);
  for (uint32_t w : out.tileMasks) digest.AddBits(w);
  // The value also depends on the order in which the outputs are added above and on Scene's camera
  // and grid, so changing any of these calls for a newly recorded digest.
  EXPECT_EQ(0xA3EB8BEE4D7DCB9Bull, digest.value());
}

}  // namespace
