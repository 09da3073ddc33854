// A range service for white-box job tests: it hands out a fixed list of
// [begin, end) ranges in order (empty and reversed ones included) and then
// answers "no work left", recording the job index it was asked with.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "frame/services.h"
#include "gamekernels/types.h"

namespace gk::test {

struct ScriptedRanges {
  WorkRanges engine{};  // first member: jobs are handed &engine
  std::vector<std::pair<int32_t, int32_t>> ranges;
  size_t next = 0;
  std::vector<int32_t> askedWith;  // job index of every call

  // [0, count) in chunks of `chunk`, with an empty range (5, 5) and a
  // reversed one (9, 2) ahead of the first chunk: both must be skipped.
  static ScriptedRanges Chunked(int32_t count, int32_t chunk = 3) {
    ScriptedRanges script;
    script.ranges = {{5, 5}, {9, 2}};
    for (int32_t b = 0; b < count; b += chunk) script.ranges.push_back({b, b + chunk < count ? b + chunk : count});
    return script;
  }

  static uint8_t Service(WorkRanges* ranges, int32_t jobIndex, int32_t* begin, int32_t* end) {
    auto* self = reinterpret_cast<ScriptedRanges*>(ranges);
    self->askedWith.push_back(jobIndex);
    if (self->next == self->ranges.size()) return 0;
    *begin = self->ranges[self->next].first;
    *end = self->ranges[self->next].second;
    ++self->next;
    return 0x5A;  // only the low 8 bits count, any non-zero value means work
  }
};

// Runs a job entry over [0, count) with the scripted service installed.
template <class Data, class Entry>
ScriptedRanges RunScripted(Entry entry, const Data& data, int32_t count, int32_t chunk = 3, int32_t jobIndex = 7) {
  ScriptedRanges script = ScriptedRanges::Chunked(count, chunk);
  g_services.GetWorkStealingRange = &ScriptedRanges::Service;
  entry(&data, nullptr, nullptr, &script.engine, jobIndex);
  return script;
}

}  // namespace gk::test
