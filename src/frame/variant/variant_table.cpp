// The table of this group's 61 routines in load order, which the loader
// copies into the entry slots when it binds this group.
#include "frame/routines.h"

GK_VARIANT_BEGIN

#define GK_SLOT_BUILT(name) reinterpret_cast<RoutineAddress>(&name)
#define GK_SLOT_PENDING(name) nullptr
// SAME_AS(target) expands to target's address and drops the row's own name.
#define GK_SLOT_SAME_AS(target) GK_SLOT_BUILT(target) GK_SLOT_DROP_NAME
#define GK_SLOT_DROP_NAME(name)
#define GK_ENTRY(order, hash, name, kind, state, result, params) GK_SLOT_##state(name),
const RoutineAddress kVariantTable[kEntryCount] = {
#include "entries.inc"
};
#undef GK_ENTRY
#undef GK_SLOT_BUILT
#undef GK_SLOT_PENDING
#undef GK_SLOT_SAME_AS
#undef GK_SLOT_DROP_NAME

GK_VARIANT_END
