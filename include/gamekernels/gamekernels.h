// gamekernels: the library's boundary with the engine, for C11 and C++17.
//
// This is the one home of every record and job block layout, the engine
// services, the contract numbers and the version; the C++ headers next to it
// (types.h, records.h, engine.h, entries.h) are aliases over these types.
// Bindings (C#, Rust, Python) are best generated from this file.
//
// Every layout below is fixed: the offsets are checked where each record is
// declared and must not change. All integers are little-endian; pointers are
// 64-bit; floats are IEEE single precision. Array views name the element type
// they hold; the library reads through the views of its inputs and writes
// only through those of its outputs.
//
// Load protocol, in short (README "Integrating the library" has the detail):
//   1. load the library by path (dlopen / LoadLibraryA);
//   2. look up GK_INITIALIZE_EXPORT and call it once, on one thread, with a
//      GK_SymbolResolver that answers the eleven GK_SERVICE_NAME_* names;
//   3. look up each entry by its hash (GK_HASH_<Name>) and call it as its
//      GK_<Name>Fn type, from any thread.
#ifndef GAMEKERNELS_H
#define GAMEKERNELS_H

#include <stddef.h>
#include <stdint.h>

#include "gamekernels/version.h"

#ifdef __cplusplus
#define GK_STATIC_ASSERT(condition, message) static_assert(condition, message)
#define GK_ALIGNOF(Type) alignof(Type)
#else
#define GK_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#define GK_ALIGNOF(Type) _Alignof(Type)
#endif
#define GK_OFFSET(Type, field, offset) \
  GK_STATIC_ASSERT(offsetof(Type, field) == (offset), #Type "." #field " sits at byte " #offset)
#define GK_SIZE(Type, size) GK_STATIC_ASSERT(sizeof(Type) == (size), #Type " is " #size " bytes")
#define GK_ALIGN(Type, alignment) \
  GK_STATIC_ASSERT(GK_ALIGNOF(Type) == (alignment), #Type " is " #alignment "-byte aligned")

// ---------------------------------------------------------------------------
// Array views

#ifdef __cplusplus
namespace gk {
// The typed form of an array view for C++ callers; same 16 bytes as every
// GK_*View below (checked there).
template <class T>
struct ArrayView {
  T* data;
  int32_t count;
  uint32_t unused;
};
}  // namespace gk
// In C++ a view member is the typed gk::ArrayView<T> (const where the
// library only reads); in C it is the view struct of its element type.
#define GK_VIEW(CView, T) ::gk::ArrayView<T>
#define GK_VIEW_MATCHES_CXX(CView, T)                                          \
  && sizeof(::gk::ArrayView<T>) == sizeof(CView) &&                            \
      offsetof(::gk::ArrayView<T>, count) == offsetof(CView, count) &&         \
      offsetof(::gk::ArrayView<T>, unused) == offsetof(CView, unused)
extern "C" {
#else
#define GK_VIEW(CView, T) CView
#define GK_VIEW_MATCHES_CXX(CView, T)
#endif

// The 16-byte array descriptor inside job blocks: pointer to element 0, a
// signed element count, and four bytes the library never reads. A job reads
// the count only where its block says so.
#define GK_DECLARE_VIEW(CView, T)                                                     \
  typedef struct CView {                                                              \
    T* data;                                                                          \
    int32_t count;                                                                    \
    uint32_t unused;                                                                  \
  } CView;                                                                            \
  GK_STATIC_ASSERT(sizeof(CView) == 16 && offsetof(CView, data) == 0 &&               \
                       offsetof(CView, count) == 8 && offsetof(CView, unused) == 12 \
                       GK_VIEW_MATCHES_CXX(CView, T),                                 \
                   #CView " is a 16-byte array view")

// ---------------------------------------------------------------------------
// Value types

typedef struct GK_Vec2 {
  float x, y;
} GK_Vec2;
GK_OFFSET(GK_Vec2, x, 0);
GK_OFFSET(GK_Vec2, y, 4);
GK_SIZE(GK_Vec2, 8);
GK_ALIGN(GK_Vec2, 4);

// Three packed floats, 4-byte aligned: arrays of GK_Vec3 have a stride of 12.
typedef struct GK_Vec3 {
  float x, y, z;
} GK_Vec3;
GK_OFFSET(GK_Vec3, x, 0);
GK_OFFSET(GK_Vec3, y, 4);
GK_OFFSET(GK_Vec3, z, 8);
GK_SIZE(GK_Vec3, 12);
GK_ALIGN(GK_Vec3, 4);

typedef struct GK_Vec4 {
  float x, y, z, w;
} GK_Vec4;
GK_OFFSET(GK_Vec4, x, 0);
GK_OFFSET(GK_Vec4, y, 4);
GK_OFFSET(GK_Vec4, z, 8);
GK_OFFSET(GK_Vec4, w, 12);
GK_SIZE(GK_Vec4, 16);
GK_ALIGN(GK_Vec4, 4);

// Rotation quaternion with w the scalar part; identity is (0, 0, 0, 1).
// Products follow the Hamilton convention: rotating by a x b applies b first.
typedef struct GK_Quat {
  float x, y, z, w;
} GK_Quat;
GK_OFFSET(GK_Quat, x, 0);
GK_OFFSET(GK_Quat, y, 4);
GK_OFFSET(GK_Quat, z, 8);
GK_OFFSET(GK_Quat, w, 12);
GK_SIZE(GK_Quat, 16);
GK_ALIGN(GK_Quat, 4);

// Four columns; a point p maps to p.x c0 + p.y c1 + p.z c2 + c3.
typedef struct GK_Mat4 {
  GK_Vec4 c0, c1, c2, c3;
} GK_Mat4;
GK_OFFSET(GK_Mat4, c0, 0);
GK_OFFSET(GK_Mat4, c1, 16);
GK_OFFSET(GK_Mat4, c2, 32);
GK_OFFSET(GK_Mat4, c3, 48);
GK_SIZE(GK_Mat4, 64);
GK_ALIGN(GK_Mat4, 4);

// A position immediately followed by a rotation: 28 bytes, 4-byte aligned.
typedef struct GK_Pose {
  GK_Vec3 position;
  GK_Quat rotation;
} GK_Pose;
GK_OFFSET(GK_Pose, position, 0);
GK_OFFSET(GK_Pose, rotation, 12);
GK_SIZE(GK_Pose, 28);
GK_ALIGN(GK_Pose, 4);

// The engine's range descriptor handed to every job. The library reads only
// the fixed-range table (pairs of int32 begin, end per job index) at byte 16,
// and only in the transform job's fixed-range mode; the rest is the engine's.
typedef struct GK_WorkRanges {
  uint8_t engineOwned[16];
  const int32_t* fixedRanges;
} GK_WorkRanges;
GK_OFFSET(GK_WorkRanges, engineOwned, 0);
GK_OFFSET(GK_WorkRanges, fixedRanges, 16);
GK_SIZE(GK_WorkRanges, 24);

// The engine's 16-byte handle of one transform; its contents are the engine's.
typedef struct GK_TransformAccess {
  uint8_t engineOwned[16];
} GK_TransformAccess;
GK_OFFSET(GK_TransformAccess, engineOwned, 0);
GK_SIZE(GK_TransformAccess, 16);

typedef uint64_t GK_TransformArrayHandle;

// ---------------------------------------------------------------------------
// Shared records

// Output of the transform job: the bounding sphere of an instance.
typedef struct GK_InstanceBounds {
  GK_Vec3 centre;
  float radius;
} GK_InstanceBounds;
GK_OFFSET(GK_InstanceBounds, centre, 0);
GK_OFFSET(GK_InstanceBounds, radius, 12);
GK_SIZE(GK_InstanceBounds, 16);

// Per-instance distance limits of the culling job.
typedef struct GK_FadeRange {
  float cullDistance;  // world units
  float fadeStart;     // fraction of the limit where fading begins
} GK_FadeRange;
GK_OFFSET(GK_FadeRange, cullDistance, 0);
GK_OFFSET(GK_FadeRange, fadeStart, 4);
GK_SIZE(GK_FadeRange, 8);

typedef struct GK_LayerRecord {
  uint8_t layer;  // tested as bit (layer mod 32) of the layer mask
  uint8_t unused[3];
} GK_LayerRecord;
GK_OFFSET(GK_LayerRecord, layer, 0);
GK_OFFSET(GK_LayerRecord, unused, 1);
GK_SIZE(GK_LayerRecord, 4);

// One kept instance as the renderer reads it: the basis columns (x, y, z)
// with the instance vector spread over their w, then fade, the two
// parameters and the vector's w.
typedef struct GK_PackedInstance {
  GK_Vec4 column0;  // basis column 0 x, y, z; vector x
  GK_Vec4 column1;  // basis column 1 x, y, z; vector y
  GK_Vec4 column2;  // basis column 2 x, y, z; vector z
  float fade;       // distance fade times opacity, in [0, 1] for opacities in [0, 1]
  GK_Vec2 params;
  float vectorW;
} GK_PackedInstance;
GK_OFFSET(GK_PackedInstance, column0, 0);
GK_OFFSET(GK_PackedInstance, column1, 16);
GK_OFFSET(GK_PackedInstance, column2, 32);
GK_OFFSET(GK_PackedInstance, fade, 48);
GK_OFFSET(GK_PackedInstance, params, 52);
GK_OFFSET(GK_PackedInstance, vectorW, 60);
GK_SIZE(GK_PackedInstance, 64);

// A contiguous run [batchStart, batchEnd) of at most GK_MAX_BATCH_INSTANCES
// kept instances.
typedef struct GK_InstanceBatch {
  int32_t batchStart;
  int32_t batchEnd;
} GK_InstanceBatch;
GK_OFFSET(GK_InstanceBatch, batchStart, 0);
GK_OFFSET(GK_InstanceBatch, batchEnd, 4);
GK_SIZE(GK_InstanceBatch, 8);

// One light as game code stores it: 29 little-endian 32-bit words, packed at a
// stride of 116 bytes. The library reads type, direction, position, range and
// spotAngle; every other word belongs to game code and is carried unchanged.
typedef struct GK_LightRecord {
  int32_t type;             // GK_LIGHT_TYPE_SPOT: a cone; any other value: a sphere of radius `range`
  uint32_t gameWords1[16];  // words 1-16
  GK_Vec3 direction;        // world-space cone axis from the apex into the cone, unit length
  uint32_t gameWord20;      // word 20
  GK_Vec3 position;         // world-space position; the apex of a spot cone
  uint32_t gameWord24;      // word 24
  float range;              // radius of influence, world units
  float spotAngle;          // full opening angle of the spot cone, degrees
  uint32_t gameWords27[2];  // words 27-28
} GK_LightRecord;
GK_OFFSET(GK_LightRecord, type, 0);
GK_OFFSET(GK_LightRecord, gameWords1, 4);
GK_OFFSET(GK_LightRecord, direction, 68);
GK_OFFSET(GK_LightRecord, gameWord20, 80);
GK_OFFSET(GK_LightRecord, position, 84);
GK_OFFSET(GK_LightRecord, gameWord24, 96);
GK_OFFSET(GK_LightRecord, range, 100);
GK_OFFSET(GK_LightRecord, spotAngle, 104);
GK_OFFSET(GK_LightRecord, gameWords27, 108);
GK_SIZE(GK_LightRecord, 116);
GK_ALIGN(GK_LightRecord, 4);

// The light index range of one depth slice; an empty slice holds
// GK_DEPTH_BIN_EMPTY in both fields. Lights inside [firstLight, lastLight]
// need not all reach it.
typedef struct GK_DepthBin {
  uint16_t firstLight;
  uint16_t lastLight;
} GK_DepthBin;
GK_OFFSET(GK_DepthBin, firstLight, 0);
GK_OFFSET(GK_DepthBin, lastLight, 2);
GK_SIZE(GK_DepthBin, 4);

// A view-depth interval (min, max), both >= 0, in view-space units.
typedef struct GK_DepthPair {
  float min;
  float max;
} GK_DepthPair;
GK_OFFSET(GK_DepthPair, min, 0);
GK_OFFSET(GK_DepthPair, max, 4);
GK_SIZE(GK_DepthPair, 8);

// One view struct per element type.
GK_DECLARE_VIEW(GK_UInt8View, uint8_t);
GK_DECLARE_VIEW(GK_Int32View, int32_t);
GK_DECLARE_VIEW(GK_UInt32View, uint32_t);
GK_DECLARE_VIEW(GK_UInt64View, uint64_t);
GK_DECLARE_VIEW(GK_FloatView, float);
GK_DECLARE_VIEW(GK_Vec2View, GK_Vec2);
GK_DECLARE_VIEW(GK_Vec3View, GK_Vec3);
GK_DECLARE_VIEW(GK_Vec4View, GK_Vec4);
GK_DECLARE_VIEW(GK_QuatView, GK_Quat);
GK_DECLARE_VIEW(GK_Mat4View, GK_Mat4);
GK_DECLARE_VIEW(GK_InstanceBoundsView, GK_InstanceBounds);
GK_DECLARE_VIEW(GK_FadeRangeView, GK_FadeRange);
GK_DECLARE_VIEW(GK_LayerRecordView, GK_LayerRecord);
GK_DECLARE_VIEW(GK_PackedInstanceView, GK_PackedInstance);
GK_DECLARE_VIEW(GK_InstanceBatchView, GK_InstanceBatch);
GK_DECLARE_VIEW(GK_LightRecordView, GK_LightRecord);
GK_DECLARE_VIEW(GK_DepthBinView, GK_DepthBin);
GK_DECLARE_VIEW(GK_DepthPairView, GK_DepthPair);

// ---------------------------------------------------------------------------
// Contract numbers

enum {
  // TransformArrayInfo.rangeMode: GK_RANGE_MODE_WORK_STEALING asks
  // GetWorkStealingRange for ranges; every other value reads the job's one
  // range from WorkRanges.fixedRanges (GK_RANGE_MODE_FIXED is the one to write).
  GK_RANGE_MODE_FIXED = 0,
  GK_RANGE_MODE_WORK_STEALING = 1,
  // InstanceSyncData.matrixSources element: GK_MATRIX_SOURCE_LOCAL_TO_WORLD
  // builds the instance's matrix from the engine's local-to-world matrix;
  // every other value from the engine's rotation and the cached position
  // (GK_MATRIX_SOURCE_ROTATION is the one to write).
  GK_MATRIX_SOURCE_ROTATION = 0,
  GK_MATRIX_SOURCE_LOCAL_TO_WORLD = 1,
  // CullAndBatchInstances: most kept instances in one batch.
  GK_MAX_BATCH_INSTANCES = 250,
  // SampledCurve wrap modes outside [0, 1]; every other value clamps.
  GK_CURVE_WRAP_LOOP = 2,
  GK_CURVE_WRAP_PING_PONG = 4,
  // FollowVec4AnchoredData.anchorMode.
  GK_ANCHOR_MODE_RELATIVE = 1,  // path relative to the anchor, scaled
  GK_ANCHOR_MODE_PULL = 2,      // pulled toward the anchor
  // LightRecord.type: GK_LIGHT_TYPE_SPOT is a cone; every other value is a
  // sphere of radius `range` (GK_LIGHT_TYPE_SPHERE is the one to write).
  GK_LIGHT_TYPE_SPOT = 0,
  GK_LIGHT_TYPE_SPHERE = 1,
  // BinLightsByDepth: job index i owns the depth slices from
  // GK_DEPTH_SLICES_PER_JOB_INDEX x i on; schedule
  // ceil(slice count / GK_DEPTH_SLICES_PER_JOB_INDEX) indices.
  GK_DEPTH_SLICES_PER_JOB_INDEX = 64,
  // DepthBin of a slice that no light reaches, in both fields.
  GK_DEPTH_BIN_EMPTY = 0xFFFF,
  // BinLightsByDepth: most lights a bin can index.
  GK_MAX_BINNED_LIGHTS = 65535,
  // RadixSortKeys: its one allocation, through Malloc, released with Free
  // before the job returns.
  GK_RADIX_HISTOGRAM_BYTES = 1024,
  GK_RADIX_HISTOGRAM_ALIGNMENT = 4,
  GK_RADIX_ALLOCATOR_KIND = 2,
  // RadixSortKeys: the most stack one call takes, its own frames only (the
  // engine's Malloc and Free add theirs), for engines that run jobs on small
  // fiber stacks; every other call takes far less. Its frames touch each
  // page they open in order, so a stack that grows through a guard page
  // grows safely.
  GK_RADIX_SORT_STACK_BYTES = 30720
};

// The MXCSR value under which every result is bit-exact (round to nearest,
// all exceptions masked, no flush-to-zero, no denormals-are-zero).
#define GK_DEFAULT_MXCSR 0x1F80u

// ---------------------------------------------------------------------------
// Instance rendering jobs

// SyncInstanceTransforms. Every array is indexed by the instance (user)
// index; only the data pointers are read, never the counts.
typedef struct GK_InstanceSyncData {
  GK_VIEW(GK_Vec3View, GK_Vec3) cachedPositions;                 // last accepted position
  GK_VIEW(GK_QuatView, GK_Quat) cachedRotations;                 // last accepted rotation
  GK_VIEW(GK_Vec3View, GK_Vec3) cachedScales;                    // last accepted local scale
  GK_VIEW(GK_UInt8View, uint8_t) dirtyFlags;                     // bit 0 forces a rebuild; cleared after one
  GK_VIEW(GK_Int32View, int32_t) matrixSources;                  // GK_MATRIX_SOURCE_*
  GK_VIEW(GK_Mat4View, const GK_Mat4) offsetMatrices;            // applied on the right
  GK_VIEW(GK_Mat4View, GK_Mat4) instanceMatrices;                // M x offset matrix
  GK_VIEW(GK_Mat4View, GK_Mat4) transformMatrices;               // M with its second and third columns exchanged
  GK_VIEW(GK_InstanceBoundsView, GK_InstanceBounds) instanceBounds;
  float changeThreshold;  // squared distance, for position, rotation and scale alike
  uint32_t padding;
} GK_InstanceSyncData;
GK_OFFSET(GK_InstanceSyncData, cachedPositions, 0);
GK_OFFSET(GK_InstanceSyncData, cachedRotations, 16);
GK_OFFSET(GK_InstanceSyncData, cachedScales, 32);
GK_OFFSET(GK_InstanceSyncData, dirtyFlags, 48);
GK_OFFSET(GK_InstanceSyncData, matrixSources, 64);
GK_OFFSET(GK_InstanceSyncData, offsetMatrices, 80);
GK_OFFSET(GK_InstanceSyncData, instanceMatrices, 96);
GK_OFFSET(GK_InstanceSyncData, transformMatrices, 112);
GK_OFFSET(GK_InstanceSyncData, instanceBounds, 128);
GK_OFFSET(GK_InstanceSyncData, changeThreshold, 144);
GK_OFFSET(GK_InstanceSyncData, padding, 148);
GK_SIZE(GK_InstanceSyncData, 152);

// The transform job's second argument, filled by the engine.
typedef struct GK_TransformArrayInfo {
  GK_TransformArrayHandle handle;  // the engine's transform array handle
  int32_t rangeMode;               // GK_RANGE_MODE_WORK_STEALING or GK_RANGE_MODE_FIXED
  uint32_t padding;
} GK_TransformArrayInfo;
GK_OFFSET(GK_TransformArrayInfo, handle, 0);
GK_OFFSET(GK_TransformArrayInfo, rangeMode, 8);
GK_OFFSET(GK_TransformArrayInfo, padding, 12);
GK_SIZE(GK_TransformArrayInfo, 16);

// CullAndBatchInstances. Per-instance arrays are indexed by the candidate's
// instance index, outputs by output position; counts are never read.
typedef struct GK_InstanceCullData {
  GK_VIEW(GK_Mat4View, const GK_Mat4) sourceMatrices;  // copied whole to visibleMatrices
  GK_VIEW(GK_Mat4View, const GK_Mat4) basisMatrices;   // x, y, z of the first three columns
  uint8_t reserved32[16];
  GK_VIEW(GK_FadeRangeView, const GK_FadeRange) fadeRanges;
  GK_VIEW(GK_Vec2View, const GK_Vec2) instanceParams;
  GK_VIEW(GK_Vec4View, const GK_Vec4) instanceVectors;
  GK_VIEW(GK_LayerRecordView, const GK_LayerRecord) layerRecords;
  uint8_t reserved112[16];
  GK_VIEW(GK_FloatView, const float) opacities;
  GK_VIEW(GK_Vec4View, const GK_Vec4) boundingSpheres;  // centre x, y, z; radius w
  GK_Vec3 cameraPosition;
  uint8_t reserved172[12];
  uint32_t layerMask;  // bit k set: layer k is visible
  uint32_t padding;
  GK_VIEW(GK_Int32View, const int32_t) candidateIndices;
  int32_t candidateCount;
  float maxDistance;  // global limit; NaN means none
  GK_VIEW(GK_Mat4View, GK_Mat4) visibleMatrices;
  GK_VIEW(GK_PackedInstanceView, GK_PackedInstance) visibleInstances;
  GK_VIEW(GK_InstanceBatchView, GK_InstanceBatch) batches;
  int32_t* batchCount;
} GK_InstanceCullData;
GK_OFFSET(GK_InstanceCullData, sourceMatrices, 0);
GK_OFFSET(GK_InstanceCullData, basisMatrices, 16);
GK_OFFSET(GK_InstanceCullData, reserved32, 32);
GK_OFFSET(GK_InstanceCullData, fadeRanges, 48);
GK_OFFSET(GK_InstanceCullData, instanceParams, 64);
GK_OFFSET(GK_InstanceCullData, instanceVectors, 80);
GK_OFFSET(GK_InstanceCullData, layerRecords, 96);
GK_OFFSET(GK_InstanceCullData, reserved112, 112);
GK_OFFSET(GK_InstanceCullData, opacities, 128);
GK_OFFSET(GK_InstanceCullData, boundingSpheres, 144);
GK_OFFSET(GK_InstanceCullData, cameraPosition, 160);
GK_OFFSET(GK_InstanceCullData, reserved172, 172);
GK_OFFSET(GK_InstanceCullData, layerMask, 184);
GK_OFFSET(GK_InstanceCullData, padding, 188);
GK_OFFSET(GK_InstanceCullData, candidateIndices, 192);
GK_OFFSET(GK_InstanceCullData, candidateCount, 208);
GK_OFFSET(GK_InstanceCullData, maxDistance, 212);
GK_OFFSET(GK_InstanceCullData, visibleMatrices, 216);
GK_OFFSET(GK_InstanceCullData, visibleInstances, 232);
GK_OFFSET(GK_InstanceCullData, batches, 248);
GK_OFFSET(GK_InstanceCullData, batchCount, 264);
GK_SIZE(GK_InstanceCullData, 272);

// RadixSortKeys. Both arrays are double-length: data in [0, n), the
// ping-pong half in [n, 2n). n = sortOrder.count >> 1; sortKeys.count is
// not read, nor is anything in sortOrder on entry. On return the first
// halves hold the keys in ascending unsigned order with their source
// positions (equal keys keep their input order), the second halves the
// same ordered by the low three bytes only. Both arrays need only 4-byte
// alignment.
typedef struct GK_RadixSortData {
  GK_VIEW(GK_UInt32View, uint32_t) sortKeys;
  GK_VIEW(GK_Int32View, int32_t) sortOrder;  // receives the source position of each sorted key
} GK_RadixSortData;
GK_OFFSET(GK_RadixSortData, sortKeys, 0);
GK_OFFSET(GK_RadixSortData, sortOrder, 16);
GK_SIZE(GK_RadixSortData, 32);

// ScatterByIndex: scatterTarget[scatterIndices[i]] = scatterSource[i], for
// 8-byte elements copied bit for bit. Counts are not read.
typedef struct GK_ScatterData {
  GK_VIEW(GK_Int32View, const int32_t) scatterIndices;
  GK_VIEW(GK_UInt64View, const uint64_t) scatterSource;
  GK_VIEW(GK_UInt64View, uint64_t) scatterTarget;
} GK_ScatterData;
GK_OFFSET(GK_ScatterData, scatterIndices, 0);
GK_OFFSET(GK_ScatterData, scatterSource, 16);
GK_OFFSET(GK_ScatterData, scatterTarget, 32);
GK_SIZE(GK_ScatterData, 48);

// ---------------------------------------------------------------------------
// Keyframe curves and curve followers

// A curve baked into evenly spaced samples: sample k stands for
// t = k / (count - 1). At least one sample; an empty view (count below 1,
// say for a curve not set yet) reads nothing and samples as 0: a follower
// on it aims at the start of its path, `from`.
typedef struct GK_SampledCurve {
  GK_VIEW(GK_FloatView, const float) samples;
  int32_t preWrap;   // GK_CURVE_WRAP_* used when t < 0
  int32_t postWrap;  // GK_CURVE_WRAP_* used when t > 1
} GK_SampledCurve;
GK_OFFSET(GK_SampledCurve, samples, 0);
GK_OFFSET(GK_SampledCurve, preWrap, 16);
GK_OFFSET(GK_SampledCurve, postWrap, 20);
GK_SIZE(GK_SampledCurve, 24);

// The follower blocks share one field order and differ only in the
// component type (float, GK_Vec2, GK_Vec3, GK_Vec4); the anchored block adds
// two trailing fields. The result is written through `output` (exactly one
// component's bytes); `current` is never written by the job.
typedef struct GK_FollowScalarData {
  float anchor;           // not read; the anchored block holds its reference value here
  float from;
  float to;
  uint8_t progress;       // 0 to 255 along the path
  GK_SampledCurve curve;  // shapes progress into the path parameter
  float current;
  float followRate;       // fraction of the remaining distance covered per run
  float* output;
  uint8_t reserved[8];
} GK_FollowScalarData;
GK_OFFSET(GK_FollowScalarData, anchor, 0);
GK_OFFSET(GK_FollowScalarData, from, 4);
GK_OFFSET(GK_FollowScalarData, to, 8);
GK_OFFSET(GK_FollowScalarData, progress, 12);
GK_OFFSET(GK_FollowScalarData, curve, 16);
GK_OFFSET(GK_FollowScalarData, current, 40);
GK_OFFSET(GK_FollowScalarData, followRate, 44);
GK_OFFSET(GK_FollowScalarData, output, 48);
GK_OFFSET(GK_FollowScalarData, reserved, 56);
GK_SIZE(GK_FollowScalarData, 64);

typedef struct GK_FollowVec2Data {
  GK_Vec2 anchor;         // not read; the anchored block holds its reference value here
  GK_Vec2 from;
  GK_Vec2 to;
  uint8_t progress;       // 0 to 255 along the path
  GK_SampledCurve curve;  // shapes progress into the path parameter
  GK_Vec2 current;
  float followRate;       // fraction of the remaining distance covered per run
  GK_Vec2* output;
  uint8_t reserved[8];
} GK_FollowVec2Data;
GK_OFFSET(GK_FollowVec2Data, anchor, 0);
GK_OFFSET(GK_FollowVec2Data, from, 8);
GK_OFFSET(GK_FollowVec2Data, to, 16);
GK_OFFSET(GK_FollowVec2Data, progress, 24);
GK_OFFSET(GK_FollowVec2Data, curve, 32);
GK_OFFSET(GK_FollowVec2Data, current, 56);
GK_OFFSET(GK_FollowVec2Data, followRate, 64);
GK_OFFSET(GK_FollowVec2Data, output, 72);
GK_OFFSET(GK_FollowVec2Data, reserved, 80);
GK_SIZE(GK_FollowVec2Data, 88);

typedef struct GK_FollowVec3Data {
  GK_Vec3 anchor;         // not read; the anchored block holds its reference value here
  GK_Vec3 from;
  GK_Vec3 to;
  uint8_t progress;       // 0 to 255 along the path
  GK_SampledCurve curve;  // shapes progress into the path parameter
  GK_Vec3 current;
  float followRate;       // fraction of the remaining distance covered per run
  GK_Vec3* output;
  uint8_t reserved[8];
} GK_FollowVec3Data;
GK_OFFSET(GK_FollowVec3Data, anchor, 0);
GK_OFFSET(GK_FollowVec3Data, from, 12);
GK_OFFSET(GK_FollowVec3Data, to, 24);
GK_OFFSET(GK_FollowVec3Data, progress, 36);
GK_OFFSET(GK_FollowVec3Data, curve, 40);
GK_OFFSET(GK_FollowVec3Data, current, 64);
GK_OFFSET(GK_FollowVec3Data, followRate, 76);
GK_OFFSET(GK_FollowVec3Data, output, 80);
GK_OFFSET(GK_FollowVec3Data, reserved, 88);
GK_SIZE(GK_FollowVec3Data, 96);

typedef struct GK_FollowVec4Data {
  GK_Vec4 anchor;         // not read; the anchored block holds its reference value here
  GK_Vec4 from;
  GK_Vec4 to;
  uint8_t progress;       // 0 to 255 along the path
  GK_SampledCurve curve;  // shapes progress into the path parameter
  GK_Vec4 current;
  float followRate;       // fraction of the remaining distance covered per run
  GK_Vec4* output;
  uint8_t reserved[8];
} GK_FollowVec4Data;
GK_OFFSET(GK_FollowVec4Data, anchor, 0);
GK_OFFSET(GK_FollowVec4Data, from, 16);
GK_OFFSET(GK_FollowVec4Data, to, 32);
GK_OFFSET(GK_FollowVec4Data, progress, 48);
GK_OFFSET(GK_FollowVec4Data, curve, 56);
GK_OFFSET(GK_FollowVec4Data, current, 80);
GK_OFFSET(GK_FollowVec4Data, followRate, 96);
GK_OFFSET(GK_FollowVec4Data, output, 104);
GK_OFFSET(GK_FollowVec4Data, reserved, 112);
GK_SIZE(GK_FollowVec4Data, 120);

typedef struct GK_FollowVec4AnchoredData {
  GK_Vec4 anchor;         // reference point for anchorMode
  GK_Vec4 from;
  GK_Vec4 to;
  uint8_t progress;       // 0 to 255 along the path
  GK_SampledCurve curve;  // shapes progress into the path parameter
  GK_Vec4 current;
  float followRate;       // fraction of the remaining distance covered per run
  GK_Vec4* output;
  uint8_t reserved[8];
  uint8_t anchorMode;     // GK_ANCHOR_MODE_RELATIVE or GK_ANCHOR_MODE_PULL
  float anchorFactor;
} GK_FollowVec4AnchoredData;
GK_OFFSET(GK_FollowVec4AnchoredData, anchor, 0);
GK_OFFSET(GK_FollowVec4AnchoredData, from, 16);
GK_OFFSET(GK_FollowVec4AnchoredData, to, 32);
GK_OFFSET(GK_FollowVec4AnchoredData, progress, 48);
GK_OFFSET(GK_FollowVec4AnchoredData, curve, 56);
GK_OFFSET(GK_FollowVec4AnchoredData, current, 80);
GK_OFFSET(GK_FollowVec4AnchoredData, followRate, 96);
GK_OFFSET(GK_FollowVec4AnchoredData, output, 104);
GK_OFFSET(GK_FollowVec4AnchoredData, reserved, 112);
GK_OFFSET(GK_FollowVec4AnchoredData, anchorMode, 120);
GK_OFFSET(GK_FollowVec4AnchoredData, anchorFactor, 124);
GK_SIZE(GK_FollowVec4AnchoredData, 128);

// ---------------------------------------------------------------------------
// Light clustering jobs

// ExtractLightData: one index per light; element i of every output array is
// written from lights[i]. Counts are not read.
typedef struct GK_LightExtractData {
  GK_VIEW(GK_LightRecordView, const GK_LightRecord) lights;
  GK_VIEW(GK_Int32View, int32_t) types;
  GK_VIEW(GK_FloatView, float) ranges;
  GK_VIEW(GK_Vec3View, GK_Vec3) directions;
  GK_VIEW(GK_Vec3View, GK_Vec3) positions;
  GK_VIEW(GK_FloatView, float) coneRadii;  // tan(spotAngle / 2) x range
} GK_LightExtractData;
GK_OFFSET(GK_LightExtractData, lights, 0);
GK_OFFSET(GK_LightExtractData, types, 16);
GK_OFFSET(GK_LightExtractData, ranges, 32);
GK_OFFSET(GK_LightExtractData, directions, 48);
GK_OFFSET(GK_LightExtractData, positions, 64);
GK_OFFSET(GK_LightExtractData, coneRadii, 80);
GK_SIZE(GK_LightExtractData, 96);

// ScatterLightRecords: destination[destinationIndices[i]] = source[i]. The
// indices must be distinct; source and destination must not overlap.
typedef struct GK_LightScatterData {
  GK_VIEW(GK_Int32View, const int32_t) destinationIndices;
  GK_VIEW(GK_LightRecordView, const GK_LightRecord) source;
  GK_VIEW(GK_LightRecordView, GK_LightRecord) destination;
} GK_LightScatterData;
GK_OFFSET(GK_LightScatterData, destinationIndices, 0);
GK_OFFSET(GK_LightScatterData, source, 16);
GK_OFFSET(GK_LightScatterData, destination, 32);
GK_SIZE(GK_LightScatterData, 48);

// ComputeLightDepthBounds: one index per light.
typedef struct GK_LightBoundsData {
  GK_Mat4 worldToView;  // view depth of a world point is -(worldToView p).z
  GK_VIEW(GK_LightRecordView, const GK_LightRecord) lights;
  GK_VIEW(GK_DepthPairView, GK_DepthPair) depthBounds;  // written: (min, max), never negative or NaN
  GK_VIEW(GK_FloatView, float) depthMidpoints;          // written: (max + min) x 0.5
} GK_LightBoundsData;
GK_OFFSET(GK_LightBoundsData, worldToView, 0);
GK_OFFSET(GK_LightBoundsData, lights, 64);
GK_OFFSET(GK_LightBoundsData, depthBounds, 80);
GK_OFFSET(GK_LightBoundsData, depthMidpoints, 96);
GK_SIZE(GK_LightBoundsData, 112);

// BinLightsByDepth: job index i owns GK_DEPTH_SLICES_PER_JOB_INDEX slices
// from GK_DEPTH_SLICES_PER_JOB_INDEX x i on. Slice of depth d:
// trunc(sqrt(d) x sliceScale) - sliceBias. At most GK_MAX_BINNED_LIGHTS lights.
typedef struct GK_LightBinData {
  GK_VIEW(GK_DepthBinView, GK_DepthBin) bins;                 // count: number of slices
  GK_VIEW(GK_DepthPairView, const GK_DepthPair) depthBounds;  // count: number of lights
  int32_t sliceBias;
  float sliceScale;
} GK_LightBinData;
GK_OFFSET(GK_LightBinData, bins, 0);
GK_OFFSET(GK_LightBinData, depthBounds, 16);
GK_OFFSET(GK_LightBinData, sliceBias, 32);
GK_OFFSET(GK_LightBinData, sliceScale, 36);
GK_SIZE(GK_LightBinData, 40);

// BuildStripLightMasks: one index per strip. Strip m ORs its light bits into
// the words from masks[(maskStrideBits x m) / 32] on; bit b of word w is light
// 32w + b. Strips own disjoint words when maskStrideBits is a multiple of 32
// of at least 32 x ceil(lightCount / 32).
typedef struct GK_StripMaskData {
  float stripScale;           // half a strip's width in u (-1..+1 across the rectangle)
  GK_Vec3 eyePosition;        // every strip plane passes through it
  GK_Vec3 planeCenterOffset;  // eye to the centre of the image rectangle
  GK_Vec3 stripAxis;          // half-extent across which the strips are laid
  GK_Vec3 crossAxis;          // half-extent along the strips
  uint32_t unused52;
  GK_VIEW(GK_Int32View, const int32_t) types;  // count: lightCount
  GK_VIEW(GK_FloatView, const float) ranges;
  GK_VIEW(GK_Vec3View, const GK_Vec3) directions;
  GK_VIEW(GK_Vec3View, const GK_Vec3) positions;
  GK_VIEW(GK_FloatView, const float) coneRadii;
  int32_t maskStrideBits;
  uint32_t unused140;
  GK_VIEW(GK_UInt32View, uint32_t) masks;  // only the data pointer is read
} GK_StripMaskData;
GK_OFFSET(GK_StripMaskData, stripScale, 0);
GK_OFFSET(GK_StripMaskData, eyePosition, 4);
GK_OFFSET(GK_StripMaskData, planeCenterOffset, 16);
GK_OFFSET(GK_StripMaskData, stripAxis, 28);
GK_OFFSET(GK_StripMaskData, crossAxis, 40);
GK_OFFSET(GK_StripMaskData, unused52, 52);
GK_OFFSET(GK_StripMaskData, types, 56);
GK_OFFSET(GK_StripMaskData, ranges, 72);
GK_OFFSET(GK_StripMaskData, directions, 88);
GK_OFFSET(GK_StripMaskData, positions, 104);
GK_OFFSET(GK_StripMaskData, coneRadii, 120);
GK_OFFSET(GK_StripMaskData, maskStrideBits, 136);
GK_OFFSET(GK_StripMaskData, unused140, 140);
GK_OFFSET(GK_StripMaskData, masks, 144);
GK_SIZE(GK_StripMaskData, 160);

// CombineLightMasks: one index per tile row. Tile (r, c) gets row mask r AND
// column mask c at words (r x columnCount + c) x wordsPerMask onward.
typedef struct GK_TileMaskData {
  int32_t columnCount;
  uint32_t unused4;
  int32_t wordsPerMask;
  uint32_t unused12;
  GK_VIEW(GK_UInt32View, const uint32_t) rowMasks;  // only the data pointers are read
  GK_VIEW(GK_UInt32View, const uint32_t) columnMasks;
  GK_VIEW(GK_UInt32View, uint32_t) tileMasks;
} GK_TileMaskData;
GK_OFFSET(GK_TileMaskData, columnCount, 0);
GK_OFFSET(GK_TileMaskData, unused4, 4);
GK_OFFSET(GK_TileMaskData, wordsPerMask, 8);
GK_OFFSET(GK_TileMaskData, unused12, 12);
GK_OFFSET(GK_TileMaskData, rowMasks, 16);
GK_OFFSET(GK_TileMaskData, columnMasks, 32);
GK_OFFSET(GK_TileMaskData, tileMasks, 48);
GK_SIZE(GK_TileMaskData, 64);

// ---------------------------------------------------------------------------
// Engine services

// Takes a NUL-terminated ASCII name, returns the engine function of that
// name. Called only while the initialize export runs. A null answer is
// stored as it is and matters only when a routine uses that service.
typedef void* (*GK_SymbolResolver)(const char* name);

// Never called by any routine.
typedef void (*GK_AbortFn)(void);
// Low 8 bits of the result non-zero: [*begin, *end) was written; zero: no
// work left. Called concurrently by workers, each with its own job index.
typedef uint8_t (*GK_GetWorkStealingRangeFn)(GK_WorkRanges* ranges, int32_t jobIndex, int32_t* begin,
                                             int32_t* end);
// Sorted position to the caller's own (user) index.
typedef const int32_t* (*GK_GetSortedToUserIndexFn)(GK_TransformArrayHandle handle);
// The transform array's access records in sorted order.
typedef const GK_TransformAccess* (*GK_GetSortedTransformAccessFn)(GK_TransformArrayHandle handle);
typedef void (*GK_GetPositionFn)(const GK_TransformAccess* access, GK_Vec3* out);
typedef void (*GK_GetRotationFn)(const GK_TransformAccess* access, GK_Quat* out);
typedef void (*GK_GetLocalScaleFn)(const GK_TransformAccess* access, GK_Vec3* out);
typedef void (*GK_GetLocalToWorldMatrixFn)(const GK_TransformAccess* access, GK_Mat4* out);
// Writes the spherical interpolation of two unit vectors at t.
typedef void (*GK_SlerpVectorsFn)(const GK_Vec3* a, const GK_Vec3* b, float t, GK_Vec3* out);
// Releases a Malloc block of that kind.
typedef void (*GK_FreeFn)(void* block, int32_t kind);
// A block of `size` bytes, or null when there is none to give
// (RadixSortKeys then keeps that histogram on its stack too).
typedef void* (*GK_MallocFn)(uint64_t size, int32_t alignment, int32_t kind);

// The names the resolver is asked for.
#define GK_SERVICE_NAME_ABORT "kernels_abort"
#define GK_SERVICE_NAME_GET_WORK_STEALING_RANGE "Engine.Jobs::GetWorkStealingRange"
#define GK_SERVICE_NAME_GET_SORTED_TO_USER_INDEX "Engine.TransformArray::GetSortedToUserIndex"
#define GK_SERVICE_NAME_GET_SORTED_TRANSFORM_ACCESS "Engine.TransformArray::GetSortedTransformAccess"
#define GK_SERVICE_NAME_GET_POSITION "Engine.TransformAccess::GetPosition"
#define GK_SERVICE_NAME_GET_ROTATION "Engine.TransformAccess::GetRotation"
#define GK_SERVICE_NAME_GET_LOCAL_SCALE "Engine.TransformAccess::GetLocalScale"
#define GK_SERVICE_NAME_GET_LOCAL_TO_WORLD_MATRIX "Engine.TransformAccess::GetLocalToWorldMatrix"
#define GK_SERVICE_NAME_SLERP_VECTORS "Engine.Vector3::SlerpVectors"
#define GK_SERVICE_NAME_FREE "Engine.Memory::Free"
#define GK_SERVICE_NAME_MALLOC "Engine.Memory::Malloc"

// The eleven services in the order the resolver is asked for them:
// X(service, resolved name, function type).
#define GK_ENGINE_SERVICES(X)                                                      \
  X(Abort, GK_SERVICE_NAME_ABORT, GK_AbortFn)                                      \
  X(GetWorkStealingRange, GK_SERVICE_NAME_GET_WORK_STEALING_RANGE, GK_GetWorkStealingRangeFn) \
  X(GetSortedToUserIndex, GK_SERVICE_NAME_GET_SORTED_TO_USER_INDEX, GK_GetSortedToUserIndexFn) \
  X(GetSortedTransformAccess, GK_SERVICE_NAME_GET_SORTED_TRANSFORM_ACCESS, GK_GetSortedTransformAccessFn) \
  X(GetPosition, GK_SERVICE_NAME_GET_POSITION, GK_GetPositionFn)                  \
  X(GetRotation, GK_SERVICE_NAME_GET_ROTATION, GK_GetRotationFn)                  \
  X(GetLocalScale, GK_SERVICE_NAME_GET_LOCAL_SCALE, GK_GetLocalScaleFn)            \
  X(GetLocalToWorldMatrix, GK_SERVICE_NAME_GET_LOCAL_TO_WORLD_MATRIX, GK_GetLocalToWorldMatrixFn) \
  X(SlerpVectors, GK_SERVICE_NAME_SLERP_VECTORS, GK_SlerpVectorsFn)                \
  X(Free, GK_SERVICE_NAME_FREE, GK_FreeFn)                                         \
  X(Malloc, GK_SERVICE_NAME_MALLOC, GK_MallocFn)
#define GK_ENGINE_SERVICE_COUNT 11

// ---------------------------------------------------------------------------
// Loading

// Export name of the loader; each routine's externals and statics routines
// are exported as "<loader>.externals.<hash>_x64_sse2" and so on.
#define GK_INITIALIZE_EXPORT "kernels.initialize"

// The initialize export: called once, on one thread, before any entry.
typedef void (*GK_InitializeFn)(GK_SymbolResolver resolver);

#ifdef __cplusplus
}  // extern "C"
#endif

// The 61 entries: GK_HASH_<Name>, the export name of each, and GK_<Name>Fn,
// the type to call it as.
#include "gamekernels/entry_table.h"

#endif  // GAMEKERNELS_H
