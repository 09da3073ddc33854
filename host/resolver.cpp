/*
 * Looks a name up in the overrides first, then in a constant table built from the engine's service
 * list, and logs it either way. One mutex guards the log and the overrides, so lookups and changes
 * may come from different threads.
 */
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

// Each answer is the host function of the slot's name, checked against the slot's type.
#define GK_HOST_SERVICE(member, name, type) {name, reinterpret_cast<void*>(static_cast<type>(&member))},
const NamedService kServices[] = {GK_ENGINE_SERVICES(GK_HOST_SERVICE)};
#undef GK_HOST_SERVICE

}  // namespace

void* ResolveEngineName(const char* name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_log.emplace_back(name);
  // Being in the map decides, not the pointer stored there, so a null override hides a service the
  // table does have.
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
  // A second override of the same name replaces the first.
  g_overrides[name] = address;
}

void ClearResolverOverrides() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_overrides.clear();
}

}  // namespace host
