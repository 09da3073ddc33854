/*
 * Checks that AlwaysOne keeps returning 1 and that each float control word written reads back
 * unchanged.
 */
#include "support/groups.h"

GK_TEST_SUITE(TrivialRoutines);

GK_VARIANT_BEGIN

GK_TEST(TrivialRoutines, AlwaysOneReturnsOne) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(1, AlwaysOne());
}

GK_TEST(TrivialRoutines, FloatControlWordRoundTrips) {
  const uint32_t saved = GetFloatControlWord();
  for (uint32_t value : {0x1F80u, 0x9FC0u, 0x7F80u, 0x1F80u | 0x3Fu, 0x0000u, 0xFFFFu}) {
    SetFloatControlWord(value);
    const uint32_t read = GetFloatControlWord();
    // Restore before the expectation, so its comparison and any failure report run under the saved
    // word.
    SetFloatControlWord(saved);
    EXPECT_EQ(value, read);
  }
  EXPECT_EQ(saved, GetFloatControlWord());
}

GK_VARIANT_END
