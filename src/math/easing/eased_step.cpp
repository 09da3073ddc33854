// The position step shared by the eased point move and the eased pose follow.
#include "math/easing/eased_step.h"

#include "common/scalar.h"

GK_VARIANT_BEGIN

Vec3 EasedPositionStep(const Vec3& from, const Vec3& to, float shape, float range) {
  const Vec3 d = Sub(to, from);
  const float distance = Sqrt(Dot3(d, d));
  const float e = ShapedEase(distance / range, shape);
  return Add(from, Scale(d, e));
}

GK_VARIANT_END
