#include "host/services.h"

#include <cstdlib>

namespace host {

// The engine's abort: no routine of the library calls it.
void AbortService() { std::abort(); }

gk::EngineServices ServiceTable() {
  gk::EngineServices table{};
  table.Abort = &AbortService;
  table.GetWorkStealingRange = &GetWorkStealingRange;
  table.GetSortedToUserIndex = &GetSortedToUserIndex;
  table.GetSortedTransformAccess = &GetSortedTransformAccess;
  table.GetPosition = &GetPosition;
  table.GetRotation = &GetRotation;
  table.GetLocalScale = &GetLocalScale;
  table.GetLocalToWorldMatrix = &GetLocalToWorldMatrix;
  table.SlerpVectors = &SlerpVectors;
  table.Free = &Free;
  table.Malloc = &Malloc;
  return table;
}

}  // namespace host
