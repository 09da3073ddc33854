/*
 * Builds the export names as plain strings: one helper joins prefix, kind, hash and
 * instruction-set suffix, two thin wrappers fix the kind, and the full list comes from three
 * passes over the entry table.
 */
#include "host/export_names.h"

#include "gamekernels/engine.h"
#include "gamekernels/entries.h"

namespace host {
namespace {

std::string RoutineExportName(const char* kind, const char* hash, bool avx2) {
  return std::string(GK_INITIALIZE_EXPORT ".") + kind + "." + hash + (avx2 ? "_avx2" : "_x64_sse2");
}

}  // namespace

// 1 + 5 x 61 = 306, so adding or removing an entry stops the build until this number is changed
// too.
static_assert(kExportCount == 306);

std::string ExternalsExportName(const char* hash, bool avx2) { return RoutineExportName("externals", hash, avx2); }
std::string StaticsExportName(const char* hash, bool avx2) { return RoutineExportName("statics", hash, avx2); }

std::vector<std::string> ExportNames() {
  std::vector<std::string> names{GK_INITIALIZE_EXPORT};
  for (const gk::EntryInfo& entry : gk::kEntries) {
    names.push_back(ExternalsExportName(entry.hash, false));
    names.push_back(ExternalsExportName(entry.hash, true));
  }
  for (const gk::EntryInfo& entry : gk::kEntries) {
    names.push_back(StaticsExportName(entry.hash, false));
    names.push_back(StaticsExportName(entry.hash, true));
  }
  for (const gk::EntryInfo& entry : gk::kEntries) names.emplace_back(entry.hash);
  return names;
}

}  // namespace host
