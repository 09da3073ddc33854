#include "host/worker_pool.h"

#include <immintrin.h>

#include <algorithm>
#include <utility>

#include "host/services.h"

namespace host {

// One worker's remaining range [begin, end), packed into one word so that
// the owner's take and a thief's steal are single compare-and-swaps.
// Beside it, what the range service answered that worker, counted on the
// worker's own line (one shared counter would be a line every worker fights
// over for every range).
struct alignas(64) WorkerRange {
  std::atomic<uint64_t> packed{0};
  std::atomic<int64_t> rangesHandedOut{0};  // written by the owner only
  std::atomic<int64_t> steals{0};
};

struct JobRangeState {
  std::vector<WorkerRange> workers;  // the first `active` run the current job
  int active = 0;
  int32_t batchSize = 1;
  std::vector<int32_t> jobIndices;
};

namespace {

// The owner's count goes up by one: a plain load and store, no locked add.
void CountOne(std::atomic<int64_t>& counter) {
  counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

uint64_t Pack(int32_t begin, int32_t end) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(begin)) << 32) | static_cast<uint32_t>(end);
}
int32_t BeginOf(uint64_t packed) { return static_cast<int32_t>(packed >> 32); }
int32_t EndOf(uint64_t packed) { return static_cast<int32_t>(packed & 0xFFFFFFFFu); }

// Takes up to `batch` indices from the front of `range`.
bool TakeFront(WorkerRange& range, int32_t batch, int32_t* begin, int32_t* end) {
  uint64_t packed = range.packed.load(std::memory_order_acquire);
  for (;;) {
    const int32_t b = BeginOf(packed), e = EndOf(packed);
    if (b >= e) return false;
    const int32_t taken = e - b < batch ? e - b : batch;
    if (range.packed.compare_exchange_weak(packed, Pack(b + taken, e), std::memory_order_acq_rel)) {
      *begin = b;
      *end = b + taken;
      return true;
    }
  }
}

// Takes the back half of `victim`'s remaining indices, in whole batches
// (ranges start on batch boundaries and the owner takes whole batches from
// the front, so every range handed out is a whole batch but the job's last:
// a job whose neighbouring indices share work keeps them together), or all
// of them when no more than one batch is left.
bool StealBack(WorkerRange& victim, int32_t batch, int32_t* begin, int32_t* end) {
  uint64_t packed = victim.packed.load(std::memory_order_acquire);
  for (;;) {
    const int32_t b = BeginOf(packed), e = EndOf(packed);
    if (b >= e) return false;
    const int64_t batches = (static_cast<int64_t>(e) - b + batch - 1) / batch;
    const int32_t middle = static_cast<int32_t>(b + batches / 2 * batch);  // the victim keeps the front half
    if (victim.packed.compare_exchange_weak(packed, Pack(b, middle), std::memory_order_acq_rel)) {
      *begin = middle;
      *end = e;
      return true;
    }
  }
}

}  // namespace

uint8_t GetWorkStealingRange(gk::WorkRanges* ranges, int32_t jobIndex, int32_t* begin, int32_t* end) {
  // `ranges` is the first member of a HostWorkRanges, so the two addresses
  // are one.
  JobRangeState& state = *reinterpret_cast<HostWorkRanges*>(ranges)->state;
  const int count = state.active;
  WorkerRange& own = state.workers[static_cast<size_t>(jobIndex)];
  for (;;) {
    if (TakeFront(own, state.batchSize, begin, end)) {
      CountOne(own.rangesHandedOut);
      return 1;
    }
    bool stole = false;
    for (int step = 1; step < count && !stole; ++step) {
      int32_t b, e;
      if (StealBack(state.workers[static_cast<size_t>((jobIndex + step) % count)], state.batchSize, &b, &e)) {
        CountOne(own.steals);
        own.packed.store(Pack(b, e), std::memory_order_release);
        stole = true;
      }
    }
    if (!stole) return 0;
  }
}

