// An engine service that throws (an allocator on exhaustion, a job system
// cancelling, a transform or vector service failing) throws through the
// library's frames: the host catches it one frame above its call of the
// entry and finds its callee-saved registers as they were before the call.
//
// The registers are pinned by hand, not left to the compiler: an assembly
// routine loads a known pattern into each callee-saved register (rbx, rbp,
// r12-r15; on Windows also rdi, rsi and xmm6-xmm15), runs the test's body
// and records the registers when the body returns. This file is compiled
// with those registers reserved (-ffixed-*), so nothing between the routine
// and the library saves or restores them: what the body finds after its
// catch is exactly what unwinding the library's frames restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/services.h"
#include "host/worker_pool.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "host/loaded_library.h"
#include "support/service_override.h"
#include "host/sync_scene.h"

namespace {

using gk::EngineServiceId;
using host::Entry;
using gk::test::ScopedServiceOverride;

// What every throwing service throws.
struct ServiceFailure {
  EngineServiceId service;
};

// ---------------------------------------------------------------------------
// Pinned registers

#if defined(_WIN32)
constexpr int kGeneralCount = 8;   // rbx rbp r12 r13 r14 r15 rdi rsi
constexpr int kVectorCount = 10;   // xmm6 .. xmm15
#else
constexpr int kGeneralCount = 6;   // rbx rbp r12 r13 r14 r15
constexpr int kVectorCount = 0;
#endif
constexpr const char* kGeneralNames[8] = {"rbx", "rbp", "r12", "r13", "r14", "r15", "rdi", "rsi"};

// The layout the assembly routine reads the pins from and writes the
// registers into: general registers at 8 x i, xmm(6 + k) at 64 + 16 x k.
struct RegisterImage {
  uint64_t general[8];
  uint64_t vector[10][2];
};
static_assert(__builtin_offsetof(RegisterImage, vector) == 64);

RegisterImage Pins() {
  RegisterImage pins{};
  for (int i = 0; i < 8; ++i) pins.general[i] = 0x5EED0000A0000000ull + 0x0101010101ull * static_cast<uint64_t>(i + 1);
  for (int k = 0; k < 10; ++k) {
    pins.vector[k][0] = 0xC0DE0000B0000000ull + 0x0202020202ull * static_cast<uint64_t>(k + 1);
    pins.vector[k][1] = ~pins.vector[k][0];
  }
  return pins;
}

extern "C" void gk_test_call_pinned(const RegisterImage* pins, RegisterImage* after);

// The body gk_test_call_pinned runs, set just before each call.
void (*g_pinnedBody)(void*) = nullptr;
void* g_pinnedContext = nullptr;
extern "C" __attribute__((used)) void gk_test_run_pinned_body() { g_pinnedBody(g_pinnedContext); }

#if defined(_WIN32)
// Microsoft x64: rbx, rbp, rdi, rsi, r12-r15 and xmm6-xmm15 are callee-saved.
__asm__(
    ".text\n"
    ".globl gk_test_call_pinned\n"
    ".def gk_test_call_pinned; .scl 2; .type 32; .endef\n"
    ".seh_proc gk_test_call_pinned\n"
    "gk_test_call_pinned:\n"
    "  pushq %rbp\n .seh_pushreg %rbp\n"
    "  pushq %rbx\n .seh_pushreg %rbx\n"
    "  pushq %rdi\n .seh_pushreg %rdi\n"
    "  pushq %rsi\n .seh_pushreg %rsi\n"
    "  pushq %r12\n .seh_pushreg %r12\n"
    "  pushq %r13\n .seh_pushreg %r13\n"
    "  pushq %r14\n .seh_pushreg %r14\n"
    "  pushq %r15\n .seh_pushreg %r15\n"
    // 32 bytes home space, `after` at 32, xmm6-xmm15 saved at 48..192.
    "  subq $216, %rsp\n .seh_stackalloc 216\n"
    "  movaps %xmm6, 48(%rsp)\n .seh_savexmm %xmm6, 48\n"
    "  movaps %xmm7, 64(%rsp)\n .seh_savexmm %xmm7, 64\n"
    "  movaps %xmm8, 80(%rsp)\n .seh_savexmm %xmm8, 80\n"
    "  movaps %xmm9, 96(%rsp)\n .seh_savexmm %xmm9, 96\n"
    "  movaps %xmm10, 112(%rsp)\n .seh_savexmm %xmm10, 112\n"
    "  movaps %xmm11, 128(%rsp)\n .seh_savexmm %xmm11, 128\n"
    "  movaps %xmm12, 144(%rsp)\n .seh_savexmm %xmm12, 144\n"
    "  movaps %xmm13, 160(%rsp)\n .seh_savexmm %xmm13, 160\n"
    "  movaps %xmm14, 176(%rsp)\n .seh_savexmm %xmm14, 176\n"
    "  movaps %xmm15, 192(%rsp)\n .seh_savexmm %xmm15, 192\n"
    " .seh_endprologue\n"
    "  movq %rdx, 32(%rsp)\n"
    "  movq 0(%rcx), %rbx\n  movq 8(%rcx), %rbp\n  movq 16(%rcx), %r12\n  movq 24(%rcx), %r13\n"
    "  movq 32(%rcx), %r14\n  movq 40(%rcx), %r15\n  movq 48(%rcx), %rdi\n  movq 56(%rcx), %rsi\n"
    "  movdqu 64(%rcx), %xmm6\n  movdqu 80(%rcx), %xmm7\n  movdqu 96(%rcx), %xmm8\n"
    "  movdqu 112(%rcx), %xmm9\n  movdqu 128(%rcx), %xmm10\n  movdqu 144(%rcx), %xmm11\n"
    "  movdqu 160(%rcx), %xmm12\n  movdqu 176(%rcx), %xmm13\n  movdqu 192(%rcx), %xmm14\n"
    "  movdqu 208(%rcx), %xmm15\n"
    "  call gk_test_run_pinned_body\n"
    "  movq 32(%rsp), %rax\n"
    "  movq %rbx, 0(%rax)\n  movq %rbp, 8(%rax)\n  movq %r12, 16(%rax)\n  movq %r13, 24(%rax)\n"
    "  movq %r14, 32(%rax)\n  movq %r15, 40(%rax)\n  movq %rdi, 48(%rax)\n  movq %rsi, 56(%rax)\n"
    "  movdqu %xmm6, 64(%rax)\n  movdqu %xmm7, 80(%rax)\n  movdqu %xmm8, 96(%rax)\n"
    "  movdqu %xmm9, 112(%rax)\n  movdqu %xmm10, 128(%rax)\n  movdqu %xmm11, 144(%rax)\n"
    "  movdqu %xmm12, 160(%rax)\n  movdqu %xmm13, 176(%rax)\n  movdqu %xmm14, 192(%rax)\n"
    "  movdqu %xmm15, 208(%rax)\n"
    "  movaps 48(%rsp), %xmm6\n  movaps 64(%rsp), %xmm7\n  movaps 80(%rsp), %xmm8\n"
    "  movaps 96(%rsp), %xmm9\n  movaps 112(%rsp), %xmm10\n  movaps 128(%rsp), %xmm11\n"
    "  movaps 144(%rsp), %xmm12\n  movaps 160(%rsp), %xmm13\n  movaps 176(%rsp), %xmm14\n"
    "  movaps 192(%rsp), %xmm15\n"
    "  addq $216, %rsp\n"
    "  popq %r15\n  popq %r14\n  popq %r13\n  popq %r12\n  popq %rsi\n  popq %rdi\n  popq %rbx\n  popq %rbp\n"
    "  ret\n"
    ".seh_endproc\n");
#else
// System V: rbx, rbp and r12-r15 are callee-saved (rdi and rsi carry
// arguments and are not).
__asm__(
    ".text\n"
    ".globl gk_test_call_pinned\n"
    ".type gk_test_call_pinned, @function\n"
    "gk_test_call_pinned:\n"
    ".cfi_startproc\n"
    "  pushq %rbp\n .cfi_adjust_cfa_offset 8\n .cfi_rel_offset %rbp, 0\n"
    "  pushq %rbx\n .cfi_adjust_cfa_offset 8\n .cfi_rel_offset %rbx, 0\n"
    "  pushq %r12\n .cfi_adjust_cfa_offset 8\n .cfi_rel_offset %r12, 0\n"
    "  pushq %r13\n .cfi_adjust_cfa_offset 8\n .cfi_rel_offset %r13, 0\n"
    "  pushq %r14\n .cfi_adjust_cfa_offset 8\n .cfi_rel_offset %r14, 0\n"
    "  pushq %r15\n .cfi_adjust_cfa_offset 8\n .cfi_rel_offset %r15, 0\n"
    "  pushq %rsi\n .cfi_adjust_cfa_offset 8\n"  // `after`; also aligns the stack for the call
    "  movq 0(%rdi), %rbx\n  movq 8(%rdi), %rbp\n  movq 16(%rdi), %r12\n"
    "  movq 24(%rdi), %r13\n  movq 32(%rdi), %r14\n  movq 40(%rdi), %r15\n"
    "  call gk_test_run_pinned_body\n"
    "  movq (%rsp), %rax\n"
    "  movq %rbx, 0(%rax)\n  movq %rbp, 8(%rax)\n  movq %r12, 16(%rax)\n"
    "  movq %r13, 24(%rax)\n  movq %r14, 32(%rax)\n  movq %r15, 40(%rax)\n"
    "  popq %rsi\n .cfi_adjust_cfa_offset -8\n"
    "  popq %r15\n .cfi_adjust_cfa_offset -8\n .cfi_restore %r15\n"
    "  popq %r14\n .cfi_adjust_cfa_offset -8\n .cfi_restore %r14\n"
    "  popq %r13\n .cfi_adjust_cfa_offset -8\n .cfi_restore %r13\n"
    "  popq %r12\n .cfi_adjust_cfa_offset -8\n .cfi_restore %r12\n"
    "  popq %rbx\n .cfi_adjust_cfa_offset -8\n .cfi_restore %rbx\n"
    "  popq %rbp\n .cfi_adjust_cfa_offset -8\n .cfi_restore %rbp\n"
    "  ret\n"
    ".cfi_endproc\n"
    ".size gk_test_call_pinned, .-gk_test_call_pinned\n");
#endif

// Runs `body` with the callee-saved registers pinned; the names of those
// that no longer hold their pin when it returns, or "" when all do.
template <class Body>
std::string ChangedRegistersAfter(Body& body) {
  g_pinnedBody = [](void* context) { (*static_cast<Body*>(context))(); };
  g_pinnedContext = &body;
  const RegisterImage pins = Pins();
  RegisterImage after{};
  gk_test_call_pinned(&pins, &after);
  std::string changed;
  for (int i = 0; i < kGeneralCount; ++i) {
    if (after.general[i] != pins.general[i]) changed += std::string(changed.empty() ? "" : " ") + kGeneralNames[i];
  }
  for (int k = 0; k < kVectorCount; ++k) {
    if (after.vector[k][0] != pins.vector[k][0] || after.vector[k][1] != pins.vector[k][1]) {
      changed += (changed.empty() ? "xmm" : " xmm") + std::to_string(6 + k);
    }
  }
  return changed;
}

// ---------------------------------------------------------------------------
// Throwing services

// The range service hands out [0, g_itemCount) in batches from one shared
// counter, to whichever worker asks (job index and WorkRanges unused), and
// throws from call g_failingCall on.
constexpr int32_t kRangeBatch = 8;
std::atomic<int32_t> g_nextIndex{0};
std::atomic<int32_t> g_rangeCalls{0};
int32_t g_itemCount = 0;
int32_t g_failingCall = 0;

void ResetRanges(int32_t itemCount, int32_t failingCall) {
  g_nextIndex = 0;
  g_rangeCalls = 0;
  g_itemCount = itemCount;
  g_failingCall = failingCall;
}

uint8_t ThrowingRanges(gk::WorkRanges*, int32_t, int32_t* begin, int32_t* end) {
  if (g_rangeCalls.fetch_add(1) + 1 >= g_failingCall) throw ServiceFailure{EngineServiceId::GetWorkStealingRange};
  const int32_t b = g_nextIndex.fetch_add(kRangeBatch);
  if (b >= g_itemCount) return 0;
  *begin = b;
  *end = std::min(b + kRangeBatch, g_itemCount);
  return 1;
}

void* ThrowingMalloc(uint64_t, int32_t, int32_t) { throw ServiceFailure{EngineServiceId::Malloc}; }

// The position service answers like the host's until its 100th call.
std::atomic<int32_t> g_positionCalls{0};
void ThrowingGetPosition(const gk::TransformAccess* access, gk::Vec3* out) {
  if (g_positionCalls.fetch_add(1) + 1 >= 100) throw ServiceFailure{EngineServiceId::GetPosition};
  host::GetPosition(access, out);
}

void ThrowingSlerp(const gk::Vec3*, const gk::Vec3*, float, gk::Vec3*) {
  throw ServiceFailure{EngineServiceId::SlerpVectors};
}

// One throwing-service case: the body calls the library and catches.
struct Thrown {
  bool caught = false;
  EngineServiceId service{};
};

template <class Call>
void ExpectCaughtWithRegistersIntact(EngineServiceId service, Call call) {
  Thrown thrown;
  auto body = [&] {
    try {
      call();
    } catch (const ServiceFailure& failure) {
      thrown.caught = true;
      thrown.service = failure.service;
    }
  };
  const std::string changed = ChangedRegistersAfter(body);
  EXPECT_TRUE(thrown.caught);
  EXPECT_EQ(service, thrown.service);
  EXPECT_EQ("", changed) << "callee-saved registers changed by the unwind";
}

// The check itself must see a register that is not restored: a body that
// overwrites one pinned register is reported.
TEST(ThrowingServices, PinnedRegisterCheckSeesAChangedRegister) {
  auto body = [] { __asm__ volatile("movq $0, %%r13" ::: "memory"); };
  EXPECT_EQ("r13", ChangedRegistersAfter(body));
  auto quiet = [] {};
  EXPECT_EQ("", ChangedRegistersAfter(quiet));
}

TEST(ThrowingServices, MallocThrowsInsideRadixSortKeys) {
  const auto sort = Entry<gk::RadixSortKeysFn>(gk::kRadixSortKeysHash);
  ScopedServiceOverride malloc(EngineServiceId::Malloc, reinterpret_cast<void*>(&ThrowingMalloc));
  constexpr int32_t kCount = 5000;
  std::vector<uint32_t> keys(2 * kCount);
  std::vector<int32_t> order(2 * kCount);
  gk::test::BitSource bits(5);
  for (int32_t k = 0; k < kCount; ++k) keys[static_cast<size_t>(k)] = bits.NextBits();
  const gk::RadixSortData block = {{keys.data(), 0, 0}, {order.data(), 2 * kCount, 0}};
  ExpectCaughtWithRegistersIntact(EngineServiceId::Malloc, [&] { sort(&block, nullptr, nullptr, nullptr, 0); });
}

// The two range-driven jobs, on the calling thread and on a worker pool
// (which carries the exception back to the caller of Run); the range
// service throws after handing out a few ranges.
class RangeServiceThrows : public ::testing::TestWithParam<bool> {
 protected:
  template <class Data, class Entry>
  void Run(Entry entry, const Data& block, int32_t itemCount) {
    const bool onPool = GetParam();
    host::WorkerPool pool(4);
    ResetRanges(itemCount, 5);
    ExpectCaughtWithRegistersIntact(EngineServiceId::GetWorkStealingRange, [&] {
      if (onPool) {
        pool.RunParallel(entry, &block, itemCount);
      } else {
        entry(&block, nullptr, nullptr, nullptr, 0);
      }
    });
    // Both the library and the pool are fit for the next job.
    ResetRanges(itemCount, INT32_MAX);
    if (onPool) {
      pool.RunParallel(entry, &block, itemCount);
    } else {
      entry(&block, nullptr, nullptr, nullptr, 0);
    }
    EXPECT_GT(g_rangeCalls.load(), itemCount / kRangeBatch);
  }
  ScopedServiceOverride ranges_{EngineServiceId::GetWorkStealingRange, reinterpret_cast<void*>(&ThrowingRanges)};
};

TEST_P(RangeServiceThrows, InsideScatterByIndex) {
  const auto scatter = Entry<gk::ScatterByIndexFn>(gk::kScatterByIndexHash);
  constexpr int32_t kCount = 4000;
  std::vector<int32_t> indices(kCount);
  std::vector<uint64_t> source(kCount), target(kCount);
  for (int32_t i = 0; i < kCount; ++i) {
    indices[static_cast<size_t>(i)] = kCount - 1 - i;
    source[static_cast<size_t>(i)] = 0xABCD000000000000ull + static_cast<uint64_t>(i);
  }
  const gk::ScatterData block = {{indices.data(), kCount, 0}, {source.data(), kCount, 0}, {target.data(), kCount, 0}};
  Run(scatter, block, kCount);
  for (int32_t i = 0; i < kCount; ++i) ASSERT_EQ(source[static_cast<size_t>(kCount - 1 - i)], target[static_cast<size_t>(i)]);
}

TEST_P(RangeServiceThrows, InsideScatterLightRecords) {
  const auto scatter = Entry<gk::ScatterLightRecordsFn>(gk::kScatterLightRecordsHash);
  constexpr int32_t kCount = 600;
  std::vector<int32_t> destinations(kCount);
  std::vector<gk::LightRecord> source(kCount), target(kCount);
  gk::test::BitSource bits(11);
  for (int32_t i = 0; i < kCount; ++i) {
    destinations[static_cast<size_t>(i)] = (i * 7) % kCount;
    source[static_cast<size_t>(i)].gameWords1[0] = bits.NextBits();
  }
  const gk::LightScatterData block = {{destinations.data(), kCount, 0}, {source.data(), kCount, 0}, {target.data(), kCount, 0}};
  Run(scatter, block, kCount);
  for (int32_t i = 0; i < kCount; ++i) {
    ASSERT_TRUE(gk::test::SameBytes(source[static_cast<size_t>(i)], target[static_cast<size_t>((i * 7) % kCount)]));
  }
}

INSTANTIATE_TEST_SUITE_P(CallingThreadAndPool, RangeServiceThrows, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "OnPool" : "OnCallingThread"; });

