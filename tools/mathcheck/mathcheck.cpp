// gk_mathcheck: runs every 32-bit input (or a sub-range) of one of the
// library's single-precision standard functions on many threads, compares
// the SSE2 group with the correctly rounded reference and with the AVX2
// group bit for bit, and the lane forms of sin, cos and tan of both groups
// with the scalar results (every input through every lane position), and
// reports mismatches, the worst error in ulps and the first failing inputs.
//
//   gk_mathcheck sin|cos|tan|acos|log|floor|trunc|all [--from HEX] [--to HEX]
//                [--stride N] [--threads N] [--show N] [--table]
//   gk_mathcheck acosd [--samples N] [--threads N]
//
// `all` checks the seven functions in turn. --stride N checks every Nth
// input of the range and, beside them, every input of the function's
// hard-case list with its kHardCaseNeighbours neighbours on each side, both
// signs: the quick form of the check that scripts/test runs on small machines.
//
// The reference is the platform's double-precision function, rounded to
// float, wherever that double lies far from a midpoint between two floats
// (the platform's double functions are good to about 1 ulp of a double,
// 2^-29 of a float ulp); elsewhere the __float128 function, rounded once.
// --table prints every mismatch as a hard-case list entry.
#include <quadmath.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/stdmath/hard_cases.h"
#include "host/random_bits.h"

namespace gk::sse2 {
#include "common/stdmath/stdmath_decls.inc"
}
namespace gk::avx2 {
#include "common/stdmath/stdmath_decls.inc"
}

