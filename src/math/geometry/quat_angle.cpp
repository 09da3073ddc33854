// The angle between two rotations in degrees, in [0, 180]. Never NaN: a NaN
// component gives 0. Inputs are read before out is written.
#include "frame/routines.h"
#include "common/quat_ops.h"

GK_VARIANT_BEGIN

void QuatAngleDegrees(const Quat* a, const Quat* b, float* out) { *out = QuatAngleDegreesBetween(*a, *b); }

GK_VARIANT_END
