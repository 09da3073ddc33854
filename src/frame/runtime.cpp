// The few C runtime functions the compiler may call on its own (structure
// copies and clears, and on Windows the stack probe). The library links no
// C runtime, so it carries these.
// This file is built with -fno-tree-loop-distribute-patterns so that the
// loops below are not turned back into calls to themselves. A second build
// of it under other names (gk_runtime_under_test) lets the formula tests
// call these beside their own C runtime.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* __restrict destination, const void* __restrict source, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  for (size_t i = 0; i < size; ++i) d[i] = s[i];
  return destination;
}

void* memmove(void* destination, const void* source, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  // Source and destination may be unrelated objects, which C++ does not
  // order; their addresses as integers are always ordered. Copying forward
  // when the destination starts lower (and backward otherwise) reads every
  // overlapping byte before it is overwritten.
  if (reinterpret_cast<uintptr_t>(d) < reinterpret_cast<uintptr_t>(s)) {
    for (size_t i = 0; i < size; ++i) d[i] = s[i];
  } else {
    for (size_t i = size; i > 0; --i) d[i - 1] = s[i - 1];
  }
  return destination;
}

void* memset(void* destination, int value, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  for (size_t i = 0; i < size; ++i) d[i] = static_cast<unsigned char>(value);
  return destination;
}

int memcmp(const void* a, const void* b, size_t size) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < size; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return 0;
}

}  // extern "C"

#if defined(_WIN32)
// The stack probe that a frame of more than a page calls on entry (the
// radix sort's, built with -mstack-arg-probe), with the frame's size in rax.
// Windows commits a thread's stack one guard page at a time, so every page
// from the caller's stack pointer down to the new frame's end is touched in
// order. Every register is kept; the caller then moves rsp down by rax.
// Its unwind entry records its two pushes, like any function's.
__asm__(
    ".text\n"
    ".globl ___chkstk_ms\n"
    ".def ___chkstk_ms; .scl 2; .type 32; .endef\n"
    ".seh_proc ___chkstk_ms\n"
    "___chkstk_ms:\n"
    "  pushq %rcx\n"
    "  .seh_pushreg %rcx\n"
    "  pushq %rax\n"
    "  .seh_pushreg %rax\n"
    "  .seh_endprologue\n"
    "  leaq 24(%rsp), %rcx\n"  // the caller's rsp before its call
    "  cmpq $0x1000, %rax\n"
    "  jb 2f\n"
    "1:\n"
    "  subq $0x1000, %rcx\n"
    "  orq $0, (%rcx)\n"
    "  subq $0x1000, %rax\n"
    "  cmpq $0x1000, %rax\n"
    "  ja 1b\n"
    "2:\n"
    "  subq %rax, %rcx\n"
    "  orq $0, (%rcx)\n"
    "  popq %rax\n"
    "  popq %rcx\n"
    "  ret\n"
    ".seh_endproc\n");
#endif
