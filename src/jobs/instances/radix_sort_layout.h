// The sizes that choose how RadixSortKeys sorts, shared with its tests so
// that they can put keys on both sides of every switch.
#pragma once

#include "jobs/instances/radix_sort_passes.h"

GK_VARIANT_BEGIN
namespace radix {

// Below this many keys the four byte passes over the whole arrays win:
// they stay in the core's caches, and the partition would not pay.
inline constexpr size_t kBucketsFrom = 262144;

// The middle digit that partitions large sorts, bits 15 to 23: at 10^6
// uniform keys a bucket holds about 2,000 records. Below it, bits 0 to 7
// and 8 to 14 sort each bucket.
using Middle = Digit<15, 9>;
using Low0 = Digit<0, 8>;
using Low1 = Digit<8, 7>;

// Records the stack buffer takes, 24 KiB: a bucket up to this size is
// sorted in it; a larger one through the first halves.
inline constexpr size_t kBufferRecords = 3072;

// The partition is chosen only when, judged from every stride-th key of
// kSampledKeys, at most one key in kOverflowShare falls into a bucket
// estimated too large for the buffer; otherwise the byte passes sort.
inline constexpr size_t kSampledKeys = 4096;
inline constexpr size_t kOverflowShare = 8;

// Whether the partition suits these n >= kSampledKeys keys: few of the
// sampled keys fall into a bucket whose estimated size exceeds the buffer.
// (Its own frame, left before the partition's begins.)
__attribute__((noinline)) inline bool FewOverflowingBuckets(const uint32_t* keys, size_t n) {
  uint32_t counts[Middle::kBuckets];
  const size_t stride = n / kSampledKeys;
  ClearCounts(counts, Middle::kBuckets);
  for (size_t k = 0; k < kSampledKeys; ++k) ++counts[Middle::Of(keys[k * stride])];
  size_t overflowing = 0;
  for (uint32_t b = 0; b < Middle::kBuckets; ++b)
    if (counts[b] * stride > kBufferRecords) overflowing += counts[b];
  return overflowing * kOverflowShare <= kSampledKeys;
}

}  // namespace radix
GK_VARIANT_END
