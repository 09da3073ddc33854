// Ratios measured side by side: every contender runs once per iteration, in
// turn, so that all see the same machine (a shared one drifts between
// benchmarks), and each ratio is printed as a counter with a second counter
// saying whether it meets its goal. Run pinned to one core (taskset); the
// load counter is the machine's one-minute load average at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The upper middle value of the samples (their middle one for an odd
// count), or 0 for none.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

// Each contender's median time in seconds.
template <size_t N>
std::array<double, N> InterleavedMedians(benchmark::State& state, const std::array<std::function<void()>, N>& runs) {
  std::array<std::vector<double>, N> times;
  for (auto _ : state) {
    for (size_t k = 0; k < N; ++k) {
      const auto start = std::chrono::steady_clock::now();
      runs[k]();
      benchmark::ClobberMemory();
      times[k].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::array<double, N> medians{};
  for (size_t k = 0; k < N; ++k) medians[k] = Median(std::move(times[k]));
  return medians;
}

// The ratio `name`, and `name`_meets_min_<goal> (atLeast) or
// `name`_meets_max_<goal>: 1 when the ratio meets the goal, else 0.
inline void ReportRatio(benchmark::State& state, const std::string& name, double ratio, double goal, bool atLeast) {
  char goalText[16];
  std::snprintf(goalText, sizeof goalText, "%.1f", goal);
  state.counters[name] = ratio;
  state.counters[name + (atLeast ? "_meets_min_" : "_meets_max_") + goalText] =
      (atLeast ? ratio >= goal : ratio <= goal) ? 1 : 0;
}

inline void ReportLoad(benchmark::State& state) {
  double load = -1;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  state.counters["load"] = load;
}

}  // namespace bench
