// The six light jobs at the sizes a frame uses, each in both variant groups
// and against a straightforward one-light-at-a-time loop of the same
// formulas compiled at -O2 (the tests' reference evaluation). The variant
// functions are called directly on one thread with a range service that
// hands out the whole range once, so the figures measure the kernels.
//
// Goals, measured side by side in one benchmark each (the *SideBySide ones)
// and printed as counters with whether they are met: BuildStripLightMasks
// AVX2 at least 1.6 times as fast as SSE2 and SSE2 at least 4 times as fast
// as the one-light loop; CombineLightMasks within 2 times the time of a
// memset of its output bytes. Run pinned to one core (taskset); the load
// counter is the machine's one-minute load average at the end.
#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "frame/services.h"
#include "side_by_side.h"
#include "frame/variant_groups.h"
#include "host/light_chain.h"
#include "host/strip_mask_block.h"

// The library's own standard functions (SSE2 group), for the baseline.
namespace gk::sse2 {
#include "common/stdmath/stdmath_decls.inc"
}

// The baseline: plain scalar formulas at -O2.
#pragma GCC push_options
#pragma GCC optimize("O2")
#include "host/light_reference.h"

namespace baseline {

// Passed as a template argument to the reference formulas, so that the loop uses the same tangent,
// cosine and sine as the library's SSE2 group. With the C library's functions the comparison would
// also measure the difference between two math libraries.
struct Trig {
  static float Tan(float x) { return gk::sse2::Tan(x); }
  static float Cos(float x) { return gk::sse2::Cos(x); }
  static float Sin(float x) { return gk::sse2::Sin(x); }
};

void StripMasks(const gk::StripMaskData& job, int32_t strips) {
  for (int32_t m = 0; m < strips; ++m) host::reference::StripMask(job, m, job.masks.data);
}

// Each tile's mask is its row's mask ANDed with its column's, word by word. Tiles are stored row
// by row with their words together: with 120 columns and 32 words, word 3 of the tile at row 1,
// column 2 is at (1 * 120 + 2) * 32 + 3 = 3907.
void TileMasks(const gk::TileMaskData& job, int32_t rows) {
  const int32_t words = job.wordsPerMask;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < job.columnCount; ++c)
      for (int32_t w = 0; w < words; ++w)
        job.tileMasks.data[(r * job.columnCount + c) * words + w] =
            job.rowMasks.data[r * words + w] & job.columnMasks.data[c * words + w];
}

void DepthBounds(const gk::LightBoundsData& job) {
  for (int32_t i = 0; i < job.lights.count; ++i)
    host::reference::DepthBounds<Trig>(job.worldToView, job.lights.data[i], &job.depthBounds.data[i],
                                           &job.depthMidpoints.data[i]);
}

// Splits each record into parallel arrays that share the index i. Four fields are plain copies,
// while the cone radius is computed from the record, so this loop also pays for trigonometry.
void Extract(const gk::LightExtractData& job) {
  for (int32_t i = 0; i < job.lights.count; ++i) {
    const gk::LightRecord& r = job.lights.data[i];
    job.types.data[i] = r.type;
    job.ranges.data[i] = r.range;
    job.directions.data[i] = r.direction;
    job.positions.data[i] = r.position;
    job.coneRadii.data[i] = host::reference::ConeRadius<Trig>(r);
  }
}

// Takes no index count, unlike the group routines, which are run over DepthBinJobIndices indices:
// one call handles every light and every bin.
void Bins(const gk::LightBinData& job) {
  host::reference::BinsInto(job.depthBounds.data, job.depthBounds.count, job.bins.data, job.bins.count,
                                job.sliceScale, job.sliceBias);
}

// The indices say where each record goes, not where it comes from. Frame supplies a permutation,
// so each destination is written exactly once.
void Scatter(const gk::LightScatterData& job) {
  for (int32_t i = 0; i < job.source.count; ++i) job.destination.data[job.destinationIndices.data[i]] = job.source.data[i];
}

}  // namespace baseline
#pragma GCC pop_options

namespace {

// Hands out [0, count) once, then reports that no work is left.
struct WholeRange {
  // Has to stay the first member: Service receives a pointer to it and casts that back to the
  // WholeRange around it, which works only while both share one address.
  gk::WorkRanges engine{};
  int32_t count = 0;
  bool given = false;

