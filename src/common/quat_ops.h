// Quaternion formulas shared by many routines, each with its exact order of
// operations. Quaternions are (x, y, z, w) with w the scalar part and are
// used as given: nothing here normalises an input.
#pragma once

#include "common/angle_units.h"
#include "common/scalar.h"
#include "common/stdmath/stdmath.h"
#include "common/vector_ops.h"
#include "gamekernels/types.h"

GK_VARIANT_BEGIN

// (a.x b.x + a.y b.y) + (a.z b.z + a.w b.w)
inline float Dot4(const Quat& a, const Quat& b) { return (a.x * b.x + a.y * b.y) + (a.z * b.z + a.w * b.w); }

// v turned by q: t = 2 Cross(u, v), e = Cross(u, t), result e + (w t + v),
// with u the vector part. For q = (0, 0, 0, w) the result is v for any finite w.
inline Vec3 QuatRotate(const Quat& q, const Vec3& v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 c = Cross(u, v);
  const Vec3 t{c.x + c.x, c.y + c.y, c.z + c.z};
  const Vec3 e = Cross(u, t);
  return {e.x + (q.w * t.x + v.x), e.y + (q.w * t.y + v.y), e.z + (q.w * t.z + v.z)};
}

// The conjugate divided by the squared length: the true inverse also for a
// non-unit q. A zero q gives an infinite k and NaN or infinite components.
inline Quat QuatInverse(const Quat& q) {
  const float k = 1.0f / Dot4(q, q);
  const float minusK = -k;
  return {minusK * q.x, minusK * q.y, minusK * q.z, k * q.w};
}

// The Hamilton product r b (b applied first, then r).
inline Quat QuatMul(const Quat& r, const Quat& b) {
  return {
      ((b.z * r.y + b.w * r.x) + r.w * b.x) - b.y * r.z,
      ((b.x * r.z + b.w * r.y) + r.w * b.y) - b.z * r.x,
      ((b.y * r.x + b.w * r.z) + r.w * b.z) - b.x * r.y,
      (-(b.y * r.y + b.x * r.x) + r.w * b.w) - b.z * r.z,
  };
}

// The rotation taking the local x, y, z axes to the columns r, v, f. Only two
// sign tests (of the sign bits of r.x and of T) pick which component carries
// the trace; there is no division by a component, and the result is
// normalised at the end.
inline Quat QuatFromBasis(const Vec3& r, const Vec3& v, const Vec3& f) {
  const bool s1 = SignBit(r.x);
  const float t = v.y + (s1 ? FlipSign(f.z) : f.z);
  const bool s2 = SignBit(t);
  const float tr = Abs(r.x) + 1.0f;
  const float a[4] = {tr, r.y, f.x, v.z};
  float b[4] = {t, v.x, r.z, f.y};
  if (s2) b[0] = FlipSign(b[0]);
  if (s1 == s2) b[1] = FlipSign(b[1]);
  if (!s2) b[2] = FlipSign(b[2]);
  if (!s1) b[3] = FlipSign(b[3]);
  float p[4] = {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
  if (s1) {
    const float q[4] = {p[2], p[3], p[0], p[1]};
    for (int i = 0; i < 4; ++i) p[i] = q[i];
  }
  if (!s2) {
    const float q[4] = {p[3], p[2], p[1], p[0]};
    for (int i = 0; i < 4; ++i) p[i] = q[i];
  }
  const float n = InverseSqrt((p[0] * p[0] + p[1] * p[1]) + (p[2] * p[2] + p[3] * p[3]));
  return {n * p[0], n * p[1], n * p[2], n * p[3]};
}

// The rotation facing along f with up u. f is not normalised: it enters the
// basis with its own length. No guard: f parallel to u, or a zero f or u,
// makes every component NaN.
inline Quat LookRotation(const Vec3& f, const Vec3& u) {
  const Vec3 c = Cross(u, f);
  const float k = InverseSqrt(Dot3(c, c));
  const Vec3 r{k * c.x, k * c.y, k * c.z};
  const Vec3 v = Cross(f, r);
  return QuatFromBasis(r, v, f);
}

// 0.999999 as a float (0x3F7FFFEF): rotations closer than this cosine are 0 degrees apart.
inline constexpr float kSameRotationCosine = 0.99999899f;

// The angle between two rotations in degrees, in [0, 180]; q and -q count
// as the same rotation. Never NaN: a NaN dot product gives 0. Named apart
// from the QuatAngleDegrees entry, which writes this value through a pointer.
inline float QuatAngleDegreesBetween(const Quat& a, const Quat& b) {
  float d = Abs(Dot4(a, b));
  d = d < 1.0f ? d : 1.0f;
  if (d > kSameRotationCosine) return 0.0f;
  return (2.0f * Acos(d)) * kDegreesPerRadian;
}

inline constexpr float kSlerpLinearCosine = 0.9995f;  // 0x3F7FDF3B

// Shortest-arc spherical interpolation from q0 (f = 0) to q1 (f = 1): q1 is
// negated when the dot product is negative. At cosines of 0.9995 or more (or
// NaN) it falls back to the normalised straight blend, with no guard against
// a zero length. f is never clamped.
inline Quat QuatSlerp(const Quat& q0, const Quat& q1In, float f) {
  Quat q1 = q1In;
  const float d = Dot4(q0, q1);
  float c = d;
  if (d < 0.0f) {
    q1 = {-q1.x, -q1.y, -q1.z, -q1.w};
    c = -d;
  }
  if (c < kSlerpLinearCosine) {
    const float theta = Acos(c);
    const float k = 1.0f / Sqrt(1.0f - c * c);
    const float w0 = Sin((1.0f - f) * theta) * k;
    const float w1 = Sin(f * theta) * k;
    return {q0.x * w0 + q1.x * w1, q0.y * w0 + q1.y * w1, q0.z * w0 + q1.z * w1, q0.w * w0 + q1.w * w1};
  }
  const Quat r{(q1.x - q0.x) * f + q0.x, (q1.y - q0.y) * f + q0.y, (q1.z - q0.z) * f + q0.z,
               (q1.w - q0.w) * f + q0.w};
  const float n = (r.x * r.x + r.y * r.y) + (r.z * r.z + r.w * r.w);
  const float s = 1.0f / Sqrt(n);
  return {r.x * s, r.y * s, r.z * s, r.w * s};
}

GK_VARIANT_END
