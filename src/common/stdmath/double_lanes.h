// Double-precision lanes for the lane forms of the standard functions:
// GK_DOUBLE_LANES doubles per register (4 in the AVX2 group, 2 in the SSE2
// group). Arithmetic on Doubles is the same single IEEE operation per lane as
// on a double, so a formula written once for both (a template over D) gives
// every lane the scalar bits. Integer views of the same bits are Longs
// (unsigned, so that arithmetic on bit patterns wraps); a comparison yields
// all ones (true) or zero (false) per lane.
#pragma once

#include <immintrin.h>
#include <stdint.h>

#include "frame/variant.h"

#if GK_LANES == 8
#define GK_DOUBLE_LANES 4
#else
#define GK_DOUBLE_LANES 2
#endif

GK_VARIANT_BEGIN

constexpr int kDoubleLanes = GK_DOUBLE_LANES;

typedef double Doubles __attribute__((vector_size(8 * GK_DOUBLE_LANES)));
typedef uint64_t Longs __attribute__((vector_size(8 * GK_DOUBLE_LANES)));

// kDoubleLanes floats from p, widened exactly.
inline Doubles WidenFloats(const float* p) {
#if GK_DOUBLE_LANES == 4
  return (Doubles)_mm256_cvtps_pd(_mm_loadu_ps(p));
#else
  return (Doubles)_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
#endif
}

// Each lane rounded to float (as a scalar conversion would), stored at p.
inline void StoreNarrowed(float* p, Doubles y) {
#if GK_DOUBLE_LANES == 4
  _mm_storeu_ps(p, _mm256_cvtpd_ps((__m256d)y));
#else
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps((__m128d)y)));
#endif
}

inline Longs BitsOfLanes(Doubles x) { return (Longs)x; }
inline Doubles LanesOfBits(Longs bits) { return (Doubles)bits; }

// Bit l is set where lane l of the mask is true.
inline uint32_t LaneMask(Longs mask) {
#if GK_DOUBLE_LANES == 4
  return static_cast<uint32_t>(_mm256_movemask_pd((__m256d)mask));
#else
  return static_cast<uint32_t>(_mm_movemask_pd((__m128d)mask));
#endif
}

// All ones where a < b (ordered: false for NaN). Through the instruction
// itself: a vector comparison in C++ yields a boolean vector, which GCC
// normalises lane by lane through integer registers in the SSE2 group.
inline Longs LessLanes(Doubles a, double b) {
#if GK_DOUBLE_LANES == 4
  return (Longs)_mm256_cmp_pd((__m256d)a, _mm256_set1_pd(b), _CMP_LT_OQ);
#else
  return (Longs)_mm_cmplt_pd((__m128d)a, _mm_set1_pd(b));
#endif
}

// Bit l is set where low <= a < high in lane l (ordered: clear for NaN).
inline uint32_t LanesInRange(Doubles a, double low, double high) {
#if GK_DOUBLE_LANES == 4
  const __m256d in = _mm256_and_pd(_mm256_cmp_pd((__m256d)a, _mm256_set1_pd(low), _CMP_GE_OQ),
                                   _mm256_cmp_pd((__m256d)a, _mm256_set1_pd(high), _CMP_LT_OQ));
  return static_cast<uint32_t>(_mm256_movemask_pd(in));
#else
  const __m128d in = _mm_and_pd(_mm_cmpge_pd((__m128d)a, _mm_set1_pd(low)), _mm_cmplt_pd((__m128d)a, _mm_set1_pd(high)));
  return static_cast<uint32_t>(_mm_movemask_pd(in));
#endif
}

// Bit l is set where lane l is zero. SSE2 has no 64-bit comparison: both
// 32-bit halves of a lane must compare equal to zero.
inline uint32_t ZeroLanes(Longs v) {
#if GK_DOUBLE_LANES == 4
  return static_cast<uint32_t>(_mm256_movemask_pd((__m256d)_mm256_cmpeq_epi64((__m256i)v, _mm256_setzero_si256())));
#else
  const uint32_t halves = static_cast<uint32_t>(_mm_movemask_ps((__m128)_mm_cmpeq_epi32((__m128i)v, _mm_setzero_si128())));
  const uint32_t both = halves & (halves >> 1);  // bits 0 and 2
  return (both & 1) | ((both >> 1) & 2);
#endif
}

// All ones in the lanes whose bit 0 is set: bit 0 moved to the sign of the
// upper half, then spread over the lane (no 64-bit arithmetic shift before
// AVX-512).
inline Longs LowBitLanes(Longs bits) {
#if GK_DOUBLE_LANES == 4
  const __m256i top = _mm256_slli_epi64((__m256i)bits, 63);
  return (Longs)_mm256_srai_epi32(_mm256_shuffle_epi32(top, _MM_SHUFFLE(3, 3, 1, 1)), 31);
#else
  const __m128i top = _mm_slli_epi64((__m128i)bits, 63);
  return (Longs)_mm_srai_epi32(_mm_shuffle_epi32(top, _MM_SHUFFLE(3, 3, 1, 1)), 31);
#endif
}

// mask ? ifTrue : ifFalse per lane, by bits.
inline Doubles SelectLanes(Longs mask, Doubles ifTrue, Doubles ifFalse) {
  return LanesOfBits((BitsOfLanes(ifTrue) & mask) | (BitsOfLanes(ifFalse) & ~mask));
}

GK_VARIANT_END
