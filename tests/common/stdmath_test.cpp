// The library's standard functions against __float128 references rounded
// once to single precision: a fixed sample of every exponent, dense sweeps
// where the code changes path (near 0, +-1, +-1/2, pi/4, the reduction
// switches at 256 and 2^19, multiples of pi/32 and pi/2, log's cell edges
// and the subnormal boundary), the hard cases, and the special values.
#include <quadmath.h>

#include <vector>

#include "common/stdmath/hard_cases.h"
#include "common/stdmath/stdmath.h"
#include "support/groups.h"

GK_TEST_SUITE(StandardMath);

namespace {

using gk::test::Bits;
using gk::test::FromBits;
using gk::test::kInf;
using gk::test::kNaN;

void AddSweep(std::vector<uint32_t>& out, uint32_t center, uint32_t halfWidth) {
  for (uint32_t i = center - halfWidth; i != center + halfWidth; ++i) out.push_back(i);
}

// Positive inputs; the checks add the negatives.
std::vector<uint32_t> SampleInputs() {
  std::vector<uint32_t> in;
  uint32_t seed = 12345;
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    const uint32_t base = exponent << 23;
    for (uint32_t m : {0u, 1u, 0x400000u, 0x7FFFFFu, 0x2AAAAAu, 0x555555u}) in.push_back(base | m);
    for (int i = 0; i < 8; ++i) {
      seed = seed * 1664525u + 1013904223u;
      in.push_back(base | (seed >> 9));
    }
  }
  AddSweep(in, 0x39800000u, 512);  // 2^-12, where sin, tan, cos stop being trivial
  AddSweep(in, 0x3F800000u, 2048);  // 1
  AddSweep(in, 0x3F000000u, 1024);  // 1/2, acos's range switch
  AddSweep(in, 0x3F490FDBu, 1024);  // pi/4, tan's first reduction
  AddSweep(in, 0x43800000u, 1024);  // 256, sin and cos: two-part to three-part subtraction
  AddSweep(in, 0x49000000u, 1024);  // 2^19, Cody-Waite to Payne-Hanek
  AddSweep(in, 0x3F3504F3u, 512);   // sqrt(1/2), log's exponent split
  AddSweep(in, 0x3FB504F3u, 512);
  AddSweep(in, 0x3F7F0000u, 256);   // log's cells around 1
  AddSweep(in, 0x3F810000u, 256);
  AddSweep(in, 0x00800000u, 256);   // subnormal boundary
  AddSweep(in, 0x00000100u, 256);   // smallest subnormals (from 0)
  // Floats next to multiples of pi/32 below 256 (sin's and cos's table
  // steps; the closest to one, 2^-31.8 away, is near 161 pi/32).
  for (int k = 1; k < 2608; ++k) AddSweep(in, Bits(static_cast<float>(k * 0.09817477042468103)), 2);
  // Floats next to multiples of pi/2, small and large.
  for (int k = 1; k <= 256; ++k) AddSweep(in, Bits(static_cast<float>(k * 1.5707963267948966)), 32);
  for (double k : {1e6, 3e7, 1e9, 6.5e12, 1e20, 3.3e37}) AddSweep(in, Bits(static_cast<float>(k * 1.5707963267948966)), 64);
  // The hard cases' inputs (both signs are tested).
  for (const gk::HardCase* list : {gk::kSinHardCases, gk::kCosHardCases, gk::kTanHardCases, gk::kAcosHardCases,
                                   gk::kLogHardCases}) {
    for (const gk::HardCase* entry = list; entry->input != gk::kHardCaseSentinel; ++entry) AddSweep(in, entry->input, 4);
  }
  return in;
}

const std::vector<uint32_t>& Sample() {
  static const std::vector<uint32_t> sample = SampleInputs();
  return sample;
}

using QuadFunction = __float128 (*)(__float128);

// Every sample input, both signs, against the reference rounded once.
template <typename Function>
::testing::AssertionResult MatchesEverywhere(Function f, QuadFunction reference) {
  int failures = 0;
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  for (uint32_t positive : Sample()) {
    for (uint32_t bits : {positive, positive | 0x80000000u}) {
      const float x = FromBits(bits);
      const float expected = static_cast<float>(reference(static_cast<__float128>(x)));
      const float actual = f(x);
      if (gk::test::SameFloat(expected, actual)) continue;
      if (failures++ < 8) {
        result << "\n  x = " << gk::test::Describe(x) << ": " << gk::test::Describe(actual) << ", expected "
               << gk::test::Describe(expected);
      }
    }
  }
  if (failures == 0) return ::testing::AssertionSuccess();
  return result << "\n  " << failures << " inputs differ";
}

