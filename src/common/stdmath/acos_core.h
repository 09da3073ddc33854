// Arc cosine in double precision for |x| <= 1 (NaN-free), shared by the
// single-precision Acos (which rounds it once more) and AcosDouble. One
// arcsine kernel on [0, 1/2] serves three ranges:
//   |x| <= 1/2:  pi/2 - asin(x)
//   x > 1/2:     2 asin(s),       s = sqrt((1 - x) / 2)
//   x < -1/2:    pi - 2 asin(s),  s = sqrt((1 + x) / 2)
// 1 -+ x and the halving are exact; with the square root's rounding
// corrected to first order the result stays within 0.8 units of its last
// place (below 1 ulp as a double); without, the relative error stays near
// 2^-52, enough for the single-precision rounding with a short hard-case
// list.
#pragma once

#include <emmintrin.h>
#include <stdint.h>

#include "common/stdmath/half_pi.h"
#include "frame/variant.h"

GK_VARIANT_BEGIN

namespace acos_detail {
// (asin s - s) / s^3 in z = s^2 on [0, 1/4] (tools/mathcheck/gen_constants.py).
constexpr double kAsinTail0 = 0x1.5555555555556p-3;
constexpr double kAsinTail1 = 0x1.3333333332ecap-4;
constexpr double kAsinTail2 = 0x1.6db6db6e31f13p-5;
constexpr double kAsinTail3 = 0x1.f1c71c1db0623p-6;
constexpr double kAsinTail4 = 0x1.6e8bb1c8209a2p-6;
constexpr double kAsinTail5 = 0x1.1c4d35cf95421p-6;
constexpr double kAsinTail6 = 0x1.c9cf07674736ap-7;
constexpr double kAsinTail7 = 0x1.782651caa6547p-7;
constexpr double kAsinTail8 = 0x1.52420b04b37bep-7;
constexpr double kAsinTail9 = 0x1.65a9c4dfcf8b2p-8;
constexpr double kAsinTail10 = 0x1.1d189408314eep-6;
constexpr double kAsinTail11 = -0x1.e6aaa8a0a04ccp-7;
constexpr double kAsinTail12 = 0x1.d72b2bc8155f8p-6;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kSplitter = 134217729.0;  // 2^27 + 1 (Veltkamp split)

inline double AsinTail(double z) {
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double a = kAsinTail0 + z * kAsinTail1;
  const double b = kAsinTail2 + z * kAsinTail3;
  const double c = kAsinTail4 + z * kAsinTail5;
  const double d = kAsinTail6 + z * kAsinTail7;
  const double e = kAsinTail8 + z * kAsinTail9;
  const double f = kAsinTail10 + z * kAsinTail11;
  const double low = a + z2 * b;
  const double mid = c + z2 * d;
  const double high = e + z2 * (f + z2 * kAsinTail12);
  return low + z4 * (mid + z4 * high);
}

// One row per range: acos x = hi + (scale s + (scale rest + lo)) where
// asin s = s + rest.
struct AcosRange {
  double hi;
  double lo;
  double scale;
};
// Indexed by 2 (|x| > 1/2) + the sign bit of x.
constexpr AcosRange kAcosRanges[4] = {
    {kHalfPiHi, kHalfPiLo, -1.0},  // 0 <= x <= 1/2: s = x
    {kHalfPiHi, kHalfPiLo, 1.0},   // -1/2 <= x < 0: s = -x
    {0.0, 0.0, 2.0},               // x > 1/2
    {kPiHi, kPiLo, -2.0},          // x < -1/2
};
}  // namespace acos_detail

// x if mask is all ones, y if all zeros (mask from an SSE comparison).
inline double Blend(__m128d mask, double x, double y) {
  return _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(mask, _mm_set_sd(x)), _mm_andnot_pd(mask, _mm_set_sd(y))));
}

// |x| <= 1, not NaN. Branch-free (apart from the two ends when correcting).
// kCorrectRoot corrects the square root's rounding (AcosDouble needs it for
// 0.8 ulp); without it x must be a float widened to double (the
// single-precision Acos, which rounds away far more and lists the few inputs
// where the difference shows).
template <bool kCorrectRoot>
inline double AcosCore(double x) {
  using namespace acos_detail;
  if constexpr (kCorrectRoot) {
    // The correction divides by sqrt(u) = 0 here; without it the general
    // path gives +0 and pi_hi + pi_lo = pi_hi.
    if (x == 1.0) return 0.0;
    if (x == -1.0) return kPiHi;
  }
  const uint64_t bits = __builtin_bit_cast(uint64_t, x);
  const double ax = __builtin_fabs(x);
  const __m128d outer = _mm_cmpgt_sd(_mm_set_sd(ax), _mm_set_sd(0.5));
  // Outer ranges: u = (1 - |x|) / 2 exactly and s = sqrt(u) rounded.
  const double u = (1.0 - ax) * 0.5;
  const double z = Blend(outer, u, ax * ax);
  // The sign bit picks the negative rows; at x = -0 both rows of the inner
  // range give hi + lo.
  const uint32_t index = static_cast<uint32_t>(_mm_movemask_pd(outer) & 1) * 2 + static_cast<uint32_t>(bits >> 63);
  const AcosRange& range = kAcosRanges[index];
  double s;
  [[maybe_unused]] double rootCorrection;  // times range.scale; 0 in the inner range
  if constexpr (kCorrectRoot) {
    const double root = __builtin_sqrt(u);
    s = Blend(outer, root, ax);
    // sqrt(u) = s + (u - s^2) / (2 s) to first order, with u - s^2 exact
    // from a split of s into two 26-bit halves; s > 2^-28 here.
    const double split = kSplitter * root;
    const double rootHi = split - (split - root);
    const double rootLo = root - rootHi;
    const double residual = ((u - rootHi * rootHi) - 2.0 * rootHi * rootLo) - rootLo * rootLo;
    rootCorrection = Blend(outer, range.scale * (residual / (2.0 * root)), 0.0);
  } else {
    // A float's square is exact in double and its root is |x| again: one
    // selection serves z and s.
    s = __builtin_sqrt(z);
  }
  // The range's scale (+-1 or +-2) multiplies exactly, so applying it to s
  // before the tail keeps the bits and takes a product off the end.
  const double scaledS = range.scale * s;
  double rest = (scaledS * z) * AsinTail(z);
  if constexpr (kCorrectRoot) rest = rootCorrection + rest;
  return range.hi + (scaledS + (rest + range.lo));
}

GK_VARIANT_END
