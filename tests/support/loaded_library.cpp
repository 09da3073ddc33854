/*
 * Loads the kernel library once per process and initializes it again whenever the resolver's
 * answers change.
 */
#include "support/loaded_library.h"

#include <cstdio>
#include <cstdlib>

#include "gamekernels/engine.h"
#include "host/resolver.h"

namespace gk::test {
namespace {

host::KernelLibrary* OpenOnce() {
  static host::KernelLibrary library;
  const std::string path = host::DefaultLibraryPath();
  if (!library.OpenAndInitialize(path)) {
    std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), library.error().c_str());
    std::abort();
  }
  return &library;
}

}  // namespace

const host::KernelLibrary& LoadedLibrary() {
  // The static initializer runs once, even when several threads make the first call together.
  static host::KernelLibrary* const library = OpenOnce();
  return *library;
}

void InitializeLoadedLibrary() { LoadedLibrary().FindAs<InitializeFn>(GK_INITIALIZE_EXPORT)(&host::ResolveEngineName); }

ScopedServiceOverride::ScopedServiceOverride(EngineServiceId id, void* service) {
  // Loads first, so the library's initial setup runs before this override is in place.
  LoadedLibrary();
  host::OverrideResolverAnswer(EngineServiceName(id), service);
  InitializeLoadedLibrary();
}

ScopedServiceOverride::~ScopedServiceOverride() {
  // Drops all overrides, including those of an enclosing scope.
  host::ClearResolverOverrides();
  InitializeLoadedLibrary();
}

}  // namespace gk::test
