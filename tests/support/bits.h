// Exactness is the product: floats are compared by bit pattern. NaN matches
// any NaN (payload and sign are free) unless a routine copies data unchanged.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gamekernels/types.h"

namespace gk::test {

inline uint32_t Bits(float x) { return std::bit_cast<uint32_t>(x); }
inline float FromBits(uint32_t bits) { return std::bit_cast<float>(bits); }
inline bool SameFloat(float a, float b) { return (a != a && b != b) || Bits(a) == Bits(b); }

inline std::string Describe(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g (0x%08X)", static_cast<double>(x), Bits(x));
  return text;
}

// Whole records and arrays of them. SameBytes: every byte alike (copies,
// integer outputs, NaN payloads kept). SameFloats: 4-byte words compared as
// floats, NaN matching any NaN (computed outputs of records made of floats).
// A failure names the first element that differs.
template <class T>
::testing::AssertionResult SameBytes(const T& a, const T& b) {
  const auto* p = reinterpret_cast<const unsigned char*>(&a);
  const auto* q = reinterpret_cast<const unsigned char*>(&b);
  for (size_t k = 0; k < sizeof(T); ++k) {
    if (p[k] != q[k]) {
      char text[64];
      std::snprintf(text, sizeof text, "byte %u: 0x%02X vs 0x%02X", static_cast<unsigned>(k), unsigned{p[k]},
                    unsigned{q[k]});
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}
template <class T>
::testing::AssertionResult SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(T)) != 0)
      return ::testing::AssertionFailure() << "element " << i << ", " << SameBytes(a[i], b[i]).message();
  return ::testing::AssertionSuccess();
}

template <class T>
::testing::AssertionResult SameFloats(const T& a, const T& b) {
  static_assert(sizeof(T) % 4 == 0, "a record of 4-byte words");
  float x[sizeof(T) / 4], y[sizeof(T) / 4];
  std::memcpy(x, &a, sizeof(T));
  std::memcpy(y, &b, sizeof(T));
  for (size_t k = 0; k < sizeof(T) / 4; ++k)
    if (!SameFloat(x[k], y[k]))
      return ::testing::AssertionFailure() << "float " << k << ": " << Describe(x[k]) << " vs " << Describe(y[k]);
  return ::testing::AssertionSuccess();
}
template <class T>
::testing::AssertionResult SameFloats(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    ::testing::AssertionResult same = SameFloats(a[i], b[i]);
    if (!same) return ::testing::AssertionFailure() << "element " << i << ", " << same.message();
  }
  return ::testing::AssertionSuccess();
}

// A record as 32-bit words, without aliasing it through another type:
// FillWords stores draw() into word 0, 1, 2, ... in that order.
template <class T, class Draw>
void FillWords(T& record, Draw&& draw) {
  static_assert(sizeof(T) % 4 == 0, "a record of 4-byte words");
  uint32_t words[sizeof(T) / 4];
  for (uint32_t& w : words) w = draw();
  std::memcpy(&record, words, sizeof words);
}
template <class T>
std::array<uint32_t, sizeof(T) / 4> WordsOf(const T& record) {
  static_assert(sizeof(T) % 4 == 0, "a record of 4-byte words");
  std::array<uint32_t, sizeof(T) / 4> words;
  std::memcpy(words.data(), &record, sizeof(T));
  return words;
}

inline ::testing::AssertionResult FloatBitsEqual(const char* expectedText, const char* actualText, float expected,
                                                 float actual) {
  if (SameFloat(expected, actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << Describe(actual) << ", expected " << expectedText
                                       << " = " << Describe(expected);
}

inline ::testing::AssertionResult Vec3BitsEqual(const char* expectedText, const char* actualText, const Vec3& e,
                                                const Vec3& a) {
  if (SameFloat(e.x, a.x) && SameFloat(e.y, a.y) && SameFloat(e.z, a.z)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is (" << Describe(a.x) << ", " << Describe(a.y) << ", "
                                       << Describe(a.z) << "), expected " << expectedText << " = (" << Describe(e.x)
                                       << ", " << Describe(e.y) << ", " << Describe(e.z) << ")";
}

// Quat and Vec4 alike: four floats x, y, z, w.
template <class Four>
::testing::AssertionResult FourBitsEqual(const char* expectedText, const char* actualText, const Four& e,
                                         const Four& a) {
  if (SameFloat(e.x, a.x) && SameFloat(e.y, a.y) && SameFloat(e.z, a.z) && SameFloat(e.w, a.w))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is (" << Describe(a.x) << ", " << Describe(a.y) << ", "
                                       << Describe(a.z) << ", " << Describe(a.w) << "), expected " << expectedText
                                       << " = (" << Describe(e.x) << ", " << Describe(e.y) << ", " << Describe(e.z)
                                       << ", " << Describe(e.w) << ")";
}

}  // namespace gk::test

#define EXPECT_BITS(expected, actual) EXPECT_PRED_FORMAT2(::gk::test::FloatBitsEqual, expected, actual)
#define EXPECT_VEC3_BITS(expected, actual) EXPECT_PRED_FORMAT2(::gk::test::Vec3BitsEqual, expected, actual)
#define EXPECT_QUAT_BITS(expected, actual) \
  EXPECT_PRED_FORMAT2(::gk::test::FourBitsEqual<::gk::Quat>, expected, actual)
#define EXPECT_VEC4_BITS(expected, actual) \
  EXPECT_PRED_FORMAT2(::gk::test::FourBitsEqual<::gk::Vec4>, expected, actual)

namespace gk::test {

// Special values for case tables: +infinity and the default quiet NaN. An
// expected kNaN compared with EXPECT_BITS matches any NaN.
inline constexpr float kInf = std::bit_cast<float>(0x7F800000u);
inline constexpr float kNaN = std::bit_cast<float>(0x7FC00000u);

}  // namespace gk::test
