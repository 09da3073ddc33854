// A requested extent limited to the full extent and to a floor of 0.125,
// the span it covers and the offset that leaves along an axis.
#include "common/scalar.h"
#include "common/vector_ops.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

namespace {

// The smallest extent ever written; it wins over a smaller fullExtent.
constexpr float kMinExtent = 0.125f;

}  // namespace

void ClampedExtentOffset(float fraction, float fullExtent, float requestedExtent, const Vec3* axis, Vec3* offset,
                         float* span, float* extent) {
  // Upper bound first: a NaN fullExtent lets the request through, a NaN
  // request gives fullExtent.
  float m = MinIgnoringNaN(requestedExtent, fullExtent);
  // Then the floor, which also replaces a NaN.
  m = m > kMinExtent ? m : kMinExtent;
  *extent = m;
  const float s = (m + fullExtent) * fraction;
  *span = s;
  *offset = Scale(*axis, fullExtent - s);
}

GK_VARIANT_END
