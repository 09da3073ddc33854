// The 61 entries of the gamekernels library, for C and C++: for each, its
// export name (hash) and the exact signature to call it with. Generated from
// src/entries.inc by cmake/entries.cmake; edit the table, not this file. The
// refresh_generated target rewrites this copy, and the generated_copies test
// fails while it differs from the table. Included by gamekernels.h.
//
// Use: after calling the "kernels.initialize" export once with a GK_SymbolResolver,
// look up an entry by its hash (GetProcAddress / dlsym) and call it as its
// GK_<Name>Fn type. Job entries take the five job arguments (data block, two
// pointer-sized arguments, GK_WorkRanges*, job index); one-byte flags and
// 32-bit flags count only by their lowest bit.
#ifndef GAMEKERNELS_ENTRY_TABLE_H
#define GAMEKERNELS_ENTRY_TABLE_H

#ifdef __cplusplus
extern "C" {
#endif

// Binds a caller to the library at run time: each entry pairs a GK_HASH_ string, used for the
// symbol lookup, with a function pointer type that the untyped result is cast to. The data blocks
// and value types in these signatures come from gamekernels.h, which includes this table after
// declaring them. GK_ENTRIES repeats the names with their hashes and a JOB or CALL tag, so one
// macro expansion can load or list the whole set, and GK_ENTRY_COUNT must equal its number of
// rows. The compiler can't match a hash to a type, so both must be taken from the same name.
#define GK_ENTRY_COUNT 61

// 1. ProjectOnPlane (direct call)
#define GK_HASH_ProjectOnPlane "1819bc9925667b008fd6c3e6019ccf71"
// Six entries share this exact shape: ProjectOnPlane, DoubleCross, ComponentProduct and their Alt
// forms. A pointer loaded with the wrong one of those hashes still compiles and runs, but gives
// another result.
typedef void (*GK_ProjectOnPlaneFn)(const GK_Vec3* vector, const GK_Vec3* normal, GK_Vec3* out);

// 2. FollowCurveVec4 (job)
#define GK_HASH_FollowCurveVec4 "34aec427743d7d01c0cb7a219c9fbe32"
// The result goes only to job->output, so a caller that wants continued motion must copy it into
// current before the next run. With followRate 0.25, a current of 0 and an aim of 8, one run
// covers a quarter of the distance and yields 2.
typedef void (*GK_FollowCurveVec4Fn)(const GK_FollowVec4Data* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 3. WalkPathSegment (direct call)
#define GK_HASH_WalkPathSegment "e2f497413b384a0262e2a3d54489f96f"
// The return is one byte, so a binding must not declare it as a 32-bit integer: the upper register
// bits aren't defined by the calling convention. segmentEnd is not const, unlike segmentStart, so
// pass a copy if the original end point is still needed.
typedef uint8_t (*GK_WalkPathSegmentFn)(float budget, uint8_t limitToPoint, const GK_Vec3* limitPoint, const GK_Vec3* segmentStart, GK_Vec3* segmentEnd, float* travelled);

// 4. AlwaysOne (direct call)
#define GK_HASH_AlwaysOne "8c2be93e18276203cbd918daa2748a10"
// The explicit void makes this a full prototype in C11, where empty parentheses would leave the
// arguments unchecked.
typedef int32_t (*GK_AlwaysOneFn)(void);

// 5. BallisticFlightTime (direct call)
#define GK_HASH_BallisticFlightTime "8008a6a3699780086c12ba5f1e4708d7"
// Five floats in a row are told apart only by position, so a swapped speedScale and height
// compiles without a warning.
typedef void (*GK_BallisticFlightTimeFn)(float speed, float gravity, float speedScale, float height, float timeOffset, float* out);

// 6. FollowCurveScalar (job)
#define GK_HASH_FollowCurveScalar "c06f54b5eb2bc9082fba4f33dc266ab3"
// In this smallest follower block progress sits at byte 12 and three padding bytes follow, because
// the pointer inside curve needs 8-byte alignment and so starts at 16. Bindings must reproduce
// that gap.
typedef void (*GK_FollowCurveScalarFn)(const GK_FollowScalarData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 7. BuildStripLightMasks (job)
#define GK_HASH_BuildStripLightMasks "1998da082e6413092f0e7bcd5a0e9331"
// Bits are only ORed in, so the mask words must be cleared before the first strip runs or old
// lights remain set. For 40 lights a mask needs ceil(40 / 32) = 2 words, a maskStrideBits of 64.
// Strip 3 then starts at word 64 x 3 / 32 = 6, and light 37 is bit 5 of word 7. A smaller stride,
// or one that isn't a multiple of 32, lets parallel strips share words.
typedef void (*GK_BuildStripLightMasksFn)(const GK_StripMaskData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 8. EasedRotateFromNearer (direct call)
#define GK_HASH_EasedRotateFromNearer "31fc113e5d7b7812a6f3a88d21bfd40f"
// The target stands between the two starting rotations, and all three have the same type, so
// passing them as fromA, fromB, target compiles but rotates toward the wrong one.
typedef void (*GK_EasedRotateFromNearerFn)(const GK_Quat* fromA, const GK_Quat* target, const GK_Quat* fromB, float shapeScale, float limitA, float limitB, float shapeFactor, GK_Quat* result);

// 9. BinLightsByDepth (job)
#define GK_HASH_BinLightsByDepth "77fc393cb521ac129b1392d4eb94d29a"
// Both view counts matter here: bins.count is the number of slices and depthBounds.count the
// number of lights. For 130 slices schedule ceil(130 / 64) = 3 indices; index 2 owns slices 128
// and 129. A depth of 16 with sliceScale 10 and sliceBias 5 falls in slice trunc(4 x 10) - 5 = 35.
// The limit of 65535 lights keeps the highest light index at 65534, so it can't be mistaken for
// the empty marker 0xFFFF.
typedef void (*GK_BinLightsByDepthFn)(const GK_LightBinData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 10. LookRotationOnPlane (direct call)
#define GK_HASH_LookRotationOnPlane "8fb68744f5c26c14a5ed573359a26f93"
// LookRotationOnPlane, LookRotationOrthoUp and their Alt forms have identical signatures, so only
// the hash decides which routine runs.
typedef void (*GK_LookRotationOnPlaneFn)(const GK_Vec3* forward, const GK_Vec3* up, GK_Quat* out);

// 11. ScatterLightRecords (job)
#define GK_HASH_ScatterLightRecords "b04c75a68edf1d166f6547f2ea0e8928"
// Distinct destination indices keep two workers from writing the same 116-byte record at once.
// Because source and destination must not overlap, records can't be reordered in place; use a
// second array.
typedef void (*GK_ScatterLightRecordsFn)(const GK_LightScatterData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 12. EasedFollowPose (direct call)
#define GK_HASH_EasedFollowPose "be8e44ac4851501881c06c4a06350c64"
// Positions and rotations are separate pointers here, while FollowPose takes whole GK_Pose
// records. A caller holding poses can pass the addresses of their position and rotation members.
typedef void (*GK_EasedFollowPoseFn)(const GK_Vec3* fromPosition, const GK_Quat* fromRotation, const GK_Vec3* toPosition, const GK_Quat* toRotation, float shape, float distanceRange, float angleRange, GK_Vec3* resultPosition, GK_Quat* resultRotation);

// 13. DivideByLargestRatio (direct call)
#define GK_HASH_DivideByLargestRatio "a22ad97cf3b85d2b5f1b74672e4a9214"
typedef void (*GK_DivideByLargestRatioFn)(const GK_Vec3* a, const GK_Vec3* b, const GK_Vec3* c, float offset, GK_Vec3* out);

// 14. WithinToleranceAlt (direct call, the same routine as WithinTolerance)
#define GK_HASH_WithinToleranceAlt "eb34c8e60335e02c0acbdc14c457d562"
// This has its own export name although it runs the same routine as WithinTolerance, so a loader
// that resolves the whole table must look up both.
typedef int32_t (*GK_WithinToleranceAltFn)(const GK_Vec3* a, const GK_Vec3* b, float tolerance);

// 15. PivotAlignedPosition (direct call)
#define GK_HASH_PivotAlignedPosition "9cb9cf971e315f2fd2c9f66410fd9f72"
// rotateOffset is a full 32-bit argument, not a byte like most flags here. Only bit 0 counts, so 2
// reads as off and 3 as on; pass 0 or 1.
typedef void (*GK_PivotAlignedPositionFn)(const GK_Vec3* origin, const GK_Quat* rotation, const GK_Quat* pivotRotation, const GK_Vec3* scale, uint32_t rotateOffset, const GK_Vec3* offset, const GK_Vec3* pivot, const GK_Vec3* point, GK_Vec3* out);

// 16. QuadraticToCubicControls (direct call)
#define GK_HASH_QuadraticToCubicControls "8fe48647e184103032dc65ec1eceb39e"
// The four controls go to four separate pointers, so they need not be adjacent in memory, but each
// must point to room for a whole GK_Vec3.
typedef void (*GK_QuadraticToCubicControlsFn)(const GK_Vec3* p0, const GK_Vec3* p1, const GK_Vec3* p2, GK_Vec3* c0, GK_Vec3* c1, GK_Vec3* c2, GK_Vec3* c3);

// 17. ProjectOnPlaneAlt (direct call, the same routine as ProjectOnPlane)
#define GK_HASH_ProjectOnPlaneAlt "97d13f55156b1b37e784278d9f6eb4c6"
typedef void (*GK_ProjectOnPlaneAltFn)(const GK_Vec3* vector, const GK_Vec3* normal, GK_Vec3* out);

// 18. ThresholdedRatio (direct call)
#define GK_HASH_ThresholdedRatio "97617acd6f54253917fdba9be8f754d0"
// The output pointer comes before threshold, unlike in most of the signatures, where outputs are
// last.
typedef void (*GK_ThresholdedRatioFn)(const GK_Vec3* a, const GK_Vec3* b, GK_Vec3* out, float threshold);

// 19. CubicBezierPoint (direct call)
#define GK_HASH_CubicBezierPoint "aad1b4ef46d6523c44b0358e80aa6bea"
typedef void (*GK_CubicBezierPointFn)(const GK_Vec3* p0, const GK_Vec3* p1, const GK_Vec3* p2, const GK_Vec3* p3, float t, GK_Vec3* out);

// 20. ScaleByLengthRatio (direct call)
#define GK_HASH_ScaleByLengthRatio "999bc20f879c063e23e71d42f662b971"
// clampToLimits sits in the middle of the list, with two floats between it and the limits it
// refers to. Its lowest bit decides, so a true value stored as 2 would count as false.
typedef void (*GK_ScaleByLengthRatioFn)(const GK_Vec3* baseScale, const GK_Vec3* currentScale, const GK_Vec3* referenceSpan, const GK_Vec3* currentSpan, uint8_t clampToLimits, float sensitivity, float deadZone, const GK_Vec3* minScale, const GK_Vec3* maxScale, GK_Vec3* out);

// 21. LookRotationOrthoUpAlt (direct call, the same routine as LookRotationOrthoUp)
#define GK_HASH_LookRotationOrthoUpAlt "56a36c2389379e44d3a29b6c72f61b0a"
typedef void (*GK_LookRotationOrthoUpAltFn)(const GK_Vec3* forward, const GK_Vec3* up, GK_Quat* out);

// 22. QuadraticBezierPoint (direct call)
#define GK_HASH_QuadraticBezierPoint "63b2f9981d71a44d924aa7283d84d208"
typedef void (*GK_QuadraticBezierPointFn)(const GK_Vec3* p0, const GK_Vec3* p1, const GK_Vec3* p2, float t, GK_Vec3* out);

// 23. SetFloatControlWord (direct call)
#define GK_HASH_SetFloatControlWord "da352d92cabf024fc9986011d52a4537"
// On x86 the MXCSR register belongs to one thread, so a setting made on the main thread does not
// reach workers that already exist. Results are bit-exact only when the calling thread runs with
// GK_DEFAULT_MXCSR.
typedef void (*GK_SetFloatControlWordFn)(uint32_t value);

// 24. CombineLightMasks (job)
#define GK_HASH_CombineLightMasks "e046a1595d0148509657ed4dbcb52a86"
// With columnCount 4 and wordsPerMask 2, tile (1, 3) occupies words (1 x 4 + 3) x 2 = 14 and 15.
// Each job index is a whole tile row, so rows write disjoint words and can run in parallel. No
// count is read, so tileMasks must have room for rows x columnCount x wordsPerMask words.
typedef void (*GK_CombineLightMasksFn)(const GK_TileMaskData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 25. InterpolatePoseTimed (direct call)
#define GK_HASH_InterpolatePoseTimed "15df9d99b8374f527ef51a87b919a244"
// There is no separate result: pose, extra and elapsed are the writable arguments, so the caller
// owns the animation state and must keep the same elapsed variable from one call to the next.
typedef void (*GK_InterpolatePoseTimedFn)(GK_Pose* pose, GK_Vec3* extra, const GK_Pose* target, const GK_Vec3* extraTarget, float deltaTime, float duration, float* elapsed);

// 26. DirectionAndDistance (direct call)
#define GK_HASH_DirectionAndDistance "ed0df4aaa6dfa655df2ce8f660cf6297"
// The squared distance comes before the plain one and both are float pointers, so exchanging them
// goes unnoticed by the compiler.
typedef void (*GK_DirectionAndDistanceFn)(const GK_Vec3* from, const GK_Vec3* to, GK_Vec3* direction, float* sqrDistance, float* distance);

// 27. WithinDistance (direct call)
#define GK_HASH_WithinDistance "1f5954d5199b755de462c537b1e97960"
typedef int32_t (*GK_WithinDistanceFn)(const GK_Vec3* a, const GK_Vec3* b, float radius);

// 28. SyncInstanceTransforms (job)
#define GK_HASH_SyncInstanceTransforms "670478f3fb3f285eeace534fbe61a03e"
// The first pointer argument is typed here because the job finds its transforms through it. In
// fixed-range mode job index 2 reads its begin and end from fixedRanges[4] and fixedRanges[5]; in
// work-stealing mode ranges come from the engine until it returns zero. Transforms are visited in
// sorted order, but the data arrays use the user index, so the engine's sorted-to-user table links
// the two. changeThreshold is squared: a tolerance of 0.1 units is written as 0.01.
typedef void (*GK_SyncInstanceTransformsFn)(const GK_InstanceSyncData* job, const GK_TransformArrayInfo* transforms, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 29. DoubleCross (direct call)
#define GK_HASH_DoubleCross "0efc5e11c4e2815f50262ff4ffe5d4d6"
typedef void (*GK_DoubleCrossFn)(const GK_Vec3* a, const GK_Vec3* b, GK_Vec3* out);

// 30. ScatterByIndex (job)
#define GK_HASH_ScatterByIndex "e943843acfb78f5f2f3716a6553740d9"
// With scatterIndices {2, 0}, source 0 goes to target 2 and source 1 to target 0. Repeated indices
// make the surviving value depend on which write comes last, which isn't fixed across parallel
// workers. The counts are not read, so the scheduled range must fit the index and source arrays,
// and every index must fit the target.
typedef void (*GK_ScatterByIndexFn)(const GK_ScatterData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 31. LookRotationOrthoUp (direct call)
#define GK_HASH_LookRotationOrthoUp "8719466fc91fb9605ebc271437e7fd0c"
typedef void (*GK_LookRotationOrthoUpFn)(const GK_Vec3* forward, const GK_Vec3* up, GK_Quat* out);

// 32. FollowPose (direct call)
#define GK_HASH_FollowPose "84172e41af2e0262b019307320728038"
// Position, rotation and extra each have their own enabled, rate and blend group, in that order.
// pose and extra are the only writable arguments, so the new state replaces the old one in the
// caller's memory.
typedef void (*GK_FollowPoseFn)(GK_Pose* pose, GK_Vec3* extra, const GK_Pose* target, const GK_Vec3* extraTarget, float deltaTime, uint8_t positionEnabled, float positionRate, float positionBlend, uint8_t rotationEnabled, float rotationRate, float rotationBlend, uint8_t extraEnabled, float extraRate, float extraBlend);

// 33. FollowCurveVec4Anchored (job)
#define GK_HASH_FollowCurveVec4Anchored "25939b8474af666369f4cf1d8ab2eefc"
// The block matches GK_FollowVec4Data for its first 120 bytes, then adds anchorMode at 120 and
// anchorFactor at 124. A plain Vec4 block must not be passed through a cast, since those two
// fields would be read past its end.
typedef void (*GK_FollowCurveVec4AnchoredFn)(const GK_FollowVec4AnchoredData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 34. ComponentProductAlt (direct call, the same routine as ComponentProduct)
#define GK_HASH_ComponentProductAlt "189b94d20814c463563211a5fc88d9a4"
typedef void (*GK_ComponentProductAltFn)(const GK_Vec3* a, const GK_Vec3* b, GK_Vec3* out);

// 35. WithinTolerance (direct call)
#define GK_HASH_WithinTolerance "38d2c22e2d0048672a6cb84d921d5238"
// The answer is a 32-bit integer here, while WalkPathSegment returns a single byte, so the two
// kinds of result need different declarations in a binding.
typedef int32_t (*GK_WithinToleranceFn)(const GK_Vec3* a, const GK_Vec3* b, float tolerance);

// 36. ComputeLightDepthBounds (job)
#define GK_HASH_ComputeLightDepthBounds "d23a07cb3c3f217121d5bf94e76674f0"
// View depth is the negated view-space z, so points in front of the viewer have positive depth.
// Bounds of (7, 13) give a midpoint of (13 + 7) x 0.5 = 10. depthBounds has the element type
// BinLightsByDepth reads, so this job must finish before binning starts on the same array.
typedef void (*GK_ComputeLightDepthBoundsFn)(const GK_LightBoundsData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 37. ClampedExtentOffset (direct call)
#define GK_HASH_ClampedExtentOffset "df27f962efaa79731715cfa641dbd7ac"
// Three results are written through offset, span and extent; the last two are both float pointers,
// so their order needs care.
typedef void (*GK_ClampedExtentOffsetFn)(float fraction, float fullExtent, float requestedExtent, const GK_Vec3* axis, GK_Vec3* offset, float* span, float* extent);

// 38. ScaleByStep (direct call)
#define GK_HASH_ScaleByStep "c1d63f109aae977902338c147017af56"
// The clamp flag precedes its limits here and the three factors follow them, a different order
// from ScaleByLengthRatio, so the argument lists aren't interchangeable.
typedef void (*GK_ScaleByStepFn)(const GK_Vec3* currentScale, const GK_Vec3* direction, uint8_t clampToLimits, const GK_Vec3* minScale, const GK_Vec3* maxScale, float factor1, float factor2, float factor3, GK_Vec3* out);

// 39. PointFalloff (direct call)
#define GK_HASH_PointFalloff "bd3c60f4bc640b7f76538b20da89f266"
// The range is passed squared, so a reach of 10 units is given as 100. ValueFalloff takes its
// range unsquared and puts scale first.
typedef void (*GK_PointFalloffFn)(const GK_Vec3* from, const GK_Vec3* to, float squaredRange, float scale, float minValue, float maxValue, float* out);

// 40. AimBallisticVelocity (direct call)
#define GK_HASH_AimBallisticVelocity "73e414dcba815a850cf3a4d1475563c2"
// gravity is a single float here, whereas BallisticPosition takes a whole acceleration vector. The
// current velocity is const and the new one goes to out.
typedef void (*GK_AimBallisticVelocityFn)(const GK_Vec3* origin, const GK_Vec3* targetPoint, const GK_Vec3* velocity, float gravity, float maxAngle, float minSpeed, float maxSpeedFactor, float blend, float epsilon, GK_Vec3* out);

// 41. LookRotationOnPlaneAlt (direct call, the same routine as LookRotationOnPlane)
#define GK_HASH_LookRotationOnPlaneAlt "a9bd2aa243b63987555271cf24b42b3a"
typedef void (*GK_LookRotationOnPlaneAltFn)(const GK_Vec3* forward, const GK_Vec3* up, GK_Quat* out);

// 42. ScaledHalfExtent (direct call)
#define GK_HASH_ScaledHalfExtent "c8e226abeb56708b8945cf150e548cc3"
// The result comes back as the function value. A binding that declares this as void with an extra
// output pointer would lose it.
typedef float (*GK_ScaledHalfExtentFn)(const GK_Vec3* a, const GK_Vec3* b, const GK_Vec3* size, float margin);

// 43. BeyondInterpolatedRadius (direct call)
#define GK_HASH_BeyondInterpolatedRadius "29319a8ddceb068e8998451518358c75"
typedef int32_t (*GK_BeyondInterpolatedRadiusFn)(const GK_Vec3* a, const GK_Vec3* b, float radius0, float radius1, float numerator, float denominator);

// 44. EasedMoveTowards (direct call)
#define GK_HASH_EasedMoveTowards "8249a29e4a374a92c1d46ce75d536213"
// A vector pointer is returned as well as result being filled. The signature doesn't tie the two
// together, so read the outcome through result, whose storage the caller owns.
typedef GK_Vec3* (*GK_EasedMoveTowardsFn)(const GK_Vec3* from, const GK_Vec3* to, float shape, float range, GK_Vec3* result);

// 45. DoubleCrossAlt (direct call, the same routine as DoubleCross)
#define GK_HASH_DoubleCrossAlt "1745ec9b2dfd8892465691a8bc6501f2"
typedef void (*GK_DoubleCrossAltFn)(const GK_Vec3* a, const GK_Vec3* b, GK_Vec3* out);

// 46. FollowCurveVec3 (job)
#define GK_HASH_FollowCurveVec3 "8b2561c181baea92bb80a409701e9b50"
// progress is at byte 36, so only three padding bytes precede curve at 40. The offsets differ for
// each follower type, which is why a block must be passed only to the entry for its own component
// type.
typedef void (*GK_FollowCurveVec3Fn)(const GK_FollowVec3Data* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 47. FollowCurveVec2 (job)
#define GK_HASH_FollowCurveVec2 "3084844e7184a69cd445cd0b0e6bab4a"
// progress at byte 24 is followed by seven bytes of padding before curve at 32. An unset curve
// with a count below 1 samples as 0, so this follower then heads for from and not for to.
typedef void (*GK_FollowCurveVec2Fn)(const GK_FollowVec2Data* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 48. CullAndBatchInstances (job)
#define GK_HASH_CullAndBatchInstances "aa309157da5950aa53ed6075709e6e40"
// Kept instances are packed in output order, so an output position is not an instance index. With
// at most 250 per batch, 600 kept instances need at least three batches, for example [0, 250),
// [250, 500) and [500, 600). Counts aren't read, so the output arrays must be large enough for
// every candidate that may be kept. Layers wrap at 32: layer 33 is tested against bit 1 of
// layerMask.
typedef void (*GK_CullAndBatchInstancesFn)(const GK_InstanceCullData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 49. ShapedEase (direct call)
#define GK_HASH_ShapedEase "85f7960146e9f8ac4446266cd9babc8a"
// Like ScaledHalfExtent, this returns its float directly instead of writing it through a pointer.
typedef float (*GK_ShapedEaseFn)(float t, float shape);

// 50. PointLineDistance (direct call)
#define GK_HASH_PointLineDistance "6c0a80fbd493bdaec24ecd185cb0710c"
// The third vector is a direction, not a second point on the line; a caller with two points must
// subtract them first.
typedef void (*GK_PointLineDistanceFn)(const GK_Vec3* a, const GK_Vec3* b, const GK_Vec3* direction, float* out);

// 51. ValueFalloff (direct call)
#define GK_HASH_ValueFalloff "b5118d24736a64b3b5909549d3f93ab2"
typedef void (*GK_ValueFalloffFn)(float scale, float value, float range, float minValue, float maxValue, float* out);

// 52. ExtractLightData (job)
#define GK_HASH_ExtractLightData "34e8fec66b799db60cf2f2f751c3bdd9"
// Index i reads light i and writes only element i of each output, so workers don't collide. A
// spotAngle of 90 degrees with range 10 gives a cone radius of tan(45 degrees) x 10 = 10.
// BuildStripLightMasks takes arrays of these same names and element types, so extraction must be
// complete before they are handed to it.
typedef void (*GK_ExtractLightDataFn)(const GK_LightExtractData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 53. ThresholdedRatioAlt (direct call)
#define GK_HASH_ThresholdedRatioAlt "2f1cfb62c82230bea1c5e4483198cf31"
// Unlike the other Alt entries, this one is not listed as the same routine as its namesake, so
// don't substitute ThresholdedRatio for it on the strength of the matching signature.
typedef void (*GK_ThresholdedRatioAltFn)(const GK_Vec3* a, const GK_Vec3* b, GK_Vec3* out, float threshold);

// 54. ConstrainToAxes (direct call)
#define GK_HASH_ConstrainToAxes "8e6846f7e4ef61c1e84db2157a9f15e7"
// space is a 32-bit selector, not a flag, so the lowest-bit rule applies only to the three axis
// bytes after it.
typedef void (*GK_ConstrainToAxesFn)(const GK_Vec3* point, const GK_Pose* pose, int32_t space, uint8_t axisX, uint8_t axisY, uint8_t axisZ, GK_Vec3* out);

// 55. RadixSortKeys (job)
#define GK_HASH_RadixSortKeys "26c6d10914da2fc98755b3533c59141e"
// sortOrder.count is the doubled length: 8 means four keys. Keys {5, 1, 5, 0} return as {0, 1, 5,
// 5} with source positions {3, 1, 0, 2}, the equal fives keeping their order. Read only the first
// halves as the answer. For keys {5, 0x01000000} the first half is ascending, but the second holds
// 0x01000000 before 5, because its low three bytes are zero.
typedef void (*GK_RadixSortKeysFn)(const GK_RadixSortData* job, void* arg1, void* arg2, GK_WorkRanges* ranges, int32_t jobIndex);

// 56. ComponentProduct (direct call)
#define GK_HASH_ComponentProduct "4a9f2d0909c3d8debf4369f5b66c2c2b"
typedef void (*GK_ComponentProductFn)(const GK_Vec3* a, const GK_Vec3* b, GK_Vec3* out);

// 57. BallisticPosition (direct call)
#define GK_HASH_BallisticPosition "13b19916d3e922efc8b53b928e3c4d02"
// acceleration is a full vector, so gravity must be given with its direction and sign.
typedef void (*GK_BallisticPositionFn)(const GK_Vec3* position, const GK_Vec3* velocity, const GK_Vec3* acceleration, float t, GK_Vec3* out);

// 58. AimRotationAndScale (direct call)
#define GK_HASH_AimRotationAndScale "e9df46149c75cbf1185bdaa5e4cf8cb3"
// The logarithmic factor is written before the plain one, and both are float pointers, so a swap
// compiles silently.
typedef void (*GK_AimRotationAndScaleFn)(const GK_Vec3* rayOrigin, const GK_Vec3* viewer, const GK_Vec3* rayDirection, const GK_Vec3* up, const GK_Vec3* target, float distanceScale, float factorScale, GK_Quat* outRotation, float* logFactor, float* factor);

// 59. QuatAngleDegrees (direct call)
#define GK_HASH_QuatAngleDegrees "9972d5c311b51ff2ddfb7a6a287dfd91"
typedef void (*GK_QuatAngleDegreesFn)(const GK_Quat* a, const GK_Quat* b, float* out);

// 60. GetFloatControlWord (direct call)
#define GK_HASH_GetFloatControlWord "89425a97f3f500fa810ad03f0c382542"
// The result has the same 32-bit type that SetFloatControlWord accepts, so a caller can keep it
// and pass it back without conversion.
typedef uint32_t (*GK_GetFloatControlWordFn)(void);

// 61. OffsetPose (direct call)
#define GK_HASH_OffsetPose "d25cb729a424e7fa5ef9105d2c698524"
// Three quaternions are taken as inputs, and only their position tells rotation, fromRotation and
// toRotation apart. The result is split over two pointers, which may be the members of one
// GK_Pose.
typedef void (*GK_OffsetPoseFn)(const GK_Vec3* position, const GK_Quat* rotation, const GK_Vec3* offset, const GK_Quat* fromRotation, const GK_Quat* toRotation, GK_Vec3* outPosition, GK_Quat* outRotation);

// Every entry in load order: X(Name, export hash, JOB or CALL).
#define GK_ENTRIES(X) \
  X(ProjectOnPlane, GK_HASH_ProjectOnPlane, CALL) \
  X(FollowCurveVec4, GK_HASH_FollowCurveVec4, JOB) \
  X(WalkPathSegment, GK_HASH_WalkPathSegment, CALL) \
  X(AlwaysOne, GK_HASH_AlwaysOne, CALL) \
  X(BallisticFlightTime, GK_HASH_BallisticFlightTime, CALL) \
  X(FollowCurveScalar, GK_HASH_FollowCurveScalar, JOB) \
  X(BuildStripLightMasks, GK_HASH_BuildStripLightMasks, JOB) \
  X(EasedRotateFromNearer, GK_HASH_EasedRotateFromNearer, CALL) \
  X(BinLightsByDepth, GK_HASH_BinLightsByDepth, JOB) \
  X(LookRotationOnPlane, GK_HASH_LookRotationOnPlane, CALL) \
  X(ScatterLightRecords, GK_HASH_ScatterLightRecords, JOB) \
  X(EasedFollowPose, GK_HASH_EasedFollowPose, CALL) \
  X(DivideByLargestRatio, GK_HASH_DivideByLargestRatio, CALL) \
  X(WithinToleranceAlt, GK_HASH_WithinToleranceAlt, CALL) \
  X(PivotAlignedPosition, GK_HASH_PivotAlignedPosition, CALL) \
  X(QuadraticToCubicControls, GK_HASH_QuadraticToCubicControls, CALL) \
  X(ProjectOnPlaneAlt, GK_HASH_ProjectOnPlaneAlt, CALL) \
  X(ThresholdedRatio, GK_HASH_ThresholdedRatio, CALL) \
  X(CubicBezierPoint, GK_HASH_CubicBezierPoint, CALL) \
  X(ScaleByLengthRatio, GK_HASH_ScaleByLengthRatio, CALL) \
  X(LookRotationOrthoUpAlt, GK_HASH_LookRotationOrthoUpAlt, CALL) \
  X(QuadraticBezierPoint, GK_HASH_QuadraticBezierPoint, CALL) \
  X(SetFloatControlWord, GK_HASH_SetFloatControlWord, CALL) \
  X(CombineLightMasks, GK_HASH_CombineLightMasks, JOB) \
  X(InterpolatePoseTimed, GK_HASH_InterpolatePoseTimed, CALL) \
  X(DirectionAndDistance, GK_HASH_DirectionAndDistance, CALL) \
  X(WithinDistance, GK_HASH_WithinDistance, CALL) \
  X(SyncInstanceTransforms, GK_HASH_SyncInstanceTransforms, JOB) \
  X(DoubleCross, GK_HASH_DoubleCross, CALL) \
  X(ScatterByIndex, GK_HASH_ScatterByIndex, JOB) \
  X(LookRotationOrthoUp, GK_HASH_LookRotationOrthoUp, CALL) \
  X(FollowPose, GK_HASH_FollowPose, CALL) \
  X(FollowCurveVec4Anchored, GK_HASH_FollowCurveVec4Anchored, JOB) \
  X(ComponentProductAlt, GK_HASH_ComponentProductAlt, CALL) \
  X(WithinTolerance, GK_HASH_WithinTolerance, CALL) \
  X(ComputeLightDepthBounds, GK_HASH_ComputeLightDepthBounds, JOB) \
  X(ClampedExtentOffset, GK_HASH_ClampedExtentOffset, CALL) \
  X(ScaleByStep, GK_HASH_ScaleByStep, CALL) \
  X(PointFalloff, GK_HASH_PointFalloff, CALL) \
  X(AimBallisticVelocity, GK_HASH_AimBallisticVelocity, CALL) \
  X(LookRotationOnPlaneAlt, GK_HASH_LookRotationOnPlaneAlt, CALL) \
  X(ScaledHalfExtent, GK_HASH_ScaledHalfExtent, CALL) \
  X(BeyondInterpolatedRadius, GK_HASH_BeyondInterpolatedRadius, CALL) \
  X(EasedMoveTowards, GK_HASH_EasedMoveTowards, CALL) \
  X(DoubleCrossAlt, GK_HASH_DoubleCrossAlt, CALL) \
  X(FollowCurveVec3, GK_HASH_FollowCurveVec3, JOB) \
  X(FollowCurveVec2, GK_HASH_FollowCurveVec2, JOB) \
  X(CullAndBatchInstances, GK_HASH_CullAndBatchInstances, JOB) \
  X(ShapedEase, GK_HASH_ShapedEase, CALL) \
  X(PointLineDistance, GK_HASH_PointLineDistance, CALL) \
  X(ValueFalloff, GK_HASH_ValueFalloff, CALL) \
  X(ExtractLightData, GK_HASH_ExtractLightData, JOB) \
  X(ThresholdedRatioAlt, GK_HASH_ThresholdedRatioAlt, CALL) \
  X(ConstrainToAxes, GK_HASH_ConstrainToAxes, CALL) \
  X(RadixSortKeys, GK_HASH_RadixSortKeys, JOB) \
  X(ComponentProduct, GK_HASH_ComponentProduct, CALL) \
  X(BallisticPosition, GK_HASH_BallisticPosition, CALL) \
  X(AimRotationAndScale, GK_HASH_AimRotationAndScale, CALL) \
  X(QuatAngleDegrees, GK_HASH_QuatAngleDegrees, CALL) \
  X(GetFloatControlWord, GK_HASH_GetFloatControlWord, CALL) \
  X(OffsetPose, GK_HASH_OffsetPose, CALL)

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // GAMEKERNELS_ENTRY_TABLE_H
