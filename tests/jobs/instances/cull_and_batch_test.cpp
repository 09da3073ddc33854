#include <cstring>
#include <vector>

#include "host/cull_scene.h"
#include "support/groups.h"

GK_TEST_SUITE(CullAndBatchInstances);

GK_VARIANT_BEGIN
namespace {

// The host's scene with per-instance patterns that show which instance an
// output came from.
struct CullScene : host::CullScene {
  explicit CullScene(int32_t count) : host::CullScene(count) {
    fadeRanges.assign(fadeRanges.size(), FadeRange{100, 0.5f});
    params.assign(params.size(), Vec2{0.25f, 0.75f});
    vectors.assign(vectors.size(), Vec4{1, 2, 3, 4});
    for (int32_t d = 0; d < count; ++d) {
      const float v = static_cast<float>(d);
      sourceMatrices[static_cast<size_t>(d)] = {{v, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, v}};
      basisMatrices[static_cast<size_t>(d)] = {{v, 21, 22, 99}, {23, 24, 25, 99}, {26, 27, 28, 99}, {99, 99, 99, 99}};
    }
  }

  InstanceCullData Block(uint32_t mask, float limit) {
    layerMask = mask;
    maxDistance = limit;
    return host::CullScene::Block();
  }
  void Run(uint32_t mask = ~0u, float limit = 1000.0f) {
    const InstanceCullData block = Block(mask, limit);
    CullAndBatchInstances(&block, nullptr, nullptr, nullptr, 0);
  }
};

std::vector<std::pair<int32_t, int32_t>> Batches(const CullScene& scene) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t b = 0; b < scene.batchCount; ++b)
    out.push_back({scene.batches[static_cast<size_t>(b)].batchStart, scene.batches[static_cast<size_t>(b)].batchEnd});
  return out;
}

}  // namespace

