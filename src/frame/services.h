// The engine services table and the range protocol that parallel jobs use.
#pragma once

#include "frame/export.h"
#include "gamekernels/engine.h"

namespace gk {

// Filled by every externals routine, read by the routines; zero until loading.
extern GK_HIDDEN EngineServices g_services;

// Asks the resolver for the eleven names, in order, and stores each answer
// unchecked (a null answer only matters once a routine uses that service).
void ResolveEngineServices(SymbolResolver resolver);

// The range protocol of a parallel job: ask the engine for [begin, end),
// process it in increasing order, and ask again until it says no work is left.
// `body(begin, end)` is called for every non-empty range.
template <class RangeBody>
inline void ForEachWorkRange(WorkRanges* ranges, int32_t jobIndex, RangeBody&& body) {
  for (;;) {
    int32_t begin = 0;
    int32_t end = 0;
    if ((g_services.GetWorkStealingRange(ranges, jobIndex, &begin, &end) & 0xFF) == 0) return;
    if (begin < end) body(begin, end);
  }
}

// The same, one index at a time.
template <class IndexBody>
inline void ForEachWorkIndex(WorkRanges* ranges, int32_t jobIndex, IndexBody&& body) {
  ForEachWorkRange(ranges, jobIndex, [&](int32_t begin, int32_t end) {
    for (int32_t i = begin; i < end; ++i) body(i);
  });
}

}  // namespace gk
