// Deterministic inputs for differential tests and digests: the same seed
// gives the same sequence on every platform and build (host::SplitMix64,
// whose draws it adds to). About a third of the values are special bit
// patterns, a third are arbitrary bits and a third are ordinary magnitudes.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "gamekernels/types.h"
#include "host/random_bits.h"

namespace gk::test {

inline constexpr uint32_t kSpecialFloatBits[] = {
    0x00000000, 0x80000000,              // +0, -0
    0x00000001, 0x80000001,              // smallest subnormals
    0x007FFFFF, 0x807FFFFF,              // largest subnormals
    0x00800000, 0x80800000,              // smallest normals
    0x3F800000, 0xBF800000,              // +1, -1
    0x3F7FFFFF, 0x3F800001,              // around 1
    0x3F000000, 0xBF000000,              // +0.5, -0.5
    0x7F800000, 0xFF800000,              // +inf, -inf
    0x7FC00000, 0xFFC00000,              // quiet NaNs
    0x7F800001, 0x7FBFFFFF,              // signalling NaNs
    0x7F7FFFFF, 0xFF7FFFFF,              // largest finite
    0x7149F2CA, 0x0DA24260,              // 1e30, 1e-30
    0x40490FDB, 0x3FC90FDB, 0xC0490FDB,  // pi, pi/2, -pi
    0x34000000, 0x358637BD, 0x3F7FDF3B,  // 2^-23, 1e-6, 0.9995
};

class BitSource : public host::SplitMix64 {
 public:
  explicit BitSource(uint64_t seed) : SplitMix64(seed) {}

  // Any float, weighted toward the patterns that find faults.
  float Next() {
    switch (Below(3)) {
      case 0: return std::bit_cast<float>(kSpecialFloatBits[Below(std::size(kSpecialFloatBits))]);
      case 1: return std::bit_cast<float>(NextBits());
      default: return Ordinary();
    }
  }

  Vec2 NextVec2() { return {Next(), Next()}; }
  Vec3 NextVec3() { return {Next(), Next(), Next()}; }
  Vec4 NextVec4() { return {Next(), Next(), Next(), Next()}; }
  Quat NextQuat() { return {Next(), Next(), Next(), Next()}; }
  Vec3 OrdinaryVec3() { return {Ordinary(), Ordinary(), Ordinary()}; }
  // Mostly arbitrary bits and special patterns, one time in four an ordinary
  // value, so that both the NaN paths and the ordinary branches are reached.
  float Mixed() { return Below(4) == 0 ? Ordinary() : Next(); }
  // Half the time an ordinary vector, else three Mixed values.
  Vec3 MixedVec3() {
    if (Below(2) == 0) return OrdinaryVec3();
    return {Mixed(), Mixed(), Mixed()};
  }
  // A unit quaternion of ordinary values.
  Quat UnitQuat();
  // Flag bytes: mostly 0 and 1, sometimes other patterns (only bit 0 counts).
  uint8_t NextFlag() {
    static constexpr uint8_t kFlags[] = {0, 1, 2, 3, 0xFE, 0xFF};
    return kFlags[Below(std::size(kFlags))];
  }
};

// Normalised in single precision: a double-precision normalisation let one
// cross compiler's vectorizer skip the rounding of the inputs at -O3, so the
// Linux and Windows builds did not see the same quaternions.
inline Quat BitSource::UnitQuat() {
  const Quat q{Ordinary(), Ordinary(), Ordinary(), Ordinary()};
  const float k = 1.0f / std::sqrt((q.x * q.x + q.y * q.y) + (q.z * q.z + q.w * q.w));
  return {q.x * k, q.y * k, q.z * k, q.w * k};
}

}  // namespace gk::test
