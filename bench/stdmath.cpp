// The library's standard functions in both variant groups against the
// platform's own single-precision functions, side by side in one process on
// the same 4,096 inputs per band: small (|x| < 1), medium (|x| < 100) and huge
// (2^20 to 2^126) arguments; Acos takes [-1, 1]; Log takes positive
// arguments in three magnitude bands. Both sides are called through one
// function pointer, in two forms:
//   independent  out[i] = f(in[i]): throughput, the calls overlap
//   chain        each argument depends on the previous result
//                (x = in[i] + y * 2^-30, which stays in the band): latency
//   lanes        the lane forms SinEach, CosEach, TanEach over the inputs,
//                against the platform's independent loop
// Every iteration times one pass of each side, alternating which goes first;
// the reported time is the library's median pass, `ratio` the library's
// median over the platform's, `goal` the ratio to meet (AVX2: 1.0, 1.5 on
// huge arguments; SSE2: 1.2, none on huge arguments) and `met` 1 or 0.
// Run pinned: taskset -c 2 build/bench/bin/bench_stdmath; the `load` counter
// is the machine's one-minute load average after each benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "side_by_side.h"

namespace gk::sse2 {
#include "common/stdmath/stdmath_decls.inc"
}
namespace gk::avx2 {
#include "common/stdmath/stdmath_decls.inc"
}

namespace {

using Function = float (*)(float);

enum class Band { kSmall, kMedium, kHuge, kUnit, kPositiveSmall, kPositiveMedium, kPositiveHuge };
enum class Form { kIndependent, kChain, kLanes };
using LaneForm = void (*)(const float*, float*, int32_t);
enum class Group { kSse2, kAvx2 };

bool IsHuge(Band band) { return band == Band::kHuge || band == Band::kPositiveHuge; }

std::vector<float> Inputs(Band band) {
  std::vector<float> in(4096);
  uint64_t state = 0x1234567;
  for (float& x : in) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double u = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
    const double s = (state & 1) ? 1.0 : -1.0;
    switch (band) {
      case Band::kSmall: x = static_cast<float>(s * u); break;
      case Band::kMedium: x = static_cast<float>(s * 100.0 * u); break;
      case Band::kHuge: x = static_cast<float>(s * std::exp2(20.0 + 106.0 * u)); break;
      case Band::kUnit: x = static_cast<float>(2.0 * u - 1.0); break;
      case Band::kPositiveSmall: x = static_cast<float>(u + 0x1p-30); break;
      case Band::kPositiveMedium: x = static_cast<float>(1.0 + 99.0 * u); break;
      case Band::kPositiveHuge: x = static_cast<float>(std::exp2(20.0 + 106.0 * u)); break;
    }
  }
  return in;
}

// One pass over the inputs; noinline so that both sides run the same loop
// code through the pointer.
[[gnu::noinline]] double Pass(Function f, const std::vector<float>& in, std::vector<float>& out, Form form) {
  const size_t n = in.size();
  const auto start = std::chrono::steady_clock::now();
  if (form == Form::kIndependent) {
    for (size_t i = 0; i < n; ++i) out[i] = f(in[i]);
  } else {
    float y = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      y = f(in[i] + y * 0x1p-30f);
      out[i] = y;
    }
  }
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

