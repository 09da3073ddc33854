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

// ---------------------------------------------------------------------------
// Instance rendering jobs

// Output of the transform job: the bounding sphere of an instance.
struct InstanceBounds {
  Vec3 centre;
  float radius;
};
static_assert(offsetof(InstanceBounds, centre) == 0);
static_assert(offsetof(InstanceBounds, radius) == 12);
static_assert(sizeof(InstanceBounds) == 16);

// Where the transform job builds an instance's matrix from:
// kMatrixSourceLocalToWorld takes the engine's local-to-world matrix; every
// other value the engine's rotation and the cached position
// (kMatrixSourceRotation is the one hosts write).
enum MatrixSource : int32_t {
  kMatrixSourceRotation = 0,
  kMatrixSourceLocalToWorld = 1,
};

// SyncInstanceTransforms. Every array is indexed by the instance (user)
// index; only the data pointers are read, never the counts.
struct InstanceSyncData {
  ArrayView<Vec3> cachedPositions;      // last accepted position
  ArrayView<Quat> cachedRotations;      // last accepted rotation
  ArrayView<Vec3> cachedScales;         // last accepted local scale
  ArrayView<uint8_t> dirtyFlags;        // bit 0 forces a rebuild; cleared after one
  ArrayView<int32_t> matrixSources;     // MatrixSource
  ArrayView<const Mat4> offsetMatrices; // applied on the right
  ArrayView<Mat4> instanceMatrices;     // M x offset matrix
  ArrayView<Mat4> transformMatrices;    // M with its second and third columns exchanged
  ArrayView<InstanceBounds> instanceBounds;
  float changeThreshold;  // squared distance, for position, rotation and scale alike
  uint32_t padding;
};
static_assert(offsetof(InstanceSyncData, cachedPositions) == 0);
static_assert(offsetof(InstanceSyncData, cachedRotations) == 16);
static_assert(offsetof(InstanceSyncData, cachedScales) == 32);
static_assert(offsetof(InstanceSyncData, dirtyFlags) == 48);
static_assert(offsetof(InstanceSyncData, matrixSources) == 64);
static_assert(offsetof(InstanceSyncData, offsetMatrices) == 80);
static_assert(offsetof(InstanceSyncData, instanceMatrices) == 96);
static_assert(offsetof(InstanceSyncData, transformMatrices) == 112);
static_assert(offsetof(InstanceSyncData, instanceBounds) == 128);
static_assert(offsetof(InstanceSyncData, changeThreshold) == 144);
static_assert(offsetof(InstanceSyncData, padding) == 148);
static_assert(sizeof(InstanceSyncData) == 152);

// How the transform job finds its instances: kRangeModeWorkStealing asks
// GetWorkStealingRange; every other value reads the job's one range from the
// fixed-range table of WorkRanges (kRangeModeFixed is the one hosts write).
enum RangeMode : int32_t {
  kRangeModeFixed = 0,
  kRangeModeWorkStealing = 1,
};

// The transform job's second argument, filled by the engine.
struct TransformArrayInfo {
  uint64_t handle;    // the engine's transform array handle
  int32_t rangeMode;  // RangeMode
  uint32_t padding;
};
static_assert(offsetof(TransformArrayInfo, handle) == 0);
static_assert(offsetof(TransformArrayInfo, rangeMode) == 8);
static_assert(offsetof(TransformArrayInfo, padding) == 12);
static_assert(sizeof(TransformArrayInfo) == 16);

// Per-instance distance limits of the culling job.
struct FadeRange {
  float cullDistance;  // world units
  float fadeStart;     // fraction of the limit where fading begins
};
static_assert(offsetof(FadeRange, cullDistance) == 0);
static_assert(offsetof(FadeRange, fadeStart) == 4);
static_assert(sizeof(FadeRange) == 8);

struct LayerRecord {
  uint8_t layer;  // tested as bit (layer mod 32) of the layer mask
  uint8_t unused[3];
};
static_assert(offsetof(LayerRecord, layer) == 0);
static_assert(sizeof(LayerRecord) == 4);

