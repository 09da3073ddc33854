// CombineLightMasks: the light mask of every screen tile is the AND of its
// row strip's mask and its column strip's mask. Pure bandwidth: each row
// mask is ANDed with every column mask in vector-wide chunks of words, and
// every output word is overwritten.
#include "common/lanes.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

namespace {

inline void AndVector(uint32_t* out, const uint32_t* a, const uint32_t* b) {
  StoreInts(reinterpret_cast<int32_t*>(out),
            LoadInts(reinterpret_cast<const int32_t*>(a)) & LoadInts(reinterpret_cast<const int32_t*>(b)));
}

// Words per unrolled step: 16, two AVX2 or four SSE2 vectors (the mask of
// 1024 lights is 32 words).
constexpr int32_t kStepWords = 16;

// out[w] = a[w] & b[w] for w < count: whole steps, then single vectors, then
// single words.
GK_ALWAYS_INLINE void AndWords(uint32_t* out, const uint32_t* a, const uint32_t* b, int32_t count) {
  int32_t w = 0;
  for (; w + kStepWords <= count; w += kStepWords)
    for (int32_t v = 0; v < kStepWords; v += GK_LANES) AndVector(out + w + v, a + w + v, b + w + v);
  for (; w + GK_LANES <= count; w += GK_LANES) AndVector(out + w, a + w, b + w);
  for (; w < count; ++w) out[w] = a[w] & b[w];
}

// Signed 32-bit index arithmetic, wrapping like the engine's int32 math.
inline int32_t MulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void CombineLightMasks(const TileMaskData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  const int32_t columnCount = job->columnCount;
  const int32_t wordsPerMask = job->wordsPerMask;
  const uint32_t* const rowMasks = job->rowMasks.data;
  const uint32_t* const columnMasks = job->columnMasks.data;
  uint32_t* const tileMasks = job->tileMasks.data;
  ForEachWorkIndex(ranges, jobIndex, [&](int32_t r) {
    if (columnCount <= 0 || wordsPerMask <= 0) return;
    const uint32_t* const row = rowMasks + MulWrap(r, wordsPerMask);
    for (int32_t c = 0; c < columnCount; ++c) {
      uint32_t* const tile = tileMasks + MulWrap(AddWrap(MulWrap(r, columnCount), c), wordsPerMask);
      AndWords(tile, row, columnMasks + MulWrap(c, wordsPerMask), wordsPerMask);
    }
  });
}

GK_VARIANT_END
