// What the library asks of the engine that loads it, in namespace gk: the
// name resolver handed to kernels.initialize and the eleven services it
// resolves by name. The names and types live in gamekernels.h
// (GK_ENGINE_SERVICES); this header gives them their C++ names.
#pragma once

#include "gamekernels/types.h"

namespace gk {

using SymbolResolver = GK_SymbolResolver;
using TransformArrayHandle = GK_TransformArrayHandle;

// <Service>Fn for each service, from the one list of them.
#define GK_SERVICE_TYPE(member, name, type) using member##Fn = type;
GK_ENGINE_SERVICES(GK_SERVICE_TYPE)
#undef GK_SERVICE_TYPE

inline constexpr int kEngineServiceCount = GK_ENGINE_SERVICE_COUNT;

#define GK_SERVICE_NAME(member, name, type) name,
inline constexpr const char* kEngineServiceNames[kEngineServiceCount] = {GK_ENGINE_SERVICES(GK_SERVICE_NAME)};
#undef GK_SERVICE_NAME

// A service's position in that order, named after its slot.
enum class EngineServiceId : int {
#define GK_SERVICE_ID(member, name, type) member,
  GK_ENGINE_SERVICES(GK_SERVICE_ID)
#undef GK_SERVICE_ID
};
constexpr const char* EngineServiceName(EngineServiceId id) { return kEngineServiceNames[static_cast<int>(id)]; }

// The one process-wide table the library fills while loading; every slot is
// stored exactly as the resolver answered, null included.
struct EngineServices {
#define GK_SERVICE_SLOT(member, name, type) type member;
  GK_ENGINE_SERVICES(GK_SERVICE_SLOT)
#undef GK_SERVICE_SLOT
};
static_assert(sizeof(EngineServices) == kEngineServiceCount * sizeof(void*));

using InitializeFn = GK_InitializeFn;

}  // namespace gk
