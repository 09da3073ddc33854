// Double-precision arc cosine within 1 ulp. NaN in gives a quiet NaN,
// |x| > 1 gives NaN, acos(1) = +0.
#include "common/stdmath/acos_core.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

double AcosDouble(double x) {
  if (x != x) return x + x;
  if (!(x >= -1.0 && x <= 1.0)) return (x - x) / (x - x);  // 0 / 0 or inf - inf
  return AcosCore<true>(x);
}

GK_VARIANT_END