namespace {

struct Function {
  const char* name;
  float (*sse2)(float);
  float (*avx2)(float);
  double (*platform)(double);
  __float128 (*quad)(__float128);
  const gk::HardCase* hardCases;  // nullptr: exact functions, no list
  // The lane forms (nullptr where there are none).
  void (*sse2Each)(const float*, float*, int32_t);
  void (*avx2Each)(const float*, float*, int32_t);
};

__float128 QuadFloor(__float128 x) { return floorq(x); }
__float128 QuadTrunc(__float128 x) { return truncq(x); }
__float128 QuadSin(__float128 x) { return sinq(x); }
__float128 QuadCos(__float128 x) { return cosq(x); }
__float128 QuadTan(__float128 x) { return tanq(x); }
__float128 QuadAcos(__float128 x) { return acosq(x); }
__float128 QuadLog(__float128 x) { return logq(x); }
double PlatformSin(double x) { return std::sin(x); }
double PlatformCos(double x) { return std::cos(x); }
double PlatformTan(double x) { return std::tan(x); }
double PlatformAcos(double x) { return std::acos(x); }
double PlatformLog(double x) { return std::log(x); }
double PlatformFloor(double x) { return std::floor(x); }
double PlatformTrunc(double x) { return std::trunc(x); }

const Function kFunctions[] = {
    {"sin", gk::sse2::Sin, gk::avx2::Sin, PlatformSin, QuadSin, gk::kSinHardCases, gk::sse2::SinEach,
     gk::avx2::SinEach},
    {"cos", gk::sse2::Cos, gk::avx2::Cos, PlatformCos, QuadCos, gk::kCosHardCases, gk::sse2::CosEach,
     gk::avx2::CosEach},
    {"tan", gk::sse2::Tan, gk::avx2::Tan, PlatformTan, QuadTan, gk::kTanHardCases, gk::sse2::TanEach,
     gk::avx2::TanEach},
    {"acos", gk::sse2::Acos, gk::avx2::Acos, PlatformAcos, QuadAcos, gk::kAcosHardCases, nullptr, nullptr},
    {"log", gk::sse2::Log, gk::avx2::Log, PlatformLog, QuadLog, gk::kLogHardCases, nullptr, nullptr},
    {"floor", gk::sse2::Floor, gk::avx2::Floor, PlatformFloor, QuadFloor, nullptr, nullptr, nullptr},
    {"trunc", gk::sse2::Trunc, gk::avx2::Trunc, PlatformTrunc, QuadTrunc, nullptr, nullptr, nullptr},
};

uint32_t Bits(float x) { return std::bit_cast<uint32_t>(x); }
float FromBits(uint32_t b) { return std::bit_cast<float>(b); }
uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// Distance of a double from the nearest midpoint between two floats, in
// units of its last place (0 = exactly on a midpoint).
uint32_t MidpointDistance(double y) {
  const uint32_t below = static_cast<uint32_t>(Bits(y)) & 0x1FFFFFFFu;
  return below > 0x10000000u ? below - 0x10000000u : 0x10000000u - below;
}

float Reference(const Function& f, float x, bool* usedQuad) {
  const double d = f.platform(static_cast<double>(x));
  const double a = std::fabs(d);
  if (std::isfinite(d) && a > 0x1p-125 && MidpointDistance(d) > 4096) {
    *usedQuad = false;
    return static_cast<float>(d);
  }
  *usedQuad = true;
  return static_cast<float>(f.quad(static_cast<__float128>(x)));
}

// |actual - exact| in units of the last place of the correctly rounded result.
double UlpError(const Function& f, float x, float correct, float actual) {
  if (std::isnan(correct) || std::isnan(actual)) return std::isnan(correct) == std::isnan(actual) ? 0.0 : INFINITY;
  if (std::isinf(correct) || std::isinf(actual)) return correct == actual ? 0.0 : INFINITY;
  const __float128 exact = f.quad(static_cast<__float128>(x));
  int exponent;
  std::frexp(correct == 0.0f ? 0x1p-149f : correct, &exponent);
  const __float128 ulp = ldexpq(static_cast<__float128>(1.0), std::max(exponent - 24, -149));
  return static_cast<double>(fabsq(static_cast<__float128>(actual) - exact) / ulp);
}

bool SameResult(float expected, float actual) {
  if (std::isnan(expected)) return std::isnan(actual) && (Bits(actual) & 0x00400000u) != 0;  // quiet NaN
  return Bits(expected) == Bits(actual);
}

struct Failure {
  uint32_t input;
  uint32_t expected;
  uint32_t actual;
};

struct Totals {
  std::mutex lock;
  std::vector<Failure> failures;
  std::vector<uint32_t> groupDifferences;
  std::vector<uint32_t> laneDifferences;
  uint64_t quadCalls = 0;
  double worstUlps = 0.0;
  uint32_t worstInput = 0;
};

// One group's lane form against the scalar results: runs of `width` inputs
// (the group's lanes), each run `width` times rotated by one place, so that
// every input passes through every lane position. Adds the inputs whose lane
// result differs.
void CheckLaneForm(void (*each)(const float*, float*, int32_t), int width, const std::vector<uint32_t>& inputs,
                   const std::vector<float>& scalar, std::vector<uint32_t>& differences) {
  for (size_t run = 0; run < inputs.size(); run += width) {
    const int count = static_cast<int>(std::min<size_t>(width, inputs.size() - run));
    for (int rotation = 0; rotation < count; ++rotation) {
      float in[4], out[4];
      for (int j = 0; j < count; ++j) in[j] = FromBits(inputs[run + (j + rotation) % count]);
      each(in, out, count);
      for (int j = 0; j < count; ++j) {
        const size_t at = run + (j + rotation) % count;
        if (Bits(out[j]) != Bits(scalar[at])) differences.push_back(inputs[at]);
      }
    }
  }
}

// Both groups' lane forms: two lanes of doubles in the SSE2 group, four in
// the AVX2 group.
void CheckLanes(const Function& f, const std::vector<uint32_t>& inputs, const std::vector<float>& scalar,
                std::vector<uint32_t>& differences) {
  if (f.sse2Each == nullptr) return;
  CheckLaneForm(f.sse2Each, 2, inputs, scalar, differences);
  CheckLaneForm(f.avx2Each, 4, inputs, scalar, differences);
}

// Inputs [begin, end) of a list of inputs given by input(i).
template <typename Input>
void CheckRange(const Function& f, uint64_t begin, uint64_t end, Input inputOf, Totals& totals) {
  std::vector<Failure> failures;
  std::vector<uint32_t> differences;
  std::vector<uint32_t> inputs;
  std::vector<float> scalar;
  uint64_t quadCalls = 0;
  double worst = 0.0;
  uint32_t worstInput = 0;
  for (uint64_t i = begin; i < end; ++i) {
    const uint32_t input = inputOf(i);
    const float x = FromBits(input);
    const float a = f.sse2(x);
    const float b = f.avx2(x);
    if (Bits(a) != Bits(b)) differences.push_back(input);
    inputs.push_back(input);
    scalar.push_back(a);
    bool usedQuad = false;
    const float expected = Reference(f, x, &usedQuad);
    quadCalls += usedQuad;
    if (!SameResult(expected, a)) {
      failures.push_back({input, Bits(expected), Bits(a)});
      const double error = UlpError(f, x, expected, a);
      if (error > worst) {
        worst = error;
        worstInput = input;
      }
    }
  }
  std::vector<uint32_t> laneDifferences;
  CheckLanes(f, inputs, scalar, laneDifferences);
  std::lock_guard<std::mutex> guard(totals.lock);
  totals.laneDifferences.insert(totals.laneDifferences.end(), laneDifferences.begin(), laneDifferences.end());
  totals.failures.insert(totals.failures.end(), failures.begin(), failures.end());
  totals.groupDifferences.insert(totals.groupDifferences.end(), differences.begin(), differences.end());
  totals.quadCalls += quadCalls;
  if (worst > totals.worstUlps) {
    totals.worstUlps = worst;
    totals.worstInput = worstInput;
  }
}

struct Options {
  std::string function;
  uint64_t from = 0;
  uint64_t to = 0xFFFFFFFFu;
  uint64_t stride = 1;
  unsigned threads = 8;
  unsigned show = 10;
  bool table = false;
  uint64_t samples = 1u << 26;
};

int Usage() {
  std::fprintf(stderr,
               "usage: gk_mathcheck sin|cos|tan|acos|log|floor|trunc|all [--from HEX] [--to HEX] [--stride N] "
               "[--threads N] [--show N] [--table]\n       gk_mathcheck acosd [--samples N] [--threads N]\n");
  return 2;
}

template <typename Work>
void RunParallel(unsigned threads, uint64_t begin, uint64_t end, Work work) {
  constexpr uint64_t kBlock = 1u << 16;
  std::atomic<uint64_t> next{begin};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (;;) {
        const uint64_t b = next.fetch_add(kBlock);
        if (b >= end) return;
        work(b, std::min(end, b + kBlock));
      }
    });
  }
  for (auto& thread : pool) thread.join();
}

