// Shaped easing: one curve whose shape is picked by a continuous parameter,
// and the point move built on it.
#include "frame/routines.h"

#include "common/scalar.h"
#include "common/vector_ops.h"
#include "math/easing/eased_step.h"

GK_VARIANT_BEGIN

namespace {

// 1/90 as a float (0x3C360B61): one unit of the shape coordinate. The
// coordinate is shape divided by it (a true division, not shape times 90).
constexpr float kShapeUnit = 0.011111111f;

}  // namespace

// Shape coordinate k = shape / (1/90): k <= 0 is a step at t = 1, k = 1 is
// t, k = 2 is 2t - t^2, k >= 3 is 2t - t^2 + (t - t^2)^2, blending linearly
// in between. A NaN shape makes every weight 1 (the k >= 3 curve).
float ShapedEase(float t, float shape) {
  if (t >= 1.0f) return 1.0f;
  if (t <= 0.0f) return 0.0f;
  const float k = shape / kShapeUnit;
  const float linearWeight = ClampToUnitInterval(k);
  const float quadraticWeight = ClampToUnitInterval(k - 1.0f);
  const float quarticWeight = ClampToUnitInterval(k - 2.0f);
  const float u = t - t * t;
  return (linearWeight * t + quadraticWeight * u) + quarticWeight * (u * u);
}

// result may be from or to: both are copied before it is written.
Vec3* EasedMoveTowards(const Vec3* from, const Vec3* to, float shape, float range, Vec3* result) {
  const Vec3 start = *from;
  const Vec3 goal = *to;
  const Vec3 moved = EasedPositionStep(start, goal, shape, range);
  *result = moved;
  return result;
}

GK_VARIANT_END
