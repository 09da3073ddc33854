/*
 * Fills one shared quaternion at run time, the same bits on every call.
 */
#include "frame/constants.h"

#include <emmintrin.h>

namespace gk {

alignas(16) GK_HIDDEN Quat g_minusQuarterTurnX;

void StoreStaticConstants() {
  // Arguments run from the highest lane down, so the last one becomes x.
  const __m128i value = _mm_set_epi32(0x3F3504F3, 0, 0, static_cast<int>(0xBF3504F3u));
  _mm_store_si128(reinterpret_cast<__m128i*>(&g_minusQuarterTurnX), value);
}

}  // namespace gk