// Inputs on each side of a listed hard case that a strided check adds.
constexpr uint32_t kHardCaseNeighbours = 256;

// Every listed input and its neighbours, both signs.
std::vector<uint32_t> HardCaseNeighbourhoods(const Function& f) {
  std::vector<uint32_t> inputs;
  if (f.hardCases == nullptr) return inputs;
  for (const gk::HardCase* entry = f.hardCases; entry->input != gk::kHardCaseSentinel; ++entry) {
    for (uint32_t sign : {0u, 0x80000000u}) {
      for (uint32_t d = 0; d <= 2 * kHardCaseNeighbours; ++d) inputs.push_back((entry->input - kHardCaseNeighbours + d) ^ sign);
    }
  }
  return inputs;
}

int CheckSingle(const Function& f, const Options& o) {
  Totals totals;
  const auto start = std::chrono::steady_clock::now();
  const uint64_t count = (o.to - o.from) / o.stride + 1;
  RunParallel(o.threads, 0, count, [&](uint64_t b, uint64_t e) {
    CheckRange(f, b, e, [&](uint64_t i) { return static_cast<uint32_t>(o.from + i * o.stride); }, totals);
  });
  std::vector<uint32_t> extra;
  if (o.stride > 1) extra = HardCaseNeighbourhoods(f);
  CheckRange(f, 0, extra.size(), [&](uint64_t i) { return extra[i]; }, totals);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::sort(totals.failures.begin(), totals.failures.end(),
            [](const Failure& a, const Failure& b) { return a.input < b.input; });
  std::sort(totals.groupDifferences.begin(), totals.groupDifferences.end());
  std::printf("%s: %llu inputs [0x%08llX, 0x%08llX] (stride %llu) and %zu around hard cases on %u threads in %.1f s "
              "(%llu quad evaluations)\n",
              f.name, static_cast<unsigned long long>(count), static_cast<unsigned long long>(o.from),
              static_cast<unsigned long long>(o.to), static_cast<unsigned long long>(o.stride), extra.size(),
              o.threads, seconds, static_cast<unsigned long long>(totals.quadCalls));
  std::printf("  mismatches: %zu\n", totals.failures.size());
  if (totals.failures.empty()) {
    std::printf("  worst error: <= 0.5 ulp (correctly rounded)\n");
  } else {
    std::printf("  worst error: %.4f ulp at 0x%08X\n", totals.worstUlps, totals.worstInput);
  }
  std::printf("  sse2 vs avx2 differences: %zu\n", totals.groupDifferences.size());
  if (f.sse2Each != nullptr) {
    std::sort(totals.laneDifferences.begin(), totals.laneDifferences.end());
    std::printf("  lane forms vs scalar differences: %zu (every input in every lane position)\n",
                totals.laneDifferences.size());
    for (size_t i = 0; i < totals.laneDifferences.size() && i < o.show; ++i) {
      std::printf("  lane forms differ at 0x%08X\n", totals.laneDifferences[i]);
    }
  }
  for (size_t i = 0; i < totals.failures.size() && i < o.show; ++i) {
    const Failure& fail = totals.failures[i];
    std::printf("  x = %.9g (0x%08X): got %.9g (0x%08X), expected %.9g (0x%08X)\n",
                static_cast<double>(FromBits(fail.input)), fail.input, static_cast<double>(FromBits(fail.actual)),
                fail.actual, static_cast<double>(FromBits(fail.expected)), fail.expected);
  }
  for (size_t i = 0; i < totals.groupDifferences.size() && i < o.show; ++i) {
    const uint32_t input = totals.groupDifferences[i];
    std::printf("  groups differ at 0x%08X: sse2 0x%08X, avx2 0x%08X\n", input, Bits(f.sse2(FromBits(input))),
                Bits(f.avx2(FromBits(input))));
  }
  if (o.table) {
    for (const Failure& fail : totals.failures) {
      std::printf("    {0x%08Xu, 0x%08Xu},  // %.9g -> %.9g\n", fail.input, fail.expected,
                  static_cast<double>(FromBits(fail.input)), static_cast<double>(FromBits(fail.expected)));
    }
  }
  return totals.failures.empty() && totals.groupDifferences.empty() && totals.laneDifferences.empty() ? 0 : 1;
}

