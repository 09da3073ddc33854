// Closed-form motion under constant acceleration: the position after a time,
// and the flight time of a body thrown upward back to its reference level.
#include "common/scalar.h"
#include "common/vector_ops.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

namespace {

// Heights closer to the reference level than 2^-20 (0x35800000) count as on
// it: the flight time is then 2 v / g, free of the root's cancellation.
constexpr float kLevelHeight = 9.536743e-7f;

}  // namespace

// p + v t + a t^2 / 2. t is not clamped: a negative t runs the motion backwards.
void BallisticPosition(const Vec3* position, const Vec3* velocity, const Vec3* acceleration, float t, Vec3* out) {
  const float halfSquare = (0.5f * t) * t;
  *out = Add(Add(*position, Scale(*velocity, t)), Scale(*acceleration, halfSquare));
}

// Time until a body starting `height` above the reference level with upward
// speed speed * speedScale, pulled down by `gravity`, returns to the level,
// plus timeOffset; never below 0 (a NaN sum gives 0). Below the level
// (height < 0) the flight time is 0; -0 counts as on the level.
void BallisticFlightTime(float speed, float gravity, float speedScale, float height, float timeOffset, float* out) {
  const float v = speed * speedScale;
  const float g = gravity;
  const float h = height;
  float flight;
  if (h < 0.0f) {
    flight = 0.0f;
  } else if (Abs(h) < kLevelHeight) {
    flight = (v + v) / g;
  } else {
    // The positive root of h + v T - g T^2 / 2 = 0; a NaN height lands here.
    flight = (Sqrt((g + g) * h + v * v) + v) / g;
  }
  *out = ClampToNonNegative(flight + timeOffset);
}

GK_VARIANT_END
