// The built library as API tests see it: loaded by file name from next to
// the test program and initialized once, on first use, with the host's
// resolver (host::ResolveEngineName), exactly as an engine would do it.
// Every API test file shares this one load:
//
//   #include "support/loaded_library.h"
//   TEST(Easing, ThroughEntry) {
//     const auto ease = gk::test::Entry<gk::ShapedEaseFn>(gk::kShapedEaseHash);
//     EXPECT_BITS(0.5f, ease(0.5f, 0.25f));
//   }
//
// A test that calls kernels.initialize again (say with an overridden
// resolver answer) must leave the library as it found it: clear its
// overrides and call InitializeLoadedLibrary() before it returns.
#pragma once

#include "gamekernels/engine.h"
#include "gamekernels/entries.h"
#include "host/library.h"

namespace gk::test {

// The loaded, initialized library. If the file cannot be loaded or has no
// kernels.initialize export the program stops with a message: no API test
// means anything without it.
const host::KernelLibrary& LoadedLibrary();

// Calls the library's kernels.initialize again with host::ResolveEngineName.
void InitializeLoadedLibrary();

// For its lifetime the loaded library calls `service` in place of the
// host's implementation of engine service `id`; afterwards every override
// is cleared and the library initialized again, as the rule above asks.
class ScopedServiceOverride {
 public:
  ScopedServiceOverride(EngineServiceId id, void* service);
  ~ScopedServiceOverride();
  ScopedServiceOverride(const ScopedServiceOverride&) = delete;
  ScopedServiceOverride& operator=(const ScopedServiceOverride&) = delete;
};

// An export of the loaded library by name (null when it is missing).
template <class Fn>
Fn Entry(const char* exportName) {
  return LoadedLibrary().FindAs<Fn>(exportName);
}

}  // namespace gk::test
