// The double cross product and the component-wise product, each also
// exported as an Alt entry that the entry table binds to the same routine.
// Inputs are read before out is written, so out may alias them.
#include "frame/routines.h"
#include "math/geometry/plane_ops.h"

GK_VARIANT_BEGIN

void DoubleCross(const Vec3* a, const Vec3* b, Vec3* out) { *out = DoubleCrossProduct(*a, *b); }

void ComponentProduct(const Vec3* a, const Vec3* b, Vec3* out) { *out = Mul(*a, *b); }

GK_VARIANT_END
