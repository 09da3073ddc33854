// Support for formula tests, which are compiled once per variant group (like
// the kernels) so that every case runs against gk::sse2 and gk::avx2.
//
//   GK_TEST_SUITE(Easing);            // once per suite, at namespace scope
//   GK_TEST(Easing, HalfwayIsHalf) { EXPECT_BITS(0.5f, ShapedEase(0.5f, s)); }
//
// GK_TEST goes inside GK_VARIANT_BEGIN / GK_VARIANT_END. The suite runs as
// Easing_sse2 and Easing_avx2; inside the test, unqualified names find the
// group's own routines. The AVX2 cases skip on a processor
// that cannot run that group.
#pragma once

#include <gtest/gtest.h>

#include "frame/routines.h"
#include "support/bits.h"

#include "support/processor.h"

namespace gk::test {

template <bool kIsAvx2>
class GroupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kIsAvx2 && !ProcessorRunsAvx2Group()) GTEST_SKIP() << "processor cannot run the AVX2 group";
  }
};

}  // namespace gk::test

#define GK_TEST_PASTE_(a, b) a##_##b
#define GK_TEST_PASTE(a, b) GK_TEST_PASTE_(a, b)
#if defined(GK_VARIANT_AVX2)
#define GK_TEST_GROUP_IS_AVX2 true
#else
#define GK_TEST_GROUP_IS_AVX2 false
#endif

#define GK_TEST_SUITE(suite) \
  GK_VARIANT_BEGIN using GK_TEST_PASTE(suite, GK_VARIANT) = ::gk::test::GroupFixture<GK_TEST_GROUP_IS_AVX2>; GK_VARIANT_END
#define GK_TEST(suite, name) TEST_F(GK_TEST_PASTE(suite, GK_VARIANT), name)

// The typed routine in this group's table slot of an entry. An Alt entry
// bound to another row by the entry table has no routine of its own name;
// its slot holds that row's routine.
#define GK_SLOT(name) reinterpret_cast<::gk::name##Fn>(kVariantTable[static_cast<int>(::gk::EntryId::name)])