// One kept instance as the renderer reads it: the basis columns (x, y, z)
// with the instance vector spread over their w, then fade, the two
// parameters and the vector's w.
struct PackedInstance {
  Vec4 column0;  // basis column 0 x, y, z; vector x
  Vec4 column1;  // basis column 1 x, y, z; vector y
  Vec4 column2;  // basis column 2 x, y, z; vector z
  float fade;    // distance fade times opacity, in [0, 1] for opacities in [0, 1]
  Vec2 params;
  float vectorW;
};
static_assert(offsetof(PackedInstance, column0) == 0);
static_assert(offsetof(PackedInstance, column1) == 16);
static_assert(offsetof(PackedInstance, column2) == 32);
static_assert(offsetof(PackedInstance, fade) == 48);
static_assert(offsetof(PackedInstance, params) == 52);
static_assert(offsetof(PackedInstance, vectorW) == 60);
static_assert(sizeof(PackedInstance) == 64);

// Kept instances per batch at most: one instanced draw call each.
inline constexpr int32_t kMaxBatchInstances = 250;

// Batches the culling job writes for `keptCount` kept instances, which is
// what its `batches` array must hold: ceil(keptCount / kMaxBatchInstances),
// 0 for none.
constexpr int32_t BatchesNeeded(int32_t keptCount) {
  return keptCount <= 0 ? 0 : (keptCount - 1) / kMaxBatchInstances + 1;
}

// A contiguous run [batchStart, batchEnd) of at most kMaxBatchInstances kept
// instances.
struct InstanceBatch {
  int32_t batchStart;
  int32_t batchEnd;
};
static_assert(offsetof(InstanceBatch, batchStart) == 0);
static_assert(offsetof(InstanceBatch, batchEnd) == 4);
static_assert(sizeof(InstanceBatch) == 8);

// CullAndBatchInstances. Per-instance arrays are indexed by the candidate's
// instance index, outputs by output position; counts are never read.
struct InstanceCullData {
  ArrayView<const Mat4> sourceMatrices;   // copied whole to visibleMatrices
  ArrayView<const Mat4> basisMatrices;    // x, y, z of the first three columns
  uint8_t reserved32[16];
  ArrayView<const FadeRange> fadeRanges;
  ArrayView<const Vec2> instanceParams;
  ArrayView<const Vec4> instanceVectors;
  ArrayView<const LayerRecord> layerRecords;
  uint8_t reserved112[16];
  ArrayView<const float> opacities;
  ArrayView<const Vec4> boundingSpheres;  // centre x, y, z; radius w
  Vec3 cameraPosition;
  uint8_t reserved172[12];
  uint32_t layerMask;  // bit k set: layer k is visible
  uint32_t padding;
  ArrayView<const int32_t> candidateIndices;
  int32_t candidateCount;
  float maxDistance;  // global limit; NaN means none
  ArrayView<Mat4> visibleMatrices;
  ArrayView<PackedInstance> visibleInstances;
  ArrayView<InstanceBatch> batches;
  int32_t* batchCount;
};
static_assert(offsetof(InstanceCullData, sourceMatrices) == 0);
static_assert(offsetof(InstanceCullData, basisMatrices) == 16);
static_assert(offsetof(InstanceCullData, reserved32) == 32);
static_assert(offsetof(InstanceCullData, fadeRanges) == 48);
static_assert(offsetof(InstanceCullData, instanceParams) == 64);
static_assert(offsetof(InstanceCullData, instanceVectors) == 80);
static_assert(offsetof(InstanceCullData, layerRecords) == 96);
static_assert(offsetof(InstanceCullData, reserved112) == 112);
static_assert(offsetof(InstanceCullData, opacities) == 128);
static_assert(offsetof(InstanceCullData, boundingSpheres) == 144);
static_assert(offsetof(InstanceCullData, cameraPosition) == 160);
static_assert(offsetof(InstanceCullData, reserved172) == 172);
static_assert(offsetof(InstanceCullData, layerMask) == 184);
static_assert(offsetof(InstanceCullData, padding) == 188);
static_assert(offsetof(InstanceCullData, candidateIndices) == 192);
static_assert(offsetof(InstanceCullData, candidateCount) == 208);
static_assert(offsetof(InstanceCullData, maxDistance) == 212);
static_assert(offsetof(InstanceCullData, visibleMatrices) == 216);
static_assert(offsetof(InstanceCullData, visibleInstances) == 232);
static_assert(offsetof(InstanceCullData, batches) == 248);
static_assert(offsetof(InstanceCullData, batchCount) == 264);
static_assert(sizeof(InstanceCullData) == 272);