[[gnu::noinline]] double LanePass(LaneForm f, const std::vector<float>& in, std::vector<float>& out) {
  const auto start = std::chrono::steady_clock::now();
  f(in.data(), out.data(), static_cast<int32_t>(in.size()));
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SideBySide(benchmark::State& state, Function libraryFunction, LaneForm laneForm, Function platformFunction,
                Band band, Group group, Form form) {
  const std::vector<float> in = Inputs(band);
  std::vector<float> out(in.size());
  // Opaque pointers: neither side can be inlined or specialised.
  volatile Function opaqueLibrary = libraryFunction;
  volatile Function opaquePlatform = platformFunction;
  const Function library = opaqueLibrary;
  const Function platform = opaquePlatform;
  std::vector<double> libraryTimes, platformTimes;
  bool libraryFirst = true;
  for (auto _ : state) {
    const Form platformForm = form == Form::kLanes ? Form::kIndependent : form;
    double l, p;
    if (libraryFirst) {
      l = form == Form::kLanes ? LanePass(laneForm, in, out) : Pass(library, in, out, form);
      p = Pass(platform, in, out, platformForm);
    } else {
      p = Pass(platform, in, out, platformForm);
      l = form == Form::kLanes ? LanePass(laneForm, in, out) : Pass(library, in, out, form);
    }
    libraryFirst = !libraryFirst;
    libraryTimes.push_back(l);
    platformTimes.push_back(p);
    state.SetIterationTime(l);
  }
  const double ratio = bench::Median(libraryTimes) / bench::Median(platformTimes);
  double goal = group == Group::kAvx2 ? (IsHuge(band) ? 1.5 : 1.0) : (IsHuge(band) ? 0.0 : 1.2);
  if (form == Form::kLanes) goal = 0.0;
  state.counters["ratio"] = ratio;
  if (goal > 0.0) {
    state.counters["goal"] = goal;
    state.counters["met"] = ratio <= goal ? 1.0 : 0.0;
  }
  state.counters["ns_per_call"] = bench::Median(libraryTimes) * 1e9 / static_cast<double>(in.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
  bench::ReportLoad(state);
}

struct Subject {
  const char* name;
  Function sse2;
  Function avx2;
  Function platform;
  LaneForm sse2Lanes;
  LaneForm avx2Lanes;
  Band bands[3];
  const char* bandNames[3];
};

void RegisterAll() {
  const Band none = Band::kSmall;
  const Subject subjects[] = {
      {"Sin", gk::sse2::Sin, gk::avx2::Sin, &::sinf, gk::sse2::SinEach, gk::avx2::SinEach, {Band::kSmall, Band::kMedium, Band::kHuge}, {"small", "medium", "huge"}},
      {"Cos", gk::sse2::Cos, gk::avx2::Cos, &::cosf, gk::sse2::CosEach, gk::avx2::CosEach, {Band::kSmall, Band::kMedium, Band::kHuge}, {"small", "medium", "huge"}},
      {"Tan", gk::sse2::Tan, gk::avx2::Tan, &::tanf, gk::sse2::TanEach, gk::avx2::TanEach, {Band::kSmall, Band::kMedium, Band::kHuge}, {"small", "medium", "huge"}},
      {"Acos", gk::sse2::Acos, gk::avx2::Acos, &::acosf, nullptr, nullptr, {Band::kUnit, none, none}, {"unit", nullptr, nullptr}},
      {"Log", gk::sse2::Log, gk::avx2::Log, &::logf, nullptr, nullptr, {Band::kPositiveSmall, Band::kPositiveMedium, Band::kPositiveHuge},
       {"small", "medium", "huge"}},
  };
  for (Form form : {Form::kIndependent, Form::kChain, Form::kLanes}) {
    for (const Subject& s : subjects) {
      if (form == Form::kLanes && s.sse2Lanes == nullptr) continue;
      for (int b = 0; b < 3 && s.bandNames[b] != nullptr; ++b) {
        for (Group group : {Group::kSse2, Group::kAvx2}) {
          const std::string name = std::string(s.name) + "/" + s.bandNames[b] + "/" +
                                   (group == Group::kSse2 ? "sse2" : "avx2") + "/" +
                                   (form == Form::kIndependent ? "independent" : form == Form::kChain ? "chain" : "lanes");
          const Function library = group == Group::kSse2 ? s.sse2 : s.avx2;
          const LaneForm lanes = group == Group::kSse2 ? s.sse2Lanes : s.avx2Lanes;
          const Function platform = s.platform;
          const Band band = s.bands[b];
          benchmark::RegisterBenchmark(name.c_str(),
                                       [=](benchmark::State& state) {
                                         SideBySide(state, library, lanes, platform, band, group, form);
                                       })
              ->UseManualTime()
              ->Iterations(301)
              ->Unit(benchmark::kMicrosecond);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
