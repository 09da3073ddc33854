/*
 * Reserves address space without access and opens single pages on demand, so a stray read faults
 * instead of returning data.
 */
#include "support/sparse_samples.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace gk::test {
namespace {

constexpr size_t kPage = 4096;  // x86-64 pages, on both systems

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "SparseSamples: %s failed\n", what);
  std::abort();
}

}  // namespace

SparseSamples::SparseSamples(int32_t count) : count_(count) {
  // Rounds up to whole pages: 1000 floats take 4000 bytes, so bytes is 4096 and reserved_ is
  // 12288.
  const size_t bytes = (static_cast<size_t>(count) * sizeof(float) + kPage - 1) / kPage * kPage;
  // Before the array, after it the guard page.
  reserved_ = bytes + bytes + kPage;
#if defined(_WIN32)
  base_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, reserved_, MEM_RESERVE, PAGE_NOACCESS));
  if (!base_) Fail("VirtualAlloc reserve");
#else
  void* base = mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) Fail("mmap");
  base_ = static_cast<unsigned char*>(base);
#endif
  // Counts back from the guard page: those 1000 floats start at base_ + 4192 and end at base_ +
  // 8192.
  data_ = reinterpret_cast<float*>(base_ + bytes + bytes) - count;
}

SparseSamples::~SparseSamples() {
#if defined(_WIN32)
  VirtualFree(base_, 0, MEM_RELEASE);
#else
  munmap(base_, reserved_);
#endif
}

void SparseSamples::Set(int64_t index, float value) {
  if (index < 0 || index >= count_) Fail("Set outside the array");
  float* element = data_ + index;
  const uintptr_t address = reinterpret_cast<uintptr_t>(element);
  // Access changes by whole pages, so the address is rounded down. Opening a page again keeps the
  // values already stored on it.
  void* page = reinterpret_cast<void*>(address - address % kPage);
#if defined(_WIN32)
  if (!VirtualAlloc(page, kPage, MEM_COMMIT, PAGE_READWRITE)) Fail("VirtualAlloc commit");
#else
  if (mprotect(page, kPage, PROT_READ | PROT_WRITE) != 0) Fail("mprotect");
#endif
  *element = value;
}

}  // namespace gk::test
