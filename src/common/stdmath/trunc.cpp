// Rounding toward zero by clearing the fraction bits; the sign of zero is
// kept (Trunc(-0.5) = -0), infinities pass through, NaN comes back quiet.
#include "common/stdmath/float_bits.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

float Trunc(float x) {
  const uint32_t bits = BitsOf(x);
  const int exponent = UnbiasedExponent(bits);
  if (exponent >= kFloatMantissaBits) {
    // |x| >= 2^23 is already an integer; exponent 128 is inf or NaN.
    return exponent == 128 ? PassNonFinite(x) : x;
  }
  if (exponent < 0) return FloatOf(bits & kFloatSignMask);
  const uint32_t fraction = kFloatMantissaMask >> exponent;
  return FloatOf(bits & ~fraction);
}

GK_VARIANT_END
