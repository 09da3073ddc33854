// The light jobs that go through the lane forms of the standard functions
// take each handed-out range in blocks of lights: a block's angles go through
// the lane forms first, then each light (or GK_LANES of them) is finished.
// Records are read four at a time through 16-byte moves where the job wants
// their fields side by side.
#pragma once

#include <immintrin.h>
#include <stddef.h>

#include "common/stdmath/double_lanes.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

// Lights per block: a multiple of GK_LANES, and small enough that the depth
// bounds job's block (eleven floats a light) keeps its frame well below a
// page: only the radix sort is built with stack probes, so no other frame
// may step over a guard page. 64 measured a few per cent faster, but its frame passed 4 KiB on
// Windows.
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

// The 32-bit word at wordOffset of four records, as one register: loads
// through the intrinsics (which may alias any object) and unpacks, moves that
// keep every bit whatever the word holds.
inline __m128 WordQuad(const LightRecord* lights, size_t wordOffset) {
  const auto* base = reinterpret_cast<const unsigned char*>(lights) + wordOffset;
  const __m128 w0 = _mm_load_ss(reinterpret_cast<const float*>(base));
  const __m128 w1 = _mm_load_ss(reinterpret_cast<const float*>(base + sizeof(LightRecord)));
  const __m128 w2 = _mm_load_ss(reinterpret_cast<const float*>(base + 2 * sizeof(LightRecord)));
  const __m128 w3 = _mm_load_ss(reinterpret_cast<const float*>(base + 3 * sizeof(LightRecord)));
  return _mm_movelh_ps(_mm_unpacklo_ps(w0, w1), _mm_unpacklo_ps(w2, w3));
}

// The 16 bytes at fieldOffset of four records, one register per record
// (for a Vec3 field, the field and the word after it, both inside the
// record).
inline void FieldQuad(const LightRecord* lights, size_t fieldOffset, __m128 v[4]) {
  const auto* base = reinterpret_cast<const unsigned char*>(lights) + fieldOffset;
  v[0] = _mm_loadu_ps(reinterpret_cast<const float*>(base));
  v[1] = _mm_loadu_ps(reinterpret_cast<const float*>(base + sizeof(LightRecord)));
  v[2] = _mm_loadu_ps(reinterpret_cast<const float*>(base + 2 * sizeof(LightRecord)));
  v[3] = _mm_loadu_ps(reinterpret_cast<const float*>(base + 3 * sizeof(LightRecord)));
}

// The Vec3 at fieldOffset of four records as three registers x, y, z (a
// 16-byte load per record; a transpose of moves and shuffles).
inline void Vec3Quad(const LightRecord* lights, size_t fieldOffset, __m128* x, __m128* y, __m128* z) {
  __m128 v[4];
  FieldQuad(lights, fieldOffset, v);
  __m128 v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3];
  _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
  *x = v0;
  *y = v1;
  *z = v2;
}

GK_VARIANT_END
