// RadixSortKeys against what a user would pick instead, side by side in one
// process:
//   radix     RadixSortKeys through the library's export (the group the
//             loader binds), or with --group=sse2 / --group=avx2 the
//             variant called directly;
//   vqsort    Highway's vectorized quicksort on packed 64-bit records
//             key << 32 | position (packing makes its order the stable one;
//             the packing is outside its timing);
//   stable    std::stable_sort of (key, position) pairs;
//   memcpy    four memcpy passes over both halves, the memory traffic floor
//             of a four-pass ping-pong sort;
//   baseline  (only with GK_SORT_BASELINE=<path of another build of the
//             library>) that build's RadixSortKeys, to compare two builds.
// For 10^4 .. 10^7 keys that are uniform, below 2^16 or all equal, and in
// two cache states:
//   warm  every array the method touches was read just before the call;
//   cold  64 MiB written first, then only the keys (the records, the pairs)
//         freshly written, as in a frame: the engine fills the keys, the
//         scratch halves were last touched a frame ago.
// Every iteration runs each method once, starting with a different one
// each time, and the counters are medians in milliseconds and the ratios
// of the medians (x_over_radix > 1: the radix sort is that many times
// faster). Before timing, every sort's output is checked once against the
// library's, and the library's against a stable sort of its own (both
// halves of both arrays). Pin the program to one core with taskset; the
// load counter is the one-minute load average after each benchmark, and a
// ratio with a goal has a second counter saying whether it meets it.
#include <benchmark/benchmark.h>
#include <hwy/contrib/sort/vqsort.h>
#include <hwy/targets.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bound_group.h"
#include "frame/variant_groups.h"
#include "gamekernels/entries.h"
#include "gamekernels/records.h"
#include "host/direct_engine.h"
#include "host/library.h"
#include "host/loaded_library.h"
#include "host/random_bits.h"
#include "host/stable_order.h"
#include "side_by_side.h"

namespace {

using namespace gk;

enum class KeySet { kUniform, kBelow2To16, kAllEqual };
enum class Cache { kWarm, kCold };
const char* const kKeySetNames[] = {"uniform", "below_2^16", "all_equal"};
const char* const kCacheNames[] = {"warm", "cold"};

std::vector<uint32_t> MakeKeys(KeySet set, size_t n) {
  host::SplitMix64 bits(n * 3 + static_cast<size_t>(set));
  std::vector<uint32_t> keys(n);
  for (uint32_t& key : keys) {
    switch (set) {
      case KeySet::kUniform: key = bits.NextBits(); break;
      case KeySet::kBelow2To16: key = bits.NextBits() >> 16; break;
      case KeySet::kAllEqual: key = 0x8E3779B1u; break;
    }
  }
  return keys;
}

// Touches memory so that its lines are cached (warm) or writes a large
// buffer so that nothing the methods use stays cached (cold).
void ReadThrough(const void* data, size_t bytes) {
  const auto* words = static_cast<const uint64_t*>(data);
  uint64_t sum = 0;
  for (size_t k = 0; k < bytes / 8; k += 8) sum += words[k];
  benchmark::DoNotOptimize(sum);
}
void EvictCaches() {
  static std::vector<uint64_t> junk(64u << 17);  // 64 MiB
  static uint64_t round = 0;
  ++round;
  for (uint64_t& word : junk) word = round;
  benchmark::ClobberMemory();
}

RadixSortKeysFn ChosenRadixSort(const std::string& group) {
  if (group == "sse2") return GK_ROUTINE(kSse2Table, RadixSortKeys);
  if (group == "avx2") return GK_ROUTINE(kAvx2Table, RadixSortKeys);
  return host::Entry<RadixSortKeysFn>(kRadixSortKeysHash);
}
std::string& GroupFlag() {
  static std::string group = "export";
  return group;
}

RadixSortKeysFn BaselineRadixSort() {
  static const RadixSortKeysFn sort = []() -> RadixSortKeysFn {
    const char* path = std::getenv("GK_SORT_BASELINE");
    if (!path || !*path) return nullptr;
    auto* library = new host::KernelLibrary;
    if (!library->OpenAndInitialize(path)) {
      std::fprintf(stderr, "cannot load %s: %s\n", path, library->error().c_str());
      std::exit(1);
    }
    return library->FindAs<RadixSortKeysFn>(kRadixSortKeysHash);
  }();
  return sort;
}

// The library's arrays before a call: the keys freshly written into the
// first half, and with a warm cache both arrays read through.
void PrepareHalves(const std::vector<uint32_t>& input, std::vector<uint32_t>& keys, const std::vector<int32_t>& order,
                   Cache cache) {
  std::memcpy(keys.data(), input.data(), input.size() * sizeof(uint32_t));
  if (cache == Cache::kWarm) {
    ReadThrough(keys.data(), keys.size() * sizeof(uint32_t));
    ReadThrough(order.data(), order.size() * sizeof(int32_t));
  }
}

// One way of sorting the keys: Prepare puts its input in place in the
// given cache state, Run is what is timed.
class Method {
 public:
  virtual ~Method() = default;
  virtual void Prepare(Cache cache) = 0;
  virtual void Run() = 0;
};

class RadixSortMethod : public Method {
 public:
  RadixSortMethod(const std::vector<uint32_t>& input, RadixSortKeysFn sort)
      : input_(input), keys_(2 * input.size()), order_(2 * input.size()),
        block_{{keys_.data(), 0, 0}, {order_.data(), static_cast<int32_t>(2 * input.size()), 0}}, sort_(sort) {}
  void Prepare(Cache cache) override { PrepareHalves(input_, keys_, order_, cache); }
  void Run() override {
    sort_(&block_, nullptr, nullptr, nullptr, 0);
    benchmark::DoNotOptimize(keys_.data());
  }
  const std::vector<uint32_t>& keys() const { return keys_; }
  const std::vector<int32_t>& order() const { return order_; }