TEST(ThrowingServices, TransformServiceThrowsInsideSyncInstanceTransforms) {
  const auto sync = Entry<gk::SyncInstanceTransformsFn>(gk::kSyncInstanceTransformsHash);
  ScopedServiceOverride ranges(EngineServiceId::GetWorkStealingRange, reinterpret_cast<void*>(&ThrowingRanges));
  ScopedServiceOverride position(EngineServiceId::GetPosition, reinterpret_cast<void*>(&ThrowingGetPosition));
  host::SyncScene scene(1000);
  const gk::InstanceSyncData block = scene.Block(0.0f);
  gk::TransformArrayInfo info = scene.Info(1);
  ResetRanges(scene.count(), INT32_MAX);
  g_positionCalls = 0;
  ExpectCaughtWithRegistersIntact(EngineServiceId::GetPosition, [&] { sync(&block, &info, nullptr, nullptr, 0); });
  EXPECT_EQ(100, g_positionCalls.load());
}

TEST(ThrowingServices, SlerpThrowsInsideAimBallisticVelocity) {
  const auto aim = Entry<gk::AimBallisticVelocityFn>(gk::kAimBallisticVelocityHash);
  ScopedServiceOverride slerp(EngineServiceId::SlerpVectors, reinterpret_cast<void*>(&ThrowingSlerp));
  // Values under which the routine asks the slerp service (blend 1).
  const gk::Vec3 origin{1, 2, 3}, target{-4, 2.5f, 9}, velocity{-3, 4, 5};
  gk::Vec3 out{};
  ExpectCaughtWithRegistersIntact(EngineServiceId::SlerpVectors,
                                  [&] { aim(&origin, &target, &velocity, 9.81f, 45, 1, 1.5f, 1, 0.001f, &out); });
}

}  // namespace
