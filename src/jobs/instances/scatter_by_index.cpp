// ScatterByIndex: scatterTarget[scatterIndices[i]] = scatterSource[i] for
// every index handed out by the range protocol. Elements are 8-byte values
// copied as integers, so every bit (NaN payloads included) survives.
// Workers must be given distinct destination indices.
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

void ScatterByIndex(const ScatterData* job, void* /*arg1*/, void* /*arg2*/, WorkRanges* ranges, int32_t jobIndex) {
  const int32_t* indices = job->scatterIndices.data;
  const uint64_t* source = job->scatterSource.data;
  uint64_t* target = job->scatterTarget.data;
  ForEachWorkRange(ranges, jobIndex, [&](int32_t begin, int32_t end) {
    for (int32_t i = begin; i < end; ++i) target[indices[i]] = source[i];
  });
}

GK_VARIANT_END
