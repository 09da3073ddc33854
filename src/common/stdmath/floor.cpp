// Rounding toward -inf by bit manipulation; the sign of zero is kept
// (Floor(-0) = -0, Floor(0.5) = +0), infinities pass through, NaN comes back
// quiet.
#include "common/stdmath/float_bits.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

float Floor(float x) {
  const uint32_t bits = BitsOf(x);
  const int exponent = UnbiasedExponent(bits);
  if (exponent >= kFloatMantissaBits) {
    // |x| >= 2^23 is already an integer; exponent 128 is inf or NaN.
    return exponent == 128 ? PassNonFinite(x) : x;
  }
  const bool negative = (bits & kFloatSignMask) != 0;
  if (exponent < 0) {
    // |x| < 1: zeros keep their sign, other negatives go to -1.
    if (!negative || (bits & kFloatAbsMask) == 0) return FloatOf(bits & kFloatSignMask);
    return -1.0f;
  }
  const uint32_t fraction = kFloatMantissaMask >> exponent;
  if ((bits & fraction) == 0) return x;
  // A negative non-integer moves one unit away from zero; the carry may run
  // into the exponent field, which is the right result (e.g. -1.5 -> -2).
  const uint32_t rounded = negative ? bits + fraction + 1u : bits;
  return FloatOf(rounded & ~fraction);
}

GK_VARIANT_END
