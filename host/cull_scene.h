// A culling job's world: the game-owned per-instance arrays of one
// InstanceCullData block, its candidate list and room for every output, for
// tests, benchmarks and tools. Fill the arrays, then take Block().
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gamekernels/records.h"
#include "host/identity_matrix.h"

namespace host {

struct CullScene {
  // `instanceCount` instances with identity matrices, a cull distance of 100
  // fading from half of it, layer 0, opacity 1, spheres of radius 0 at the
  // origin; every instance a candidate, in order.
  explicit CullScene(int32_t instanceCount)
      : sourceMatrices(Size(instanceCount), kIdentityMat4),
        basisMatrices(Size(instanceCount), kIdentityMat4),
        fadeRanges(Size(instanceCount), gk::FadeRange{100, 0.5f}),
        params(Size(instanceCount), gk::Vec2{0, 0}),
        vectors(Size(instanceCount), gk::Vec4{0, 0, 0, 0}),
        layers(Size(instanceCount), gk::LayerRecord{0, {}}),
        opacities(Size(instanceCount), 1.0f),
        spheres(Size(instanceCount), gk::Vec4{0, 0, 0, 0}) {
    for (int32_t d = 0; d < instanceCount; ++d) candidates.push_back(d);
  }

  // The block over these arrays, testing every candidate. The outputs grow to
  // hold every candidate kept, plus one slot past the end of each that a run
  // must leave alone (new batch slots hold -1). The job reads no array
  // count, so the counts hold -1, and the bytes it does not read hold junk.
  gk::InstanceCullData Block() {
    const size_t room = candidates.size() + 1;
    if (visibleMatrices.size() < room) visibleMatrices.resize(room);
    if (visibleInstances.size() < room) visibleInstances.resize(room);
    const size_t batchRoom = static_cast<size_t>(gk::BatchesNeeded(static_cast<int32_t>(candidates.size()))) + 1;
    if (batches.size() < batchRoom) batches.resize(batchRoom, gk::InstanceBatch{-1, -1});
    gk::InstanceCullData block;
    std::memset(&block, 0xCD, sizeof block);
    block.sourceMatrices = {sourceMatrices.data(), -1, 0};
    block.basisMatrices = {basisMatrices.data(), -1, 0};
    block.fadeRanges = {fadeRanges.data(), -1, 0};
    block.instanceParams = {params.data(), -1, 0};
    block.instanceVectors = {vectors.data(), -1, 0};
    block.layerRecords = {layers.data(), -1, 0};
    block.opacities = {opacities.data(), -1, 0};
    block.boundingSpheres = {spheres.data(), -1, 0};
    block.cameraPosition = cameraPosition;
    block.layerMask = layerMask;
    block.candidateIndices = {candidates.data(), -1, 0};
    block.candidateCount = static_cast<int32_t>(candidates.size());
    block.maxDistance = maxDistance;
    block.visibleMatrices = {visibleMatrices.data(), -1, 0};
    block.visibleInstances = {visibleInstances.data(), -1, 0};
    block.batches = {batches.data(), -1, 0};
    block.batchCount = &batchCount;
    return block;
  }

  // Inputs, indexed by instance.
  std::vector<gk::Mat4> sourceMatrices, basisMatrices;
  std::vector<gk::FadeRange> fadeRanges;
  std::vector<gk::Vec2> params;
  std::vector<gk::Vec4> vectors;
  std::vector<gk::LayerRecord> layers;
  std::vector<float> opacities;
  std::vector<gk::Vec4> spheres;
  std::vector<int32_t> candidates;
  gk::Vec3 cameraPosition{0, 0, 0};
  uint32_t layerMask = ~0u;
  float maxDistance = 1000.0f;

  // Outputs, indexed by output position.
  std::vector<gk::Mat4> visibleMatrices;
  std::vector<gk::PackedInstance> visibleInstances;
  std::vector<gk::InstanceBatch> batches;
  int32_t batchCount = -1;

 private:
  static size_t Size(int32_t count) { return count > 0 ? static_cast<size_t>(count) : 0; }
};

}  // namespace host
