// Rows of the entry table marked SAME_AS(Other) are second exports of
// Other's operation: in both groups their slot holds Other's routine, so
// the two entries cannot drift apart.
#include <gtest/gtest.h>

#include "support/variants.h"

namespace gk {
namespace {

struct AliasRow {
  int alias;
  int target;
  const char* name;
};

// One {alias, target} pair per SAME_AS row; other rows add nothing.
#define GK_ALIAS_PAIR_BUILT(name)
#define GK_ALIAS_PAIR_PENDING(name)
#define GK_ALIAS_PAIR_SAME_AS(target) GK_ALIAS_PAIR_OF_TARGET(target) GK_ALIAS_PAIR_NAMED
#define GK_ALIAS_PAIR_OF_TARGET(target) {static_cast<int>(EntryId::target),
#define GK_ALIAS_PAIR_NAMED(name) static_cast<int>(EntryId::name), #name},
#define GK_ENTRY(order, hash, name, kind, state, result, params) GK_ALIAS_PAIR_##state(name)
constexpr AliasRow kAliasRows[] = {
#include "entries.inc"
};
#undef GK_ENTRY
#undef GK_ALIAS_PAIR_BUILT
#undef GK_ALIAS_PAIR_PENDING
#undef GK_ALIAS_PAIR_SAME_AS
#undef GK_ALIAS_PAIR_OF_TARGET
#undef GK_ALIAS_PAIR_NAMED

TEST(AliasRows, EachSlotHoldsItsTargetsRoutine) {
  for (const VariantGroupTable* table : {&kSse2Table, &kAvx2Table}) {
    for (const AliasRow& row : kAliasRows) {
      SCOPED_TRACE(::testing::Message() << table->name << " " << row.name);
      EXPECT_NE(row.alias, row.target);
      EXPECT_NE(nullptr, table->routines[row.target]);
      EXPECT_EQ(table->routines[row.target], table->routines[row.alias]);
    }
  }
}

}  // namespace
}  // namespace gk
