// The per-light columns ExtractLightData writes and the strip-mask job
// reads: a view over them for a job block, and arrays that own them and
// give the extraction's block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamekernels/records.h"

namespace host {

// `count` lights, one entry each in every column.
struct LightColumns {
  const int32_t* types = nullptr;
  const float* ranges = nullptr;
  const gk::Vec3* directions = nullptr;
  const gk::Vec3* positions = nullptr;
  const float* coneRadii = nullptr;
  int32_t count = 0;
};

// The columns owned, one element per light in every array.
struct LightColumnArrays {
  std::vector<int32_t> types;
  std::vector<float> ranges;
  std::vector<gk::Vec3> directions, positions;
  std::vector<float> coneRadii;

  // `count` lights, every entry zero.
  void Reset(size_t count) {
    types.assign(count, 0);
    ranges.assign(count, 0);
    directions.assign(count, gk::Vec3{});
    positions.assign(count, gk::Vec3{});
    coneRadii.assign(count, 0);
  }
  // The ExtractLightData block that fills these arrays from `lights`;
  // Reset(lights.size()) first.
  gk::LightExtractData ExtractBlock(const std::vector<gk::LightRecord>& lights) {
    const int32_t n = static_cast<int32_t>(lights.size());
    return {{lights.data(), n, 0},    {types.data(), n, 0},     {ranges.data(), n, 0},
            {directions.data(), n, 0}, {positions.data(), n, 0}, {coneRadii.data(), n, 0}};
  }
  LightColumns Columns() const {
    return {.types = types.data(), .ranges = ranges.data(), .directions = directions.data(),
            .positions = positions.data(), .coneRadii = coneRadii.data(), .count = static_cast<int32_t>(types.size())};
  }
};

}  // namespace host
