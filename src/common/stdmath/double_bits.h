// Branch-free helpers on double-precision bit patterns, for the standard
// functions' fast paths: a data-dependent branch there costs more than the
// arithmetic it would skip.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

inline uint64_t BitsOfDouble(double x) { return __builtin_bit_cast(uint64_t, x); }
inline double DoubleOf(uint64_t bits) { return __builtin_bit_cast(double, bits); }

// condition ? ifTrue : ifFalse, by masks.
inline double SelectDouble(bool condition, double ifTrue, double ifFalse) {
  const uint64_t mask = 0 - static_cast<uint64_t>(condition);
  return DoubleOf((BitsOfDouble(ifTrue) & mask) | (BitsOfDouble(ifFalse) & ~mask));
}

// x with its sign bit flipped where signBit (bit 31) is set.
inline double FlipSignIf(double x, uint32_t signBit) {
  return DoubleOf(BitsOfDouble(x) ^ (static_cast<uint64_t>(signBit & 0x80000000u) << 32));
}

GK_VARIANT_END
