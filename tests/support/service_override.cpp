/*
 * Sets a resolver override and then initializes the library again under it; destruction clears all
 * overrides before initializing once more.
 */
#include "support/service_override.h"

#include "host/loaded_library.h"
#include "host/resolver.h"

namespace gk::test {

ScopedServiceOverride::ScopedServiceOverride(EngineServiceId id, void* service) {
  host::LoadedLibrary();
  host::OverrideResolverAnswer(EngineServiceName(id), service);
  host::InitializeLoadedLibrary();
}

ScopedServiceOverride::~ScopedServiceOverride() {
  host::ClearResolverOverrides();
  host::InitializeLoadedLibrary();
}

}  // namespace gk::test
