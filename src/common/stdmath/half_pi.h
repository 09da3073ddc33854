// pi/2 as an unevaluated sum of two doubles: kHalfPiHi is the double nearest
// to it and kHalfPiLo the double nearest to the rest; the pair lies within
// 2^-108 of pi/2 (tools/mathcheck/gen_constants.py).
#pragma once

#include "frame/variant.h"

GK_VARIANT_BEGIN

inline constexpr double kHalfPiHi = 0x1.921fb54442d18p+0;
inline constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;

GK_VARIANT_END