const float kSignallingNaN = FromBits(0x7F800001u);

bool IsQuietNaN(float x) { return x != x && (Bits(x) & 0x00400000u) != 0; }

struct SpecialCase {
  const char* what;
  float (*function)(float);
  float input;
  float expected;  // compared by bits; NaN matches any NaN
};

}  // namespace

GK_VARIANT_BEGIN

GK_TEST(StandardMath, TranscendentalsAreCorrectlyRounded) {
  EXPECT_TRUE(MatchesEverywhere(Sin, sinq));
  EXPECT_TRUE(MatchesEverywhere(Cos, cosq));
  EXPECT_TRUE(MatchesEverywhere(Tan, tanq));
  EXPECT_TRUE(MatchesEverywhere(Acos, acosq));
  EXPECT_TRUE(MatchesEverywhere(Log, logq));
}

GK_TEST(StandardMath, FloorAndTruncAreExact) {
  EXPECT_TRUE(MatchesEverywhere(Floor, floorq));
  EXPECT_TRUE(MatchesEverywhere(Trunc, truncq));
}

GK_TEST(StandardMath, SpecialValues) {
  const SpecialCase cases[] = {
      {"sin(-0)", Sin, -0.0f, -0.0f},       {"sin(+0)", Sin, 0.0f, 0.0f},
      {"sin(inf)", Sin, kInf, kNaN},        {"sin(-inf)", Sin, -kInf, kNaN},
      {"cos(-0)", Cos, -0.0f, 1.0f},        {"cos(inf)", Cos, kInf, kNaN},
      {"cos(-inf)", Cos, -kInf, kNaN},      {"tan(-0)", Tan, -0.0f, -0.0f},
      {"tan(+0)", Tan, 0.0f, 0.0f},         {"tan(inf)", Tan, kInf, kNaN},
      {"tan(-inf)", Tan, -kInf, kNaN},      {"acos(1)", Acos, 1.0f, 0.0f},
      {"acos(-1)", Acos, -1.0f, FromBits(0x40490FDBu)},
      {"acos(0)", Acos, 0.0f, FromBits(0x3FC90FDBu)},
      {"acos(-0)", Acos, -0.0f, FromBits(0x3FC90FDBu)},
      {"acos(1+ulp)", Acos, FromBits(0x3F800001u), kNaN},
      {"acos(-1-ulp)", Acos, FromBits(0xBF800001u), kNaN},
      {"acos(inf)", Acos, kInf, kNaN},      {"acos(-inf)", Acos, -kInf, kNaN},
      {"log(+0)", Log, 0.0f, -kInf},        {"log(-0)", Log, -0.0f, -kInf},
      {"log(-1)", Log, -1.0f, kNaN},        {"log(-min subnormal)", Log, FromBits(0x80000001u), kNaN},
      {"log(-inf)", Log, -kInf, kNaN},      {"log(inf)", Log, kInf, kInf},
      {"log(1)", Log, 1.0f, 0.0f},          {"floor(-0)", Floor, -0.0f, -0.0f},
      {"floor(-0.5)", Floor, -0.5f, -1.0f}, {"floor(0.5)", Floor, 0.5f, 0.0f},
      {"floor(-1.5)", Floor, -1.5f, -2.0f}, {"floor(-inf)", Floor, -kInf, -kInf},
      {"trunc(-0.5)", Trunc, -0.5f, -0.0f}, {"trunc(-1.5)", Trunc, -1.5f, -1.0f},
      {"trunc(inf)", Trunc, kInf, kInf},    {"trunc(-min subnormal)", Trunc, FromBits(0x80000001u), -0.0f},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_BITS(c.expected, c.function(c.input));
  }
}

// NaN in (quiet or signalling, either sign) gives a quiet NaN out.
GK_TEST(StandardMath, NaNComesBackQuiet) {
  for (float nan : {kNaN, -kNaN, kSignallingNaN, FromBits(0xFF800001u)}) {
    for (float (*f)(float) : {Sin, Cos, Tan, Acos, Log, Floor, Trunc}) EXPECT_TRUE(IsQuietNaN(f(nan)));
  }
  EXPECT_TRUE(AcosDouble(__builtin_nan("")) != AcosDouble(__builtin_nan("")));
}

