// Look rotations: the rotation facing along forward with a given up.
// LookRotationOnPlane flattens forward onto the plane perpendicular to up (so
// a forward tilted towards up only turns about up); LookRotationOrthoUp keeps
// forward and replaces up by its part perpendicular to forward. Their Alt
// entries are bound to these same routines by the entry table. Neither
// re-normalises the adjusted direction, and neither guards against a zero
// or parallel pair: those give NaN in all four components. Both inputs are
// read before out is written, so out may alias them.
#include "frame/routines.h"
#include "common/quat_ops.h"
#include "math/geometry/plane_ops.h"

GK_VARIANT_BEGIN

void LookRotationOnPlane(const Vec3* forward, const Vec3* up, Quat* out) {
  const Vec3 u = *up;
  *out = LookRotation(ProjectedOnPlane(*forward, u), u);
}

void LookRotationOrthoUp(const Vec3* forward, const Vec3* up, Quat* out) {
  const Vec3 f = *forward;
  *out = LookRotation(f, DoubleCrossProduct(f, *up));
}

GK_VARIANT_END