// One worker's wake-up slot, on its own cache line. `slot` holds the job
// number handed to the worker and the state of its call in the low two
// bits; the number makes a late worker's claim on an earlier job fail.
struct alignas(64) WorkerPool::Worker {
  std::atomic<uint64_t> slot{0};
  std::atomic<bool> parked{false};
  std::mutex mutex;
  std::condition_variable wake;
};

namespace {

// The state of a worker's call of job number n: slot = n << 2 | state.
enum CallState : uint64_t {
  kHandedOut = 0,  // the worker is to run it
  kRunning = 1,    // the worker has claimed it
  kRevoked = 2,    // every index was taken before the worker came: it need not run
};
uint64_t Slot(uint64_t jobNumber, CallState state) { return jobNumber << 2 | state; }
uint64_t JobNumberOf(uint64_t slot) { return slot >> 2; }

// Spins until done() holds or `spinTime` has passed; true if it holds.
// After kBusyTime (longer than the gap between the jobs of a frame) every
// round yields the processor, so that on a machine with more runnable
// threads than cores the thread being waited for gets to run.
template <class Done>
bool SpinUntil(std::chrono::microseconds spinTime, Done&& done) {
  constexpr auto kBusyTime = std::chrono::microseconds(50);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    for (int i = 0; i < 32; ++i) {
      if (done()) return true;
      _mm_pause();
    }
    const auto spun = std::chrono::steady_clock::now() - start;
    if (spun >= spinTime) return done();
    if (spun >= kBusyTime) std::this_thread::yield();
  }
}

// The parking protocol shared by workers and the caller. The waiter sets
// `parked` and then checks its condition; the waker changes the condition
// and then checks `parked` (both sequentially consistent), so at least one
// of them sees the other, and the waker notifies under the mutex that the
// waiter checks its condition under: no wake-up is lost.
template <class Done>
void Park(std::atomic<bool>& parked, std::mutex& mutex, std::condition_variable& wake, Done&& done) {
  std::unique_lock<std::mutex> lock(mutex);
  parked.store(true);
  wake.wait(lock, done);
  parked.store(false);
}

void WakeIfParked(std::atomic<bool>& parked, std::mutex& mutex, std::condition_variable& wake) {
  if (!parked.load()) return;
  std::lock_guard<std::mutex> lock(mutex);
  wake.notify_one();
}

// True when no active worker's range has an index left. Ranges only shrink
// during a job (a thief holds what it stole in its own running call), so
// from then on a call that has not started would find no work.
bool EveryIndexTaken(const JobRangeState& state) {
  for (int i = 0; i < state.active; ++i) {
    const uint64_t packed = state.workers[static_cast<size_t>(i)].packed.load(std::memory_order_acquire);
    if (BeginOf(packed) < EndOf(packed)) return false;
  }
  return true;
}

}  // namespace

