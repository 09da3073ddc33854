// Correctly rounded single-precision arc cosine: the double-precision core,
// rounded once. NaN in gives a quiet NaN, |x| > 1 gives NaN, acos(1) = +0.
//
// Error before rounding: the double approximation lies within 1.2 units of
// its last place of acos x (sampled: every 7th float of either sign against
// __float128, worst 1.13); the rounding test's window is 64 units
// (correct_rounding.h). Correct rounding itself is exhaustive: gk_mathcheck
// checks all 2^32 inputs, and hard_cases.h lists the few undecided ones
// that round the other way.
#include "common/stdmath/acos_core.h"
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

float Acos(float x) {
  const uint32_t bits = BitsOf(x);
  if ((bits & 0x7FFFFFFFu) > 0x3F800000u) {
    if (x != x) return x + x;
    return (x - x) / (x - x);  // |x| > 1: 0 / 0 or inf - inf, NaN
  }
  return RoundCorrectly(AcosCore<false>(static_cast<double>(x)), bits, kAcosHardCases);
}

GK_VARIANT_END
