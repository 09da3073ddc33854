/*
 * Serves aligned blocks and keeps a ledger of them under one mutex. Malloc logs each request and
 * adds successful ones to the live list; Free searches that list to decide whether a block may be
 * released.
 */
#include "host/memory.h"

#include <cstdlib>
#include <mutex>

#include "host/services.h"

namespace host {
namespace {

std::mutex g_mutex;
MemoryReport g_report;
bool g_mallocFails = false;

// Gives a block from Malloc back to the allocator that made it.
void ReleaseBlock(void* block) {
#if defined(_WIN32)
  _aligned_free(block);
#else
  std::free(block);
#endif
}

}  // namespace

MemoryReport MemoryAccounting() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_report;
}

void ResetMemoryAccounting() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Releases whatever is still live before dropping the records, so pointers kept across a reset
  // dangle.
  for (const AllocationRecord& block : g_report.live) ReleaseBlock(block.block);
  g_report = {};
}

void SetMallocFails(bool fails) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_mallocFails = fails;
}

void* Malloc(uint64_t size, int32_t alignment, int32_t kind) {
  std::lock_guard<std::mutex> lock(g_mutex);
  void* block = nullptr;
  if (!g_mallocFails) {
    // Over-aligned to 64 bytes whatever is asked, so any valid alignment holds.
    const uint64_t rounded = (size + 63) & ~uint64_t{63};
#if defined(_WIN32)
    block = _aligned_malloc(rounded ? rounded : 64, 64);
#else
    // aligned_alloc takes sizes that are multiples of the alignment: 100 becomes 128, and 0
    // becomes 64.
    block = std::aligned_alloc(64, rounded ? rounded : 64);
#endif
  }
  const AllocationRecord record{block, size, alignment, kind};
  g_report.allocations.push_back(record);
  // A failed request stays out of the live list, as there is nothing to release.
  if (block) g_report.live.push_back(record);
  return block;
}

void Free(void* block, int32_t kind) {
  std::lock_guard<std::mutex> lock(g_mutex);
  FreeRecord record{block, kind, false, false};
  // A block not found here, null included, is logged but not released.
  for (auto it = g_report.live.begin(); it != g_report.live.end(); ++it) {
    if (it->block == block) {
      record.known = true;
      record.kindMatches = it->kind == kind;
      g_report.live.erase(it);
      ReleaseBlock(block);
      break;
    }
  }
  g_report.frees.push_back(record);
}

}  // namespace host
