// Moving a pose's position towards a point along enabled axes only: the
// pose's own rotated axes, those axes flattened onto the horizontal plane,
// or the world axes.
#include "common/quat_ops.h"
#include "common/vector_ops.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

namespace {

enum AxisSpace : int32_t { kLocal = 0, kPlanar = 1, kWorld = 2 };

constexpr Vec3 kWorldX{1.0f, 0.0f, 0.0f};
constexpr Vec3 kWorldY{0.0f, 1.0f, 0.0f};  // the vertical
constexpr Vec3 kWorldZ{0.0f, 0.0f, 1.0f};
constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};

// (dot(r, a) / dot(a, a)) a. A zero-length axis divides by zero.
Vec3 ProjectOnAxis(const Vec3& r, const Vec3& a) { return Scale(a, Dot3(r, a) / Dot3(a, a)); }

// r's component along a unit world axis, through the full dot product, so a
// non-finite component of r reaches every enabled term.
Vec3 AlongWorldAxis(const Vec3& r, const Vec3& axis) { return Scale(axis, Dot3(r, axis)); }

// v less its world-vertical part.
Vec3 Horizontal(const Vec3& v) { return Sub(v, AlongWorldAxis(v, kWorldY)); }

// Enabled terms summed as (X + Y) + Z; a disabled axis adds the zero vector.
template <class Term>
Vec3 SumEnabled(bool x, bool y, bool z, Term&& term) {
  const Vec3 tx = x ? term(kWorldX) : kZero;
  const Vec3 ty = y ? term(kWorldY) : kZero;
  const Vec3 tz = z ? term(kWorldZ) : kZero;
  return Add(Add(tx, ty), tz);
}

}  // namespace

// The rotation is used as given: a non-unit quaternion scales the pose's
// axes, which ProjectOnAxis divides out again (a zero quaternion leaves the
// world axes). Any mode but Local, Planar and World leaves the position.
void ConstrainToAxes(const Vec3* point, const Pose* pose, int32_t space, uint8_t axisX, uint8_t axisY, uint8_t axisZ,
                     Vec3* out) {
  const Vec3 position = pose->position;
  const Quat rotation = pose->rotation;
  const Vec3 r = Sub(*point, position);
  const bool x = axisX & 1, y = axisY & 1, z = axisZ & 1;
  const auto alongPoseAxis = [&](const Vec3& worldAxis) { return ProjectOnAxis(r, QuatRotate(rotation, worldAxis)); };

  Vec3 d = kZero;
  switch (space) {
    case kLocal:
      d = SumEnabled(x, y, z, alongPoseAxis);
      break;
    case kPlanar:
      if (x && z) {
        // Horizontal motion in both directions: the vertical part is dropped
        // even when axisY is set.
        d = Horizontal(r);
      } else {
        const Vec3 flattened = Horizontal(SumEnabled(x, y, z, alongPoseAxis));
        d = Add(y ? AlongWorldAxis(r, kWorldY) : kZero, flattened);
      }
      break;
    case kWorld:
      d = SumEnabled(x, y, z, [&](const Vec3& worldAxis) { return AlongWorldAxis(r, worldAxis); });
      break;
    default:
      break;
  }
  *out = Add(position, d);
}

GK_VARIANT_END
