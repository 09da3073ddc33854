/*
 * Opens the kernel library on first use and shares that single instance through a function-local
 * static. A failed open prints the reason and aborts, so no caller gets an unusable library.
 */
#include "host/loaded_library.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gamekernels/engine.h"
#include "host/resolver.h"

namespace host {
namespace {

KernelLibrary* OpenOnce() {
  static KernelLibrary library;
  const std::string path = DefaultLibraryPath();
  if (!library.OpenAndInitialize(path)) {
    std::fprintf(stderr, "cannot load %s: %s\n", path.c_str(), library.error().c_str());
    std::abort();
  }
  return &library;
}

}  // namespace

const KernelLibrary& LoadedLibrary() {
  // Concurrent first callers wait here until one of them finishes OpenOnce.
  static KernelLibrary* const library = OpenOnce();
  return *library;
}

void InitializeLoadedLibrary() {
  LoadedLibrary().FindAs<gk::InitializeFn>(GK_INITIALIZE_EXPORT)(&ResolveEngineName);
}

}  // namespace host
