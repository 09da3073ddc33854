// Every kernel source is compiled twice, once per variant group. The build
// defines GK_VARIANT_SSE2 or GK_VARIANT_AVX2; this header turns that into the
// namespace the source is compiled into (gk::sse2 or gk::avx2) and the SIMD
// width the group works with. Both groups compute the same bits: the AVX2
// group may only process more lanes at once, never round differently.
#pragma once

#if defined(GK_VARIANT_AVX2) && !defined(GK_VARIANT_SSE2)
#define GK_VARIANT avx2
#define GK_LANES 8  // floats per vector register
#elif defined(GK_VARIANT_SSE2) && !defined(GK_VARIANT_AVX2)
#define GK_VARIANT sse2
#define GK_LANES 4
#else
#error "kernel sources are compiled once per variant group: define GK_VARIANT_SSE2 or GK_VARIANT_AVX2"
#endif

#define GK_VARIANT_BEGIN \
  namespace gk {         \
  namespace GK_VARIANT {
#define GK_VARIANT_END \
  }                    \
  }

// For a kernel's inner step that must be inlined into its loop (so that
// values stay in registers across iterations) whatever the optimiser's
// cost estimate says.
#define GK_ALWAYS_INLINE inline __attribute__((always_inline))
