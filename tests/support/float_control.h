// The thread's MXCSR for the length of a scope, and the control words that
// jobs must give defined, group-independent results under: every rounding
// mode, and flush-to-zero with denormals-are-zero.
#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace gk::test {

struct ControlWordCase {
  const char* name;
  uint32_t word;
};

// 0x1F80 is the default: every exception masked, round to nearest.
inline constexpr ControlWordCase kControlWords[] = {
    {"to nearest", 0x1F80u},         {"down", 0x1F80u | 1u << 13},
    {"up", 0x1F80u | 2u << 13},      {"toward zero", 0x1F80u | 3u << 13},
    {"to nearest, FTZ DAZ", 0x9FC0u},
};

class ScopedControlWord {
 public:
  explicit ScopedControlWord(uint32_t word) : saved_(_mm_getcsr()) { _mm_setcsr(word); }
  ~ScopedControlWord() { _mm_setcsr(saved_); }
  ScopedControlWord(const ScopedControlWord&) = delete;
  ScopedControlWord& operator=(const ScopedControlWord&) = delete;

 private:
  uint32_t saved_;
};

}  // namespace gk::test
