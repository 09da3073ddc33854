// A real pool of engine worker threads. Parallel jobs are handed index
// ranges through GetWorkStealingRange: the indices start split evenly across
// the workers, each worker takes batches from its own range, and a worker
// whose range has run out steals half of what another worker has left.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "gamekernels/types.h"

namespace host {

// Any job entry: data block, two pointer-sized arguments, ranges, job index.
using JobEntry = void (*)(const void* data, void* arg1, void* arg2, gk::WorkRanges* ranges, int32_t jobIndex);

struct JobRangeState;

// The engine's WorkRanges: the block jobs see comes first, so that the
// address handed to a job is the address of the whole record; the pool's
// range state follows it.
struct HostWorkRanges {
  gk::WorkRanges engine;  // first member: jobs are handed &engine
  JobRangeState* state;
};
static_assert(std::is_standard_layout_v<HostWorkRanges> && __builtin_offsetof(HostWorkRanges, engine) == 0);

struct JobRunStats {
  int64_t rangesHandedOut = 0;  // non-empty ranges answered
  int64_t steals = 0;           // ranges taken from another worker
  std::vector<int32_t> jobIndices;  // the job index each worker ran with
};

class WorkerPool {
 public:
  explicit WorkerPool(int workerCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int workerCount() const { return static_cast<int>(threads_.size()); }

  // Runs `entry` once on every worker, each with its own job index 0..N-1;
  // the indices 0..itemCount-1 go out in batches of at most `batchSize`.
  // Every Run* returns once all its calls have returned. An exception that
  // leaves a call (an engine service may throw through a job) ends that
  // call only; the first one of the run is rethrown here, on the caller's
  // thread, as an engine's job system hands a job's failure to its waiter.
  template <class Data, class... Rest>
  void RunParallel(void (*entry)(const Data*, Rest...), const Data* data, int32_t itemCount,
                   int32_t batchSize = 16, void* arg1 = nullptr) {
    Run(reinterpret_cast<JobEntry>(entry), data, arg1, itemCount, batchSize, nullptr);
  }

  // Fixed-range mode: every worker i runs once; its range is the pair at
  // fixedRanges[2i], fixedRanges[2i + 1] of the table at byte 16 of WorkRanges.
  template <class Data, class... Rest>
  void RunFixed(void (*entry)(const Data*, Rest...), const Data* data, const int32_t* fixedRanges,
                void* arg1 = nullptr) {
    Run(reinterpret_cast<JobEntry>(entry), data, arg1, 0, 1, fixedRanges);
  }

  // A single-run job: one call on one worker thread.
  template <class Data, class... Rest>
  void RunOnce(void (*entry)(const Data*, Rest...), const Data* data, void* arg1 = nullptr) {
    RunSingle(reinterpret_cast<JobEntry>(entry), data, arg1);
  }

  const JobRunStats& lastRun() const { return stats_; }

 private:
  void Run(JobEntry entry, const void* data, void* arg1, int32_t itemCount, int32_t batchSize,
           const int32_t* fixedRanges);
  void RunSingle(JobEntry entry, const void* data, void* arg1);
  void WorkerLoop(int index);
  // After a job: rethrows (and forgets) the first exception one of its
  // calls let out. Called with mutex_ held.
  void RethrowFailure();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
  int singleWorker_ = -1;  // >= 0: only this worker runs the current job
  JobEntry entry_ = nullptr;
  const void* data_ = nullptr;
  void* arg1_ = nullptr;
  std::unique_ptr<JobRangeState> state_;
  HostWorkRanges ranges_{};
  JobRunStats stats_;
  std::exception_ptr failure_;  // first exception out of the current job
};

}  // namespace host
