// The building blocks of RadixSortKeys: digits, the places an element is
// read from and written to, and one stable counting pass.
//
// An element travels as an 8-byte record, key in the low half and source
// position in the high half, so that a pass over records moves it with one
// load and one store.
#pragma once

#include "frame/variant.h"
#include "gamekernels/types.h"

GK_VARIANT_BEGIN
namespace radix {

// A digit of kBits bits starting at bit kShift of the key.
template <int kShift, int kBits>
struct Digit {
  static constexpr uint32_t kBuckets = 1u << kBits;
  static GK_ALWAYS_INLINE uint32_t Of(uint32_t key) { return (key >> kShift) & (kBuckets - 1); }
};

inline uint64_t RecordOf(uint32_t key, uint32_t position) { return key | (uint64_t{position} << 32); }
inline uint32_t KeyOf(uint64_t record) { return static_cast<uint32_t>(record); }
inline int32_t PositionOf(uint64_t record) { return static_cast<int32_t>(static_cast<uint32_t>(record >> 32)); }

// The caller's arrays are only 4-byte aligned: records stored there are
// copied in and out bytewise (one unaligned move each).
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
// The same, asking for the cache line a few elements past each write so
// that a front scattered far from the others is there when it moves on.
struct ToKeysAndPositionsAhead : ToKeysAndPositions {
  void Put(size_t at, uint64_t record) const {
    ToKeysAndPositions::Put(at, record);
    __builtin_prefetch(keys + at + 32, 1);
    __builtin_prefetch(positions + at + 32, 1);
  }
};
inline void ClearCounts(uint32_t* counts, uint32_t buckets) {
  for (uint32_t b = 0; b < buckets; ++b) counts[b] = 0;
}

// Counts into exclusive prefix sums: the first destination of each digit.
inline void ToFirstPositions(uint32_t* counts, uint32_t buckets) {
  uint32_t sum = 0;
  for (uint32_t b = 0; b < buckets; ++b) {
    const uint32_t count = counts[b];
    counts[b] = sum;
    sum += count;
  }
}

// Nothing asked for beside a sweep.
struct NoTouch {
  GK_ALWAYS_INLINE void operator()(size_t) const {}
};
// Arrays that the passes after a sweep will write, asked into the cache
// line by line as the sweep goes: the hardware sees one sequential stream
// per array instead of a miss at every scattered write front.
struct TouchAhead {
  void* arrays[3];
  GK_ALWAYS_INLINE void operator()(size_t e) const {
    for (void* array : arrays) __builtin_prefetch(static_cast<char*>(array) + 4 * e, 1);
  }
};

// Counts digits A and B of n elements in one sweep (both cleared here).
template <class A, class B, class Source, class Touch = NoTouch>
GK_ALWAYS_INLINE void CountTwoDigits(Source source, size_t n, uint32_t* __restrict countsA,
                                     uint32_t* __restrict countsB, Touch touch = {}) {
  ClearCounts(countsA, A::kBuckets);
  ClearCounts(countsB, B::kBuckets);
  const auto count = [&](size_t e) {
    const uint32_t key = KeyOf(source(e));
    ++countsA[A::Of(key)];
    ++countsB[B::Of(key)];
  };
  size_t e = 0;
  for (; e + 16 <= n; e += 16) {
    touch(e);
    for (size_t k = e; k < e + 16; ++k) count(k);
  }
  for (; e < n; ++e) count(e);
}

// What a pass counts beside its moves: nothing, or digits C and D of every
// key (into counts the caller cleared).
struct NoCounts {
  static constexpr bool kCounts = false;
  static uint32_t Of(uint32_t) { return 0; }
};
template <class C, class D>
struct TwoDigits {
  static constexpr bool kCounts = true;
  using First = C;
  using Second = D;
};

// One stable pass by digit D: element e goes to the next free position of
// its digit (`next`, exclusive sums on entry), or with kInPlaceOrder to
// position e. Four elements are loaded before the first counter of the
// group is touched, so the loads never wait behind the group's stores.
// (The counters are restrict parameters, not members, so that the
// compiler keeps `next` in place across the counts.)
template <class D, bool kInPlaceOrder, class Counted = NoCounts, class Source, class Destination>
GK_ALWAYS_INLINE void MovePass(Source source, Destination destination, size_t n, uint32_t* __restrict next,
                               uint32_t* __restrict countsC, uint32_t* __restrict countsD) {
  const auto place = [&](size_t e, uint64_t record) {
    const uint32_t key = KeyOf(record);
    destination.Put(kInPlaceOrder ? e : next[D::Of(key)]++, record);
    if constexpr (Counted::kCounts) {
      ++countsC[Counted::First::Of(key)];
      ++countsD[Counted::Second::Of(key)];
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

// Moves n >= 1 elements by digit D; `counts` holds the digit's counts on
// entry and its last positions on exit. Where every key shares the digit
// (the first key's digit holds all n), the stable pass is a copy in place
// order.
template <class D, class Counted = NoCounts, class Source, class Destination>
GK_ALWAYS_INLINE void Pass(Source source, Destination destination, size_t n, uint32_t* counts,
                           uint32_t* countsC = nullptr, uint32_t* countsD = nullptr) {
  if (counts[D::Of(KeyOf(source(0)))] == n) {
    MovePass<D, true, Counted>(source, destination, n, counts, countsC, countsD);
  } else {
    ToFirstPositions(counts, D::kBuckets);
    MovePass<D, false, Counted>(source, destination, n, counts, countsC, countsD);
  }
}

}  // namespace radix
GK_VARIANT_END
