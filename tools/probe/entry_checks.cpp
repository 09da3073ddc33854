/*
 * Runs a check against each built export of a kernel library and prints one line per entry and a
 * closing tally. RunEntryChecks files the checks from all tables by entry id, in step with kRows,
 * then finds each export by its hash and hands the pointer and a shared worker pool to a new
 * Check. The comparison methods of Check return whether the values agree and pass mismatches to
 * Note, whose count decides between ok and FAILED. The bit conversion helpers let values be given
 * and compared as exact patterns.
 */
#include "tools/probe/entry_checks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace probe {
namespace {

// The entry table as the build sees it, read from the same rows the library
// is generated from: a PENDING entry has an export whose slot stays empty,
// so it must not be called.
struct EntryRow {
  int order;
  const char* hash;
  const char* name;
  bool job;
  bool built;
};

#define GK_PROBE_KIND_JOB true
#define GK_PROBE_KIND_CALL false
#define GK_PROBE_STATE_BUILT true
#define GK_PROBE_STATE_PENDING false
#define GK_PROBE_STATE_SAME_AS(target) true
// Pasting the prefix onto kind and state selects one of the macros above. A state written
// SAME_AS(target) becomes a call of the function-like macro and counts as built. The result and
// parameters columns are dropped.
#define GK_ENTRY(order, hash, name, kind, state, result, parameters) \
  {order, hash, #name, GK_PROBE_KIND_##kind, GK_PROBE_STATE_##state},
constexpr EntryRow kRows[] = {
#include "entries.inc"
};
#undef GK_ENTRY
#undef GK_PROBE_KIND_JOB
#undef GK_PROBE_KIND_CALL
#undef GK_PROBE_STATE_BUILT
#undef GK_PROBE_STATE_PENDING
#undef GK_PROBE_STATE_SAME_AS
// Rows are indexed by EntryId value, so the table needs one row per id, in the same order as the
// ids. This catches a difference in count.
static_assert(sizeof kRows / sizeof kRows[0] == gk::kEntryCount);

// Nine significant digits identify a float uniquely; the hex pattern also tells NaN payloads
// apart.
std::string Describe(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.9g (0x%08X)", static_cast<double>(value), BitsOf(value));
  return text;
}

bool IsNaN(float value) { return value != value; }

// Worker threads for the parallel jobs; few, so that ranges get stolen.
constexpr int kWorkers = 3;

}  // namespace

float FromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
uint32_t BitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
gk::Vec3 Vec3Bits(uint32_t x, uint32_t y, uint32_t z) { return {FromBits(x), FromBits(y), FromBits(z)}; }
gk::Quat QuatBits(uint32_t x, uint32_t y, uint32_t z, uint32_t w) {
  return {FromBits(x), FromBits(y), FromBits(z), FromBits(w)};
}
float NaN() { return std::numeric_limits<float>::quiet_NaN(); }
float Infinity() { return std::numeric_limits<float>::infinity(); }
float NextUp(float value) { return std::nextafter(value, Infinity()); }

// Only the first problem's text is kept; later ones just raise the count, which the report prints
// as "+N more".
void Check::Note(const std::string& problem) {
  if (failures_++ == 0) first_ = problem;
}

// Any NaN matches any other NaN, whatever its payload or sign. Everything else must agree in every
// bit, so 0.0 and -0.0 (0x80000000) differ although == calls them equal.
bool Check::Bits(const std::string& what, float want, float got) {
  if ((IsNaN(want) && IsNaN(got)) || BitsOf(want) == BitsOf(got)) return true;
  Note(what + " = " + Describe(got) + ", want " + Describe(want));
  return false;
}

namespace {
// Compares lane by lane and stops at the first mismatch, so one vector adds at most one failure. T
// must consist of nothing but floats, four at most, since it is copied as raw bytes and kLanes has
// four names.
template <class Compare, class T>
bool Each(const std::string& what, const T& want, const T& got, Compare compare) {
  constexpr int kCount = sizeof(T) / sizeof(float);
  static const char* const kLanes[] = {".x", ".y", ".z", ".w"};
  float w[kCount], g[kCount];
  std::memcpy(w, &want, sizeof w);
  std::memcpy(g, &got, sizeof g);
  bool all = true;
  for (int i = 0; i < kCount && all; ++i) all = compare(what + kLanes[i], w[i], g[i]);
  return all;
}
}  // namespace

bool Check::Bits(const std::string& what, const gk::Vec3& want, const gk::Vec3& got) {
  // The float arguments select the scalar overload of Bits, so this does not recurse.
  return Each(what, want, got, [this](const std::string& w, float a, float b) { return Bits(w, a, b); });
}
bool Check::Bits(const std::string& what, const gk::Quat& want, const gk::Quat& got) {
  return Each(what, want, got, [this](const std::string& w, float a, float b) { return Bits(w, a, b); });
}

bool Check::Equal(const std::string& what, int64_t want, int64_t got) {
  if (want == got) return true;
  Note(what + " = " + std::to_string(got) + ", want " + std::to_string(want));
  return false;
}

bool Check::Hex(const std::string& what, uint64_t want, uint64_t got) {
  if (want == got) return true;
  char text[80];
  std::snprintf(text, sizeof text, " = 0x%llX, want 0x%llX", static_cast<unsigned long long>(got),
                static_cast<unsigned long long>(want));
  Note(what + text);
  return false;
}

bool Check::True(const std::string& what, bool holds) {
  if (!holds) Note(what + " does not hold");
  return holds;
}

std::vector<EntryCheck> AllEntryChecks() {
  std::vector<EntryCheck> all;
  for (auto* table : {FrameChecks, InstanceChecks, CurveChecks, LightChecks, EasingChecks, GeometryChecks,
                      MotionChecks})
    for (const EntryCheck& check : table()) all.push_back(check);
  return all;
}

const char* EntryHash(gk::EntryId id) { return kRows[static_cast<int>(id)].hash; }
const char* EntryName(gk::EntryId id) { return kRows[static_cast<int>(id)].name; }
bool EntryBuilt(gk::EntryId id) { return kRows[static_cast<int>(id)].built; }

bool RunEntryChecks(const host::KernelLibrary& library) {
  // Slots without a check stay null and are reported as failures below. If two checks share an id,
  // the later one replaces the earlier.
  CheckFn checks[gk::kEntryCount] = {};
  for (const EntryCheck& check : AllEntryChecks()) checks[static_cast<int>(check.id)] = check.run;

  host::WorkerPool pool(kWorkers);
  int working = 0, notBuilt = 0, failed = 0;
  std::printf("\nentries (called once each through their exports)\n");
  for (int i = 0; i < gk::kEntryCount; ++i) {
    const EntryRow& row = kRows[i];
    std::printf("  %2d  %-25s %-4s  ", row.order, row.name, row.job ? "job" : "call");
    void* entry = library.Find(row.hash);
    // This test must come first: an entry that is not built may still have an export, and calling
    // it would go through an empty slot.
    if (!row.built) {
      ++notBuilt;
      std::printf("not built\n");
    } else if (!entry) {
      ++failed;
      std::printf("FAILED: export %s missing\n", row.hash);
    } else if (!checks[i]) {
      ++failed;
      std::printf("FAILED: the probe has no check for it\n");
    } else {
      std::fflush(stdout);  // a check that crashes still shows which entry it was
      // A new Check per entry starts the count afresh, while the worker threads are reused.
      Check check(entry, pool);
      checks[i](check);
      if (check.failures() == 0) {
        ++working;
        std::printf("ok\n");
      } else {
        ++failed;
        std::printf("FAILED: %s", check.firstProblem().c_str());
        if (check.failures() > 1) std::printf(" (+%d more)", check.failures() - 1);
        std::printf("\n");
      }
    }
  }
  std::printf("entries: %d of %d working, %d not built, %d failed\n", working, gk::kEntryCount, notBuilt, failed);
  // Entries that are not built do not make the run fail; a missing export or a missing check does.
  return failed == 0;
}

}  // namespace probe
