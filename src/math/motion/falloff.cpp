// Linear falloff weights, scaled: from the squared distance between two
// points, or from a value the caller measured. A zero range gives an
// infinite or NaN ratio and therefore the far-end weight.
#include "common/vector_ops.h"
#include "frame/routines.h"
#include "math/motion/falloff_weight.h"

GK_VARIANT_BEGIN

// Linear in the squared distance: the ratio reaches 1 where the squared
// distance equals squaredRange.
void PointFalloff(const Vec3* from, const Vec3* to, float squaredRange, float scale, float minValue, float maxValue,
                  float* out) {
  const Vec3 d = Sub(*to, *from);
  const float r = Dot3(d, d) / squaredRange;
  *out = FalloffWeight(r, minValue, maxValue) * scale;
}

void ValueFalloff(float scale, float value, float range, float minValue, float maxValue, float* out) {
  *out = FalloffWeight(value / range, minValue, maxValue) * scale;
}

GK_VARIANT_END
