// The engine side of light clustering: a camera, the light grid it is cut
// into (screen tiles and depth slices), a sampled scene of point and spot
// lights, and the six light jobs run in their data order on a worker pool:
// scatter, extract, depth bounds, depth bins, row and column strip masks,
// tile masks. Used by tests, benchmarks and the demo; the entries may be the
// library's exports or one variant group's routines (same signatures).
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gamekernels/entries.h"
#include "host/library.h"
#include "host/light_columns.h"
#include "host/random_bits.h"
#include "host/strip_mask_block.h"
#include "host/views.h"
#include "host/worker_pool.h"

namespace host {

// A right-handed camera looking along `forward`; view space has x right,
// y up and looks down -z, so view depth is the distance along `forward`.
struct LightCamera {
  gk::Vec3 eye, forward, right, up;
  float tanHalfWidth, tanHalfHeight;  // half-extents of the image plane at distance 1
};

namespace light_chain_detail {
inline gk::Vec3 Normalized(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}
inline double Dot(const gk::Vec3& a, const gk::Vec3& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}
inline gk::Vec3 Times(const gk::Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
}  // namespace light_chain_detail

// Looking from `eye` at `target` with world up +y; vertical field of view in
// degrees and width / height aspect.
inline LightCamera LookAtCamera(gk::Vec3 eye, gk::Vec3 target, double fovYDegrees, double aspect) {
  using namespace light_chain_detail;
  LightCamera camera;
  camera.eye = eye;
  camera.forward = Normalized(target.x - eye.x, target.y - eye.y, target.z - eye.z);
  const gk::Vec3& f = camera.forward;
  camera.right = Normalized(-f.z, 0.0, f.x);  // forward x up
  const gk::Vec3& r = camera.right;
  camera.up = Normalized(static_cast<double>(r.y) * f.z - static_cast<double>(r.z) * f.y,
                         static_cast<double>(r.z) * f.x - static_cast<double>(r.x) * f.z,
                         static_cast<double>(r.x) * f.y - static_cast<double>(r.y) * f.x);
  const double halfHeight = std::tan(fovYDegrees * 0.5 * 3.14159265358979323846 / 180.0);
  camera.tanHalfHeight = static_cast<float>(halfHeight);
  camera.tanHalfWidth = static_cast<float>(halfHeight * aspect);
  return camera;
}

inline gk::Mat4 WorldToView(const LightCamera& c) {
  using light_chain_detail::Dot;
  return {{c.right.x, c.up.x, -c.forward.x, 0},
          {c.right.y, c.up.y, -c.forward.y, 0},
          {c.right.z, c.up.z, -c.forward.z, 0},
          {static_cast<float>(-Dot(c.right, c.eye)), static_cast<float>(-Dot(c.up, c.eye)),
           static_cast<float>(Dot(c.forward, c.eye)), 1}};
}

// Strip geometry: columns run left to right, rows top to bottom. Both keep
// Dot3(Cross(stripAxis, crossAxis), planeCenterOffset) > 0, so the strip
// planes face inward.
inline StripGeometry CameraStrips(const LightCamera& c, int32_t stripCount, bool rows) {
  using light_chain_detail::Times;
  const gk::Vec3 across = Times(c.right, c.tanHalfWidth), down = Times(c.up, -c.tanHalfHeight);
  return {1.0f / static_cast<float>(stripCount), c.eye, c.forward, rows ? down : across,
          rows ? Times(across, -1.0f) : down};
}

// Screen tiles and depth slices. Slice k covers the depths d with
// k <= sqrt(d) x sliceScale < k + 1 (sliceBias 0).
struct LightGrid {
  int32_t columns = 120, rows = 68;
  int32_t slices = 64;
  float farDepth = 100.0f;
  float SliceScale() const { return static_cast<float>(slices) / std::sqrt(farDepth); }
};

// A deterministic scene: `count` lights in the camera's view volume between
// depths nearDepth and farDepth, a third of them points, the rest spot
// lights, with ranges and angles of a lit interior. Own generator, so every
// platform gets the same scene.
inline std::vector<gk::LightRecord> SampleLightScene(const LightCamera& c, int32_t count, uint64_t seed,
                                                     float nearDepth, float farDepth) {
  SplitMix64 random(seed);
  auto next = [&random] { return random.UnitDouble(); };
  std::vector<gk::LightRecord> lights(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    gk::LightRecord& r = lights[static_cast<size_t>(k)];
    std::memset(&r, 0, sizeof r);
    for (uint32_t& w : r.gameWords1) w = static_cast<uint32_t>(next() * 4294967296.0);  // game data
    const double depth = nearDepth + (farDepth - nearDepth) * next() * next();  // denser near the eye
    const double sx = (2 * next() - 1) * 1.1 * c.tanHalfWidth * depth;
    const double sy = (2 * next() - 1) * 1.1 * c.tanHalfHeight * depth;
    r.position = {static_cast<float>(c.eye.x + c.forward.x * depth + c.right.x * sx + c.up.x * sy),
                  static_cast<float>(c.eye.y + c.forward.y * depth + c.right.y * sx + c.up.y * sy),
                  static_cast<float>(c.eye.z + c.forward.z * depth + c.right.z * sx + c.up.z * sy)};
    r.type = k % 3 == 0 ? gk::kLightTypeSphere : gk::kLightTypeSpot;
    r.range = static_cast<float>(1.0 + 5.0 * next());
    r.spotAngle = static_cast<float>(20.0 + 70.0 * next());
    const double theta = 6.283185307179586 * next(), z = 2 * next() - 1, s = std::sqrt(1 - z * z);
    r.direction = light_chain_detail::Normalized(s * std::cos(theta), z - 0.5, s * std::sin(theta));
  }
  return lights;
}

// The six entries of the chain.
struct LightChainEntries {
  gk::ScatterLightRecordsFn scatter;
  gk::ExtractLightDataFn extract;
  gk::ComputeLightDepthBoundsFn bounds;
  gk::BinLightsByDepthFn bins;
  gk::BuildStripLightMasksFn strips;
  gk::CombineLightMasksFn tiles;

