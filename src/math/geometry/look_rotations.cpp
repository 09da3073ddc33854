// Look rotations: the rotation facing along forward with a given up. The
// OnPlane pair flattens forward onto the plane perpendicular to up (so a
// forward tilted towards up only turns about up); the OrthoUp pair keeps
// forward and replaces up by its part perpendicular to forward. Neither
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

void LookRotationOnPlaneAlt(const Vec3* forward, const Vec3* up, Quat* out) { LookRotationOnPlane(forward, up, out); }

void LookRotationOrthoUp(const Vec3* forward, const Vec3* up, Quat* out) {
  const Vec3 f = *forward;
  *out = LookRotation(f, DoubleCrossProduct(f, *up));
}

void LookRotationOrthoUpAlt(const Vec3* forward, const Vec3* up, Quat* out) { LookRotationOrthoUp(forward, up, out); }

GK_VARIANT_END
