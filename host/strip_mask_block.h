// The strip-mask job block (gk::StripMaskData): where the strips lie, the
// per-light columns they test (as ExtractLightData writes them) and where the
// mask bits go. For tests, benchmarks, tools and the light chain.
#pragma once

#include <cstdint>

#include "gamekernels/records.h"
#include "host/light_columns.h"

namespace host {

// Words in one light mask of `lightCount` bits, light 32w + b at bit b of word w.
constexpr int32_t LightMaskWords(int32_t lightCount) { return (lightCount + 31) / 32; }

// Strip planes through eyePosition cut the image rectangle (centre at
// eyePosition + planeCenterOffset, half-extents stripAxis and crossAxis)
// into strips 2 x stripScale wide across stripAxis.
struct StripGeometry {
  float stripScale;
  gk::Vec3 eyePosition, planeCenterOffset, stripAxis, crossAxis;
};

// Points the block's five light views at `lights`.
inline void SetLightColumns(const LightColumns& lights, gk::StripMaskData* block) {
  block->types = {lights.types, lights.count, 0};
  block->ranges = {lights.ranges, lights.count, 0};
  block->directions = {lights.directions, lights.count, 0};
  block->positions = {lights.positions, lights.count, 0};
  block->coneRadii = {lights.coneRadii, lights.count, 0};
}

// Strip m of the block ORs its bits into the words from
// masks[maskStrideBits x m / 32] on; the job reads only the masks' pointer.
inline gk::StripMaskData StripMaskBlock(const StripGeometry& geometry, const LightColumns& lights,
                                        int32_t maskStrideBits, gk::ArrayView<uint32_t> masks = {}) {
  gk::StripMaskData block{};
  block.stripScale = geometry.stripScale;
  block.eyePosition = geometry.eyePosition;
  block.planeCenterOffset = geometry.planeCenterOffset;
  block.stripAxis = geometry.stripAxis;
  block.crossAxis = geometry.crossAxis;
  SetLightColumns(lights, &block);
  block.maskStrideBits = maskStrideBits;
  block.masks = masks;
  return block;
}

}  // namespace host
