// The identity Mat4, the neutral value of every matrix a scene starts with.
#pragma once

#include "gamekernels/types.h"

namespace host {

inline constexpr gk::Mat4 kIdentityMat4 = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

}  // namespace host
