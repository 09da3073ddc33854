// The six light jobs chained on a real worker pool, checked against the
// one-light-at-a-time formulas (also run under ThreadSanitizer).
#include <algorithm>
#include <numeric>
#include <vector>

#include "host/direct_engine.h"
#include "host/light_chain.h"
#include "jobs/lights/group_trig.h"
#include "support/groups.h"
#include "support/light_chain_check.h"

GK_TEST_SUITE(LightChain);

GK_VARIANT_BEGIN

GK_TEST(LightChain, ManyWorkersMatchTheOneLightFormulas) {
  host::UseHostEngine();
  host::WorkerPool pool(12);
  const host::LightChainEntries entries{&ScatterLightRecords, &ExtractLightData,     &ComputeLightDepthBounds,
                                        &BinLightsByDepth,    &BuildStripLightMasks, &CombineLightMasks};
  const host::LightCamera camera = host::LookAtCamera({3, 2, -8}, {-4, 0.5f, 30}, 60.0, 16.0 / 9.0);
  host::LightGrid grid;
  grid.columns = 37;
  grid.rows = 21;
  grid.slices = 150;  // two full slice groups and a partial one
  grid.farDepth = 60;

  for (int32_t lightCount : {1, 700, 2049}) {
    SCOPED_TRACE(lightCount);
    const std::vector<gk::LightRecord> records =
        host::SampleLightScene(camera, lightCount, 0x5EED0000u + static_cast<uint64_t>(lightCount), 0.5f, 55.0f);
    std::vector<int32_t> destinations(records.size());
    std::iota(destinations.begin(), destinations.end(), 0);
    std::reverse(destinations.begin(), destinations.end());
    std::rotate(destinations.begin(), destinations.begin() + destinations.size() / 3, destinations.end());

    host::LightChainOutput out;
    host::RunLightChain(pool, entries, camera, grid, records, destinations, &out);

    test::ExpectChainMatchesFormulas<GroupTrig>(camera, grid, records, destinations, out);

    // The scene is a real clustering problem: tiles see different lights,
    // and no tile sees all of them.
    if (lightCount > 1) {
      size_t least = SIZE_MAX, most = 0;
      for (size_t t = 0; t < out.tileMasks.size(); t += static_cast<size_t>(out.wordsPerMask)) {
        size_t lit = 0;
        for (int32_t w = 0; w < out.wordsPerMask; ++w) lit += static_cast<size_t>(__builtin_popcount(out.tileMasks[t + w]));
        least = std::min(least, lit);
        most = std::max(most, lit);
      }
      EXPECT_LT(least, most);
      EXPECT_LT(most, static_cast<size_t>(lightCount));
    }
  }
}

GK_VARIANT_END