// RadixSortKeys. Both arrays are double-length: data in [0, n), the
// ping-pong half in [n, 2n). n = sortOrder.count >> 1; sortKeys.count is
// not read, nor is anything in sortOrder on entry. On return the first
// halves hold the keys in ascending unsigned order with their source
// positions (equal keys keep their input order), the second halves the
// same ordered by the low three bytes only. Both arrays need only 4-byte
// alignment.
struct RadixSortData {
  ArrayView<uint32_t> sortKeys;
  ArrayView<int32_t> sortOrder;  // receives the source position of each sorted key
};
// The most stack one RadixSortKeys call takes, its own frames only (the
// engine's Malloc and Free add theirs): 30 KiB, for engines that run jobs
// on small fiber stacks. Each of its frames touches every page it opens in
// order, so a stack that grows through a guard page grows safely.
inline constexpr uint32_t kRadixSortStackBytes = 30720;

static_assert(offsetof(RadixSortData, sortKeys) == 0);
static_assert(offsetof(RadixSortData, sortOrder) == 16);
static_assert(sizeof(RadixSortData) == 32);

// ScatterByIndex: scatterTarget[scatterIndices[i]] = scatterSource[i], for
// 8-byte elements copied bit for bit. Counts are not read.
struct ScatterData {
  ArrayView<const int32_t> scatterIndices;
  ArrayView<const uint64_t> scatterSource;
  ArrayView<uint64_t> scatterTarget;
};
static_assert(offsetof(ScatterData, scatterIndices) == 0);
static_assert(offsetof(ScatterData, scatterSource) == 16);
static_assert(offsetof(ScatterData, scatterTarget) == 32);
static_assert(sizeof(ScatterData) == 48);

// ---------------------------------------------------------------------------
// Keyframe curves and curve followers

// Wrap modes of a sampled curve outside [0, 1]; every other value clamps.
enum CurveWrap : int32_t {
  kCurveWrapLoop = 2,
  kCurveWrapPingPong = 4,
};

// A curve baked into evenly spaced samples: sample k stands for
// t = k / (count - 1). At least one sample; an empty view (count below 1,
// say for a curve not set yet) reads nothing and samples as 0: a follower
// on it aims at the start of its path, `from`.
struct SampledCurve {
  ArrayView<const float> samples;
  int32_t preWrap;   // CurveWrap used when t < 0
  int32_t postWrap;  // CurveWrap used when t > 1
};
static_assert(offsetof(SampledCurve, samples) == 0);
static_assert(offsetof(SampledCurve, preWrap) == 16);
static_assert(offsetof(SampledCurve, postWrap) == 20);
static_assert(sizeof(SampledCurve) == 24);

// The follower blocks share one field order and differ only in the
// component type (float, Vec2, Vec3, Vec4); the anchored block adds two
// trailing fields. The result is written through `output` (exactly one
// component's bytes); `current` is never written by the job.
struct FollowScalarData {
  float anchor;              // not read; the anchored block holds its reference value here
  float from;
  float to;
  uint8_t progress;          // 0 to 255 along the path
  SampledCurve curve;        // shapes progress into the path parameter
  float current;
  float followRate;          // fraction of the remaining distance covered per run
  float* output;
  uint8_t reserved[8];
};
static_assert(offsetof(FollowScalarData, anchor) == 0);
static_assert(offsetof(FollowScalarData, from) == 4);
static_assert(offsetof(FollowScalarData, to) == 8);
static_assert(offsetof(FollowScalarData, progress) == 12);
static_assert(offsetof(FollowScalarData, curve) == 16);
static_assert(offsetof(FollowScalarData, current) == 40);
static_assert(offsetof(FollowScalarData, followRate) == 44);
static_assert(offsetof(FollowScalarData, output) == 48);
static_assert(offsetof(FollowScalarData, reserved) == 56);
static_assert(sizeof(FollowScalarData) == 64);