  // Matches the engine's range service, whose second argument goes unused here. It returns 1 with
  // the range filled in, or 0 with begin and end left untouched.
  static uint8_t Service(gk::WorkRanges* ranges, int32_t, int32_t* begin, int32_t* end) {
    auto* self = reinterpret_cast<WholeRange*>(ranges);
    if (self->given) return 0;
    self->given = true;
    *begin = 0;
    *end = self->count;
    return 1;
  }
};

// A group's job routine taking blocks of type Data.
template <class Data>
using JobFn = void (*)(const Data*, void*, void*, gk::WorkRanges*, int32_t);

// Runs a job over [0, count) on the calling thread. WholeRange::Service must already be installed
// in gk::g_services, which the constructors of Frame and TileFrame do.
template <class Data>
void RunWhole(JobFn<Data> job, const Data& data, int32_t count) {
  // A new range for every run, because given is never reset: a reused one would report no work,
  // and the later iterations would time an empty job.
  WholeRange range;
  range.count = count;
  job(&data, nullptr, nullptr, &range.engine, 0);
}

// One frame's light data: records, the packed arrays, bounds and masks.
struct Frame : host::LightColumnArrays {
  host::LightCamera camera = host::LookAtCamera({0, 2, 0}, {0, 1, 40}, 60.0, 16.0 / 9.0);
  std::vector<gk::LightRecord> records, scattered;
  std::vector<int32_t> destinations;
  std::vector<float> midpoints;
  std::vector<gk::DepthPair> depthBounds;
  std::vector<gk::DepthBin> bins;

