// sin(k pi/32 + r) in double precision for |r| <= pi/64 plus a sliver, the
// kernel of Sin and Cos after the reduction by pi/32 steps. With S and C the
// sine and cosine of k pi/32 (from a table) and z = r^2,
//   sin(k pi/32 + r) = S cos r + C sin r = (S + C r) + z (S Q(z) + C r P(z))
// where 1 + z Q(z) fits cos r and r + r z P(z) fits sin r, both quadratics,
// with relative errors 2^-55.1 and 2^-58.3 (near-minimax,
// tools/mathcheck/gen_constants.py). With the roundings of the sums and of
// the table the result stays within 3.2 units of 2^-53 of its magnitude
// (measured on every seventh float below 256), far inside the rounding
// test's window of 64 units in the last place.
// cos x is the same kernel a quarter turn (16 table entries) on.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN

namespace trig_detail {
// SinStepTail: max fit error 2^-49.6
constexpr double kSinStepTail0 = -0x1.555555555552ap-3;
constexpr double kSinStepTail1 = 0x1.1111110c1e618p-7;
constexpr double kSinStepTail2 = -0x1.a014a8afc4580p-13;

// CosStepTail: max fit error 2^-46.4
constexpr double kCosStepTail0 = -0x1.fffffffffff3dp-2;
constexpr double kCosStepTail1 = 0x1.5555554a334f7p-5;
constexpr double kCosStepTail2 = -0x1.6c10bd5fdf1efp-10;

// Built from the first quadrant, so that entry 64 - j is the negation of
// entry j and entry 32 - j equals entry j: the reduction's symmetry then
// carries through to the result bit for bit. 96 entries so that
// k mod 64 + 16 and + 32 need no second wrap.
// sin(j pi/32)
alignas(64) constexpr double kStepSines[96] = {
    0x0.0p+0, 0x1.917a6bc29b42cp-4, 0x1.8f8b83c69a60bp-3, 0x1.294062ed59f06p-2,
    0x1.87de2a6aea963p-2, 0x1.e2b5d3806f63bp-2, 0x1.1c73b39ae68c8p-1, 0x1.44cf325091dd6p-1,
    0x1.6a09e667f3bcdp-1, 0x1.8bc806b151741p-1, 0x1.a9b66290ea1a3p-1, 0x1.c38b2f180bdb1p-1,
    0x1.d906bcf328d46p-1, 0x1.e9f4156c62ddap-1, 0x1.f6297cff75cb0p-1, 0x1.fd88da3d12526p-1,
    0x1.0000000000000p+0, 0x1.fd88da3d12526p-1, 0x1.f6297cff75cb0p-1, 0x1.e9f4156c62ddap-1,
    0x1.d906bcf328d46p-1, 0x1.c38b2f180bdb1p-1, 0x1.a9b66290ea1a3p-1, 0x1.8bc806b151741p-1,
    0x1.6a09e667f3bcdp-1, 0x1.44cf325091dd6p-1, 0x1.1c73b39ae68c8p-1, 0x1.e2b5d3806f63bp-2,
    0x1.87de2a6aea963p-2, 0x1.294062ed59f06p-2, 0x1.8f8b83c69a60bp-3, 0x1.917a6bc29b42cp-4,
    0x0.0p+0, -0x1.917a6bc29b42cp-4, -0x1.8f8b83c69a60bp-3, -0x1.294062ed59f06p-2,
    -0x1.87de2a6aea963p-2, -0x1.e2b5d3806f63bp-2, -0x1.1c73b39ae68c8p-1, -0x1.44cf325091dd6p-1,
    -0x1.6a09e667f3bcdp-1, -0x1.8bc806b151741p-1, -0x1.a9b66290ea1a3p-1, -0x1.c38b2f180bdb1p-1,
    -0x1.d906bcf328d46p-1, -0x1.e9f4156c62ddap-1, -0x1.f6297cff75cb0p-1, -0x1.fd88da3d12526p-1,
    -0x1.0000000000000p+0, -0x1.fd88da3d12526p-1, -0x1.f6297cff75cb0p-1, -0x1.e9f4156c62ddap-1,
    -0x1.d906bcf328d46p-1, -0x1.c38b2f180bdb1p-1, -0x1.a9b66290ea1a3p-1, -0x1.8bc806b151741p-1,
    -0x1.6a09e667f3bcdp-1, -0x1.44cf325091dd6p-1, -0x1.1c73b39ae68c8p-1, -0x1.e2b5d3806f63bp-2,
    -0x1.87de2a6aea963p-2, -0x1.294062ed59f06p-2, -0x1.8f8b83c69a60bp-3, -0x1.917a6bc29b42cp-4,
    0x0.0p+0, 0x1.917a6bc29b42cp-4, 0x1.8f8b83c69a60bp-3, 0x1.294062ed59f06p-2,
    0x1.87de2a6aea963p-2, 0x1.e2b5d3806f63bp-2, 0x1.1c73b39ae68c8p-1, 0x1.44cf325091dd6p-1,
    0x1.6a09e667f3bcdp-1, 0x1.8bc806b151741p-1, 0x1.a9b66290ea1a3p-1, 0x1.c38b2f180bdb1p-1,
    0x1.d906bcf328d46p-1, 0x1.e9f4156c62ddap-1, 0x1.f6297cff75cb0p-1, 0x1.fd88da3d12526p-1,
    0x1.0000000000000p+0, 0x1.fd88da3d12526p-1, 0x1.f6297cff75cb0p-1, 0x1.e9f4156c62ddap-1,
    0x1.d906bcf328d46p-1, 0x1.c38b2f180bdb1p-1, 0x1.a9b66290ea1a3p-1, 0x1.8bc806b151741p-1,
    0x1.6a09e667f3bcdp-1, 0x1.44cf325091dd6p-1, 0x1.1c73b39ae68c8p-1, 0x1.e2b5d3806f63bp-2,
    0x1.87de2a6aea963p-2, 0x1.294062ed59f06p-2, 0x1.8f8b83c69a60bp-3, 0x1.917a6bc29b42cp-4,
};
}  // namespace trig_detail

// Row j of the table: sin(j pi/32) at j, cos(j pi/32) at j + 16; j is
// k mod 64 plus 16 per quarter turn.
// On k's bits (uint32_t) or on a vector of them (the lane forms).
template <class U>
inline U StepRow(U k, uint32_t quarterTurns) {
  return (k & 63) + 16 * quarterTurns;
}

// S cos r + C sin r from the row's S = sin and C = cos, on a double or a
// vector of them (the lane forms), one formula for both.
template <class D>
inline D StepSum(D s, D c, D r) {
  using namespace trig_detail;
  const D cr = c * r;
  const D z = r * r;
  const D z2 = z * z;
  const D q = (kCosStepTail0 + z * kCosStepTail1) + z2 * kCosStepTail2;
  const D p = (kSinStepTail0 + z * kSinStepTail1) + z2 * kSinStepTail2;
  return (s + cr) + z * (s * q + cr * p);
}

// sin(k pi/32 + r + quarterTurns pi/2); only the low 6 bits of k count.
// quarterTurns is 0 for the sine, 1 for the cosine.
inline double SinOfSteps(uint32_t k, double r, uint32_t quarterTurns) {
  using namespace trig_detail;
  const double* row = kStepSines + StepRow(k, quarterTurns);
  return StepSum(row[0], row[16], r);
}

GK_VARIANT_END
