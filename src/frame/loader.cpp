// kernels.initialize and the 244 externals and statics routines.
#include "frame/constants.h"
#include "frame/cpu_features.h"
#include "frame/entry_slots.h"
#include "frame/services.h"

namespace gk {
namespace sse2 {
extern const RoutineAddress kVariantTable[kEntryCount];
}
namespace avx2 {
extern const RoutineAddress kVariantTable[kEntryCount];
}
}  // namespace gk

// Every externals routine resolves the same eleven names into the one shared
// table, and every statics routine stores the same constant; a group has one
// of each per entry because the engine's loading convention asks for them.
#define GK_ENTRY(order, hash, name, kind, state, result, params)                                              \
  extern "C" GK_EXPORT void GkExternalsSse2_##order(gk::SymbolResolver resolver)                              \
      __asm__(GK_INITIALIZE_EXPORT ".externals." hash "_x64_sse2");                                           \
  extern "C" GK_EXPORT void GkExternalsAvx2_##order(gk::SymbolResolver resolver)                              \
      __asm__(GK_INITIALIZE_EXPORT ".externals." hash "_avx2");                                               \
  extern "C" GK_EXPORT void GkStaticsSse2_##order() __asm__(GK_INITIALIZE_EXPORT ".statics." hash "_x64_sse2"); \
  extern "C" GK_EXPORT void GkStaticsAvx2_##order() __asm__(GK_INITIALIZE_EXPORT ".statics." hash "_avx2");     \
  void GkExternalsSse2_##order(gk::SymbolResolver resolver) { gk::ResolveEngineServices(resolver); }          \
  void GkExternalsAvx2_##order(gk::SymbolResolver resolver) { gk::ResolveEngineServices(resolver); }          \
  void GkStaticsSse2_##order() { gk::StoreStaticConstants(); }                                                \
  void GkStaticsAvx2_##order() { gk::StoreStaticConstants(); }
#include "entries.inc"
#undef GK_ENTRY

namespace gk {
namespace {

using ExternalsFn = void (*)(SymbolResolver);
using StaticsFn = void (*)();

struct VariantGroup {
  ExternalsFn externals[kEntryCount];
  StaticsFn statics[kEntryCount];
  const RoutineAddress* routines;
};

#define GK_ENTRY(order, hash, name, kind, state, result, params) GkExternalsSse2_##order,
const VariantGroup kSse2Group = {
    {
#include "entries.inc"
    },
#undef GK_ENTRY
#define GK_ENTRY(order, hash, name, kind, state, result, params) GkStaticsSse2_##order,
    {
#include "entries.inc"
    },
#undef GK_ENTRY
    sse2::kVariantTable,
};

#define GK_ENTRY(order, hash, name, kind, state, result, params) GkExternalsAvx2_##order,
const VariantGroup kAvx2Group = {
    {
#include "entries.inc"
    },
#undef GK_ENTRY
#define GK_ENTRY(order, hash, name, kind, state, result, params) GkStaticsAvx2_##order,
    {
#include "entries.inc"
    },
#undef GK_ENTRY
    avx2::kVariantTable,
};

}  // namespace
}  // namespace gk

extern "C" GK_EXPORT void GkInitialize(gk::SymbolResolver resolver) __asm__(GK_INITIALIZE_EXPORT);

// Loading cannot fail and reports nothing. Detection is cached, so a second
// call binds the same group and stores the same values again.
void GkInitialize(gk::SymbolResolver resolver) {
  using namespace gk;
  const VariantGroup& group = BindsAvx2Group(GetIsaLevel()) ? kAvx2Group : kSse2Group;
  for (int i = 0; i < kEntryCount; ++i) group.externals[i](resolver);
  for (int i = 0; i < kEntryCount; ++i) group.statics[i]();
  for (int i = 0; i < kEntryCount; ++i) gk_entry_slots[i] = group.routines[i];
}
