// Points on quadratic and cubic Bezier curves, and the degree elevation of a
// quadratic curve's control points to the equivalent cubic ones. The
// parameter t is never clamped: values outside [0, 1] extrapolate along the
// same polynomial. Every input is read before the output is written, so an
// output may share storage with an input.
#include "common/vector_ops.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

namespace {

// 2/3 rounded to single precision (0x3F2AAAAB).
constexpr float kTwoThirds = 0.6666667f;

}  // namespace

void QuadraticBezierPoint(const Vec3* p0, const Vec3* p1, const Vec3* p2, float t, Vec3* out) {
  const float u = 1.0f - t;
  const float b0 = u * u;
  const float b1 = (u + u) * t;
  const float b2 = t * t;
  *out = Add(Add(Scale(*p0, b0), Scale(*p1, b1)), Scale(*p2, b2));
}

void CubicBezierPoint(const Vec3* p0, const Vec3* p1, const Vec3* p2, const Vec3* p3, float t, Vec3* out) {
  const float u = 1.0f - t;
  const float uu = u * u;
  const float tt = t * t;
  const float b0 = u * uu;
  const float b1 = (uu * 3.0f) * t;
  const float b2 = (u * 3.0f) * tt;
  const float b3 = tt * t;
  *out = Add(Add(Add(Scale(*p0, b0), Scale(*p1, b1)), Scale(*p2, b2)), Scale(*p3, b3));
}

// The cubic's inner controls lie two thirds of the way from each end point
// towards the quadratic's middle control. Written in the order c0, c1, c2, c3.
void QuadraticToCubicControls(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* c0, Vec3* c1, Vec3* c2,
                              Vec3* c3) {
  const Vec3 a = *p0;
  const Vec3 m = *p1;
  const Vec3 b = *p2;
  *c0 = a;
  *c1 = Add(a, Scale(Sub(m, a), kTwoThirds));
  *c2 = Add(b, Scale(Sub(m, b), kTwoThirds));
  *c3 = b;
}

GK_VARIANT_END
