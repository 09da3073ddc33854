// Correcting a projectile's launch velocity so that, under gravity along -y,
// it lands on a target point.
#include "common/angle_units.h"
#include "common/scalar.h"
#include "common/stdmath/stdmath.h"
#include "common/vector_ops.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

namespace {

// Below this product of lengths (0x26901D7D) the two directions count as
// 0 degrees apart.
constexpr float kMinAngleDenominator = 1e-15f;
// While the velocity points level or downward, the 45-degree launch must be
// this much closer to the given speed (four times) to replace the flat one.
constexpr float kLevelAimWeight = 0.25f;

// Degrees between two unit directions; 0 when their lengths vanish, NaN
// when either is NaN. The arc cosine is taken in double precision.
float AngleDegrees(const Vec3& a, const Vec3& b) {
  const float den = Sqrt(Dot3(b, b) * Dot3(a, a));
  if (den < kMinAngleDenominator) return 0.0f;
  float c = Dot3(a, b) / den;
  if (c < -1.0f) c = -1.0f;
  if (c > 1.0f) c = 1.0f;
  return static_cast<float>(AcosDouble(static_cast<double>(c))) * kDegreesPerRadian;
}

}  // namespace

// Acts only when the velocity is within maxAngle of the target direction,
// at least minSpeed fast, and the target is at least epsilon away
// horizontally and below an elevation of 45 degrees (higher targets have no
// 45-degree launch and leave the velocity unchanged). It then picks the flat
// or the 45-degree launch by closeness to the given speed, caps the speed at
// maxSpeedFactor times the given one, and blends towards it: the direction
// through the engine's SlerpVectors, the length linearly. With gravity below
// epsilon the velocity is turned straight at the target instead, keeping
// its speed. out is written on every path.
void AimBallisticVelocity(const Vec3* origin, const Vec3* targetPoint, const Vec3* velocity, float gravity,
                          float maxAngle, float minSpeed, float maxSpeedFactor, float blend, float epsilon,
                          Vec3* out) {
  const Vec3 v = *velocity;
  const Vec3 d = Sub(*targetPoint, *origin);
  const float speed = Sqrt(Dot3(v, v));
  const Vec3 vn = Scale(v, 1.0f / speed);
  const Vec3 dn = Scale(d, 1.0f / Sqrt(Dot3(d, d)));

  // A NaN angle (zero velocity, target at the origin) does not stop here.
  if (AngleDegrees(dn, vn) > maxAngle) {
    *out = v;
    return;
  }
  if (epsilon > gravity) {
    *out = Scale(dn, speed);
    return;
  }
  if (minSpeed > speed) {
    *out = v;
    return;
  }
  const Vec3 horizontal{d.x, 0.0f, d.z};
  const float h = Sqrt(Dot3(horizontal, horizontal));
  if (epsilon > h || d.y >= h) {
    *out = v;
    return;
  }

  // Launch speeds in the vertical plane through the target: (horizontal, vertical).
  const float g2 = gravity * 0.5f;
  const float s45 = Sqrt(((h * h) * g2) / (h - d.y));
  float kx, ky;
  if (d.y < 0.0f) {
    // Target below: a horizontal launch.
    kx = Sqrt(((g2 * h) * h) / -d.y);
    ky = 0.0f;
  } else {
    // Twice the 45-degree horizontal speed, with the vertical speed that
    // still reaches the target's height.
    kx = s45 + s45;
    const float t = h / kx;
    ky = ((((g2 * t) * t) + d.y) * kx) / h;
  }

  const float square45 = s45 * s45;
  const float speed45 = Sqrt(square45 + square45);
  const float speedFlat = Sqrt(ky * ky + kx * kx);
  const float miss45 = Abs(speed45 - speed);
  const float missFlat = Abs(speedFlat - speed);
  const float weight = (v.y > 0.0f || IsNaN(v.y)) ? 1.0f : kLevelAimWeight;
  if (weight * missFlat > miss45) {
    kx = s45;
    ky = s45;
  }

  const float chosenSpeed = Sqrt(ky * ky + kx * kx);
  const float cap = maxSpeedFactor * speed;
  const float capped = MinIgnoringNaN(chosenSpeed, cap);
  const float inverseChosen = 1.0f / chosenSpeed;
  const float wx = (kx * inverseChosen) * capped;
  const float wy = (ky * inverseChosen) * capped;

  const Vec3 hn = Scale(horizontal, 1.0f / h);
  const Vec3 launch{wx * hn.x, wy, wx * hn.z};
  const float launchSpeed = Sqrt(Dot3(launch, launch));
  const Vec3 launchDirection = Scale(launch, 1.0f / launchSpeed);

  Vec3 direction{0.0f, 0.0f, 0.0f};
  g_services.SlerpVectors(&vn, &launchDirection, blend, &direction);
  const float length = ((launchSpeed - speed) * blend) + speed;
  *out = Scale(direction, length);
}

GK_VARIANT_END
