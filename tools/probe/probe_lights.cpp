// The light chain on two tiny scenes, every job on the worker pool.
//
// Depth scene (view matrix negating z, so a world point's depth is its z):
// records are scattered, turned into depth intervals, and the intervals
// binned into slices. Screen scene (four column strips over u in [-1, 1] of
// the image plane z = 1): records are split into the packed light arrays,
// those are turned into strip masks, and row and column masks are combined.
// Each job is fed the results the previous one must give, so that a fault
// shows at the job that has it.
#include <cstring>

#include "host/light_records.h"
#include "host/strip_mask_block.h"
#include "host/views.h"
#include "tools/probe/entry_checks.h"

namespace probe {
namespace {

using gk::DepthPair;
using gk::LightRecord;
using gk::Vec3;

using host::MakeLight;

// Depth scene: a sphere around z = 10, spot lights at z = 10 pointing away
// and toward the viewer, a sphere behind the viewer and one around the eye.
constexpr int kDepthLights = 5;
LightRecord DepthLight(int i) {
  switch (i) {
    case 0: return MakeLight(gk::kLightTypeSphere, {0, 0, 10}, {0, 0, 1}, 3, 0);
    case 1: return MakeLight(gk::kLightTypeSpot, {0, 0, 10}, {0, 0, 1}, 3, 60);
    case 2: return MakeLight(gk::kLightTypeSpot, {0, 0, 10}, {0, 0, -1}, 3, 60);
    case 3: return MakeLight(gk::kLightTypeSphere, {0, 0, -5}, {0, 0, 1}, 3, 0);
    default: return MakeLight(gk::kLightTypeSphere, {0, 0, 1}, {0, 0, 1}, 3, 0);
  }
}
constexpr DepthPair kDepthBounds[kDepthLights] = {{7, 13}, {10, 13}, {7, 10}, {0, 0}, {0, 4}};
constexpr float kDepthMidpoints[kDepthLights] = {10, 11.5f, 8.5f, 0, 2};
const gk::Mat4 kNegateZ{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};

// Screen scene: small spheres at either side, a large one over everything,
// and one spot cone pointing each way across the strips.
constexpr int kScreenLights = 5;
constexpr int32_t kScreenTypes[kScreenLights] = {gk::kLightTypeSphere, gk::kLightTypeSphere, gk::kLightTypeSphere,
                                                 gk::kLightTypeSpot, gk::kLightTypeSpot};
constexpr float kScreenRanges[kScreenLights] = {0.1f, 0.1f, 5, 1, 1};
constexpr Vec3 kScreenPositions[kScreenLights] = {{-0.8f, 0, 1}, {0.8f, 0, 1}, {0, 0, 1}, {-0.45f, 0, 1}, {-0.45f, 0, 1}};
constexpr Vec3 kScreenDirections[kScreenLights] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
constexpr float kScreenConeRadii[kScreenLights] = {0, 0, 0, 0.2f, 0.2f};
constexpr int kStrips = 4;
// Bit k of strip m: light k reaches strip m. Light 3 reaches strips 1-3,
// light 4 strips 0-1; strips 0 and 2 meet their bounding spheres only.
constexpr uint32_t kStripMasks[kStrips] = {0x15, 0x1C, 0x0C, 0x0E};
constexpr uint32_t kStaleBit = 0x80000000u;  // set beforehand, must survive

using host::ConstViewOf;
using host::ViewOf;

void CheckScatter(Check& c) {
  // Every word of a record, read or not, is carried bit for bit: fill them
  // with distinct patterns, NaNs among them.
  LightRecord source[3], destination[3];
  for (int i = 0; i < 3; ++i) {
    constexpr int kWords = sizeof(LightRecord) / sizeof(uint32_t);
    uint32_t words[kWords];
    for (int w = 0; w < kWords; ++w) words[w] = 0x7FC00000u + static_cast<uint32_t>(i * kWords + w);
    words[0] = static_cast<uint32_t>(i);
    std::memcpy(&source[i], words, sizeof words);
  }
  std::memset(destination, 0, sizeof destination);
  const int32_t indices[3] = {2, 0, 1};
  const gk::LightScatterData block{ViewOf(indices, 3), ConstViewOf(source, 3), ViewOf(destination, 3)};
  c.pool().RunParallel(c.Entry<gk::ScatterLightRecordsFn>(), &block, 3, 1);
  const int from[3] = {1, 2, 0};
  for (int d = 0; d < 3; ++d)
    c.True("destination[" + std::to_string(d) + "] is source[" + std::to_string(from[d]) + "] bit for bit",
           std::memcmp(&destination[d], &source[from[d]], sizeof(LightRecord)) == 0);
}

void CheckDepthBounds(Check& c) {
  LightRecord lights[kDepthLights];
  for (int i = 0; i < kDepthLights; ++i) lights[i] = DepthLight(i);
  DepthPair bounds[kDepthLights];
  float midpoints[kDepthLights];
  for (int i = 0; i < kDepthLights; ++i) {
    bounds[i] = DepthPair{-1, -1};
    midpoints[i] = -1;
  }
  const gk::LightBoundsData block{kNegateZ, ConstViewOf(lights, kDepthLights), ViewOf(bounds, kDepthLights),
                                  ViewOf(midpoints, kDepthLights)};
  c.pool().RunParallel(c.Entry<gk::ComputeLightDepthBoundsFn>(), &block, kDepthLights, 2);
  static const char* const kWhat[kDepthLights] = {"sphere at z 10", "spot away from the viewer",
                                                  "spot toward the viewer", "sphere behind the viewer",
                                                  "sphere around the eye"};
  for (int i = 0; i < kDepthLights; ++i) {
    const std::string what = kWhat[i];
    c.Bits(what + ": min", kDepthBounds[i].min, bounds[i].min);
    c.Bits(what + ": max", kDepthBounds[i].max, bounds[i].max);
    c.Bits(what + ": midpoint", kDepthMidpoints[i], midpoints[i]);
  }
}

void CheckDepthBins(Check& c) {
  // sliceScale 4: slices at depth (k / 4)^2. 100 slices, so job index 1
  // owns slices 64-99, all empty.
  constexpr int kBins = 100;
  gk::DepthBin bins[kBins];
  for (gk::DepthBin& bin : bins) bin = gk::DepthBin{0x1234, 0x5678};
  const gk::LightBinData block{ViewOf(bins, kBins), ConstViewOf(kDepthBounds, kDepthLights), 0, 4};
  c.pool().RunParallel(c.Entry<gk::BinLightsByDepthFn>(), &block, 2, 1);
  for (int k = 0; k < kBins; ++k) {
    uint32_t want = 0xFFFFFFFFu;  // empty
    if (k == 0) want = 3u | 4u << 16;
    else if (k <= 8) want = 4u | 4u << 16;
    else if (k >= 10 && k <= 12) want = 0u | 2u << 16;
    else if (k >= 13 && k <= 14) want = 0u | 1u << 16;
    uint32_t got;
    std::memcpy(&got, &bins[k], sizeof got);
    if (!c.Hex("slice " + std::to_string(k) + " (first | last << 16)", want, got)) break;
  }
}

void CheckExtract(Check& c) {
  LightRecord lights[kScreenLights];
  for (int i = 0; i < kScreenLights; ++i)
    lights[i] = MakeLight(kScreenTypes[i], kScreenPositions[i], kScreenDirections[i], kScreenRanges[i], 0);
  lights[2].type = 7;           // any type but 0 is a sphere, carried as it is
  lights[3].spotAngle = 90;     // cone radius tan(45 degrees) x 1, about 1
  lights[4].range = 0;          // range 0: cone radius 0 for any angle
  lights[4].spotAngle = 50;
  int32_t types[kScreenLights];
  float ranges[kScreenLights], radii[kScreenLights];
  Vec3 directions[kScreenLights], positions[kScreenLights];
  std::memset(types, 0xFF, sizeof types);
  const gk::LightExtractData block{ConstViewOf(lights, kScreenLights), ViewOf(types, kScreenLights),
                                   ViewOf(ranges, kScreenLights), ViewOf(directions, kScreenLights),
                                   ViewOf(positions, kScreenLights), ViewOf(radii, kScreenLights)};
  c.pool().RunParallel(c.Entry<gk::ExtractLightDataFn>(), &block, kScreenLights, 2);
  for (int i = 0; i < kScreenLights; ++i) {
    const std::string what = "light " + std::to_string(i);
    c.Equal(what + ": type", lights[i].type, types[i]);
    c.Bits(what + ": range", lights[i].range, ranges[i]);
    c.Bits(what + ": direction", lights[i].direction, directions[i]);
    c.Bits(what + ": position", lights[i].position, positions[i]);
  }
  for (int i : {0, 1, 2, 4}) c.Bits("light " + std::to_string(i) + ": cone radius", 0.0f, radii[i]);
  // tan(45 x 0.017453292) is 1 + 4.4e-8, which rounds to 1.
  c.Bits("light 3, spot angle 90: cone radius", 1.0f, radii[3]);
}

void CheckStripMasks(Check& c) {
  uint32_t masks[kStrips];
  for (uint32_t& word : masks) word = kStaleBit;
  const gk::StripMaskData block = host::StripMaskBlock(
      {.stripScale = 0.25f, .eyePosition = {0, 0, 0}, .planeCenterOffset = {0, 0, 1}, .stripAxis = {1, 0, 0},
       .crossAxis = {0, 1, 0}},
      {.types = kScreenTypes, .ranges = kScreenRanges, .directions = kScreenDirections, .positions = kScreenPositions,
       .coneRadii = kScreenConeRadii, .count = kScreenLights},
      32, ViewOf(masks, kStrips));
  c.pool().RunParallel(c.Entry<gk::BuildStripLightMasksFn>(), &block, kStrips, 1);
  for (int m = 0; m < kStrips; ++m)
    c.Hex("strip " + std::to_string(m) + " mask", kStripMasks[m] | kStaleBit, masks[m]);
}

void CheckTileMasks(Check& c) {
  // Two rows and three columns of two-word masks; the rows are the strip
  // masks of the screen scene, and row 0 column 0 word 0 is 0b1011 & 0b0110.
  constexpr int kRows = 2, kColumns = 3, kWords = 2;
  const uint32_t rows[kRows * kWords] = {0xB, kStripMasks[0], kStripMasks[1], 0xFFFFFFFFu};
  const uint32_t columns[kColumns * kWords] = {0x6, 0xFFFFFFFFu, kStripMasks[2], 0x1, kStripMasks[3], 0x80000001u};
  uint32_t tiles[kRows * kColumns * kWords];
  for (uint32_t& word : tiles) word = 0xDEADBEEFu;  // stale: replaced, never merged
  gk::TileMaskData block{};
  block.columnCount = kColumns;
  block.wordsPerMask = kWords;
  block.rowMasks = ConstViewOf(rows, kRows * kWords);
  block.columnMasks = ConstViewOf(columns, kColumns * kWords);
  block.tileMasks = ViewOf(tiles, kRows * kColumns * kWords);
  c.pool().RunParallel(c.Entry<gk::CombineLightMasksFn>(), &block, kRows, 1);
  c.Hex("row 0, column 0, word 0: 0b1011 AND 0b0110", 0x2, tiles[0]);
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kColumns; ++col)
      for (int w = 0; w < kWords; ++w) {
        const int at = (r * kColumns + col) * kWords + w;
        c.Hex("row " + std::to_string(r) + ", column " + std::to_string(col) + ", word " + std::to_string(w),
              rows[r * kWords + w] & columns[col * kWords + w], tiles[at]);
      }
}

}  // namespace

std::vector<EntryCheck> LightChecks() {
  return {
      {gk::EntryId::ScatterLightRecords, CheckScatter},
      {gk::EntryId::ComputeLightDepthBounds, CheckDepthBounds},
      {gk::EntryId::BinLightsByDepth, CheckDepthBins},
      {gk::EntryId::ExtractLightData, CheckExtract},
      {gk::EntryId::BuildStripLightMasks, CheckStripMasks},
      {gk::EntryId::CombineLightMasks, CheckTileMasks},
  };
}

}  // namespace probe
