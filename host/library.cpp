/*
 * Wraps the platform's loader calls behind one handle. Opening stores the handle or an error text,
 * and lookups then go through that handle. Initialization opens the file, finds the initialize
 * export and passes it the resolver, in that order.
 */
#include "host/library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <vector>

#include "gamekernels/engine.h"
#include "host/resolver.h"

namespace host {

KernelLibrary::~KernelLibrary() {
  // The library has no unload step; an engine keeps it for the process.
}

bool KernelLibrary::Open(const std::string& path) {
#if defined(_WIN32)
  handle_ = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
  if (!handle_) error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
#else
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) error_ = dlerror();
#endif
  return handle_ != nullptr;
}

bool KernelLibrary::OpenAndInitialize(const std::string& path) {
  if (!Open(path)) return false;
  const auto initialize = FindAs<gk::InitializeFn>(GK_INITIALIZE_EXPORT);
  // The handle stays set on this failure, so Find still works on the library.
  if (!initialize) {
    error_ = path + " has no " GK_INITIALIZE_EXPORT " export";
    return false;
  }
  initialize(&ResolveEngineName);
  return true;
}

void* KernelLibrary::Find(const char* name) const {
  // On Linux a null handle would make dlsym search the global scope instead of failing.
  if (!handle_) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return dlsym(handle_, name);
#endif
}

std::string DefaultLibraryPath() {
  std::string self;
#if defined(_WIN32)
  std::vector<char> buffer(32768);
  const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  self.assign(buffer.data(), length);
  const auto slash = self.find_last_of("\\/");
#else
  std::vector<char> buffer(4096);
  // readlink adds no terminator, so its returned length bounds the text. On failure self stays
  // empty and the folder becomes ".".
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length > 0) self.assign(buffer.data(), static_cast<size_t>(length));
  const auto slash = self.find_last_of('/');
#endif
  const std::string folder = slash == std::string::npos ? std::string(".") : self.substr(0, slash);
  return folder + "/" GK_LIBRARY_FILE_NAME;
}

}  // namespace host
