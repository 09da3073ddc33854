// Eased rotation: turn toward a target by the shaped-ease fraction of the
// remaining angle over an angle limit (degrees); a rotation at least the
// limit away snaps onto the target.
#include "frame/routines.h"

#include "common/quat_ops.h"
#include "math/easing/eased_step.h"

GK_VARIANT_BEGIN

// Starts from whichever of fromA and fromB has the smaller share of its own
// limit still to go; fromA wins ties and whenever either share is NaN.
void EasedRotateFromNearer(const Quat* fromA, const Quat* target, const Quat* fromB, float shapeScale, float limitA,
                           float limitB, float shapeFactor, Quat* result) {
  const Quat a = *fromA;
  const Quat goal = *target;
  const Quat b = *fromB;
  const float ratioA = QuatAngleDegreesBetween(goal, a) / limitA;
  const float ratioB = QuatAngleDegreesBetween(goal, b) / limitB;
  const float shape = shapeScale * shapeFactor;
  const bool startFromB = ratioA > ratioB;
  const float ratio = startFromB ? ratioB : ratioA;
  const Quat& start = startFromB ? b : a;
  const float e = ShapedEase(ratio, shape);
  *result = QuatSlerp(start, goal, e);
}

// Position and rotation follow with the one shape; the position as
// EasedMoveTowards moves it, the rotation by the eased share of the angle
// over angleRange (degrees).
void EasedFollowPose(const Vec3* fromPosition, const Quat* fromRotation, const Vec3* toPosition,
                     const Quat* toRotation, float shape, float distanceRange, float angleRange, Vec3* resultPosition,
                     Quat* resultRotation) {
  const Vec3 p0 = *fromPosition;
  const Quat q0 = *fromRotation;
  const Vec3 p1 = *toPosition;
  const Quat q1 = *toRotation;
  const Vec3 position = EasedPositionStep(p0, p1, shape, distanceRange);
  const float e = ShapedEase(QuatAngleDegreesBetween(q0, q1) / angleRange, shape);
  const Quat rotation = QuatSlerp(q0, q1, e);
  *resultPosition = position;
  *resultRotation = rotation;
}

GK_VARIANT_END
