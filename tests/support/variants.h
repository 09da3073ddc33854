// Both variant groups side by side, for tests that compare them: the
// groups' tables (frame/variant_groups.h) and the test fixture that needs
// a processor able to run both.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "frame/variant_groups.h"
#include "support/processor.h"

namespace gk::test {

// A test that runs both groups: skipped on a processor that cannot run AVX2.
class BothGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProcessorRunsAvx2Group()) GTEST_SKIP() << "processor cannot run the AVX2 group";
  }
};

// Marks two outputs before a pair of calls, a different mark for each
// group: every float -1 in the SSE2 output, -2 in the AVX2 one. An output
// that a group leaves unwritten then fails the comparison, even when neither
// group writes it.
template <class T>
void MarkUnwritten(T* sse2, T* avx2) {
  static_assert(sizeof(T) % 4 == 0, "a record of floats");
  float marks[2][sizeof(T) / 4];
  for (float& f : marks[0]) f = -1.0f;
  for (float& f : marks[1]) f = -2.0f;
  std::memcpy(sse2, marks[0], sizeof(T));
  std::memcpy(avx2, marks[1], sizeof(T));
}

}  // namespace gk::test
