#include <pthread.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "host/direct_engine.h"
#include "host/memory.h"
#include "host/stable_order.h"
#include "host/sync_scene.h"
#include "host/worker_pool.h"
#include "jobs/instances/radix_sort_layout.h"
#include "support/bit_source.h"
#include "support/groups.h"

GK_TEST_SUITE(RadixSortKeys);
GK_TEST_SUITE(ScatterByIndex);

GK_VARIANT_BEGIN
namespace {

// What a sort must leave: the first halves sorted stably with the source
// positions, the second halves sorted stably by the low three bytes.
struct Expected {
  std::vector<uint32_t> keys;
  std::vector<int32_t> order;
};

Expected StableSorted(const std::vector<uint32_t>& keys, uint32_t mask) {
  Expected out{{}, host::StableOrder(keys, mask)};
  for (int32_t k : out.order) out.keys.push_back(keys[static_cast<size_t>(k)]);
  return out;
}

struct SortRun {
  std::vector<uint32_t> keys;  // 2n (+ extra) elements
  std::vector<int32_t> order;
};

// Sorts `input` through the job with the scratch halves full of junk, and
// checks the accounting of the one histogram. With `lead` the arrays start
// that many elements into their storage (1: only 4-byte aligned), and the
// elements before them must stay as they were.
SortRun Sort(const std::vector<uint32_t>& input, int32_t orderCount, bool mallocFails = false, size_t lead = 0) {
  SortRun run;
  run.keys.assign(lead + static_cast<size_t>(orderCount), 0xDEADBEEFu);
  run.order.assign(lead + static_cast<size_t>(orderCount), -77);
  std::copy(input.begin(), input.end(), run.keys.begin() + static_cast<ptrdiff_t>(lead));
  RadixSortData block;
  block.sortKeys = {run.keys.data() + lead, 12345, 0};  // this count is not read
  block.sortOrder = {run.order.data() + lead, orderCount, 0};
  host::ResetMemoryAccounting();
  host::SetMallocFails(mallocFails);
  RadixSortKeys(&block, nullptr, nullptr, nullptr, 0);
  host::SetMallocFails(false);
  const host::MemoryReport report = host::MemoryAccounting();
  EXPECT_EQ(1u, report.allocations.size());
  if (!report.allocations.empty()) {
    EXPECT_EQ(1024u, report.allocations[0].size);
    EXPECT_EQ(4, report.allocations[0].alignment);
    EXPECT_EQ(2, report.allocations[0].kind);
  }
  if (mallocFails) {
    EXPECT_TRUE(report.frees.empty()) << "a failed allocation must not be given back";
  } else {
    EXPECT_EQ(1u, report.frees.size());
    if (!report.frees.empty()) {
      EXPECT_TRUE(report.frees[0].known && report.frees[0].kindMatches);
    }
  }
  EXPECT_TRUE(report.live.empty());
  for (size_t k = 0; k < lead; ++k) {
    EXPECT_EQ(0xDEADBEEFu, run.keys[k]);
    EXPECT_EQ(-77, run.order[k]);
  }
  run.keys.erase(run.keys.begin(), run.keys.begin() + static_cast<ptrdiff_t>(lead));
  run.order.erase(run.order.begin(), run.order.begin() + static_cast<ptrdiff_t>(lead));
  return run;
}

void ExpectSortedLike(const std::vector<uint32_t>& input, const SortRun& run) {
  const size_t n = input.size();
  const Expected sorted = StableSorted(input, 0xFFFFFFFFu);
  const Expected low3 = StableSorted(input, 0x00FFFFFFu);
  EXPECT_TRUE(std::equal(sorted.keys.begin(), sorted.keys.end(), run.keys.begin()));
  EXPECT_TRUE(std::equal(sorted.order.begin(), sorted.order.end(), run.order.begin()));
  EXPECT_TRUE(std::equal(low3.keys.begin(), low3.keys.end(), run.keys.begin() + static_cast<ptrdiff_t>(n)));
  EXPECT_TRUE(std::equal(low3.order.begin(), low3.order.end(), run.order.begin() + static_cast<ptrdiff_t>(n)));
}

// Key sets that exercise the skipped passes: every digit pattern of
// "varies" / "constant" over the four bytes, plus all-equal keys.
std::vector<uint32_t> Keys(test::BitSource& bits, size_t n, uint32_t varyingBytes, uint32_t base, uint32_t duplicates) {
  std::vector<uint32_t> keys(n);
  uint32_t mask = 0;
  for (int b = 0; b < 4; ++b)
    if (varyingBytes & (1u << b)) mask |= 0xFFu << (8 * b);
  for (size_t k = 0; k < n; ++k) {
    const uint32_t random = duplicates ? bits.Below(duplicates) * 0x9E3779B1u : bits.NextBits();
    keys[k] = (base & ~mask) | (random & mask);
  }
  return keys;
}

// Keys whose middle digit (the partition's) fills the buckets as `sizes`
// says, bucket b getting sizes[b] keys and the rest spread evenly over the
// buckets not named, in shuffled order. The bits outside the middle digit
// are random within `lowMask` and `topMask` (small masks make duplicates).
std::vector<uint32_t> BucketKeys(test::BitSource& bits, size_t n, const std::vector<std::pair<uint32_t, size_t>>& sizes,
                                 uint32_t lowMask, uint32_t topMask) {
  using Middle = radix::Middle;
  constexpr int kMiddleShift = 15;
  std::vector<uint32_t> buckets;
  std::vector<bool> named(Middle::kBuckets, false);
  for (const auto& [bucket, size] : sizes) {
    buckets.insert(buckets.end(), size, bucket);
    named[bucket] = true;
  }
  for (uint32_t b = 0; buckets.size() < n; b = (b + 1) % Middle::kBuckets)
    if (!named[b]) buckets.push_back(b);
  for (size_t k = n - 1; k > 0; --k) std::swap(buckets[k], buckets[bits.Below(static_cast<uint32_t>(k + 1))]);
  std::vector<uint32_t> keys(n);
  for (size_t k = 0; k < n; ++k) {
    const uint32_t random = bits.NextBits();
    keys[k] = (random & topMask & 0xFF000000u) | (buckets[k] << kMiddleShift) | (random & lowMask & 0x7FFFu);
  }
  return keys;
}

}  // namespace

