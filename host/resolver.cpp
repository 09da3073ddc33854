#include "host/resolver.h"

#include <cstring>
#include <map>
#include <mutex>

#include "host/services.h"

namespace host {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_log;
std::map<std::string, void*> g_overrides;

struct NamedService {
  const char* name;
  void* address;
};

const NamedService kServices[] = {
    {"kernels_abort", reinterpret_cast<void*>(&AbortService)},
    {"Engine.Jobs::GetWorkStealingRange", reinterpret_cast<void*>(&GetWorkStealingRange)},
    {"Engine.TransformArray::GetSortedToUserIndex", reinterpret_cast<void*>(&GetSortedToUserIndex)},
    {"Engine.TransformArray::GetSortedTransformAccess", reinterpret_cast<void*>(&GetSortedTransformAccess)},
    {"Engine.TransformAccess::GetPosition", reinterpret_cast<void*>(&GetPosition)},
    {"Engine.TransformAccess::GetRotation", reinterpret_cast<void*>(&GetRotation)},
    {"Engine.TransformAccess::GetLocalScale", reinterpret_cast<void*>(&GetLocalScale)},
    {"Engine.TransformAccess::GetLocalToWorldMatrix", reinterpret_cast<void*>(&GetLocalToWorldMatrix)},
    {"Engine.Vector3::SlerpVectors", reinterpret_cast<void*>(&SlerpVectors)},
    {"Engine.Memory::Free", reinterpret_cast<void*>(&Free)},
    {"Engine.Memory::Malloc", reinterpret_cast<void*>(&Malloc)},
};

}  // namespace

void* ResolveEngineName(const char* name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_log.emplace_back(name);
  if (auto it = g_overrides.find(name); it != g_overrides.end()) return it->second;
  for (const NamedService& service : kServices) {
    if (std::strcmp(service.name, name) == 0) return service.address;
  }
  return nullptr;
}

std::vector<std::string> ResolverLog() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_log;
}

void ClearResolverLog() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_log.clear();
}

void OverrideResolverAnswer(const std::string& name, void* address) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_overrides[name] = address;
}

void ClearResolverOverrides() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_overrides.clear();
}

}  // namespace host
