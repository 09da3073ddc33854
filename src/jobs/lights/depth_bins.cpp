// BinLightsByDepth: slices evenly spaced in the square root of view depth;
// each slice records the lowest and the highest index of the lights whose
// depth interval reaches it. A job index owns kDepthSlicesPerJobIndex
// consecutive slices and tests every light against them, so writes of
// different indices never meet.
//
// Slice coordinates are computed GK_LANES lights at a time with the scalar
// operations (correctly rounded sqrt and product, truncation toward zero,
// wrapping 32-bit subtraction); the lights are then entered one at a time in
// ascending order.
#include "common/lanes.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

namespace {

constexpr uint16_t kNoLight = 0xFFFF;

// s(d) = trunc(sqrt(d) x sliceScale) - sliceBias, per lane; NaN or an
// out-of-range product truncates to INT32_MIN.
inline Ints SliceCoordinates(Floats depths, Floats sliceScale, Ints sliceBias) {
  return SubWrap(TruncToInt(Sqrt(depths) * sliceScale), sliceBias);
}

// The depth pairs of GK_LANES consecutive lights as (min lanes, max lanes).
struct DepthLanes {
  Floats min, max;
};

inline DepthLanes LoadDepthLanes(const DepthPair* pairs) {
  const float* p = &pairs->min;
#if GK_LANES == 8
  const __m256 a = _mm256_loadu_ps(p);      // pairs 0-3
  const __m256 b = _mm256_loadu_ps(p + 8);  // pairs 4-7
  // In-half shuffles give lights 0 1 4 5 | 2 3 6 7; the 64-bit permute puts
  // them back in order.
  const __m256 mins = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
  const __m256 maxs = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
  return {(Floats)_mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(mins), _MM_SHUFFLE(3, 1, 2, 0))),
          (Floats)_mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(maxs), _MM_SHUFFLE(3, 1, 2, 0)))};
#else
  const __m128 a = _mm_loadu_ps(p);
  const __m128 b = _mm_loadu_ps(p + 4);
  return {(Floats)_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)), (Floats)_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))};
#endif
}

// Enters light j into slices lo to hi (lo <= hi).
inline void EnterLight(DepthBin* bins, int32_t lo, int32_t hi, int32_t j) {
  const uint16_t light = static_cast<uint16_t>(j);
  for (int32_t k = lo; k <= hi; ++k) {
    if (light < bins[k].firstLight) bins[k].firstLight = light;
    bins[k].lastLight = light;
  }
}

// Lights j0 to j0 + count - 1 (count <= GK_LANES) against slices c to e.
inline void BinLightGroup(const LightBinData& job, const DepthPair* pairs, int32_t j0, int32_t count, int32_t c,
                          int32_t e) {
  const DepthLanes depths = LoadDepthLanes(pairs);
  const Floats scale = Splat(job.sliceScale);
  const Ints bias = SplatInt(job.sliceBias);
  const Ints lower = SliceCoordinates(depths.min, scale, bias);
  const Ints upper = SliceCoordinates(depths.max, scale, bias);
  // A light can only reach this index's slices when s(min) <= e and s(max) >= c.
  if (LaneBits(~((lower > SplatInt(e)) | (SplatInt(c) > upper))) == 0) return;
  int32_t lowerSlice[GK_LANES];
  int32_t upperSlice[GK_LANES];
  StoreInts(lowerSlice, lower);
  StoreInts(upperSlice, upper);
  for (int32_t l = 0; l < count; ++l) {
    const int32_t lo = lowerSlice[l] > c ? lowerSlice[l] : c;
    const int32_t hi = upperSlice[l] < e ? upperSlice[l] : e;
    if (lo <= hi) EnterLight(job.bins.data, lo, hi, j0 + l);
  }
}

void BinSliceGroup(const LightBinData& job, int32_t i) {
  // In 64 bits, so that no job index makes the slice arithmetic overflow.
  const int64_t first = static_cast<int64_t>(kDepthSlicesPerJobIndex) * i;
  const int64_t end = first + kDepthSlicesPerJobIndex < job.bins.count ? first + kDepthSlicesPerJobIndex : job.bins.count;
  if (first >= end) return;
  const int32_t c = static_cast<int32_t>(first);
  const int32_t e = static_cast<int32_t>(end - 1);
  for (int32_t k = c; k <= e; ++k) job.bins.data[k] = DepthBin{kNoLight, kNoLight};

  const int32_t lightCount = job.depthBounds.count;
  const DepthPair* const pairs = job.depthBounds.data;
  int32_t j = 0;
  for (; j + GK_LANES <= lightCount; j += GK_LANES) BinLightGroup(job, pairs + j, j, GK_LANES, c, e);
  if (j < lightCount) {
    // The last lights through a zero-padded copy: no read past the array.
    DepthPair tail[GK_LANES] = {};
    for (int32_t l = 0; j + l < lightCount; ++l) tail[l] = pairs[j + l];
    BinLightGroup(job, tail, j, lightCount - j, c, e);
  }
}

}  // namespace

void BinLightsByDepth(const LightBinData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  ForEachWorkIndex(ranges, jobIndex, [&](int32_t i) { BinSliceGroup(*job, i); });
}

GK_VARIANT_END
