#pragma once

#include "frame/export.h"
#include "gamekernels/types.h"

namespace gk {

// A rotation of -90 degrees about x: (-sin 45deg, 0, 0, cos 45deg), bit
// patterns 0xBF3504F3, 0, 0, 0x3F3504F3. Zero until a statics routine runs;
// read by the transform job.
extern GK_HIDDEN Quat g_minusQuarterTurnX;

// Stores the constant with one aligned 16-byte store.
void StoreStaticConstants();

}  // namespace gk
