// RadixSortKeys: a stable sort of 32-bit unsigned keys that carries each
// key's source position.
//
// The visible outcome is that of the plain four-pass ping-pong sort by
// 8-bit digits: the first halves hold the sorted keys and their source
// positions, the second halves the same sorted by the low three bytes
// (the state after the third pass). Two ways get there:
//   - the four byte passes over the whole arrays, the first two moving
//     8-byte records (small n, and keys whose middle digit crowds into a
//     few buckets);
//   - for large n, one partition by the middle digit into the second
//     halves, then each bucket in turn sorted in place by its low bits
//     through a stack buffer, where it stays in L1, and scattered by its
//     top byte into the first halves while it is still there.
// It asks the engine for one 1024-byte histogram and keeps everything else
// on its stack, at most kRadixSortStackBytes for one call.
#include "frame/routines.h"
#include "frame/services.h"
#include "jobs/instances/radix_sort_layout.h"

GK_VARIANT_BEGIN
namespace {

using namespace radix;

using Byte0 = Digit<0, 8>;
using Byte1 = Digit<8, 8>;
using Byte2 = Digit<16, 8>;
using Byte3 = Digit<24, 8>;
constexpr uint32_t kHistogramCounters = 256;
constexpr uint64_t kHistogramBytes = kHistogramCounters * sizeof(uint32_t);  // 1024
constexpr int32_t kHistogramAlignment = 4;
constexpr int32_t kHistogramAllocator = 2;  // the engine's allocator kind for job-temporary memory

// ---- Small n: four passes by bytes.

void CopyWords(const int32_t* __restrict from, uint32_t* __restrict to, size_t n) {
  for (size_t e = 0; e < n; ++e) to[e] = static_cast<uint32_t>(from[e]);
}

// The four passes over keys[0, 2n) and order[0, 2n) with three histograms:
//   pass 0  keys[0, n) with positions 0 .. n - 1  ->  records in `order`
//   pass 1  records in `order`                     ->  records in `keys`
//   pass 2  records in `keys`  ->  keys into order[0, n) for the moment,
//                                  positions into order[n, 2n)
//           then the keys move on to keys[n, 2n), their place
//   pass 3  the second halves  ->  the first halves.
// Digits 0 and 1 are counted in one sweep, digits 2 and 3 while pass 1
// moves the records. (Bringing the scratch in during the sweep, as the
// partition does, was measured to cost more with warm scratch than it
// gains with cold.)
void SortByBytes(uint32_t* keys, int32_t* order, size_t n, uint32_t* h0, uint32_t* h1, uint32_t* h2) {
  CountTwoDigits<Byte0, Byte1>(UnsortedKeys{keys}, n, h0, h1);
  Pass<Byte0>(UnsortedKeys{keys}, ToRecords{order}, n, h0);
  ClearCounts(h0, kHistogramCounters);
  ClearCounts(h2, kHistogramCounters);
  Pass<Byte1, TwoDigits<Byte2, Byte3>>(Records{order}, ToRecords{keys}, n, h1, h0, h2);
  uint32_t* parkedKeys = reinterpret_cast<uint32_t*>(order);
  Pass<Byte2>(Records{keys}, ToKeysAndPositions{parkedKeys, order + n}, n, h0);
  CopyWords(order, keys + n, n);
  Pass<Byte3>(KeysAndPositions{keys + n, order + n}, ToKeysAndPositions{keys, order}, n, h2);
}

__attribute__((noinline)) void SortByBytesOnStack(uint32_t* keys, int32_t* order, size_t n, uint32_t* h0) {
  uint32_t h1[kHistogramCounters];
  uint32_t h2[kHistogramCounters];
  SortByBytes(keys, order, n, h0, h1, h2);
}

// ---- Large n: buckets of the middle digit.

// Sorts c >= 2 elements (keys, positions) stably by their low 15 bits,
// in place, through `via` (which holds c elements).
template <class Via>
GK_ALWAYS_INLINE void SortBucketByLowBits(uint32_t* keys, int32_t* positions, size_t c, Via via, uint32_t* c0,
                                          uint32_t* c1) {
  const KeysAndPositions bucket{keys, positions};
  CountTwoDigits<Low0, Low1>(bucket, c, c0, c1);
  const bool shared0 = c0[Low0::Of(keys[0])] == c, shared1 = c1[Low1::Of(keys[0])] == c;
  if (shared0 && shared1) return;
  Pass<Low0>(bucket, via.destination, c, c0);
  Pass<Low1>(via.source, ToKeysAndPositions{keys, positions}, c, c1);
}

struct ViaBuffer {
  ToRecords destination;
  Records source;
};
struct ViaScratch {
  ToKeysAndPositions destination;
  KeysAndPositions source;
};

__attribute__((noinline)) void SortByBuckets(uint32_t* keys, int32_t* order, size_t n, uint32_t* top) {
  uint32_t ends[Middle::kBuckets];
  uint32_t c0[Low0::kBuckets];
  uint32_t c1[Low1::kBuckets];
  uint64_t buffer[kBufferRecords];
  uint32_t* const keys2 = keys + n;
  int32_t* const order2 = order + n;

  // The partition into the second halves; afterwards ends[b] is where
  // bucket b ends.
  CountTwoDigits<Middle, Byte3>(UnsortedKeys{keys}, n, ends, top, TouchAhead{{keys2, order2, order}});
  ToFirstPositions(ends, Middle::kBuckets);
  MovePass<Middle, false>(UnsortedKeys{keys}, ToKeysAndPositions{keys2, order2}, n, ends, nullptr, nullptr);

  // Buckets too large for the buffer are sorted first, through the same
  // range of the first halves, which hold nothing until the scatters.
  size_t begin = 0;
  for (uint32_t b = 0; b < Middle::kBuckets; ++b) {
    const size_t end = ends[b], c = end - begin;
    if (c > kBufferRecords) {
      const ViaScratch via{{keys + begin, order + begin}, {keys + begin, order + begin}};
      SortBucketByLowBits(keys2 + begin, order2 + begin, c, via, c0, c1);
    }
    begin = end;
  }

  // Each bucket in order: sorted in the buffer if it was not yet, then
  // scattered by its top byte into the first halves while it is in cache.
  const bool topShared = top[Byte3::Of(keys2[0])] == n;
  if (!topShared) ToFirstPositions(top, Byte3::kBuckets);
  const ViaBuffer via{{buffer}, {buffer}};
  begin = 0;
  for (uint32_t b = 0; b < Middle::kBuckets; ++b) {
    const size_t end = ends[b], c = end - begin;
    if (c == 0) continue;
    if (c >= 2 && c <= kBufferRecords) SortBucketByLowBits(keys2 + begin, order2 + begin, c, via, c0, c1);
    const KeysAndPositions sorted{keys2 + begin, order2 + begin};
    if (topShared) MovePass<Byte3, true>(sorted, ToKeysAndPositions{keys + begin, order + begin}, c, top, nullptr, nullptr);
    else MovePass<Byte3, false>(sorted, ToKeysAndPositionsAhead{{keys, order}}, c, top, nullptr, nullptr);
    begin = end;
  }
}

// `top` is the engine's histogram or one on the caller's stack.
void Sort(uint32_t* keys, int32_t* order, size_t n, uint32_t* top) {
  if (n >= kBucketsFrom && FewOverflowingBuckets(keys, n)) SortByBuckets(keys, order, n, top);
  else SortByBytesOnStack(keys, order, n, top);
}

// The sort with the engine's histogram on its own stack, for when the
// engine has no memory to give.
__attribute__((noinline)) void SortWithStackHistogram(uint32_t* keys, int32_t* order, size_t n) {
  uint32_t histogram[kHistogramCounters];
  Sort(keys, order, n, histogram);
}

}  // namespace

void RadixSortKeys(const RadixSortData* job, void* /*arg1*/, void* /*arg2*/, WorkRanges* /*ranges*/,
                   int32_t /*jobIndex*/) {
  void* histogram = g_services.Malloc(kHistogramBytes, kHistogramAlignment, kHistogramAllocator);
  // An odd count drops its last element; a count of 0 or 1 sorts nothing.
  const int32_t n = job->sortOrder.count >> 1;
  if (n > 0) {
    uint32_t* const keys = job->sortKeys.data;
    int32_t* const order = job->sortOrder.data;
    if (histogram) Sort(keys, order, static_cast<size_t>(n), static_cast<uint32_t*>(histogram));
    else SortWithStackHistogram(keys, order, static_cast<size_t>(n));
  }
  // A failed allocation was answered by the stack histogram; there is
  // nothing to give back.
  if (histogram) g_services.Free(histogram, kHistogramAllocator);
}

GK_VARIANT_END
