// Sine and cosine of a quarter-turn reduced argument |r| <= pi/4 (plus a
// sliver), for the tangent, in double precision: relative error below 2^-60
// before the final additions. With z = r^2, sine is r + (r z) P(z) with P
// the fit of (sin r - r) / r^3, cosine 1 + z P(z) with P the fit of
// (cos r - 1) / r^2 (near-minimax, tools/mathcheck/gen_constants.py).
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

namespace trig_detail {
// SinTail: max fit error 2^-66.2
constexpr double kSinTail0 = -0x1.5555555555555p-3;
constexpr double kSinTail1 = 0x1.1111111111110p-7;
constexpr double kSinTail2 = -0x1.a01a01a019921p-13;
constexpr double kSinTail3 = 0x1.71de3a545dd92p-19;
constexpr double kSinTail4 = -0x1.ae64540e0633bp-26;
constexpr double kSinTail5 = 0x1.61217b49ad79ap-33;
constexpr double kSinTail6 = -0x1.ab159dc3b3c21p-41;

// CosTail: max fit error 2^-62.1
constexpr double kCosTail0 = -0x1.0000000000000p-1;
constexpr double kCosTail1 = 0x1.5555555555551p-5;
constexpr double kCosTail2 = -0x1.6c16c16c15d49p-10;
constexpr double kCosTail3 = 0x1.a01a019ddb629p-16;
constexpr double kCosTail4 = -0x1.27e4f8df98ee7p-22;
constexpr double kCosTail5 = 0x1.1eea7b2896800p-29;
constexpr double kCosTail6 = -0x1.8ff77b1f82928p-37;
constexpr double kSineTail[7] = {kSinTail0, kSinTail1, kSinTail2, kSinTail3, kSinTail4, kSinTail5, kSinTail6};
constexpr double kCosineTail[7] = {kCosTail0, kCosTail1, kCosTail2, kCosTail3, kCosTail4, kCosTail5, kCosTail6};

// Estrin's scheme, the polynomial in z of degree 6.
template <class D>
inline D Tail(const double* c, D z) {
  const D z2 = z * z;
  const D z4 = z2 * z2;
  const D a = c[0] + z * c[1];
  const D b = c[2] + z * c[3];
  const D d = c[4] + z * c[5];
  return (a + z2 * b) + z4 * (d + z2 * c[6]);
}
}  // namespace trig_detail

// On a double or a vector of them (the lane forms), one formula for both.
template <class D>
inline D SinKernel(D r) {
  using namespace trig_detail;
  const D z = r * r;
  return r + (r * z) * Tail(kSineTail, z);
}

template <class D>
inline D CosKernel(D r) {
  using namespace trig_detail;
  const D z = r * r;
  return 1.0 + z * Tail(kCosineTail, z);
}

GK_VARIANT_END
