// RadixSortKeys: a stable least-significant-digit sort of 32-bit unsigned
// keys in four passes of 8-bit digits, carrying each key's source position.
//
// The visible outcome is that of the plain four-pass ping-pong sort: the
// first halves hold the sorted keys and their source positions, the second
// halves the state after the third pass (sorted by the low three bytes).
// Only the first two passes' results are never seen, so they travel as
// 8-byte records (key in the low half, position in the high half): one
// store per element instead of two, and half as many write streams. The
// 2n words of each array are exactly n records, so
//   pass 1  keys[0, n) with positions 0 .. n - 1  ->  records in `order`
//   pass 2  records in `order`                     ->  records in `keys`
//   pass 3  records in `keys`  ->  keys into order[0, n) for the moment,
//                                  positions into order[n, 2n)
//           then the keys move on to keys[n, 2n), their place
//   pass 4  the second halves  ->  the first halves.
// Within that, the sort
//   - counts digits 0 and 1 in one sweep before the first pass, and digits
//     2 and 3 while the second pass moves the records: three histograms;
//   - loads four elements before the first counter of the group is
//     touched, so the loads never wait behind the group's stores;
//   - walks forward with exclusive sums, which gives the same stable order
//     as walking backward with decremented inclusive sums;
//   - moves the elements of a pass whose keys all share one digit in
//     place order (its stable scatter is exactly that copy), without the
//     counters.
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

inline uint64_t RecordOf(uint32_t key, uint32_t position) { return key | (uint64_t{position} << 32); }
inline uint32_t KeyOf(uint64_t record) { return static_cast<uint32_t>(record); }
inline int32_t PositionOf(uint64_t record) { return static_cast<int32_t>(static_cast<uint32_t>(record >> 32)); }

// The caller's arrays are only 4-byte aligned: records are copied in and
// out bytewise (one unaligned move each).
inline uint64_t LoadRecord(const void* records, size_t e) {
  uint64_t record;
  __builtin_memcpy(&record, static_cast<const char*>(records) + 8 * e, 8);
  return record;
}
inline void StoreRecord(void* records, size_t at, uint64_t record) {
  __builtin_memcpy(static_cast<char*>(records) + 8 * at, &record, 8);
}

// Where a pass reads element e from.
struct UnsortedKeys {  // the caller's keys; the position of e is e
  const uint32_t* keys;
  uint64_t operator()(size_t e) const { return RecordOf(keys[e], static_cast<uint32_t>(e)); }
};
struct Records {
  const void* records;
  uint64_t operator()(size_t e) const { return LoadRecord(records, e); }
};
struct KeysAndPositions {
  const uint32_t* keys;
  const int32_t* positions;
  uint64_t operator()(size_t e) const { return RecordOf(keys[e], static_cast<uint32_t>(positions[e])); }
};

// Where a pass puts an element.
struct ToRecords {
  void* records;
  void Put(size_t at, uint64_t record) const { StoreRecord(records, at, record); }
};
struct ToKeysAndPositions {
  uint32_t* keys;
  int32_t* positions;
  void Put(size_t at, uint64_t record) const {
    keys[at] = KeyOf(record);
    positions[at] = PositionOf(record);
  }
};

void ClearCounts(uint32_t* counts) {
  for (int b = 0; b < kDigitBuckets; ++b) counts[b] = 0;
}

// Counts digits 0 and 1 of every key in one sweep.
void CountLowDigits(const uint32_t* __restrict keys, size_t n, uint32_t* __restrict counts0,
                    uint32_t* __restrict counts1) {
  ClearCounts(counts0);
  ClearCounts(counts1);
  for (size_t e = 0; e < n; ++e) {
    const uint32_t key = keys[e];
    ++counts0[DigitOf(key, 0)];
    ++counts1[DigitOf(key, 1)];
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
// of its digit (`next`, exclusive sums on entry), or with kInPlaceOrder to
// position e. With kCountHigh it also counts digits 2 and 3 of every key
// into counts2 and counts3 (cleared by the caller).
template <int kPass, bool kInPlaceOrder, bool kCountHigh, class Source, class Destination>
void MovePass(Source source, Destination destination, size_t n, uint32_t* __restrict next,
              uint32_t* __restrict counts2, uint32_t* __restrict counts3) {
  const auto place = [&](size_t e, uint64_t record) {
    const uint32_t key = KeyOf(record);
    destination.Put(kInPlaceOrder ? e : next[DigitOf(key, kPass)]++, record);
    if (kCountHigh) {
      ++counts2[DigitOf(key, 2)];
      ++counts3[DigitOf(key, 3)];
    }
  };
  size_t e = 0;
  for (; e + 4 <= n; e += 4) {
    const uint64_t r0 = source(e), r1 = source(e + 1), r2 = source(e + 2), r3 = source(e + 3);
    place(e, r0);
    place(e + 1, r1);
    place(e + 2, r2);
    place(e + 3, r3);
  }
  for (; e < n; ++e) place(e, source(e));
}

// Moves all n elements by digit kPass; `counts` holds the digit's counts on
// entry (and is used up). The first key tells whether every key shares
// the digit.
template <int kPass, bool kCountHigh = false, class Source, class Destination>
void Pass(Source source, Destination destination, size_t n, uint32_t* counts, uint32_t* counts2 = nullptr,
          uint32_t* counts3 = nullptr) {
  if (counts[DigitOf(KeyOf(source(0)), kPass)] == n) {
    MovePass<kPass, true, kCountHigh>(source, destination, n, counts, counts2, counts3);
  } else {
    ToFirstPositions(counts);
    MovePass<kPass, false, kCountHigh>(source, destination, n, counts, counts2, counts3);
  }
}

void CopyWords(const int32_t* __restrict from, uint32_t* __restrict to, size_t n) {
  for (size_t e = 0; e < n; ++e) to[e] = static_cast<uint32_t>(from[e]);
}

// The four passes over keys[0, 2n) and order[0, 2n) (n >= 1) with three
// 256-counter histograms.
void SortWithHistograms(uint32_t* keys, int32_t* order, size_t n, uint32_t* h0, uint32_t* h1, uint32_t* h2) {
  CountLowDigits(keys, n, h0, h1);
  Pass<0>(UnsortedKeys{keys}, ToRecords{order}, n, h0);
  ClearCounts(h0);
  ClearCounts(h2);
  Pass<1, true>(Records{order}, ToRecords{keys}, n, h1, h0, h2);
  // The keys array holds every record, so the third pass parks its keys in
  // the first half of `order`, which the last pass fills.
  uint32_t* parkedKeys = reinterpret_cast<uint32_t*>(order);
  Pass<2>(Records{keys}, ToKeysAndPositions{parkedKeys, order + n}, n, h0);
  CopyWords(order, keys + n, n);
  Pass<3>(KeysAndPositions{keys + n, order + n}, ToKeysAndPositions{keys, order}, n, h2);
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
