// The six light jobs in both variant groups on the same inputs, bit for bit:
// special patterns (NaN, infinities, zeros of both signs, subnormals, huge
// values), arbitrary bits and ordinary scenes, at light counts that cover
// full and partial lane groups of both widths.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/light_columns.h"
#include "host/strip_mask_block.h"
#include "jobs/lights/scripted_ranges.h"
#include "support/bit_source.h"
#include "support/bits.h"
#include "support/float_control.h"
#include "support/variants.h"

namespace {

using gk::test::BitSource;
using gk::kAvx2Table;
using gk::kSse2Table;
using gk::test::SameBytes;
using gk::test::SameFloats;
using gk::VariantGroupTable;

// None a multiple of 7, so that (i * 7 + 3) % n is a permutation.
constexpr int32_t kLightCounts[] = {1, 3, 4, 5, 8, 13, 31, 32, 33, 64, 100, 257};
// Because 7 is prime, any n that is not a multiple of it shares no factor with 7, and the mapping
// hits each slot once: n = 5 gives 3, 0, 2, 4, 1. With n = 14 slots would repeat, others would
// stay unwritten, and the scattered result would depend on the order of writes. The check runs at
// compile time, so a bad count added to the list does not build.
static_assert([] {
  for (int32_t n : kLightCounts)
    if (n % 7 == 0) return false;
  return true;
}());

using LightsDifferential = gk::test::BothGroupsTest;

// Half of the records arbitrary and special bits, half an ordinary scene.
std::vector<gk::LightRecord> Records(BitSource& bits, int32_t count) {
  std::vector<gk::LightRecord> lights(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    gk::LightRecord& r = lights[static_cast<size_t>(k)];
    gk::test::FillWords(r, [&] { return gk::test::Bits(bits.Next()); });
    // Overrides the random word from the fill: about three records in four get type 0 or 1, and
    // the rest keep an arbitrary integer, so that unknown types are met too.
    r.type = static_cast<int32_t>(bits.Below(4)) == 0 ? static_cast<int32_t>(bits.NextBits()) : static_cast<int32_t>(bits.Below(2));
    // Even indices are the ordinary ones, so a list of one light has no record with an arbitrary
    // position. Only these four fields are replaced; the type and any other field keep what they
    // had.
    if (k % 2 == 0) {
      r.position = {bits.Ordinary(), bits.Ordinary(), bits.Ordinary()};
      // Components lie between -0.5 and 0.5, and the vector is not normalised.
      r.direction = {bits.Unit() - 0.5f, bits.Unit() - 0.5f, bits.Unit() - 0.5f};
      r.range = bits.Unit() * 30.0f;
      r.spotAngle = bits.Unit() * 180.0f;
    }
  }
  return lights;
}

gk::Vec3 AnyVec3(BitSource& bits, bool ordinary) { return ordinary ? bits.OrdinaryVec3() : bits.NextVec3(); }

TEST_F(LightsDifferential, ScatterAndExtract) {
  BitSource bits(11);
  for (int32_t n : kLightCounts) {
    const std::vector<gk::LightRecord> lights = Records(bits, n);
    std::vector<int32_t> destinations(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) destinations[static_cast<size_t>(i)] = (i * 7 + 3) % n;
    struct Out : host::LightColumnArrays {
      std::vector<gk::LightRecord> scattered;
    };
    // Each call builds its own Out, so the groups share nothing but the const inputs. The arrays
    // get their size before the blocks take pointers to them, since a later resize could move the
    // storage.
    auto run = [&](const VariantGroupTable& table) {
      Out o;
      o.scattered.resize(static_cast<size_t>(n));
      o.Reset(static_cast<size_t>(n));
      const gk::LightScatterData scatter{{destinations.data(), n, 0}, {lights.data(), n, 0}, {o.scattered.data(), n, 0}};
      // Ranges of 5 do not line up with groups of four or eight lanes: 257 lights become 51 ranges
      // of 5 and one of 2.
      gk::test::RunScripted(GK_ROUTINE(table, ScatterLightRecords), scatter, n, 5);
      // Extraction reads the original lights, not the scattered ones, so a difference in
      // scattering does not spread to the columns.
      const gk::LightExtractData extract = o.ExtractBlock(lights);
      gk::test::RunScripted(GK_ROUTINE(table, ExtractLightData), extract, n, 5);
      return o;
    };
    const Out a = run(kSse2Table), b = run(kAvx2Table);
    SCOPED_TRACE(n);
    EXPECT_TRUE(SameBytes(a.scattered, b.scattered));
    EXPECT_TRUE(SameBytes(a.types, b.types));
    EXPECT_TRUE(SameBytes(a.ranges, b.ranges));
    EXPECT_TRUE(SameBytes(a.directions, b.directions));
    EXPECT_TRUE(SameBytes(a.positions, b.positions));
    // The cone radius is the one computed column, so a NaN need not have the same payload in both
    // groups. The other columns are compared byte for byte.
    EXPECT_TRUE(SameFloats(a.coneRadii, b.coneRadii));
  }
}

TEST_F(LightsDifferential, DepthBounds) {
  BitSource bits(12);
  for (int32_t n : kLightCounts) {
    const std::vector<gk::LightRecord> lights = Records(bits, n);
    gk::Mat4 view;
    if (n % 2) {
      view = {bits.NextVec4(), bits.NextVec4(), bits.NextVec4(), bits.NextVec4()};
    } else {
      // The axes are perpendicular and of unit length: 0.36 + 0.64 = 1, and 0.6 * 0.8 - 0.8 * 0.6
      // = 0. Even light counts use this rigid view with an ordinary translation, odd ones
      // arbitrary bits.
      view = {{0.6f, 0, -0.8f, 0}, {0, 1, 0, 0}, {0.8f, 0, 0.6f, 0}, {bits.Ordinary(), bits.Ordinary(), bits.Ordinary(), 1}};
    }
    auto run = [&](const VariantGroupTable& table, std::vector<gk::DepthPair>* bounds, std::vector<float>* mids) {
      bounds->assign(static_cast<size_t>(n), gk::DepthPair{});
      mids->assign(static_cast<size_t>(n), 0.0f);
      const gk::LightBoundsData job{view, {lights.data(), n, 0}, {bounds->data(), n, 0}, {mids->data(), n, 0}};
      // A range of 4 fills one SSE2 register of floats but only half of an AVX2 one.
      gk::test::RunScripted(GK_ROUTINE(table, ComputeLightDepthBounds), job, n, 4);
    };
    std::vector<gk::DepthPair> boundsA, boundsB;
    std::vector<float> midsA, midsB;
    run(kSse2Table, &boundsA, &midsA);
    run(kAvx2Table, &boundsB, &midsB);
    SCOPED_TRACE(n);
    EXPECT_TRUE(SameBytes(boundsA, boundsB));
    EXPECT_TRUE(SameFloats(midsA, midsB));
    for (const gk::DepthPair& p : boundsA) {
      // The bounds must be neither NaN nor negative, and signbit also rejects -0.0, which a test
      // for less than zero would let through. Checking the first group is enough after the byte
      // comparison. The depth bin test below builds its input pairs by the same sign rule.
      ASSERT_FALSE(p.min != p.min || p.max != p.max || std::signbit(p.min) || std::signbit(p.max));
    }
  }
}

TEST_F(LightsDifferential, DepthBins) {
  BitSource bits(13);
  for (int32_t n : kLightCounts) {
    std::vector<gk::DepthPair> pairs(static_cast<size_t>(n));
    for (gk::DepthPair& p : pairs) {
      // Non-negative depths, with NaN, infinities and huge values among them.
      p.min = std::fabs(bits.Below(2) ? bits.Next() : bits.Ordinary());
      // Drawn independently of min, so max can also be the smaller of the two.
      p.max = std::fabs(bits.Below(2) ? bits.Next() : bits.Ordinary() * 3.0f);
    }
    // The bin count varies with the number of lights, from 38 for one light to 144 for 257, as 257
    // % 150 is 107.
    const int32_t binCount = 37 + n % 150;
    const float scale = bits.Unit() * 20.0f;
    const int32_t bias = static_cast<int32_t>(bits.Below(9)) - 4;
    auto run = [&](const VariantGroupTable& table) {
      // The bins start with recognisable contents, so a bin that only one group writes differs
      // unless it happens to receive the same pair.
      std::vector<gk::DepthBin> bins(static_cast<size_t>(binCount), gk::DepthBin{1, 2});
      const gk::LightBinData job{{bins.data(), binCount, 0}, {pairs.data(), n, 0}, bias, scale};
      // The number of job indices comes from DepthBinJobIndices and not from the bin or light
      // count, and every range holds a single index.
      gk::test::RunScripted(GK_ROUTINE(table, BinLightsByDepth), job, gk::DepthBinJobIndices(binCount), 1);
      return bins;
    };
    SCOPED_TRACE(n);
    EXPECT_TRUE(SameBytes(run(kSse2Table), run(kAvx2Table)));
  }
}

TEST_F(LightsDifferential, StripMasks) {
  BitSource bits(14);
  for (int32_t n : kLightCounts) {
    for (int variant = 0; variant < 3; ++variant) {
      host::LightColumnArrays lights;
      lights.Reset(static_cast<size_t>(n));
      for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        // The choice is made once per light, so its range, radius, direction and position are
        // either all ordinary or all arbitrary. About two lights in three are ordinary.
        const bool ordinary = bits.Below(3) != 0;
        lights.types[k] = bits.Below(4) == 0 ? static_cast<int32_t>(bits.NextBits()) : static_cast<int32_t>(bits.Below(2));
        lights.ranges[k] = ordinary ? bits.Unit() * 10.0f : bits.Next();
        lights.coneRadii[k] = ordinary ? bits.Unit() * 4.0f : bits.Next();
        lights.directions[k] = AnyVec3(bits, ordinary);
        lights.positions[k] = AnyVec3(bits, ordinary);
      }
      const bool ordinaryCamera = variant != 2;  // the last camera is arbitrary bits
      host::StripGeometry geometry;  // drawn field by field, in this order
      geometry.stripScale = ordinaryCamera ? 1.0f / 9.0f : bits.Next();
      geometry.eyePosition = AnyVec3(bits, ordinaryCamera);
      geometry.planeCenterOffset = ordinaryCamera ? gk::Vec3{0.1f, 0.2f, 1.0f} : bits.NextVec3();
      geometry.stripAxis = ordinaryCamera ? gk::Vec3{1.2f, 0, 0.1f} : bits.NextVec3();
      geometry.crossAxis = ordinaryCamera ? gk::Vec3{0, 0.7f, 0} : bits.NextVec3();
      // The stride is a whole number of 32-bit words and grows by one word per variant, so
      // variants 1 and 2 leave one and two words more per strip than LightMaskWords gives.
      const gk::StripMaskData job =
          host::StripMaskBlock(geometry, lights.Columns(), 32 * host::LightMaskWords(n) + 32 * variant);
      const int32_t strips = 9;
      // The division comes first: a stride of 64 bits is 2 words, which makes 18 words for nine
      // strips.
      const size_t words = static_cast<size_t>(job.maskStrideBits / 32 * strips);
      std::vector<uint32_t> initial(words);
      // About a quarter of the words start with random bits, so the groups must also agree on what
      // happens to earlier contents.
      for (uint32_t& w : initial) w = bits.Below(4) == 0 ? bits.NextBits() : 0;
      // Every rounding mode, ranges of two strips and of all nine.
      for (const gk::test::ControlWordCase& control : gk::test::kControlWords) {
        for (int32_t chunk : {2, strips}) {
          auto run = [&](const VariantGroupTable& table) {
            // Every run begins with a fresh copy of the same masks; otherwise the second run would
            // see the bits left by the first.
            std::vector<uint32_t> masks = initial;
            gk::StripMaskData block = job;
            block.masks = {masks.data(), 0, 0};
            // Must be a named local, since a temporary would be destroyed before the job on the
            // next line runs. It comes after the copies and ends with the lambda.
            const gk::test::ScopedControlWord mode(control.word);
            gk::test::RunScripted(GK_ROUTINE(table, BuildStripLightMasks), block, strips, chunk);
            return masks;
          };
          SCOPED_TRACE(testing::Message() << n << " lights, camera " << variant << ", " << control.name << ", chunks of "
                                          << chunk);
          // The two calls may be evaluated in either order. That does no harm, because run draws
          // no random values and works on its own copy of the masks.
          EXPECT_TRUE(SameBytes(run(kSse2Table), run(kAvx2Table)));
        }
      }
    }
  }
}

