// Job data blocks and shared records in namespace gk: the C records of
// gamekernels.h under their C++ names, where each is declared, documented
// and has every offset asserted. In C++ their array views are the typed
// gk::ArrayView<T>. Beside them, the named contract numbers and the two
// count helpers.
#pragma once

#include "gamekernels/types.h"

namespace gk {

// Instance rendering jobs
using InstanceBounds = GK_InstanceBounds;
using InstanceSyncData = GK_InstanceSyncData;
using TransformArrayInfo = GK_TransformArrayInfo;
using FadeRange = GK_FadeRange;
using LayerRecord = GK_LayerRecord;
using PackedInstance = GK_PackedInstance;
using InstanceBatch = GK_InstanceBatch;
using InstanceCullData = GK_InstanceCullData;
using RadixSortData = GK_RadixSortData;
using ScatterData = GK_ScatterData;

// Keyframe curves and curve followers
using SampledCurve = GK_SampledCurve;
using FollowScalarData = GK_FollowScalarData;
using FollowVec2Data = GK_FollowVec2Data;
using FollowVec3Data = GK_FollowVec3Data;
using FollowVec4Data = GK_FollowVec4Data;
using FollowVec4AnchoredData = GK_FollowVec4AnchoredData;

// Light clustering jobs
using LightRecord = GK_LightRecord;
using DepthBin = GK_DepthBin;
using DepthPair = GK_DepthPair;
using LightExtractData = GK_LightExtractData;
using LightScatterData = GK_LightScatterData;
using LightBoundsData = GK_LightBoundsData;
using LightBinData = GK_LightBinData;
using StripMaskData = GK_StripMaskData;
using TileMaskData = GK_TileMaskData;

// The contract numbers, each documented beside its GK_ name in gamekernels.h.
enum MatrixSource : int32_t {
  kMatrixSourceRotation = GK_MATRIX_SOURCE_ROTATION,
  kMatrixSourceLocalToWorld = GK_MATRIX_SOURCE_LOCAL_TO_WORLD,
};

enum RangeMode : int32_t {
  kRangeModeFixed = GK_RANGE_MODE_FIXED,
  kRangeModeWorkStealing = GK_RANGE_MODE_WORK_STEALING,
};

inline constexpr uint32_t kRadixSortStackBytes = GK_RADIX_SORT_STACK_BYTES;
inline constexpr int32_t kMaxBatchInstances = GK_MAX_BATCH_INSTANCES;

// Batches the culling job writes for `keptCount` kept instances, which is
// what its `batches` array must hold: ceil(keptCount / kMaxBatchInstances),
// 0 for none.
constexpr int32_t BatchesNeeded(int32_t keptCount) {
  return keptCount <= 0 ? 0 : (keptCount - 1) / kMaxBatchInstances + 1;
}

enum CurveWrap : int32_t {
  kCurveWrapLoop = GK_CURVE_WRAP_LOOP,
  kCurveWrapPingPong = GK_CURVE_WRAP_PING_PONG,
};

enum LightType : int32_t {
  kLightTypeSpot = GK_LIGHT_TYPE_SPOT,
  kLightTypeSphere = GK_LIGHT_TYPE_SPHERE,
};

inline constexpr int32_t kDepthSlicesPerJobIndex = GK_DEPTH_SLICES_PER_JOB_INDEX;

// Job indices to schedule for `sliceCount` slices:
// ceil(sliceCount / kDepthSlicesPerJobIndex), 0 for none.
constexpr int32_t DepthBinJobIndices(int32_t sliceCount) {
  return sliceCount <= 0 ? 0 : (sliceCount - 1) / kDepthSlicesPerJobIndex + 1;
}

inline constexpr uint16_t kDepthBinEmpty = GK_DEPTH_BIN_EMPTY;

inline constexpr uint8_t kAnchorModeRelative = GK_ANCHOR_MODE_RELATIVE;
inline constexpr uint8_t kAnchorModePull = GK_ANCHOR_MODE_PULL;

}  // namespace gk
