// SIMD lanes of the variant group being compiled: GK_LANES floats (4 in the
// SSE2 group, 8 in the AVX2 group) processed side by side. Every lane
// operation is the same single IEEE operation as its scalar counterpart, so a
// lane computes exactly the bits the one-at-a-time formula computes:
// +, -, *, / and Sqrt round once per lane, unary minus only flips the sign
// bit, and comparisons are ordered (false when either operand is NaN).
#pragma once

#include <immintrin.h>
#include <stdint.h>

#include "frame/variant.h"
#include "gamekernels/types.h"

GK_VARIANT_BEGIN

typedef float Floats __attribute__((vector_size(4 * GK_LANES), aligned(4 * GK_LANES)));
// Per-lane integers; a comparison yields all ones (true) or zero (false) per lane.
typedef int32_t Ints __attribute__((vector_size(4 * GK_LANES), aligned(4 * GK_LANES)));

// Three coordinates of GK_LANES points, one vector per coordinate.
struct Lanes3 {
  Floats x, y, z;
};

#if GK_LANES == 8

inline Floats Splat(float x) { return (Floats)_mm256_set1_ps(x); }
inline Ints SplatInt(int32_t x) { return (Ints)_mm256_set1_epi32(x); }
inline Floats LoadFloats(const float* p) { return (Floats)_mm256_loadu_ps(p); }
inline void StoreFloats(float* p, Floats v) { _mm256_storeu_ps(p, (__m256)v); }
// a0 b0 a1 b1 ... a7 b7 at p (pairs such as DepthPair).
inline void StoreInterleaved(float* p, Floats a, Floats b) {
  const __m256 low = _mm256_unpacklo_ps((__m256)a, (__m256)b);   // pairs 0, 1 | 4, 5
  const __m256 high = _mm256_unpackhi_ps((__m256)a, (__m256)b);  // pairs 2, 3 | 6, 7
  _mm256_storeu_ps(p, _mm256_permute2f128_ps(low, high, 0x20));
  _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(low, high, 0x31));
}
inline Ints LoadInts(const int32_t* p) { return (Ints)_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void StoreInts(int32_t* p, Ints v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), (__m256i)v); }
inline Floats Sqrt(Floats x) { return (Floats)_mm256_sqrt_ps((__m256)x); }
// Truncation toward zero; NaN and values out of the int32 range give INT32_MIN.
inline Ints TruncToInt(Floats x) { return (Ints)_mm256_cvttps_epi32((__m256)x); }
// Wrapping 32-bit subtraction.
inline Ints SubWrap(Ints a, Ints b) { return (Ints)_mm256_sub_epi32((__m256i)a, (__m256i)b); }
// Bit l is lane l's sign bit (the lane's truth for a comparison result).
inline uint32_t LaneBits(Ints mask) { return static_cast<uint32_t>(_mm256_movemask_ps((__m256)mask)); }

// Four floats from p (lanes 0-3) and four from p + 12 (lanes 4-7): the same
// 128-bit pattern in both halves, so in-half shuffles deinterleave 8 Vec3.
inline __m256 LoadSplitQuads(const float* p) {
  return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p)), _mm_loadu_ps(p + 12), 1);
}
#define GK_LANES_SHUFFLE _mm256_shuffle_ps
#define GK_LANES_HALF __m256

#else

