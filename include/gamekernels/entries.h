// The 61 entries of the gamekernels library in namespace gk: the hashes
// and function types of gamekernels/entry_table.h under their C++ names,
// and the entries in load order. Generated from src/entries.inc by
// cmake/entries.cmake; edit the table, not this file. The refresh_generated
// target rewrites this copy, and the generated_copies test fails while it
// differs from the table.
#pragma once

#include "gamekernels/records.h"
#include "gamekernels/types.h"

namespace gk {

// Job and Call split the 61 entries 15 to 46. The kind is a plain tag in each kEntries row and
// nothing ties it to the entry's function type, so the compiler does not notice a row marked with
// the wrong one. Job is the zero value, which means a value-initialised EntryInfo reads as a Job
// with null strings; look at the hash, not the kind, to tell an empty row from a real one.
enum class EntryKind : uint8_t { Job, Call };

// Entries in load order; the value is the position in the entry table.
enum class EntryId : uint8_t {
  // Position 0. No enumerator carries an explicit value, so each is one more than the line above
  // it, and inserting or moving a name renumbers everything after it. Anything that keeps a
  // position as a bare number goes stale when that happens, while code that uses the enumerator
  // only needs a rebuild.
  ProjectOnPlane,
  // The first Job, at position 1. Jobs and Calls are interleaved in this order, so the kind cannot
  // be worked out from a range of positions; read it from the row, as in
  // kEntries[static_cast<int>(EntryId::FollowCurveVec4)].kind. The cast is needed because a scoped
  // enum does not convert to an index by itself.
  FollowCurveVec4,
  WalkPathSegment,
  AlwaysOne,
  BallisticFlightTime,
  FollowCurveScalar,
  BuildStripLightMasks,
  EasedRotateFromNearer,
  BinLightsByDepth,
  LookRotationOnPlane,
  ScatterLightRecords,
  EasedFollowPose,
  DivideByLargestRatio,
  // Position 13, ahead of WithinTolerance at 34. An Alt name is an entry in its own right, with
  // its own position, hash constant and function type, and it may come before or after the name it
  // resembles: ProjectOnPlaneAlt at 16 follows ProjectOnPlane at 0. Never derive one position of
  // such a pair from the other.
  WithinToleranceAlt,
  PivotAlignedPosition,
  QuadraticToCubicControls,
  ProjectOnPlaneAlt,
  ThresholdedRatio,
  CubicBezierPoint,
  ScaleByLengthRatio,
  LookRotationOrthoUpAlt,
  QuadraticBezierPoint,
  // Position 22, far from GetFloatControlWord at 59: entries with related names are not kept side
  // by side, so look each one up by its own enumerator.
  SetFloatControlWord,
  CombineLightMasks,
  InterpolatePoseTimed,
  DirectionAndDistance,
  WithinDistance,
  SyncInstanceTransforms,
  DoubleCross,
  ScatterByIndex,
  LookRotationOrthoUp,
  FollowPose,
  // Position 32, apart from FollowCurveVec4 at 1 and from the run of FollowCurveVec3,
  // FollowCurveVec2 and CullAndBatchInstances at 45 to 47. Those three are the longest stretch of
  // Jobs in a row.
  FollowCurveVec4Anchored,
  ComponentProductAlt,
  WithinTolerance,
  ComputeLightDepthBounds,
  ClampedExtentOffset,
  ScaleByStep,
  PointFalloff,
  AimBallisticVelocity,
  LookRotationOnPlaneAlt,
  ScaledHalfExtent,
  BeyondInterpolatedRadius,
  EasedMoveTowards,
  DoubleCrossAlt,
  FollowCurveVec3,
  FollowCurveVec2,
  CullAndBatchInstances,
  ShapedEase,
  PointLineDistance,
  ValueFalloff,
  ExtractLightData,
  ThresholdedRatioAlt,
  ConstrainToAxes,
  // The last Job, at position 54; the six entries after it are all Calls.
  RadixSortKeys,
  ComponentProduct,
  BallisticPosition,
  AimRotationAndScale,
  QuatAngleDegrees,
  GetFloatControlWord,
  // Position 60, the last valid one. There is no enumerator for the count, so a loop over the
  // entries runs an int from 0 while it is below kEntryCount. The uint8_t underneath can hold
  // values up to 255, so casting 61 to EntryId is legal C++ but indexes past the end of kEntries.
  OffsetPose,
};

// Comes from a macro and is not computed from EntryId, so the enum and this number agree only as
// long as both match the same table. It is an int, like the index a loop over kEntries would use.
inline constexpr int kEntryCount = GK_ENTRY_COUNT;

// k<Name>Hash: the export name; <Name>Fn: the type to call it as.
inline constexpr char kProjectOnPlaneHash[] = GK_HASH_ProjectOnPlane;
using ProjectOnPlaneFn = GK_ProjectOnPlaneFn;
// An array, not a pointer, so sizeof counts the characters plus the terminating zero. Being
// inline, it is one object with one address across all translation units. Compare it with a string
// from elsewhere by content, because == on the two compares addresses.
inline constexpr char kFollowCurveVec4Hash[] = GK_HASH_FollowCurveVec4;
using FollowCurveVec4Fn = GK_FollowCurveVec4Fn;
// The alias below declares no function, so including this header adds nothing to link against. A
// caller looks the export up by its hash at run time and casts the address to the Fn type. That
// cast compiles for any function type, so a hash used with another entry's Fn shows up only as a
// bad call.
inline constexpr char kWalkPathSegmentHash[] = GK_HASH_WalkPathSegment;
using WalkPathSegmentFn = GK_WalkPathSegmentFn;
inline constexpr char kAlwaysOneHash[] = GK_HASH_AlwaysOne;
using AlwaysOneFn = GK_AlwaysOneFn;
inline constexpr char kBallisticFlightTimeHash[] = GK_HASH_BallisticFlightTime;
using BallisticFlightTimeFn = GK_BallisticFlightTimeFn;
inline constexpr char kFollowCurveScalarHash[] = GK_HASH_FollowCurveScalar;
using FollowCurveScalarFn = GK_FollowCurveScalarFn;
inline constexpr char kBuildStripLightMasksHash[] = GK_HASH_BuildStripLightMasks;
using BuildStripLightMasksFn = GK_BuildStripLightMasksFn;
inline constexpr char kEasedRotateFromNearerHash[] = GK_HASH_EasedRotateFromNearer;
using EasedRotateFromNearerFn = GK_EasedRotateFromNearerFn;
inline constexpr char kBinLightsByDepthHash[] = GK_HASH_BinLightsByDepth;
using BinLightsByDepthFn = GK_BinLightsByDepthFn;
inline constexpr char kLookRotationOnPlaneHash[] = GK_HASH_LookRotationOnPlane;
using LookRotationOnPlaneFn = GK_LookRotationOnPlaneFn;
inline constexpr char kScatterLightRecordsHash[] = GK_HASH_ScatterLightRecords;
using ScatterLightRecordsFn = GK_ScatterLightRecordsFn;
inline constexpr char kEasedFollowPoseHash[] = GK_HASH_EasedFollowPose;
using EasedFollowPoseFn = GK_EasedFollowPoseFn;
inline constexpr char kDivideByLargestRatioHash[] = GK_HASH_DivideByLargestRatio;
using DivideByLargestRatioFn = GK_DivideByLargestRatioFn;
// The Alt entries have hash macros and function types of their own. Take both from the same name,
// even where two entries look interchangeable.
inline constexpr char kWithinToleranceAltHash[] = GK_HASH_WithinToleranceAlt;
using WithinToleranceAltFn = GK_WithinToleranceAltFn;
inline constexpr char kPivotAlignedPositionHash[] = GK_HASH_PivotAlignedPosition;
using PivotAlignedPositionFn = GK_PivotAlignedPositionFn;
inline constexpr char kQuadraticToCubicControlsHash[] = GK_HASH_QuadraticToCubicControls;
using QuadraticToCubicControlsFn = GK_QuadraticToCubicControlsFn;
inline constexpr char kProjectOnPlaneAltHash[] = GK_HASH_ProjectOnPlaneAlt;
using ProjectOnPlaneAltFn = GK_ProjectOnPlaneAltFn;
inline constexpr char kThresholdedRatioHash[] = GK_HASH_ThresholdedRatio;
using ThresholdedRatioFn = GK_ThresholdedRatioFn;
inline constexpr char kCubicBezierPointHash[] = GK_HASH_CubicBezierPoint;
using CubicBezierPointFn = GK_CubicBezierPointFn;
inline constexpr char kScaleByLengthRatioHash[] = GK_HASH_ScaleByLengthRatio;
using ScaleByLengthRatioFn = GK_ScaleByLengthRatioFn;
inline constexpr char kLookRotationOrthoUpAltHash[] = GK_HASH_LookRotationOrthoUpAlt;
using LookRotationOrthoUpAltFn = GK_LookRotationOrthoUpAltFn;
inline constexpr char kQuadraticBezierPointHash[] = GK_HASH_QuadraticBezierPoint;
using QuadraticBezierPointFn = GK_QuadraticBezierPointFn;
inline constexpr char kSetFloatControlWordHash[] = GK_HASH_SetFloatControlWord;
using SetFloatControlWordFn = GK_SetFloatControlWordFn;
inline constexpr char kCombineLightMasksHash[] = GK_HASH_CombineLightMasks;
using CombineLightMasksFn = GK_CombineLightMasksFn;
inline constexpr char kInterpolatePoseTimedHash[] = GK_HASH_InterpolatePoseTimed;
using InterpolatePoseTimedFn = GK_InterpolatePoseTimedFn;
inline constexpr char kDirectionAndDistanceHash[] = GK_HASH_DirectionAndDistance;
using DirectionAndDistanceFn = GK_DirectionAndDistanceFn;
inline constexpr char kWithinDistanceHash[] = GK_HASH_WithinDistance;
using WithinDistanceFn = GK_WithinDistanceFn;
// A hash or type macro that is absent from the included headers stops the build at the line that
// uses it, so a name present here but not there cannot go unnoticed.
inline constexpr char kSyncInstanceTransformsHash[] = GK_HASH_SyncInstanceTransforms;
using SyncInstanceTransformsFn = GK_SyncInstanceTransformsFn;
inline constexpr char kDoubleCrossHash[] = GK_HASH_DoubleCross;
using DoubleCrossFn = GK_DoubleCrossFn;
inline constexpr char kScatterByIndexHash[] = GK_HASH_ScatterByIndex;
using ScatterByIndexFn = GK_ScatterByIndexFn;
inline constexpr char kLookRotationOrthoUpHash[] = GK_HASH_LookRotationOrthoUp;
using LookRotationOrthoUpFn = GK_LookRotationOrthoUpFn;
inline constexpr char kFollowPoseHash[] = GK_HASH_FollowPose;
using FollowPoseFn = GK_FollowPoseFn;
inline constexpr char kFollowCurveVec4AnchoredHash[] = GK_HASH_FollowCurveVec4Anchored;
using FollowCurveVec4AnchoredFn = GK_FollowCurveVec4AnchoredFn;
inline constexpr char kComponentProductAltHash[] = GK_HASH_ComponentProductAlt;
using ComponentProductAltFn = GK_ComponentProductAltFn;
inline constexpr char kWithinToleranceHash[] = GK_HASH_WithinTolerance;
using WithinToleranceFn = GK_WithinToleranceFn;
inline constexpr char kComputeLightDepthBoundsHash[] = GK_HASH_ComputeLightDepthBounds;
using ComputeLightDepthBoundsFn = GK_ComputeLightDepthBoundsFn;
inline constexpr char kClampedExtentOffsetHash[] = GK_HASH_ClampedExtentOffset;
using ClampedExtentOffsetFn = GK_ClampedExtentOffsetFn;
inline constexpr char kScaleByStepHash[] = GK_HASH_ScaleByStep;
using ScaleByStepFn = GK_ScaleByStepFn;
inline constexpr char kPointFalloffHash[] = GK_HASH_PointFalloff;
using PointFalloffFn = GK_PointFalloffFn;
inline constexpr char kAimBallisticVelocityHash[] = GK_HASH_AimBallisticVelocity;
using AimBallisticVelocityFn = GK_AimBallisticVelocityFn;
inline constexpr char kLookRotationOnPlaneAltHash[] = GK_HASH_LookRotationOnPlaneAlt;
using LookRotationOnPlaneAltFn = GK_LookRotationOnPlaneAltFn;
inline constexpr char kScaledHalfExtentHash[] = GK_HASH_ScaledHalfExtent;
using ScaledHalfExtentFn = GK_ScaledHalfExtentFn;
inline constexpr char kBeyondInterpolatedRadiusHash[] = GK_HASH_BeyondInterpolatedRadius;
using BeyondInterpolatedRadiusFn = GK_BeyondInterpolatedRadiusFn;
inline constexpr char kEasedMoveTowardsHash[] = GK_HASH_EasedMoveTowards;
using EasedMoveTowardsFn = GK_EasedMoveTowardsFn;
inline constexpr char kDoubleCrossAltHash[] = GK_HASH_DoubleCrossAlt;
using DoubleCrossAltFn = GK_DoubleCrossAltFn;
inline constexpr char kFollowCurveVec3Hash[] = GK_HASH_FollowCurveVec3;
using FollowCurveVec3Fn = GK_FollowCurveVec3Fn;
inline constexpr char kFollowCurveVec2Hash[] = GK_HASH_FollowCurveVec2;
using FollowCurveVec2Fn = GK_FollowCurveVec2Fn;
inline constexpr char kCullAndBatchInstancesHash[] = GK_HASH_CullAndBatchInstances;
using CullAndBatchInstancesFn = GK_CullAndBatchInstancesFn;
inline constexpr char kShapedEaseHash[] = GK_HASH_ShapedEase;
using ShapedEaseFn = GK_ShapedEaseFn;
inline constexpr char kPointLineDistanceHash[] = GK_HASH_PointLineDistance;
using PointLineDistanceFn = GK_PointLineDistanceFn;
inline constexpr char kValueFalloffHash[] = GK_HASH_ValueFalloff;
using ValueFalloffFn = GK_ValueFalloffFn;
inline constexpr char kExtractLightDataHash[] = GK_HASH_ExtractLightData;
using ExtractLightDataFn = GK_ExtractLightDataFn;
inline constexpr char kThresholdedRatioAltHash[] = GK_HASH_ThresholdedRatioAlt;
using ThresholdedRatioAltFn = GK_ThresholdedRatioAltFn;
inline constexpr char kConstrainToAxesHash[] = GK_HASH_ConstrainToAxes;
using ConstrainToAxesFn = GK_ConstrainToAxesFn;
inline constexpr char kRadixSortKeysHash[] = GK_HASH_RadixSortKeys;
using RadixSortKeysFn = GK_RadixSortKeysFn;
inline constexpr char kComponentProductHash[] = GK_HASH_ComponentProduct;
using ComponentProductFn = GK_ComponentProductFn;
inline constexpr char kBallisticPositionHash[] = GK_HASH_BallisticPosition;
using BallisticPositionFn = GK_BallisticPositionFn;
inline constexpr char kAimRotationAndScaleHash[] = GK_HASH_AimRotationAndScale;
using AimRotationAndScaleFn = GK_AimRotationAndScaleFn;
inline constexpr char kQuatAngleDegreesHash[] = GK_HASH_QuatAngleDegrees;
using QuatAngleDegreesFn = GK_QuatAngleDegreesFn;
inline constexpr char kGetFloatControlWordHash[] = GK_HASH_GetFloatControlWord;
using GetFloatControlWordFn = GK_GetFloatControlWordFn;
// The last pair, in the same order as EntryId, though order does not matter among these constants:
// each is found by name. Only EntryId and kEntries depend on position.
inline constexpr char kOffsetPoseHash[] = GK_HASH_OffsetPose;
using OffsetPoseFn = GK_OffsetPoseFn;

// Holds two borrowed pointers and a tag and owns nothing. In kEntries both pointers lead to
// storage that lasts as long as the program, so copies of a row stay valid. With eight-byte
// pointers the 17 bytes of members are padded to 24, and 61 rows take 1464 bytes.
struct EntryInfo {
  // Points at the matching k<Name>Hash array, so the export name is stored once and shared with
  // code that uses the constant directly.
  const char* hash;
  // The same spelling as the EntryId enumerator, for readable output; the string to look an export
  // up by is the hash.
  const char* name;
  // Last, so that the single byte follows the pointers and the padding falls at the end of the
  // row.
  EntryKind kind;
};

// Row i describes the entry whose EntryId value is i, so the rows must stay in enum order:
// position 5 is FollowCurveScalar in both. The compiler checks only the length, and only one way.
// A row too many is an error, but a missing row shifts the later ones down and leaves the final
// row with null hash and name and kind Job. Swapped rows or a name beside the wrong hash also
// compile.
inline constexpr EntryInfo kEntries[kEntryCount] = {
    {kProjectOnPlaneHash, "ProjectOnPlane", EntryKind::Call},
    {kFollowCurveVec4Hash, "FollowCurveVec4", EntryKind::Job},
    {kWalkPathSegmentHash, "WalkPathSegment", EntryKind::Call},
    {kAlwaysOneHash, "AlwaysOne", EntryKind::Call},
    {kBallisticFlightTimeHash, "BallisticFlightTime", EntryKind::Call},
    {kFollowCurveScalarHash, "FollowCurveScalar", EntryKind::Job},
    {kBuildStripLightMasksHash, "BuildStripLightMasks", EntryKind::Job},
    {kEasedRotateFromNearerHash, "EasedRotateFromNearer", EntryKind::Call},
    {kBinLightsByDepthHash, "BinLightsByDepth", EntryKind::Job},
    {kLookRotationOnPlaneHash, "LookRotationOnPlane", EntryKind::Call},
    {kScatterLightRecordsHash, "ScatterLightRecords", EntryKind::Job},
    {kEasedFollowPoseHash, "EasedFollowPose", EntryKind::Call},
    {kDivideByLargestRatioHash, "DivideByLargestRatio", EntryKind::Call},
    {kWithinToleranceAltHash, "WithinToleranceAlt", EntryKind::Call},
    {kPivotAlignedPositionHash, "PivotAlignedPosition", EntryKind::Call},
    {kQuadraticToCubicControlsHash, "QuadraticToCubicControls", EntryKind::Call},
    {kProjectOnPlaneAltHash, "ProjectOnPlaneAlt", EntryKind::Call},
    {kThresholdedRatioHash, "ThresholdedRatio", EntryKind::Call},
    {kCubicBezierPointHash, "CubicBezierPoint", EntryKind::Call},
    {kScaleByLengthRatioHash, "ScaleByLengthRatio", EntryKind::Call},
    {kLookRotationOrthoUpAltHash, "LookRotationOrthoUpAlt", EntryKind::Call},
    {kQuadraticBezierPointHash, "QuadraticBezierPoint", EntryKind::Call},
    {kSetFloatControlWordHash, "SetFloatControlWord", EntryKind::Call},
    {kCombineLightMasksHash, "CombineLightMasks", EntryKind::Job},
    {kInterpolatePoseTimedHash, "InterpolatePoseTimed", EntryKind::Call},
    {kDirectionAndDistanceHash, "DirectionAndDistance", EntryKind::Call},
    {kWithinDistanceHash, "WithinDistance", EntryKind::Call},
    {kSyncInstanceTransformsHash, "SyncInstanceTransforms", EntryKind::Job},
    {kDoubleCrossHash, "DoubleCross", EntryKind::Call},
    {kScatterByIndexHash, "ScatterByIndex", EntryKind::Job},
    {kLookRotationOrthoUpHash, "LookRotationOrthoUp", EntryKind::Call},
    {kFollowPoseHash, "FollowPose", EntryKind::Call},
    {kFollowCurveVec4AnchoredHash, "FollowCurveVec4Anchored", EntryKind::Job},
    {kComponentProductAltHash, "ComponentProductAlt", EntryKind::Call},
    {kWithinToleranceHash, "WithinTolerance", EntryKind::Call},
    {kComputeLightDepthBoundsHash, "ComputeLightDepthBounds", EntryKind::Job},
    {kClampedExtentOffsetHash, "ClampedExtentOffset", EntryKind::Call},
    {kScaleByStepHash, "ScaleByStep", EntryKind::Call},
    {kPointFalloffHash, "PointFalloff", EntryKind::Call},
    {kAimBallisticVelocityHash, "AimBallisticVelocity", EntryKind::Call},
    {kLookRotationOnPlaneAltHash, "LookRotationOnPlaneAlt", EntryKind::Call},
    {kScaledHalfExtentHash, "ScaledHalfExtent", EntryKind::Call},
    {kBeyondInterpolatedRadiusHash, "BeyondInterpolatedRadius", EntryKind::Call},
    {kEasedMoveTowardsHash, "EasedMoveTowards", EntryKind::Call},
    {kDoubleCrossAltHash, "DoubleCrossAlt", EntryKind::Call},
    {kFollowCurveVec3Hash, "FollowCurveVec3", EntryKind::Job},
    {kFollowCurveVec2Hash, "FollowCurveVec2", EntryKind::Job},
    {kCullAndBatchInstancesHash, "CullAndBatchInstances", EntryKind::Job},
    {kShapedEaseHash, "ShapedEase", EntryKind::Call},
    {kPointLineDistanceHash, "PointLineDistance", EntryKind::Call},
    {kValueFalloffHash, "ValueFalloff", EntryKind::Call},
    {kExtractLightDataHash, "ExtractLightData", EntryKind::Job},
    {kThresholdedRatioAltHash, "ThresholdedRatioAlt", EntryKind::Call},
    {kConstrainToAxesHash, "ConstrainToAxes", EntryKind::Call},
    {kRadixSortKeysHash, "RadixSortKeys", EntryKind::Job},
    {kComponentProductHash, "ComponentProduct", EntryKind::Call},
    {kBallisticPositionHash, "BallisticPosition", EntryKind::Call},
    {kAimRotationAndScaleHash, "AimRotationAndScale", EntryKind::Call},
    {kQuatAngleDegreesHash, "QuatAngleDegrees", EntryKind::Call},
    {kGetFloatControlWordHash, "GetFloatControlWord", EntryKind::Call},
    {kOffsetPoseHash, "OffsetPose", EntryKind::Call},
};

}  // namespace gk
