// SyncInstanceTransforms: engine transforms into per-instance matrices and
// bounding spheres. An instance whose position, rotation and scale all stay
// within the squared-distance threshold of their cached copies, and whose
// dirty flag is clear, costs three service calls and writes nothing, so a
// frame's cost follows the number of moving instances.
#include "common/quat_ops.h"
#include "common/scalar.h"
#include "common/vector_ops.h"
#include "frame/constants.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN
namespace {

// The engine's services take the address of the caller's own copy of an
// access record and expect every out-slot zeroed before each call: one call
// of `service` with a freshly zeroed slot.
template <typename T>
T Fetch(void (*service)(const TransformAccess*, T*), const TransformAccess* access) {
  T out = {};
  service(access, &out);
  return out;
}

// Squared distances: Dot3 and Dot4 of the difference. q and -q are far apart.
float SquaredDistance(const Vec3& a, const Vec3& b) {
  const Vec3 d = Sub(a, b);
  return Dot3(d, d);
}
float SquaredDistance(const Quat& a, const Quat& b) {
  const Quat d{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  return Dot4(d, d);
}

// The rotation matrix of a quaternion as used as-is (not normalised); the
// w row of the three columns is zero and the translation column is left to
// the caller.
void RotationColumns(const Quat& q, Vec4* c0, Vec4* c1, Vec4* c2) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  *c0 = {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f};
  *c1 = {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f};
  *c2 = {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f};
}

// a0 * s0 + a1 * s1 + a2 * s2 + a3 * s3, added left to right per component.
Vec4 Combine(const Mat4& a, float s0, float s1, float s2, float s3) {
  return {((a.c0.x * s0 + a.c1.x * s1) + a.c2.x * s2) + a.c3.x * s3,
          ((a.c0.y * s0 + a.c1.y * s1) + a.c2.y * s2) + a.c3.y * s3,
          ((a.c0.z * s0 + a.c1.z * s1) + a.c2.z * s2) + a.c3.z * s3,
          ((a.c0.w * s0 + a.c1.w * s1) + a.c2.w * s2) + a.c3.w * s3};
}

// The full 4x4 product a x b, zero terms included, so that a NaN or an
// infinity spreads exactly as in the written-out product.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  return {Combine(a, b.c0.x, b.c0.y, b.c0.z, b.c0.w), Combine(a, b.c1.x, b.c1.y, b.c1.z, b.c1.w),
          Combine(a, b.c2.x, b.c2.y, b.c2.z, b.c2.w), Combine(a, b.c3.x, b.c3.y, b.c3.z, b.c3.w)};
}

// Hamilton product r x s: rotating by it applies s first. Its summation
// order is this job's own and differs from QuatMul's on purpose.
Quat QuatProduct(const Quat& r, const Quat& s) {
  return {((r.w * s.x + r.x * s.w) + r.y * s.z) - r.z * s.y, ((r.w * s.y + r.y * s.w) + r.z * s.x) - r.x * s.z,
          ((r.w * s.z + r.z * s.w) + r.x * s.y) - r.y * s.x, ((r.w * s.w - r.x * s.x) - r.y * s.y) - r.z * s.z};
}

// What one run of the job reads once: the tables of the transform array and
// the static quarter turn in both of the forms the two matrix sources use.
struct SyncContext {
  const InstanceSyncData* job;
  const int32_t* sortedToUser;
  const TransformAccess* sortedAccess;
  Quat quarterTurn;     // the static rotation, applied on the right
  Mat4 quarterTurnMat;  // R4 of it: its rotation matrix with (0, 0, 0, 1) last
};

