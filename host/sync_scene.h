// A transform job's world for tests: a host transform array and the
// game-owned arrays of one InstanceSyncData block, sized alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gamekernels/records.h"
#include "host/transform_array.h"

namespace gk::test {

inline constexpr Mat4 kIdentityMat4 = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// A bit pattern no routine produces from the inputs below: marks outputs
// that a run must leave alone.
inline Mat4 SentinelMat4() {
  Mat4 m;
  std::memset(&m, 0x5A, sizeof m);
  return m;
}

struct SyncScene {
  explicit SyncScene(int32_t count)
      : transforms(count),
        cachedPositions(static_cast<size_t>(count), Vec3{0, 0, 0}),
        cachedRotations(static_cast<size_t>(count), Quat{0, 0, 0, 1}),
        cachedScales(static_cast<size_t>(count), Vec3{1, 1, 1}),
        dirtyFlags(static_cast<size_t>(count), 0),
        matrixSources(static_cast<size_t>(count), 0),
        offsetMatrices(static_cast<size_t>(count), kIdentityMat4),
        instanceMatrices(static_cast<size_t>(count), SentinelMat4()),
        transformMatrices(static_cast<size_t>(count), SentinelMat4()),
        instanceBounds(static_cast<size_t>(count), InstanceBounds{{-7, -7, -7}, -7}) {}

  int32_t count() const { return transforms.count(); }

  InstanceSyncData Block(float changeThreshold) {
    InstanceSyncData block = {};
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
  TransformArrayInfo Info(int32_t rangeMode) const { return {transforms.handle(), rangeMode, 0}; }

  // Marks every output as not written, to see which instances a run rebuilds.
  void ResetOutputs() {
    for (Mat4& m : instanceMatrices) m = SentinelMat4();
    for (Mat4& m : transformMatrices) m = SentinelMat4();
    for (InstanceBounds& b : instanceBounds) b = {{-7, -7, -7}, -7};
  }
  bool Rebuilt(int32_t n) const {
    const Mat4 sentinel = SentinelMat4();
    return std::memcmp(&transformMatrices[static_cast<size_t>(n)], &sentinel, sizeof sentinel) != 0;
  }

  host::TransformArray transforms;
  std::vector<Vec3> cachedPositions;
  std::vector<Quat> cachedRotations;
  std::vector<Vec3> cachedScales;
  std::vector<uint8_t> dirtyFlags;
  std::vector<int32_t> matrixSources;
  std::vector<Mat4> offsetMatrices;
  std::vector<Mat4> instanceMatrices;
  std::vector<Mat4> transformMatrices;
  std::vector<InstanceBounds> instanceBounds;
};

}  // namespace gk::test