// Batches hold at most 250 kept instances; there is never an empty one, and
// BatchesNeeded says how many there are.
GK_TEST(CullAndBatchInstances, BatchesOfAtMost250) {
  struct Case {
    int32_t visible;
    std::vector<std::pair<int32_t, int32_t>> batches;
  };
  const Case cases[] = {
      {0, {}},
      {1, {{0, 1}}},
      {250, {{0, 250}}},
      {251, {{0, 250}, {250, 251}}},
      {500, {{0, 250}, {250, 500}}},
      {777, {{0, 250}, {250, 500}, {500, 750}, {750, 777}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visible);
    CullScene scene(c.visible + 5);
    for (int32_t d = 0; d < 5; ++d) scene.layers[static_cast<size_t>(d * ((c.visible + 5) / 5))].layer = 7;  // five hidden, spread out
    scene.Run(~(1u << 7));
    EXPECT_EQ(c.batches, Batches(scene));
    EXPECT_EQ(BatchesNeeded(c.visible), scene.batchCount);  // what a caller sizes `batches` by
  }
}

GK_TEST(CullAndBatchInstances, NoCandidatesWritesZeroBatches) {
  for (int32_t count : {0, -3}) {
    CullScene scene(4);
    InstanceCullData block = scene.Block(~0u, 1000.0f);
    block.candidateCount = count;
    CullAndBatchInstances(&block, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(0, scene.batchCount);
    EXPECT_EQ(-1, scene.batches[0].batchStart);
  }
}

// Layer numbers test bit (layer mod 32); the candidate list picks and
// orders the instances; survivors are packed contiguously.
GK_TEST(CullAndBatchInstances, LayersAndCandidateOrder) {
  CullScene scene(6);
  const uint8_t layers[6] = {0, 3, 35, 31, 63, 4};
  for (int d = 0; d < 6; ++d) scene.layers[static_cast<size_t>(d)].layer = layers[d];
  scene.candidates = {5, 4, 3, 2, 1, 0, 2};
  scene.Run((1u << 3) | (1u << 31));  // layers 3, 35, 31, 63
  ASSERT_EQ(1, scene.batchCount);
  EXPECT_EQ(0, scene.batches[0].batchStart);
  ASSERT_EQ(5, scene.batches[0].batchEnd);
  const int32_t kept[5] = {4, 3, 2, 1, 2};
  for (int j = 0; j < 5; ++j) {
    EXPECT_TRUE(test::SameBytes(scene.sourceMatrices[static_cast<size_t>(kept[j])], scene.visibleMatrices[static_cast<size_t>(j)])) << j;
    EXPECT_BITS(static_cast<float>(kept[j]), scene.visibleInstances[static_cast<size_t>(j)].column0.x);
  }
}

// The packed record: basis columns with the instance vector in w, then
// fade, the two parameters and the vector's w.
GK_TEST(CullAndBatchInstances, PackedInstanceLayout) {
  CullScene scene(1);
  scene.opacities[0] = 0.5f;
  scene.Run();
  const PackedInstance& p = scene.visibleInstances[0];
  const float expected[16] = {0, 21, 22, 1, 23, 24, 25, 2, 26, 27, 28, 3, 0.5f, 0.25f, 0.75f, 4};
  float actual[16];
  std::memcpy(actual, &p, sizeof actual);
  for (int k = 0; k < 16; ++k) EXPECT_BITS(expected[k], actual[k]) << k;
}

// Distance limit and fade: the limit is min(cullDistance, maxDistance) with
// NaN ignored on either side, plus the radius; the fade runs from
// fadeStart x limit to limit.
GK_TEST(CullAndBatchInstances, DistanceLimitAndFade) {
  const float nan = __builtin_nanf("");
  const float inf = __builtin_inff();
  struct Case {
    const char* what;
    float cullDistance, fadeStart, maxDistance, radius, distance;
    bool kept;
    float fade;  // before the opacity factor (opacity 1)
  };
  const Case cases[] = {
      {"at the limit", 10, 0.5f, 100, 0, 10, true, 0.0f},
      {"just beyond the limit", 10, 0.5f, 100, 0, 10.000001f, false, 0},
      {"at the fade start", 10, 0.5f, 100, 0, 5, true, 1.0f},
      {"inside the fade start", 10, 0.5f, 100, 0, 1, true, 1.0f},
      {"halfway through the fade", 10, 0.5f, 100, 0, 7.5f, true, 0.5f},
      {"global limit smaller", 10, 0.5f, 8, 0, 6, true, 0.5f},
      {"radius extends the limit and the fade", 8, 0.5f, 100, 2, 7.5f, true, 0.5f},
      {"NaN global limit ignored", 10, 0.5f, nan, 0, 7.5f, true, 0.5f},
      {"NaN own limit gives the global", nan, 0.5f, 10, 0, 7.5f, true, 0.5f},
      {"NaN own limit, beyond the global", nan, 0.5f, 10, 0, 11, false, 0},
      {"both NaN keep", nan, 0.5f, nan, 0, 1e30f, true, 1.0f},
      {"fadeStart 1 inside", 10, 1.0f, 100, 0, 3, true, 1.0f},
      {"fadeStart 1 at the limit", 10, 1.0f, 100, 0, 10, true, 1.0f},
      {"infinite distance, infinite limit", inf, 0.5f, inf, 0, inf, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CullScene scene(1);
    scene.fadeRanges[0] = {c.cullDistance, c.fadeStart};
    scene.spheres[0] = {c.distance, 0, 0, c.radius};
    scene.Run(~0u, c.maxDistance);
    ASSERT_EQ(c.kept ? 1 : 0, scene.batchCount);
    if (c.kept) {
      EXPECT_BITS(c.fade, scene.visibleInstances[0].fade);
    }
  }
}

// The distance is the Euclidean one with (dy^2 + dx^2) + dz^2; opacity
// multiplies the clamped fade.
GK_TEST(CullAndBatchInstances, DistanceFromCameraAndOpacity) {
  CullScene scene(1);
  scene.fadeRanges[0] = {10, 0};
  scene.spheres[0] = {4, 5, 6, 0};
  scene.opacities[0] = 3.0f;
  InstanceCullData block = scene.Block(~0u, 100.0f);
  block.cameraPosition = {1, 1, 6};  // distance 5
  CullAndBatchInstances(&block, nullptr, nullptr, nullptr, 0);
  ASSERT_EQ(1, scene.batchCount);
  EXPECT_BITS(0.5f * 3.0f, scene.visibleInstances[0].fade);
}

GK_VARIANT_END
