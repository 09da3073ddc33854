// RadixSortKeys: a stable least-significant-digit sort of 32-bit unsigned
// keys in four passes of 8-bit digits, carrying each key's source position.
//
// The visible outcome is that of the plain four-pass ping-pong sort: the
// first halves hold the sorted keys and their source positions, the second
// halves the state after the third pass (sorted by the low three bytes).
// Within that, the sort
//   - counts digits 0 and 1 in one sweep before the first pass, and digits
//     2 and 3 while the second pass moves the keys (a count-only sweep
//     stands in when that pass is skipped): three histograms in all;
//   - moves keys four at a time, loading all four keys and positions before
//     the first counter is touched, so the loads never wait behind the
//     counter stores of the same group;
//   - walks forward with exclusive sums, which gives the same stable order
//     as walking backward with decremented inclusive sums;
//   - skips a pass whose keys all share one digit (its stable scatter
//     would be a plain copy), copying only where a half must still hold
//     the state the skipped pass would have left;
//   - never materialises the initial positions 0 .. n - 1 unless no pass
//     moves anything.
// It asks the engine for one 1024-byte histogram and keeps the other two
// on its stack (2 KiB in one frame, 1 KiB more in a second frame only when
// the engine has no memory to give).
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

// Counts digits kFirst and kFirst + 1 of every key in one sweep.
template <int kFirst>
void CountDigitPair(const uint32_t* __restrict keys, size_t n, uint32_t* __restrict countsA,
                    uint32_t* __restrict countsB) {
  ClearCounts(countsA);
  ClearCounts(countsB);
  for (size_t e = 0; e < n; ++e) {
    const uint32_t key = keys[e];
    ++countsA[DigitOf(key, kFirst)];
    ++countsB[DigitOf(key, kFirst + 1)];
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

// One stable pass by digit kPass: element e goes to the next free position
// of its digit (`next`, exclusive sums on entry). With kIdentityOrder the
// carried position of e is e itself (srcOrder is not read). With
// kCountHigh it also counts digits 2 and 3 of every key into counts2 and
// counts3 (cleared by the caller).
template <int kPass, bool kIdentityOrder, bool kCountHigh>
void ScatterPass(const uint32_t* __restrict srcKeys, const int32_t* __restrict srcOrder,
                 uint32_t* __restrict dstKeys, int32_t* __restrict dstOrder, size_t n, uint32_t* __restrict next,
                 uint32_t* __restrict counts2, uint32_t* __restrict counts3) {
  const auto carried = [&](size_t e) { return kIdentityOrder ? static_cast<int32_t>(e) : srcOrder[e]; };
  const auto place = [&](uint32_t key, int32_t from) {
    const size_t at = next[DigitOf(key, kPass)]++;
    dstKeys[at] = key;
    dstOrder[at] = from;
    if (kCountHigh) {
      ++counts2[DigitOf(key, 2)];
      ++counts3[DigitOf(key, 3)];
    }
  };
  size_t e = 0;
  for (; e + 4 <= n; e += 4) {
    const uint32_t k0 = srcKeys[e], k1 = srcKeys[e + 1], k2 = srcKeys[e + 2], k3 = srcKeys[e + 3];
    const int32_t o0 = carried(e), o1 = carried(e + 1), o2 = carried(e + 2), o3 = carried(e + 3);
    place(k0, o0);
    place(k1, o1);
    place(k2, o2);
    place(k3, o3);
  }
  for (; e < n; ++e) place(srcKeys[e], carried(e));
}

// Where the moving state lives: half 0 is [0, n), half 1 is [n, 2n).
struct SortState {
  uint32_t* keyHalf[2];
  int32_t* orderHalf[2];
  size_t n;
  int at;              // the half holding the current state
  bool identityOrder;  // no pass has moved anything yet: order[k] would be k
};

// Moves the state by digit kPass into the other half; `next` holds the
// digit's counts on entry (and is used up).
template <int kPass, bool kCountHigh = false>
void Advance(SortState& s, uint32_t* next, uint32_t* counts2 = nullptr, uint32_t* counts3 = nullptr) {
  ToFirstPositions(next);
  const int to = 1 - s.at;
  if (s.identityOrder) {
    ScatterPass<kPass, true, kCountHigh>(s.keyHalf[s.at], s.orderHalf[s.at], s.keyHalf[to], s.orderHalf[to], s.n,
                                         next, counts2, counts3);
  } else {
    ScatterPass<kPass, false, kCountHigh>(s.keyHalf[s.at], s.orderHalf[s.at], s.keyHalf[to], s.orderHalf[to], s.n,
                                          next, counts2, counts3);
  }
  s.at = to;
  s.identityOrder = false;
}

// All keys share digit `pass`: the stable scatter would copy the half
// unchanged, so the state may stay where it is.
bool DigitIsConstant(const SortState& s, const uint32_t* counts, int pass) {
  return counts[DigitOf(s.keyHalf[s.at][0], pass)] == s.n;
}

void CopyKeys(const uint32_t* __restrict src, uint32_t* __restrict dst, size_t n) {
  for (size_t e = 0; e < n; ++e) dst[e] = src[e];
}
void CopyOrder(const int32_t* __restrict src, int32_t* __restrict dst, size_t n) {
  for (size_t e = 0; e < n; ++e) dst[e] = src[e];
}
void WriteIdentity(int32_t* dst, size_t n) {
  for (size_t e = 0; e < n; ++e) dst[e] = static_cast<int32_t>(e);
}

// The four passes over keys[0, 2n) and order[0, 2n) with three 256-counter
// histograms. Digits 0 and 1 are counted up front into h0 and h1; the
// second pass (or a count-only sweep in its place) counts digits 2 and 3
// into h0, which the first pass has finished with, and h2.
void SortWithHistograms(uint32_t* keys, int32_t* order, size_t n, uint32_t* h0, uint32_t* h1, uint32_t* h2) {
  SortState s = {{keys, keys + n}, {order, order + n}, n, 0, true};

  CountDigitPair<0>(keys, n, h0, h1);
  if (!DigitIsConstant(s, h0, 0)) Advance<0>(s, h0);
  if (!DigitIsConstant(s, h1, 1)) {
    ClearCounts(h0);
    ClearCounts(h2);
    Advance<1, true>(s, h1, h0, h2);
  } else {
    CountDigitPair<2>(s.keyHalf[s.at], n, h0, h2);
  }
  if (!DigitIsConstant(s, h0, 2)) Advance<2>(s, h0);

  // The state after the third pass belongs in half 1, and the fourth pass
  // moves it from there into half 0.
  bool inBothHalves = false;
  if (s.at == 0) {
    CopyKeys(s.keyHalf[0], s.keyHalf[1], n);
    if (s.identityOrder) {
      WriteIdentity(s.orderHalf[0], n);
      WriteIdentity(s.orderHalf[1], n);
    } else {
      CopyOrder(s.orderHalf[0], s.orderHalf[1], n);
    }
    s.at = 1;
    s.identityOrder = false;
    inBothHalves = true;
  }
  if (!DigitIsConstant(s, h2, 3)) {
    Advance<3>(s, h2);
  } else if (!inBothHalves) {
    // A skipped fourth pass leaves the state unchanged in half 0 as well.
    CopyKeys(s.keyHalf[1], s.keyHalf[0], n);
    CopyOrder(s.orderHalf[1], s.orderHalf[0], n);
  }
}

// The sort with all three histograms on its own stack, for when the engine
// has no memory to give; this frame adds the one the engine would have.
__attribute__((noinline)) void SortWithStackHistograms(uint32_t* keys, int32_t* order, size_t n, uint32_t* h1,
                                                       uint32_t* h2) {
  uint32_t h0[kDigitBuckets];
  SortWithHistograms(keys, order, n, h0, h1, h2);
}

__attribute__((noinline)) void Sort(uint32_t* keys, int32_t* order, size_t n, uint32_t* engineHistogram) {
  uint32_t h1[kDigitBuckets];
  uint32_t h2[kDigitBuckets];
  if (engineHistogram) SortWithHistograms(keys, order, n, engineHistogram, h1, h2);
  else SortWithStackHistograms(keys, order, n, h1, h2);
}

}  // namespace

void RadixSortKeys(const RadixSortData* job, void* /*arg1*/, void* /*arg2*/, WorkRanges* /*ranges*/,
                   int32_t /*jobIndex*/) {
  void* histogram = g_services.Malloc(kHistogramBytes, kHistogramAlignment, kHistogramAllocator);
  // An odd count drops its last element; a count of 0 or 1 sorts nothing.
  const int32_t n = job->sortOrder.count >> 1;
  if (n > 0) Sort(job->sortKeys.data, job->sortOrder.data, static_cast<size_t>(n), static_cast<uint32_t*>(histogram));
  // A failed allocation was answered by the stack histogram; there is
  // nothing to give back.
  if (histogram) g_services.Free(histogram, kHistogramAllocator);
}

GK_VARIANT_END
