// Malloc and Free with accounting, so tests can prove every block the
// library takes is given back, with the size, alignment and kind it asked for.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct AllocationRecord {
  void* block;
  uint64_t size;
  int32_t alignment;
  int32_t kind;
};

struct FreeRecord {
  void* block;
  int32_t kind;
  bool known;       // the block came from Malloc and was still live
  bool kindMatches; // freed with the kind it was allocated with
};

struct MemoryReport {
  std::vector<AllocationRecord> allocations;  // every Malloc since the last reset
  std::vector<FreeRecord> frees;              // every Free since the last reset
  std::vector<AllocationRecord> live;         // blocks not released yet
};

MemoryReport MemoryAccounting();
void ResetMemoryAccounting();
// While set, Malloc returns null (and records the request).
void SetMallocFails(bool fails);

}  // namespace host
