// Rounding a double-precision approximation to single precision, correctly
// for every input. The fast paths deliver y within a few units of its last
// place of the exact value (each function's file states its bound); its
// rounding to float is then the correct one unless the exact value may lie
// on the other side of a midpoint between two floats. Those few inputs are
// listed with their correctly rounded results (hard_cases.h).
#pragma once

#include <stdint.h>

#include "common/scalar.h"
#include "common/stdmath/hard_cases.h"

GK_VARIANT_BEGIN

// Doubles carry 29 bits below single precision. Where those bits lie within
// [-kUndecidedUlps, kUndecidedUlps) units of the last double place of the
// midpoint pattern 0x10000000, the fast path's error bound cannot decide the
// rounding.
constexpr uint32_t kMidpointPattern = 0x10000000u;
constexpr uint32_t kUndecidedUlps = 64;  // a power of two

// Zero exactly when the double with these bits lies in the undecided window;
// on a bit pattern (uint64_t) or on a vector of them (the lane forms). The
// low 29 bits of the difference are those of (below - window start) mod
// 2^29, which lies in [0, 2 kUndecidedUlps) exactly when the bits from
// there up to bit 28 are clear: one subtraction and one test.
template <class U>
inline U OutsideWindowBits(U bits) {
  return (bits - (kMidpointPattern - kUndecidedUlps)) & (0x1FFFFFFFu & ~(2 * kUndecidedUlps - 1));
}

inline bool NearFloatMidpoint(double y) { return OutsideWindowBits(__builtin_bit_cast(uint64_t, y)) == 0; }

// The listed result carries the sign of |input|'s result; signBit (bit 31)
// flips it, for odd functions keyed by |x|.
[[gnu::noinline, gnu::cold]] inline float LookUpHardCase(double y, uint32_t input, const HardCase* cases,
                                                         uint32_t signBit) {
  // A handful of sorted entries: scan to the first one >= input; the
  // sentinel, which no input exceeds, ends the scan.
  const HardCase* entry = cases;
  while (entry->input < input) ++entry;
  if (entry->input == input) return FloatOf(entry->output ^ signBit);
  return static_cast<float>(y);
}

// y approximates f(x) (a finite single-precision result, sign included);
// input is the key of the function's hard-case list and signBit the sign
// to give a listed result.
inline float RoundCorrectly(double y, uint32_t input, const HardCase* cases, uint32_t signBit = 0) {
  if (__builtin_expect(NearFloatMidpoint(y), 0)) return LookUpHardCase(y, input, cases, signBit);
  return static_cast<float>(y);
}

GK_VARIANT_END
