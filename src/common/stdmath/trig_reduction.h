// Argument reduction for sine, cosine and tangent: |x| = k * pi/2 + r with
// |r| <= pi/4 (plus a sliver where k was rounded from a rounded product),
// r in double precision with relative error about 2^-52 for every float x.
// Below 2^19 a three-part Cody-Waite subtraction; above, the product of the
// 24-bit significand with a 128-bit window of the bits of 2/pi.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

struct QuarterTurns {
  double r;           // radians, |r| <= pi/4 + 2^-30
  uint32_t quadrant;  // k mod 4 (only the low two bits count)
};

namespace trig_detail {
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + O(2^-120); the first two have at
// most 34 significant bits, so k times either is exact for k < 2^19.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// Adding 1.5 * 2^52 rounds a double below 2^51 to an integer, which then
// sits in the low bits of the sum.
constexpr double kRoundingShifter = 0x1.8p52;
constexpr uint32_t kHugeBits = 0x49000000u;  // 2^19
}  // namespace trig_detail

// |x| >= 2^19 (bit pattern of |x|, finite).
QuarterTurns ReduceHugeArgument(uint32_t absBits);

inline QuarterTurns ReduceModerateArgument(double ax) {
  using namespace trig_detail;
  const double shifted = ax * kTwoOverPi + kRoundingShifter;
  const double k = shifted - kRoundingShifter;
  const uint32_t quadrant = static_cast<uint32_t>(__builtin_bit_cast(uint64_t, shifted));
  // ax - k * kHalfPi1 is exact (both products exact, Sterbenz for k >= 1).
  const double r = ((ax - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  return {r, quadrant};
}

// absBits: bit pattern of |x| below 2^19 (kHugeBits); larger arguments go
// through ReduceHugeArgument, from a separate function so that the common
// path makes no call.
inline QuarterTurns ReduceModerateOrSmall(uint32_t absBits) {
  const double ax = static_cast<double>(__builtin_bit_cast(float, absBits));
  if (absBits < 0x3F490FDBu) return {ax, 0};  // |x| < pi/4
  return ReduceModerateArgument(ax);
}

GK_VARIANT_END
