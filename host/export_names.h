// The library's 306 export names, in the order cmake/entries.cmake lists them
// (and hashes them into the DLL's name): kernels.initialize; for each entry in
// load order its externals routines (_x64_sse2, then _avx2); the same for the
// statics routines; then the 61 entry hashes in load order.
#pragma once

#include <string>
#include <vector>

#include "gamekernels/entries.h"

namespace host {

// kernels.initialize, then two externals, two statics and one entry per entry.
inline constexpr int kExportCount = 1 + 5 * gk::kEntryCount;

std::vector<std::string> ExportNames();

// "kernels.initialize.externals.<hash>_x64_sse2" or "..._avx2".
std::string ExternalsExportName(const char* hash, bool avx2);
std::string StaticsExportName(const char* hash, bool avx2);

}  // namespace host
