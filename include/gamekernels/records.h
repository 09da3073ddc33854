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

// Where the transform job builds an instance's matrix from
// (InstanceSyncData::matrixSources): kMatrixSourceLocalToWorld takes the
// engine's local-to-world matrix; every other value the engine's rotation
// and the cached position (kMatrixSourceRotation is the one hosts write).
enum MatrixSource : int32_t {
  kMatrixSourceRotation = GK_MATRIX_SOURCE_ROTATION,
  kMatrixSourceLocalToWorld = GK_MATRIX_SOURCE_LOCAL_TO_WORLD,
};

// How the transform job finds its instances (TransformArrayInfo::rangeMode):
// kRangeModeWorkStealing asks GetWorkStealingRange; every other value reads
// the job's one range from the fixed-range table of WorkRanges
// (kRangeModeFixed is the one hosts write).
enum RangeMode : int32_t {
  kRangeModeFixed = GK_RANGE_MODE_FIXED,
  kRangeModeWorkStealing = GK_RANGE_MODE_WORK_STEALING,
};

// The most stack one RadixSortKeys call takes (its own frames; the engine's
// Malloc and Free add theirs): 30 KiB.
inline constexpr uint32_t kRadixSortStackBytes = GK_RADIX_SORT_STACK_BYTES;

// Kept instances per batch at most: one instanced draw call each.
inline constexpr int32_t kMaxBatchInstances = GK_MAX_BATCH_INSTANCES;

// Batches the culling job writes for `keptCount` kept instances, which is
// what its `batches` array must hold: ceil(keptCount / kMaxBatchInstances),
// 0 for none.
constexpr int32_t BatchesNeeded(int32_t keptCount) {
  return keptCount <= 0 ? 0 : (keptCount - 1) / kMaxBatchInstances + 1;
}

// Wrap modes of a sampled curve outside [0, 1]; every other value clamps.
enum CurveWrap : int32_t {
  kCurveWrapLoop = GK_CURVE_WRAP_LOOP,
  kCurveWrapPingPong = GK_CURVE_WRAP_PING_PONG,
};

// LightRecord::type: kLightTypeSpot is a cone; every other value is a sphere
// of radius `range` (kLightTypeSphere is the one hosts write).
enum LightType : int32_t {
  kLightTypeSpot = GK_LIGHT_TYPE_SPOT,
  kLightTypeSphere = GK_LIGHT_TYPE_SPHERE,
};

// Depth slices one BinLightsByDepth job index owns: index i owns slices
// kDepthSlicesPerJobIndex x i onward.
inline constexpr int32_t kDepthSlicesPerJobIndex = GK_DEPTH_SLICES_PER_JOB_INDEX;

// Job indices to schedule for `sliceCount` slices:
// ceil(sliceCount / kDepthSlicesPerJobIndex), 0 for none.
constexpr int32_t DepthBinJobIndices(int32_t sliceCount) {
  return sliceCount <= 0 ? 0 : (sliceCount - 1) / kDepthSlicesPerJobIndex + 1;
}

// DepthBin of a slice that no light reaches, in both fields.
inline constexpr uint16_t kDepthBinEmpty = GK_DEPTH_BIN_EMPTY;

// FollowVec4AnchoredData::anchorMode: kAnchorModeRelative scales the path
// and moves it to the anchor, kAnchorModePull pulls the target toward the
// anchor; every other value follows the path as it is.
inline constexpr uint8_t kAnchorModeRelative = GK_ANCHOR_MODE_RELATIVE;
inline constexpr uint8_t kAnchorModePull = GK_ANCHOR_MODE_PULL;

}  // namespace gk
