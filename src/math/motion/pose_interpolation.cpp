// Moving a pose (position and rotation) and one further vector towards their
// targets, in place, once per call. Every step reads its inputs from the
// caller's records and stores its result before the next step runs, so a
// target that shares storage with the moving state is seen as each step
// left it. Blend fractions are never clamped: above 1 they overshoot.
#include "frame/routines.h"
#include "common/quat_ops.h"

GK_VARIANT_BEGIN

namespace {

// Flags are one byte each, of which only bit 0 counts.
inline bool FlagSet(uint8_t flag) { return (flag & 1u) != 0; }

}  // namespace

// Blends by f = elapsed / duration (elapsed as on entry), then advances
// elapsed by deltaTime. A zero duration gives an infinite or NaN f.
void InterpolatePoseTimed(Pose* pose, Vec3* extra, const Pose* target, const Vec3* extraTarget, float deltaTime,
                          float duration, float* elapsed) {
  const float f = *elapsed / duration;
  pose->position = Vec3Lerp(pose->position, target->position, f);
  pose->rotation = QuatSlerp(pose->rotation, target->rotation, f);
  *extra = Vec3Lerp(*extra, *extraTarget, f);
  *elapsed = deltaTime + *elapsed;
}

// Each channel either snaps to its target (flag clear; the bits are copied)
// or moves in two steps: by rate deltaTime, then by blend as given. The
// second rotation step starts from the stored target again, not from the
// copy the first step may have negated.
void FollowPose(Pose* pose, Vec3* extra, const Pose* target, const Vec3* extraTarget, float deltaTime,
                uint8_t positionEnabled, float positionRate, float positionBlend, uint8_t rotationEnabled,
                float rotationRate, float rotationBlend, uint8_t extraEnabled, float extraRate, float extraBlend) {
  if (FlagSet(positionEnabled)) {
    pose->position = Vec3Lerp(pose->position, target->position, positionRate * deltaTime);
    pose->position = Vec3Lerp(pose->position, target->position, positionBlend);
  } else {
    pose->position = target->position;
  }

  if (FlagSet(rotationEnabled)) {
    pose->rotation = QuatSlerp(pose->rotation, target->rotation, rotationRate * deltaTime);
    pose->rotation = QuatSlerp(pose->rotation, target->rotation, rotationBlend);
  } else {
    pose->rotation = target->rotation;
  }

  if (FlagSet(extraEnabled)) {
    *extra = Vec3Lerp(*extra, *extraTarget, deltaTime * extraRate);
    *extra = Vec3Lerp(*extra, *extraTarget, extraBlend);
  } else {
    *extra = *extraTarget;
  }
}

GK_VARIANT_END
