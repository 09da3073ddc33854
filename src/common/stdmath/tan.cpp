// Correctly rounded single-precision tangent: sin r / cos r in even
// quadrants, -cos r / sin r in odd ones. tan(-x) = -tan(x), so the reduction,
// the kernels and the hard-case list work on |x|; NaN in gives a quiet NaN,
// tan(+-inf) is NaN, tan(-0) = -0. No float lies close enough to an odd
// multiple of pi/2 for the result to overflow.
//
// Error before rounding: the double approximation lies within 5 units of
// its last place of tan x (sampled: every 7th float of either sign against
// __float128, worst 4.60); the rounding test's window is 64 units
// (correct_rounding.h). Correct rounding itself is exhaustive: gk_mathcheck
// checks all 2^32 inputs, and hard_cases.h lists the few undecided ones
// that round the other way.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/double_bits.h"
#include "common/stdmath/stdmath.h"
#include "common/stdmath/trig_kernels.h"
#include "common/stdmath/trig_reduction.h"

GK_VARIANT_BEGIN

namespace {

// Below 2^-12, |tan x - x| < |x| * 2^-25.5: x itself is the nearest float.
constexpr uint32_t kTanIsIdentityBits = 0x39800000u;

// The result from the reduced argument; bits is the pattern of x.
inline float TanOfReduced(ReducedArgument reduced, uint32_t bits) {
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  const double s = SinKernel(reduced.r);
  const double c = CosKernel(reduced.r);
  const bool odd = (reduced.k & 1) != 0;
  const double y = FlipSignIf(SelectDouble(odd, c, s) / SelectDouble(odd, s, c), reduced.k << 31);
  const uint32_t sign = bits & 0x80000000u;
  return RoundCorrectly(FlipSignIf(y, sign), absBits, kTanHardCases, sign);
}

[[gnu::noinline]] float TanOfHuge(uint32_t bits) {
  return TanOfReduced(ReduceHugeArgument<0>(bits & 0x7FFFFFFFu), bits);
}

}  // namespace

float Tan(float x) {
  const uint32_t bits = BitsOf(x);
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
  if (absBits < kTanIsIdentityBits) return x;
  if (absBits >= trig_detail::kHugeBits) return TanOfHuge(bits);
  return TanOfReduced(ReduceModerateOrSmall(absBits), bits);
}

GK_VARIANT_END
