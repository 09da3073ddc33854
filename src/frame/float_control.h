// The calling thread's MXCSR: what SetFloatControlWord loads and what a job
// reads to learn the rounding mode its arithmetic runs under.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

inline uint32_t ReadFloatControlWord() {
  uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value) : : "memory");
  return value;
}

// MXCSR bits 13-14: 0 to nearest, 1 down, 2 up, 3 toward zero.
constexpr uint32_t kRoundingField = 3u << 13;
constexpr uint32_t kRoundDown = 1u << 13;
constexpr uint32_t kRoundUp = 2u << 13;

// To nearest and toward zero round -x to exactly -(rounded x), so negating
// the operands of a sum or product negates its result (a zero result may
// change sign); rounding up or down does not.
inline bool RoundingIsSignSymmetric(uint32_t controlWord) {
  const uint32_t mode = controlWord & kRoundingField;
  return mode != kRoundDown && mode != kRoundUp;
}

GK_VARIANT_END
