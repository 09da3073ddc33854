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
  if (!library.Open(path)) {
    std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), library.error().c_str());
    std::abort();
  }
  if (!library.Find(GK_INITIALIZE_EXPORT)) {
    std::fprintf(stderr, "%s has no %s export\n", path.c_str(), GK_INITIALIZE_EXPORT);
    std::abort();
  }
  library.FindAs<InitializeFn>(GK_INITIALIZE_EXPORT)(&host::ResolveEngineName);
  return &library;
}

}  // namespace

const host::KernelLibrary& LoadedLibrary() {
  static host::KernelLibrary* const library = OpenOnce();
  return *library;
}

void InitializeLoadedLibrary() { LoadedLibrary().FindAs<InitializeFn>(GK_INITIALIZE_EXPORT)(&host::ResolveEngineName); }

}  // namespace gk::test
