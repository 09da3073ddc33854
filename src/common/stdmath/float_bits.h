// Bit-level views of single-precision values shared by the standard
// functions: biased exponent field and the quiet-NaN result.
#pragma once

#include <stdint.h>

#include "common/scalar.h"

GK_VARIANT_BEGIN

constexpr uint32_t kFloatSignMask = 0x80000000u;
constexpr uint32_t kFloatAbsMask = 0x7FFFFFFFu;
constexpr uint32_t kFloatMantissaMask = 0x007FFFFFu;
constexpr int kFloatExponentBias = 127;
constexpr int kFloatMantissaBits = 23;

// Unbiased exponent of |x| (-127 for zero and subnormals, 128 for inf/NaN).
inline int UnbiasedExponent(uint32_t bits) {
  return static_cast<int>((bits >> kFloatMantissaBits) & 0xFFu) - kFloatExponentBias;
}

// Any NaN operand comes back quiet (the quiet bit set, payload kept); an
// infinity comes back unchanged. Only for x with exponent field all ones.
inline float PassNonFinite(float x) { return x + x; }

GK_VARIANT_END
