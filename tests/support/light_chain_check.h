// The light chain's outputs against the one-light formulas on the same
// inputs, array by array, every byte alike. `Trig` is the single-precision
// Tan, Cos and Sin the formulas use.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/light_chain.h"
#include "host/light_reference.h"
#include "support/bits.h"

namespace gk::test {

// Recomputes the whole chain with the reference formulas and compares each output array. Trig
// cannot be deduced from the arguments, so callers name it, and it must round exactly as the
// functions behind `out` do, since one differing bit fails.
template <class Trig>
void ExpectChainMatchesFormulas(const host::LightCamera& camera, const host::LightGrid& grid,
                                const std::vector<LightRecord>& records, const std::vector<int32_t>& destinations,
                                const host::LightChainOutput& out) {
  // The strips depend on the flag: true goes with the row count and false with the column count,
  // so each pair must stay together.
  const host::reference::ChainResult expected = host::reference::Chain<Trig>(
      records, destinations, host::WorldToView(camera), grid.slices, grid.SliceScale(), 0,
      host::CameraStrips(camera, grid.rows, true), grid.rows, host::CameraStrips(camera, grid.columns, false),
      grid.columns);
  // These are EXPECT checks, so one mismatch does not hide later ones. Arrays of different size
  // fail before their elements are compared, and NaN payloads and zero signs must agree too.
  EXPECT_TRUE(SameBytes(expected.records, out.records)) << "scattered records";
  EXPECT_TRUE(SameBytes(expected.types, out.types)) << "types";
  EXPECT_TRUE(SameBytes(expected.ranges, out.ranges)) << "ranges";
  EXPECT_TRUE(SameBytes(expected.directions, out.directions)) << "directions";
  EXPECT_TRUE(SameBytes(expected.positions, out.positions)) << "positions";
  EXPECT_TRUE(SameBytes(expected.coneRadii, out.coneRadii)) << "cone radii";
  EXPECT_TRUE(SameBytes(expected.depthBounds, out.depthBounds)) << "depth bounds";
  EXPECT_TRUE(SameBytes(expected.midpoints, out.midpoints)) << "depth midpoints";
  EXPECT_TRUE(SameBytes(expected.bins, out.bins)) << "depth bins";
  EXPECT_TRUE(SameBytes(expected.rowMasks, out.rowMasks)) << "row masks";
  EXPECT_TRUE(SameBytes(expected.columnMasks, out.columnMasks)) << "column masks";
  EXPECT_TRUE(SameBytes(expected.tileMasks, out.tileMasks)) << "tile masks";
}

}  // namespace gk::test
