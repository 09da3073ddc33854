// Three-component scales changed within a lower and an upper limit vector:
// by how a span's length compares with a reference length, or by a step
// along a direction. Both write currentScale to out before anything else,
// so every early exit leaves out equal to currentScale.
#include "common/scalar.h"
#include "common/vector_ops.h"
#include "frame/routines.h"
#include "math/motion/scale_limit.h"

GK_VARIANT_BEGIN

// The new scale is always derived from baseScale: baseScale times
// (1 + e) while the current span is longer than the reference, divided by
// (1 + e) while it is shorter, with e the relative change times sensitivity
// less the dead zone. A change inside the dead zone (e < 0), equal spans or
// a NaN ratio leave currentScale.
void ScaleByLengthRatio(const Vec3* baseScale, const Vec3* currentScale, const Vec3* referenceSpan,
                        const Vec3* currentSpan, uint8_t clampToLimits, float sensitivity, float deadZone,
                        const Vec3* minScale, const Vec3* maxScale, Vec3* out) {
  *out = *currentScale;
  const float a = Sqrt(Dot3(*currentSpan, *currentSpan));
  const float b = Sqrt(Dot3(*referenceSpan, *referenceSpan));
  const float g = a / b;
  if (g > 1.0f) {
    const float e = (g - 1.0f) * sensitivity - deadZone;
    if (e < 0.0f) return;
    const float k = e + 1.0f;
    *out = ScaleLimitTest(Scale(*baseScale, k), *maxScale, ScaleDirection::kGrowing, clampToLimits);
  } else if (g < 1.0f) {
    const float e = (1.0f / g - 1.0f) * sensitivity - deadZone;
    if (e < 0.0f) return;
    const float k = 1.0f / (e + 1.0f);
    *out = ScaleLimitTest(Scale(*baseScale, k), *minScale, ScaleDirection::kShrinking, clampToLimits);
  }
}

// currentScale + direction * (factor1 factor2 factor3). Unclamped, every
// component at or below 0 (or NaN) becomes 0, also for a zero step. Clamped,
// a positive step is checked against maxScale, a negative one against
// minScale, and a zero or NaN step leaves currentScale exactly.
void ScaleByStep(const Vec3* currentScale, const Vec3* direction, uint8_t clampToLimits, const Vec3* minScale,
                 const Vec3* maxScale, float factor1, float factor2, float factor3, Vec3* out) {
  *out = *currentScale;
  const float s = (factor1 * factor2) * factor3;
  const Vec3 c = Add(*currentScale, Scale(*direction, s));
  if (!(clampToLimits & 1)) {
    *out = {ClampToNonNegative(c.x), ClampToNonNegative(c.y), ClampToNonNegative(c.z)};
  } else if (s > 0.0f) {
    *out = ScaleLimitTest(c, *maxScale, ScaleDirection::kGrowing, clampToLimits);
  } else if (s < 0.0f) {
    *out = ScaleLimitTest(c, *minScale, ScaleDirection::kShrinking, clampToLimits);
  }
}

GK_VARIANT_END