GK_TEST(RadixSortKeys, MatchesStableSortOnSeededKeys) {
  host::UseHostEngine();
  test::BitSource bits(2024);
  for (size_t n : {size_t{1}, size_t{2}, size_t{3}, size_t{100}, size_t{4096}, size_t{20000}, size_t{20001}}) {
    for (uint32_t varying = 0; varying < 16; ++varying) {
      for (uint32_t duplicates : {0u, 5u, 300u}) {
        for (size_t lead : {size_t{0}, size_t{1}}) {
          SCOPED_TRACE(testing::Message() << "n " << n << " varying bytes " << varying << " duplicates " << duplicates
                                          << " lead " << lead);
          const std::vector<uint32_t> input = Keys(bits, n, varying, 0x80A5C37Eu, duplicates);
          const SortRun run = Sort(input, static_cast<int32_t>(2 * n), false, lead);
          ExpectSortedLike(input, run);
        }
      }
    }
  }
}

GK_TEST(RadixSortKeys, UnsignedOrderAndStability) {
  host::UseHostEngine();
  const std::vector<uint32_t> input = {0x80000000u, 0x7FFFFFFFu, 5, 0xFFFFFFFFu, 5, 0, 0x80000000u, 5};
  const SortRun run = Sort(input, 16);
  const std::vector<uint32_t> keys(run.keys.begin(), run.keys.begin() + 8);
  const std::vector<int32_t> order(run.order.begin(), run.order.begin() + 8);
  EXPECT_EQ((std::vector<uint32_t>{0, 5, 5, 5, 0x7FFFFFFFu, 0x80000000u, 0x80000000u, 0xFFFFFFFFu}), keys);
  EXPECT_EQ((std::vector<int32_t>{5, 2, 4, 7, 1, 0, 6, 3}), order);
  ExpectSortedLike(input, run);
}