TEST_F(LightsDifferential, TileMasks) {
  BitSource bits(15);
  // The word counts lie on and next to multiples of four and eight, so whole registers and
  // leftovers both occur: 17 is two groups of eight and one word over.
  for (int32_t words : {1, 2, 3, 4, 7, 8, 9, 16, 17, 33}) {
    const int32_t rows = 6, columns = 11;
    std::vector<uint32_t> rowMasks(static_cast<size_t>(rows * words)), columnMasks(static_cast<size_t>(columns * words));
    for (uint32_t& w : rowMasks) w = bits.NextBits();
    for (uint32_t& w : columnMasks) w = bits.NextBits();
    auto run = [&](const VariantGroupTable& table) {
      // Each tile has its own run of words, so 3 words make 6 * 11 * 3 = 198 entries. The nonzero
      // fill makes a word that only one group writes stand out.
      std::vector<uint32_t> tiles(static_cast<size_t>(rows * columns * words), 0xABABABABu);
      const gk::TileMaskData job{columns, 0, words, 0, {rowMasks.data(), 0, 0}, {columnMasks.data(), 0, 0},
                                 {tiles.data(), 0, 0}};
      // The job index is the row, and six rows in ranges of two make three ranges.
      gk::test::RunScripted(GK_ROUTINE(table, CombineLightMasks), job, rows, 2);
      return tiles;
    };
    SCOPED_TRACE(words);
    EXPECT_TRUE(SameBytes(run(kSse2Table), run(kAvx2Table)));
  }
}

}  // namespace
