// The per-entry known answers, run inside the API suite: the probe's table
// (tools/probe) is their one home, and here every case of every built entry
// must hold bit for bit, on every platform and processor model the suite
// runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/loaded_library.h"
#include "host/worker_pool.h"
#include "tools/probe/entry_checks.h"

namespace gk {
namespace {

class KnownAnswers : public ::testing::TestWithParam<probe::EntryCheck> {};

TEST_P(KnownAnswers, Hold) {
  const probe::EntryCheck& check = GetParam();
  if (!probe::EntryBuilt(check.id)) GTEST_SKIP() << "not built";
  void* entry = host::LoadedLibrary().Find(probe::EntryHash(check.id));
  ASSERT_NE(nullptr, entry) << "export " << probe::EntryHash(check.id) << " missing";
  host::WorkerPool pool(3);  // few workers, so that ranges get stolen
  probe::Check answers(entry, pool);
  check.run(answers);
  EXPECT_EQ(0, answers.failures()) << answers.firstProblem();
}

// Every entry has its known answers.
TEST(KnownAnswersTable, CoversEveryEntry) {
  std::vector<int> checks(static_cast<size_t>(kEntryCount), 0);
  for (const probe::EntryCheck& check : probe::AllEntryChecks()) ++checks[static_cast<size_t>(check.id)];
  for (int i = 0; i < kEntryCount; ++i)
    EXPECT_EQ(1, checks[static_cast<size_t>(i)]) << probe::EntryName(static_cast<EntryId>(i));
}

std::string EntryNameOf(const ::testing::TestParamInfo<probe::EntryCheck>& param) {
  return probe::EntryName(param.param.id);
}

INSTANTIATE_TEST_SUITE_P(Entries, KnownAnswers, ::testing::ValuesIn(probe::AllEntryChecks()), EntryNameOf);

}  // namespace
}  // namespace gk