// n = count >> 1: counts 0 and 1 sort nothing and write nothing; an odd
// count leaves the last element of each array alone; one key stays put.
GK_TEST(RadixSortKeys, CountsSetTheLength) {
  host::UseHostEngine();
  for (int32_t count : {0, 1}) {
    const SortRun run = Sort({}, count);
    for (uint32_t key : run.keys) EXPECT_EQ(0xDEADBEEFu, key);
    for (int32_t k : run.order) EXPECT_EQ(-77, k);
  }
  const SortRun one = Sort({42}, 2);
  EXPECT_EQ((std::vector<uint32_t>{42, 42}), one.keys);
  EXPECT_EQ((std::vector<int32_t>{0, 0}), one.order);
  const SortRun odd = Sort({3, 1, 2}, 7);
  EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 1, 2, 3, 0xDEADBEEFu}), odd.keys);
  EXPECT_EQ((std::vector<int32_t>{1, 2, 0, 1, 2, 0, -77}), odd.order);
}

// Without the engine's memory the sort uses its own stack histogram, gives
// the same result and passes nothing to Free.
GK_TEST(RadixSortKeys, FailedAllocationStillSorts) {
  host::UseHostEngine();
  test::BitSource bits(99);
  for (uint32_t varying : {15u, 3u, 0u}) {
    const std::vector<uint32_t> input = Keys(bits, 5000, varying, 0x12345678u, 0);
    const SortRun run = Sort(input, 10000, true);
    ExpectSortedLike(input, run);
  }
  Sort({}, 0, true);
}

// The partition starts at radix::kBucketsFrom keys; below it, and for
// keys that crowd into a few buckets, the byte passes sort. Both sides of
// the size switch and of the crowding switch, with every byte varying,
// with shared top bytes, shared low bits and few distinct keys, and with
// the arrays only 4-byte aligned.
GK_TEST(RadixSortKeys, BothSidesOfThePartitionSwitches) {
  host::UseHostEngine();
  test::BitSource bits(77);
  const size_t from = radix::kBucketsFrom;
  const size_t crowded = from / radix::kOverflowShare;  // keys in one bucket, far over the buffer
  struct Case {
    const char* name;
    size_t n;
    std::vector<std::pair<uint32_t, size_t>> sizes;
    uint32_t lowMask, topMask;
    bool partitioned;
  };
  const Case cases[] = {
      {"just below the size switch", from - 1, {}, 0x7FFFu, 0xFF000000u, false},
      {"at the size switch", from, {}, 0x7FFFu, 0xFF000000u, true},
      {"shared top byte", from + 3, {}, 0x7FFFu, 0, true},
      {"shared low bits", from + 5, {}, 0, 0xFF000000u, true},
      {"few distinct keys", from + 7, {}, 0x3u, 0x03000000u, true},
      {"a few crowded buckets", from, {{9, crowded / 2}, {10, crowded / 2 - 1000}}, 0x7FFFu, 0xFF000000u, true},
      {"crowded buckets", from, {{9, crowded}, {10, crowded}}, 0x7FFFu, 0xFF000000u, false},
      {"two buckets", 2 * from, {{0, from}, {1, from}}, 0x7FFFu, 0, false},
  };
  for (const Case& c : cases) {
    for (size_t lead : {size_t{0}, size_t{1}}) {
      SCOPED_TRACE(testing::Message() << c.name << ", n " << c.n << ", lead " << lead);
      const std::vector<uint32_t> input = BucketKeys(bits, c.n, c.sizes, c.lowMask, c.topMask);
      EXPECT_EQ(c.partitioned, c.n >= from && radix::FewOverflowingBuckets(input.data(), c.n));
      const SortRun run = Sort(input, static_cast<int32_t>(2 * c.n), false, lead);
      ExpectSortedLike(input, run);
    }
  }
}

