// RadixSortKeys: a stable least-significant-digit sort of 32-bit unsigned
// keys in four passes of 8-bit digits, carrying each key's source position.
//
// The visible outcome is that of the plain four-pass ping-pong sort: the
// first halves hold the sorted keys and their source positions, the second
// halves the state after the third pass (sorted by the low three bytes).
// Within that, the sort
//   - counts digits 0 and 1 in one sweep before the first pass and digit
//     d + 1 while it moves the keys by digit d (a count-only sweep stands in
//     when that pass is skipped), with two histograms in all;
//   - claims destinations four keys at a time (Claim4), so that the
//     processor does not serialise on counter stores that might alias;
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

// Claims the next value of four counters at once: counter[d] is
// incremented once per occurrence and each caller gets the value before its
// own increment, as four sequential `counter[d]++` would give. All four
// loads come before any store and equal digits are corrected explicitly, so
// the processor need not wait on a store that might alias the next load;
// that wait, not memory, is what limits a one-at-a-time scatter.
struct Claimed {
  uint32_t at0, at1, at2, at3;
};
inline Claimed Claim4(uint32_t* __restrict counter, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3) {
  Claimed c = {counter[d0], counter[d1], counter[d2], counter[d3]};
  c.at1 += d1 == d0;
  c.at2 += (d2 == d0) + (d2 == d1);
  c.at3 += (d3 == d0) + (d3 == d1) + (d3 == d2);
  counter[d0] = c.at0 + 1;
  counter[d1] = c.at1 + 1;
  counter[d2] = c.at2 + 1;
  counter[d3] = c.at3 + 1;
  return c;
}

// One stable pass by digit kPass: element e goes to the next free position
// of its digit. With kIdentityOrder the carried position of e is e itself
// (the source order array is not read). With kCountNext it also counts
// digit kPass + 1 of every key into nextCounts.
template <int kPass, bool kIdentityOrder, bool kCountNext>
void ScatterPass(const uint32_t* __restrict srcKeys, const int32_t* __restrict srcOrder, uint32_t* __restrict dstKeys,
                 int32_t* __restrict dstOrder, uint32_t n, uint32_t* __restrict positions,
                 uint32_t* __restrict nextCounts) {
  if (kCountNext) ClearCounts(nextCounts);
  const auto carried = [&](uint32_t e) { return kIdentityOrder ? static_cast<int32_t>(e) : srcOrder[e]; };
  uint32_t e = 0;
  for (; e + 4 <= n; e += 4) {
    const uint32_t k0 = srcKeys[e], k1 = srcKeys[e + 1], k2 = srcKeys[e + 2], k3 = srcKeys[e + 3];
    const Claimed at = Claim4(positions, DigitOf(k0, kPass), DigitOf(k1, kPass), DigitOf(k2, kPass), DigitOf(k3, kPass));
    dstKeys[at.at0] = k0;
    dstOrder[at.at0] = carried(e);
    dstKeys[at.at1] = k1;
    dstOrder[at.at1] = carried(e + 1);
    dstKeys[at.at2] = k2;
    dstOrder[at.at2] = carried(e + 2);
    dstKeys[at.at3] = k3;
    dstOrder[at.at3] = carried(e + 3);
    if (kCountNext) {
      Claim4(nextCounts, DigitOf(k0, kPass + 1), DigitOf(k1, kPass + 1), DigitOf(k2, kPass + 1), DigitOf(k3, kPass + 1));
    }
  }
  for (; e < n; ++e) {
    const uint32_t key = srcKeys[e];
    const uint32_t at = positions[DigitOf(key, kPass)]++;
    dstKeys[at] = key;
    dstOrder[at] = carried(e);
    if (kCountNext) ++nextCounts[DigitOf(key, kPass + 1)];
  }
}

template <int kPass>
void ScatterByDigit(bool identityOrder, const uint32_t* srcKeys, const int32_t* srcOrder, uint32_t* dstKeys,
                    int32_t* dstOrder, uint32_t n, uint32_t* positions, uint32_t* nextCounts) {
  constexpr bool kHasNext = kPass < 3;
  if (identityOrder) {
    if (kHasNext && nextCounts) {
      ScatterPass<kPass, true, kHasNext>(srcKeys, srcOrder, dstKeys, dstOrder, n, positions, nextCounts);
    } else {
      ScatterPass<kPass, true, false>(srcKeys, srcOrder, dstKeys, dstOrder, n, positions, nextCounts);
    }
  } else {
    if (kHasNext && nextCounts) {
      ScatterPass<kPass, false, kHasNext>(srcKeys, srcOrder, dstKeys, dstOrder, n, positions, nextCounts);
    } else {
      ScatterPass<kPass, false, false>(srcKeys, srcOrder, dstKeys, dstOrder, n, positions, nextCounts);
    }
  }
}

// Moves the state by digit `pass` from src to dst; `counts` holds the
// digit's counts on entry (and is used up), `nextCounts` (if not null)
// receives the counts of digit pass + 1.
void Scatter(bool identityOrder, const uint32_t* srcKeys, const int32_t* srcOrder, uint32_t* dstKeys,
             int32_t* dstOrder, uint32_t n, int pass, uint32_t* counts, uint32_t* nextCounts) {
  ToFirstPositions(counts);
  switch (pass) {
    case 0: ScatterByDigit<0>(identityOrder, srcKeys, srcOrder, dstKeys, dstOrder, n, counts, nextCounts); break;
    case 1: ScatterByDigit<1>(identityOrder, srcKeys, srcOrder, dstKeys, dstOrder, n, counts, nextCounts); break;
    case 2: ScatterByDigit<2>(identityOrder, srcKeys, srcOrder, dstKeys, dstOrder, n, counts, nextCounts); break;
    default: ScatterByDigit<3>(identityOrder, srcKeys, srcOrder, dstKeys, dstOrder, n, counts, nextCounts); break;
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
