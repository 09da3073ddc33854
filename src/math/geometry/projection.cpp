// Projection of a vector onto the plane through the origin perpendicular to
// a normal; ProjectOnPlaneAlt is the same routine (an alias row in the entry
// table). out may share storage with an input, since both inputs are read
// before it is written.
#include "frame/routines.h"
#include "math/geometry/plane_ops.h"

GK_VARIANT_BEGIN

void ProjectOnPlane(const Vec3* vector, const Vec3* normal, Vec3* out) { *out = ProjectedOnPlane(*vector, *normal); }

GK_VARIANT_END