// AcosDouble: seeded samples over [-1, 1], dense near 0, +-1/2 and +-1,
// plus the special values; reports the worst error in ulps of a double.
int CheckAcosDouble(const Options& o) {
  std::mutex lock;
  double worst = 0.0;
  double worstInput = 0.0;
  uint64_t groupDifferences = 0;
  uint64_t specialFailures = 0;
  auto sample = [](uint64_t i) {
    const uint64_t z = host::SplitMix64::Mix(i * host::SplitMix64::kGamma);
    switch (i % 4) {
      case 0: return static_cast<double>(z >> 11) * 0x1p-52 - 1.0;                 // uniform in [-1, 1)
      case 1: return std::bit_cast<double>(z & 0x3FEFFFFFFFFFFFFFull) * ((z >> 63) ? -1.0 : 1.0);  // any |x| < 1
      case 2: return 1.0 - static_cast<double>(z >> 40) * 0x1p-52 * ((z & 1) ? 1.0 : -0.0) - 0.0;  // near 1
      default: return ((z & 1) ? 0.5 : -0.5) + static_cast<double>(static_cast<int64_t>(z >> 30) - (1ll << 33)) * 0x1p-53;
    }
  };
  const auto start = std::chrono::steady_clock::now();
  RunParallel(o.threads, 0, o.samples, [&](uint64_t b, uint64_t e) {
    double localWorst = 0.0, localInput = 0.0;
    uint64_t localDifferences = 0;
    for (uint64_t i = b; i < e; ++i) {
      double x = sample(i);
      if (x > 1.0) x = 1.0;
      const double a = gk::sse2::AcosDouble(x);
      if (Bits(a) != Bits(gk::avx2::AcosDouble(x))) ++localDifferences;
      const __float128 exact = acosq(static_cast<__float128>(x));
      int exponent;
      std::frexp(static_cast<double>(exact) == 0.0 ? 0x1p-1074 : static_cast<double>(exact), &exponent);
      const __float128 ulp = ldexpq(static_cast<__float128>(1.0), std::max(exponent - 53, -1074));
      const double error = static_cast<double>(fabsq(static_cast<__float128>(a) - exact) / ulp);
      if (error > localWorst) {
        localWorst = error;
        localInput = x;
      }
    }
    std::lock_guard<std::mutex> guard(lock);
    groupDifferences += localDifferences;
    if (localWorst > worst) {
      worst = localWorst;
      worstInput = localInput;
    }
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double specials[] = {1.0, -1.0, 0.0, -0.0, 1.0000000000000002, -1.0000000000000002, INFINITY, -INFINITY, NAN};
  for (double x : specials) {
    const double a = gk::sse2::AcosDouble(x);
    const double expected = std::acos(x);
    const bool same = std::isnan(expected) ? std::isnan(a) : Bits(a) == Bits(static_cast<double>(acosq(x)));
    if (!same) {
      ++specialFailures;
      std::printf("  special 0x%016llX: got %.17g\n", static_cast<unsigned long long>(Bits(x)), a);
    }
  }
  std::printf("acosd: %llu samples on %u threads in %.1f s\n", static_cast<unsigned long long>(o.samples), o.threads,
              seconds);
  std::printf("  worst error: %.4f ulp at %.17g\n", worst, worstInput);
  std::printf("  special value failures: %llu\n", static_cast<unsigned long long>(specialFailures));
  std::printf("  sse2 vs avx2 differences: %llu\n", static_cast<unsigned long long>(groupDifferences));
  return worst <= 0.8 && groupDifferences == 0 && specialFailures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  Options o;
  o.function = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--from" && hasValue) {
      o.from = std::strtoull(argv[++i], nullptr, 16);
    } else if (arg == "--to" && hasValue) {
      o.to = std::strtoull(argv[++i], nullptr, 16);
    } else if (arg == "--stride" && hasValue) {
      o.stride = std::max(1ull, std::strtoull(argv[++i], nullptr, 10));
    } else if (arg == "--threads" && hasValue) {
      o.threads = static_cast<unsigned>(std::max(1l, std::strtol(argv[++i], nullptr, 10)));
    } else if (arg == "--show" && hasValue) {
      o.show = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--samples" && hasValue) {
      o.samples = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--table") {
      o.table = true;
    } else {
      return Usage();
    }
  }
  if (o.to > 0xFFFFFFFFu || o.from > o.to) return Usage();
  if (!__builtin_cpu_supports("avx2")) {
    std::fprintf(stderr, "gk_mathcheck: the processor cannot run the AVX2 group\n");
    return 2;
  }
  if (o.function == "acosd") return CheckAcosDouble(o);
  if (o.function == "all") {
    int status = 0;
    for (const Function& f : kFunctions) status |= CheckSingle(f, o);
    return status;
  }
  for (const Function& f : kFunctions) {
    if (o.function == f.name) return CheckSingle(f, o);
  }
  return Usage();
}
