// Both variant groups side by side, for tests that compare them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "frame/routine_address.h"
#include "support/processor.h"
#include "gamekernels/entries.h"

namespace gk::sse2 {
#include "frame/routine_decls.inc"
}
namespace gk::avx2 {
#include "frame/routine_decls.inc"
}

namespace gk::test {

struct VariantGroupTable {
  const char* name;
  const RoutineAddress* routines;
};

inline const VariantGroupTable kSse2Table{"sse2", gk::sse2::kVariantTable};
inline const VariantGroupTable kAvx2Table{"avx2", gk::avx2::kVariantTable};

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

// The typed routine of a group's table: GK_ROUTINE(table, ShapedEase)(t, s).
#define GK_ROUTINE(table, name) \
  reinterpret_cast<::gk::name##Fn>((table).routines[static_cast<int>(::gk::EntryId::name)])
