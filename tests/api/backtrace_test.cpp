// A crash reporter or sampling profiler stopped inside an engine service
// that the library called walks the stack from there: through the library's
// frames, back through the host's, to main. On Linux the library frame is
// named from the debug file beside the stripped library, as a symbolizer
// finds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unwind.h>
#endif

#include "host/library.h"
#include "host/loaded_library.h"
#include "support/service_override.h"

namespace {

using gk::EngineServiceId;
using host::Entry;
using gk::test::ScopedServiceOverride;

// Return addresses from the caller of Backtrace() outwards; `complete`
// when the walk ended at the outermost frame rather than on an error (on
// Windows, which reports no error: when the buffer did not fill up).
struct Walk {
  std::vector<uintptr_t> returnAddresses;
  bool complete = false;
};

#if defined(_WIN32)
__attribute__((noinline)) Walk Backtrace() {
  void* frames[62];  // the most one call of RtlCaptureStackBackTrace takes
  const USHORT count = RtlCaptureStackBackTrace(1, 62, frames, nullptr);
  Walk walk;
  for (USHORT i = 0; i < count; ++i) walk.returnAddresses.push_back(reinterpret_cast<uintptr_t>(frames[i]));
  walk.complete = count < 62;
  return walk;
}

std::string ModuleFileOf(uintptr_t address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(address), &module)) {
    return "";
  }
  char name[MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
  return std::string(name, length);
}
#else
_Unwind_Reason_Code AddFrame(_Unwind_Context* context, void* walk) {
  static_cast<Walk*>(walk)->returnAddresses.push_back(_Unwind_GetIP(context));
  return _URC_NO_REASON;
}

__attribute__((noinline)) Walk Backtrace() {
  Walk walk;
  walk.complete = _Unwind_Backtrace(&AddFrame, &walk) == _URC_END_OF_STACK;
  walk.returnAddresses.erase(walk.returnAddresses.begin());  // Backtrace itself
  return walk;
}

std::string ModuleFileOf(uintptr_t address) {
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(address), &info) && info.dli_fname ? info.dli_fname : "";
}

// The outermost function at `address` of the shared object `file`, as
// addr2line reads it from the file's debug link (inlined calls listed
// innermost first, each as a name line and a position line).
std::string FunctionNameFromDebugFile(const std::string& file, uintptr_t address) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(address), &info)) return "";
  const uintptr_t offset = address - reinterpret_cast<uintptr_t>(info.dli_fbase);
  char command[512];
  std::snprintf(command, sizeof command, "addr2line -f -C -i -e '%s' 0x%llx", file.c_str(),
                static_cast<unsigned long long>(offset));
  FILE* pipe = popen(command, "r");
  if (!pipe) return "";
  std::string name;
  char line[1024];
  for (int i = 0; std::fgets(line, sizeof line, pipe); ++i) {
    if (i % 2 == 0) name.assign(line, std::strcspn(line, "\n"));
  }
  pclose(pipe);
  return name;
}
#endif

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

uintptr_t AddressOfMain() {
  uintptr_t address;
  __asm__("leaq main(%%rip), %0" : "=r"(address));
  return address;
}

// Filled by the service while the library is calling it.
Walk g_walk;

uint8_t WalkingRangeService(gk::WorkRanges*, int32_t, int32_t*, int32_t*) {
  g_walk = Backtrace();
  return 0;  // no work
}

void WalkingSlerp(const gk::Vec3*, const gk::Vec3* b, float, gk::Vec3* out) {
  g_walk = Backtrace();
  *out = *b;
}

struct WalkCase {
  const char* routine;  // the library function that calls the service
  EngineServiceId service;
  void* implementation;
  void (*call)();
};

const WalkCase kWalkCases[] = {
    {"ScatterByIndex", EngineServiceId::GetWorkStealingRange, reinterpret_cast<void*>(&WalkingRangeService),
     [] {
       const gk::ScatterData block = {};
       Entry<gk::ScatterByIndexFn>(gk::kScatterByIndexHash)(&block, nullptr, nullptr, nullptr, 0);
     }},
    {"AimBallisticVelocity", EngineServiceId::SlerpVectors, reinterpret_cast<void*>(&WalkingSlerp),
     [] {
       const gk::Vec3 origin{1, 2, 3}, target{-4, 2.5f, 9}, velocity{-3, 4, 5};
       gk::Vec3 out{};
       Entry<gk::AimBallisticVelocityFn>(gk::kAimBallisticVelocityHash)(&origin, &target, &velocity, 9.81f, 45, 1,
                                                                        1.5f, 1, 0.001f, &out);
     }},
};

TEST(Backtrace, FromAServiceThroughTheLibraryToMain) {
  const std::string library = BaseName(host::DefaultLibraryPath());
  const uintptr_t mainStart = AddressOfMain();
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.routine);
    g_walk = Walk{};
    {
      ScopedServiceOverride service(c.service, c.implementation);
      c.call();
    }
    EXPECT_TRUE(g_walk.complete) << "the walk stopped before the outermost frame";
    // frames[0] lies in the service, in the host program; its caller is the
    // library. Past the library's frames the walk comes back into the host
    // program and reaches main (a return address just after main's start:
    // all of main is a few dozen bytes), every frame on the way inside a
    // module: a wrong unwind shows as an address in no module at all.
    const std::vector<uintptr_t>& frames = g_walk.returnAddresses;
    ASSERT_GE(frames.size(), 3u);
    std::vector<std::string> modules;
    for (uintptr_t address : frames) modules.push_back(BaseName(ModuleFileOf(address - 1)));
    const std::string& host = modules[0];
    EXPECT_NE(library, host);
    EXPECT_EQ(library, modules[1]);
    size_t pastLibrary = 1;
    while (pastLibrary < frames.size() && modules[pastLibrary] == library) ++pastLibrary;
    ASSERT_LT(pastLibrary, frames.size());
    EXPECT_EQ(host, modules[pastLibrary]) << "the frame past the library's";
    size_t mainFrame = pastLibrary;
    while (mainFrame < frames.size() && !(frames[mainFrame] > mainStart && frames[mainFrame] - mainStart <= 256)) {
      EXPECT_NE("", modules[mainFrame]) << "frame " << mainFrame << " at 0x" << std::hex << frames[mainFrame];
      ++mainFrame;
    }
    EXPECT_LT(mainFrame, frames.size()) << "main not reached in " << frames.size() << " frames";
#if !defined(_WIN32)
    const std::string name = FunctionNameFromDebugFile(ModuleFileOf(frames[1] - 1), frames[1] - 1);
    const bool named = name.rfind("gk::sse2::", 0) == 0 || name.rfind("gk::avx2::", 0) == 0;
    EXPECT_TRUE(named && name.find(std::string("::") + c.routine + "(") != std::string::npos) << name;
#endif
  }
}

}  // namespace
