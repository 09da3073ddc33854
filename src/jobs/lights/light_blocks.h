// The light jobs that go through the lane forms of the standard functions
// take each handed-out range in blocks of lights: a block's angles go through
// the lane forms first, then each light (or GK_LANES of them) is finished.
#pragma once

#include "common/stdmath/double_lanes.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

// Lights per block: a multiple of GK_LANES, small enough for the stack.
constexpr int32_t kBlockLights = 32;
static_assert(kBlockLights % GK_LANES == 0);

// count rounded up to whole registers of the standard functions' lane forms
// (kBlockLights stays a multiple).
inline int32_t PadToDoubleLanes(int32_t count) { return (count + kDoubleLanes - 1) & -kDoubleLanes; }
static_assert(kBlockLights % kDoubleLanes == 0);

// body(first, count) for consecutive blocks of every handed-out range,
// 0 < count <= kBlockLights.
template <class BlockBody>
inline void ForEachLightBlock(WorkRanges* ranges, int32_t jobIndex, BlockBody&& body) {
  ForEachWorkRange(ranges, jobIndex, [&](int32_t begin, int32_t end) {
    for (int32_t first = begin; first < end; first += kBlockLights) {
      body(first, end - first < kBlockLights ? end - first : kBlockLights);
    }
  });
}

// Asks for the cache lines of the block of records that follows: the jobs
// read records faster than the hardware fetches them ahead. A prefetch is a
// hint, which never faults, whatever lies there.
inline void PrefetchFollowingBlock(const LightRecord* block, int32_t count) {
  const char* next = reinterpret_cast<const char*>(block + count + kBlockLights);
  for (int32_t offset = 0; offset < kBlockLights * static_cast<int32_t>(sizeof(LightRecord)); offset += 64) {
    __builtin_prefetch(next + offset);
  }
}

GK_VARIANT_END
