// Vector formulas behind the projection and double-cross entries, shared
// with the look rotations that are built on them.
#pragma once

#include "common/vector_ops.h"

GK_VARIANT_BEGIN

// Squared normal lengths below 2^-23 (0x34000000) leave the vector as it is.
inline constexpr float kMinPlaneNormalSquared = 1.1920929e-7f;

// v minus its component along n; n need not have unit length. Per component
// the product n.i d is formed first and then divided by the squared length.
// The guard is strict and false for NaN, so a NaN length projects (NaN out).
inline Vec3 ProjectedOnPlane(const Vec3& v, const Vec3& n) {
  const float ls = Dot3(n, n);
  if (ls < kMinPlaneNormalSquared) return v;
  const float d = Dot3(n, v);
  return {v.x - (n.x * d) / ls, v.y - (n.y * d) / ls, v.z - (n.z * d) / ls};
}

// Cross(Cross(a, b), a): the part of b perpendicular to a, scaled by |a|^2.
inline Vec3 DoubleCrossProduct(const Vec3& a, const Vec3& b) { return Cross(Cross(a, b), a); }

GK_VARIANT_END
