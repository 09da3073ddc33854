// Correctly rounded single-precision cosine. cos is even, so the reduction,
// the kernels and the hard-case list work on |x|; NaN in gives a quiet NaN,
// cos(+-inf) is NaN.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"
#include "common/stdmath/trig_kernels.h"
#include "common/stdmath/trig_reduction.h"

GK_VARIANT_BEGIN

namespace {

// |x| (bit pattern) -> correctly rounded cos|x| where the fast path is
// undecided and would round the wrong way.
constexpr HardCase kCosHardCases[] = {
    {0x5F18B878u, 0x3F7F14BBu},  // 1.10046776e+19 -> 0.996410072
    {0x6115CB11u, 0x3F78142Fu},  // 1.72699834e+20 -> 0.969057977
    {kHardCaseSentinel, 0},
};

// Below 2^-12, 1 - cos x < 2^-25: 1 is the nearest float.
constexpr uint32_t kCosIsOneBits = 0x39800000u;

// The result from the reduced argument; bits is the pattern of x.
inline float CosOfReduced(QuarterTurns reduced, uint32_t bits) {
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  // Quadrants 1 and 3 take the sine; quadrants 1 and 2 are negative.
  const uint32_t cosine = ~reduced.quadrant & 1;
  const double y = SinOrCosKernel(reduced.r, cosine) * trig_detail::kQuadrantSigns[(reduced.quadrant + 1) & 3];
  return RoundCorrectly(y, absBits, kCosHardCases);
}

[[gnu::noinline]] float CosOfHuge(uint32_t bits) {
  return CosOfReduced(ReduceHugeArgument(bits & 0x7FFFFFFFu), bits);
}

}  // namespace

float Cos(float x) {
  const uint32_t bits = BitsOf(x);
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
  if (absBits < kCosIsOneBits) return 1.0f;
  if (absBits >= trig_detail::kHugeBits) return CosOfHuge(bits);
  return CosOfReduced(ReduceModerateOrSmall(absBits), bits);
}

GK_VARIANT_END
