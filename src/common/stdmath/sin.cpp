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

}  // namespace

float Sin(float x) {
  const uint32_t bits = BitsOf(x);
  const uint32_t absBits = bits & 0x7FFFFFFFu;
  if (absBits >= 0x7F800000u) return x - x;  // inf - inf and NaN - NaN are NaN
  if (absBits < kSinIsIdentityBits) return x;
  const QuarterTurns reduced = ReduceQuarterTurns(absBits);
  // Quadrants 1 and 3 take the cosine, 2 and 3 negate.
  const double y = FlipSignIf(SinOrCosKernel(reduced.r, reduced.quadrant & 1), reduced.quadrant << 30);
  const float result = RoundCorrectly(y, absBits, kSinHardCases);
  return FloatOf(BitsOf(result) ^ (bits & 0x80000000u));
}

GK_VARIANT_END
