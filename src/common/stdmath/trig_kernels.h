// Sine and cosine of a reduced argument |r| <= pi/4 (plus a sliver), in
// double precision: relative error below 2^-55 before the final additions.
// The coefficients are near-minimax fits of (sin r - r) / r^3 and
// (cos r - 1) / r^2 in z = r^2 (tools/mathcheck/gen_constants.py).
#pragma once

#include "frame/variant.h"

GK_VARIANT_BEGIN

namespace trig_detail {
// SinTail: max fit error 2^-55.4
constexpr double kSinTail0 = -0x1.5555555555555p-3;
constexpr double kSinTail1 = 0x1.1111111110ba1p-7;
constexpr double kSinTail2 = -0x1.a01a019e7f846p-13;
constexpr double kSinTail3 = 0x1.71de379129f2ep-19;
constexpr double kSinTail4 = -0x1.ae60056a84b17p-26;
constexpr double kSinTail5 = 0x1.5e0916b55db48p-33;

// CosTail: max fit error 2^-62.1
constexpr double kCosTail0 = -0x1.0000000000000p-1;
constexpr double kCosTail1 = 0x1.5555555555551p-5;
constexpr double kCosTail2 = -0x1.6c16c16c15d49p-10;
constexpr double kCosTail3 = 0x1.a01a019ddb629p-16;
constexpr double kCosTail4 = -0x1.27e4f8df98ee7p-22;
constexpr double kCosTail5 = 0x1.1eea7b2896800p-29;
constexpr double kCosTail6 = -0x1.8ff77b1f82928p-37;
}  // namespace trig_detail

inline double SinKernel(double r) {
  using namespace trig_detail;
  const double z = r * r;
  const double z2 = z * z;
  // Estrin's scheme: three independent pairs, then two levels.
  const double a = kSinTail0 + z * kSinTail1;
  const double b = kSinTail2 + z * kSinTail3;
  const double c = kSinTail4 + z * kSinTail5;
  const double tail = a + z2 * (b + z2 * c);
  return r + (r * z) * tail;
}

inline double CosKernel(double r) {
  using namespace trig_detail;
  const double z = r * r;
  const double z2 = z * z;
  const double a = kCosTail0 + z * kCosTail1;
  const double b = kCosTail2 + z * kCosTail3;
  const double c = kCosTail4 + z * kCosTail5;
  const double tail = a + z2 * (b + z2 * (c + z2 * kCosTail6));
  return 1.0 + z * tail;
}

GK_VARIANT_END
