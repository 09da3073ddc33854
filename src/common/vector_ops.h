// Vec3 formulas shared by many routines. Each is written with its exact
// order of operations: one rounded operation at a time, as the comments say.
#pragma once

#include "common/scalar.h"
#include "gamekernels/types.h"

GK_VARIANT_BEGIN

inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Each component times the same scalar.
inline Vec3 Scale(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
// Component-wise product.
inline Vec3 Mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// (a.x b.x + a.y b.y) + a.z b.z
inline float Dot3(const Vec3& a, const Vec3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

// Per component the two products, then their difference.
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// ((b - a) f) + a per component; f is never clamped.
inline Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float f) {
  return {(b.x - a.x) * f + a.x, (b.y - a.y) * f + a.y, (b.z - a.z) * f + a.z};
}

GK_VARIANT_END
