// Correctly rounded single-precision cosine: the sine kernel a quarter turn
// on. The reduction by pi/32 steps and the kernel are even bit for bit
// (cos(-x) comes out as exactly cos(x)), so the hard-case list works on |x|;
// NaN in gives a quiet NaN, cos(+-inf) is NaN.
//
// Error before rounding: the double approximation lies within 3 units of
// its last place of cos x (sampled: every 7th float of either sign against
// __float128, worst 2.80); the rounding test's window is 64 units
// (correct_rounding.h). Correct rounding itself is exhaustive: gk_mathcheck
// checks all 2^32 inputs, and hard_cases.h lists the few undecided ones
// that round the other way.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"
#include "common/stdmath/trig_reduction.h"
#include "common/stdmath/trig_step_kernel.h"

GK_VARIANT_BEGIN

namespace {

// Below 2^-12, 1 - cos x < 2^-25: 1 is the nearest float.
constexpr uint32_t kCosIsOneBits = 0x39800000u;

inline float CosOfReduced(ReducedArgument reduced, uint32_t absBits) {
  const double y = SinOfSteps(reduced.k, reduced.r, 1);
  return RoundCorrectly(y, absBits, kCosHardCases);
}

// NaN, infinities, tiny and long arguments.
[[gnu::noinline]] float CosOutsideShortRange(float x) {
  const uint32_t bits = BitsOf(x);
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  if (absBits >= trig_detail::kHugeBits) {
    if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
    return CosOfReduced(ReduceHugeArgument<trig_detail::kStepLog2>(absBits), absBits);
  }
  if (absBits < kCosIsOneBits) return 1.0f;
  return CosOfReduced(ReduceModerateBySteps(static_cast<double>(x)), absBits);
}

}  // namespace

float Cos(float x) {
  const uint32_t bits = BitsOf(x);
  // One unsigned comparison keeps 2^-12 <= |x| < 256 on the common path
  // (doubling the pattern drops the sign).
  constexpr uint32_t kShortSpan = (trig_detail::kShortStepLimitBits - kCosIsOneBits) << 1;
  if ((bits << 1) - (kCosIsOneBits << 1) >= kShortSpan) return CosOutsideShortRange(x);
  return CosOfReduced(ReduceShortBySteps(static_cast<double>(x)), bits & 0x7FFFFFFFu);
}

GK_VARIANT_END
