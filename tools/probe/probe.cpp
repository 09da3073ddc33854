// Loads the kernels library as an engine would (by file name, then
// kernels.initialize with a resolver) and prints what a person needs to
// know about this machine and this build: the processor as detection sees
// it, the variant group the loader binds by its rule, whether every export
// is there, what the trivial routines answer, and then, entry by entry,
// whether each built routine gives the known answer to a sample input.
//
//   gk_probe [library path]     (default: the library next to the probe)
//
// Exit status 0 when everything checked is as it should be; an entry that is
// not built yet is reported as such and is not called.
#include <cpuid.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/cpu_features.h"
#include "gamekernels/engine.h"
#include "gamekernels/entries.h"
#include "host/export_names.h"
#include "host/library.h"
#include "host/resolver.h"
#include "tools/probe/entry_checks.h"

namespace {

const char* VendorName(uint32_t code) {
  switch (code) {
    case gk::kVendorIntel: return "Intel";
    case gk::kVendorAmd: return "AMD";
    default: return "other";
  }
}

const char* LevelName(uint32_t level) {
  static const char* const kNames[] = {"none", "SSE2", "SSE3", "SSE4.1", "SSE4.2", "AVX", "AVX2"};
  return level < 7 ? kNames[level] : "?";
}

// The whole twelve-character vendor string, for the report only.
std::string VendorString() {
  unsigned eax, ebx, ecx, edx;
  __cpuid(0, eax, ebx, ecx, edx);
  char text[13];
  std::memcpy(text, &ebx, 4);
  std::memcpy(text + 4, &edx, 4);
  std::memcpy(text + 8, &ecx, 4);
  text[12] = 0;
  return text;
}

void PrintFeatures(uint32_t word) {
  std::printf("  features     0x%08X", word);
  int column = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (!(word >> bit & 1)) continue;
    std::printf(column++ % 12 == 0 ? "\n               %s" : " %s", gk::kFeatureNames[bit]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : host::DefaultLibraryPath();
  bool ok = true;

  gk::DetectProcessor();
  const uint32_t vendor = gk::CachedVendorCode();
  const uint32_t word = gk::CachedFeatureWord();
  const uint32_t level = gk::IsaLevelOf(word);

  std::printf("gamekernels probe\n");
  std::printf("  library      %s\n", path.c_str());
  std::printf("  vendor       %s (%s, vendor code %u)\n", VendorName(vendor), VendorString().c_str(), vendor);
  PrintFeatures(word);
  std::printf("  ISA level    %u (%s)\n", level, LevelName(level));
  std::printf("  bound group  %s\n", gk::BindsAvx2Group(level) ? "AVX2" : "SSE2");

  host::KernelLibrary library;
  if (!library.Open(path)) {
    std::printf("  cannot load the library: %s\nresult: FAILED\n", library.error().c_str());
    return 1;
  }
  int found = 0;
  for (const std::string& name : host::ExportNames()) found += library.Find(name.c_str()) != nullptr;
  ok &= found == host::kExportCount;
  std::printf("  exports      %d of %d found\n", found, host::kExportCount);
  const auto initialize = library.FindAs<gk::InitializeFn>(GK_INITIALIZE_EXPORT);
  if (!initialize) {
    std::printf("  no %s export\nresult: FAILED\n", GK_INITIALIZE_EXPORT);
    return 1;
  }
  host::ClearResolverLog();
  initialize(&host::ResolveEngineName);
  const size_t resolved = host::ResolverLog().size();
  const size_t expectedResolved = static_cast<size_t>(gk::kEntryCount) * gk::kEngineServiceCount;
  ok &= resolved == expectedResolved;
  std::printf("  initialize   resolver asked %zu times (expected %zu)\n", resolved, expectedResolved);

  // What the trivial routines answer, for the reader; the entry table below
  // checks them (each control-word entry apart from the other).
  const auto alwaysOne = library.FindAs<gk::AlwaysOneFn>(gk::kAlwaysOneHash);
  const auto setWord = library.FindAs<gk::SetFloatControlWordFn>(gk::kSetFloatControlWordHash);
  const auto getWord = library.FindAs<gk::GetFloatControlWordFn>(gk::kGetFloatControlWordHash);
  if (!alwaysOne || !setWord || !getWord) {
    std::printf("  trivial routines missing\nresult: FAILED\n");
    return 1;
  }
  const int32_t one = alwaysOne();
  std::printf("  AlwaysOne    %d\n", one);
  // Round toward zero with flush-to-zero, all exceptions masked, then back.
  constexpr uint32_t kTrial = 0xFF80u;
  const uint32_t saved = getWord();
  setWord(kTrial);
  const uint32_t readBack = getWord();
  setWord(saved);
  const uint32_t restored = getWord();
  std::printf("  MXCSR        0x%04X, loaded 0x%04X, read back 0x%04X, restored 0x%04X\n", saved, kTrial, readBack,
              restored);
  ok &= probe::RunEntryChecks(library);
  std::printf("result: %s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
