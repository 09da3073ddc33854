// What the library asks of the engine that loads it: the name resolver handed
// to kernels.initialize and the eleven services it resolves by name.
#pragma once

#include "gamekernels/types.h"

namespace gk {

// Takes a NUL-terminated ASCII name, returns the engine function of that name.
// Called only while kernels.initialize runs.
using SymbolResolver = void* (*)(const char* name);

using TransformArrayHandle = uint64_t;

using AbortFn = void (*)();
// Low 8 bits of the result non-zero: [*begin, *end) was written; zero: no work left.
using GetWorkStealingRangeFn = uint8_t (*)(WorkRanges* ranges, int32_t jobIndex, int32_t* begin, int32_t* end);
// Sorted position to the caller's own (user) index.
using GetSortedToUserIndexFn = const int32_t* (*)(TransformArrayHandle handle);
// The transform array's access records in sorted order.
using GetSortedTransformAccessFn = const TransformAccess* (*)(TransformArrayHandle handle);
using GetPositionFn = void (*)(const TransformAccess* access, Vec3* out);
using GetRotationFn = void (*)(const TransformAccess* access, Quat* out);
using GetLocalScaleFn = void (*)(const TransformAccess* access, Vec3* out);
using GetLocalToWorldMatrixFn = void (*)(const TransformAccess* access, Mat4* out);
// Writes the spherical interpolation of two unit vectors at t.
using SlerpVectorsFn = void (*)(const Vec3* a, const Vec3* b, float t, Vec3* out);
using FreeFn = void (*)(void* block, int32_t kind);
using MallocFn = void* (*)(uint64_t size, int32_t alignment, int32_t kind);

// The eleven services in the order the resolver is asked for them:
// X(slot member, resolved name, function type).
#define GK_ENGINE_SERVICES(X)                                                   \
  X(Abort, "kernels_abort", AbortFn)                                            \
  X(GetWorkStealingRange, "Engine.Jobs::GetWorkStealingRange", GetWorkStealingRangeFn) \
  X(GetSortedToUserIndex, "Engine.TransformArray::GetSortedToUserIndex", GetSortedToUserIndexFn) \
  X(GetSortedTransformAccess, "Engine.TransformArray::GetSortedTransformAccess", GetSortedTransformAccessFn) \
  X(GetPosition, "Engine.TransformAccess::GetPosition", GetPositionFn)          \
  X(GetRotation, "Engine.TransformAccess::GetRotation", GetRotationFn)          \
  X(GetLocalScale, "Engine.TransformAccess::GetLocalScale", GetLocalScaleFn)    \
  X(GetLocalToWorldMatrix, "Engine.TransformAccess::GetLocalToWorldMatrix", GetLocalToWorldMatrixFn) \
  X(SlerpVectors, "Engine.Vector3::SlerpVectors", SlerpVectorsFn)               \
  X(Free, "Engine.Memory::Free", FreeFn)                                        \
  X(Malloc, "Engine.Memory::Malloc", MallocFn)

inline constexpr int kEngineServiceCount = 11;

#define GK_SERVICE_NAME(member, name, type) name,
inline constexpr const char* kEngineServiceNames[kEngineServiceCount] = {GK_ENGINE_SERVICES(GK_SERVICE_NAME)};
#undef GK_SERVICE_NAME

// A service's position in that order, named after its slot.
enum class EngineServiceId : int {
#define GK_SERVICE_ID(member, name, type) member,
  GK_ENGINE_SERVICES(GK_SERVICE_ID)
#undef GK_SERVICE_ID
};
constexpr const char* EngineServiceName(EngineServiceId id) { return kEngineServiceNames[static_cast<int>(id)]; }

// The one process-wide table the library fills while loading; every slot is
// stored exactly as the resolver answered, null included.
struct EngineServices {
#define GK_SERVICE_SLOT(member, name, type) type member;
  GK_ENGINE_SERVICES(GK_SERVICE_SLOT)
#undef GK_SERVICE_SLOT
};
static_assert(sizeof(EngineServices) == kEngineServiceCount * sizeof(void*));

// Export name of the loader; the externals and statics routines are exported
// as "<prefix>.externals.<hash>_x64_sse2" and so on.
#define GK_INITIALIZE_EXPORT "kernels.initialize"

// kernels.initialize(resolver): called once, on one thread, before any entry.
using InitializeFn = void (*)(SymbolResolver resolver);

}  // namespace gk
