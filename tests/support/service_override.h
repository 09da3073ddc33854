// Swaps one engine service of the loaded library (host/loaded_library.h)
// for a test's own implementation, for the lifetime of an object.
#pragma once

#include "gamekernels/engine.h"

namespace gk::test {

// For its lifetime the loaded library calls `service` in place of the
// host's implementation of engine service `id`; afterwards every override
// is cleared and the library initialized again, as host::LoadedLibrary()'s
// rule asks.
class ScopedServiceOverride {
 public:
  ScopedServiceOverride(EngineServiceId id, void* service);
  ~ScopedServiceOverride();
  ScopedServiceOverride(const ScopedServiceOverride&) = delete;
  ScopedServiceOverride& operator=(const ScopedServiceOverride&) = delete;
};

}  // namespace gk::test