 private:
  const std::vector<uint32_t>& input_;
  std::vector<uint32_t> keys_;
  std::vector<int32_t> order_;
  RadixSortData block_;
  RadixSortKeysFn sort_;
};

class VqsortMethod : public Method {
 public:
  explicit VqsortMethod(const std::vector<uint32_t>& input) : input_(input), records_(input.size()) {}
  void Prepare(Cache cache) override {
    for (size_t k = 0; k < input_.size(); ++k) records_[k] = uint64_t{input_[k]} << 32 | k;
    if (cache == Cache::kWarm) ReadThrough(records_.data(), records_.size() * sizeof(uint64_t));
  }
  void Run() override {
    sorter_(records_.data(), records_.size(), hwy::SortAscending());
    benchmark::DoNotOptimize(records_.data());
  }
  const std::vector<uint64_t>& records() const { return records_; }

 private:
  const std::vector<uint32_t>& input_;
  std::vector<uint64_t> records_;
  hwy::Sorter sorter_;
};

class StableSortMethod : public Method {
 public:
  explicit StableSortMethod(const std::vector<uint32_t>& input) : input_(input), pairs_(input.size()) {}
  void Prepare(Cache cache) override {
    for (size_t k = 0; k < input_.size(); ++k) pairs_[k] = {input_[k], static_cast<int32_t>(k)};
    if (cache == Cache::kWarm) ReadThrough(pairs_.data(), pairs_.size() * sizeof(pairs_[0]));
  }
  void Run() override {
    std::stable_sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(pairs_.data());
  }
  const std::vector<std::pair<uint32_t, int32_t>>& pairs() const { return pairs_; }

