// Argument reduction for sine, cosine and tangent: |x| = k * step + r, r in
// double precision with relative error far below 2^-52 for every float x.
// Tangent reduces by quarter turns (step pi/2, |r| <= pi/4 plus a sliver);
// sine and cosine by sixteenths of one (step pi/32, |r| <= pi/64 plus a
// sliver) and then look sin and cos of k pi/32 up in a table. Below 2^19 a
// Cody-Waite subtraction of k times the step in parts; above, the product of
// the 24-bit significand with a 128-bit window of the bits of 2/pi.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

// x = k * step + r; only the low bits of k count (2 for quarter turns, 6 for
// pi/32 steps).
struct ReducedArgument {
  double r;    // radians
  uint32_t k;  // steps, two's complement
};

namespace trig_detail {
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + O(2^-120); the first two have at
// most 34 significant bits, so k times either is exact for k < 2^19.
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// pi/32 = kStep1 + kStep2 + kStep3 + O(2^-118); the first two have 30
// significant bits, so k times either is exact for k < 2^23 (|x| < 2^19).
constexpr double kStep1 = 0x1.921fb54000000p-4;
constexpr double kStep2 = 0x1.10b4611800000p-34;
constexpr double kStep3 = 0x1.313198a2e0370p-65;
// pi/32 = kShortStep1 + kShortStep2 + O(2^-100): 41 significant bits, k
// times it exact for k < 2^12. Below |x| = 256 the reduction error is then
// at most 2^-87.4 (k times the rest plus the rounding of k * kShortStep2),
// and every float there lies at least 2^-31.8 from a multiple of pi/32
// (searched over all multiples): relative error in r below 2^-55.5.
constexpr double kShortStep1 = 0x1.921fb54443000p-4;
constexpr double kShortStep2 = -0x1.73dcb3b399d74p-47;
constexpr double kStepsPerRadian = 0x1.45f306dc9c883p+3;  // 32/pi
constexpr uint32_t kShortStepLimitBits = 0x43800000u;     // 256
constexpr int kStepLog2 = 4;                               // 16 steps per quarter turn

// Adding 1.5 * 2^52 rounds a double below 2^51 to an integer, which then
// sits in the low bits of the sum (two's complement for negative ones).
constexpr double kRoundingShifter = 0x1.8p52;
constexpr uint32_t kHugeBits = 0x49000000u;  // 2^19
}  // namespace trig_detail

// |x| >= 2^19 (bit pattern of |x|, finite): k in units of pi/2 >> kStepLog2
// (0 for quarter turns, trig_detail::kStepLog2 for pi/32 steps; both are
// instantiated in trig_reduction.cpp).
template <int kStepLog2>
ReducedArgument ReduceHugeArgument(uint32_t absBits);

// The arithmetic of the reductions, on a double (D = double) or on a vector
// of them (the lane forms): one formula, so that every lane computes the
// scalar bits.

// x rounded to the nearest multiple of step: k = x / step rounded, and
// shifted, whose low bits carry k.
template <class D>
struct StepsOf {
  D k;
  D shifted;
};
template <class D>
inline StepsOf<D> RoundToStepsOf(D x, double stepsPerRadian) {
  using namespace trig_detail;
  const D shifted = x * stepsPerRadian + kRoundingShifter;
  return {shifted - kRoundingShifter, shifted};
}

// ax - k pi/2 for |x| < 2^19: ax - k * kHalfPi1 is exact (both products
// exact, Sterbenz for k >= 1).
template <class D>
inline D QuarterTurnRemainder(D ax, D k) {
  using namespace trig_detail;
  return ((ax - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// x - k pi/32 for |x| < 256: x - k * kShortStep1 is exact (both products
// exact, Sterbenz for k != 0).
template <class D>
inline D ShortStepRemainder(D x, D k) {
  using namespace trig_detail;
  return (x - k * kShortStep1) - k * kShortStep2;
}

struct RoundedSteps {
  double k;
  uint32_t bits;
};
inline RoundedSteps RoundToSteps(double x, double stepsPerRadian) {
  const StepsOf<double> steps = RoundToStepsOf(x, stepsPerRadian);
  return {steps.k, static_cast<uint32_t>(__builtin_bit_cast(uint64_t, steps.shifted))};
}

// Quarter turns, |x| < 2^19.
inline ReducedArgument ReduceModerateArgument(double ax) {
  using namespace trig_detail;
  const RoundedSteps k = RoundToSteps(ax, kTwoOverPi);
  return {QuarterTurnRemainder(ax, k.k), k.bits};
}

// absBits: bit pattern of |x| below 2^19 (kHugeBits); larger arguments go
// through ReduceHugeArgument, from a separate function so that the common
// path makes no call.
inline ReducedArgument ReduceModerateOrSmall(uint32_t absBits) {
  const double ax = static_cast<double>(__builtin_bit_cast(float, absBits));
  if (absBits < 0x3F490FDBu) return {ax, 0};  // |x| < pi/4
  return ReduceModerateArgument(ax);
}

// pi/32 steps, signed x with |x| < 256: k = -k(-x) and r = -r(-x) exactly
// (every operation is symmetric), k = 0 and r = x below pi/64.
inline ReducedArgument ReduceShortBySteps(double x) {
  using namespace trig_detail;
  const RoundedSteps k = RoundToSteps(x, kStepsPerRadian);
  return {ShortStepRemainder(x, k.k), k.bits};
}

// pi/32 steps, |x| < 2^19 (any sign, the same symmetry).
inline ReducedArgument ReduceModerateBySteps(double x) {
  using namespace trig_detail;
  const RoundedSteps k = RoundToSteps(x, kStepsPerRadian);
  return {((x - k.k * kStep1) - k.k * kStep2) - k.k * kStep3, k.bits};
}

GK_VARIANT_END
