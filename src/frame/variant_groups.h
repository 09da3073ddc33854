// Both variant groups' routines by name and their tables, for programs built
// with the library's sources that call a group directly, side by side or the
// one the loader binds (tests and benchmarks): GK_ROUTINE(table, ShapedEase)
// is the typed routine of a group's table.
#pragma once

#include "frame/routine_address.h"
#include "gamekernels/entries.h"

namespace gk::sse2 {
#include "frame/routine_decls.inc"
}
namespace gk::avx2 {
#include "frame/routine_decls.inc"
}

namespace gk {

struct VariantGroupTable {
  const char* name;
  const RoutineAddress* routines;
};

inline const VariantGroupTable kSse2Table{"sse2", gk::sse2::kVariantTable};
inline const VariantGroupTable kAvx2Table{"avx2", gk::avx2::kVariantTable};

}  // namespace gk

#define GK_ROUTINE(table, name) \
  reinterpret_cast<::gk::name##Fn>((table).routines[static_cast<int>(::gk::EntryId::name)])
