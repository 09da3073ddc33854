// The variant group the loader binds on this processor, so that a direct
// call of a group's routine runs the code an entry's slot jumps to.
#pragma once

#include "frame/cpu_features.h"

namespace bench {

inline bool Avx2Bound() { return gk::BindsAvx2Group(gk::GetIsaLevel()); }

}  // namespace bench
