// Scalar building blocks shared by every routine: each is one IEEE
// single-precision operation (or a bit operation), so composing them keeps
// the one-rounding-at-a-time rule.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

inline uint32_t BitsOf(float x) { return __builtin_bit_cast(uint32_t, x); }
inline float FloatOf(uint32_t bits) { return __builtin_bit_cast(float, bits); }

// Correctly rounded square root (sqrtss).
inline float Sqrt(float x) { return __builtin_sqrtf(x); }
inline float Abs(float x) { return FloatOf(BitsOf(x) & 0x7FFFFFFFu); }
inline bool IsNaN(float x) { return x != x; }
// The sign bit itself: -0 counts as negative.
inline bool SignBit(float x) { return (BitsOf(x) >> 31) != 0; }
inline float FlipSign(float x) { return FloatOf(BitsOf(x) ^ 0x80000000u); }

// 1 / sqrt(s): a true division of 1 by the rounded square root.
inline float InverseSqrt(float s) { return 1.0f / Sqrt(s); }

// max(x, 0) as x > 0 ? x : +0: a NaN and -0 both become +0.
inline float ClampToNonNegative(float x) { return x > 0.0f ? x : 0.0f; }
// max(min(x, 1), 0), the upper bound first: a NaN becomes 1, -0 becomes +0.
inline float ClampToUnitInterval(float x) { return ClampToNonNegative(x < 1.0f ? x : 1.0f); }

// The larger of p and q where a NaN on either side yields the other operand
// (two NaNs yield NaN); for equal operands, +0 and -0 included, q is returned.
inline float MaxIgnoringNaN(float p, float q) {
  if (IsNaN(q)) return p;
  return p > q ? p : q;
}
// The smaller of p and q where a NaN on either side yields the other operand
// (two NaNs yield NaN); for equal operands, +0 and -0 included, q is returned.
inline float MinIgnoringNaN(float p, float q) {
  if (IsNaN(q)) return p;
  return p < q ? p : q;
}

GK_VARIANT_END