struct FollowVec2Data {
  Vec2 anchor;               // not read; the anchored block holds its reference value here
  Vec2 from;
  Vec2 to;
  uint8_t progress;          // 0 to 255 along the path
  SampledCurve curve;        // shapes progress into the path parameter
  Vec2 current;
  float followRate;          // fraction of the remaining distance covered per run
  Vec2* output;
  uint8_t reserved[8];
};
static_assert(offsetof(FollowVec2Data, anchor) == 0);
static_assert(offsetof(FollowVec2Data, from) == 8);
static_assert(offsetof(FollowVec2Data, to) == 16);
static_assert(offsetof(FollowVec2Data, progress) == 24);
static_assert(offsetof(FollowVec2Data, curve) == 32);
static_assert(offsetof(FollowVec2Data, current) == 56);
static_assert(offsetof(FollowVec2Data, followRate) == 64);
static_assert(offsetof(FollowVec2Data, output) == 72);
static_assert(offsetof(FollowVec2Data, reserved) == 80);
static_assert(sizeof(FollowVec2Data) == 88);

struct FollowVec3Data {
  Vec3 anchor;               // not read; the anchored block holds its reference value here
  Vec3 from;
  Vec3 to;
  uint8_t progress;          // 0 to 255 along the path
  SampledCurve curve;        // shapes progress into the path parameter
  Vec3 current;
  float followRate;          // fraction of the remaining distance covered per run
  Vec3* output;
  uint8_t reserved[8];
};
static_assert(offsetof(FollowVec3Data, anchor) == 0);
static_assert(offsetof(FollowVec3Data, from) == 12);
static_assert(offsetof(FollowVec3Data, to) == 24);
static_assert(offsetof(FollowVec3Data, progress) == 36);
static_assert(offsetof(FollowVec3Data, curve) == 40);
static_assert(offsetof(FollowVec3Data, current) == 64);
static_assert(offsetof(FollowVec3Data, followRate) == 76);
static_assert(offsetof(FollowVec3Data, output) == 80);
static_assert(offsetof(FollowVec3Data, reserved) == 88);
static_assert(sizeof(FollowVec3Data) == 96);

struct FollowVec4Data {
  Vec4 anchor;               // not read; the anchored block holds its reference value here
  Vec4 from;
  Vec4 to;
  uint8_t progress;          // 0 to 255 along the path
  SampledCurve curve;        // shapes progress into the path parameter
  Vec4 current;
  float followRate;          // fraction of the remaining distance covered per run
  Vec4* output;
  uint8_t reserved[8];
};
static_assert(offsetof(FollowVec4Data, anchor) == 0);
static_assert(offsetof(FollowVec4Data, from) == 16);
static_assert(offsetof(FollowVec4Data, to) == 32);
static_assert(offsetof(FollowVec4Data, progress) == 48);
static_assert(offsetof(FollowVec4Data, curve) == 56);
static_assert(offsetof(FollowVec4Data, current) == 80);
static_assert(offsetof(FollowVec4Data, followRate) == 96);
static_assert(offsetof(FollowVec4Data, output) == 104);
static_assert(offsetof(FollowVec4Data, reserved) == 112);
static_assert(sizeof(FollowVec4Data) == 120);

struct FollowVec4AnchoredData {
  Vec4 anchor;               // reference point for anchorMode
  Vec4 from;
  Vec4 to;
  uint8_t progress;          // 0 to 255 along the path
  SampledCurve curve;        // shapes progress into the path parameter
  Vec4 current;
  float followRate;          // fraction of the remaining distance covered per run
  Vec4* output;
  uint8_t reserved[8];
  uint8_t anchorMode;        // 1: path relative to the anchor, scaled; 2: pulled toward the anchor
  float anchorFactor;
};
static_assert(offsetof(FollowVec4AnchoredData, anchor) == 0);
static_assert(offsetof(FollowVec4AnchoredData, from) == 16);
static_assert(offsetof(FollowVec4AnchoredData, to) == 32);
static_assert(offsetof(FollowVec4AnchoredData, progress) == 48);
static_assert(offsetof(FollowVec4AnchoredData, curve) == 56);
static_assert(offsetof(FollowVec4AnchoredData, current) == 80);
static_assert(offsetof(FollowVec4AnchoredData, followRate) == 96);
static_assert(offsetof(FollowVec4AnchoredData, output) == 104);
static_assert(offsetof(FollowVec4AnchoredData, reserved) == 112);
static_assert(offsetof(FollowVec4AnchoredData, anchorMode) == 120);
static_assert(offsetof(FollowVec4AnchoredData, anchorFactor) == 124);
static_assert(sizeof(FollowVec4AnchoredData) == 128);

// Light clustering

// LightRecord::type: kLightTypeSpot is a cone; every other value is a sphere
// of radius `range` (kLightTypeSphere is the one hosts write).
enum LightType : int32_t {
  kLightTypeSpot = 0,
  kLightTypeSphere = 1,
};

