// The built library loaded once per program, for programs that share one
// load (the API suite, the benchmarks): loaded by file name from next to the
// program and initialized on first use with the host's resolver
// (host::ResolveEngineName), exactly as an engine would do it.
//
//   const auto ease = host::Entry<gk::ShapedEaseFn>(gk::kShapedEaseHash);
//
// A caller that calls kernels.initialize again (say with an overridden
// resolver answer) must leave the library as it found it: clear its
// overrides and call InitializeLoadedLibrary() before it returns.
#pragma once

#include "gamekernels/entries.h"
#include "host/library.h"

namespace host {

// The loaded, initialized library. If the file cannot be loaded or has no
// kernels.initialize export the program stops with a message: nothing that
// uses it means anything without it.
const KernelLibrary& LoadedLibrary();

// Calls the library's kernels.initialize again with host::ResolveEngineName.
void InitializeLoadedLibrary();

// An export of the loaded library by name (null when it is missing).
template <class Fn>
Fn Entry(const char* exportName) {
  return LoadedLibrary().FindAs<Fn>(exportName);
}

}  // namespace host
