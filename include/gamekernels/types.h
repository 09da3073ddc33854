// Shared value types of the gamekernels library. Every type here is a plain
// record whose size and layout game code relies on.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace gk {

struct Vec2 {
  float x, y;
};

// Three packed floats, 4-byte aligned: arrays of Vec3 have a stride of 12.
struct Vec3 {
  float x, y, z;
};

struct Vec4 {
  float x, y, z, w;
};

// Rotation quaternion with w the scalar part; identity is (0, 0, 0, 1).
// Products follow the Hamilton convention: rotating by a x b applies b first.
struct Quat {
  float x, y, z, w;
};

// Four columns; a point p maps to p.x c0 + p.y c1 + p.z c2 + c3.
struct Mat4 {
  Vec4 c0, c1, c2, c3;
};

// A position immediately followed by a rotation: 28 bytes, 4-byte aligned.
struct Pose {
  Vec3 position;
  Quat rotation;
};

// The 16-byte array descriptor inside job data blocks. The four bytes after
// the count are never read by the library.
template <class T>
struct ArrayView {
  T* data;
  int32_t count;
  uint32_t unused;
};

// The engine's range descriptor handed to every job. The library reads only
// the fixed-range table (pairs of int32 begin, end per job index) at byte 16,
// and only in the transform job's fixed-range mode; the rest is the engine's.
struct WorkRanges {
  uint8_t engineOwned[16];
  const int32_t* fixedRanges;
};

// The engine's 16-byte handle of one transform; its contents are the engine's.
struct TransformAccess {
  uint8_t engineOwned[16];
};

static_assert(sizeof(Vec2) == 8 && alignof(Vec2) == 4);
static_assert(sizeof(Vec3) == 12 && alignof(Vec3) == 4);
static_assert(sizeof(Vec4) == 16 && alignof(Vec4) == 4);
static_assert(sizeof(Quat) == 16 && alignof(Quat) == 4);
static_assert(sizeof(Mat4) == 64);
static_assert(sizeof(Pose) == 28 && offsetof(Pose, rotation) == 12);
static_assert(sizeof(ArrayView<float>) == 16 && offsetof(ArrayView<float>, count) == 8);
static_assert(offsetof(WorkRanges, fixedRanges) == 16);
static_assert(sizeof(TransformAccess) == 16);

}  // namespace gk
