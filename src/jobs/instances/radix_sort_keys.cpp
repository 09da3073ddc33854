// RadixSortKeys: a stable least-significant-digit sort of 32-bit unsigned
// keys in four passes of 8-bit digits, carrying each key's source position.
//
// The visible outcome is that of the plain four-pass ping-pong sort: the
// first halves hold the sorted keys and their source positions, the second
// halves the state after the third pass (sorted by the low three bytes).
// Within that, the sort
//   - counts digit d + 1 while it moves the keys by digit d, so that it
//     sweeps the keys once to count before the first pass and not again;
//   - walks forward with exclusive sums, which gives the same stable order
//     as walking backward with decremented inclusive sums;
//   - skips a pass whose keys all share one digit (its stable scatter
//     would be a plain copy), copying only where a half must still hold
//     the state the skipped pass would have left;
//   - never materialises the initial positions 0 .. n - 1 unless no pass
//     moves anything.
// It asks the engine for one 1024-byte histogram and keeps a second one on
// its stack; frames stay near 1 KiB.
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN
namespace {

constexpr int kDigitBuckets = 256;
constexpr uint64_t kHistogramBytes = kDigitBuckets * sizeof(uint32_t);  // 1024
constexpr int32_t kHistogramAlignment = 4;
constexpr int32_t kHistogramAllocator = 2;  // the engine's allocator kind for job-temporary memory

inline uint32_t DigitOf(uint32_t key, int pass) { return (key >> (8 * pass)) & 0xFFu; }

void ClearCounts(uint32_t* counts) {
  for (int b = 0; b < kDigitBuckets; ++b) counts[b] = 0;
}

// Counts digit `pass` of every key into `counts`.
void CountDigit(const uint32_t* keys, uint32_t n, int pass, uint32_t* counts) {
  ClearCounts(counts);
  for (uint32_t e = 0; e < n; ++e) ++counts[DigitOf(keys[e], pass)];
}

// Counts digits 0 and 1 in one sweep.
void CountLowDigits(const uint32_t* keys, uint32_t n, uint32_t* counts0, uint32_t* counts1) {
  ClearCounts(counts0);
  ClearCounts(counts1);
  for (uint32_t e = 0; e < n; ++e) {
    const uint32_t key = keys[e];
    ++counts0[key & 0xFFu];
    ++counts1[(key >> 8) & 0xFFu];
  }
}

// Counts into exclusive prefix sums: the first destination of each digit.
void ToFirstPositions(uint32_t* counts) {
  uint32_t sum = 0;
  for (int b = 0; b < kDigitBuckets; ++b) {
    const uint32_t count = counts[b];
    counts[b] = sum;
    sum += count;
  }
}

// One stable pass by digit `pass`: element e goes to the next free position
// of its digit. With kIdentityOrder the carried position of e is e itself
// (the source order array is not read). With kCountNext it also counts
// digit pass + 1 of every key into nextCounts.
template <bool kIdentityOrder, bool kCountNext>
void ScatterPass(const uint32_t* __restrict srcKeys, const int32_t* __restrict srcOrder, uint32_t* __restrict dstKeys,
                 int32_t* __restrict dstOrder, uint32_t n, int pass, uint32_t* __restrict positions,
                 uint32_t* __restrict nextCounts) {
  if (kCountNext) ClearCounts(nextCounts);
  const int shift = 8 * pass;
  for (uint32_t e = 0; e < n; ++e) {
    const uint32_t key = srcKeys[e];
    const uint32_t at = positions[(key >> shift) & 0xFFu]++;
    dstKeys[at] = key;
    dstOrder[at] = kIdentityOrder ? static_cast<int32_t>(e) : srcOrder[e];
    if (kCountNext) ++nextCounts[(key >> (shift + 8)) & 0xFFu];
  }
}

void Scatter(bool identityOrder, const uint32_t* srcKeys, const int32_t* srcOrder, uint32_t* dstKeys,
             int32_t* dstOrder, uint32_t n, int pass, uint32_t* positions, uint32_t* nextCounts) {
  ToFirstPositions(positions);
  if (identityOrder) {
    if (nextCounts) ScatterPass<true, true>(srcKeys, srcOrder, dstKeys, dstOrder, n, pass, positions, nextCounts);
    else ScatterPass<true, false>(srcKeys, srcOrder, dstKeys, dstOrder, n, pass, positions, nextCounts);
  } else {
    if (nextCounts) ScatterPass<false, true>(srcKeys, srcOrder, dstKeys, dstOrder, n, pass, positions, nextCounts);
    else ScatterPass<false, false>(srcKeys, srcOrder, dstKeys, dstOrder, n, pass, positions, nextCounts);
  }
}

void CopyKeys(const uint32_t* __restrict src, uint32_t* __restrict dst, uint32_t n) {
  for (uint32_t e = 0; e < n; ++e) dst[e] = src[e];
}
void CopyOrder(const int32_t* __restrict src, int32_t* __restrict dst, uint32_t n) {
  for (uint32_t e = 0; e < n; ++e) dst[e] = src[e];
}
void WriteIdentity(int32_t* dst, uint32_t n) {
  for (uint32_t e = 0; e < n; ++e) dst[e] = static_cast<int32_t>(e);
}

// The four passes over keys[0, 2n) and order[0, 2n) with two 256-counter
// histograms. Half 0 is [0, n), half 1 is [n, 2n).
//
// Histogram schedule: digits 0 and 1 are counted up front into slot 0 and
// slot 1; pass p >= 1 counts digit p + 1 into the slot that pass p - 1 has
// finished with, so digit p is always in slot p & 1 when pass p starts.
void SortWithHistograms(uint32_t* keys, int32_t* order, uint32_t n, uint32_t* slot0, uint32_t* slot1) {
  uint32_t* const keyHalf[2] = {keys, keys + n};
  int32_t* const orderHalf[2] = {order, order + n};
  uint32_t* const slot[2] = {slot0, slot1};

  int at = 0;                 // the half holding the current state
  bool identityOrder = true;  // no pass has moved anything yet: order[k] would be k

  CountLowDigits(keys, n, slot0, slot1);
  for (int pass = 0; pass < 3; ++pass) {
    uint32_t* counts = slot[pass & 1];
    uint32_t* nextCounts = pass >= 1 ? slot[(pass + 1) & 1] : nullptr;
    // All keys share this digit: the stable scatter would copy the half
    // unchanged, so the state stays where it is.
    if (counts[DigitOf(keyHalf[at][0], pass)] == n) {
      if (nextCounts) CountDigit(keyHalf[at], n, pass + 1, nextCounts);
      continue;
    }
    Scatter(identityOrder, keyHalf[at], orderHalf[at], keyHalf[1 - at], orderHalf[1 - at], n, pass, counts, nextCounts);
    at = 1 - at;
    identityOrder = false;
  }

  // The state after the third pass belongs in half 1, and the fourth pass
  // moves it from there into half 0.
  bool inBothHalves = false;
  if (at == 0) {
    CopyKeys(keyHalf[0], keyHalf[1], n);
    if (identityOrder) {
      WriteIdentity(orderHalf[0], n);
      WriteIdentity(orderHalf[1], n);
    } else {
      CopyOrder(orderHalf[0], orderHalf[1], n);
    }
    inBothHalves = true;
  }
  uint32_t* counts = slot[1];
  if (counts[DigitOf(keyHalf[1][0], 3)] == n) {
    // A skipped fourth pass leaves the state unchanged in half 0 as well.
    if (inBothHalves) return;
    CopyKeys(keyHalf[1], keyHalf[0], n);
    CopyOrder(orderHalf[1], orderHalf[0], n);
    return;
  }
  Scatter(false, keyHalf[1], orderHalf[1], keyHalf[0], orderHalf[0], n, 3, counts, nullptr);
}

// The sort with both histograms on its own stack, for when the engine has
// no memory to give.
__attribute__((noinline)) void SortWithStackHistograms(uint32_t* keys, int32_t* order, uint32_t n, uint32_t* slot1) {
  uint32_t slot0[kDigitBuckets];
  SortWithHistograms(keys, order, n, slot0, slot1);
}

__attribute__((noinline)) void Sort(uint32_t* keys, int32_t* order, uint32_t n, uint32_t* engineHistogram) {
  uint32_t slot1[kDigitBuckets];
  if (engineHistogram) SortWithHistograms(keys, order, n, engineHistogram, slot1);
  else SortWithStackHistograms(keys, order, n, slot1);
}

}  // namespace

void RadixSortKeys(const RadixSortData* job, void* /*arg1*/, void* /*arg2*/, WorkRanges* /*ranges*/,
                   int32_t /*jobIndex*/) {
  void* histogram = g_services.Malloc(kHistogramBytes, kHistogramAlignment, kHistogramAllocator);
  // An odd count drops its last element; a count of 0 or 1 sorts nothing.
  const int32_t n = job->sortOrder.count >> 1;
  if (n > 0) Sort(job->sortKeys.data, job->sortOrder.data, static_cast<uint32_t>(n), static_cast<uint32_t*>(histogram));
  // A failed allocation was answered by the stack histogram; there is
  // nothing to give back.
  if (histogram) g_services.Free(histogram, kHistogramAllocator);
}

GK_VARIANT_END
