// The built library as the entry-call benchmarks see it: loaded from next to
// the benchmark program and initialized once, as an engine does.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "frame/cpu_features.h"
#include "host/library.h"

namespace bench {

inline const host::KernelLibrary& Library() {
  static host::KernelLibrary* const library = [] {
    auto* opened = new host::KernelLibrary;
    if (!opened->OpenAndInitialize(host::DefaultLibraryPath())) {
      std::fprintf(stderr, "cannot load %s: %s\n", host::DefaultLibraryPath().c_str(), opened->error().c_str());
      std::exit(1);
    }
    return opened;
  }();
  return *library;
}

// The loader's choice, so that a direct call runs the code the entry's slot
// jumps to.
inline bool Avx2Bound() { return gk::BindsAvx2Group(gk::GetIsaLevel()); }

}  // namespace bench
