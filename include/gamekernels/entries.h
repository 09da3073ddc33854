// The 61 entries of the gamekernels library: for each, its export hash and
// the exact C signature to call it with. Generated from src/entries.inc by
// cmake/entries.cmake; edit the table, not this file. The refresh_generated
// target rewrites this copy, and the generated_copies test fails while it
// differs from the table.
//
// Use: after calling the "kernels.initialize" export once with a SymbolResolver,
// look up an entry by its hash (GetProcAddress / dlsym) and call it as its
// Fn type. Job entries take the five job arguments (data block, two
// pointer-sized arguments, WorkRanges*, job index); one-byte flags and
// 32-bit flags count only by their lowest bit.
#pragma once

#include "gamekernels/records.h"
#include "gamekernels/types.h"

namespace gk {

enum class EntryKind : uint8_t { Job, Call };

// Entries in load order; the value is the position in the entry table.
enum class EntryId : uint8_t {
  ProjectOnPlane,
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
  WithinToleranceAlt,
  PivotAlignedPosition,
  QuadraticToCubicControls,
  ProjectOnPlaneAlt,
  ThresholdedRatio,
  CubicBezierPoint,
  ScaleByLengthRatio,
  LookRotationOrthoUpAlt,
  QuadraticBezierPoint,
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
  RadixSortKeys,
  ComponentProduct,
  BallisticPosition,
  AimRotationAndScale,
  QuatAngleDegrees,
  GetFloatControlWord,
  OffsetPose,
};

inline constexpr int kEntryCount = 61;

// 1. ProjectOnPlane (direct call)
inline constexpr char kProjectOnPlaneHash[] = "1819bc9925667b008fd6c3e6019ccf71";
using ProjectOnPlaneFn = void (*)(const Vec3* vector, const Vec3* normal, Vec3* out);

// 2. FollowCurveVec4 (job)
inline constexpr char kFollowCurveVec4Hash[] = "34aec427743d7d01c0cb7a219c9fbe32";
using FollowCurveVec4Fn = void (*)(const FollowVec4Data* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 3. WalkPathSegment (direct call)
inline constexpr char kWalkPathSegmentHash[] = "e2f497413b384a0262e2a3d54489f96f";
using WalkPathSegmentFn = uint8_t (*)(float budget, uint8_t limitToPoint, const Vec3* limitPoint, const Vec3* segmentStart, Vec3* segmentEnd, float* travelled);

// 4. AlwaysOne (direct call)
inline constexpr char kAlwaysOneHash[] = "8c2be93e18276203cbd918daa2748a10";
using AlwaysOneFn = int32_t (*)(void);

// 5. BallisticFlightTime (direct call)
inline constexpr char kBallisticFlightTimeHash[] = "8008a6a3699780086c12ba5f1e4708d7";
using BallisticFlightTimeFn = void (*)(float speed, float gravity, float speedScale, float height, float timeOffset, float* out);

// 6. FollowCurveScalar (job)
inline constexpr char kFollowCurveScalarHash[] = "c06f54b5eb2bc9082fba4f33dc266ab3";
using FollowCurveScalarFn = void (*)(const FollowScalarData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 7. BuildStripLightMasks (job)
inline constexpr char kBuildStripLightMasksHash[] = "1998da082e6413092f0e7bcd5a0e9331";
using BuildStripLightMasksFn = void (*)(const StripMaskData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 8. EasedRotateFromNearer (direct call)
inline constexpr char kEasedRotateFromNearerHash[] = "31fc113e5d7b7812a6f3a88d21bfd40f";
using EasedRotateFromNearerFn = void (*)(const Quat* fromA, const Quat* target, const Quat* fromB, float shapeScale, float limitA, float limitB, float shapeFactor, Quat* result);

// 9. BinLightsByDepth (job)
inline constexpr char kBinLightsByDepthHash[] = "77fc393cb521ac129b1392d4eb94d29a";
using BinLightsByDepthFn = void (*)(const LightBinData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 10. LookRotationOnPlane (direct call)
inline constexpr char kLookRotationOnPlaneHash[] = "8fb68744f5c26c14a5ed573359a26f93";
using LookRotationOnPlaneFn = void (*)(const Vec3* forward, const Vec3* up, Quat* out);

// 11. ScatterLightRecords (job)
inline constexpr char kScatterLightRecordsHash[] = "b04c75a68edf1d166f6547f2ea0e8928";
using ScatterLightRecordsFn = void (*)(const LightScatterData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 12. EasedFollowPose (direct call)
inline constexpr char kEasedFollowPoseHash[] = "be8e44ac4851501881c06c4a06350c64";
using EasedFollowPoseFn = void (*)(const Vec3* fromPosition, const Quat* fromRotation, const Vec3* toPosition, const Quat* toRotation, float shape, float distanceRange, float angleRange, Vec3* resultPosition, Quat* resultRotation);

// 13. DivideByLargestRatio (direct call)
inline constexpr char kDivideByLargestRatioHash[] = "a22ad97cf3b85d2b5f1b74672e4a9214";
using DivideByLargestRatioFn = void (*)(const Vec3* a, const Vec3* b, const Vec3* c, float offset, Vec3* out);

// 14. WithinToleranceAlt (direct call, the same routine as WithinTolerance)
inline constexpr char kWithinToleranceAltHash[] = "eb34c8e60335e02c0acbdc14c457d562";
using WithinToleranceAltFn = int32_t (*)(const Vec3* a, const Vec3* b, float tolerance);

// 15. PivotAlignedPosition (direct call)
inline constexpr char kPivotAlignedPositionHash[] = "9cb9cf971e315f2fd2c9f66410fd9f72";
using PivotAlignedPositionFn = void (*)(const Vec3* origin, const Quat* rotation, const Quat* pivotRotation, const Vec3* scale, uint32_t rotateOffset, const Vec3* offset, const Vec3* pivot, const Vec3* point, Vec3* out);

// 16. QuadraticToCubicControls (direct call)
inline constexpr char kQuadraticToCubicControlsHash[] = "8fe48647e184103032dc65ec1eceb39e";
using QuadraticToCubicControlsFn = void (*)(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* c0, Vec3* c1, Vec3* c2, Vec3* c3);

// 17. ProjectOnPlaneAlt (direct call, the same routine as ProjectOnPlane)
inline constexpr char kProjectOnPlaneAltHash[] = "97d13f55156b1b37e784278d9f6eb4c6";
using ProjectOnPlaneAltFn = void (*)(const Vec3* vector, const Vec3* normal, Vec3* out);

// 18. ThresholdedRatio (direct call)
inline constexpr char kThresholdedRatioHash[] = "97617acd6f54253917fdba9be8f754d0";
using ThresholdedRatioFn = void (*)(const Vec3* a, const Vec3* b, Vec3* out, float threshold);

// 19. CubicBezierPoint (direct call)
inline constexpr char kCubicBezierPointHash[] = "aad1b4ef46d6523c44b0358e80aa6bea";
using CubicBezierPointFn = void (*)(const Vec3* p0, const Vec3* p1, const Vec3* p2, const Vec3* p3, float t, Vec3* out);

// 20. ScaleByLengthRatio (direct call)
inline constexpr char kScaleByLengthRatioHash[] = "999bc20f879c063e23e71d42f662b971";
using ScaleByLengthRatioFn = void (*)(const Vec3* baseScale, const Vec3* currentScale, const Vec3* referenceSpan, const Vec3* currentSpan, uint8_t clampToLimits, float sensitivity, float deadZone, const Vec3* minScale, const Vec3* maxScale, Vec3* out);

// 21. LookRotationOrthoUpAlt (direct call, the same routine as LookRotationOrthoUp)
inline constexpr char kLookRotationOrthoUpAltHash[] = "56a36c2389379e44d3a29b6c72f61b0a";
using LookRotationOrthoUpAltFn = void (*)(const Vec3* forward, const Vec3* up, Quat* out);

// 22. QuadraticBezierPoint (direct call)
inline constexpr char kQuadraticBezierPointHash[] = "63b2f9981d71a44d924aa7283d84d208";
using QuadraticBezierPointFn = void (*)(const Vec3* p0, const Vec3* p1, const Vec3* p2, float t, Vec3* out);

// 23. SetFloatControlWord (direct call)
inline constexpr char kSetFloatControlWordHash[] = "da352d92cabf024fc9986011d52a4537";
using SetFloatControlWordFn = void (*)(uint32_t value);

// 24. CombineLightMasks (job)
inline constexpr char kCombineLightMasksHash[] = "e046a1595d0148509657ed4dbcb52a86";
using CombineLightMasksFn = void (*)(const TileMaskData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 25. InterpolatePoseTimed (direct call)
inline constexpr char kInterpolatePoseTimedHash[] = "15df9d99b8374f527ef51a87b919a244";
using InterpolatePoseTimedFn = void (*)(Pose* pose, Vec3* extra, const Pose* target, const Vec3* extraTarget, float deltaTime, float duration, float* elapsed);

// 26. DirectionAndDistance (direct call)
inline constexpr char kDirectionAndDistanceHash[] = "ed0df4aaa6dfa655df2ce8f660cf6297";
using DirectionAndDistanceFn = void (*)(const Vec3* from, const Vec3* to, Vec3* direction, float* sqrDistance, float* distance);

// 27. WithinDistance (direct call)
inline constexpr char kWithinDistanceHash[] = "1f5954d5199b755de462c537b1e97960";
using WithinDistanceFn = int32_t (*)(const Vec3* a, const Vec3* b, float radius);

// 28. SyncInstanceTransforms (job)
inline constexpr char kSyncInstanceTransformsHash[] = "670478f3fb3f285eeace534fbe61a03e";
using SyncInstanceTransformsFn = void (*)(const InstanceSyncData* job, const TransformArrayInfo* transforms, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 29. DoubleCross (direct call)
inline constexpr char kDoubleCrossHash[] = "0efc5e11c4e2815f50262ff4ffe5d4d6";
using DoubleCrossFn = void (*)(const Vec3* a, const Vec3* b, Vec3* out);

// 30. ScatterByIndex (job)
inline constexpr char kScatterByIndexHash[] = "e943843acfb78f5f2f3716a6553740d9";
using ScatterByIndexFn = void (*)(const ScatterData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 31. LookRotationOrthoUp (direct call)
inline constexpr char kLookRotationOrthoUpHash[] = "8719466fc91fb9605ebc271437e7fd0c";
using LookRotationOrthoUpFn = void (*)(const Vec3* forward, const Vec3* up, Quat* out);

// 32. FollowPose (direct call)
inline constexpr char kFollowPoseHash[] = "84172e41af2e0262b019307320728038";
using FollowPoseFn = void (*)(Pose* pose, Vec3* extra, const Pose* target, const Vec3* extraTarget, float deltaTime, uint8_t positionEnabled, float positionRate, float positionBlend, uint8_t rotationEnabled, float rotationRate, float rotationBlend, uint8_t extraEnabled, float extraRate, float extraBlend);

// 33. FollowCurveVec4Anchored (job)
inline constexpr char kFollowCurveVec4AnchoredHash[] = "25939b8474af666369f4cf1d8ab2eefc";
using FollowCurveVec4AnchoredFn = void (*)(const FollowVec4AnchoredData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 34. ComponentProductAlt (direct call, the same routine as ComponentProduct)
inline constexpr char kComponentProductAltHash[] = "189b94d20814c463563211a5fc88d9a4";
using ComponentProductAltFn = void (*)(const Vec3* a, const Vec3* b, Vec3* out);

// 35. WithinTolerance (direct call)
inline constexpr char kWithinToleranceHash[] = "38d2c22e2d0048672a6cb84d921d5238";
using WithinToleranceFn = int32_t (*)(const Vec3* a, const Vec3* b, float tolerance);

// 36. ComputeLightDepthBounds (job)
inline constexpr char kComputeLightDepthBoundsHash[] = "d23a07cb3c3f217121d5bf94e76674f0";
using ComputeLightDepthBoundsFn = void (*)(const LightBoundsData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 37. ClampedExtentOffset (direct call)
inline constexpr char kClampedExtentOffsetHash[] = "df27f962efaa79731715cfa641dbd7ac";
using ClampedExtentOffsetFn = void (*)(float fraction, float fullExtent, float requestedExtent, const Vec3* axis, Vec3* offset, float* span, float* extent);

// 38. ScaleByStep (direct call)
inline constexpr char kScaleByStepHash[] = "c1d63f109aae977902338c147017af56";
using ScaleByStepFn = void (*)(const Vec3* currentScale, const Vec3* direction, uint8_t clampToLimits, const Vec3* minScale, const Vec3* maxScale, float factor1, float factor2, float factor3, Vec3* out);

// 39. PointFalloff (direct call)
inline constexpr char kPointFalloffHash[] = "bd3c60f4bc640b7f76538b20da89f266";
using PointFalloffFn = void (*)(const Vec3* from, const Vec3* to, float squaredRange, float scale, float minValue, float maxValue, float* out);

// 40. AimBallisticVelocity (direct call)
inline constexpr char kAimBallisticVelocityHash[] = "73e414dcba815a850cf3a4d1475563c2";
using AimBallisticVelocityFn = void (*)(const Vec3* origin, const Vec3* targetPoint, const Vec3* velocity, float gravity, float maxAngle, float minSpeed, float maxSpeedFactor, float blend, float epsilon, Vec3* out);

// 41. LookRotationOnPlaneAlt (direct call, the same routine as LookRotationOnPlane)
inline constexpr char kLookRotationOnPlaneAltHash[] = "a9bd2aa243b63987555271cf24b42b3a";
using LookRotationOnPlaneAltFn = void (*)(const Vec3* forward, const Vec3* up, Quat* out);

// 42. ScaledHalfExtent (direct call)
inline constexpr char kScaledHalfExtentHash[] = "c8e226abeb56708b8945cf150e548cc3";
using ScaledHalfExtentFn = float (*)(const Vec3* a, const Vec3* b, const Vec3* size, float margin);

// 43. BeyondInterpolatedRadius (direct call)
inline constexpr char kBeyondInterpolatedRadiusHash[] = "29319a8ddceb068e8998451518358c75";
using BeyondInterpolatedRadiusFn = int32_t (*)(const Vec3* a, const Vec3* b, float radius0, float radius1, float numerator, float denominator);

// 44. EasedMoveTowards (direct call)
inline constexpr char kEasedMoveTowardsHash[] = "8249a29e4a374a92c1d46ce75d536213";
using EasedMoveTowardsFn = Vec3* (*)(const Vec3* from, const Vec3* to, float shape, float range, Vec3* result);

// 45. DoubleCrossAlt (direct call, the same routine as DoubleCross)
inline constexpr char kDoubleCrossAltHash[] = "1745ec9b2dfd8892465691a8bc6501f2";
using DoubleCrossAltFn = void (*)(const Vec3* a, const Vec3* b, Vec3* out);

// 46. FollowCurveVec3 (job)
inline constexpr char kFollowCurveVec3Hash[] = "8b2561c181baea92bb80a409701e9b50";
using FollowCurveVec3Fn = void (*)(const FollowVec3Data* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 47. FollowCurveVec2 (job)
inline constexpr char kFollowCurveVec2Hash[] = "3084844e7184a69cd445cd0b0e6bab4a";
using FollowCurveVec2Fn = void (*)(const FollowVec2Data* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 48. CullAndBatchInstances (job)
inline constexpr char kCullAndBatchInstancesHash[] = "aa309157da5950aa53ed6075709e6e40";
using CullAndBatchInstancesFn = void (*)(const InstanceCullData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 49. ShapedEase (direct call)
inline constexpr char kShapedEaseHash[] = "85f7960146e9f8ac4446266cd9babc8a";
using ShapedEaseFn = float (*)(float t, float shape);

// 50. PointLineDistance (direct call)
inline constexpr char kPointLineDistanceHash[] = "6c0a80fbd493bdaec24ecd185cb0710c";
using PointLineDistanceFn = void (*)(const Vec3* a, const Vec3* b, const Vec3* direction, float* out);

// 51. ValueFalloff (direct call)
inline constexpr char kValueFalloffHash[] = "b5118d24736a64b3b5909549d3f93ab2";
using ValueFalloffFn = void (*)(float scale, float value, float range, float minValue, float maxValue, float* out);

// 52. ExtractLightData (job)
inline constexpr char kExtractLightDataHash[] = "34e8fec66b799db60cf2f2f751c3bdd9";
using ExtractLightDataFn = void (*)(const LightExtractData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 53. ThresholdedRatioAlt (direct call)
inline constexpr char kThresholdedRatioAltHash[] = "2f1cfb62c82230bea1c5e4483198cf31";
using ThresholdedRatioAltFn = void (*)(const Vec3* a, const Vec3* b, Vec3* out, float threshold);

// 54. ConstrainToAxes (direct call)
inline constexpr char kConstrainToAxesHash[] = "8e6846f7e4ef61c1e84db2157a9f15e7";
using ConstrainToAxesFn = void (*)(const Vec3* point, const Pose* pose, int32_t space, uint8_t axisX, uint8_t axisY, uint8_t axisZ, Vec3* out);

// 55. RadixSortKeys (job)
inline constexpr char kRadixSortKeysHash[] = "26c6d10914da2fc98755b3533c59141e";
using RadixSortKeysFn = void (*)(const RadixSortData* job, void* arg1, void* arg2, WorkRanges* ranges, int32_t jobIndex);

// 56. ComponentProduct (direct call)
inline constexpr char kComponentProductHash[] = "4a9f2d0909c3d8debf4369f5b66c2c2b";
using ComponentProductFn = void (*)(const Vec3* a, const Vec3* b, Vec3* out);

// 57. BallisticPosition (direct call)
inline constexpr char kBallisticPositionHash[] = "13b19916d3e922efc8b53b928e3c4d02";
using BallisticPositionFn = void (*)(const Vec3* position, const Vec3* velocity, const Vec3* acceleration, float t, Vec3* out);

// 58. AimRotationAndScale (direct call)
inline constexpr char kAimRotationAndScaleHash[] = "e9df46149c75cbf1185bdaa5e4cf8cb3";
using AimRotationAndScaleFn = void (*)(const Vec3* rayOrigin, const Vec3* viewer, const Vec3* rayDirection, const Vec3* up, const Vec3* target, float distanceScale, float factorScale, Quat* outRotation, float* logFactor, float* factor);

// 59. QuatAngleDegrees (direct call)
inline constexpr char kQuatAngleDegreesHash[] = "9972d5c311b51ff2ddfb7a6a287dfd91";
using QuatAngleDegreesFn = void (*)(const Quat* a, const Quat* b, float* out);

// 60. GetFloatControlWord (direct call)
inline constexpr char kGetFloatControlWordHash[] = "89425a97f3f500fa810ad03f0c382542";
using GetFloatControlWordFn = uint32_t (*)(void);

// 61. OffsetPose (direct call)
inline constexpr char kOffsetPoseHash[] = "d25cb729a424e7fa5ef9105d2c698524";
using OffsetPoseFn = void (*)(const Vec3* position, const Quat* rotation, const Vec3* offset, const Quat* fromRotation, const Quat* toRotation, Vec3* outPosition, Quat* outRotation);

struct EntryInfo {
  const char* hash;
  const char* name;
  EntryKind kind;
};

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