// One light as game code stores it: 29 little-endian 32-bit words, packed at a
// stride of 116 bytes. The library reads type, direction, position, range and
// spotAngle; every other word belongs to game code and is carried unchanged.
struct LightRecord {
  int32_t type;                // LightType
  uint32_t gameWords1[16];     // words 1-16
  Vec3 direction;              // world-space cone axis from the apex into the cone, unit length
  uint32_t gameWord20;         // word 20
  Vec3 position;               // world-space position; the apex of a spot cone
  uint32_t gameWord24;         // word 24
  float range;                 // radius of influence, world units
  float spotAngle;             // full opening angle of the spot cone, degrees
  uint32_t gameWords27[2];     // words 27-28
};
static_assert(offsetof(LightRecord, type) == 0);
static_assert(offsetof(LightRecord, gameWords1) == 4);
static_assert(offsetof(LightRecord, direction) == 68);
static_assert(offsetof(LightRecord, gameWord20) == 80);
static_assert(offsetof(LightRecord, position) == 84);
static_assert(offsetof(LightRecord, gameWord24) == 96);
static_assert(offsetof(LightRecord, range) == 100);
static_assert(offsetof(LightRecord, spotAngle) == 104);
static_assert(offsetof(LightRecord, gameWords27) == 108);
static_assert(sizeof(LightRecord) == 116 && alignof(LightRecord) == 4);

// The light index range of one depth slice; an empty slice holds 0xFFFF in
// both fields. Lights inside [firstLight, lastLight] need not all reach it.
struct DepthBin {
  uint16_t firstLight;
  uint16_t lastLight;
};
static_assert(offsetof(DepthBin, firstLight) == 0);
static_assert(offsetof(DepthBin, lastLight) == 2);
static_assert(sizeof(DepthBin) == 4);

// A view-depth interval (min, max), both >= 0, in view-space units.
struct DepthPair {
  float min;
  float max;
};
static_assert(offsetof(DepthPair, min) == 0);
static_assert(offsetof(DepthPair, max) == 4);
static_assert(sizeof(DepthPair) == 8);

// ExtractLightData: one index per light; element i of every output array is
// written from lights[i]. Counts are not read.
struct LightExtractData {
  ArrayView<const LightRecord> lights;
  ArrayView<int32_t> types;
  ArrayView<float> ranges;
  ArrayView<Vec3> directions;
  ArrayView<Vec3> positions;
  ArrayView<float> coneRadii;  // tan(spotAngle / 2) x range
};
static_assert(offsetof(LightExtractData, lights) == 0);
static_assert(offsetof(LightExtractData, types) == 16);
static_assert(offsetof(LightExtractData, ranges) == 32);
static_assert(offsetof(LightExtractData, directions) == 48);
static_assert(offsetof(LightExtractData, positions) == 64);
static_assert(offsetof(LightExtractData, coneRadii) == 80);
static_assert(sizeof(LightExtractData) == 96);

// ScatterLightRecords: destination[destinationIndices[i]] = source[i]. The
// indices must be distinct; source and destination must not overlap.
struct LightScatterData {
  ArrayView<const int32_t> destinationIndices;
  ArrayView<const LightRecord> source;
  ArrayView<LightRecord> destination;
};
static_assert(offsetof(LightScatterData, destinationIndices) == 0);
static_assert(offsetof(LightScatterData, source) == 16);
static_assert(offsetof(LightScatterData, destination) == 32);
static_assert(sizeof(LightScatterData) == 48);

// ComputeLightDepthBounds: one index per light.
struct LightBoundsData {
  Mat4 worldToView;                   // view depth of a world point is -(worldToView p).z
  ArrayView<const LightRecord> lights;
  ArrayView<DepthPair> depthBounds;   // written: (min, max), never negative or NaN
  ArrayView<float> depthMidpoints;    // written: (max + min) x 0.5
};
static_assert(offsetof(LightBoundsData, worldToView) == 0);
static_assert(offsetof(LightBoundsData, lights) == 64);
static_assert(offsetof(LightBoundsData, depthBounds) == 80);
static_assert(offsetof(LightBoundsData, depthMidpoints) == 96);
static_assert(sizeof(LightBoundsData) == 112);

