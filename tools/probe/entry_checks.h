// The probe's per-entry checks: after kernels.initialize, every built entry
// is called once through its export with sample inputs whose results are
// known, and the answer is compared with them. One small function per entry,
// grouped by subsystem in probe_<subsystem>.cpp; RunEntryChecks (probe.cpp's
// second half) walks the entry table in load order and prints one line each.
//
// Floats are compared by bit pattern, the sign of a zero included: a result
// that passes through sine, cosine, arc cosine or logarithm is the library's
// correctly rounded one, given as its bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamekernels/entries.h"
#include "host/library.h"
#include "host/worker_pool.h"

namespace probe {

// What one entry's check is given, and where it notes what went wrong.
class Check {
 public:
  Check(void* entry, host::WorkerPool& pool) : entry_(entry), pool_(pool) {}

  // The entry under test, called as its generated signature.
  template <class Fn>
  Fn Entry() const {
    return reinterpret_cast<Fn>(entry_);
  }
  host::WorkerPool& pool() { return pool_; }

  // Each comparison returns whether it held; a failing one is noted under
  // `what`, a short description of the case and the output.
  bool Bits(const std::string& what, float want, float got);  // any NaN matches any NaN
  bool Bits(const std::string& what, const gk::Vec3& want, const gk::Vec3& got);
  bool Bits(const std::string& what, const gk::Quat& want, const gk::Quat& got);
  bool Equal(const std::string& what, int64_t want, int64_t got);
  bool Hex(const std::string& what, uint64_t want, uint64_t got);  // masks and bit patterns
  bool True(const std::string& what, bool holds);                  // a property, named by `what`

  int failures() const { return failures_; }
  const std::string& firstProblem() const { return first_; }

 private:
  void Note(const std::string& problem);

  void* entry_;
  host::WorkerPool& pool_;
  int failures_ = 0;
  std::string first_;
};

using CheckFn = void (*)(Check&);

struct EntryCheck {
  gk::EntryId id;
  CheckFn run;
};

// One table per subsystem, each entry at most once.
std::vector<EntryCheck> FrameChecks();
std::vector<EntryCheck> InstanceChecks();
std::vector<EntryCheck> CurveChecks();
std::vector<EntryCheck> LightChecks();
std::vector<EntryCheck> EasingChecks();
std::vector<EntryCheck> GeometryChecks();
std::vector<EntryCheck> MotionChecks();

// Every subsystem's table together, in no particular order.
std::vector<EntryCheck> AllEntryChecks();

// The entry table's row for `id`: export name (its hash), entry name, and
// whether it is built (a PENDING entry's slot stays empty).
const char* EntryHash(gk::EntryId id);
const char* EntryName(gk::EntryId id);
bool EntryBuilt(gk::EntryId id);

// Looks every entry up in the loaded, initialized library by its hash, runs
// the checks of the built ones and prints the table and the summary line.
// Returns true when every built entry was found and passed its check.
bool RunEntryChecks(const host::KernelLibrary& library);

// Small value helpers for the check tables.
float FromBits(uint32_t bits);
uint32_t BitsOf(float value);
gk::Vec3 Vec3Bits(uint32_t x, uint32_t y, uint32_t z);
gk::Quat QuatBits(uint32_t x, uint32_t y, uint32_t z, uint32_t w);
float NaN();
float Infinity();
float NextUp(float value);  // the next float toward +infinity

}  // namespace probe
