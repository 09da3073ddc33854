/*
 * Checks that CombineLightMasks gives each tile the AND of its row's mask and its column's mask,
 * and writes nothing else. Combine fills a buffer with a marker word, runs the job with one index
 * per row and returns the buffer, so untouched words show too. Small fixed cases pin the tile
 * order, and seeded random masks are compared with a plain AND per word.
 */
#include <vector>

#include "jobs/lights/scripted_ranges.h"
#include "support/bit_source.h"
#include "support/groups.h"

GK_TEST_SUITE(CombineLightMasks);

GK_VARIANT_BEGIN

namespace {

constexpr uint32_t kStale = 0xC0FFEE11u;

// tileWords is separate from the shape, so a test can add spare words past the last tile or pass a
// negative shape.
std::vector<uint32_t> Combine(const std::vector<uint32_t>& rowMasks, const std::vector<uint32_t>& columnMasks,
                              int32_t rows, int32_t columnCount, int32_t wordsPerMask, size_t tileWords) {
  std::vector<uint32_t> tiles(tileWords, kStale);
  const TileMaskData job{columnCount, 0, wordsPerMask, 0, {rowMasks.data(), 0, 0}, {columnMasks.data(), 0, 0},
                         {tiles.data(), 0, 0}};
  test::RunScripted(&CombineLightMasks, job, rows, 2);
  return tiles;
}

}  // namespace

GK_TEST(CombineLightMasks, TileIsRowAndColumn) {
  // Bit 1 is the one bit set in both masks, so an OR or a copy of either mask would fail.
  EXPECT_EQ(std::vector<uint32_t>{0b0010}, Combine({0b1011}, {0b0110}, 1, 1, 1, 1));
}

GK_TEST(CombineLightMasks, TilesAreStoredRowByRowAndOverwritten) {
  // 2 rows, 3 columns, 2 words: tile (1, 2) is at words 10 and 11.
  const std::vector<uint32_t> rows = {0x0F0F0F0Fu, 0xFFFF0000u, 0xFFFFFFFFu, 0x00000001u};
  const std::vector<uint32_t> columns = {0x1u, 0x2u, 0x30u, 0x40u, 0xF00u, 0xFFFFFFFFu};
  const std::vector<uint32_t> tiles = Combine(rows, columns, 2, 3, 2, 14);
  const std::vector<uint32_t> expected = {0x1u,  0x0u, 0x0u,  0x0u, 0xF00u, 0xFFFF0000u, 0x1u,
                                          0x0u,  0x30u, 0x0u, 0xF00u, 0x1u,   kStale,     kStale};
  EXPECT_EQ(expected, tiles);
}

GK_TEST(CombineLightMasks, EmptyShapesWriteNothing) {
  // With all-ones masks a stray tile write would store ~0, which differs from the marker.
  const std::vector<uint32_t> masks(8, ~0u);
  for (const auto& [columns, words] : {std::pair{0, 2}, {3, 0}, {-1, 2}, {3, -4}})
    EXPECT_EQ(std::vector<uint32_t>(8, kStale), Combine(masks, masks, 2, columns, words, 8)) << columns << " " << words;
}

GK_TEST(CombineLightMasks, EveryMaskWidthMatchesWordByWordAnd) {
  // Widths around the vector widths: whole vectors and leftover words.
  test::BitSource bits(5);
  for (int32_t words = 1; words <= 19; ++words) {
    const int32_t rowCount = 5, columnCount = 7;
    std::vector<uint32_t> rows(static_cast<size_t>(rowCount * words)), columns(static_cast<size_t>(columnCount * words));
    for (uint32_t& w : rows) w = bits.NextBits();
    for (uint32_t& w : columns) w = bits.NextBits();
    const std::vector<uint32_t> tiles = Combine(rows, columns, rowCount, columnCount, words,
                                                static_cast<size_t>(rowCount * columnCount * words + 3));
    for (int32_t r = 0; r < rowCount; ++r)
      for (int32_t c = 0; c < columnCount; ++c)
        for (int32_t w = 0; w < words; ++w)
          ASSERT_EQ(rows[r * words + w] & columns[c * words + w], tiles[(r * columnCount + c) * words + w])
              << words << " words, tile " << r << "," << c;
    // The three spare words catch a store of a whole vector where fewer words are left.
    for (size_t i = static_cast<size_t>(rowCount * columnCount * words); i < tiles.size(); ++i) ASSERT_EQ(kStale, tiles[i]);
  }
}

GK_VARIANT_END
