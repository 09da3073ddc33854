// A transform job's world: a host transform array and the game-owned arrays
// of one InstanceSyncData block, sized alike, for tests, benchmarks and
// tools.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gamekernels/records.h"
#include "host/identity_matrix.h"
#include "host/transform_array.h"

namespace host {

// A bit pattern no routine produces from the inputs below: marks outputs
// that a run must leave alone.
inline gk::Mat4 SentinelMat4() {
  gk::Mat4 m;
  std::memset(&m, 0x5A, sizeof m);
  return m;
}

struct SyncScene {
  explicit SyncScene(int32_t count)
      : transforms(count),
        cachedPositions(static_cast<size_t>(count), gk::Vec3{0, 0, 0}),
        cachedRotations(static_cast<size_t>(count), gk::Quat{0, 0, 0, 1}),
        cachedScales(static_cast<size_t>(count), gk::Vec3{1, 1, 1}),
        dirtyFlags(static_cast<size_t>(count), 0),
        matrixSources(static_cast<size_t>(count), 0),
        offsetMatrices(static_cast<size_t>(count), kIdentityMat4),
        instanceMatrices(static_cast<size_t>(count), SentinelMat4()),
        transformMatrices(static_cast<size_t>(count), SentinelMat4()),
        instanceBounds(static_cast<size_t>(count), gk::InstanceBounds{{-7, -7, -7}, -7}) {}

  int32_t count() const { return transforms.count(); }

  gk::InstanceSyncData Block(float changeThreshold) {
    gk::InstanceSyncData block = {};
    block.cachedPositions = {cachedPositions.data(), count(), 0};
    block.cachedRotations = {cachedRotations.data(), count(), 0};
    block.cachedScales = {cachedScales.data(), count(), 0};
    block.dirtyFlags = {dirtyFlags.data(), count(), 0};
    block.matrixSources = {matrixSources.data(), count(), 0};
    block.offsetMatrices = {offsetMatrices.data(), count(), 0};
    block.instanceMatrices = {instanceMatrices.data(), count(), 0};
    block.transformMatrices = {transformMatrices.data(), count(), 0};
    block.instanceBounds = {instanceBounds.data(), count(), 0};
    block.changeThreshold = changeThreshold;
    return block;
  }
  gk::TransformArrayInfo Info(int32_t rangeMode) const { return {transforms.handle(), rangeMode, 0}; }

  // Marks every output as not written, to see which instances a run rebuilds.
  void ResetOutputs() {
    for (gk::Mat4& m : instanceMatrices) m = SentinelMat4();
    for (gk::Mat4& m : transformMatrices) m = SentinelMat4();
    for (gk::InstanceBounds& b : instanceBounds) b = {{-7, -7, -7}, -7};
  }
  bool Rebuilt(int32_t n) const {
    const gk::Mat4 sentinel = SentinelMat4();
    return std::memcmp(&transformMatrices[static_cast<size_t>(n)], &sentinel, sizeof sentinel) != 0;
  }

  TransformArray transforms;
  std::vector<gk::Vec3> cachedPositions;
  std::vector<gk::Quat> cachedRotations;
  std::vector<gk::Vec3> cachedScales;
  std::vector<uint8_t> dirtyFlags;
  std::vector<int32_t> matrixSources;
  std::vector<gk::Mat4> offsetMatrices;
  std::vector<gk::Mat4> instanceMatrices;
  std::vector<gk::Mat4> transformMatrices;
  std::vector<gk::InstanceBounds> instanceBounds;
};

}  // namespace host
