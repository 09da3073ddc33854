// The host's implementations of the eleven engine services, with the exact
// signatures the library calls them with, each named after its slot in
// gk::EngineServices (gamekernels/engine.h).
#pragma once

#include "gamekernels/engine.h"

namespace host {

void Abort();
uint8_t GetWorkStealingRange(gk::WorkRanges* ranges, int32_t jobIndex, int32_t* begin, int32_t* end);
const int32_t* GetSortedToUserIndex(gk::TransformArrayHandle handle);
const gk::TransformAccess* GetSortedTransformAccess(gk::TransformArrayHandle handle);
void GetPosition(const gk::TransformAccess* access, gk::Vec3* out);
void GetRotation(const gk::TransformAccess* access, gk::Quat* out);
void GetLocalScale(const gk::TransformAccess* access, gk::Vec3* out);
void GetLocalToWorldMatrix(const gk::TransformAccess* access, gk::Mat4* out);
void SlerpVectors(const gk::Vec3* a, const gk::Vec3* b, float t, gk::Vec3* out);
void Free(void* block, int32_t kind);
void* Malloc(uint64_t size, int32_t alignment, int32_t kind);

// Fills the library's service table directly, for white-box tests that link
// the variant groups statically instead of loading the library.
gk::EngineServices ServiceTable();

}  // namespace host
