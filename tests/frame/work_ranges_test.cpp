// The range protocol (ForEachWorkIndex) against the host's real worker pool
// with work stealing: every index is processed exactly once, by one worker,
// however the ranges are split and stolen. Under ThreadSanitizer this also
// shows that disjoint ranges mean disjoint writes.
#include <gtest/gtest.h>

#include <cstdint>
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

class RangeProtocol : public ::testing::Test {
 protected:
  void SetUp() override { host::UseHostEngine(); }
};

TEST_F(RangeProtocol, EveryIndexOnceAcrossManyWorkers) {
  constexpr int kWorkers = 8;
  host::WorkerPool pool(kWorkers);
  struct Case {
    int32_t items;
    int32_t batch;
  };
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
      const host::JobRunStats& stats = pool.lastRun();
      ASSERT_EQ(static_cast<size_t>(kWorkers), stats.jobIndices.size());
      for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(w, stats.jobIndices[static_cast<size_t>(w)]);
      if (c.items > 0) {
        EXPECT_GE(stats.rangesHandedOut, (c.items + c.batch - 1) / c.batch);
      }
    }
  }
}

}  // namespace
}  // namespace gk
