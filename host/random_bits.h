// The one generator behind every deterministic scene and sample set:
// SplitMix64, so the same seed gives the same sequence on every platform
// and build (no standard distributions involved), with the few draws the
// scenes need.
#pragma once

#include <cstdint>

namespace host {

class SplitMix64 {
 public:
  static constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;  // the step between states

  // The output for one state: a bijective mix of its 64 bits.
  static constexpr uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  explicit SplitMix64(uint64_t seed) : state_(seed) {}

  uint64_t NextBits64() { return Mix(state_ += kGamma); }
  uint32_t NextBits() { return static_cast<uint32_t>(NextBits64() >> 32); }
  // In [0, bound).
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>((NextBits64() >> 32) * bound >> 32); }
  // Uniform in [0, 1), 53 bits.
  double UnitDouble() { return static_cast<double>(NextBits64() >> 11) * (1.0 / 9007199254740992.0); }
  // In [0, 1], 24 bits.
  float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f); }
  // A finite value of ordinary magnitude, in [-100, 100] (rounding to float
  // reaches 100).
  float Ordinary() { return static_cast<float>(static_cast<int32_t>(NextBits()) * (100.0 / 2147483648.0)); }

 private:
  uint64_t state_;
};

}  // namespace host