  bool complete() const { return scatter && extract && bounds && bins && strips && tiles; }
};

// The six entries as a loaded library exports them; a missing one is null.
inline LightChainEntries ExportedLightChainEntries(const KernelLibrary& library) {
  return {library.FindAs<gk::ScatterLightRecordsFn>(gk::kScatterLightRecordsHash),
          library.FindAs<gk::ExtractLightDataFn>(gk::kExtractLightDataHash),
          library.FindAs<gk::ComputeLightDepthBoundsFn>(gk::kComputeLightDepthBoundsHash),
          library.FindAs<gk::BinLightsByDepthFn>(gk::kBinLightsByDepthHash),
          library.FindAs<gk::BuildStripLightMasksFn>(gk::kBuildStripLightMasksHash),
          library.FindAs<gk::CombineLightMasksFn>(gk::kCombineLightMasksHash)};
}

enum LightJob { kScatterJob, kExtractJob, kBoundsJob, kBinsJob, kRowStripsJob, kColumnStripsJob, kTilesJob, kLightJobCount };
inline constexpr const char* kLightJobNames[kLightJobCount] = {
    "ScatterLightRecords",  "ExtractLightData",     "ComputeLightDepthBounds", "BinLightsByDepth",
    "BuildStripLightMasks (rows)", "BuildStripLightMasks (columns)", "CombineLightMasks"};

// The extracted columns (LightColumnArrays) and every other job's output.
struct LightChainOutput : LightColumnArrays {
  std::vector<gk::LightRecord> records;  // in the scattered order; every later index refers to it
  std::vector<float> midpoints;
  std::vector<gk::DepthPair> depthBounds;
  std::vector<gk::DepthBin> bins;
  std::vector<uint32_t> rowMasks, columnMasks, tileMasks;
  int32_t wordsPerMask = 0;
  double seconds[kLightJobCount] = {};
};

// Runs the chain: records are scattered to destinationIndices, and the
// scattered array feeds every later job.
inline void RunLightChain(WorkerPool& pool, const LightChainEntries& entries, const LightCamera& camera,
                          const LightGrid& grid, const std::vector<gk::LightRecord>& records,
                          const std::vector<int32_t>& destinationIndices, LightChainOutput* out) {
  const int32_t n = static_cast<int32_t>(records.size());
  const size_t count = records.size();
  // Every job writes its outputs in full, except the strip masks, which are
  // ORed into and so cleared first. (A chain that follows another on the
  // same output reuses its arrays without clearing megabytes of tile masks.)
  out->records.resize(count);
  out->types.resize(count);
  out->ranges.resize(count);
  out->coneRadii.resize(count);
  out->midpoints.resize(count);
  out->directions.resize(count);
  out->positions.resize(count);
  out->depthBounds.resize(count);
  out->bins.resize(static_cast<size_t>(grid.slices));
  out->wordsPerMask = (n + 31) / 32;
  const size_t words = static_cast<size_t>(out->wordsPerMask);
  out->rowMasks.assign(words * static_cast<size_t>(grid.rows), 0);
  out->columnMasks.assign(words * static_cast<size_t>(grid.columns), 0);
  out->tileMasks.resize(words * static_cast<size_t>(grid.rows) * static_cast<size_t>(grid.columns));

  auto timed = [&](LightJob job, auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    out->seconds[job] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };

  const gk::LightScatterData scatter{ConstViewOf(destinationIndices), ConstViewOf(records), ViewOf(out->records)};
  timed(kScatterJob, [&] { pool.RunParallel(entries.scatter, &scatter, n, 64); });

  const gk::LightExtractData extract = out->ExtractBlock(out->records);
  timed(kExtractJob, [&] { pool.RunParallel(entries.extract, &extract, n, 64); });

  const gk::LightBoundsData bounds{WorldToView(camera), ConstViewOf(out->records), ViewOf(out->depthBounds),
                                   ViewOf(out->midpoints)};
  timed(kBoundsJob, [&] { pool.RunParallel(entries.bounds, &bounds, n, 64); });

  const gk::LightBinData bins{ViewOf(out->bins), ConstViewOf(out->depthBounds), 0, grid.SliceScale()};
  timed(kBinsJob, [&] { pool.RunParallel(entries.bins, &bins, gk::DepthBinJobIndices(grid.slices), 1); });

  for (int rows = 1; rows >= 0; --rows) {
    gk::StripMaskData strips =
        StripMaskBlock(CameraStrips(camera, rows ? grid.rows : grid.columns, rows != 0), out->Columns(),
                       32 * out->wordsPerMask);
    strips.masks = ViewOf(rows ? out->rowMasks : out->columnMasks);
    // Batches of 7 strips: neighbouring strips of one handed-out range share
    // the work of their common edge, and 8 edges fill whole groups of lanes.
    timed(rows ? kRowStripsJob : kColumnStripsJob,
          [&] { pool.RunParallel(entries.strips, &strips, rows ? grid.rows : grid.columns, 7); });
  }

  const gk::TileMaskData tiles{grid.columns, 0, out->wordsPerMask, 0, ConstViewOf(out->rowMasks),
                               ConstViewOf(out->columnMasks), ViewOf(out->tileMasks)};
  timed(kTilesJob, [&] { pool.RunParallel(entries.tiles, &tiles, grid.rows, 2); });
}

}  // namespace host
