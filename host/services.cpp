#include "host/services.h"

#include <cstdlib>

namespace host {

// The engine's abort: no routine of the library calls it.
void Abort() { std::abort(); }

gk::EngineServices ServiceTable() {
#define GK_HOST_SERVICE(member, name, type) &member,
  return gk::EngineServices{GK_ENGINE_SERVICES(GK_HOST_SERVICE)};
#undef GK_HOST_SERVICE
}

}  // namespace host
