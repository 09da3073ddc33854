// The range protocol (ForEachWorkIndex) against the host's real worker pool
// with work stealing: every index is processed exactly once, by one worker,
// however the ranges are split and stolen. Under ThreadSanitizer this also
// shows that disjoint ranges mean disjoint writes. And the pool hands an
// exception out of a job to the caller of Run, as an engine's job system does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <thread>
#include <vector>

#include "frame/services.h"
#include "host/direct_engine.h"
#include "host/worker_pool.h"

namespace gk {
namespace {

// A test-only parallel job: writes its own outputs for each index it is
// handed, with plain (non-atomic) stores.
struct MarkIndicesJob {
  int32_t* visits;   // per index: how often it was processed
  int32_t* worker;   // per index: the job index that processed it
};

void MarkIndices(const MarkIndicesJob* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  ForEachWorkIndex(ranges, jobIndex, [&](int32_t i) {
    job->visits[i] += 1;
    job->worker[i] = jobIndex;
  });
}

// A parallel job's size: indices, and indices per batch.
struct Case {
  int32_t items;
  int32_t batch;
};

class RangeProtocol : public ::testing::Test {
 protected:
  void SetUp() override { host::UseHostEngine(); }
};

TEST_F(RangeProtocol, EveryIndexOnceAcrossManyWorkers) {
  constexpr int kWorkers = 8;
  host::WorkerPool pool(kWorkers);
  // Fewer items than workers, one item per batch, uneven splits, large runs.
  const Case cases[] = {{0, 4}, {1, 1}, {5, 16}, {8, 1}, {1000, 1}, {4099, 7}, {20000, 64}};
  for (const Case& c : cases) {
    for (int repeat = 0; repeat < 3; ++repeat) {
      std::vector<int32_t> visits(static_cast<size_t>(c.items)), worker(visits.size(), -1);
      const MarkIndicesJob job{visits.data(), worker.data()};
      pool.RunParallel(&MarkIndices, &job, c.items, c.batch);
      int32_t wrong = 0;
      for (int32_t i = 0; i < c.items; ++i) wrong += visits[static_cast<size_t>(i)] != 1;
      EXPECT_EQ(0, wrong) << c.items << " items in batches of " << c.batch;
      int32_t unowned = 0;
      for (int32_t w : worker) unowned += w < 0 || w >= kWorkers;
      EXPECT_EQ(0, unowned);
      // One worker per batch, at least one and at most all of them; a worker
      // that came after every index was taken did not call the job (-1).
      const host::JobRunStats& stats = pool.lastRun();
      const int batches = (c.items + c.batch - 1) / c.batch;
      const int used = batches < 1 ? 1 : batches < kWorkers ? batches : kWorkers;
      ASSERT_EQ(static_cast<size_t>(used), stats.jobIndices.size());
      int calls = 0;
      for (int w = 0; w < used; ++w) {
        const int32_t index = stats.jobIndices[static_cast<size_t>(w)];
        EXPECT_TRUE(index == w || index == -1) << index;
        calls += index == w;
      }
      EXPECT_GE(calls, 1);
      if (c.items > 0) {
        EXPECT_GE(stats.rangesHandedOut, (c.items + c.batch - 1) / c.batch);
      }
    }
  }
}

// A test-only job whose first `throwingWorkers` job indices throw.
struct JobFailure {
  int32_t jobIndex;
};
struct ThrowFromWorkersJob {
  int32_t throwingWorkers;
  std::atomic<int32_t>* returned;  // calls that returned normally
};

void ThrowFromWorkers(const ThrowFromWorkersJob* job, void*, void*, WorkRanges*, int32_t jobIndex) {
  if (jobIndex < job->throwingWorkers) throw JobFailure{jobIndex};
  job->returned->fetch_add(1);
}

TEST_F(RangeProtocol, PoolCarriesAJobsExceptionToTheCaller) {
  constexpr int kWorkers = 8;
  host::WorkerPool pool(kWorkers);
  // One, some or every worker throws, and a single-run job throws.
  const int32_t throwingWorkerCounts[] = {1, 3, kWorkers};
  for (int32_t throwing : throwingWorkerCounts) {
    for (const bool single : {false, true}) {
      if (single && throwing != 1) continue;
      std::atomic<int32_t> returned{0};
      const ThrowFromWorkersJob job{throwing, &returned};
      int32_t caughtFrom = -1;
      try {
        if (single) {
          pool.RunOnce(&ThrowFromWorkers, &job);
        } else {
          pool.RunParallel(&ThrowFromWorkers, &job, 100, 1);  // a batch for every worker
        }
      } catch (const JobFailure& failure) {
        caughtFrom = failure.jobIndex;
      }
      // Run returned only after every other call had returned.
      EXPECT_TRUE(caughtFrom >= 0 && caughtFrom < throwing) << throwing << " throwing workers";
      EXPECT_EQ(single ? 0 : kWorkers - throwing, returned.load());

      // The failure does not stick: the next job runs in full and returns.
      std::vector<int32_t> visits(500), worker(visits.size(), -1);
      const MarkIndicesJob mark{visits.data(), worker.data()};
      pool.RunParallel(&MarkIndices, &mark, 500, 3);
      int32_t wrong = 0;
      for (int32_t v : visits) wrong += v != 1;
      EXPECT_EQ(0, wrong);
    }
  }
}

TEST_F(RangeProtocol, BackToBackJobsOfEverySize) {
  // Jobs that follow each other at once, on one worker, some or all of
  // them: a worker late for one job (its call revoked once every index was
  // taken) must run the next one, and never a call of the one before.
  constexpr int kWorkers = 6;
  host::WorkerPool pool(kWorkers);
  const Case cases[] = {{1, 1}, {3, 1}, {0, 1}, {100, 7}, {6, 1}, {2000, 16}};
  std::vector<int32_t> visits, worker;
  for (int round = 0; round < 200; ++round) {
    const Case& c = cases[round % std::size(cases)];
    visits.assign(static_cast<size_t>(c.items), 0);
    worker.assign(visits.size(), -1);
    const MarkIndicesJob job{visits.data(), worker.data()};
    if (round % 7 == 3) {
      pool.RunOnce(&MarkIndices, &job);
      EXPECT_EQ(std::vector<int32_t>(visits.size(), 0), visits);
    } else {
      pool.RunParallel(&MarkIndices, &job, c.items, c.batch);
      EXPECT_EQ(std::vector<int32_t>(visits.size(), 1), visits) << c.items << " items, round " << round;
    }
  }
}

TEST_F(RangeProtocol, AnIdlePoolSleeps) {
  // Once the workers have parked, the pool takes no processor time: eight
  // spinning workers would take eight times the pause.
  host::WorkerPool pool(8);
  std::vector<int32_t> visits(64), worker(visits.size(), -1);
  const MarkIndicesJob job{visits.data(), worker.data()};
  pool.RunParallel(&MarkIndices, &job, 64, 1);
  std::this_thread::sleep_for(5 * host::WorkerPool::kSpinTime);
  const std::clock_t start = std::clock();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const double cpuSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 0.05);
}

TEST_F(RangeProtocol, JobsAfterTheWorkersHaveParked) {
  // Pauses longer than the workers' and the caller's spin: every job then
  // wakes parked threads, a single-run job only worker 0.
  constexpr int kWorkers = 5;
  host::WorkerPool pool(kWorkers);
  for (int repeat = 0; repeat < 4; ++repeat) {
    std::this_thread::sleep_for(3 * host::WorkerPool::kSpinTime);
    std::vector<int32_t> visits(300), worker(visits.size(), -1);
    const MarkIndicesJob job{visits.data(), worker.data()};
    if (repeat % 2) {
      pool.RunOnce(&MarkIndices, &job);  // no ranges: nothing is visited
      EXPECT_EQ(std::vector<int32_t>(300, 0), visits);
      EXPECT_EQ(std::vector<int32_t>{0}, pool.lastRun().jobIndices);
    } else {
      pool.RunParallel(&MarkIndices, &job, 300, 7);
      EXPECT_EQ(std::vector<int32_t>(300, 1), visits);
      EXPECT_EQ(static_cast<size_t>(kWorkers), pool.lastRun().jobIndices.size());
    }
  }
}

}  // namespace
}  // namespace gk
