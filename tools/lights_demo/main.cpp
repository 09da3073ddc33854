// Light clustering, end to end, as an engine runs it: load the library,
// initialize it with the engine's resolver, build a scene of a few hundred
// point and spot lights in front of a camera, and run the six light jobs
// through their exported entries on a worker pool. Lights are first ordered
// by depth (the scatter job, fed by the depth midpoints), so each depth
// slice's light index range is tight.
//
//   gk_lights_demo [output folder]     (default: <build>/demo)
//
// Prints a summary and writes tile_light_counts.png (lights per screen tile,
// with the light centres marked) and slice_light_counts.png (lights per depth
// slice, with each slice's DepthBin index range).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "gamekernels/engine.h"
#include "gamekernels/entries.h"
#include "host/library.h"
#include "host/light_chain.h"
#include "host/light_records.h"
#include "host/random_bits.h"
#include "host/resolver.h"
#include "picture.h"
#include "png.h"

namespace {

constexpr int kLightCount = 400;
constexpr int kTileColumns = 120, kTileRows = 68;  // 16-pixel tiles of a 1920x1080 screen
constexpr int kDepthSlices = 64;
constexpr float kFarDepth = 100.0f;
constexpr int kRuns = 25;  // the chain runs this often; times are the fastest run

const demo::Color kBackground{24, 24, 28}, kInk{230, 230, 230}, kDim{120, 120, 130};

// A lit street in front of the camera: rows of lamps just above the floor
// (point lights), spot lights hanging from above and pointing down, and
// small lights scattered through the view. kLightCount lights in all.
std::vector<gk::LightRecord> StreetScene(uint64_t seed) {
  host::SplitMix64 random(seed);
  auto next = [&random] { return random.UnitDouble(); };  // uniform in [0, 1)
  std::vector<gk::LightRecord> lights;
  auto add = [&](int32_t type, gk::Vec3 position, gk::Vec3 direction, double range, double angle) {
    lights.push_back(host::MakeLight(type, position, direction, static_cast<float>(range), static_cast<float>(angle)));
  };
  for (int row = 0; row < 12; ++row)  // lamps: 12 rows of 10, 6 to 83 units ahead
    for (int column = 0; column < 10; ++column)
      add(gk::kLightTypeSphere, {static_cast<float>(-18 + 4 * column), 0.5f, static_cast<float>(6 + 7 * row)}, {0, 0, 1}, 2.0, 0);
  for (int k = 0; k < 150; ++k)  // hanging spot lights over the street
    add(gk::kLightTypeSpot, {static_cast<float>(-16 + 32 * next()), 6.0f, static_cast<float>(8 + 72 * next())}, {0, -1, 0},
        6.5 + next(), 30 + 30 * next());
  while (static_cast<int>(lights.size()) < kLightCount) {  // small lights anywhere in view
    const double z = 5 + 85 * next();
    add(next() < 0.5 ? gk::kLightTypeSphere : gk::kLightTypeSpot, {static_cast<float>((2 * next() - 1) * z), static_cast<float>(1 + 10 * next()), static_cast<float>(z)},
        {0, -1, 0}, 0.5 + next(), 20 + 40 * next());
  }
  return lights;
}

int LitCount(const std::vector<uint32_t>& masks, size_t first, int words) {
  int lit = 0;
  for (int w = 0; w < words; ++w) lit += __builtin_popcount(masks[first + static_cast<size_t>(w)]);
  return lit;
}

// Lights per tile as colour, 8 pixels per tile, the projected light centres
// as white dots, and a legend.
void WriteTileHeatMap(const std::string& path, const host::LightCamera& camera, const host::LightChainOutput& out,
                      const std::vector<int>& counts, int maxCount) {
  constexpr int kCell = 8, kMargin = 24, kLegendWidth = 110;
  const int mapWidth = kTileColumns * kCell, mapHeight = kTileRows * kCell;
  demo::Picture picture(mapWidth + 2 * kMargin + kLegendWidth, mapHeight + 2 * kMargin + 20, kBackground);
  picture.Text(kMargin, 8,
               "LIGHTS PER SCREEN TILE: " + std::to_string(kTileColumns) + " X " + std::to_string(kTileRows) +
                   " TILES, " + std::to_string(out.types.size()) + " LIGHTS",
               kInk);
  const int top = kMargin + 10;
  for (int r = 0; r < kTileRows; ++r)
    for (int c = 0; c < kTileColumns; ++c)
      picture.Fill(kMargin + c * kCell, top + r * kCell, kCell, kCell,
                   demo::HeatColor(static_cast<double>(counts[static_cast<size_t>(r * kTileColumns + c)]) / maxCount));
  // Light centres, projected like the strip planes: u = x / (depth tan).
  const gk::Mat4 view = host::WorldToView(camera);
  for (const gk::Vec3& p : out.positions) {
    const double vx = p.x * view.c0.x + p.y * view.c1.x + p.z * view.c2.x + view.c3.x;
    const double vy = p.x * view.c0.y + p.y * view.c1.y + p.z * view.c2.y + view.c3.y;
    const double depth = -(p.x * view.c0.z + p.y * view.c1.z + p.z * view.c2.z + view.c3.z);
    if (depth <= 0) continue;
    const double u = vx / (depth * camera.tanHalfWidth), v = vy / (depth * camera.tanHalfHeight);
    const int x = kMargin + static_cast<int>((u + 1) * 0.5 * mapWidth), y = top + static_cast<int>((1 - v) * 0.5 * mapHeight);
    if (x >= kMargin && x < kMargin + mapWidth && y >= top && y < top + mapHeight) picture.Fill(x - 1, y - 1, 2, 2, {255, 255, 255});
  }
  // Legend: the colour ramp from 0 to the most lights in a tile.
  const int lx = kMargin + mapWidth + 30, barHeight = mapHeight - 20;
  picture.Text(lx - 6, top - 2, "LIGHTS", kInk);
  for (int y = 0; y < barHeight; ++y)
    picture.Fill(lx, top + 14 + y, 22, 1, demo::HeatColor(1.0 - static_cast<double>(y) / (barHeight - 1)));
  for (int tick = 0; tick <= 4; ++tick) {
    const int value = maxCount * (4 - tick) / 4;
    const int y = top + 14 + (barHeight - 1) * tick / 4;
    picture.Fill(lx + 22, y, 5, 1, kInk);
    picture.Text(lx + 30, y - 4, std::to_string(value), kInk);
  }
  picture.Text(kMargin, top + mapHeight + 8, "WHITE DOTS: LIGHT CENTRES", kDim);
  if (!demo::WritePng(path, picture.width(), picture.height(), picture.rgb())) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// Bars: lights whose depth interval reaches each slice. Red marks: the size
// of the slice's DepthBin index range (lastLight - firstLight + 1).
void WriteSlicePlot(const std::string& path, const std::vector<int>& overlaps, const std::vector<gk::DepthBin>& bins) {
  constexpr int kBar = 12, kLeft = 60, kTop = 40, kPlotHeight = 360;
  const int slices = static_cast<int>(overlaps.size());
  int maxValue = 1;
  for (int k = 0; k < slices; ++k) {
    maxValue = std::max(maxValue, overlaps[static_cast<size_t>(k)]);
    if (bins[static_cast<size_t>(k)].firstLight != 0xFFFF)
      maxValue = std::max(maxValue, bins[static_cast<size_t>(k)].lastLight - bins[static_cast<size_t>(k)].firstLight + 1);
  }
  const int axisMax = (maxValue + 9) / 10 * 10;
  demo::Picture picture(kLeft + slices * kBar + 30, kTop + kPlotHeight + 60, kBackground);
  char title[80];
  std::snprintf(title, sizeof title, "LIGHTS PER DEPTH SLICE: EVEN IN SQRT OF DEPTH, 0 TO %.0f",
                static_cast<double>(kFarDepth));
  picture.Text(kLeft, 10, title, kInk);
  auto yOf = [&](int value) { return kTop + kPlotHeight - kPlotHeight * value / axisMax; };
  for (int tick = 0; tick <= 5; ++tick) {
    const int value = axisMax * tick / 5, y = yOf(value);
    picture.Fill(kLeft - 4, y, slices * kBar + 4, 1, tick == 0 ? kInk : demo::Color{50, 50, 58});
    const std::string label = std::to_string(value);
    picture.Text(kLeft - 8 - demo::Picture::TextWidth(label), y - 4, label, kInk);
  }
  for (int k = 0; k < slices; ++k) {
    const int x = kLeft + k * kBar, y = yOf(overlaps[static_cast<size_t>(k)]);
    picture.Fill(x + 1, y, kBar - 2, kTop + kPlotHeight - y, {70, 140, 230});
    const gk::DepthBin& bin = bins[static_cast<size_t>(k)];
    if (bin.firstLight != 0xFFFF) picture.Fill(x, yOf(bin.lastLight - bin.firstLight + 1) - 1, kBar, 3, {240, 70, 50});
    if (k % 8 == 0) {
      picture.Fill(x, kTop + kPlotHeight + 1, 1, 5, kInk);
      picture.Text(x - 2, kTop + kPlotHeight + 10, std::to_string(k), kInk);
    }
  }
  picture.Text(kLeft, kTop + kPlotHeight + 28, "SLICE", kInk);
  picture.Fill(kLeft + 80, kTop + kPlotHeight + 30, 10, 6, {70, 140, 230});
  picture.Text(kLeft + 96, kTop + kPlotHeight + 28, "LIGHTS REACHING THE SLICE", kDim);
  picture.Fill(kLeft + 320, kTop + kPlotHeight + 31, 12, 3, {240, 70, 50});
  picture.Text(kLeft + 338, kTop + kPlotHeight + 28, "DEPTHBIN INDEX RANGE", kDim);
  if (!demo::WritePng(path, picture.width(), picture.height(), picture.rgb())) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string libraryPath = host::DefaultLibraryPath();
  const std::filesystem::path outputDir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(libraryPath).parent_path().parent_path() / "demo";
  std::filesystem::create_directories(outputDir);

  host::KernelLibrary library;
  if (!library.OpenAndInitialize(libraryPath)) {
    std::fprintf(stderr, "cannot load %s: %s\n", libraryPath.c_str(), library.error().c_str());
    return 1;
  }
  const host::LightChainEntries entries = host::ExportedLightChainEntries(library);
  if (!entries.complete()) {
    std::fprintf(stderr, "%s lacks a light-chain entry\n", libraryPath.c_str());
    return 1;
  }

  const host::LightCamera camera = host::LookAtCamera({0, 3, 0}, {0, 1.5f, 40}, 60.0, 16.0 / 9.0);
  host::LightGrid grid;
  grid.columns = kTileColumns;
  grid.rows = kTileRows;
  grid.slices = kDepthSlices;
  grid.farDepth = kFarDepth;
  const std::vector<gk::LightRecord> records = StreetScene(2024);

  // One worker per hardware thread, at most 8 (hardware_concurrency() may answer 0),
  // and one worker alone: the jobs' own time beside the pool's.
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  host::WorkerPool pool(workers), onePool(1);

  // Order the lights by depth midpoint: a first pass in the game's order
  // gives the midpoints, the destination of light i is its rank.
  std::vector<int32_t> identity(records.size());
  std::iota(identity.begin(), identity.end(), 0);
  host::LightChainOutput first;
  host::RunLightChain(pool, entries, camera, grid, records, identity, &first);
  std::vector<int32_t> byDepth = identity;
  std::stable_sort(byDepth.begin(), byDepth.end(), [&](int32_t a, int32_t b) {
    return first.midpoints[static_cast<size_t>(a)] < first.midpoints[static_cast<size_t>(b)];
  });
  std::vector<int32_t> destinations(records.size());
  for (size_t rank = 0; rank < byDepth.size(); ++rank) destinations[static_cast<size_t>(byDepth[rank])] = static_cast<int32_t>(rank);

  // Each run takes both pools in turn; a pool runs the chain twice in a row,
  // as frames follow each other, and the second chain is timed.
  host::LightChainOutput out;
  double best[2][host::kLightJobCount];  // [0]: one worker, [1]: all workers
  std::fill(&best[0][0], &best[0][0] + 2 * host::kLightJobCount, 1e30);
  for (int run = 0; run < kRuns; ++run) {
    for (int all = 0; all < 2; ++all) {
      for (int twice = 0; twice < 2; ++twice)
        host::RunLightChain(all ? pool : onePool, entries, camera, grid, records, destinations, &out);
      for (int j = 0; j < host::kLightJobCount; ++j) best[all][j] = std::min(best[all][j], out.seconds[j]);
    }
  }

  // Lights per tile.
  std::vector<int> counts(static_cast<size_t>(kTileColumns * kTileRows));
  for (size_t t = 0; t < counts.size(); ++t) counts[t] = LitCount(out.tileMasks, t * static_cast<size_t>(out.wordsPerMask), out.wordsPerMask);
  std::vector<int> sorted = counts;
  std::sort(sorted.begin(), sorted.end());
  const int maxCount = std::max(1, sorted.back());

  // Lights whose depth interval reaches each slice (the slice rule, in double).
  const double sliceScale = grid.SliceScale();
  std::vector<int> overlaps(static_cast<size_t>(kDepthSlices), 0);
  for (const gk::DepthPair& p : out.depthBounds) {
    const int lo = static_cast<int>(std::sqrt(static_cast<double>(p.min)) * sliceScale);
    const int hi = static_cast<int>(std::sqrt(static_cast<double>(p.max)) * sliceScale);
    for (int k = std::max(lo, 0); k <= std::min(hi, kDepthSlices - 1); ++k) ++overlaps[static_cast<size_t>(k)];
  }
  int spots = 0;
  for (int32_t type : out.types) spots += type == gk::kLightTypeSpot;

  std::printf("Light clustering through %s (%d worker threads)\n\n", libraryPath.c_str(), workers);
  std::printf("  lights            %zu (%d spot, %zu point)\n", out.types.size(), spots, out.types.size() - spots);
  std::printf("  screen tiles      %d x %d = %d\n", kTileColumns, kTileRows, kTileColumns * kTileRows);
  std::printf("  depth slices      %d, to depth %.0f\n", kDepthSlices, static_cast<double>(kFarDepth));
  std::printf("  lights per tile   min %d, median %d, max %d\n", sorted.front(), sorted[sorted.size() / 2], sorted.back());
  std::printf("  lights per slice  max %d\n\n", *std::max_element(overlaps.begin(), overlaps.end()));
  const std::string jobHeading = "job (fastest of " + std::to_string(kRuns) + " runs)";
  const std::string allHeading = std::to_string(workers) + (workers == 1 ? " worker" : " workers");
  std::printf("  %-32s %10s %10s\n", jobHeading.c_str(), "1 worker", allHeading.c_str());
  double total[2] = {0, 0};
  for (int j = 0; j < host::kLightJobCount; ++j) {
    std::printf("  %-32s %7.1f us %7.1f us\n", host::kLightJobNames[j], best[0][j] * 1e6, best[1][j] * 1e6);
    for (int all = 0; all < 2; ++all) total[all] += best[all][j];
  }
  std::printf("  %-32s %7.1f us %7.1f us\n\n", "whole chain", total[0] * 1e6, total[1] * 1e6);

  const std::string heatPath = (outputDir / "tile_light_counts.png").string();
  const std::string slicePath = (outputDir / "slice_light_counts.png").string();
  WriteTileHeatMap(heatPath, camera, out, counts, maxCount);
  WriteSlicePlot(slicePath, overlaps, out.bins);
  std::printf("  wrote %s\n  wrote %s\n", heatPath.c_str(), slicePath.c_str());
  return 0;
}
