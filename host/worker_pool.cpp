#include "host/worker_pool.h"

#include <utility>

#include "host/services.h"

namespace host {

// One worker's remaining range [begin, end), packed into one word so that
// the owner's take and a thief's steal are single compare-and-swaps.
struct alignas(64) WorkerRange {
  std::atomic<uint64_t> packed{0};
};

struct JobRangeState {
  std::vector<WorkerRange> workers;
  int32_t batchSize = 1;
  std::atomic<int64_t> rangesHandedOut{0};
  std::atomic<int64_t> steals{0};
  std::vector<int32_t> jobIndices;
};

namespace {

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

// Takes the back half of `victim`'s remaining indices.
bool StealBack(WorkerRange& victim, int32_t* begin, int32_t* end) {
  uint64_t packed = victim.packed.load(std::memory_order_acquire);
  for (;;) {
    const int32_t b = BeginOf(packed), e = EndOf(packed);
    if (b >= e) return false;
    const int32_t middle = b + (e - b) / 2;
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
  const int count = static_cast<int>(state.workers.size());
  WorkerRange& own = state.workers[static_cast<size_t>(jobIndex)];
  for (;;) {
    if (TakeFront(own, state.batchSize, begin, end)) {
      state.rangesHandedOut.fetch_add(1, std::memory_order_relaxed);
      return 1;
    }
    bool stole = false;
    for (int step = 1; step < count && !stole; ++step) {
      int32_t b, e;
      if (StealBack(state.workers[static_cast<size_t>((jobIndex + step) % count)], &b, &e)) {
        state.steals.fetch_add(1, std::memory_order_relaxed);
        own.packed.store(Pack(b, e), std::memory_order_release);
        stole = true;
      }
    }
    if (!stole) return 0;
  }
}

WorkerPool::WorkerPool(int workerCount) : state_(std::make_unique<JobRangeState>()) {
  state_->workers = std::vector<WorkerRange>(static_cast<size_t>(workerCount));
  for (int i = 0; i < workerCount; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(JobEntry entry, const void* data, void* arg1, int32_t itemCount, int32_t batchSize,
                     const int32_t* fixedRanges) {
  const int count = workerCount();
  JobRangeState& state = *state_;
  state.batchSize = batchSize < 1 ? 1 : batchSize;
  state.rangesHandedOut = 0;
  state.steals = 0;
  state.jobIndices.assign(static_cast<size_t>(count), -1);
  for (int i = 0; i < count; ++i) {
    const int32_t b = static_cast<int32_t>(static_cast<int64_t>(itemCount) * i / count);
    const int32_t e = static_cast<int32_t>(static_cast<int64_t>(itemCount) * (i + 1) / count);
    state.workers[static_cast<size_t>(i)].packed.store(Pack(b, e));
  }
  ranges_ = HostWorkRanges{gk::WorkRanges{{}, fixedRanges}, &state};
  std::unique_lock<std::mutex> lock(mutex_);
  entry_ = entry;
  data_ = data;
  arg1_ = arg1;
  singleWorker_ = -1;
  pending_ = count;
  ++generation_;
  wake_.notify_all();
  done_.wait(lock, [this] { return pending_ == 0; });
  stats_.rangesHandedOut = state.rangesHandedOut;
  stats_.steals = state.steals;
  stats_.jobIndices = state.jobIndices;
  RethrowFailure();
}

void WorkerPool::RunSingle(JobEntry entry, const void* data, void* arg1) {
  JobRangeState& state = *state_;
  state.jobIndices.assign(1, -1);
  for (WorkerRange& range : state.workers) range.packed.store(0);
  ranges_ = HostWorkRanges{gk::WorkRanges{{}, nullptr}, &state};
  std::unique_lock<std::mutex> lock(mutex_);
  entry_ = entry;
  data_ = data;
  arg1_ = arg1;
  singleWorker_ = 0;
  pending_ = 1;
  ++generation_;
  wake_.notify_all();
  done_.wait(lock, [this] { return pending_ == 0; });
  stats_ = JobRunStats{};
  stats_.jobIndices = state.jobIndices;
  RethrowFailure();
}

void WorkerPool::RethrowFailure() {
  if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void WorkerPool::WorkerLoop(int index) {
  uint64_t seen = 0;
  for (;;) {
    JobEntry entry;
    const void* data;
    void* arg1;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      if (singleWorker_ >= 0 && singleWorker_ != index) continue;
      entry = entry_;
      data = data_;
      arg1 = arg1_;
    }
    const int32_t jobIndex = singleWorker_ >= 0 ? 0 : index;
    state_->jobIndices[static_cast<size_t>(singleWorker_ >= 0 ? 0 : index)] = jobIndex;
    std::exception_ptr failure;
    try {
      entry(data, arg1, nullptr, &ranges_.engine, jobIndex);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (failure && !failure_) failure_ = failure;
      if (--pending_ == 0) done_.notify_all();
    }
  }
}

}  // namespace host
