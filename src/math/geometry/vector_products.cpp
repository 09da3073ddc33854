// The double cross product and the component-wise product, each behind two
// entries. Inputs are read before out is written, so out may alias them.
#include "frame/routines.h"
#include "math/geometry/plane_ops.h"

GK_VARIANT_BEGIN

void DoubleCross(const Vec3* a, const Vec3* b, Vec3* out) { *out = DoubleCrossProduct(*a, *b); }

void DoubleCrossAlt(const Vec3* a, const Vec3* b, Vec3* out) { DoubleCross(a, b, out); }

void ComponentProduct(const Vec3* a, const Vec3* b, Vec3* out) { *out = Mul(*a, *b); }

void ComponentProductAlt(const Vec3* a, const Vec3* b, Vec3* out) { ComponentProduct(a, b, out); }

GK_VARIANT_END
