// Double-precision arc cosine within 0.8 ulp. NaN in gives a quiet NaN,
// |x| > 1 gives NaN, acos(1) = +0.
// The bound is sampled (gk_mathcheck acosd): worst 0.784 ulp over 2^26
// seeded inputs dense near +-1/2 and +-1, 0.778 over 2.4 billion; without the
// square root's correction the same samples reach 1.145 ulp.
#include "common/stdmath/acos_core.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

double AcosDouble(double x) {
  if (x != x) return x + x;
  if (!(x >= -1.0 && x <= 1.0)) return (x - x) / (x - x);  // 0 / 0 or inf - inf
  return AcosCore<true>(x);
}

GK_VARIANT_END
