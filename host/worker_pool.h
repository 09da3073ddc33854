// A real pool of engine worker threads. Parallel jobs are handed index
// ranges through GetWorkStealingRange: the indices start split evenly, in
// whole batches, across the workers a job runs on, each worker takes
// batches from its own range, and a worker whose range has run out steals
// the back half (in whole batches) of what another worker has left.
//
// Waking is cheap for the jobs of a frame: a worker that has finished a job
// spins on its own job ticket for kSpinTime before it parks on its own
// condition variable, so a job that follows soon starts within a
// microsecond or so, and an idle pool sleeps. A job wakes only the workers
// it can use (one per batch of indices; a single-run job one worker), and
// the caller waits the same way: spinning on the count of calls still
// running, then parked. Once every index of a parallel job is taken, the
// calls that have not started yet are revoked, so that a worker the
// scheduler keeps waiting does not hold up the job.
#pragma once

#include <atomic>
#include <chrono>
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
  // How long a worker spins for the next job before it parks, and how long
  // the caller spins for the end of its job (it has nothing else to do; a
  // parked caller would add its own wake-up to the job's time).
  static constexpr std::chrono::microseconds kSpinTime{200};
  static constexpr std::chrono::microseconds kCallerSpinTime{2000};

  explicit WorkerPool(int workerCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int workerCount() const { return workerCount_; }

  // Runs `entry` on the first min(workerCount, batches) workers (at least
  // one), worker i with job index i, where batches is ceil(itemCount /
  // batchSize); the indices 0..itemCount-1 go out in batches of at most
  // `batchSize`. A worker that comes to the job after every index has been
  // taken does not call it (its job index stays -1 in lastRun()).
  //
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

  // A single-run job: one call on one worker thread (worker 0, job index 0);
  // no other worker is woken. It is a parallel job of no indices, which
  // runs on one worker and hands it no range.
  template <class Data, class... Rest>
  void RunOnce(void (*entry)(const Data*, Rest...), const Data* data, void* arg1 = nullptr) {
    Run(reinterpret_cast<JobEntry>(entry), data, arg1, 0, 1, nullptr);
  }

  const JobRunStats& lastRun() const { return stats_; }

 private:
  struct Worker;

  void Run(JobEntry entry, const void* data, void* arg1, int32_t itemCount, int32_t batchSize,
           const int32_t* fixedRanges);
  // Hands the current job to workers 0..count-1 and returns once every one
  // of their calls has returned.
  void Dispatch(int count);
  // A new job number to workers 0..count-1, waking those that are parked.
  void HandOut(int count);
  // `calls` calls of the current job are over; the last one wakes the caller.
  void CallReturned(int calls);
  void WorkerLoop(int index);
  // After a job: rethrows (and forgets) the first exception one of its
  // calls let out.
  void RethrowFailure();

  int workerCount_;
  std::unique_ptr<Worker[]> workers_;
  std::vector<std::thread> threads_;
  uint32_t jobNumber_ = 0;  // tickets handed out so far; the caller's own
  std::atomic<bool> stopping_{false};

  // The current job: written by the caller before it hands out the tickets,
  // read by the workers after they take theirs.
  JobEntry entry_ = nullptr;
  const void* data_ = nullptr;
  void* arg1_ = nullptr;
  std::unique_ptr<JobRangeState> state_;
  HostWorkRanges ranges_{};
  bool revocable_ = false;  // calls not yet started may be revoked once every index is taken

  // Calls of the current job still running; the caller parks on done_.
  alignas(64) std::atomic<int> running_{0};
  std::atomic<bool> callerParked_{false};
  std::mutex doneMutex_;
  std::condition_variable done_;
  std::exception_ptr failure_;  // first exception out of the current job, under doneMutex_

  JobRunStats stats_;
};

}  // namespace host