// Depth slices one BinLightsByDepth job index owns: index i owns slices
// kDepthSlicesPerJobIndex x i onward.
inline constexpr int32_t kDepthSlicesPerJobIndex = 64;

// Job indices to schedule for `sliceCount` slices:
// ceil(sliceCount / kDepthSlicesPerJobIndex), 0 for none.
constexpr int32_t DepthBinJobIndices(int32_t sliceCount) {
  return sliceCount <= 0 ? 0 : (sliceCount - 1) / kDepthSlicesPerJobIndex + 1;
}

// BinLightsByDepth: schedule DepthBinJobIndices(bins.count) indices. Slice of
// depth d: trunc(sqrt(d) x sliceScale) - sliceBias. At most 65,535 lights.
struct LightBinData {
  ArrayView<DepthBin> bins;                // count: number of slices
  ArrayView<const DepthPair> depthBounds;  // count: number of lights
  int32_t sliceBias;
  float sliceScale;
};
static_assert(offsetof(LightBinData, bins) == 0);
static_assert(offsetof(LightBinData, depthBounds) == 16);
static_assert(offsetof(LightBinData, sliceBias) == 32);
static_assert(offsetof(LightBinData, sliceScale) == 36);
static_assert(sizeof(LightBinData) == 40);

// BuildStripLightMasks: one index per strip. Strip m ORs its light bits into
// the words from masks[(maskStrideBits x m) / 32] on; bit b of word w is light
// 32w + b. Strips own disjoint words when maskStrideBits is a multiple of 32
// of at least 32 x ceil(lightCount / 32).
struct StripMaskData {
  float stripScale;          // half a strip's width in u (-1..+1 across the rectangle)
  Vec3 eyePosition;          // every strip plane passes through it
  Vec3 planeCenterOffset;    // eye to the centre of the image rectangle
  Vec3 stripAxis;            // half-extent across which the strips are laid
  Vec3 crossAxis;            // half-extent along the strips
  uint32_t unused52;
  ArrayView<const int32_t> types;   // count: lightCount
  ArrayView<const float> ranges;
  ArrayView<const Vec3> directions;
  ArrayView<const Vec3> positions;
  ArrayView<const float> coneRadii;
  int32_t maskStrideBits;
  uint32_t unused140;
  ArrayView<uint32_t> masks;        // only the data pointer is read
};
static_assert(offsetof(StripMaskData, stripScale) == 0);
static_assert(offsetof(StripMaskData, eyePosition) == 4);
static_assert(offsetof(StripMaskData, planeCenterOffset) == 16);
static_assert(offsetof(StripMaskData, stripAxis) == 28);
static_assert(offsetof(StripMaskData, crossAxis) == 40);
static_assert(offsetof(StripMaskData, unused52) == 52);
static_assert(offsetof(StripMaskData, types) == 56);
static_assert(offsetof(StripMaskData, ranges) == 72);
static_assert(offsetof(StripMaskData, directions) == 88);
static_assert(offsetof(StripMaskData, positions) == 104);
static_assert(offsetof(StripMaskData, coneRadii) == 120);
static_assert(offsetof(StripMaskData, maskStrideBits) == 136);
static_assert(offsetof(StripMaskData, unused140) == 140);
static_assert(offsetof(StripMaskData, masks) == 144);
static_assert(sizeof(StripMaskData) == 160);

// CombineLightMasks: one index per tile row. Tile (r, c) gets row mask r AND
// column mask c at words (r x columnCount + c) x wordsPerMask onward.
struct TileMaskData {
  int32_t columnCount;
  uint32_t unused4;
  int32_t wordsPerMask;
  uint32_t unused12;
  ArrayView<const uint32_t> rowMasks;     // only the data pointers are read
  ArrayView<const uint32_t> columnMasks;
  ArrayView<uint32_t> tileMasks;
};
static_assert(offsetof(TileMaskData, columnCount) == 0);
static_assert(offsetof(TileMaskData, unused4) == 4);
static_assert(offsetof(TileMaskData, wordsPerMask) == 8);
static_assert(offsetof(TileMaskData, unused12) == 12);
static_assert(offsetof(TileMaskData, rowMasks) == 16);
static_assert(offsetof(TileMaskData, columnMasks) == 32);
static_assert(offsetof(TileMaskData, tileMasks) == 48);
static_assert(sizeof(TileMaskData) == 64);

}  // namespace gk
