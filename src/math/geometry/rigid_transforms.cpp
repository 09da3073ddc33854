// Composing positions and rotations of one frame placed relative to another.
// Quaternions are used as given: a non-unit rotation scales what it turns,
// and inverses are true inverses (conjugate over squared length).
#include "frame/routines.h"
#include "common/quat_ops.h"

GK_VARIANT_BEGIN

// outPosition = position + offset turned by rotation, then outRotation =
// rotation (fromRotation^-1 toRotation)^-1, both inversions carried out.
// Read order: fromRotation and toRotation are taken before outPosition is
// written, but rotation is read again afterwards, so outPosition must not
// overlap rotation; outRotation may share storage with any input. A zero
// fromRotation, or a zero relative rotation, makes outRotation all NaN.
void OffsetPose(const Vec3* position, const Quat* rotation, const Vec3* offset, const Quat* fromRotation,
                const Quat* toRotation, Vec3* outPosition, Quat* outRotation) {
  const Quat from = *fromRotation;
  const Quat to = *toRotation;
  *outPosition = Add(*position, QuatRotate(*rotation, *offset));
  // Keeps the read of rotation after the store even where a compiler could
  // prove the two apart: an overlapping outPosition is seen as documented.
  __asm__ __volatile__("" ::: "memory");
  const Quat relative = QuatMul(QuatInverse(from), to);
  *outRotation = QuatMul(*rotation, QuatInverse(relative));
}

// Places a frame so that its pivot, scaled and turned by pivotRotation, lands
// on origin plus point turned by rotation, and adds the scaled offset, turned
// by rotation when bit 0 of rotateOffset is set. point is not scaled. All
// inputs are read before out is written.
void PivotAlignedPosition(const Vec3* origin, const Quat* rotation, const Quat* pivotRotation, const Vec3* scale,
                          uint32_t rotateOffset, const Vec3* offset, const Vec3* pivot, const Vec3* point, Vec3* out) {
  const Quat turn = *rotation;
  const Vec3 s = *scale;
  const Vec3 x = QuatRotate(turn, *point);
  const Vec3 y = QuatRotate(*pivotRotation, Mul(s, *pivot));
  const Vec3 scaledOffset = Mul(s, *offset);
  const Vec3 z = (rotateOffset & 1u) != 0 ? QuatRotate(turn, scaledOffset) : scaledOffset;
  *out = Add(Sub(x, y), Add(*origin, z));
}

GK_VARIANT_END
