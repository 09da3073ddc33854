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
// Light clustering

// One light as game code stores it: 29 little-endian 32-bit words, packed at a
// stride of 116 bytes. The library reads type, direction, position, range and
// spotAngle; every other word belongs to game code and is carried unchanged.
struct LightRecord {
  int32_t type;                // 0: spot light (a cone); any other value: a sphere of radius `range`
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

// BinLightsByDepth: job index i owns slices 64i to 64i + 63; schedule
// ceil(bins.count / 64) indices. Slice of depth d: trunc(sqrt(d) x sliceScale)
// - sliceBias. At most 65,535 lights.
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
