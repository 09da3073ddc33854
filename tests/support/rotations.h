// Rotations the formula tests share, by bit pattern.
#pragma once

#include <bit>

#include "gamekernels/types.h"

namespace gk::test {

// sin 45 degrees = cos 45 degrees, rounded: 0.70710677.
inline constexpr float kHalfSqrt2 = std::bit_cast<float>(0x3F3504F3u);
inline constexpr Quat kIdentity{0, 0, 0, 1};
inline constexpr Quat kQuarterTurnY{0, kHalfSqrt2, 0, kHalfSqrt2};  // 90 degrees about y

}  // namespace gk::test