// The bounding sphere of the unit cube centred on the origin under f.
InstanceBounds CubeBounds(const Mat4& f) {
  const Vec4 e = Combine(f, 0.5f, 0.5f, 0.5f, 1.0f);
  const Vec4 c = Combine(f, -0.5f, -0.5f, -0.5f, 1.0f);
  const float dx = e.x - c.x, dy = e.y - c.y, dz = e.z - c.z, dw = e.w - c.w;
  const float squared = (dx * dx + dy * dy) + (dz * dz + dw * dw);
  return {{0.5f * (e.x + c.x), 0.5f * (e.y + c.y), 0.5f * (e.z + c.z)}, 0.5f * Sqrt(squared)};
}

void SyncInstance(const SyncContext& context, int32_t sorted) {
  const InstanceSyncData& job = *context.job;
  const int32_t n = context.sortedToUser[sorted];
  const TransformAccess access = context.sortedAccess[sorted];
  const float threshold = job.changeThreshold;

  // Each test re-fetches the value it accepts, so the cache takes exactly
  // what the engine answers on the accepting call.
  Vec3& cachedPosition = job.cachedPositions.data[n];
  const bool moved = SquaredDistance(cachedPosition, Fetch(g_services.GetPosition, &access)) > threshold;
  if (moved) cachedPosition = Fetch(g_services.GetPosition, &access);

  Quat& cachedRotation = job.cachedRotations.data[n];
  const bool turned = SquaredDistance(cachedRotation, Fetch(g_services.GetRotation, &access)) > threshold;
  if (turned) cachedRotation = Fetch(g_services.GetRotation, &access);

  Vec3& cachedScale = job.cachedScales.data[n];
  const bool scaled = SquaredDistance(cachedScale, Fetch(g_services.GetLocalScale, &access)) > threshold;
  if (scaled) cachedScale = Fetch(g_services.GetLocalScale, &access);

  uint8_t& dirty = job.dirtyFlags.data[n];
  if (!(moved || turned || scaled || (dirty & 1u))) return;

  Mat4 m;
  if (job.matrixSources.data[n] == kMatrixSourceLocalToWorld) {
    m = Multiply(Fetch(g_services.GetLocalToWorldMatrix, &access), context.quarterTurnMat);
  } else {
    // Scale does not enter this matrix, and the translation is the cached
    // position: a movement within the threshold is not applied.
    RotationColumns(QuatProduct(Fetch(g_services.GetRotation, &access), context.quarterTurn), &m.c0, &m.c1, &m.c2);
    m.c3 = {cachedPosition.x, cachedPosition.y, cachedPosition.z, 1.0f};
  }
  job.transformMatrices.data[n] = {m.c0, m.c2, m.c1, m.c3};
  const Mat4 f = Multiply(m, job.offsetMatrices.data[n]);
  job.instanceMatrices.data[n] = f;
  job.instanceBounds.data[n] = CubeBounds(f);
  dirty = 0;
}

}  // namespace

void SyncInstanceTransforms(const InstanceSyncData* job, const TransformArrayInfo* transforms, void* /*arg2*/,
                            WorkRanges* ranges, int32_t jobIndex) {
  SyncContext context;
  context.job = job;
  context.sortedToUser = g_services.GetSortedToUserIndex(transforms->handle);
  context.sortedAccess = g_services.GetSortedTransformAccess(transforms->handle);
  context.quarterTurn = g_minusQuarterTurnX;
  RotationColumns(context.quarterTurn, &context.quarterTurnMat.c0, &context.quarterTurnMat.c1,
                  &context.quarterTurnMat.c2);
  context.quarterTurnMat.c3 = {0.0f, 0.0f, 0.0f, 1.0f};

  if (transforms->rangeMode == kRangeModeWorkStealing) {
    ForEachWorkIndex(ranges, jobIndex, [&](int32_t i) { SyncInstance(context, i); });
    return;
  }
  // Fixed-range mode: the job's one range is the pair at 2 x jobIndex of
  // the engine's table, processed once.
  const int32_t begin = ranges->fixedRanges[2 * jobIndex];
  const int32_t end = ranges->fixedRanges[2 * jobIndex + 1];
  for (int32_t i = begin; i < end; ++i) SyncInstance(context, i);
}

GK_VARIANT_END
