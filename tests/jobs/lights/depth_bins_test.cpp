#include <vector>

#include "host/light_reference.h"
#include "jobs/lights/scripted_ranges.h"
#include "support/bit_source.h"
#include "support/groups.h"

GK_TEST_SUITE(DepthBins);

GK_VARIANT_BEGIN

namespace {

constexpr DepthBin kEmpty = {0xFFFF, 0xFFFF};
constexpr DepthBin kStale = {0x1234, 0x5678};

// Runs the job over `jobIndices` indices on `binCount` slices; the bins
// vector holds extra stale slices past binCount to catch stray writes.
std::vector<DepthBin> Bin(const std::vector<DepthPair>& pairs, int32_t binCount, int32_t jobIndices, float scale,
                          int32_t bias, int32_t extra = 70) {
  std::vector<DepthBin> bins(static_cast<size_t>(binCount + extra), kStale);
  const LightBinData job{{bins.data(), binCount, 0},
                         {pairs.data(), static_cast<int32_t>(pairs.size()), 0},
                         bias,
                         scale};
  test::RunScripted(&BinLightsByDepth, job, jobIndices, 1);
  return bins;
}

void ExpectSlices(const std::vector<DepthBin>& bins, int32_t from, int32_t to, DepthBin expected) {
  for (int32_t k = from; k <= to; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(expected.firstLight, bins[static_cast<size_t>(k)].firstLight);
    EXPECT_EQ(expected.lastLight, bins[static_cast<size_t>(k)].lastLight);
  }
}

}  // namespace

GK_TEST(DepthBins, NoLightsLeavesEverySliceEmpty) {
  const std::vector<DepthBin> bins = Bin({}, 130, 3, 4.0f, 0);
  ExpectSlices(bins, 0, 129, kEmpty);
  ExpectSlices(bins, 130, 199, kStale);
}

GK_TEST(DepthBins, EachIndexOwnsSixtyFourSlicesAndTheLastFewer) {
  // 100 slices: index 0 covers 0-63, index 1 covers 64-99, index 2 nothing.
  const std::vector<DepthPair> pairs = {{0.0f, 1e6f}};
  const std::vector<DepthBin> bins = Bin(pairs, 100, 3, 1.0f, 0);
  ExpectSlices(bins, 0, 99, {0, 0});
  ExpectSlices(bins, 100, 169, kStale);
}

// DepthBinJobIndices(n) indices write every one of n slices, and one index
// fewer leaves the last slice alone: the count a caller schedules is tight.
GK_TEST(DepthBins, JobIndicesForSlicesCoverThemExactly) {
  const std::vector<DepthPair> pairs = {{0.0f, 1e6f}};
  for (int32_t binCount : {1, 63, 64, 65, 128, 129}) {
    SCOPED_TRACE(binCount);
    const int32_t indices = DepthBinJobIndices(binCount);
    ExpectSlices(Bin(pairs, binCount, indices, 1.0f, 0), 0, binCount - 1, {0, 0});
    ExpectSlices(Bin(pairs, binCount, indices - 1, 1.0f, 0), binCount - 1, binCount - 1, kStale);
  }
  EXPECT_EQ(0, DepthBinJobIndices(0));
}

GK_TEST(DepthBins, WorkedSliceRanges) {
  // Scale 4, bias 0: light 0 (0, 1) reaches slices 0-4, light 1 (4, 9) 8-12.
  const std::vector<DepthBin> bins = Bin({{0, 1}, {4, 9}}, 64, 1, 4.0f, 0);
  ExpectSlices(bins, 0, 4, {0, 0});
  ExpectSlices(bins, 5, 7, kEmpty);
  ExpectSlices(bins, 8, 12, {1, 1});
  ExpectSlices(bins, 13, 63, kEmpty);
}

GK_TEST(DepthBins, SliceHoldsTheTightestIndexRange) {
  // Lights 0 and 2 reach slice 4 (depth 1 at scale 4); light 1 does not.
  const std::vector<DepthBin> bins = Bin({{1, 1}, {9, 9}, {0.5f, 1.2f}}, 64, 1, 4.0f, 0);
  EXPECT_EQ(0, bins[4].firstLight);
  EXPECT_EQ(2, bins[4].lastLight);
  ExpectSlices(bins, 12, 12, {1, 1});
}

GK_TEST(DepthBins, LightsOutsideAnIndexLeaveItsSlicesAlone) {
  // Slices 64-127: a light wholly below (slices 0-10) and one wholly above.
  const std::vector<DepthBin> bins = Bin({{0, 6.25f}, {1e8f, 1e9f}}, 128, 2, 4.0f, 0);
  ExpectSlices(bins, 0, 10, {0, 0});
  ExpectSlices(bins, 11, 127, kEmpty);
}

GK_TEST(DepthBins, NegativeLowerSliceStartsAtTheFirstSlice) {
  // Bias 3 puts s(0) at -3; depth 4 at scale 4 is slice 8 - 3 = 5.
  const std::vector<DepthBin> bins = Bin({{0, 4}}, 64, 1, 4.0f, 3);
  ExpectSlices(bins, 0, 5, {0, 0});
  ExpectSlices(bins, 6, 63, kEmpty);
}

GK_TEST(DepthBins, ManyLightsMatchTheOneLightFormula) {
  // Lane groups and a partial last group of every size, 1 to 3 slice groups.
  test::BitSource bits(99);
  for (int32_t lights : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 250, 1001}) {
    for (int32_t binCount : {64, 100, 191}) {
      SCOPED_TRACE(testing::Message() << lights << " lights, " << binCount << " slices");
      std::vector<DepthPair> pairs;
      for (int32_t j = 0; j < lights; ++j) {
        const float a = bits.Unit() * 400.0f, b = a + bits.Unit() * 60.0f;
        pairs.push_back(j % 17 == 5 ? DepthPair{b, a} : DepthPair{a, b});  // an inverted pair reaches nothing
      }
      const int32_t indices = DepthBinJobIndices(binCount);
      const std::vector<DepthBin> bins = Bin(pairs, binCount, indices, 9.5f, 7);
      const std::vector<DepthBin> expected = host::reference::Bins(pairs, binCount, 9.5f, 7);
      for (int32_t k = 0; k < binCount; ++k) {
        ASSERT_EQ(expected[static_cast<size_t>(k)].firstLight, bins[static_cast<size_t>(k)].firstLight) << k;
        ASSERT_EQ(expected[static_cast<size_t>(k)].lastLight, bins[static_cast<size_t>(k)].lastLight) << k;
      }
      ExpectSlices(bins, binCount, binCount + 69, kStale);
    }
  }
}

GK_TEST(DepthBins, NaNAndInfiniteDepthsFollowTheConversionRule) {
  // NaN and +inf truncate to INT32_MIN: such a bound sits below every slice.
  const float nan = test::FromBits(0x7FC00000u), inf = test::FromBits(0x7F800000u);
  const std::vector<DepthPair> pairs = {{nan, 4}, {1, inf}, {1, nan}, {inf, inf}};
  const std::vector<DepthBin> bins = Bin(pairs, 64, 1, 4.0f, 0);
  ExpectSlices(bins, 0, 8, {0, 0});
  ExpectSlices(bins, 9, 63, kEmpty);
}

GK_VARIANT_END