inline Floats Splat(float x) { return (Floats)_mm_set1_ps(x); }
inline Ints SplatInt(int32_t x) { return (Ints)_mm_set1_epi32(x); }
inline Floats LoadFloats(const float* p) { return (Floats)_mm_loadu_ps(p); }
inline void StoreFloats(float* p, Floats v) { _mm_storeu_ps(p, (__m128)v); }
inline void StoreInterleaved(float* p, Floats a, Floats b) {
  _mm_storeu_ps(p, _mm_unpacklo_ps((__m128)a, (__m128)b));
  _mm_storeu_ps(p + 4, _mm_unpackhi_ps((__m128)a, (__m128)b));
}
inline Ints LoadInts(const int32_t* p) { return (Ints)_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StoreInts(int32_t* p, Ints v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), (__m128i)v); }
inline Floats Sqrt(Floats x) { return (Floats)_mm_sqrt_ps((__m128)x); }
inline Ints TruncToInt(Floats x) { return (Ints)_mm_cvttps_epi32((__m128)x); }
inline Ints SubWrap(Ints a, Ints b) { return (Ints)_mm_sub_epi32((__m128i)a, (__m128i)b); }
inline uint32_t LaneBits(Ints mask) { return static_cast<uint32_t>(_mm_movemask_ps((__m128)mask)); }

inline __m128 LoadSplitQuads(const float* p) { return _mm_loadu_ps(p); }
#define GK_LANES_SHUFFLE _mm_shuffle_ps
#define GK_LANES_HALF __m128

#endif

// GK_LANES consecutive packed Vec3 (12-byte stride) as three coordinate
// vectors. Reads exactly GK_LANES x 12 bytes. Each 128-bit half holds four
// points as x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3.
inline Lanes3 LoadVec3Lanes(const Vec3* points) {
  const float* p = &points->x;
  const GK_LANES_HALF a = LoadSplitQuads(p);
  const GK_LANES_HALF b = LoadSplitQuads(p + 4);
  const GK_LANES_HALF c = LoadSplitQuads(p + 8);
  const GK_LANES_HALF x2y2x3y3 = GK_LANES_SHUFFLE(b, c, _MM_SHUFFLE(2, 1, 3, 2));
  const GK_LANES_HALF x0x1y1z1 = GK_LANES_SHUFFLE(a, b, _MM_SHUFFLE(1, 0, 3, 0));
  const GK_LANES_HALF y0z0y1z1 = GK_LANES_SHUFFLE(a, b, _MM_SHUFFLE(1, 0, 2, 1));
  Lanes3 lanes;
  lanes.x = (Floats)GK_LANES_SHUFFLE(x0x1y1z1, x2y2x3y3, _MM_SHUFFLE(2, 0, 1, 0));
  lanes.y = (Floats)GK_LANES_SHUFFLE(y0z0y1z1, x2y2x3y3, _MM_SHUFFLE(3, 1, 2, 0));
  lanes.z = (Floats)GK_LANES_SHUFFLE(y0z0y1z1, c, _MM_SHUFFLE(3, 0, 3, 1));
  return lanes;
}

#undef GK_LANES_SHUFFLE
#undef GK_LANES_HALF

inline Lanes3 Splat(const Vec3& v) { return {Splat(v.x), Splat(v.y), Splat(v.z)}; }

// The lane forms of the shared Vec3 formulas, with the same operation order.
inline Lanes3 Add(const Lanes3& a, const Lanes3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Lanes3 Sub(const Lanes3& a, const Lanes3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Lanes3 Scale(const Lanes3& v, Floats s) { return {v.x * s, v.y * s, v.z * s}; }
// (a.x b.x + a.y b.y) + a.z b.z
inline Floats Dot3(const Lanes3& a, const Lanes3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
inline Lanes3 Cross(const Lanes3& a, const Lanes3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// mask ? ifTrue : ifFalse per lane, by bits.
inline Floats Select(Ints mask, Floats ifTrue, Floats ifFalse) {
  return (Floats)(((Ints)ifTrue & mask) | ((Ints)ifFalse & ~mask));
}

// The lane forms of scalar.h's helpers, with the same NaN and zero rules.
inline Floats ClampToNonNegative(Floats x) { return Select(x > 0.0f, x, Splat(0.0f)); }
inline Floats MaxIgnoringNaN(Floats p, Floats q) { return Select((q != q) | (p > q), p, q); }
inline Floats MinIgnoringNaN(Floats p, Floats q) { return Select((q != q) | (p < q), p, q); }

GK_VARIANT_END