WorkerPool::WorkerPool(int workerCount)
    : workerCount_(workerCount), workers_(new Worker[static_cast<size_t>(workerCount)]),
      state_(std::make_unique<JobRangeState>()) {
  state_->workers = std::vector<WorkerRange>(static_cast<size_t>(workerCount));
  for (int i = 0; i < workerCount; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

WorkerPool::~WorkerPool() {
  stopping_.store(true);  // a worker looks at it when its ticket changes
  HandOut(workerCount_);
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(JobEntry entry, const void* data, void* arg1, int32_t itemCount, int32_t batchSize,
                     const int32_t* fixedRanges) {
  JobRangeState& state = *state_;
  state.batchSize = batchSize < 1 ? 1 : batchSize;
  // Fixed ranges name every worker, and each of them must run; otherwise
  // one worker per batch.
  const int64_t batches = (static_cast<int64_t>(itemCount) + state.batchSize - 1) / state.batchSize;
  const int count =
      fixedRanges ? workerCount_ : static_cast<int>(batches < 1 ? 1 : batches < workerCount_ ? batches : workerCount_);
  state.active = count;
  state.jobIndices.assign(static_cast<size_t>(count), -1);
  // Each worker starts with an even share of whole batches.
  const int64_t items = itemCount > 0 ? itemCount : 0, wholeBatches = batches > 0 ? batches : 0;
  for (int i = 0; i < count; ++i) {
    const int32_t b = static_cast<int32_t>(std::min(wholeBatches * i / count * state.batchSize, items));
    const int32_t e = static_cast<int32_t>(std::min(wholeBatches * (i + 1) / count * state.batchSize, items));
    WorkerRange& range = state.workers[static_cast<size_t>(i)];
    range.packed.store(Pack(b, e));
    range.rangesHandedOut.store(0);
    range.steals.store(0);
  }
  ranges_ = HostWorkRanges{gk::WorkRanges{{}, fixedRanges}, &state};
  entry_ = entry;
  data_ = data;
  arg1_ = arg1;
  revocable_ = fixedRanges == nullptr;
  Dispatch(count);
  stats_ = JobRunStats{};
  for (int i = 0; i < count; ++i) {
    stats_.rangesHandedOut += state.workers[static_cast<size_t>(i)].rangesHandedOut.load();
    stats_.steals += state.workers[static_cast<size_t>(i)].steals.load();
  }
  stats_.jobIndices = state.jobIndices;
  RethrowFailure();
}

void WorkerPool::RethrowFailure() {
  if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void WorkerPool::HandOut(int count) {
  ++jobNumber_;
  for (int i = 0; i < count; ++i) {
    Worker& worker = workers_[static_cast<size_t>(i)];
    worker.slot.store(Slot(jobNumber_, kHandedOut));
    WakeIfParked(worker.parked, worker.mutex, worker.wake);
  }
}

void WorkerPool::Dispatch(int count) {
  running_.store(count);
  HandOut(count);
  auto finished = [this] { return running_.load() == 0; };
  if (!SpinUntil(kCallerSpinTime, finished)) Park(callerParked_, doneMutex_, done_, finished);
}

void WorkerPool::CallReturned(int calls) {
  if (running_.fetch_sub(calls) == calls) WakeIfParked(callerParked_, doneMutex_, done_);
}

void WorkerPool::WorkerLoop(int index) {
  Worker& self = workers_[static_cast<size_t>(index)];
  uint64_t seen = 0;  // the last job number this worker has looked at
  for (;;) {
    auto handedOut = [&] { return JobNumberOf(self.slot.load()) != seen; };
    if (!SpinUntil(kSpinTime, handedOut)) Park(self.parked, self.mutex, self.wake, handedOut);
    const uint64_t job = JobNumberOf(self.slot.load());
    if (stopping_.load()) return;
    uint64_t expected = Slot(job, kHandedOut);
    if (!self.slot.compare_exchange_strong(expected, Slot(job, kRunning))) {
      // Revoked: wait for the next job. Or a newer job is there already:
      // take it in the next round.
      if (JobNumberOf(expected) == job) seen = job;
      continue;
    }
    seen = job;
    state_->jobIndices[static_cast<size_t>(index)] = index;
    try {
      entry_(data_, arg1_, nullptr, &ranges_.engine, index);
    } catch (...) {
      // An exception out of a job (an engine service may throw through it)
      // ends this call only; the first one reaches the caller of Run.
      std::lock_guard<std::mutex> lock(doneMutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    // Once every index is taken, the calls that have not started yet need
    // not run: a worker the scheduler keeps waiting does not hold up the job.
    int over = 1;
    if (revocable_ && EveryIndexTaken(*state_)) {
      for (int i = 0; i < state_->active; ++i) {
        uint64_t unclaimed = Slot(job, kHandedOut);
        if (workers_[static_cast<size_t>(i)].slot.compare_exchange_strong(unclaimed, Slot(job, kRevoked))) ++over;
      }
    }
    CallReturned(over);
  }
}

}  // namespace host
