#include "frame/services.h"

namespace gk {

GK_HIDDEN EngineServices g_services;

void ResolveEngineServices(SymbolResolver resolver) {
  // One statement per name so that the calls happen in the table's order.
#define GK_RESOLVE(member, name, type) g_services.member = reinterpret_cast<type>(resolver(name));
  GK_ENGINE_SERVICES(GK_RESOLVE)
#undef GK_RESOLVE
}

}  // namespace gk
