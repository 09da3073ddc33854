// A digest of routine outputs, the same on every platform for the same bits:
// the Linux and the Windows builds compute it over the same seeded inputs
// and compare it with one recorded value. Every NaN counts as one value,
// since a NaN's payload and sign may differ between correct builds.
#pragma once

#include <bit>
#include <cstdint>

#include "gamekernels/types.h"

namespace gk::test {

class OutputDigest {
 public:
  void AddBits(uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001B3ull;
    }
  }
  void Add(float x) { AddBits(x != x ? 0x7FC00000u : std::bit_cast<uint32_t>(x)); }
  void Add(const Vec2& v) { Add(v.x), Add(v.y); }
  void Add(const Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(const Vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
  void Add(const Quat& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;  // FNV-1a
};

}  // namespace gk::test
