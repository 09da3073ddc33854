#pragma once

#include "frame/export.h"
#include "frame/routine_address.h"
#include "gamekernels/entries.h"

// The 61 entry slots, in load order. Each exported entry is a trampoline that
// jumps through its slot; all are null until kernels.initialize binds them.
extern "C" GK_HIDDEN gk::RoutineAddress gk_entry_slots[gk::kEntryCount];
