// Aiming along a ray: the rotation that makes a viewer face the point on the
// ray at the target's distance from the ray origin, and a logarithmic size
// factor of that distance. Unlike the look rotations this one normalises its
// directions and falls back to the identity for degenerate input.
#include "frame/routines.h"
#include "common/quat_ops.h"

GK_VARIANT_BEGIN

namespace {

// Squared lengths (of the aim direction, of up and of their unit cross
// product) must lie strictly inside (1e-35, 1e35) for a rotation to be
// built; NaN and infinity fail. 0x0554AD2E and 0x799A130C.
constexpr float kMinAimSquared = 1.00000002e-35f;
constexpr float kMaxAimSquared = 1.00000004e35f;
// The factor is 1 + ln(distance scaled), kept within [1, 3].
constexpr float kMaxFactor = 3.0f;

inline bool InAimRange(float squared) { return squared > kMinAimSquared && squared < kMaxAimSquared; }

}  // namespace

// rayDirection is not normalised: the aim point lies dist |rayDirection| along
// it. All inputs are read before the outputs are written, in the order
// outRotation, logFactor, factor, so outputs may share storage with inputs.
void AimRotationAndScale(const Vec3* rayOrigin, const Vec3* viewer, const Vec3* rayDirection, const Vec3* up,
                         const Vec3* target, float distanceScale, float factorScale, Quat* outRotation,
                         float* logFactor, float* factor) {
  const Vec3 origin = *rayOrigin;
  const Vec3 eye = *viewer;
  const Vec3 direction = *rayDirection;
  const Vec3 upIn = *up;
  const Vec3 toTarget = Sub(*target, origin);
  const float dist = Sqrt(Dot3(toTarget, toTarget));

  const Vec3 aim = Sub(Add(Scale(direction, dist), origin), eye);
  const float lf = Dot3(aim, aim);
  const float lu = Dot3(upIn, upIn);
  const Vec3 f = Scale(aim, InverseSqrt(lf));
  const Vec3 u = Scale(upIn, InverseSqrt(lu));
  const Vec3 c = Cross(u, f);
  const float lc = Dot3(c, c);
  const bool valid = InAimRange(lf) && InAimRange(lu) && InAimRange(lc);
  const Quat rotation = valid ? LookRotation(f, u) : Quat{0.0f, 0.0f, 0.0f, 1.0f};

  float s = dist * distanceScale;
  s = s > 1.0f ? s : 1.0f;  // NaN becomes 1
  const float g = Log(s) + 1.0f;
  float h = g < kMaxFactor ? g : kMaxFactor;
  h = h > 1.0f ? h : 1.0f;

  *outRotation = rotation;
  *logFactor = g;
  *factor = h * factorScale;
}

GK_VARIANT_END
