// Distances between points and lines. Every input is read before the first
// output is written, so outputs may share storage with inputs.
#include "frame/routines.h"
#include "common/vector_ops.h"

GK_VARIANT_BEGIN

// The distance of b from the line through a along direction; direction is
// used as given, so the result is a distance only for a unit direction.
// Symmetric in a and b to the bit: swapping them negates v, t and w exactly.
void PointLineDistance(const Vec3* a, const Vec3* b, const Vec3* direction, float* out) {
  const Vec3 dir = *direction;
  const Vec3 v = Sub(*b, *a);
  const float t = Dot3(v, dir);
  const Vec3 w = Sub(v, Scale(dir, t));
  *out = Sqrt(Dot3(w, w));
}

// Unit direction (each component divided by the distance, not multiplied by
// a reciprocal), squared distance and distance from `from` to `to`. Equal
// points give distances 0 and a NaN direction (0/0).
void DirectionAndDistance(const Vec3* from, const Vec3* to, Vec3* direction, float* sqrDistance, float* distance) {
  const Vec3 v = Sub(*to, *from);
  const float s = Dot3(v, v);
  const float r = Sqrt(s);
  *sqrDistance = s;
  *distance = r;
  *direction = {v.x / r, v.y / r, v.z / r};
}

GK_VARIANT_END
