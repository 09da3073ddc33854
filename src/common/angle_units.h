// Conversion factors between degrees and radians, each the float nearest to
// its ratio. Angles cross the engine boundary in degrees; the standard
// functions take and return radians.
#pragma once

#include "frame/variant.h"

GK_VARIANT_BEGIN

inline constexpr float kRadiansPerDegree = 0.017453292f;  // pi / 180 (0x3C8EFA35)
inline constexpr float kDegreesPerRadian = 57.29578f;     // 180 / pi (0x42652EE1)

GK_VARIANT_END
