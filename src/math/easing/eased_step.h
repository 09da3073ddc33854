// The position step shared by the eased point move (shaped_ease.cpp) and
// the eased pose follow (eased_rotation.cpp); defined in eased_step.cpp. The
// eased fraction itself is ShapedEase: its two clamps (1 at a progress of 1
// or more, 0 at 0 or less, a NaN progress passing through to give NaN) are
// exactly those of the eased fraction of a distance or angle ratio, so both
// callers use it directly.
#pragma once

#include "common/vector_ops.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

// from + (to - from) e, with e the eased fraction of |to - from| / range.
// A range at or below the distance reaches to (up to rounding); a negative
// range stays at from; range 0 with from = to gives NaN (0 / 0).
Vec3 EasedPositionStep(const Vec3& from, const Vec3& to, float shape, float range);

GK_VARIANT_END
