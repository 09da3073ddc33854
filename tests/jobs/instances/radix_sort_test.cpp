#include <algorithm>
#include <numeric>
#include <vector>

#include "host/direct_engine.h"
#include "host/memory.h"
#include "host/sync_scene.h"
#include "host/worker_pool.h"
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
  std::vector<int32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return (keys[static_cast<size_t>(a)] & mask) < (keys[static_cast<size_t>(b)] & mask); });
  Expected out{{}, order};
  for (int32_t k : order) out.keys.push_back(keys[static_cast<size_t>(k)]);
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