 private:
  const std::vector<uint32_t>& input_;
  std::vector<std::pair<uint32_t, int32_t>> pairs_;
};

class FourMemcpyPassesMethod : public Method {
 public:
  explicit FourMemcpyPassesMethod(const std::vector<uint32_t>& input)
      : input_(input), keys_(2 * input.size()), order_(2 * input.size(), 1) {}
  void Prepare(Cache cache) override { PrepareHalves(input_, keys_, order_, cache); }
  void Run() override {
    const size_t n = input_.size();
    for (int pass = 0; pass < 4; ++pass) {
      const size_t from = pass % 2 == 0 ? 0 : n, to = n - from;
      std::memcpy(keys_.data() + to, keys_.data() + from, n * sizeof(uint32_t));
      std::memcpy(order_.data() + to, order_.data() + from, n * sizeof(int32_t));
    }
    benchmark::DoNotOptimize(keys_.data());
    benchmark::DoNotOptimize(order_.data());
  }
  bool CopiedTheKeys() const { return std::equal(input_.begin(), input_.end(), keys_.begin()); }

 private:
  const std::vector<uint32_t>& input_;
  std::vector<uint32_t> keys_;
  std::vector<int32_t> order_;
};

// What the library must leave: the first halves sorted stably with the
// source positions, the second halves sorted stably by the low 24 bits.
std::string CheckRadixSort(const std::vector<uint32_t>& input, const RadixSortMethod& radix) {
  const size_t n = input.size();
  for (uint32_t mask : {0xFFFFFFFFu, 0x00FFFFFFu}) {
    const std::vector<int32_t> order = host::StableOrder(input, mask);
    const size_t half = mask == 0xFFFFFFFFu ? 0 : n;
    for (size_t k = 0; k < n; ++k) {
      if (radix.order()[half + k] != order[k] || radix.keys()[half + k] != input[static_cast<size_t>(order[k])])
        return "RadixSortKeys differs from a stable sort at " + std::to_string(half + k);
    }
  }
  return "";
}

std::string CheckAgainstRadix(const RadixSortMethod& radix, const VqsortMethod& vqsort, const StableSortMethod& stable,
                              const FourMemcpyPassesMethod& copies, const RadixSortMethod* baseline) {
  const size_t n = vqsort.records().size();
  for (size_t k = 0; k < n; ++k) {
    const uint64_t record = vqsort.records()[k];
    if (static_cast<uint32_t>(record >> 32) != radix.keys()[k] || static_cast<int32_t>(record) != radix.order()[k])
      return "vqsort differs at " + std::to_string(k);
    if (stable.pairs()[k].first != radix.keys()[k] || stable.pairs()[k].second != radix.order()[k])
      return "std::stable_sort differs at " + std::to_string(k);
  }
  if (!copies.CopiedTheKeys()) return "the memcpy passes lost the keys";
  if (baseline && (baseline->keys() != radix.keys() || baseline->order() != radix.order()))
    return "the baseline build differs";
  return "";
}

// The goal a ratio is judged against in this cell, or 0 for none. Against
// vqsort (its time over the sort's), uniform keys: at least as fast at 10^5,
// 10^6 and 10^7 warm and at 10^6 and 10^7 cold, 0.8 of its speed at 10^5
// cold, within 1.2x at 10^4 warm; against std::stable_sort 15x at 10^6
// cold; against another build of the library, no slower anywhere.
double Goal(const std::string& ratio, KeySet set, Cache cache, int64_t n) {
  if (ratio == "baseline_over_radix") return 1.0;
  if (set != KeySet::kUniform) return 0;
  const bool warm = cache == Cache::kWarm;
  if (ratio == "vqsort_over_radix") {
    if (n >= 100000 && (warm || n >= 1000000)) return 1.0;
    if (n == 100000) return 0.8;
    if (n == 10000 && warm) return 1 / 1.2;
  }
  if (ratio == "stable_over_radix" && n == 1000000 && !warm) return 15.0;
  return 0;
}

void BM_Sort(benchmark::State& state) {
  const auto set = static_cast<KeySet>(state.range(0));
  const auto cache = static_cast<Cache>(state.range(1));
  const std::vector<uint32_t> input = MakeKeys(set, static_cast<size_t>(state.range(2)));
  host::UseHostEngine();

  RadixSortMethod radix(input, ChosenRadixSort(GroupFlag()));
  VqsortMethod vqsort(input);
  StableSortMethod stable(input);
  FourMemcpyPassesMethod copies(input);
  std::vector<Method*> methods = {&radix, &vqsort, &stable, &copies};
  std::vector<std::string> names = {"radix", "vqsort", "stable", "memcpy"};
  RadixSortMethod* baseline = nullptr;
  std::unique_ptr<RadixSortMethod> baselineMethod;
  if (BaselineRadixSort()) {
    baselineMethod = std::make_unique<RadixSortMethod>(input, BaselineRadixSort());
    baseline = baselineMethod.get();
    methods.push_back(baseline);
    names.push_back("baseline");
  }

  for (Method* method : methods) {
    method->Prepare(Cache::kWarm);
    method->Run();
  }
  std::string fault = CheckRadixSort(input, radix);
  if (fault.empty()) fault = CheckAgainstRadix(radix, vqsort, stable, copies, baseline);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }

