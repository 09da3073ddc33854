// Shared value types of the gamekernels library, in namespace gk: the C
// records of gamekernels.h under their C++ names. gk::ArrayView<T>, the typed
// array view of job blocks, is declared there too.
#pragma once

#include "gamekernels/gamekernels.h"

namespace gk {

using Vec2 = GK_Vec2;
using Vec3 = GK_Vec3;
using Vec4 = GK_Vec4;
using Quat = GK_Quat;
using Mat4 = GK_Mat4;
using Pose = GK_Pose;
using WorkRanges = GK_WorkRanges;
using TransformAccess = GK_TransformAccess;

}  // namespace gk