// A bucket of the partition up to the stack buffer's size is sorted in the
// buffer; a larger one through the first halves, before any scatter. Both
// sides of that size, the largest bucket first and last, with an odd
// count, and once without the engine's histogram.
GK_TEST(RadixSortKeys, BucketsOnBothSidesOfTheBufferSize) {
  host::UseHostEngine();
  test::BitSource bits(78);
  const size_t n = radix::kBucketsFrom + 11;
  const size_t full = radix::kBufferRecords;
  const std::vector<std::pair<uint32_t, size_t>> layouts[] = {
      {{3, full}, {4, full + 1}},
      {{0, full + 1}, {511, full + 2}, {200, full - 1}},
      {{0, 4 * full}, {511, 3 * full}},
  };
  for (const auto& sizes : layouts) {
    for (bool mallocFails : {false, true}) {
      SCOPED_TRACE(testing::Message() << "first named bucket " << sizes[0].first << ", malloc fails " << mallocFails);
      const std::vector<uint32_t> input = BucketKeys(bits, n, sizes, 0x7FFFu, 0xFF000000u);
      ASSERT_TRUE(radix::FewOverflowingBuckets(input.data(), n));
      const SortRun run = Sort(input, static_cast<int32_t>(2 * n + 1), mallocFails);
      ExpectSortedLike(input, run);
      EXPECT_EQ(0xDEADBEEFu, run.keys[2 * n]);
      EXPECT_EQ(-77, run.order[2 * n]);
    }
  }
}

// As on an engine's fiber: a thread whose stack holds little more than the
// figure the header gives, with a guard page below it. Both ways of sorting,
// the deeper one (the partition without the engine's histogram) included.
GK_TEST(RadixSortKeys, RunsOnAStackOfTheStatedSize) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' frames are larger than the library's";
#endif
  host::UseHostEngine();
  test::BitSource bits(79);
  for (size_t n : {size_t{5000}, radix::kBucketsFrom}) {
    for (bool mallocFails : {false, true}) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", malloc fails " << mallocFails);
      const std::vector<uint32_t> input = Keys(bits, n, 15, 0, 0);
      struct Call {
        const std::vector<uint32_t>* input;
        bool mallocFails;
        SortRun run;
      } call{&input, mallocFails, {}};
      pthread_attr_t attributes;
      ASSERT_EQ(0, pthread_attr_init(&attributes));
      ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, kRadixSortStackBytes + 14 * 1024));
      pthread_t thread;
      const auto body = [](void* argument) -> void* {
        auto* c = static_cast<Call*>(argument);
        c->run = Sort(*c->input, static_cast<int32_t>(2 * c->input->size()), c->mallocFails);
        return nullptr;
      };
      ASSERT_EQ(0, pthread_create(&thread, &attributes, body, &call));
      ASSERT_EQ(0, pthread_join(thread, nullptr));
      pthread_attr_destroy(&attributes);
      ExpectSortedLike(input, call.run);
    }
  }
}

GK_TEST(ScatterByIndex, MovesEightByteElementsToTheirIndices) {
  host::UseHostEngine();
  constexpr int32_t kCount = 5000;
  std::vector<int32_t> indices(kCount);
  std::vector<uint64_t> source(kCount), target(kCount + 1, 0);
  test::BitSource bits(3);
  for (int32_t i = 0; i < kCount; ++i) {
    indices[static_cast<size_t>(i)] = (i * 2711) % kCount;
    source[static_cast<size_t>(i)] = bits.NextBits64() | 0x7FF0000000000001ull;  // NaN patterns survive
  }
  const ScatterData block = {{indices.data(), -1, 0}, {source.data(), -1, 0}, {target.data(), -1, 0}};
  host::WorkerPool pool(6);
  pool.RunParallel(&ScatterByIndex, &block, kCount, 9);
  for (int32_t i = 0; i < kCount; ++i)
    ASSERT_EQ(source[static_cast<size_t>(i)], target[static_cast<size_t>(indices[static_cast<size_t>(i)])]) << i;
  EXPECT_EQ(0u, target[kCount]);

  std::iota(indices.begin(), indices.end(), 0);
  std::fill(target.begin(), target.end(), 0);
  pool.RunParallel(&ScatterByIndex, &block, kCount, 64);
  EXPECT_TRUE(std::equal(source.begin(), source.end(), target.begin()));
}

GK_VARIANT_END
