// Payne-Hanek reduction of huge single-precision arguments. With
// x = m * 2^s (m the 24-bit significand), x * 2/pi mod 4 needs only the bits
// of 2/pi from weight 2^(1-s) down: the ones above give multiples of 4. A
// 128-bit window of them times m leaves 2 bits of quadrant and 126 bits of
// fraction, with a truncation error below 2^-102 of a quarter turn; the
// fraction of every float is far larger than that (above 2^-40). Finer steps
// (pi/2 >> kStepLog2) take kStepLog2 more bits of the product as k.
#include "common/stdmath/trig_reduction.h"

#include "common/stdmath/double_bits.h"
#include "common/stdmath/half_pi.h"

GK_VARIANT_BEGIN

namespace {

using uint128 = unsigned __int128;

// Bits of 2/pi, most significant first, after 8 zero bits: table bit j is the
// bit of weight 2^(7-j).
constexpr uint64_t kTwoOverPiBits[5] = {0x00A2F9836E4E4415u, 0x29FC2757D1F534DDu, 0xC0DB6295993C4390u,
                                        0x41FE5163ABDEBBC5u, 0x61B7246E3A424DD2u};

inline int LeadingZeros128(uint128 v) {
  const uint64_t hi = static_cast<uint64_t>(v >> 64);
  return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<uint64_t>(v));
}

}  // namespace

template <int kStepLog2>
ReducedArgument ReduceHugeArgument(uint32_t absBits) {
  const int s = static_cast<int>(absBits >> 23) - 150;  // x = m * 2^s, s in [-4, 104]
  const uint64_t m = (absBits & 0x007FFFFFu) | 0x00800000u;
  // The window starts at the bit of 2/pi of weight 2^(1-s): table bit s+6.
  const int first = s + 6;
  const int word = first >> 6;
  const int shift = first & 63;
  const uint64_t w0 = kTwoOverPiBits[word];
  const uint64_t w1 = kTwoOverPiBits[word + 1];
  const uint64_t w2 = kTwoOverPiBits[word + 2];
  const uint128 window = ((static_cast<uint128>(w0) << 64 | w1) << shift) | ((w2 >> 1) >> (63 - shift));
  // m * window mod 2^128 is x * 2/pi mod 4 in units of 2^-126.
  const uint128 product = static_cast<uint128>(m) * window;
  constexpr int kIndexBits = 2 + kStepLog2;
  const uint128 fraction = product << kIndexBits;  // units of 2^-128 of a step
  // Round to the nearest step: a fraction of one half or more counts as the
  // next step with a negative remainder.
  const uint32_t k = static_cast<uint32_t>(product >> (128 - kIndexBits)) + static_cast<uint32_t>(fraction >> 127);
  // |fraction| and the sign without a branch: the sign is as often set as
  // clear, so a branch would be mispredicted half the time.
  const uint64_t negative = static_cast<uint64_t>(fraction >> 127);
  const uint128 signMask = 0 - static_cast<uint128>(negative);
  const uint128 magnitude = (fraction ^ signMask) - signMask;
  if (magnitude == 0) return {0.0, k};
  const int zeros = LeadingZeros128(magnitude);
  const uint64_t top = static_cast<uint64_t>((magnitude << zeros) >> 64);  // bit 63 set
  // top / 2^64 * 2^-zeros steps, and a step is 2^-kStepLog2 quarter turns;
  // converting 63 bits rounds once.
  const double turns = static_cast<double>(static_cast<int64_t>(top >> 1)) *
                       __builtin_bit_cast(double, static_cast<uint64_t>(1023 - 63 - zeros - kStepLog2) << 52);
  const double r = turns * kHalfPiHi + turns * kHalfPiLo;
  return {FlipSignIf(r, static_cast<uint32_t>(negative) << 31), k};  // -r when negative
}

template ReducedArgument ReduceHugeArgument<0>(uint32_t absBits);
template ReducedArgument ReduceHugeArgument<trig_detail::kStepLog2>(uint32_t absBits);

GK_VARIANT_END