  // The order matters. The service is installed before the first RunWhole, and the arrays get
  // their final size before a job block takes views of them.
  explicit Frame(int32_t lightCount) {
    gk::g_services.GetWorkStealingRange = &WholeRange::Service;
    const size_t n = static_cast<size_t>(lightCount);
    records = host::SampleLightScene(camera, lightCount, 1, 0.5f, 90.0f);
    scattered.resize(n);
    destinations.resize(n);
    std::iota(destinations.begin(), destinations.end(), 0);
    // Swapping entries of the identity keeps the array a permutation whatever the multiplier, so
    // no index repeats or leaves the range. With n = 65536, i = 1 swaps entries 1 and 7919, and i
    // = 9 swaps 9 with 71271 % 65536 = 5735.
    for (size_t i = 0; i < n; ++i) std::swap(destinations[i], destinations[(i * 7919) % n]);
    Reset(n);
    midpoints.resize(n);
    depthBounds.resize(n);
    // Both set-up jobs use the SSE2 group whichever variant is timed later, so all variants start
    // from the same data. The strip masks need the columns filled here, and the depth bins need
    // the bounds from the next call.
    RunWhole(&gk::sse2::ExtractLightData, ExtractJob(), lightCount);
    RunWhole(&gk::sse2::ComputeLightDepthBounds, BoundsJob(), lightCount);
  }
  gk::LightExtractData ExtractJob() { return ExtractBlock(records); }
  gk::LightBoundsData BoundsJob() {
    return {host::WorldToView(camera), host::ConstViewOf(records), host::ViewOf(depthBounds), host::ViewOf(midpoints)};
  }
  gk::LightScatterData ScatterJob() {
    return {host::ConstViewOf(destinations), host::ConstViewOf(records), host::ViewOf(scattered)};
  }
  // The returned block points into *masks and into this frame, so both must outlive it, and the
  // vector must not be resized while the block is in use.
  gk::StripMaskData StripJob(int32_t strips, std::vector<uint32_t>* masks) {
    const int32_t words = host::LightMaskWords(static_cast<int32_t>(types.size()));
    // Sizes and clears the vector before the view below is taken, since growing it afterwards
    // could move its storage.
    masks->assign(static_cast<size_t>(words * strips), 0);
    return host::StripMaskBlock(host::CameraStrips(camera, strips, false), Columns(), 32 * words,
                                host::ViewOf(*masks));
  }
};

// CombineLightMasks takes these as an int and uses 3, the next free value, for its memset case. A
// fourth enumerator here would collide with it.
enum Variant { kSse2, kAvx2, kBaseline };

constexpr int32_t kStripLights = 1024, kStrips = 64;
// These sizes give 120 * 68 = 8160 tiles of 1024 / 32 = 32 words, so one pass writes 1,044,480
// bytes.
constexpr int32_t kTileColumns = 120, kTileRows = 68, kTileLights = 1024;
constexpr int32_t kManyLights = 65536;
constexpr int32_t kBinLights = 4096, kBinSlices = 256;

void BuildStripLightMasks(benchmark::State& state, Variant variant) {
  Frame frame(kStripLights);
  std::vector<uint32_t> masks;
  const gk::StripMaskData job = frame.StripJob(kStrips, &masks);
  for (auto _ : state) {
    if (variant == kSse2) RunWhole(&gk::sse2::BuildStripLightMasks, job, kStrips);
    if (variant == kAvx2) RunWhole(&gk::avx2::BuildStripLightMasks, job, kStrips);
    if (variant == kBaseline) baseline::StripMasks(job, kStrips);
    // Together with the clobber below, this makes the compiler treat the masks as read after each
    // pass, so it can't drop the writes of the inlined loop.
    benchmark::DoNotOptimize(masks.data());
    benchmark::ClobberMemory();
  }
  // The iteration count is 64 bits wide and comes first, so the whole product is computed in 64
  // bits. One pass counts 1024 * 64 = 65536 tests.
  state.SetItemsProcessed(state.iterations() * kStripLights * kStrips);  // light-strip tests
}

// Row and column masks of kTileLights lights and the tile masks they make.
struct TileFrame {
  static constexpr int32_t kWords = kTileLights / 32;
  std::vector<uint32_t> rows = std::vector<uint32_t>(static_cast<size_t>(kTileRows * kWords));
  std::vector<uint32_t> columns = std::vector<uint32_t>(static_cast<size_t>(kTileColumns * kWords));
  std::vector<uint32_t> tiles = std::vector<uint32_t>(static_cast<size_t>(kTileRows * kTileColumns * kWords));
  // Declared after the three vectors because members are initialized in declaration order and this
  // one takes views of them. A copied TileFrame would still point at the vectors of the original.
  gk::TileMaskData job{kTileColumns, 0, kWords, 0, host::ConstViewOf(rows), host::ConstViewOf(columns),
                       host::ViewOf(tiles)};
  // Fills the vectors in place without resizing them, so the views in job stay valid. The patterns
  // are fixed, so every run sees the same masks: rows[1] is 2654435761, and rows[2] keeps the low
  // 32 bits of twice that, 1013904226.
  TileFrame() {
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint32_t>(i * 2654435761u);
    for (size_t i = 0; i < columns.size(); ++i) columns[i] = static_cast<uint32_t>(i * 40503u + 7);
    gk::g_services.GetWorkStealingRange = &WholeRange::Service;
  }
};

void CombineLightMasks(benchmark::State& state, int variant) {
  TileFrame frame;
  const gk::TileMaskData& job = frame.job;
  std::vector<uint32_t>& tiles = frame.tiles;
  for (auto _ : state) {
    if (variant == kSse2) RunWhole(&gk::sse2::CombineLightMasks, job, kTileRows);
    if (variant == kAvx2) RunWhole(&gk::avx2::CombineLightMasks, job, kTileRows);
    if (variant == kBaseline) baseline::TileMasks(job, kTileRows);
    // Writes exactly the bytes the job writes, which makes it a yardstick for the cost of the
    // stores alone.
    if (variant == 3) std::memset(tiles.data(), 0, tiles.size() * 4);
    benchmark::DoNotOptimize(tiles.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(tiles.size() * 4));  // output bytes
}
void CombineLightMasksMemset(benchmark::State& state) { CombineLightMasks(state, 3); }

// A job over every light of a kManyLights frame, whose block the frame
// makes: one group's routine, or the one-light loop.
template <class Data>
void RunOverManyLights(benchmark::State& state, Variant variant, Data (Frame::*makeJob)(), JobFn<Data> sse2,
                       JobFn<Data> avx2, void (*oneLightLoop)(const Data&)) {
  // Built before the timed loop starts, so the scene and the set-up jobs don't count. The member
  // pointer then picks which of the frame's blocks to make, and its return type has to agree with
  // the Data of the two routines and the loop.
  Frame frame(kManyLights);
  const Data job = (frame.*makeJob)();
  for (auto _ : state) {
    if (variant == kSse2) RunWhole(sse2, job, kManyLights);
    if (variant == kAvx2) RunWhole(avx2, job, kManyLights);
    if (variant == kBaseline) oneLightLoop(job);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kManyLights);
}

void ComputeLightDepthBounds(benchmark::State& state, Variant variant) {
  RunOverManyLights(state, variant, &Frame::BoundsJob, &gk::sse2::ComputeLightDepthBounds,
                    &gk::avx2::ComputeLightDepthBounds, &baseline::DepthBounds);
}

void ExtractLightData(benchmark::State& state, Variant variant) {
  RunOverManyLights(state, variant, &Frame::ExtractJob, &gk::sse2::ExtractLightData, &gk::avx2::ExtractLightData,
                    &baseline::Extract);
}

void ScatterLightRecords(benchmark::State& state, Variant variant) {
  RunOverManyLights(state, variant, &Frame::ScatterJob, &gk::sse2::ScatterLightRecords,
                    &gk::avx2::ScatterLightRecords, &baseline::Scatter);
}

void BinLightsByDepth(benchmark::State& state, Variant variant) {
  Frame frame(kBinLights);
  std::vector<gk::DepthBin> bins(kBinSlices);
  // Comes to 256 / 9.487, about 26.98, so that the square root of 90 times the scale is the number
  // of bins.
  const float sliceScale = static_cast<float>(kBinSlices) / std::sqrt(90.0f);
  const gk::LightBinData job{host::ViewOf(bins), host::ConstViewOf(frame.depthBounds), 0, sliceScale};
  // This job is split by its own index count, derived from the number of bins, and not by lights.
  // The items reported below are lights all the same.
  const int32_t indices = gk::DepthBinJobIndices(kBinSlices);
  for (auto _ : state) {
    if (variant == kSse2) RunWhole(&gk::sse2::BinLightsByDepth, job, indices);
    if (variant == kAvx2) RunWhole(&gk::avx2::BinLightsByDepth, job, indices);
    if (variant == kBaseline) baseline::Bins(job);
    benchmark::DoNotOptimize(bins.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBinLights);
}

void BuildStripLightMasksSideBySide(benchmark::State& state) {
  Frame frame(kStripLights);
  std::vector<uint32_t> masks;
  const gk::StripMaskData job = frame.StripJob(kStrips, &masks);
  // The order of the list fixes the meaning of the results: t[0] is SSE2, t[1] AVX2 and t[2] the
  // loop, in seconds. All three write the same masks, one after the other.
  const auto t = bench::InterleavedMedians<3>(state, {[&] { RunWhole(&gk::sse2::BuildStripLightMasks, job, kStrips); },
                                               [&] { RunWhole(&gk::avx2::BuildStripLightMasks, job, kStrips); },
                                               [&] { baseline::StripMasks(job, kStrips); }});
  // A speedup is the slower contender's time over the faster one's, so the goal is a minimum: 8 us
  // over 4 us gives 2.0, and the counter avx2_speedup_over_sse2_meets_min_1.6 reads 1.
  bench::ReportRatio(state, "avx2_speedup_over_sse2", t[0] / t[1], 1.6, true);
  bench::ReportRatio(state, "sse2_speedup_over_loop", t[2] / t[0], 4.0, true);
  state.counters["sse2_us"] = t[0] * 1e6;
  state.counters["avx2_us"] = t[1] * 1e6;
  state.counters["loop_us"] = t[2] * 1e6;
  bench::ReportLoad(state);
}

void CombineLightMasksSideBySide(benchmark::State& state) {
  TileFrame frame;
  const gk::TileMaskData& job = frame.job;
  std::vector<uint32_t>& tiles = frame.tiles;
  const auto t = bench::InterleavedMedians<3>(state, {[&] { RunWhole(&gk::sse2::CombineLightMasks, job, kTileRows); },
                                               [&] { RunWhole(&gk::avx2::CombineLightMasks, job, kTileRows); },
                                               [&] { std::memset(tiles.data(), 0, tiles.size() * 4); }});
  // Here the job's time is on top, so smaller is better and the goal is a maximum: 30 us against
  // 20 us for the memset gives 1.5, within 2.0.
  bench::ReportRatio(state, "sse2_over_memset", t[0] / t[2], 2.0, false);
  bench::ReportRatio(state, "avx2_over_memset", t[1] / t[2], 2.0, false);
  bench::ReportLoad(state);
}

// Registers a benchmark under three names, such as BuildStripLightMasks/sse2. The last line has no
// semicolon, so each use supplies it.
#define GK_LIGHT_BENCH(name)                                         \
  BENCHMARK_CAPTURE(name, sse2, kSse2)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(name, avx2, kAvx2)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(name, one_light_loop, kBaseline)->Unit(benchmark::kMicrosecond)

GK_LIGHT_BENCH(BuildStripLightMasks);
BENCHMARK_CAPTURE(CombineLightMasks, sse2, kSse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CombineLightMasks, avx2, kAvx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CombineLightMasks, one_light_loop, kBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(CombineLightMasksMemset)->Unit(benchmark::kMicrosecond);
// The fixed count replaces the library's own choice of iterations. Being odd, 301 gives each
// contender a true middle sample as its median.
BENCHMARK(BuildStripLightMasksSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(301);
BENCHMARK(CombineLightMasksSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(301);
GK_LIGHT_BENCH(ComputeLightDepthBounds);
GK_LIGHT_BENCH(ExtractLightData);
GK_LIGHT_BENCH(BinLightsByDepth);
GK_LIGHT_BENCH(ScatterLightRecords);

}  // namespace

BENCHMARK_MAIN();
