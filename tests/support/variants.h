// Both variant groups side by side, for tests that compare them.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace gk::test

// The typed routine of a group's table: GK_ROUTINE(table, ShapedEase)(t, s).
#define GK_ROUTINE(table, name) \
  reinterpret_cast<::gk::name##Fn>((table).routines[static_cast<int>(::gk::EntryId::name)])
