// The load protocol and the three trivial routines, through the built
// library's exports only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gamekernels/engine.h"
#include "host/export_names.h"
#include "host/loaded_library.h"
#include "host/resolver.h"

namespace {

using host::Entry;
using host::InitializeLoadedLibrary;
using host::LoadedLibrary;

using ExternalsFn = void (*)(gk::SymbolResolver resolver);
using StaticsFn = void (*)();

// One externals routine asks for the eleven names in this order; a whole
// load asks once per entry, in load order.
std::vector<std::string> ExpectedResolverCalls(int routines) {
  std::vector<std::string> calls;
  for (int i = 0; i < routines; ++i) calls.insert(calls.end(), std::begin(gk::kEngineServiceNames), std::end(gk::kEngineServiceNames));
  return calls;
}

// What the trivial routines answer through their entries; a load that went
// wrong (a slot of the wrong kind, a clobbered register) shows here.
struct TrivialResults {
  int32_t alwaysOne;
  uint32_t controlWordReadBack;
  bool operator==(const TrivialResults&) const = default;
};

TrivialResults CallTrivialRoutines() {
  const auto getWord = Entry<gk::GetFloatControlWordFn>(gk::kGetFloatControlWordHash);
  const auto setWord = Entry<gk::SetFloatControlWordFn>(gk::kSetFloatControlWordHash);
  const uint32_t saved = getWord();
  setWord(0x7F80u);  // round toward zero, all exceptions masked
  const uint32_t readBack = getWord();
  setWord(saved);
  return {Entry<gk::AlwaysOneFn>(gk::kAlwaysOneHash)(), readBack};
}

class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadedLibrary();
    host::ClearResolverLog();
  }
  void TearDown() override {
    host::ClearResolverOverrides();
    InitializeLoadedLibrary();
    host::ClearResolverLog();
  }
};

TEST_F(Loading, EveryEntryResolvesTheElevenNamesInLoadOrder) {
  InitializeLoadedLibrary();
  EXPECT_EQ(ExpectedResolverCalls(gk::kEntryCount), host::ResolverLog());
}

TEST_F(Loading, SecondInitializeAsksAgainAndGivesTheSameResults) {
  const TrivialResults first = CallTrivialRoutines();
  for (int round = 0; round < 2; ++round) {
    host::ClearResolverLog();
    InitializeLoadedLibrary();
    EXPECT_EQ(ExpectedResolverCalls(gk::kEntryCount), host::ResolverLog()) << "round " << round;
    EXPECT_EQ(first, CallTrivialRoutines()) << "round " << round;
  }
  EXPECT_EQ((TrivialResults{1, 0x7F80u}), first);
}

// Loading stores every answer unchecked: null services do no harm until a
// routine uses one, and the trivial routines use none.
TEST_F(Loading, NullResolverAnswersAreStoredWithoutHarm) {
  for (const char* name : gk::kEngineServiceNames) host::OverrideResolverAnswer(name, nullptr);
  InitializeLoadedLibrary();
  EXPECT_EQ(ExpectedResolverCalls(gk::kEntryCount), host::ResolverLog());
  EXPECT_EQ((TrivialResults{1, 0x7F80u}), CallTrivialRoutines());
}

// The externals and statics routines of both groups are exported, also
// those of the group the loader did not choose, and each one alone resolves
// the same eleven names; calling them leaves the bound entries working.
TEST_F(Loading, ExternalsAndStaticsOfBothGroupsCanBeCalledDirectly) {
  for (const bool avx2 : {false, true}) {
    for (const gk::EntryInfo& entry : gk::kEntries) {
      const std::string externalsName = host::ExternalsExportName(entry.hash, avx2);
      const std::string staticsName = host::StaticsExportName(entry.hash, avx2);
      const auto externals = Entry<ExternalsFn>(externalsName.c_str());
      const auto statics = Entry<StaticsFn>(staticsName.c_str());
      ASSERT_NE(nullptr, externals) << externalsName;
      ASSERT_NE(nullptr, statics) << staticsName;
      host::ClearResolverLog();
      externals(&host::ResolveEngineName);
      statics();
      EXPECT_EQ(ExpectedResolverCalls(1), host::ResolverLog()) << externalsName;
    }
  }
  EXPECT_EQ((TrivialResults{1, 0x7F80u}), CallTrivialRoutines());
}

TEST(Exports, AllNamesAreFound) {
  const std::vector<std::string> names = host::ExportNames();
  ASSERT_EQ(host::kExportCount, static_cast<int>(names.size()));
  EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size()) << "names repeat";
  for (const std::string& name : names) EXPECT_NE(nullptr, LoadedLibrary().Find(name.c_str())) << name;
}

// The build's own list (which the DLL's name is the MD5 of) and the one the
// host derives from the entry table agree, name for name and in order.
TEST(Exports, BuildListMatchesTheEntryTable) {
  std::ifstream file(GK_EXPORT_NAMES_FILE);
  ASSERT_TRUE(file) << "cannot read " << GK_EXPORT_NAMES_FILE;
  std::vector<std::string> listed;
  for (std::string line; std::getline(file, line);) listed.push_back(line);
  EXPECT_EQ(host::ExportNames(), listed);
}

TEST(TrivialRoutines, AlwaysOneReturnsOne) {
  const auto alwaysOne = Entry<gk::AlwaysOneFn>(gk::kAlwaysOneHash);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(1, alwaysOne());
}

// Every control word with the reserved bits 16-31 clear loads and reads back
// unchanged: rounding, flush-to-zero, denormals-are-zero, masks and flags.
// No floating-point operation runs between the set and the restore, so
// unmasked exceptions with their flags set cannot fire.
class FloatControlWord : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = get_(); }
  void TearDown() override {
    set_(saved_);
    EXPECT_EQ(saved_, get_());
  }
  const gk::SetFloatControlWordFn set_ = Entry<gk::SetFloatControlWordFn>(gk::kSetFloatControlWordHash);
  const gk::GetFloatControlWordFn get_ = Entry<gk::GetFloatControlWordFn>(gk::kGetFloatControlWordHash);
  uint32_t saved_ = 0;
};

TEST_F(FloatControlWord, EveryValidValueReadsBack) {
  uint32_t firstMismatch = 0, mismatches = 0, readOfFirst = 0;
  for (uint32_t value = 0; value <= 0xFFFFu; ++value) {
    set_(value);
    const uint32_t read = get_();
    set_(saved_);
    if (read != value && mismatches++ == 0) firstMismatch = value, readOfFirst = read;
  }
  EXPECT_EQ(0u, mismatches) << "first: loaded 0x" << std::hex << firstMismatch << ", read 0x" << readOfFirst;
}

}  // namespace
