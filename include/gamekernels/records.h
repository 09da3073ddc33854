// Job data blocks and shared records. Game code fills these and the library
// reads them, so every field offset below is part of the contract.
#pragma once

#include "gamekernels/types.h"

namespace gk {

// Job data blocks, each defined below together with its offsets.
struct InstanceSyncData;
struct TransformArrayInfo;
struct InstanceCullData;
struct RadixSortData;
struct ScatterData;
struct FollowScalarData;
struct FollowVec2Data;
struct FollowVec3Data;
struct FollowVec4Data;
struct FollowVec4AnchoredData;
struct LightExtractData;
struct LightScatterData;
struct LightBoundsData;
struct LightBinData;
struct StripMaskData;
struct TileMaskData;

}  // namespace gk
