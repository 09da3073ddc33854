// Correctly rounded single-precision sine. The reduction by pi/32 steps and
// the kernel are odd bit for bit (sin(-x) comes out as exactly -sin(x)), so
// the hard-case list works on |x|; NaN in gives a quiet NaN, sin(+-inf) is
// NaN, sin(-0) = -0.
//
// Error before rounding: the double approximation lies within 3 units of
// its last place of sin x (sampled: every 7th float of either sign against
// __float128, worst 2.97); the rounding test's window is 64 units
// (correct_rounding.h). Correct rounding itself is exhaustive: gk_mathcheck
// checks all 2^32 inputs, and hard_cases.h lists the few undecided ones
// that round the other way.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"
#include "common/stdmath/trig_reduction.h"
#include "common/stdmath/trig_step_kernel.h"

GK_VARIANT_BEGIN

namespace {

// Below 2^-12, |sin x - x| < |x| * 2^-25.5: x itself is the nearest float.
constexpr uint32_t kSinIsIdentityBits = 0x39800000u;

inline double SinOfReduced(ReducedArgument reduced) { return SinOfSteps(reduced.k, reduced.r, 0); }

// y approximates sin x; bits is the pattern of x.
inline float RoundSin(double y, uint32_t bits) {
  return RoundCorrectly(y, bits & 0x7FFFFFFFu, kSinHardCases, bits & 0x80000000u);
}

// NaN, infinities, tiny and long arguments.
[[gnu::noinline]] float SinOutsideShortRange(float x) {
  const uint32_t bits = BitsOf(x);
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  if (absBits >= trig_detail::kHugeBits) {
    if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
    // Reduced as |x|: sin(-x) = -sin(x), the sign by an exact product.
    constexpr double kSignOf[2] = {1.0, -1.0};
    return RoundSin(SinOfReduced(ReduceHugeArgument<trig_detail::kStepLog2>(absBits)) * kSignOf[bits >> 31], bits);
  }
  if (absBits < kSinIsIdentityBits) return x;
  return RoundSin(SinOfReduced(ReduceModerateBySteps(static_cast<double>(x))), bits);
}

}  // namespace

float Sin(float x) {
  const uint32_t bits = BitsOf(x);
  // One unsigned comparison keeps 2^-12 <= |x| < 256 on the common path
  // (doubling the pattern drops the sign).
  constexpr uint32_t kShortSpan = (trig_detail::kShortStepLimitBits - kSinIsIdentityBits) << 1;
  if ((bits << 1) - (kSinIsIdentityBits << 1) >= kShortSpan) return SinOutsideShortRange(x);
  return RoundSin(SinOfReduced(ReduceShortBySteps(static_cast<double>(x))), bits);
}

GK_VARIANT_END