  std::vector<std::vector<double>> samples(methods.size());
  size_t first = 0;
  for (auto _ : state) {
    for (size_t step = 0; step < methods.size(); ++step) {
      const size_t m = (first + step) % methods.size();
      if (cache == Cache::kCold) EvictCaches();
      methods[m]->Prepare(cache);
      const auto start = std::chrono::steady_clock::now();
      methods[m]->Run();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      samples[m].push_back(seconds);
      if (m == 0) state.SetIterationTime(seconds);
    }
    first = (first + 1) % methods.size();
  }

  std::vector<double> medians;
  for (size_t m = 0; m < methods.size(); ++m) {
    medians.push_back(bench::Median(samples[m]));
    state.counters[names[m] + "_ms"] = medians[m] * 1e3;
  }
  for (size_t m = 1; m < methods.size(); ++m) {
    if (names[m] == "memcpy") {
      state.counters["radix_over_memcpy"] = medians[0] / medians[m];
      continue;
    }
    const std::string ratio = names[m] + "_over_radix";
    const double goal = Goal(ratio, set, cache, state.range(2));
    if (goal > 0) bench::ReportRatio(state, ratio, medians[m] / medians[0], goal, true);
    else state.counters[ratio] = medians[m] / medians[0];
  }
  bench::ReportLoad(state);
  state.SetLabel(std::string(kKeySetNames[state.range(0)]) + " " + kCacheNames[state.range(1)]);
}

void RegisterSortBenchmarks() {
  for (int set = 0; set < 3; ++set) {
    for (int cache = 0; cache < 2; ++cache) {
      for (int64_t n : {10000, 100000, 1000000, 10000000}) {
        const int64_t iterations = n <= 10000 ? 301 : n <= 100000 ? 101 : n <= 1000000 ? 31 : 11;
        benchmark::RegisterBenchmark("BM_Sort", BM_Sort)
            ->Args({set, cache, n})
            ->ArgNames({"keys", "cold", "n"})
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}

std::string BestTargetName(int64_t targets) {
  // Highway numbers its targets best first from the lowest bit.
  return targets ? hwy::TargetName(targets & -targets) : "none";
}

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], "--group=", 8) == 0) {
      GroupFlag() = argv[k] + 8;
      std::copy(argv + k + 1, argv + argc, argv + k);
      --argc;
      --k;
    }
  }
  benchmark::Initialize(&argc, argv);
  const bool exported = GroupFlag() == "export";
  benchmark::AddCustomContext("radix_sort",
                              exported ? std::string("export, ") + (bench::Avx2Bound() ? "AVX2 group" : "SSE2 group")
                                       : GroupFlag() + " group, called directly");
  benchmark::AddCustomContext("vqsort_best_target", BestTargetName(hwy::SupportedTargets()));
  if (const char* baseline = std::getenv("GK_SORT_BASELINE")) benchmark::AddCustomContext("baseline", baseline);
  RegisterSortBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