// The lane forms give the scalar function's bits in every lane position
// (each run starts one element further on), for every count up to a few
// registers (the tail through a padded copy writes nothing beyond count) and
// in place. The slow paths (hard cases, huge and tiny arguments, NaN) come
// from the scalar function, so NaN payloads match too.
GK_TEST(StandardMath, LaneFormsMatchScalar) {
  struct LaneForm {
    const char* name;
    void (*each)(const float*, float*, int32_t);
    float (*scalar)(float);
  };
  const LaneForm forms[] = {{"sin", SinEach, Sin}, {"cos", CosEach, Cos}, {"tan", TanEach, Tan}};
  std::vector<float> in;
  for (uint32_t positive : Sample()) {
    in.push_back(FromBits(positive));
    in.push_back(FromBits(positive | 0x80000000u));
  }
  for (float special : {kNaN, -kNaN, kSignallingNaN, kInf, -kInf, 0.0f, -0.0f}) in.push_back(special);
  const int32_t n = static_cast<int32_t>(in.size());
  for (const LaneForm& form : forms) {
    SCOPED_TRACE(form.name);
    int failures = 0;
    for (int32_t start = 0; start < 4; ++start) {
      std::vector<float> out(in.size(), 0.0f);
      form.each(in.data() + start, out.data(), n - start);
      for (int32_t i = 0; i < n - start; ++i) {
        const float expected = form.scalar(in[i + start]);
        if (Bits(expected) != Bits(out[i]) && failures++ < 5) {
          ADD_FAILURE() << "x = " << gk::test::Describe(in[i + start]) << " at " << i << ": "
                        << gk::test::Describe(out[i]) << ", expected " << gk::test::Describe(expected);
        }
      }
    }
    EXPECT_EQ(0, failures);
    std::vector<float> inPlace(in);
    form.each(inPlace.data(), inPlace.data(), n);
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(Bits(form.scalar(in[i])), Bits(inPlace[i])) << i;
    const float kUntouched = FromBits(0x7FC0BEEFu);
    for (int32_t count = 0; count <= 9; ++count) {
      std::vector<float> out(16, kUntouched);
      form.each(in.data() + 1000, out.data(), count);
      for (int32_t i = 0; i < 16; ++i) {
        const uint32_t expected = i < count ? Bits(form.scalar(in[1000 + i])) : Bits(kUntouched);
        ASSERT_EQ(expected, Bits(out[i])) << "count " << count << ", element " << i;
      }
    }
  }
}

// Within 0.8 ulp on a spread of doubles (dense near +-1 and +-1/2), exact at
// the ends, NaN outside. The bound is what the square root's correction buys:
// without it the outer ranges reach about 1 ulp, and the sample holds inputs
// beyond 0.8.
GK_TEST(StandardMath, AcosDoubleWithinBound) {
  uint64_t state = 7;
  int failures = 0;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
    double x;
    switch (i % 4) {
      case 0: x = 2.0 * unit - 1.0; break;
      case 1: x = 1.0 - unit * 0x1p-20; break;
      case 2: x = -1.0 + unit * 0x1p-20; break;
      default: x = (i & 8 ? 0.5 : -0.5) + (unit - 0.5) * 0x1p-10; break;
    }
    const __float128 exact = acosq(static_cast<__float128>(x));
    const double actual = AcosDouble(x);
    const double ulp = __builtin_bit_cast(double, (__builtin_bit_cast(uint64_t, static_cast<double>(exact)) &
                                                   0x7FF0000000000000ull)) * 0x1p-52;
    if (!(fabsq(static_cast<__float128>(actual) - exact) <= static_cast<__float128>(0.8 * ulp)) && failures++ < 5) {
      ADD_FAILURE() << "AcosDouble(" << x << ") = " << actual;
    }
  }
  EXPECT_EQ(0, failures);
  EXPECT_EQ(0u, __builtin_bit_cast(uint64_t, AcosDouble(1.0)));
  EXPECT_EQ(0x400921FB54442D18ull, __builtin_bit_cast(uint64_t, AcosDouble(-1.0)));
  EXPECT_TRUE(AcosDouble(1.0000000000000002) != AcosDouble(1.0000000000000002));
  EXPECT_TRUE(AcosDouble(-__builtin_inf()) != AcosDouble(-__builtin_inf()));
}

GK_VARIANT_END
