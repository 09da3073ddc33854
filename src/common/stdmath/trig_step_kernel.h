// sin(k pi/32 + r) in double precision for |r| <= pi/64 plus a sliver, the
// kernel of Sin and Cos after the reduction by pi/32 steps: with S and C
// the sine and cosine of k pi/32 (a table of 64 rows) and z = r^2,
//   sin(k pi/32 + r) = S cos r + C sin r
//                    = (S + C r) + z (S c1 + C r s1) + z^2 (S c2 + C r s2)
//                                + z^3 (S c3 + C r s3)
// where 1 + z (c1 + c2 z + c3 z^2) fits cos r and r + r z (s1 + s2 z + s3 z^2)
// fits sin r, with relative errors 2^-55.1 and 2^-58.3 (near-minimax,
// tools/mathcheck/gen_constants.py). The sum's roundings and the table's keep
// the result within about 2 units of 2^-53 of its magnitude. cos x is the
// same kernel 16 rows on (a quarter turn). Expanding the polynomials into
// powers of z shortens the chain of dependent operations after r.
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

struct StepRow {
  double sin;
  double cos;
};
// Built from the first quadrant, so that row 64 - j is the negation of row
// j in its sine and row 32 - j equals row j in its sine: the reduction's
// symmetry then carries through to the result bit for bit.
// {sin(j pi/32), cos(j pi/32)}
alignas(64) constexpr StepRow kStepRows[64] = {
    {0x0.0p+0, 0x1.0000000000000p+0},
    {0x1.917a6bc29b42cp-4, 0x1.fd88da3d12526p-1},
    {0x1.8f8b83c69a60bp-3, 0x1.f6297cff75cb0p-1},
    {0x1.294062ed59f06p-2, 0x1.e9f4156c62ddap-1},
    {0x1.87de2a6aea963p-2, 0x1.d906bcf328d46p-1},
    {0x1.e2b5d3806f63bp-2, 0x1.c38b2f180bdb1p-1},
    {0x1.1c73b39ae68c8p-1, 0x1.a9b66290ea1a3p-1},
    {0x1.44cf325091dd6p-1, 0x1.8bc806b151741p-1},
    {0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},
    {0x1.8bc806b151741p-1, 0x1.44cf325091dd6p-1},
    {0x1.a9b66290ea1a3p-1, 0x1.1c73b39ae68c8p-1},
    {0x1.c38b2f180bdb1p-1, 0x1.e2b5d3806f63bp-2},
    {0x1.d906bcf328d46p-1, 0x1.87de2a6aea963p-2},
    {0x1.e9f4156c62ddap-1, 0x1.294062ed59f06p-2},
    {0x1.f6297cff75cb0p-1, 0x1.8f8b83c69a60bp-3},
    {0x1.fd88da3d12526p-1, 0x1.917a6bc29b42cp-4},
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.fd88da3d12526p-1, -0x1.917a6bc29b42cp-4},
    {0x1.f6297cff75cb0p-1, -0x1.8f8b83c69a60bp-3},
    {0x1.e9f4156c62ddap-1, -0x1.294062ed59f06p-2},
    {0x1.d906bcf328d46p-1, -0x1.87de2a6aea963p-2},
    {0x1.c38b2f180bdb1p-1, -0x1.e2b5d3806f63bp-2},
    {0x1.a9b66290ea1a3p-1, -0x1.1c73b39ae68c8p-1},
    {0x1.8bc806b151741p-1, -0x1.44cf325091dd6p-1},
    {0x1.6a09e667f3bcdp-1, -0x1.6a09e667f3bcdp-1},
    {0x1.44cf325091dd6p-1, -0x1.8bc806b151741p-1},
    {0x1.1c73b39ae68c8p-1, -0x1.a9b66290ea1a3p-1},
    {0x1.e2b5d3806f63bp-2, -0x1.c38b2f180bdb1p-1},
    {0x1.87de2a6aea963p-2, -0x1.d906bcf328d46p-1},
    {0x1.294062ed59f06p-2, -0x1.e9f4156c62ddap-1},
    {0x1.8f8b83c69a60bp-3, -0x1.f6297cff75cb0p-1},
    {0x1.917a6bc29b42cp-4, -0x1.fd88da3d12526p-1},
    {0x0.0p+0, -0x1.0000000000000p+0},
    {-0x1.917a6bc29b42cp-4, -0x1.fd88da3d12526p-1},
    {-0x1.8f8b83c69a60bp-3, -0x1.f6297cff75cb0p-1},
    {-0x1.294062ed59f06p-2, -0x1.e9f4156c62ddap-1},
    {-0x1.87de2a6aea963p-2, -0x1.d906bcf328d46p-1},
    {-0x1.e2b5d3806f63bp-2, -0x1.c38b2f180bdb1p-1},
    {-0x1.1c73b39ae68c8p-1, -0x1.a9b66290ea1a3p-1},
    {-0x1.44cf325091dd6p-1, -0x1.8bc806b151741p-1},
    {-0x1.6a09e667f3bcdp-1, -0x1.6a09e667f3bcdp-1},
    {-0x1.8bc806b151741p-1, -0x1.44cf325091dd6p-1},
    {-0x1.a9b66290ea1a3p-1, -0x1.1c73b39ae68c8p-1},
    {-0x1.c38b2f180bdb1p-1, -0x1.e2b5d3806f63bp-2},
    {-0x1.d906bcf328d46p-1, -0x1.87de2a6aea963p-2},
    {-0x1.e9f4156c62ddap-1, -0x1.294062ed59f06p-2},
    {-0x1.f6297cff75cb0p-1, -0x1.8f8b83c69a60bp-3},
    {-0x1.fd88da3d12526p-1, -0x1.917a6bc29b42cp-4},
    {-0x1.0000000000000p+0, 0x0.0p+0},
    {-0x1.fd88da3d12526p-1, 0x1.917a6bc29b42cp-4},
    {-0x1.f6297cff75cb0p-1, 0x1.8f8b83c69a60bp-3},
    {-0x1.e9f4156c62ddap-1, 0x1.294062ed59f06p-2},
    {-0x1.d906bcf328d46p-1, 0x1.87de2a6aea963p-2},
    {-0x1.c38b2f180bdb1p-1, 0x1.e2b5d3806f63bp-2},
    {-0x1.a9b66290ea1a3p-1, 0x1.1c73b39ae68c8p-1},
    {-0x1.8bc806b151741p-1, 0x1.44cf325091dd6p-1},
    {-0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},
    {-0x1.44cf325091dd6p-1, 0x1.8bc806b151741p-1},
    {-0x1.1c73b39ae68c8p-1, 0x1.a9b66290ea1a3p-1},
    {-0x1.e2b5d3806f63bp-2, 0x1.c38b2f180bdb1p-1},
    {-0x1.87de2a6aea963p-2, 0x1.d906bcf328d46p-1},
    {-0x1.294062ed59f06p-2, 0x1.e9f4156c62ddap-1},
    {-0x1.8f8b83c69a60bp-3, 0x1.f6297cff75cb0p-1},
    {-0x1.917a6bc29b42cp-4, 0x1.fd88da3d12526p-1},
};
constexpr uint32_t kCosineRowOffset = 16;
}  // namespace trig_detail

// sin(k pi/32 + r); only the low 6 bits of k count.
inline double SinOfSteps(uint32_t k, double r) {
  using namespace trig_detail;
  const StepRow& row = kStepRows[k & 63];
  const double s = row.sin;
  const double cr = row.cos * r;
  const double z = r * r;
  const double z2 = z * z;
  const double z3 = z2 * z;
  const double t1 = s * kCosStepTail0 + cr * kSinStepTail0;
  const double t2 = s * kCosStepTail1 + cr * kSinStepTail1;
  const double t3 = s * kCosStepTail2 + cr * kSinStepTail2;
  return (s + cr) + ((z * t1 + z2 * t2) + z3 * t3);
}

GK_VARIANT_END
