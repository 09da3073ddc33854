// Tolerance and range predicates between two points. Every comparison is
// strict and false with a NaN operand; that decides every boundary case
// (equal points with tolerance 0 are not within it, a distance equal to the
// radius is not within it nor beyond it).
#include "frame/routines.h"

#include "common/scalar.h"
#include "common/vector_ops.h"

GK_VARIANT_BEGIN

// tolerance > |a.i - b.i| on x, then y, then z; the first failure decides.
// WithinToleranceAlt is bound to this same routine by the entry table.
int32_t WithinTolerance(const Vec3* a, const Vec3* b, float tolerance) {
  if (!(tolerance > Abs(a->x - b->x))) return 0;
  if (!(tolerance > Abs(a->y - b->y))) return 0;
  if (!(tolerance > Abs(a->z - b->z))) return 0;
  return 1;
}

// radius^2 > |a - b|^2: no square root, so a negative radius acts as its
// magnitude.
int32_t WithinDistance(const Vec3* a, const Vec3* b, float radius) {
  const Vec3 d = Sub(*a, *b);
  return radius * radius > Dot3(d, d) ? 1 : 0;
}

// |b - a|^2 > R^2 with R = (radius1 - radius0) t + radius0 and
// t = numerator / denominator clamped to [0, 1], the upper clamp first so a
// NaN t (0 / 0) counts as 1.
int32_t BeyondInterpolatedRadius(const Vec3* a, const Vec3* b, float radius0, float radius1, float numerator,
                                 float denominator) {
  const Vec3 d = Sub(*b, *a);
  const float squaredDistance = Dot3(d, d);
  const float t = ClampToUnitInterval(numerator / denominator);
  const float radius = (radius1 - radius0) * t + radius0;
  return squaredDistance > radius * radius ? 1 : 0;
}

GK_VARIANT_END
