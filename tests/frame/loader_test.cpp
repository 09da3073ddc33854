// The loader against the static core: what kernels.initialize and the 244
// externals and statics routines leave in the library's own tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "frame/constants.h"
#include "frame/cpu_features.h"
#include "frame/entry_slots.h"
#include "frame/services.h"
#include "host/resolver.h"
#include "host/services.h"
#include "support/variants.h"

// The loader's routines under their export names.
extern "C" void TestInitialize(gk::SymbolResolver resolver) __asm__(GK_INITIALIZE_EXPORT);
// The first of two expansions of the entry list declares four routines per entry. The order number
// makes each C++ name unique, and the assembler label ties it to the exported symbol, joined from
// adjacent string literals; hash must therefore be a string literal itself. A label that differs
// from the export fails at link time.
#define GK_ENTRY(order, hash, name, kind, state, result, params)                                                 \
  extern "C" void TestExternalsSse2_##order(gk::SymbolResolver) __asm__(GK_INITIALIZE_EXPORT ".externals." hash \
                                                                        "_x64_sse2");                           \
  extern "C" void TestExternalsAvx2_##order(gk::SymbolResolver) __asm__(GK_INITIALIZE_EXPORT ".externals." hash \
                                                                        "_avx2");                               \
  extern "C" void TestStaticsSse2_##order() __asm__(GK_INITIALIZE_EXPORT ".statics." hash "_x64_sse2");         \
  extern "C" void TestStaticsAvx2_##order() __asm__(GK_INITIALIZE_EXPORT ".statics." hash "_avx2");
#include "entries.inc"
#undef GK_ENTRY

namespace gk {
namespace {

// Index 0 is the SSE2 routine and index 1 the AVX2 one in both arrays; the loops below rely on
// this order when they name the group in a failure.
struct LoadRoutines {
  const char* hash;
  void (*externals[2])(SymbolResolver);  // SSE2, AVX2
  void (*statics[2])();
};

#define GK_ENTRY(order, hash, name, kind, state, result, params) \
  {hash, {TestExternalsSse2_##order, TestExternalsAvx2_##order}, {TestStaticsSse2_##order, TestStaticsAvx2_##order}},
const LoadRoutines kLoadRoutines[kEntryCount] = {
#include "entries.inc"
};
#undef GK_ENTRY

// The floats -0.70710677, 0, 0 and 0.70710677, the sine and cosine of -45 degrees: half the angle
// of a quarter turn backwards, with x first and w last. Bits are used so that the last digit
// counts.
constexpr uint32_t kMinusQuarterTurnXBits[4] = {0xBF3504F3u, 0, 0, 0x3F3504F3u};

bool ServicesEqual(const EngineServices& a, const EngineServices& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool ConstantIsSet() {
  // Equal sizes keep the comparison from reading past the end of either object if the quaternion
  // type changes.
  static_assert(sizeof g_minusQuarterTurnX == sizeof kMinusQuarterTurnXBits);
  return std::memcmp(&g_minusQuarterTurnX, kMinusQuarterTurnXBits, sizeof kMinusQuarterTurnXBits) == 0;
}

// Every test starts from the unloaded state and leaves the tables loaded
// the ordinary way (the other white-box suites fill g_services themselves).
class Loader : public ::testing::Test {
 protected:
  void SetUp() override { Unload(); }
  void TearDown() override {
    // The overrides must go before the reload, or the null answers of a test would be stored again
    // for the suites that follow. The log is cleared last because the reload itself asks the
    // resolver.
    host::ClearResolverOverrides();
    TestInitialize(&host::ResolveEngineName);
    host::ClearResolverLog();
  }
  static void Unload() {
    g_services = EngineServices{};
    g_minusQuarterTurnX = Quat{};
    for (RoutineAddress& slot : gk_entry_slots) slot = nullptr;
  }
};

TEST_F(Loader, EveryExternalsRoutineFillsTheSharedServiceTable) {
  const EngineServices expected = host::ServiceTable();
  for (const LoadRoutines& routines : kLoadRoutines) {
    for (int group = 0; group < 2; ++group) {
      // The table is emptied before each routine; otherwise one that stored nothing would pass on
      // what the previous one left.
      g_services = EngineServices{};
      routines.externals[group](&host::ResolveEngineName);
      EXPECT_TRUE(ServicesEqual(expected, g_services)) << routines.hash << (group ? " avx2" : " sse2");
    }
  }
}

TEST_F(Loader, EveryStaticsRoutineStoresTheRotationConstant) {
  // The constant must lie on a 16-byte boundary, as aligned SSE loads and stores fault on any
  // other address.
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(&g_minusQuarterTurnX) % 16);
  for (const LoadRoutines& routines : kLoadRoutines) {
    for (int group = 0; group < 2; ++group) {
      g_minusQuarterTurnX = Quat{};
      routines.statics[group]();
      EXPECT_TRUE(ConstantIsSet()) << routines.hash << (group ? " avx2" : " sse2");
    }
  }
}

TEST_F(Loader, InitializeBindsEverySlotToOneGroup) {
  // The expected group is worked out from the detected level with the same rule, so the test holds
  // on processors of either kind but exercises only the one it runs on.
  const RoutineAddress* chosen =
      BindsAvx2Group(GetIsaLevel()) ? kAvx2Table.routines : kSse2Table.routines;
  TestInitialize(&host::ResolveEngineName);
  for (int i = 0; i < kEntryCount; ++i) EXPECT_EQ(chosen[i], gk_entry_slots[i]) << kEntries[i].name;
  EXPECT_TRUE(ServicesEqual(host::ServiceTable(), g_services));
  EXPECT_TRUE(ConstantIsSet());
  // The trivial routines are built, so their slots are never empty.
  EXPECT_NE(nullptr, gk_entry_slots[static_cast<int>(EntryId::AlwaysOne)]);
}

TEST_F(Loader, NullAnswersAreStoredAsGiven) {
  host::OverrideResolverAnswer(EngineServiceName(EngineServiceId::Malloc), nullptr);
  host::OverrideResolverAnswer(EngineServiceName(EngineServiceId::GetWorkStealingRange), nullptr);
  g_services.Malloc = &host::Malloc;  // a stale value must be overwritten
  TestInitialize(&host::ResolveEngineName);
  // The expectation is the full table with just two members cleared. Comparing it whole shows that
  // a null answer neither stops the loading nor disturbs the other services.
  EngineServices expected = host::ServiceTable();
  expected.Malloc = nullptr;
  expected.GetWorkStealingRange = nullptr;
  EXPECT_TRUE(ServicesEqual(expected, g_services));
  EXPECT_TRUE(ConstantIsSet());
}

}  // namespace
}  // namespace gk
