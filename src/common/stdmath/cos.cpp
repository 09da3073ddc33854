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

}  // namespace

float Cos(float x) {
  const uint32_t absBits = BitsOf(x) & 0x7FFFFFFFu;
  if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
  if (absBits < kCosIsOneBits) return 1.0f;
  const QuarterTurns reduced = ReduceQuarterTurns(absBits);
  // Quadrants 1 and 3 take the sine, 1 and 2 negate.
  const uint32_t cosine = ~reduced.quadrant & 1;
  const double y = FlipSignIf(SinOrCosKernel(reduced.r, cosine), (reduced.quadrant + 1) << 30);
  return RoundCorrectly(y, absBits, kCosHardCases);
}

GK_VARIANT_END
