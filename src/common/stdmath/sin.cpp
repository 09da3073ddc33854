// Correctly rounded single-precision sine. sin(-x) = -sin(x), so the
// reduction, the kernels and the hard-case list work on |x|; NaN in gives a
// quiet NaN, sin(+-inf) is NaN, sin(-0) = -0.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"
#include "common/stdmath/trig_kernels.h"
#include "common/stdmath/trig_reduction.h"

GK_VARIANT_BEGIN

namespace {

// |x| (bit pattern) -> correctly rounded sin|x| where the fast path is
// undecided and would round the wrong way.
constexpr HardCase kSinHardCases[] = {
    {0x46199998u, 0xBEB1FA5Du},  // 9830.39844 -> -0.347613245
    {kHardCaseSentinel, 0},
};

// Below 2^-12, |sin x - x| < |x| * 2^-25.5: x itself is the nearest float.
constexpr uint32_t kSinIsIdentityBits = 0x39800000u;

// The result from the reduced argument; bits is the pattern of x.
inline float SinOfReduced(QuarterTurns reduced, uint32_t bits) {
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  // Quadrants 1 and 3 take the cosine; the sign comes from the quadrant
  // and the sign of x.
  const uint32_t sign = bits & 0x80000000u;
  const double y = SinOrCosKernel(reduced.r, reduced.quadrant & 1) *
                   trig_detail::kQuadrantSigns[(reduced.quadrant & 3) | (sign >> 29)];
  return RoundCorrectly(y, absBits, kSinHardCases, sign);
}

[[gnu::noinline]] float SinOfHuge(uint32_t bits) {
  return SinOfReduced(ReduceHugeArgument(bits & 0x7FFFFFFFu), bits);
}

}  // namespace

float Sin(float x) {
  const uint32_t bits = BitsOf(x);
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
  if (absBits < kSinIsIdentityBits) return x;
  if (absBits >= trig_detail::kHugeBits) return SinOfHuge(bits);
  return SinOfReduced(ReduceModerateOrSmall(absBits), bits);
}

GK_VARIANT_END
