// Correctly rounded single-precision arc cosine: the double-precision core,
// rounded once. NaN in gives a quiet NaN, |x| > 1 gives NaN, acos(1) = +0.
#include "common/stdmath/acos_core.h"
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

namespace {

// x (bit pattern) -> correctly rounded acos(x) where the core is undecided
// and would round the wrong way.
constexpr HardCase kAcosHardCases[] = {
    {0x328885A3u, 0x3FC90FDBu},  // 1.58932547e-08 -> 1.57079637
    {0x39826222u, 0x3FC907B5u},  // 0.000248686469 -> 1.5705477
    {kHardCaseSentinel, 0},
};

}  // namespace

float Acos(float x) {
  const uint32_t bits = BitsOf(x);
  if ((bits & 0x7FFFFFFFu) > 0x3F800000u) {
    if (x != x) return x + x;
    return (x - x) / (x - x);  // |x| > 1: 0 / 0 or inf - inf, NaN
  }
  return RoundCorrectly(AcosCore<false>(static_cast<double>(x)), bits, kAcosHardCases);
}

GK_VARIANT_END
