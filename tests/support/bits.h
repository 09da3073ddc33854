// Exactness is the product: floats are compared by bit pattern. NaN matches
// any NaN (payload and sign are free) unless a routine copies data unchanged.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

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

inline ::testing::AssertionResult QuatBitsEqual(const char* expectedText, const char* actualText, const Quat& e,
                                                const Quat& a) {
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
#define EXPECT_QUAT_BITS(expected, actual) EXPECT_PRED_FORMAT2(::gk::test::QuatBitsEqual, expected, actual)

namespace gk::test {

// Special values for case tables: +infinity and the default quiet NaN. An
// expected kNaN compared with EXPECT_BITS matches any NaN.
inline constexpr float kInf = std::bit_cast<float>(0x7F800000u);
inline constexpr float kNaN = std::bit_cast<float>(0x7FC00000u);

}  // namespace gk::test
