// Loads the kernels library by file name, as an engine does, and finds its
// exports by name.
#pragma once

#include <string>

namespace host {

class KernelLibrary {
 public:
  KernelLibrary() = default;
  KernelLibrary(const KernelLibrary&) = delete;
  KernelLibrary& operator=(const KernelLibrary&) = delete;
  ~KernelLibrary();

  // dlopen / LoadLibrary; false (with error() set) when the file cannot load.
  bool Open(const std::string& path);
  // What an engine does at start-up: Open, then call the library's
  // kernels.initialize once with the host's resolver (host::ResolveEngineName).
  // False (with error() set) when the file cannot load or lacks that export.
  bool OpenAndInitialize(const std::string& path);
  void* Find(const char* name) const;
  template <class Fn>
  Fn FindAs(const char* name) const {
    return reinterpret_cast<Fn>(Find(name));
  }
  const std::string& error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The built library next to the running executable (the build puts both
// into one folder): libgamekernels.so on Linux, <hash>.dll on Windows.
std::string DefaultLibraryPath();

}  // namespace host
