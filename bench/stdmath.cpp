// Throughput of the library's standard functions in both variant groups
// against the platform's own single-precision functions, on the same inputs:
// small (|x| < 1), medium (|x| < 100) and huge (up to 1e38) arguments, each
// reported apart. Acos takes [-1, 1] only; Log takes positive arguments in
// the same three magnitude bands.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace gk::sse2 {
#include "common/stdmath/stdmath_decls.inc"
}
namespace gk::avx2 {
#include "common/stdmath/stdmath_decls.inc"
}

namespace {

enum class Band { kSmall, kMedium, kHuge, kUnit, kPositiveSmall, kPositiveMedium, kPositiveHuge };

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

void Run(benchmark::State& state, float (*f)(float), Band band) {
  const std::vector<float> in = Inputs(band);
  for (auto _ : state) {
    float sum = 0.0f;
    for (float x : in) sum += f(x);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

float PlatformSin(float x) { return std::sin(x); }
float PlatformCos(float x) { return std::cos(x); }
float PlatformTan(float x) { return std::tan(x); }
float PlatformAcos(float x) { return std::acos(x); }
float PlatformLog(float x) { return std::log(x); }

#define GK_BENCH_TRIG(Name, Platform)                                           \
  BENCHMARK_CAPTURE(Run, Name##_small_sse2, gk::sse2::Name, Band::kSmall);      \
  BENCHMARK_CAPTURE(Run, Name##_small_avx2, gk::avx2::Name, Band::kSmall);      \
  BENCHMARK_CAPTURE(Run, Name##_small_platform, Platform, Band::kSmall);        \
  BENCHMARK_CAPTURE(Run, Name##_medium_sse2, gk::sse2::Name, Band::kMedium);    \
  BENCHMARK_CAPTURE(Run, Name##_medium_avx2, gk::avx2::Name, Band::kMedium);    \
  BENCHMARK_CAPTURE(Run, Name##_medium_platform, Platform, Band::kMedium);      \
  BENCHMARK_CAPTURE(Run, Name##_huge_sse2, gk::sse2::Name, Band::kHuge);        \
  BENCHMARK_CAPTURE(Run, Name##_huge_avx2, gk::avx2::Name, Band::kHuge);        \
  BENCHMARK_CAPTURE(Run, Name##_huge_platform, Platform, Band::kHuge)

GK_BENCH_TRIG(Sin, PlatformSin);
GK_BENCH_TRIG(Cos, PlatformCos);
GK_BENCH_TRIG(Tan, PlatformTan);

BENCHMARK_CAPTURE(Run, Acos_unit_sse2, gk::sse2::Acos, Band::kUnit);
BENCHMARK_CAPTURE(Run, Acos_unit_avx2, gk::avx2::Acos, Band::kUnit);
BENCHMARK_CAPTURE(Run, Acos_unit_platform, PlatformAcos, Band::kUnit);

BENCHMARK_CAPTURE(Run, Log_small_sse2, gk::sse2::Log, Band::kPositiveSmall);
BENCHMARK_CAPTURE(Run, Log_small_avx2, gk::avx2::Log, Band::kPositiveSmall);
BENCHMARK_CAPTURE(Run, Log_small_platform, PlatformLog, Band::kPositiveSmall);
BENCHMARK_CAPTURE(Run, Log_medium_sse2, gk::sse2::Log, Band::kPositiveMedium);
BENCHMARK_CAPTURE(Run, Log_medium_avx2, gk::avx2::Log, Band::kPositiveMedium);
BENCHMARK_CAPTURE(Run, Log_medium_platform, PlatformLog, Band::kPositiveMedium);
BENCHMARK_CAPTURE(Run, Log_huge_sse2, gk::sse2::Log, Band::kPositiveHuge);
BENCHMARK_CAPTURE(Run, Log_huge_avx2, gk::avx2::Log, Band::kPositiveHuge);
BENCHMARK_CAPTURE(Run, Log_huge_platform, PlatformLog, Band::kPositiveHuge);

}  // namespace

BENCHMARK_MAIN();
